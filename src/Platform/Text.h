#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <vector>

// Unicode helpers shared by every part that looks at names: normalisation,
// "characters" as grapheme clusters, the two text orders and regular
// expressions whose \d \s \w \b know about Unicode.
namespace Text {

QString nfc(const QString &text);

// A compiled pattern with Unicode properties on (so \s matches U+00A0 and
// \b sees accented letters as word characters). Compile once, keep static.
QRegularExpression pattern(const QString &regex, bool caseInsensitive = false);

// Grapheme clusters ("characters" as a reader counts them).
QStringList graphemes(const QString &text);
qsizetype graphemeCount(const QString &text);
// The first `count` characters; never cuts a cluster (or a surrogate pair) in half.
QString leftGraphemes(const QString &text, qsizetype count);
// True when the character (a cluster) starts with a letter.
bool isLetter(QStringView grapheme);

// The lower-case form of s, as QString::toLower gives it. That runs the full
// Unicode mapping for every character; below U+0100 each character lowers
// to one character, and plain ASCII needs no table at all.
QString lowered(const QString &s);

// Plain code-point order of two texts as given (no normalisation). Unlike
// QString::compare it orders characters outside the BMP after U+FFFF.
int compareCodePoints(QStringView a, QStringView b);
// Code-point order after NFC of both texts.
int compareNormalized(const QString &a, const QString &b);

// The order a file manager shows: locale-aware, case-insensitive, digit runs
// by value; texts the collator finds equal fall back to code points, so the
// order never depends on the order items came in.
class FinderOrder
{
public:
    explicit FinderOrder(const QLocale &locale = QLocale());

    int compare(const QString &a, const QString &b) const;
    // Keys order as compare() does before its code-point tie-break. One
    // FinderOrder per thread: the collator is not shared across threads.
    QCollatorSortKey key(const QString &text) const { return m_collator.sortKey(text); }
    bool operator()(const QString &a, const QString &b) const { return compare(a, b) < 0; }

    // Sorts items by text(item), building one collation key per item.
    template <typename T, typename TextOf>
    void sort(std::vector<T> &items, TextOf text) const
    {
        struct Keyed {
            QCollatorSortKey key;
            qsizetype index;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(items.size());
        for (qsizetype i = 0; i < qsizetype(items.size()); ++i)
            keyed.push_back({m_collator.sortKey(text(items[size_t(i)])), i});
        std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed &x, const Keyed &y) {
            const int c = x.key.compare(y.key);
            if (c != 0)
                return c < 0;
            return compareCodePoints(text(items[size_t(x.index)]), text(items[size_t(y.index)])) < 0;
        });
        std::vector<T> sorted;
        sorted.reserve(items.size());
        for (const Keyed &k : keyed)
            sorted.push_back(std::move(items[size_t(k.index)]));
        items = std::move(sorted);
    }

private:
    QCollator m_collator;
};

} // namespace Text
