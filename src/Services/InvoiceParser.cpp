/*
 * Finds a document's type, date and sender by pattern matching and grades the result. `parse` cuts
 * the text to its head once, so the type patterns, `findDate` and `findVendor` all look at the
 * same string. `findDate` turns each pattern match into a `Candidate`, puts the candidates in text
 * order and judges each by the words on its line. `grade` then weighs date, vendor, type and text
 * source, and its result decides whether `parse` keeps the vendor. The pattern and word tables are
 * built on first use and not changed afterwards.
 */
#include "Services/InvoiceParser.h"

#include "Platform/Text.h"
#include "Services/SenderDetection.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct TypePattern {
    DocType type;
    QRegularExpression pattern;
};

// The order of the rows doesn't decide the type, because `parse` takes the earliest match in the
// text. The leading `\b` with a trailing `\w*` lets "Rechnungsnummer" count as an invoice, while
// "Kaufvertrag" doesn't count as a contract.
const std::array<TypePattern, 3> &typePatterns()
{
    static const std::array<TypePattern, 3> table = {{
        {DocType::invoice, Text::pattern(QStringLiteral(R"(\b(invoice|rechnung\w*|faktura)\b)"), true)},
        {DocType::receipt, Text::pattern(QStringLiteral(R"(\b(receipt|quittung|kassenbon|zahlungsbeleg|beleg)\b)"), true)},
        {DocType::contract, Text::pattern(QStringLiteral(R"(\b(contract|vertrag\w*|agreement|vereinbarung)\b)"), true)},
    }};
    return table;
}

