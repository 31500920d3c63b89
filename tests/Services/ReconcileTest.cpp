/*
 * Fakes the disk as a crash would leave it and checks how loading a journal settles the steps
 * still in its log. A test places files, builds log records while those files are still in place,
 * moves some of them by hand, and then writes journal and log together. Loading compares the
 * records with the disk, keeps the steps that really happened and puts back a half-done rename.
 * The last test holds the log open instead, which must keep others from folding it.
 */
#include "Services/JournalLog.h"
#include "Services/FileOps.h"
#include "Services/UndoStore.h"

#include "UndoFixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

// A log left by a crash, folded back by looking at the disk.
namespace {

using Op = JournalLog::Record::Op;

struct Crash
{
    UndoSandbox box;
    // Has to come after box, whose directory its initialiser reads.
    UndoStore store{box.storeDir()};
    UndoBatch batch;

    Crash()
    {
        batch.id = QUuid::createUuid();
        batch.createdAt = QDateTime(QDate(2025, 3, 1), QTime(9, 0), QTimeZone::utc());
        batch.sourceFolderPath = box.root();
    }
    // Builds a log record for a step that has not run yet. The item is the path where the file
    // lies at the time of the call; its status is read from disk, so the file must exist and the
    // call must come before the rename. An empty temporary name stays empty and is not turned into
    // a path.
    JournalLog::Record step(Op op, int index, UndoAction::Kind kind, const QString &from, const QString &to,
                            const QString &item, const QString &temporary = {}) const
    {
        return {op, index, {QUuid::createUuid(), kind, box.path(from), box.path(to)},
                temporary.isEmpty() ? QString() : box.path(temporary), *FileOps::status(box.path(item)), {}};
    }
    // Saves the batch as the journal, then writes the log beside it, replacing an earlier one. The
    // tail is added as raw bytes, which lets a test leave a torn or altered line that the encoder
    // would not produce.
    void leave(const QList<JournalLog::Record> &records, const QByteArray &tail = {})
    {
        ASSERT_TRUE(store.save(batch));
        QByteArray log;
        for (const auto &r : records)
            log += JournalLog::encode(r);
        QFile file(store.logPath(batch.id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(log + tail);
    }
};

}

TEST(Reconcile, AFileCaughtUnderItsTemporaryNameGoesBack)
{
    Crash crash;
    crash.box.file(QStringLiteral("a.pdf"), "A");
    crash.box.file(QStringLiteral("IMG.JPG"), "photo");
    const auto first = crash.step(Op::apply, 0, UndoAction::Kind::rename, "a.pdf", "b.pdf", "a.pdf");
    QFile::rename(crash.box.path("a.pdf"), crash.box.path("b.pdf"));
    // A change of case only goes through a temporary name. The move below stops there, so the file
    // has neither its old nor its new name.
    const auto second = crash.step(Op::apply, 1, UndoAction::Kind::rename, "IMG.JPG", "img.jpg", "IMG.JPG", ".tidy-X");
    QFile::rename(crash.box.path("IMG.JPG"), crash.box.path(".tidy-X"));
    crash.leave({first, second}, "{\"op\":\"apply\",\"n\":2,\"act");

    const auto journal = crash.store.load(crash.batch.id);
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->actions, QList<UndoAction>{first.action}) << "the torn line and the unfinished rename are not steps";
    EXPECT_EQ(crash.box.tree(), (QMap<QString, QByteArray>{{"IMG.JPG", "photo"}, {"b.pdf", "A"}}));
    // Once its steps are in the journal, the log is gone and cannot be folded in twice.
    EXPECT_FALSE(QFile::exists(crash.store.logPath(crash.batch.id)));
}

TEST(Reconcile, AnInterruptedUndoStepIsSettledByTheDisk)
{
    Crash crash;
    crash.box.file(QStringLiteral("Docs/x.pdf"), "X");
    crash.box.file(QStringLiteral("Docs/y.pdf"), "Y");
    // Undo goes from the end, so y has index 2 and is logged before x with index 1.
    crash.batch.actions = {
        {QUuid::createUuid(), UndoAction::Kind::createDirectory, crash.box.path("Docs"), crash.box.path("Docs")},
        {QUuid::createUuid(), UndoAction::Kind::move, crash.box.path("x.pdf"), crash.box.path("Docs/x.pdf")},
        {QUuid::createUuid(), UndoAction::Kind::move, crash.box.path("y.pdf"), crash.box.path("Docs/y.pdf")},
    };
    // y went back and x's move back had started; x is still where the cleanup put it.
    JournalLog::Record undoY{Op::undo, 2, crash.batch.actions[2], {}, *FileOps::status(crash.box.path("Docs/y.pdf")), {}};
    JournalLog::Record undoX{Op::undo, 1, crash.batch.actions[1], {}, *FileOps::status(crash.box.path("Docs/x.pdf")), {}};
    // Only y is moved. Both undo records look alike in the log, and just the place of the file
    // tells a finished step from a started one.
    QFile::rename(crash.box.path("Docs/y.pdf"), crash.box.path("y.pdf"));
    crash.leave({undoY, undoX});

    const auto journal = crash.store.load(crash.batch.id);
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->actions, crash.batch.actions.mid(0, 2));
    EXPECT_FALSE(journal->undoneAt);
    // One file restored, not two, because y was already back before this undo began.
    EXPECT_EQ(crash.store.undo(crash.batch.id), (UndoResult{1, {QStringLiteral("Docs")}, {}, std::nullopt, 0}));
    EXPECT_EQ(crash.box.tree(), (QMap<QString, QByteArray>{{"x.pdf", "X"}, {"y.pdf", "Y"}}));
}

