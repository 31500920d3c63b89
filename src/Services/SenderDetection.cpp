/*
 * Finds who sent a document from its text. findVendor first tries a fixed table of firms and takes
 * the name that stands earliest in the text. Failing that, and unless the text came from OCR, it
 * reads the first few lines for a company name followed by a legal form such as GmbH. A firm from
 * the table is returned in the table's spelling, while a letterhead name is first reduced to
 * hyphenated words. The tables and patterns are static locals, built on first use and only read
 * afterwards.
 */
#include "Services/SenderDetection.h"

#include "Platform/Text.h"

#include <QRegularExpression>

#include <array>
#include <vector>

namespace {

struct KnownVendor {
    // What findVendor returns, whichever spelling the pattern matched: "Deutsche Bahn" and "DB
    // Fernverkehr" both give "Deutsche-Bahn".
    QString name;
    QRegularExpression pattern;
};

const std::vector<KnownVendor> &knownVendors()
{
    static const std::vector<KnownVendor> table = [] {
        const std::pair<const char *, const char *> rows[] = {
            {"Telekom", R"(\b(deutsche\s+telekom|telekom)\b)"},
            {"T-Mobile", R"(\bt-mobile\b)"},
            {"Vodafone", R"(\bvodafone\b)"},
            {"O2", R"(\b(o2|telef[oó]nica)\b)"},
            {"Amazon", R"(\bamazon\b)"},
            {"Apple", R"(\bapple\b)"},
            {"Google", R"(\bgoogle\b)"},
            {"Microsoft", R"(\bmicrosoft\b)"},
            {"Adobe", R"(\badobe\b)"},
            {"Dropbox", R"(\bdropbox\b)"},
            {"Netflix", R"(\bnetflix\b)"},
            {"Spotify", R"(\bspotify\b)"},
            {"PayPal", R"(\bpaypal\b)"},
            {"Allianz", R"(\ballianz\b)"},
            {"Deutsche-Bahn", R"(\b(deutsche\s+bahn|db\s+fernverkehr)\b)"},
            {"Lufthansa", R"(\blufthansa\b)"},
            {"Ryanair", R"(\bryanair\b)"},
            {"Airbnb", R"(\bairbnb\b)"},
            {"Booking", R"(\bbooking\.com\b)"},
            {"IKEA", R"(\bikea\b)"},
            {"Uber", R"(\buber\b)"},
            {"Vattenfall", R"(\bvattenfall\b)"},
            {"EnBW", R"(\benbw\b)"},
            {"E.ON", R"(\be\.on\b)"},
            {"Check24", R"(\bcheck24\b)"},
            {"Lieferando", R"(\blieferando\b)"},
        };
        std::vector<KnownVendor> result;
        for (const auto &[name, pattern] : rows) {
            result.push_back({QString::fromUtf8(name),
                              Text::pattern(QString::fromUtf8(pattern), true)});
        }
        return result;
    }();
    return table;
}

// Capture 1 is the name without its legal form. The form must end the line or be followed by a
// separator and a blank, so "Muster GmbH, Berlin" gives "Muster" while a sentence such as "Muster
// GmbH is liable" does not match.
const QRegularExpression &companyLine()
{
    static const QRegularExpression pattern = Text::pattern(
        QString::fromUtf8(R"(^([A-ZÄÖÜ][\p{L}0-9&.\- ]{1,40}?)\s+(GmbH|AG|SE|UG|KG|OHG|e\.V\.|Ltd\.?|LLC|Inc\.?|B\.V\.|S\.A\.)(?:\s*$|\s*[·|,•–-]\s))"));
    return pattern;
}

// Expects the word in lower case. A line such as "Invoice from Muster GmbH" fits companyLine too
// and would otherwise give a sender called "Invoice from Muster".
bool isNotLetterhead(const QString &firstWord)
{
    static const std::array<QString, 14> words = {
        QStringLiteral("between"), QStringLiteral("zwischen"), QStringLiteral("dear"),
        QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("bill"),
        QStringLiteral("invoice"), QStringLiteral("rechnung"), QStringLiteral("contract"),
        QStringLiteral("vertrag"), QStringLiteral("sehr"), QStringLiteral("hello"),
        QStringLiteral("customer"), QStringLiteral("kunde")};
    return std::find(words.begin(), words.end(), firstWord) != words.end();
}

// Any line break ends a line: LF, CR and CRLF alike, so that text from files
// written with CR line ends still has a first line.
const QRegularExpression &lineBreak()
{
    static const QRegularExpression pattern(QStringLiteral("\\r\\n|[\\n\\r\\x{0085}\\x{2028}\\x{2029}]"));
    return pattern;
}

QString trimHorizontal(const QString &line)
{
    static const QRegularExpression edges = Text::pattern(QStringLiteral("^\\h+|\\h+$"));
    QString trimmed = line;
    trimmed.remove(edges);
    return trimmed;
}

// Breaks the name at spaces and dots, drops what is not a letter, a number or an ampersand, and
// joins the pieces with hyphens: "Bau & Co. Nord" becomes "Bau-&-Co-Nord". It goes by code points,
// so a letter made of two surrogates is judged as one.
QString cleanName(const QString &raw)
{
    static const QRegularExpression separators(QStringLiteral("[ .]"));
    QStringList pieces;
    for (const QString &piece : raw.split(separators, Qt::SkipEmptyParts)) {
        QString kept;
        for (const char32_t c : piece.toUcs4()) {
            if (QChar::isLetterOrNumber(c) || c == U'&')
                kept += QString::fromUcs4(&c, 1);
        }
        if (!kept.isEmpty())
            pieces << kept;
    }
    return pieces.join(QLatin1Char('-'));
}

}

namespace InvoiceParser {

std::optional<FoundVendor> findVendor(const QString &text, TextSource source)
{
    const KnownVendor *best = nullptr;
    qsizetype bestStart = 0;
    for (const KnownVendor &vendor : knownVendors()) {
        const QRegularExpressionMatch match = vendor.pattern.match(text);
        // The place in the text decides, not the place in the table: with Telekom at 300 and
        // PayPal at 40, PayPal wins.
        if (match.hasMatch() && (!best || match.capturedStart() < bestStart)) {
            best = &vendor;
            bestStart = match.capturedStart();
        }
    }
    if (best)
        return FoundVendor{best->name, true};
    if (source == TextSource::ocr)
        return std::nullopt;

    const QStringList lines = text.split(lineBreak(), Qt::SkipEmptyParts);
    // Empty lines were dropped by the split and do not use up the six, but a line of blanks does.
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), 6); ++i) {
        // companyLine is anchored to the line start, so an indented letterhead matches only once
        // its leading blanks are gone.
        const QString line = trimHorizontal(lines[i]);
        const QRegularExpressionMatch match = companyLine().match(line);
        if (!match.hasMatch())
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (isNotLetterhead(words.isEmpty() ? QString() : words.first().toLower()))
            continue;
        const QString name = cleanName(match.captured(1));
        if (!name.isEmpty())
            return FoundVendor{name, false};
    }
    return std::nullopt;
}

}
