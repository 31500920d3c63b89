/*
 * Takes names apart into words and version tokens, and strips the marks that copying leaves.
 * withoutCopyJunk returns the cleaned name as one string, while cleanWords cuts its input into
 * tokens at separators, sets versions aside, and splits, filters and capitalises the rest. Both
 * have a quick path for plain ASCII and a general one built on patterns or grapheme clusters. The
 * two paths are meant to agree, so a change to a rule in one has to be made in the other as well.
 */
#include "Services/NameWords.h"

#include "Platform/Text.h"
#include "Services/CopyMarks.h"
#include "Services/NameText.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace NamingEngine {

namespace {

bool isAscii(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Calls f(start, length) for every user-perceived character. Plain ASCII
// needs no boundary analysis: there every code unit stands alone (CR LF
// counts twice, which no rule here can tell apart).
template <typename F>
void forEachGrapheme(const QString &s, F f)
{
    if (isAscii(s)) {
        for (qsizetype i = 0; i < s.size(); ++i)
            f(i, qsizetype(1));
        return;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        if (end > start)
            f(start, end - start);
        start = end;
    }
}

// g must not be empty; isLetter and isNumber check that before calling. The first code point
// decides for the whole cluster, so a letter followed by combining marks still counts as a letter.
char32_t firstCodePoint(QStringView g)
{
    return NameText::codePointAt(g, 0);
}

bool isLetter(QStringView g)
{
    return !g.isEmpty() && QChar::isLetter(firstCodePoint(g));
}

bool isNumber(QStringView g)
{
    return !g.isEmpty() && QChar::isNumber(firstCodePoint(g));
}

// "^[vV]\d+(\.\d+)*$"
bool isVersionToken(QStringView t)
{
    if (t.size() < 2 || (t[0] != u'v' && t[0] != u'V'))
        return false;
    // True only right after a digit, which rejects "v.1", "v1..2" and "v1." while "v1.3" passes. A
    // digit outside the BMP moves i by two units.
    bool digitBefore = false;
    for (qsizetype i = 1; i < t.size();) {
        const char16_t c = t[i].unicode();
        if (c == u'.') {
            if (!digitBefore)
                return false;
            digitBefore = false;
            ++i;
            continue;
        }
        qsizetype len = 1;
        if (!NameText::isDigit(NameText::codePointAt(t, i, &len)))
            return false;
        digitBefore = true;
        i += len;
    }
    return digitBefore;
}

// The dot is left out on purpose of the token rules: "v1.3" has to reach isVersionToken in one
// piece.
bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'_': case u'-': case u'(': case u')': case u'[': case u']':
    case u'{': case u'}': case u',': case u';': case u':': case u'+':
        return true;
    default:
        return false;
    }
}

bool isStopWord(QStringView word)
{
    return isLowerCaseOf(word, QLatin1StringView("final")) || isLowerCaseOf(word, QLatin1StringView("copy"))
        || isLowerCaseOf(word, QLatin1StringView("kopie"));
}

