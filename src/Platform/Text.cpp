#include "Platform/Text.h"

#include <QTextBoundaryFinder>

namespace Text {

QString nfc(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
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
    for (qsizetype i = 0; i < n; ++i) {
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

FinderOrder::FinderOrder(const QLocale &locale)
    : m_collator(locale)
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

} // namespace Text
