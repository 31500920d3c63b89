#include "Platform/Text.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstring>

namespace Text {

QString nfc(const QString &text)
{
    // Nothing below U+0300 (the combining marks) changes under NFC, and most
    // file names are made of nothing else: skip the copy for them.
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = p + text.size();
    for (; end - p >= 4; p += 4) { // four Latin-1 units at a time
        quint64 units;
        std::memcpy(&units, p, sizeof units);
        if (units & 0xFF00FF00FF00FF00ull)
            break;
    }
    while (p != end && *p < 0x300)
        ++p;
    return p == end ? text : text.normalized(QString::NormalizationForm_C);
}

QRegularExpression pattern(const QString &regex, bool caseInsensitive)
{
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (caseInsensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(regex, options);
    re.optimize();
    return re;
}

QStringList graphemes(const QString &text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start)
            out.append(text.mid(start, end - start));
        start = end;
    }
    return out;
}

qsizetype graphemeCount(const QString &text)
{
    qsizetype count = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        if (finder.position() > start)
            ++count;
        start = finder.position();
    }
    return count;
}

QString leftGraphemes(const QString &text, qsizetype count)
{
    if (count <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype taken = 0;
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        if (finder.position() > start && ++taken == count)
            return text.left(finder.position());
        start = finder.position();
    }
    return text;
}

bool isLetter(QStringView grapheme)
{
    if (grapheme.isEmpty())
        return false;
    const char32_t first = grapheme.toUcs4().value(0);
    return QChar::isLetter(first);
}

int compareCodePoints(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    // Paths share long prefixes: skip equal runs four units at a time.
    const char16_t *pa = reinterpret_cast<const char16_t *>(a.data());
    const char16_t *pb = reinterpret_cast<const char16_t *>(b.data());
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 x, y;
        std::memcpy(&x, pa + i, sizeof x);
        std::memcpy(&y, pb + i, sizeof y);
        if (x != y)
            break;
    }
    for (; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        // Surrogates (U+D800..U+DFFF) stand for code points above U+FFFF, so
        // they rank above every other UTF-16 unit.
        const bool xs = QChar::isSurrogate(x);
        const bool ys = QChar::isSurrogate(y);
        if (xs != ys)
            return xs ? 1 : -1;
        return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int compareNormalized(const QString &a, const QString &b)
{
    return compareCodePoints(nfc(a), nfc(b));
}

namespace {

// Qt's collator for the C locale compares code points and ignores numeric
// mode; the file manager still sorts digit runs by value there, as the root
// collation (which en_US uses unchanged) does.
QLocale collationLocale(const QLocale &locale)
{
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}

} // namespace

FinderOrder::FinderOrder(const QLocale &locale)
    : m_collator(collationLocale(locale))
{
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setIgnorePunctuation(false);
}

int FinderOrder::compare(const QString &a, const QString &b) const
{
    const int c = m_collator.compare(a, b);
    return c != 0 ? c : compareCodePoints(a, b);
}

namespace {

// Below U+0100 every character lowers to one character, as QChar's table gives it.
QString loweredLatin1(const QString &s)
{
    const bool latin1 = std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x100; });
    if (!latin1)
        return s.toLower();
    QString out(s.size(), Qt::Uninitialized);
    std::transform(s.cbegin(), s.cend(), out.begin(), [](QChar c) { return c.toLower(); });
    return out;
}

} // namespace

QString lowered(const QString &s)
{
    qsizetype firstUpper = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= 0x80)
            return loweredLatin1(s);
        if (firstUpper < 0 && c >= 'A' && c <= 'Z')
            firstUpper = i;
    }
    if (firstUpper < 0)
        return s;
    QString out(s.size(), Qt::Uninitialized);
    const QChar *from = s.constData();
    QChar *to = out.data();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = from[i].unicode();
        to[i] = QChar(c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c);
    }
    return out;
}

} // namespace Text