bool isAsciiLetter(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

// The words of one plain-ASCII token, by the same rules as the general path
// below, without building pieces: every character is one character here.
void asciiWords(QStringView token, QStringList &words)
{
    // The first pass only decides whether to split, by the rule of splitLettersAndDigits: there
    // must be letters, and no run of them shorter than three. "invoice2024" has one run of seven
    // and becomes "Invoice" and "2024"; "mp3" has a run of two and stays whole as "Mp3".
    qsizetype run = 0;
    bool anyLetter = false;
    bool shortRun = false;
    for (QChar c : token) {
        if (isAsciiLetter(c.unicode())) {
            ++run;
            anyLetter = true;
            continue;
        }
        shortRun = shortRun || (run > 0 && run < 3);
        run = 0;
    }
    // A run that reaches the end of the token is not closed by the loop, so it is checked here.
    shortRun = shortRun || (run > 0 && run < 3);
    const bool split = anyLetter && !shortRun;

    auto take = [&](QStringView piece) {
        QString kept(piece.size(), Qt::Uninitialized);
        QChar *out = kept.data();
        qsizetype n = 0;
        bool upper = false;
        for (QChar c : piece) {
            const char16_t u = c.unicode();
            if (isAsciiLetter(u) || isAsciiDigit(u)) {
                out[n++] = c;
                upper = upper || (u >= 'A' && u <= 'Z');
            }
        }
        kept.truncate(n);
        // The stop words have four or five letters, so other lengths skip the comparison. The test
        // comes after the filtering, so "(copy." style punctuation inside a piece does not hide a
        // stop word.
        if (n == 0 || ((n == 4 || n == 5) && isStopWord(kept)))
            return;
        // A piece with any capital keeps its spelling, and one that starts with a digit has
        // nothing to raise.
        if (!upper && out[0] >= u'a' && out[0] <= u'z')
            out[0] = QChar(out[0].unicode() - 'a' + 'A');
        words.append(kept);
    };
    if (!split) {
        take(token);
        return;
    }
    qsizetype start = 0;
    // token[0] exists, because split requires at least one letter.
    bool previousIsNumber = isAsciiDigit(token[0].unicode());
    for (qsizetype i = 1; i < token.size(); ++i) {
        const char16_t u = token[i].unicode();
        const bool number = isAsciiDigit(u);
        // Other characters never start a piece, but they do reset previousIsNumber. So
        // "report1.5draft" is cut before the 1, the 5 and the d, and gives "Report", "1", "5" and
        // "Draft".
        if (number != previousIsNumber && (number || isAsciiLetter(u))) {
            take(token.mid(start, i - start));
            start = i;
        }
        previousIsNumber = number;
    }
    take(token.mid(start));
}

// Where the words start once a leading "Copy of " or "Kopie von " is skipped
// ("^(copy of|kopie von)\s+", ignoring case, after any leading separators):
// "copy" is a stop word already, and "of" or "von" alone is no word of the name.
qsizetype afterCopyPrefix(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && (s[i].isSpace() || s[i] == u'_' || s[i] == u'-'))
        ++i;
    for (QLatin1StringView prefix : {QLatin1StringView("copy of"), QLatin1StringView("kopie von")}) {
        const qsizetype end = i + prefix.size();
        // The bounds check comes first so that s[end] exists. White space must follow the prefix,
        // or "Copy office" would lose its start.
        if (end >= s.size() || !s.mid(i, prefix.size()).startsWith(prefix, Qt::CaseInsensitive)
            || !s[end].isSpace())
            continue;
        qsizetype j = end;
        while (j < s.size() && s[j].isSpace())
            ++j;
        return j;
    }
    return 0;
}

} // namespace

bool isLowerCaseOf(QStringView s, QLatin1StringView lower)
{
    // Some characters outside ASCII have an ASCII lower-case form (the Kelvin sign becomes "k"),
    // so such text needs the full conversion. Plain ASCII is folded unit by unit without a copy.
    if (!isAscii(s))
        return s.toString().toLower() == lower;
    if (s.size() != lower.size())
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        char16_t c = s[i].unicode();
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        if (c != char16_t(lower[i].unicode()))
            return false;
    }
    return true;
}

