#pragma once

#include <QJsonValue>

#include <cmath>
#include <optional>

// A JSON number as a whole number within [minimum, maximum]; nothing when it
// is not a number, has a fraction or lies outside. The range is checked
// before converting: converting a double past 2^63 is undefined.
inline std::optional<int> wholeNumber(const QJsonValue &value, int minimum, int maximum)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!(number >= minimum && number <= maximum) || std::trunc(number) != number)
        return std::nullopt;
    return int(number);
}
