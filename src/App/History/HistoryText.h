#pragma once

#include "Models/UndoModels.h"
#include "Platform/Clock.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

// The words and rules of the History space that don't depend on the screen:
// how a search term is read, which file records it finds, and the counted
// sentences of the screen and its cards.
namespace HistoryText {

// The typed text less leading and trailing spaces and tabs; line breaks stay.
QString term(const QString &query);

// The file records of a journal: its `files` when it has them, else one per
// move or rename step.
QList<UndoFileRecord> records(const UndoBatch &batch);

// The last component of a path: the name searched and shown.
QStringView fileName(QStringView path);

// Case folding for searching: ASCII directly, anything else through Qt's
// Unicode case folding.
QString folded(QStringView text);

// The file names of one journal folded once, all in one string ("old/new/"
// per record; "/" can't occur in a name), so a search is one scan of it
// rather than a case-insensitive comparison per name.
class NameTable
{
public:
    NameTable() = default;
    explicit NameTable(const QList<UndoFileRecord> &records);

    // The records (by index) whose old or new name contains the term (as
    // folded() gives it, not empty), in order.
    QList<int> matching(const QString &foldedTerm) const;
    qsizetype size() const { return m_starts.size(); }

private:
    QString m_text;
    QList<qsizetype> m_starts; // where each record's names begin in m_text
};

// Whether a record matches a trimmed term; an empty term matches everything.
bool matches(const UndoFileRecord &record, const QString &term);

// "1 file" / "N files".
QString fileCount(qsizetype count);
// "3 files in 2 cleanups".
QString resultLine(qsizetype matches, qsizetype cleanups);
// "No file called “term”".
QString noMatchTitle(const QString &term);

// A cleanup's date: the locale's long date (no weekday) and short time, in
// the clock's zone.
QString date(const QDateTime &moment, const Clock &clock);

// "Show the file", "Show all 2 files" or "Hide files".
QString toggleTitle(qsizetype records, bool expanded);
// The outcome of an undo started from a card, when it did not stop.
QString restoredNote(int restoredCount);
// The new path shown under a file's old name: relative to the cleaned
// folder when it lies inside it, else whole.
QString shownNewPath(const QString &newPath, const QString &sourceFolderPath);

// The score band of a tidy score: 0 for a negative score, else score / 20, at most 4.
int scoreBand(int score);

}