namespace {

// The set [ _-] of the patterns in withoutCopyJunk, narrower than isSeparator; the two must stay
// equal.
bool isMarkSeparator(QChar c)
{
    return c == u' ' || c == u'_' || c == u'-';
}

// Whether `word` (ASCII lower case) stands in s at `at`, in either case.
bool hasWordAt(QStringView s, qsizetype at, QLatin1StringView word)
{
    return at >= 0 && at + word.size() <= s.size() && isLowerCaseOf(s.mid(at, word.size()), word);
}

// The copy marks of a name made of printable ASCII alone, found without the
// patterns: there white space is a space, the end is the very end, and case
// is ASCII case. Same steps, same order, same result.
QString withoutPlainCopyJunk(QString out)
{
    // A counter at the end: " (2)".
    qsizetype n = out.size();
    if (n >= 3 && out[n - 1] == u')') {
        qsizetype i = n - 2;
        while (i >= 0 && isAsciiDigit(out[i].unicode()))
            --i;
        // i < n - 2 demands at least one digit, so "()" stays. In "Report (2)" n is 10 and i stops
        // at 7; the space before moves it to 6, which leaves "Report".
        if (i >= 0 && i < n - 2 && out[i] == u'(') {
            while (i > 0 && out[i - 1] == u' ')
                --i;
            out.truncate(i);
        }
    }

    // "copy" or "kopie" at the end after separators, maybe numbered: " copy 2".
    const QLatin1StringView endWords[] = {QLatin1StringView("copy"), QLatin1StringView("kopie")};
    // Gives the start of the separators in front of a mark word that ends at wordEnd, or -1. A
    // word at the very start has no separator before it and does not count.
    auto markBefore = [&](qsizetype wordEnd) -> qsizetype {
        for (const QLatin1StringView word : endWords) {
            const qsizetype at = wordEnd - word.size();
            if (at < 1 || !hasWordAt(out, at, word) || !isMarkSeparator(out[at - 1]))
                continue;
            qsizetype start = at - 1;
            while (start > 0 && isMarkSeparator(out[start - 1]))
                --start;
            return start;
        }
        return -1;
    };
    n = out.size();
    qsizetype digits = n;
    while (digits > 0 && isAsciiDigit(out[digits - 1].unicode()))
        --digits;
    qsizetype start = -1;
    // A number belongs to the mark only when separators set it off: "copy2" stays. In "Report copy
    // 2" digits is 12 and separators 11; the word starts at 7 and the cut falls at 6.
    if (digits < n) {
        qsizetype separators = digits;
        while (separators > 0 && isMarkSeparator(out[separators - 1]))
            --separators;
        if (separators < digits)
            start = markBefore(separators);
    } else {
        start = markBefore(n);
    }
    if (start >= 0)
        out.truncate(start);

    // "Copy of " or "Kopie von " in front.
    for (const QLatin1StringView word : {QLatin1StringView("copy of"), QLatin1StringView("kopie von")}) {
        if (!hasWordAt(out, 0, word) || out.size() <= word.size() || out[word.size()] != u' ')
            continue;
        qsizetype end = word.size();
        while (end < out.size() && out[end] == u' ')
            ++end;
        out.remove(0, end);
        break;
    }

    // "final", "copy" or "kopie" after separators, before a separator, a dot
    // or the end, wherever they stand.
    QString kept;
    // Everything before `copied` is already dealt with: either moved to kept or dropped as a mark.
    qsizetype copied = 0;
    for (qsizetype i = 0; i < out.size();) {
        if (!isMarkSeparator(out[i])) {
            ++i;
            continue;
        }
        qsizetype word = i;
        while (word < out.size() && isMarkSeparator(out[word]))
            ++word;
        qsizetype end = -1;
        for (const QLatin1StringView mark :
             {QLatin1StringView("final"), QLatin1StringView("copy"), QLatin1StringView("kopie")}) {
            if (!hasWordAt(out, word, mark))
                continue;
            // The character after the mark is checked but not consumed, so it can open the next
            // mark. In "offer_final_v2" the mark spans 5 to 11 and the result is "offer_v2".
            const qsizetype after = word + mark.size();
            if (after == out.size() || isMarkSeparator(out[after]) || out[after] == u'.')
                end = after;
            break;
        }
        if (end < 0) {
            i = word;
            continue;
        }
        kept += QStringView(out).mid(copied, i - copied);
        copied = end;
        i = end;
    }
    // A mark always ends beyond position 0, so 0 can only mean that none was found.
    if (copied == 0)
        return out;
    kept += QStringView(out).mid(copied);
    return kept;
}

} // namespace

QString withoutCopyJunk(const QString &s)
{
    // Order matters, as each pattern sees what the one before left: in "Report copy (2)" the
    // counter has to go before "copy" stands at the end. withoutPlainCopyJunk repeats these four
    // steps by hand.
    static const QRegularExpression junk[] = {
        Text::pattern(QStringLiteral("\\s*\\(\\d+\\)$"), true),
        Text::pattern(QStringLiteral("[ _-]+(copy|kopie)([ _-]+\\d+)?$"), true),
        Text::pattern(QStringLiteral("^(copy of|kopie von)\\s+"), true),
        Text::pattern(QStringLiteral("[ _-]+(final|copy|kopie)(?=[ _.-]|$)"), true),
    };
    // Control characters such as a tab go to the patterns, because \s matches them and the plain
    // path looks for spaces alone.
    const bool printableAscii =
        std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
    QString out = CopyMarks::withoutFileManagerMark(s);
    if (printableAscii) {
        out = withoutPlainCopyJunk(out);
    } else {
        for (const QRegularExpression &re : junk)
            out.remove(re);
    }
    qsizetype from = 0;
    qsizetype to = out.size();
    auto trimmed = [](QChar c) { return c == u' ' || c == u'_' || c == u'-'; };
    while (from < to && trimmed(out[from]))
        ++from;
    while (to > from && trimmed(out[to - 1]))
        --to;
    // Also reached by a name of nothing but separators, such as "___".
    if (from == to)
        return s;
    return out.mid(from, to - from);
}

