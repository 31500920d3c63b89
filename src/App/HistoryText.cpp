/*
 * Trims and folds search terms, checks single file records against them, and words the dates and
 * counted sentences of the history. matches() takes a term already trimmed by term() and folds it
 * and both names of the record on the spot, so nothing is stored between searches. The sentences
 * are translated in the "History" context, while dates follow the default locale.
 */
#include "App/HistoryText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace HistoryText {

namespace {

bool isBlank(QChar c)
{
    // Line breaks are neither a tab nor a space separator, so they stay in the term.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("History", text);
}

}

QString term(const QString &query)
{
    qsizetype from = 0;
    qsizetype to = query.size();
    while (from < to && isBlank(query.at(from)))
        ++from;
    while (to > from && isBlank(query.at(to - 1)))
        --to;
    return query.mid(from, to - from);
}

QList<UndoFileRecord> records(const UndoBatch &batch)
{
    // An empty `files` list still counts as present and gives no records.
    return batch.files ? *batch.files : UndoFileRecord::from(batch.actions);
}

QStringView fileName(QStringView path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // The view points into the path it was given, so that string has to stay alive while the name
    // is used.
    return slash < 0 ? path : path.sliced(slash + 1);
}

QString folded(QStringView text)
{
    // Plain ASCII is by far the common case; fold it without a table lookup.
    QString result(text.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = text[i].unicode();
        // Folding starts over for the whole text, because the Unicode result may differ in length
        // from the buffer made above.
        if (c >= 0x80)
            return text.toString().toCaseFolded();
        out[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
    }
    return result;
}

bool matchesFolded(QStringView oldName, QStringView newName, QStringView foldedTerm)
{
    // The comparison is exact, so all three texts must already be folded. Testing the names one by
    // one keeps a match from spanning both.
    return oldName.contains(foldedTerm) || newName.contains(foldedTerm);
}

bool matches(const UndoFileRecord &record, const QString &term)
{
    if (term.isEmpty())
        return true;
    const QString foldedTerm = folded(term);
    return matchesFolded(folded(fileName(record.oldPath)), folded(fileName(record.newPath)), foldedTerm);
}

QString fileCount(qsizetype count)
{
    return count == 1 ? tr("1 file") : tr("%1 files").arg(count);
}

QString resultLine(qsizetype matches, qsizetype cleanups)
{
    const QString where = cleanups == 1 ? tr("1 cleanup") : tr("%1 cleanups").arg(cleanups);
    return fileCount(matches) + tr(" in ") + where;
}

QString noMatchTitle(const QString &term)
{
    return tr("No file called “%1”").arg(term);
}

QString date(const QDateTime &moment, const Clock &clock)
{
    // Takes out the full weekday with the comma or full stop and spaces after it: "dddd, MMMM d,
    // yyyy" becomes "MMMM d, yyyy".
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    // The zone is applied before date and time are split, since a moment near midnight can fall on
    // another day there.
    const QDateTime local = moment.toTimeZone(clock.timeZone());
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(weekday);
    return locale.toString(local.date(), format.trimmed()) + QStringLiteral(", ")
           + locale.toString(local.time(), QLocale::ShortFormat);
}

QString toggleTitle(qsizetype records, bool expanded)
{
    if (expanded)
        return tr("Hide files");
    return records == 1 ? tr("Show the file") : tr("Show all %1 files").arg(records);
}

QString restoredNote(int restoredCount)
{
    return restoredCount == 1 ? tr("1 file is back with its old name and place.")
                              : tr("%1 files are back with their old name and place.").arg(restoredCount);
}

QString shownNewPath(const QString &newPath, const QString &sourceFolderPath)
{
    // Without the "/" a folder "/u/Docs" would also claim files in "/u/Docs2".
    const QString prefix = sourceFolderPath + u'/';
    return newPath.startsWith(prefix) ? newPath.mid(prefix.size()) : newPath;
}

int scoreBand(int score)
{
    // Scores from 80 up share band 4: 85 / 20 is 4, and 100 / 20 is 5 before the cap.
    return score < 0 ? 0 : std::min(score / 20, 4);
}

}