// This table serves twice: `datePatterns` joins its names into the regular expressions and
// `monthNumber` looks the matched name up again. A name added here therefore works in both places.
const std::vector<std::pair<QString, int>> &months()
{
    static const std::vector<std::pair<QString, int>> table = [] {
        const std::pair<const char *, int> rows[] = {
            {"january", 1}, {"januar", 1}, {"jan", 1},
            {"february", 2}, {"februar", 2}, {"feb", 2},
            {"march", 3}, {"märz", 3}, {"maerz", 3}, {"mär", 3}, {"mrz", 3}, {"mar", 3},
            {"april", 4}, {"apr", 4},
            {"may", 5}, {"mai", 5},
            {"june", 6}, {"juni", 6}, {"jun", 6},
            {"july", 7}, {"juli", 7}, {"jul", 7},
            {"august", 8}, {"aug", 8},
            {"september", 9}, {"sept", 9}, {"sep", 9},
            {"october", 10}, {"oktober", 10}, {"okt", 10}, {"oct", 10},
            {"november", 11}, {"nov", 11},
            {"december", 12}, {"dezember", 12}, {"dez", 12}, {"dec", 12},
        };
        std::vector<std::pair<QString, int>> result;
        for (const auto &[name, month] : rows)
            result.emplace_back(QString::fromUtf8(name), month);
        // Longest first, so that "march" is tried before "mar".
        std::stable_sort(result.begin(), result.end(),
                         [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
        return result;
    }();
    return table;
}

// Returns 0 for an unknown name, which `makeDate` refuses as a month.
int monthNumber(const QString &name)
{
    const QString lower = name.toLower();
    for (const auto &[key, month] : months()) {
        if (key == lower)
            return month;
    }
    return 0;
}

// Tells `candidateFrom` which capture group holds the day, the month and the year. A new order
// needs both a pattern and a case there.
enum class DateOrder { dayMonthNameYear, monthNameDayYear, dotted, iso, slashed };

struct DatePattern {
    DateOrder order;
    QRegularExpression pattern;
};

// The digit guards at both ends keep a date from being cut out of a longer number: "112.03.2024"
// doesn't yield 12.03.2024, nor does "12.03.20245" yield the year 2024.
const std::array<DatePattern, 5> &datePatterns()
{
    static const std::array<DatePattern, 5> table = [] {
        QStringList names;
        for (const auto &entry : months())
            names << entry.first;
        const QString list = names.join(QLatin1Char('|'));
        return std::array<DatePattern, 5>{{
            {DateOrder::dayMonthNameYear,
             Text::pattern(QStringLiteral(R"((?<!\d)(\d{1,2})\.?\s+()") + list + QStringLiteral(R"()\b\.?,?\s+(\d{4})(?!\d))"), true)},
            {DateOrder::monthNameDayYear,
             Text::pattern(QStringLiteral(R"(\b()") + list + QStringLiteral(R"()\b\.?\s+(\d{1,2})(?:st|nd|rd|th)?,?\s+(\d{4})(?!\d))"), true)},
            {DateOrder::dotted, Text::pattern(QStringLiteral(R"((?<!\d)(\d{1,2})\.(\d{1,2})\.(\d{4})(?!\d))"), true)},
            {DateOrder::iso, Text::pattern(QStringLiteral(R"((?<!\d)(\d{4})-(\d{2})-(\d{2})(?!\d))"), true)},
            {DateOrder::slashed, Text::pattern(QStringLiteral(R"((?<!\d)(\d{1,2})/(\d{1,2})/(\d{4})(?!\d))"), true)},
        }};
    }();
    return table;
}

// These words must be lower-case because `lineAt` lowers the line. `findDate` tests them before
// the label words, so "Due date: 01.04.2024" is passed over although it also contains "date".
const std::array<QString, 20> &notTheDocumentDate()
{
    static const std::array<QString, 20> words = {
        QStringLiteral("due"), QStringLiteral("fällig"), QStringLiteral("faellig"), QStringLiteral("zahlbar"),
        QStringLiteral("payment"), QStringLiteral("zahlungsziel"), QStringLiteral("bis zum"), QStringLiteral("leistung"),
        QStringLiteral("delivery"), QStringLiteral("lieferdatum"), QStringLiteral("period"), QStringLiteral("zeitraum"),
        QStringLiteral("geboren"), QStringLiteral("birth"), QStringLiteral("valid until"), QStringLiteral("gültig"),
        QStringLiteral("expires"), QStringLiteral("laufzeit"), QStringLiteral("reminder"), QStringLiteral("mahnung")};
    return words;
}

const std::array<QString, 11> &labelWords()
{
    static const std::array<QString, 11> words = {
        QStringLiteral("invoice date"), QStringLiteral("rechnungsdatum"), QStringLiteral("belegdatum"),
        QStringLiteral("date of issue"), QStringLiteral("issue date"), QStringLiteral("datum"), QStringLiteral("date"),
        QStringLiteral("issued"), QStringLiteral("ausgestellt"), QStringLiteral("rechnung vom"), QStringLiteral("dated")};
    return words;
}

// Matches substrings, not whole words, so "datum" is also found inside "Bestelldatum".
template <typename Words>
bool containsAny(const QString &line, const Words &words)
{
    return std::any_of(words.begin(), words.end(), [&](const QString &word) { return line.contains(word); });
}

struct Candidate {
    QDateTime date;
    // Offset of the match in the text given to `findDate`. It sets the reading order and leads
    // `lineAt` to the line, so it must refer to that same string.
    qsizetype location = 0;
    bool ambiguous = false;
};

struct DateRules {
    // A reference, not a copy: the rules may not outlive the clock that `findDate` was given.
    const Clock &clock;
    int lastYear;
};

// Accepts years from 2000 to `lastYear`. With a clock in 2025 that is 2026, so a date in 1999 or
// 2027 yields none. The range tests also catch the 0 that `number` and `monthNumber` return on
// failure.
std::optional<QDateTime> makeDate(int year, int month, int day, const DateRules &rules)
{
    if (year < 2000 || year > rules.lastYear || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // An invalid day (31 February) is refused, never rolled over.
    const QDateTime noon = rules.clock.noon(QDate(year, month, day));
    if (!noon.isValid())
        return std::nullopt;
    return noon;
}

int number(const QString &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : 0;
}

std::optional<Candidate> candidateFrom(DateOrder order, const QRegularExpressionMatch &match,
                                       const DateRules &rules)
{
    int year = 0, month = 0, day = 0;
    bool ambiguous = false;
    switch (order) {
    case DateOrder::dayMonthNameYear:
        day = number(match.captured(1));
        month = monthNumber(match.captured(2));
        year = number(match.captured(3));
        break;
    case DateOrder::monthNameDayYear:
        month = monthNumber(match.captured(1));
        day = number(match.captured(2));
        year = number(match.captured(3));
        break;
    case DateOrder::dotted:
        day = number(match.captured(1));
        month = number(match.captured(2));
        year = number(match.captured(3));
        break;
    case DateOrder::iso:
        year = number(match.captured(1));
        month = number(match.captured(2));
        day = number(match.captured(3));
        break;
    // Slashed dates may be day first or month first. 25/04/2024 can only be 25 April and
    // 04/25/2024 only April 25, as 25 is no month. When both numbers are at most 12, the day is
    // taken first.
    case DateOrder::slashed: {
        const int a = number(match.captured(1));
        const int b = number(match.captured(2));
        year = number(match.captured(3));
        if (a <= 12 && b <= 12) {
            if (a < 1 || b < 1)
                return std::nullopt;
            day = a;
            month = b;
            // 03/04/2024 is read as 3 April but marked ambiguous, since it could be March 4.
            // 05/05/2024 gives the same day either way and stays unambiguous.
            ambiguous = a != b;
        } else if (a <= 12) {
            if (a < 1 || b > 31)
                return std::nullopt;
            month = a;
            day = b;
        } else {
            if (b < 1 || b > 12 || a > 31)
                return std::nullopt;
            day = a;
            month = b;
        }
        break;
    }
    }
    const std::optional<QDateTime> date = makeDate(year, month, day, rules);
    if (!date)
        return std::nullopt;
    return Candidate{*date, match.capturedStart(), ambiguous};
}

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// The lower-cased line around `location`, with its line break.
QString lineAt(const QString &text, qsizetype location)
{
    // Walks outwards from the start of the match to the nearest breaks. A date whose parts are
    // split over two lines is therefore judged by the line it begins on.
    qsizetype start = location;
    while (start > 0 && !isLineBreak(text[start - 1]))
        --start;
    qsizetype end = location;
    while (end < text.size() && !isLineBreak(text[end]))
        ++end;
    // A CR followed by LF counts as one break of two units. At the end of the text there is no
    // break to add.
    if (end < text.size())
        end += (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1;
    return text.mid(start, end - start).toLower();
}

// A labelled, unambiguous date with a known vendor and a type is the one way to high. Such a date
// with any vendor or a type alone gives medium, and with neither gives low.
Confidence grade(const std::optional<InvoiceParser::FoundDate> &date, const std::optional<InvoiceParser::FoundVendor> &vendor,
                 bool hasType, TextSource source, std::optional<double> ocrConfidence)
{
    const bool cleanDate = date && date->isLabelled && !date->isAmbiguous;
    const bool known = vendor && vendor->isKnown;
    if (cleanDate) {
        if (known && hasType) {
            if (source == TextSource::textLayer)
                return Confidence::high;
            // Recognised text needs a confidence of at least 0.8 for high: 0.79 or no value at all
            // gives medium.
            return ocrConfidence && *ocrConfidence >= 0.8 ? Confidence::high : Confidence::medium;
        }
        if (vendor || hasType)
            return Confidence::medium;
        return Confidence::low;
    }
    // An unlabelled or ambiguous date needs some vendor beside it to reach medium; the type
    // doesn't help here.
    if (date)
        return vendor ? Confidence::medium : Confidence::low;
    // Without a date, medium takes both a known vendor and a type.
    return known && hasType ? Confidence::medium : Confidence::low;
}

}

namespace InvoiceParser {

// Cuts before composing, so only the kept part of a long document is normalised.
QString head(const QString &text)
{
    return Text::nfc(Text::leftGraphemes(text, headLength));
}

std::optional<FoundDate> findDate(const QString &text, const Clock &clock)
{
    // Next year's dates are allowed, so the limit moves with the clock.
    const DateRules rules{clock, clock.day(clock.now()).year() + 1};
    std::vector<Candidate> candidates;
    for (const DatePattern &pattern : datePatterns()) {
        if (!pattern.pattern.isValid())
            continue;
        QRegularExpressionMatchIterator matches = pattern.pattern.globalMatch(text);
        while (matches.hasNext()) {
            if (const std::optional<Candidate> candidate = candidateFrom(pattern.order, matches.next(), rules))
                candidates.push_back(*candidate);
        }
    }
    // Candidates arrive grouped by pattern, so they must be put in text order before the loop
    // below can prefer the earliest.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.location < b.location; });

    // Holds the first date without a label while the search goes on. A labelled date further down
    // still wins, and this one is returned only when none turns up.
    std::optional<FoundDate> unlabelled;
    for (const Candidate &candidate : candidates) {
        const QString line = lineAt(text, candidate.location);
        if (containsAny(line, notTheDocumentDate()))
            continue;
        if (containsAny(line, labelWords()))
            return FoundDate{candidate.date, true, candidate.ambiguous};
        if (!unlabelled)
            unlabelled = FoundDate{candidate.date, false, candidate.ambiguous};
    }
    return unlabelled;
}

DocumentRead parse(const QString &text, TextSource source, std::optional<double> ocrConfidence, const Clock &clock)
{
    const QString documentHead = head(text);

    std::optional<DocType> type;
    qsizetype typeStart = 0;
    for (const TypePattern &entry : typePatterns()) {
        const QRegularExpressionMatch match = entry.pattern.match(documentHead);
        // With "contract" at position 40 and "invoice" at 120, the contract wins although its
        // pattern is tried later.
        if (match.hasMatch() && (!type || match.capturedStart() < typeStart)) {
            type = entry.type;
            typeStart = match.capturedStart();
        }
    }

    const std::optional<FoundDate> date = findDate(documentHead, clock);
    std::optional<FoundVendor> vendor = findVendor(documentHead, source);
    const Confidence confidence = grade(date, vendor, type.has_value(), source, ocrConfidence);
    // Must come after `grade`, which needs the vendor, and before the summary and the result,
    // which both leave it out at low confidence. Date and type are kept.
    if (confidence == Confidence::low)
        vendor.reset();

    QStringList summary{rawValue(source)};
    if (vendor)
        summary << vendor->name;
    if (date)
        summary << clock.format(date->date, u"d MMM yyyy");
    if (type)
        summary << rawValue(*type).toLower();

    DocumentRead read;
    read.source = source;
    read.docType = type;
    if (vendor)
        read.vendor = vendor->name;
    if (date)
        read.date = date->date;
    read.confidence = confidence;
    read.summary = summary.join(QStringLiteral(" · "));
    return read;
}

}
