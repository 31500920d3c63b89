#include "App/Common/QuickFinderKeys.h"

#include "Platform/Text.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <mutex>
#include <numeric>
#include <optional>
#include <vector>

struct QuickFinderKeys::Table {
    // The weight of each ASCII character; 0 where the collator must decide.
    std::array<unsigned char, 128> weight{};
    // The weight that starts a digit run: numbers sort where digits do.
    unsigned char number = 0;
};

namespace {

// Longer digit runs are left to the collator, which splits very long ones.
constexpr qsizetype maxDigits = 64;

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool appendKey(const QuickFinderKeys::Table &table, QStringView text, std::string &out)
{
    const size_t start = out.size();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = text[i].unicode();
        if (isDigit(c)) {
            qsizetype end = i;
            while (end < n && isDigit(text[end].unicode()))
                ++end;
            if (end - i > maxDigits) {
                out.resize(start);
                return false;
            }
            // A number weighs by its value: leading zeros don't count, and
            // a longer number is a larger one.
            qsizetype first = i;
            while (first < end - 1 && text[first].unicode() == u'0')
                ++first;
            out.push_back(char(table.number));
            out.push_back(char(end - first));
            for (qsizetype k = first; k < end; ++k)
                out.push_back(char(text[k].unicode()));
            i = end;
            continue;
        }
        const unsigned char weight = c < table.weight.size() ? table.weight[c] : 0;
        if (weight == 0) {
            out.resize(start);
            return false;
        }
        out.push_back(char(weight));
        ++i;
    }
    return true;
}

std::shared_ptr<const QuickFinderKeys::Table> calibrate(const QLocale &locale)
{
    const Text::FinderOrder order(locale);
    auto table = std::make_shared<QuickFinderKeys::Table>();

    // Each printable character alone, in the collator's order; one the
    // collator ignores altogether is left to it.
    const QCollatorSortKey empty = order.key(QString());
    struct Single {
        char16_t c;
        QCollatorSortKey key;
    };
    std::vector<Single> singles;
    for (char16_t c = 0x20; c < 0x7f; ++c) {
        QCollatorSortKey key = order.key(QString(QChar(c)));
        if (key.compare(empty) != 0)
            singles.push_back({c, std::move(key)});
    }
    std::stable_sort(singles.begin(), singles.end(),
                     [](const Single &a, const Single &b) { return a.key.compare(b.key) < 0; });
    unsigned char weight = 1;
    for (size_t i = 0; i < singles.size(); ++i) {
        if (i > 0 && singles[i].key.compare(singles[i - 1].key) != 0)
            ++weight;
        table->weight[singles[i].c] = weight;
    }

    // The ten digits follow one another with nothing among them, so a
    // number can stand in the digits' place.
    const unsigned char zero = table->weight[u'0'];
    if (zero == 0)
        return nullptr;
    for (char16_t c = 0x20; c < 0x7f; ++c) {
        const unsigned char w = table->weight[c];
        if (isDigit(c) ? w != zero + (c - u'0') : (w >= zero && w <= zero + 9))
            return nullptr;
    }
    table->number = zero;

    // Every text of one or two characters (capitals stand with their small
    // letters) and a few numbers must sort by key exactly as the collator
    // sorts it: this catches letters that join or expand, and numbers
    // weighed otherwise than assumed.
    QList<QString> samples;
    QString alphabet;
    for (char16_t c = 0x20; c < 0x7f; ++c) {
        if (table->weight[c] != 0 && !(c >= u'A' && c <= u'Z'))
            alphabet.append(QChar(c));
    }
    for (const QChar a : std::as_const(alphabet)) {
        samples.append(QString(a));
        for (const QChar b : std::as_const(alphabet))
            samples.append(QString(a) + b);
    }
    for (const char *number : {"000", "001", "010", "0100", "099", "100", "1000", "9 9", "09a", "9a", "a10", "a9b"})
        samples.append(QString::fromLatin1(number));

    std::vector<std::string> keys(size_t(samples.size()));
    for (qsizetype i = 0; i < samples.size(); ++i) {
        if (!appendKey(*table, samples.at(i), keys[size_t(i)]))
            return nullptr;
    }
    std::vector<qsizetype> byKey(size_t(samples.size()));
    std::iota(byKey.begin(), byKey.end(), 0);
    std::stable_sort(byKey.begin(), byKey.end(), [&](qsizetype a, qsizetype b) {
        return QuickFinderKeys::compare(keys[size_t(a)], keys[size_t(b)]) < 0;
    });
    // Neighbours agreeing is enough: both orders are total, so agreement
    // carries over to every pair.
    std::optional<QCollatorSortKey> previous;
    for (size_t i = 0; i < byKey.size(); ++i) {
        QCollatorSortKey key = order.key(samples.at(byKey[i]));
        if (previous) {
            const int quick = QuickFinderKeys::compare(keys[size_t(byKey[i - 1])], keys[size_t(byKey[i])]);
            const int collated = std::clamp(previous->compare(key), -1, 1);
            if (quick != collated)
                return nullptr;
        }
        previous.emplace(std::move(key));
    }
    return table;
}

} // namespace

QuickFinderKeys::QuickFinderKeys(const QLocale &locale)
{
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<const Table>> tables;
    const std::lock_guard lock(mutex);
    const QString name = locale.name();
    auto found = tables.constFind(name);
    if (found == tables.cend())
        found = tables.insert(name, calibrate(locale));
    m_table = *found;
}

bool QuickFinderKeys::append(QStringView text, std::string &out) const
{
    return m_table && appendKey(*m_table, text, out);
}

int QuickFinderKeys::compare(std::string_view a, std::string_view b)
{
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
