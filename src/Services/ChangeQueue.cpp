#include "Services/ChangeQueue.h"

#include "Services/Organizer.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace ChangeQueue {
namespace {

QThreadPool &pool()
{
    static QThreadPool *serial = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *serial;
}

}

std::recursive_mutex &lock()
{
    static std::recursive_mutex mutex;
    return mutex;
}

QFuture<ApplyResult> apply(QList<PlannedChange> changes, QString root, UndoStore store, std::optional<QString> note)
{
    return QtConcurrent::run(&pool(), [changes = std::move(changes), root = std::move(root), store, note] {
        return Organizer::apply(changes, root, store, note);
    });
}

QFuture<UndoResult> undo(UndoStore store, QUuid batchID)
{
    return QtConcurrent::run(&pool(), [store, batchID] { return store.undo(batchID); });
}

QFuture<QList<UndoBatch>> loadAll(UndoStore store)
{
    return QtConcurrent::run(&pool(), [store] { return store.loadAll(); });
}

}
