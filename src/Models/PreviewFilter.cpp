/*
 * Gives a filter its heading and decides which scanned files belong to it, both by switching on
 * filterCase. The groups may overlap, so one file can be selected by several filters.
 */
#include "Models/PreviewFilter.h"

QString PreviewFilter::title() const
{
    switch (filterCase) {
    case Case::kind:
        switch (kind) {
        case FileKind::screenshot: return QStringLiteral("Screenshots");
        case FileKind::photo: return QStringLiteral("Photos");
        case FileKind::invoice: return QStringLiteral("Invoice names");
        case FileKind::pdf: return QStringLiteral("Other PDFs");
        case FileKind::document: return QStringLiteral("Documents");
        case FileKind::installer: return QStringLiteral("Installers");
        case FileKind::other: return QStringLiteral("Other");
        }
        // Reached only when kind holds none of the listed values; the title is then empty.
        break;
    case Case::unhelpfulNames: return QStringLiteral("Names that say little");
    case Case::versionNames: return QStringLiteral("Names like “final” or “(1)”");
    case Case::loose: return QStringLiteral("Files not yet in folders");
    }
    return {};
}

bool PreviewFilter::selects(const ScannedFile &file) const
{
    switch (filterCase) {
    case Case::kind: return file.kind == kind;
    // A messy name counts here and under versionNames; a default name counts here alone.
    case Case::unhelpfulNames: return file.hasDefaultName || file.hasMessyName;
    case Case::versionNames: return file.hasMessyName;
    case Case::loose: return file.depth == 1;
    }
    return false;
}
