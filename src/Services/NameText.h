#pragma once

#include <QChar>
#include <QStringView>

// Code points over UTF-16 for the name rules, so that letters and digits
// outside the BMP count like any other (as a Unicode-aware \d sees them).
namespace NameText {

// The code point at i and, when asked, how many UTF-16 units it takes.
inline char32_t codePointAt(QStringView s, qsizetype i, qsizetype *length = nullptr)
{
    const char16_t c = s[i].unicode();
    const bool pair = QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode());
    if (length)
        *length = pair ? 2 : 1;
    return pair ? QChar::surrogateToUcs4(c, s[i + 1].unicode()) : c;
}

// The code point that ends just before i, and where it starts.
inline char32_t codePointBefore(QStringView s, qsizetype i, qsizetype *start = nullptr)
{
    const char16_t c = s[i - 1].unicode();
    const bool pair = QChar::isLowSurrogate(c) && i >= 2 && QChar::isHighSurrogate(s[i - 2].unicode());
    if (start)
        *start = pair ? i - 2 : i - 1;
    return pair ? QChar::surrogateToUcs4(s[i - 2].unicode(), c) : c;
}

// A decimal digit of any script.
inline bool isDigit(char32_t c)
{
    return c < 0x80 ? (c >= '0' && c <= '9') : QChar::isDigit(c);
}

} // namespace NameText
