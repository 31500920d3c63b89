#pragma once

#include "Models/PlannedChange.h"
#include "Models/UndoModels.h"
#include "Services/UndoStore.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QUuid>

#include <mutex>
#include <optional>

// The one serial queue for all work that moves the user's files: applies and
// undos run here one after another, never interleaved. The engine also takes
// the queue's lock itself, so even a direct call waits its turn.
namespace ChangeQueue {

std::recursive_mutex &lock();

QFuture<ApplyResult> apply(QList<PlannedChange> changes, QString root, UndoStore store, std::optional<QString> note);
QFuture<UndoResult> undo(UndoStore store, QUuid batchID);
// Listing and blockers for the history, on the same queue so they never see a step half done.
QFuture<QList<UndoBatch>> loadAll(UndoStore store);

}
