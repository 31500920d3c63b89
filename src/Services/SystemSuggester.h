#pragma once

#include "Models/FolderSystem.h"
#include "Models/StyleAnswers.h"

#include <QStringList>

#include <optional>

// The suggested system with one reason sentence per answered question, in the
// order thinking, purpose, finding.
struct SystemSuggestion
{
    FolderSystemKind kind = FolderSystemKind::ProjectClient;
    QStringList reasons;

    bool operator==(const SystemSuggestion &) const = default;
};

namespace SystemSuggester {

// Nothing while the thinking question is unanswered: it alone picks the kind.
std::optional<SystemSuggestion> suggest(const StyleAnswers &answers);

}
