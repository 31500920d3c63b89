#pragma once

#include "Models/PlannedChange.h"
#include "Models/UndoModels.h"
#include "Services/CancelToken.h"
#include "Services/UndoStore.h"

#include <QList>
#include <QString>

#include <optional>

// Carries out a plan inside one chosen folder: checks everything first,
// journals before the first change, never overwrites, confirms every step on
// disk and stops at the first problem with a sentence the user can read.
// The app calls it only from the one file-move lane (CleanupRunner), which
// keeps applies and undos from ever interleaving.
namespace Organizer {

// `stopAfterStep` is for quitting: once cancelled, the apply ends after the
// step it is in, with everything done so far journalled.
ApplyResult apply(const QList<PlannedChange> &changes, const QString &root, const UndoStore &store,
                  const std::optional<QString> &note = std::nullopt, const CancelToken &stopAfterStep = CancelToken());

// The first problem that would stop the plan, before anything is touched.
std::optional<QString> preflight(const QList<PlannedChange> &changes, const QString &root,
                                 FileSystem &fs = FileSystem::real());

}