CleanWords cleanWords(const QString &input)
{
    static const QRegularExpression counter = Text::pattern(QStringLiteral("\\s*\\(\\d+\\)\\s*$"));
    static const QRegularExpression resolution = Text::pattern(QStringLiteral("@\\d+(\\.\\d+)?x\\b"));

    // Composed form, so an accent written as a combining mark stays with its letter.
    const bool ascii = isAscii(input);
    // ASCII text is already in composed form. The flag later picks asciiWords, which drops every
    // character outside ASCII, so it must not be set for other input.
    QString s = ascii ? input : Text::nfc(input);
    // This has to happen before the tokens are cut: parentheses are separators, and the 2 of "
    // (2)" would otherwise become a word.
    if (s.contains(u')')) {
        s.remove(counter);
        s = CopyMarks::withoutFileManagerMark(s);
    }
    if (s.contains(u'@'))
        s.replace(resolution, QStringLiteral(" "));

    CleanWords out;
    qsizetype i = afterCopyPrefix(s);
    while (i < s.size()) {
        while (i < s.size() && isSeparator(s[i]))
            ++i;
        qsizetype end = i;
        while (end < s.size() && !isSeparator(s[end]))
            ++end;
        // Only separators were left, so the end is reached. In all other rounds the token has at
        // least one character and i moves on.
        if (end == i)
            break;
        const QStringView view = QStringView(s).mid(i, end - i);
        i = end;
        // Tested on the whole token before anything is filtered, since the dot of "v1.3" would be
        // lost with the other characters that are neither letter nor number.
        if (isVersionToken(view)) {
            out.versions.append(lowered(view.toString()));
            continue;
        }
        if (ascii) {
            asciiWords(view, out.words);
            continue;
        }
        const QString token = view.toString();
        for (const QString &piece : splitLettersAndDigits(token)) {
            QString kept;
            kept.reserve(piece.size());
            forEachGrapheme(piece, [&](qsizetype start, qsizetype length) {
                const QStringView g = QStringView(piece).mid(start, length);
                if (isLetter(g) || isNumber(g))
                    kept.append(g);
            });
            // A token of symbols alone leaves nothing. Stop words are tested after the split, so
            // "copy2024" keeps only the "2024".
            if (kept.isEmpty() || isStopWord(kept))
                continue;
            out.words.append(capitalised(kept));
        }
    }
    return out;
}

QStringList splitLettersAndDigits(const QString &token)
{
    struct Char
    {
        qsizetype start, length;
        bool letter, number;
    };
    QList<Char> chars;
    chars.reserve(token.size());
    forEachGrapheme(token, [&](qsizetype start, qsizetype length) {
        const QStringView g = QStringView(token).mid(start, length);
        chars.append({start, length, isLetter(g), isNumber(g)});
    });

    // Every run of letters must be at least three long, else the token stays whole.
    bool anyRun = false;
    qsizetype run = 0;
    for (const Char &c : chars) {
        if (c.letter) {
            ++run;
            continue;
        }
        // One short run is enough to keep the whole token together, even when its other runs are
        // long.
        if (run > 0 && run < 3)
            return {token};
        anyRun = anyRun || run > 0;
        run = 0;
    }
    if (run > 0 && run < 3)
        return {token};
    // No letters at all: "2024" comes back unchanged.
    if (!anyRun && run == 0)
        return {token};

    QStringList pieces;
    QString current;
    bool hasPrevious = false;
    bool previousIsNumber = false;
    for (const Char &c : chars) {
        // A cut falls where a number meets a non-number, but a symbol stays with the piece before
        // it. "2024report12" gives "2024", "report" and "12".
        if (hasPrevious && c.number != previousIsNumber && (c.letter || c.number)) {
            pieces.append(current);
            current.clear();
        }
        current.append(QStringView(token).mid(c.start, c.length));
        hasPrevious = true;
        previousIsNumber = c.number;
    }
    if (!current.isEmpty())
        pieces.append(current);
    return pieces;
}

QString capitalised(const QString &word)
{
    // A difference from the lower-case form means there is a capital somewhere, and that spelling
    // is kept.
    if (word.isEmpty() || word != lowered(word))
        return word;
    qsizetype firstLength = word.size();
    bool first = true;
    // The walk can't be stopped early, so `first` makes it ignore the later clusters. Raising a
    // whole cluster keeps a combining mark with its letter.
    forEachGrapheme(word, [&](qsizetype, qsizetype length) {
        if (first)
            firstLength = length;
        first = false;
    });
    return word.left(firstLength).toUpper() + word.mid(firstLength);
}

} // namespace NamingEngine
