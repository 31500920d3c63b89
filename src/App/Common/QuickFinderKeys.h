#pragma once

#include <QLocale>
#include <QStringView>

#include <memory>
#include <string>
#include <string_view>

// Sort keys in the file manager's order (Text::FinderOrder's collator,
// before its code-point tie-break) made without the collator for common
// names: printable ASCII, digit runs of up to 64 digits. Such a key is a short
// run of byte weights compared as plain bytes, so a long list of
// ordinary names sorts in milliseconds rather than waiting for a collation
// key per name.
//
// The weights are read off the locale's collator once per locale, and the
// keys are checked against it on every string of one and two characters
// (and a few digit runs). A locale whose collator doesn't behave as the keys
// assume (letters that join, as Danish "aa" or Hungarian "cs") gets no quick
// keys: every name goes to the collator.
class QuickFinderKeys
{
public:
    explicit QuickFinderKeys(const QLocale &locale = QLocale());

    bool usable() const { return m_table != nullptr; }
    // Appends the key of `text` to `out` and returns true; returns false,
    // leaving `out` as it was, when the text needs the collator.
    bool append(QStringView text, std::string &out) const;
    // Keys order as the collator orders their texts; 0 when it finds them equal.
    static int compare(std::string_view a, std::string_view b);

    struct Table;

private:
    std::shared_ptr<const Table> m_table;
};
