#pragma once

#include "Models/DocumentRead.h"
#include "Models/NameProposal.h"
#include "Models/ScannedFile.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The four switches that shape a plan. No default of its own: a new cleanup
// starts from the stored cleanup defaults.
struct PlanOptions
{
    bool rename;
    bool sort;
    bool readText;
    bool placeNames;

    bool operator==(const PlanOptions &) const = default;

    QJsonObject toJson() const;
    // All four keys must be booleans; unknown keys are ignored.
    static std::optional<PlanOptions> fromJson(const QJsonObject &object);
};

// One row of a plan: what happens to one file.
struct PlannedChange
{
    ScannedFile file;
    QString newName;
    QString destination; // relative to the chosen folder, "/"-joined; "" = stays
    DetectionTag tag = DetectionTag::leftAsIs;
    std::optional<DateSource> dateSource;
    Confidence confidence = Confidence::low;
    bool isIncluded = true;
    bool isNameEdited = false;
    std::optional<QString> note;
    std::optional<QString> detail;

    const QString &id() const { return file.url; }
    // A name the user should look at before applying.
    bool needsCheck() const;
    // A new name or a destination folder.
    bool changesFile() const { return newName != file.name || !destination.isEmpty(); }
};
