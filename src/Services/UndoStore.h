#pragma once

#include "Models/UndoModels.h"
#include "Platform/Clock.h"
#include "Platform/FileSystem.h"
#include "Services/CancelToken.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// The folder of undo journals, one "<UUID>.json" per cleanup, and the undo
// engine. Beside a journal that is being grown or shortened lies an intent
// log "<UUID>.intent": one fsynced line per step, written before the step.
// A log left behind by a crash is folded back into its journal by looking at
// the disk (reconcile()), before any listing, apply or undo.
class UndoStore
{
public:
    explicit UndoStore(QString directory, FileSystem &fs = FileSystem::real(), const Clock &clock = Clock::system());

    static QString defaultDirectory();

    const QString &directory() const { return m_directory; }
    FileSystem &fileSystem() const { return *m_fs; }
    const Clock &clock() const { return *m_clock; }
    QString journalPath(const QUuid &id) const;
    QString logPath(const QUuid &id) const;

    // Writes the whole journal atomically, creating the folder first.
    bool save(const UndoBatch &batch, QString *error = nullptr) const;
    // One journal, with any left-over intent log folded in first.
    std::optional<UndoBatch> load(const QUuid &id) const;
    // Why a decoded journal is never acted on, or none: every path must lie
    // inside its folder, and that folder must be one a cleanup may run in.
    std::optional<QString> problem(const UndoBatch &batch) const;
    // Every readable journal, newest first (stable for equal dates).
    QList<UndoBatch> loadAll() const;
    std::optional<UndoBatch> latestUndoable() const;

    // Once `stopAfterStep` is cancelled (quitting), the undo ends after the
    // step it is in; the rest can be undone later. Called, like
    // Organizer::apply, only from the one file-move lane (CleanupRunner).
    UndoResult undo(const QUuid &batchID, const CancelToken &stopAfterStep = CancelToken()) const;
    QStringList blockers(const UndoBatch &batch) const;
    // The blockers of every undoable journal of one listing (as loadAll()
    // gives it), for the history: the store is read once, not once per card.
    QHash<QUuid, QStringList> blockersOfAll(const QList<UndoBatch> &journals) const;

    // Start-up, before any apply or undo: removes the temporary files a kill
    // in the middle of a save left behind (".<UUID>.json.new" and
    // ".<UUID>.intent.new"), and nothing else.
    void removeStaleTemporaries() const;

    // Folds every left-over intent log into its journal. Logs that a running
    // apply or undo holds locked are left alone. A journal that can't be
    // written back (the disk is full) keeps its log and is returned as folded,
    // so that what is read now still shows every step on disk.
    using Unsaved = QHash<QUuid, UndoBatch>;
    Unsaved reconcile() const;
    std::optional<UndoBatch> reconcile(const QUuid &id) const;

private:
    std::optional<UndoBatch> read(const QUuid &id) const;
    QList<UndoBatch> loadAllRaw(const Unsaved &unsaved) const;
    class Overlaps;
    QStringList blockers(const UndoBatch &batch, const QList<UndoBatch> &all, const Overlaps &overlaps) const;

    QString m_directory;
    FileSystem *m_fs;
    const Clock *m_clock;
};
