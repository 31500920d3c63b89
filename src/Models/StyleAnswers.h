#pragma once

#include "Models/RawValue.h"

#include <QObject>

#include <optional>

// The three quiz answers: what the computer is for, how the user thinks about
// files, how they find them again. The screens name them as they are named
// here (`Style.Both`), so the keys start with a capital letter.
namespace Style {
Q_NAMESPACE

enum class Purpose { Work, Personal, Both };
Q_ENUM_NS(Purpose)
enum class Thinking { Projects, Topics, Dates, Unsure };
Q_ENUM_NS(Thinking)
enum class Finding { Browse, Search };
Q_ENUM_NS(Finding)

}

using Style::Finding;
using Style::Purpose;
using Style::Thinking;

template <>
struct RawValues<Purpose>
{
    static constexpr std::pair<Purpose, const char *> table[] = {
        {Purpose::Work, "work"}, {Purpose::Personal, "personal"}, {Purpose::Both, "both"}};
};

template <>
struct RawValues<Thinking>
{
    static constexpr std::pair<Thinking, const char *> table[] = {
        {Thinking::Projects, "projects"},
        {Thinking::Topics, "topics"},
        {Thinking::Dates, "dates"},
        {Thinking::Unsure, "unsure"}};
};

template <>
struct RawValues<Finding>
{
    static constexpr std::pair<Finding, const char *> table[] = {
        {Finding::Browse, "browse"}, {Finding::Search, "search"}};
};

struct StyleAnswers
{
    std::optional<Purpose> purpose;
    std::optional<Thinking> thinking;
    std::optional<Finding> finding;

    bool operator==(const StyleAnswers &) const = default;
};
