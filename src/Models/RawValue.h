#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// Records store enumerations by their raw string. Each enumeration gives one
// table, specialised next to it:
//
//   template <> struct RawValues<FileKind> {
//       static constexpr std::pair<FileKind, const char *> table[] = {
//           {FileKind::screenshot, "screenshot"}, ...};
//   };
//
// Raw strings are UTF-8.
template <typename E>
struct RawValues;

template <typename E>
QString rawValue(E value)
{
    for (const auto &[entry, raw] : RawValues<E>::table) {
        if (entry == value)
            return QString::fromUtf8(raw);
    }
    return {};
}

template <typename E>
std::optional<E> fromRawValue(QStringView raw)
{
    for (const auto &[entry, text] : RawValues<E>::table) {
        if (raw == QString::fromUtf8(text))
            return entry;
    }
    return std::nullopt;
}