// A damaged log is read like any other broken record: the journal stays readable.
TEST(Reconcile, AnUndoRecordNamingNoStepIsIgnored)
{
    Crash crash;
    crash.box.file(QStringLiteral("a.pdf"), "A");
    const auto record = crash.step(Op::undo, 0, UndoAction::Kind::rename, "b.pdf", "a.pdf", "a.pdf");
    QJsonObject withoutStep = QJsonDocument::fromJson(JournalLog::encode(record)).object();
    withoutStep.remove(QStringLiteral("n"));
    // The batch has no actions, so index 3 lies past its end, as would any other.
    QJsonObject pastTheEnd = withoutStep;
    pastTheEnd.insert(QStringLiteral("n"), 3);
    const QByteArray lines[] = {
        QJsonDocument(withoutStep).toJson(QJsonDocument::Compact) + '\n',
        QJsonDocument(pastTheEnd).toJson(QJsonDocument::Compact) + '\n',
    };
    for (const QByteArray &line : lines) {
        SCOPED_TRACE(line.toStdString());
        // With no records the log holds this single line, and each round overwrites the one
        // before.
        crash.leave({}, line);
        const auto journal = crash.store.load(crash.batch.id);
        ASSERT_TRUE(journal);
        EXPECT_TRUE(journal->actions.isEmpty());
        EXPECT_FALSE(journal->undoneAt);
        EXPECT_EQ(crash.store.loadAll().size(), 1);
        EXPECT_EQ(crash.box.tree(), (QMap<QString, QByteArray>{{"a.pdf", "A"}}));
    }
}

TEST(Reconcile, ALockedLogBelongsToARunningCleanup)
{
    Crash crash;
    crash.box.file(QStringLiteral("a.pdf"));
    ASSERT_TRUE(crash.store.save(crash.batch));
    JournalLog running(crash.store, crash.batch.id);
    ASSERT_TRUE(running.open());
    // Logged before the move, as its status has to be read while a.pdf is still there.
    running.append(crash.step(Op::apply, 0, UndoAction::Kind::rename, "a.pdf", "b.pdf", "a.pdf"));
    QFile::rename(crash.box.path("a.pdf"), crash.box.path("b.pdf"));
    crash.store.reconcile();
    EXPECT_TRUE(QFile::exists(crash.store.logPath(crash.batch.id))) << "left to its owner";
    // Loading does not fold the log in either: the step is on disk and in the log, but the journal
    // stays empty until the owner is done.
    EXPECT_TRUE(crash.store.load(crash.batch.id)->actions.isEmpty());
}
