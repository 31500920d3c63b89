#pragma once

#include "Models/RawValue.h"

#include <optional>

// The three quiz answers: what the computer is for, how the user thinks about
// files, how they find them again.
enum class Purpose { work, personal, both };
enum class Thinking { projects, topics, dates, unsure };
enum class Finding { browse, search };

template <>
struct RawValues<Purpose>
{
    static constexpr std::pair<Purpose, const char *> table[] = {
        {Purpose::work, "work"}, {Purpose::personal, "personal"}, {Purpose::both, "both"}};
};

template <>
struct RawValues<Thinking>
{
    static constexpr std::pair<Thinking, const char *> table[] = {
        {Thinking::projects, "projects"},
        {Thinking::topics, "topics"},
        {Thinking::dates, "dates"},
        {Thinking::unsure, "unsure"}};
};

template <>
struct RawValues<Finding>
{
    static constexpr std::pair<Finding, const char *> table[] = {
        {Finding::browse, "browse"}, {Finding::search, "search"}};
};

struct StyleAnswers
{
    std::optional<Purpose> purpose;
    std::optional<Thinking> thinking;
    std::optional<Finding> finding;

    bool operator==(const StyleAnswers &) const = default;
};
