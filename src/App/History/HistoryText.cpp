/*
 * Reads search terms, finds file records by name and words the counted sentences of the history. A
 * typed query is trimmed by term() and folded by folded(), then looked up in a NameTable, which
 * holds the old and new names of a list of records in one string. Names and term have to go
 * through the same folding, or equal names would not meet. Outside NameTable the functions keep no
 * state, and the sentences are translated in the "History" context.
 */
#include "App/History/HistoryText.h"
#include "Platform/LocaleText.h"

#include <QCoreApplication>
#include <QStringMatcher>

#include <algorithm>

namespace HistoryText {

namespace {

bool isBlank(QChar c)
{
    // The tab is named on its own because Unicode counts it as a control character, not a space;
    // no-break spaces are covered by the category.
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
    // The bound is `from`, so a query of blanks alone ends with both indexes equal and gives an
    // empty term.
    while (to > from && isBlank(query.at(to - 1)))
        --to;
    return query.mid(from, to - from);
}

QList<UndoFileRecord> records(const UndoBatch &batch)
{
    // Presence decides, not content: a journal that has an empty `files` list yields no records
    // and does not fall back to its actions.
    return batch.files ? *batch.files : UndoFileRecord::from(batch.actions);
}

QStringView fileName(QStringView path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // The result is a view into the caller's string, which has to outlive it. A path ending in "/"
    // gives an empty name.
    return slash < 0 ? path : path.sliced(slash + 1);
}

QString folded(QStringView text)
{
    // Plain ASCII is by far the common case; fold it without a table lookup.
    QString result(text.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = text[i].unicode();
        // One character outside ASCII discards the partial result and folds the whole text, as
        // Unicode folding may change its length.
        if (c >= 0x80)
            return text.toString().toCaseFolded();
        out[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
    }
    return result;
}

NameTable::NameTable(const QList<UndoFileRecord> &records)
{
    qsizetype length = 0;
    // Each name takes its length plus one "/": "a.txt" renamed to "b.txt" needs 5 + 5 + 2 = 12
    // units.
    for (const UndoFileRecord &record : records)
        length += fileName(record.oldPath).size() + fileName(record.newPath).size() + 2;
    m_text.resize(length);
    m_starts.reserve(records.size());
    char16_t *out = reinterpret_cast<char16_t *>(m_text.data());
    qsizetype at = 0;
    const auto put = [&](QStringView name) {
        // This pass writes nothing, so a name is folded either wholly as ASCII below or wholly by
        // folded().
        for (qsizetype i = 0, n = name.size(); i < n; ++i) {
            const char16_t c = name[i].unicode();
            if (c >= 0x80) {
                // Rare: fold the whole name the Unicode way.
                const QString whole = folded(name);
                // The sum is the new total length. With 12 units planned, a 5-unit name that folds
                // to 6 needs 13, so the text grows by one.
                if (at + whole.size() + (length - at - n) > m_text.size()) {
                    m_text.resize(at + whole.size() + (length - at - n));
                    // Resizing can move the buffer, and the loop over the records writes through
                    // the same pointer.
                    out = reinterpret_cast<char16_t *>(m_text.data());
                }
                std::copy(whole.utf16(), whole.utf16() + whole.size(), out + at);
                at += whole.size();
                length += whole.size() - n;
                return;
            }
        }
        for (qsizetype i = 0, n = name.size(); i < n; ++i) {
            const char16_t c = name[i].unicode();
            out[at++] = (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
        }
    };
    for (const UndoFileRecord &record : records) {
        // Starts are appended in ascending order, which the binary search in matching() relies on.
        m_starts.append(at);
        put(fileName(record.oldPath));
        out[at++] = u'/';
        put(fileName(record.newPath));
        out[at++] = u'/';
    }
    // Names that became shorter when folded leave unused units at the end.
    m_text.truncate(at);
}

QList<int> NameTable::matching(const QString &foldedTerm) const
{
    QList<int> found;
    // A "/" would hit the separators between names instead of a name.
    if (foldedTerm.isEmpty() || foldedTerm.contains(u'/'))
        return found;
    const QStringMatcher matcher(foldedTerm);
    qsizetype from = 0;
    while ((from = matcher.indexIn(m_text, from)) >= 0) {
        // The record the match lies in; a match never crosses a "/".
        const auto next = std::upper_bound(m_starts.cbegin(), m_starts.cend(), from);
        // With starts 0, 12 and 30, a hit at 14 finds 30 at index 2, so it belongs to record 1.
        found.append(int(next - m_starts.cbegin()) - 1);
        if (next == m_starts.cend())
            break;
        // Going on at the next record's start lists a record once, even when both its names match.
        from = *next;
    }
    return found;
}

bool matches(const UndoFileRecord &record, const QString &term)
{
    if (term.isEmpty())
        return true;
    // A table of one record keeps this check in step with the list search, including that a term
    // with "/" matches nothing.
    return !NameTable({record}).matching(folded(term)).isEmpty();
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
    return LocaleText::dateAndTime(moment, clock.timeZone(), LocaleText::Month::full);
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
    // The added "/" keeps a sibling folder out: for "/u/Docs", "/u/Docs/A/b.txt" becomes "A/b.txt"
    // while "/u/Docs2/b.txt" stays whole.
    const QString prefix = sourceFolderPath + u'/';
    return newPath.startsWith(prefix) ? newPath.mid(prefix.size()) : newPath;
}

int scoreBand(int score)
{
    // 59 / 20 gives band 2; 100 / 20 would give 5 and is held at 4, the band that starts at 80.
    return score < 0 ? 0 : std::min(score / 20, 4);
}

}
