/*
 * Finds a date written in a file name, takes a file's own date from its timestamps, and picks out
 * files whose timestamps cluster in one minute. extractDate slides matchAt along the name once per
 * form; matchAt only recognises digit shapes, and the range and calendar checks come afterwards.
 * The functions share no state: the zone is passed in, and positions are UTF-16 offsets into the
 * string being searched.
 */
#include "Services/NameDates.h"

#include "Services/NameText.h"

#include <QChar>
#include <QHash>

#include <array>

namespace NamingEngine {

namespace {

using NameText::codePointAt;
using NameText::codePointBefore;
using NameText::isDigit;

// Matches n digits at i; returns the end, or -1.
qsizetype digitsAt(QStringView s, qsizetype i, int n)
{
    // Steps by code point, so a digit stored as a surrogate pair counts once but moves i by two;
    // the end can therefore be more than n units away.
    for (int k = 0; k < n; ++k) {
        if (i >= s.size())
            return -1;
        qsizetype len = 1;
        if (!isDigit(codePointAt(s, i, &len)))
            return -1;
        i += len;
    }
    return i;
}

// A group that is not plain ASCII digits does not parse and counts as 0.
int parseGroup(QStringView s, qsizetype from, qsizetype to)
{
    int value = 0;
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = s[i].unicode();
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Spans are half-open and stay in year, month, day order whatever the order in the text; end stays
// -1 when nothing matched.
struct Groups
{
    qsizetype end = -1;
    std::array<std::pair<qsizetype, qsizetype>, 3> spans; // year, month, day
};

// The three forms, tried at one position; each must not touch another digit.
enum class Form { dashed, compact, dotted };

Groups matchAt(QStringView s, qsizetype i, Form form)
{
    Groups g;
    // Without this, "120240315" would match from its second digit; the check after the switch does
    // the same for a trailing digit.
    if (i > 0 && isDigit(codePointBefore(s, i)))
        return g;
    auto separator = [&](qsizetype at, char16_t sep) { return at < s.size() && s[at] == QChar(sep) ? at + 1 : -1; };
    qsizetype p = i;
    qsizetype a, b, c, d, e, f = -1;
    switch (form) {
    case Form::dashed:
        if ((a = digitsAt(s, p, 4)) < 0 || (b = separator(a, '-')) < 0 || (c = digitsAt(s, b, 2)) < 0
            || (d = separator(c, '-')) < 0 || (e = digitsAt(s, d, 2)) < 0)
            return g;
        g.spans = {{{i, a}, {b, c}, {d, e}}};
        f = e;
        break;
    case Form::compact:
        if ((a = digitsAt(s, p, 4)) < 0 || (b = digitsAt(s, a, 2)) < 0 || (c = digitsAt(s, b, 2)) < 0)
            return g;
        g.spans = {{{i, a}, {a, b}, {b, c}}};
        f = c;
        break;
    case Form::dotted:
        if ((a = digitsAt(s, p, 2)) < 0 || (b = separator(a, '.')) < 0 || (c = digitsAt(s, b, 2)) < 0
            || (d = separator(c, '.')) < 0 || (e = digitsAt(s, d, 4)) < 0)
            return g;
        // For "15.03.2024" the year span is 6 to 10 and the day span 0 to 2, so the first span is
        // not where the match starts.
        g.spans = {{{d, e}, {b, c}, {i, a}}};
        f = e;
        break;
    }
    if (f < s.size() && isDigit(codePointAt(s, f)))
        return g;
    g.end = f;
    return g;
}

} // namespace

std::optional<FoundDate> extractDate(const QString &name, const ZoneDays &zone)
{
    const QStringView s(name);
    // Every form holds eight digits; most names hold fewer.
    int digits = 0;
    // Stops counting at the eighth digit, so long names cost little here.
    for (qsizetype i = 0; i < s.size() && digits < 8; ++i) {
        qsizetype len = 1;
        if (isDigit(codePointAt(s, i, &len)))
            ++digits;
        i += len - 1;
    }
    if (digits < 8)
        return std::nullopt;
    // The form is the outer loop, so precedence beats position: in "20230101 2024-03-15" the
    // dashed date wins although it comes second.
    for (Form form : {Form::dashed, Form::compact, Form::dotted}) {
        qsizetype i = 0;
        while (i < s.size()) {
            const Groups g = matchAt(s, i, form);
            if (g.end < 0) {
                qsizetype len = 1;
                codePointAt(s, i, &len);
                i += len;
                continue;
            }
            const int year = parseGroup(s, g.spans[0].first, g.spans[0].second);
            const int month = parseGroup(s, g.spans[1].first, g.spans[1].second);
            const int day = parseGroup(s, g.spans[2].first, g.spans[2].second);
            // Also refuses groups that parseGroup turned into 0, since neither year, month nor day
            // may be 0.
            if (year >= 1990 && year <= 2100 && QDate::isValid(year, month, day)) {
                const QDateTime t = zone.noon(QDate(year, month, day));
                if (t.isValid()) {
                    const qsizetype start = std::min({g.spans[0].first, g.spans[1].first, g.spans[2].first});
                    QString remaining = name;
                    // The space keeps neighbouring words apart: "Offer20240315final" becomes
                    // "Offer final".
                    remaining.replace(start, g.end - start, QLatin1Char(' '));
                    return FoundDate{t, remaining};
                }
            }
            // Matches never overlap: the next search starts after this one.
            i = g.end;
        }
    }
    return std::nullopt;
}

bool isAlreadyTidy(QStringView stem)
{
    qsizetype p = digitsAt(stem, 0, 4);
    // The bounds test must come before the index, as a name of just four digits ends here.
    if (p < 0 || p >= stem.size() || stem[p] != u'-')
        return false;
    p = digitsAt(stem, p + 1, 2);
    if (p < 0)
        return false;
    // A day may follow ("-15"), but its dash already ends the test.
    return p == stem.size() || stem[p] == u'_' || stem[p] == u'-';
}

std::optional<QDateTime> fileDate(const ScannedFile &file)
{
    // On a tie the created date is returned; with neither date the result is empty.
    if (file.created && file.modified)
        return *file.modified < *file.created ? file.modified : file.created;
    return file.created ? file.created : file.modified;
}

QString format(const QDateTime &date, const ZoneDays &zone)
{
    return zone.isoDay(date);
}

QSet<QString> untrustedFileDates(const QList<ScannedFile> &files)
{
    // Counts undated files too, so they raise the one-fifth threshold although they join no group.
    const qsizetype n = files.size();
    QHash<qint64, QList<QString>> byMinute;
    for (const ScannedFile &file : files) {
        const auto date = fileDate(file);
        if (!date)
            continue;
        // Division truncates toward zero, also before 1970.
        byMinute[date->toMSecsSinceEpoch() / 60000].append(file.url);
    }
    QSet<QString> untrusted;
    for (const QList<QString> &group : std::as_const(byMinute)) {
        // With 25 files a group of 5 qualifies (5 >= 5.0); with 26 it does not (5 < 5.2).
        if (group.size() > 4 && double(group.size()) >= 0.2 * double(n)) {
            if (untrusted.capacity() < untrusted.size() + group.size())
                untrusted.reserve(untrusted.size() + group.size());
            for (const QString &url : group)
                untrusted.insert(url);
        }
    }
    return untrusted;
}

} // namespace NamingEngine
