/*
 * Turns the answers to the style questions into a suggested folder system with its reasons. The
 * thinking answer picks the system and gives the first reason; the purpose and finding answers can
 * each add one sentence but do not change the system. Nothing is kept between calls, so the same
 * answers give the same suggestion.
 */
#include "Services/SystemSuggester.h"

namespace {

// Sentences that name the computer, said for Linux ("this computer").
QString mostlyForWorkReason()
{
    return QStringLiteral("This computer is mostly for work, so offers, invoices and client files get clear homes.");
}

QString mostlyPrivateReason()
{
    return QStringLiteral(
        "This computer is mostly private, so everyday life, like admin, photos and trips, comes first.");
}

} // namespace

namespace SystemSuggester {

std::optional<SystemSuggestion> suggest(const StyleAnswers &answers)
{
    if (!answers.thinking)
        return std::nullopt;

    SystemSuggestion suggestion;
    // Each case sets the kind together with its reason. A new Thinking value needs a case of its
    // own, or the suggestion would keep the default kind and give no reason for it.
    switch (*answers.thinking) {
    case Thinking::Projects:
        suggestion.kind = FolderSystemKind::ProjectClient;
        suggestion.reasons << QStringLiteral("You think in projects, so each project or client gets its own folder.");
        break;
    case Thinking::Topics:
        suggestion.kind = FolderSystemKind::LifeAreas;
        suggestion.reasons << QStringLiteral(
            "You think in topics, so folders are life areas rather than single projects.");
        break;
    case Thinking::Dates:
        suggestion.kind = FolderSystemKind::DateBased;
        suggestion.reasons << QStringLiteral("You think in dates, so files are organised by when they happened.");
        break;
    case Thinking::Unsure:
        suggestion.kind = FolderSystemKind::FileType;
        suggestion.reasons << QStringLiteral(
            "You don’t sort by project, topic or date, so each kind of file gets its own folder.");
        break;
    }

    // An unanswered question adds no sentence. With purpose left open, the finding sentence moves
    // up to second place, so a position in the list does not tell which question a reason belongs
    // to.
    if (answers.purpose) {
        switch (*answers.purpose) {
        case Purpose::Work:
            suggestion.reasons << mostlyForWorkReason();
            break;
        case Purpose::Personal:
            suggestion.reasons << mostlyPrivateReason();
            break;
        case Purpose::Both:
            suggestion.reasons << QStringLiteral(
                "It’s a bit of both, so work and private files can sit side by side without mixing.");
            break;
        }
    }

    // An empty optional equals neither value, so an unanswered finding question passes both
    // branches without a check of its own.
    if (answers.finding == Finding::Search) {
        suggestion.reasons << QStringLiteral(
            "You search for files, so every name starts with a date and says what the file is.");
    } else if (answers.finding == Finding::Browse) {
        suggestion.reasons << (answers.thinking == Thinking::Dates
                                   ? QStringLiteral("You browse for files, so a simple year and month tree is easy "
                                                    "to click through.")
                                   : QStringLiteral("You browse for files, so the folders stay few and easy to "
                                                    "predict."));
    }
    return suggestion;
}

}
