/*
 * Describes a group of files as a small value that can be compared and hashed, so it can serve as
 * a key. The factories set the case, and kind takes part only when the case asks for it.
 */
#pragma once

#include "Models/FileKind.h"
#include "Models/ScannedFile.h"

#include <QHashFunctions>
#include <QString>

// A named group of scanned files that a list, the preview or a tip narrows to.
struct PreviewFilter {
    enum class Case { kind, unhelpfulNames, versionNames, loose };

    Case filterCase = Case::loose;
    FileKind kind = FileKind::other; // meaningful only for Case::kind

    static PreviewFilter ofKind(FileKind k) { return {Case::kind, k}; }
    static PreviewFilter unhelpfulNames() { return {Case::unhelpfulNames}; }
    static PreviewFilter versionNames() { return {Case::versionNames}; }
    static PreviewFilter loose() { return {Case::loose}; }

    QString title() const;
    bool selects(const ScannedFile &file) const;

    bool operator==(const PreviewFilter &other) const
    {
        return filterCase == other.filterCase && (filterCase != Case::kind || kind == other.kind);
    }
};

inline size_t qHash(const PreviewFilter &filter, size_t seed = 0)
{
    // Must ignore kind wherever operator== does, or equal filters would hash apart. Two loose
    // filters with different kinds both feed in -1.
    const int kindPart = filter.filterCase == PreviewFilter::Case::kind ? static_cast<int>(filter.kind) : -1;
    return qHashMulti(seed, static_cast<int>(filter.filterCase), kindPart);
}
