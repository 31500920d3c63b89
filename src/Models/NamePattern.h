#pragma once

#include "Models/RawValue.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The kinds of part a date-first name is made of, in their standard order.
enum class NamePart { date, who, what, number };

template <>
struct RawValues<NamePart>
{
    static constexpr std::pair<NamePart, const char *> table[] = {
        {NamePart::date, "date"},
        {NamePart::who, "who"},
        {NamePart::what, "what"},
        {NamePart::number, "number"},
    };
};

inline size_t qHash(NamePart part, size_t seed = 0) noexcept { return qHash(int(part), seed); }

// The pieces a proposed name was built from.
struct NameParts
{
    std::optional<QString> date; // "yyyy-MM-dd"
    std::optional<QString> who;  // sender or company, words joined with "-"
    std::optional<QString> what;
    QStringList number;          // numbers and version tokens, in order
    QString ext;                 // lower case, without the dot; empty for none

    bool operator==(const NameParts &) const = default;
};

// The order in which a name's parts are written.
struct NamePattern
{
    QList<NamePart> parts;

    static const NamePattern &standard();

    QString render(const NameParts &p) const;

    // {"parts": ["date", "who", "what", "number"]}
    QJsonObject toJson() const;
    // Strict: "parts" must be there and every element one of the four names.
    static std::optional<NamePattern> fromJson(const QJsonValue &json);

    bool operator==(const NamePattern &) const = default;
};
