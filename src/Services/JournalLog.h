#pragma once

#include "Models/UndoModels.h"
#include "Platform/FileSystem.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <cerrno>

#include <optional>

class UndoStore;

// The append-only intent log of one journal. A record is written and fsynced
// before its step; a step is taken as done once the next record follows it.
// Only the last record can be uncertain, and the disk decides it: the item's
// identity (device, inode) and any temporary name are in the record.
class JournalLog
{
public:
    struct Record
    {
        enum class Op { apply, undo, cancel, undone } op = Op::apply;
        int index = 0;          // the step's place in the journal's actions
        UndoAction action;      // apply: the step to add
        QString temporary;      // a case-only rename's temporary path
        FileSystem::Stat item;  // the file's identity before the step
        QDateTime at;           // undone: the moment
    };

    // When to rewrite the whole journal along the way: the spacing doubles,
    // so the bytes written stay linear in the number of steps.
    struct Checkpoints
    {
        qsizetype since = 0;
        qsizetype lastSize = 0;
        bool due(qsizetype size);
    };

    JournalLog(const UndoStore &store, const QUuid &id);
    ~JournalLog();
    JournalLog(const JournalLog &) = delete;
    JournalLog &operator=(const JournalLog &) = delete;

    // Creates the log under a lock; false when it cannot be written.
    bool open();
    // Takes over under a lock the log of a journal that a full disk kept
    // from being saved; `folded` is that journal as the log leaves it. The
    // next records follow the ones there. False when another holds it.
    bool carryOn(const UndoBatch &folded);
    // Once one record could not be written, no later one is: a record after
    // a gap or a torn line would be misread.
    bool append(const Record &record);
    // The last record could not be written because the disk is full.
    bool diskFull() const { return m_error == -ENOSPC || m_error == -EDQUOT; }
    qint64 bytesWritten() const { return m_bytes; }

    // Folds the records into the journal they belong to, settling the last
    // step by looking at the disk (and putting a file left under a temporary
    // name back). Returns the journal as it now matches the disk.
    static UndoBatch fold(UndoBatch batch, const QList<Record> &records, FileSystem &fs);
    // Saves the folded journal and removes the log; on a failed save the log
    // stays for the next reconciliation, unless the journal on disk already
    // names exactly the same steps.
    bool finish(UndoBatch &batch);

    static QByteArray encode(const Record &record);
    static QList<Record> decode(const QByteArray &bytes);
    // Why the records can't be trusted to act on under `root`, or none: every
    // step and temporary name must lie strictly inside it.
    static std::optional<QString> pathProblem(const QList<Record> &records, const QString &root);

private:
    const UndoStore &m_store;
    QUuid m_id;
    int m_fd = -1;
    QList<Record> m_records;
    qint64 m_bytes = 0;
    int m_error = 0;
};
