/*
 * Maps enum values to the words shown for them, with no state kept between calls. The switches
 * with translated texts look them up when called, so a caller must ask again after a language
 * change to get the new words. File kinds take their label from PreviewFilter, and the name
 * samples are fixed text that skips translation.
 */
#include "App/Common/FolderSystemTexts.h"

#include "Models/PreviewFilter.h"

#include <QCoreApplication>

namespace FolderSystemTexts {

QString title(FolderSystemKind kind)
{
    switch (kind) {
    case FolderSystemKind::ProjectClient: return QCoreApplication::translate("FolderSystem", "Projects and clients");
    case FolderSystemKind::LifeAreas: return QCoreApplication::translate("FolderSystem", "Life areas");
    case FolderSystemKind::DateBased: return QCoreApplication::translate("FolderSystem", "By date");
    case FolderSystemKind::FileType: return QCoreApplication::translate("FolderSystem", "By file type");
    }
    // The switch has no default, so a compiler with switch warnings on can point out an enumerator
    // added without a text; a value outside the cases ends here as an empty string.
    return {};
}

QString description(FolderSystemKind kind)
{
    switch (kind) {
    case FolderSystemKind::ProjectClient:
        return QCoreApplication::translate("FolderSystem",
                                           "A folder for each project or client. Everything else is sorted by type.");
    case FolderSystemKind::LifeAreas:
        return QCoreApplication::translate("FolderSystem", "A few long-lasting areas, like Admin, Work and Personal.");
    case FolderSystemKind::DateBased:
        return QCoreApplication::translate("FolderSystem", "A light tree organised by when things happened.");
    case FolderSystemKind::FileType:
        return QCoreApplication::translate("FolderSystem",
                                           "A folder for each kind of file: Images, Videos, MP3, PDF\u2026");
    }
    return {};
}

// Where the wording equals that of title(), as in "By date", context and source text match too, so
// both share one translation entry; rewording one side splits them.
QString tabTitle(FolderSystemKind kind)
{
    switch (kind) {
    case FolderSystemKind::ProjectClient: return QCoreApplication::translate("FolderSystem", "Projects");
    case FolderSystemKind::LifeAreas: return QCoreApplication::translate("FolderSystem", "Life areas");
    case FolderSystemKind::DateBased: return QCoreApplication::translate("FolderSystem", "By date");
    case FolderSystemKind::FileType: return QCoreApplication::translate("FolderSystem", "By type");
    }
    return {};
}

QString kindLabel(FileKind kind)
{
    // The same words as the scan screen's kind filters.
    return PreviewFilter::ofKind(kind).title();
}

// These labels sit in their own "NamePart" context, so their translation entries stay apart from
// the "FolderSystem" ones even where the words are equal.
QString partLabel(NamePart part)
{
    switch (part) {
    case NamePart::date: return QCoreApplication::translate("NamePart", "Date");
    case NamePart::who: return QCoreApplication::translate("NamePart", "Sender or project");
    case NamePart::what: return QCoreApplication::translate("NamePart", "What it is");
    case NamePart::number: return QCoreApplication::translate("NamePart", "Number or version");
    }
    return {};
}

QString partSample(NamePart part)
{
    switch (part) {
    case NamePart::date: return QStringLiteral("2026-11-12");
    case NamePart::who: return QStringLiteral("Telekom");
    case NamePart::what: return QStringLiteral("Invoice");
    case NamePart::number: return QStringLiteral("v2");
    }
    return {};
}

}
