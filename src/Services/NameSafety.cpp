/*
 * Turns arbitrary text into a name that can stand as one path component, working on UTF-16 strings
 * but measuring length in UTF-8 bytes. safeComponent returns a good name early; otherwise it
 * replaces characters, trims the ends and cuts the length, in that order. The extension-keeping
 * functions split at the last dot and leave the cutting to fittedToBytes. No state is kept between
 * calls.
 */
#include "Services/NameSafety.h"

#include <QTextBoundaryFinder>

namespace NameSafety {

namespace {

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u < 0x20 || u == 0x7f;
    return c.category() == QChar::Other_Control;
}

} // namespace

QString replacingControlCharacters(const QString &name, QChar replacement)
{
    QString result = name;
    for (qsizetype i = 0; i < result.size(); ++i) {
        QChar &c = result[i];
        // A valid pair is stepped over whole, so its low half is never judged alone in the next
        // round.
        if (isControl(c))
            c = replacement;
        else if (c.isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            c = QChar::ReplacementCharacter;
    }
    return result;
}

QString trimmedWithoutLeadingDots(const QString &name)
{
    qsizetype start = 0;
    while (start < name.size() && (name.at(start) == QLatin1Char('.') || name.at(start).isSpace()))
        ++start;
    qsizetype end = name.size();
    while (end > start && name.at(end - 1).isSpace())
        --end;
    return name.mid(start, end - start);
}

QString fittedToBytes(const QString &name, int maxBytes)
{
    if (name.toUtf8().size() <= maxBytes)
        return name;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    qsizetype fits = 0;
    qsizetype bytes = 0;
    qsizetype previous = 0;
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        // Cuts fall between clusters: with maxBytes 4, "aéé" adds up 1, 3, 5 bytes and gives "aé".
        // If even the first cluster is too big, the result is empty.
        bytes += QStringView(name).mid(previous, next - previous).toUtf8().size();
        if (bytes > maxBytes)
            break;
        fits = next;
        previous = next;
    }
    return name.left(fits);
}

QString fittedKeepingExtension(const QString &name, int maxBytes)
{
    if (name.toUtf8().size() <= maxBytes)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    const int extBytes = int(ext.toUtf8().size());
    // An ending this long is cut like ordinary text: with 255 bytes, from 127 bytes on.
    if (ext.isEmpty() || extBytes >= maxBytes / 2)
        return fittedToBytes(name, maxBytes);
    return fittedToBytes(name.left(dot), maxBytes - extBytes) + ext;
}

std::optional<QString> withSuffixKeepingExtension(const QString &name, const QString &suffix, int maxBytes)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    // "report.pdf" with "_2" in 20 bytes leaves 20 - 2 - 4 = 14 for the stem. The extension is
    // never shortened here, so a very long one gives nullopt.
    const qsizetype room = maxBytes - suffix.toUtf8().size() - ext.toUtf8().size();
    const QString kept = room > 0 ? fittedToBytes(stem, int(room)) : QString();
    if (kept.isEmpty())
        return std::nullopt;
    return kept + suffix + ext;
}

QString safeComponent(const QString &name)
{
    // isSafeComponent rejects an empty name first, which front() and back() rely on; it accepts
    // outer spaces, hence the extra checks.
    if (isSafeComponent(name) && !name.front().isSpace() && !name.back().isSpace())
        return name;
    // Must come before trimming: a leading control character becomes a space, which would
    // otherwise shield a dot behind it.
    QString result = replacingControlCharacters(name);
    result.replace(QLatin1Char('/'), QLatin1Char('-'));
    // A cut can end on a space; trimming again never uncovers a dot.
    return fittedToBytes(trimmedWithoutLeadingDots(result)).trimmed();
}

bool isSafeComponent(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')))
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (isControl(c))
            return false;
        // A broken surrogate can't be written as UTF-8, so the name on disk would differ.
        if (c.isHighSurrogate()) {
            if (i + 1 >= name.size() || !name[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    // A UTF-16 unit never takes more than three bytes of UTF-8.
    return name.size() * 3 <= maxNameBytes || name.toUtf8().size() <= maxNameBytes;
}

}
