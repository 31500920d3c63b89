#include "Services/UndoStore.h"

#include "UndoFixtures.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

UndoBatch journal(int minute, bool undone = false, int steps = 1)
{
    UndoBatch batch;
    batch.id = QUuid::createUuid();
    batch.createdAt = QDateTime(QDate(2025, 1, 1), QTime(10, minute), QTimeZone::utc());
    batch.sourceFolderPath = QStringLiteral("/home/ann/Downloads");
    for (int i = 0; i < steps; ++i)
        batch.actions.append({QUuid::createUuid(), UndoAction::Kind::createDirectory, QStringLiteral("/home/ann/Downloads/A"),
                              QStringLiteral("/home/ann/Downloads/A")});
    if (undone)
        batch.undoneAt = batch.createdAt.addSecs(60);
    return batch;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QList<QUuid> ids(const QList<UndoBatch> &batches)
{
    QList<QUuid> out;
    for (const UndoBatch &b : batches)
        out << b.id;
    return out;
}

}

TEST(UndoStore, EmptyUntilTheFirstSaveCreatesTheFolder)
{
    UndoSandbox box;
    const UndoStore store(box.storeDir());
    EXPECT_TRUE(store.loadAll().isEmpty());
    EXPECT_FALSE(store.latestUndoable());
    const UndoBatch batch = journal(1);
    ASSERT_TRUE(store.save(batch));
    EXPECT_EQ(store.loadAll(), QList<UndoBatch>{batch});

    UndoBatch changed = batch;
    changed.tidyAfter = 90;
    ASSERT_TRUE(store.save(changed));
    EXPECT_EQ(QDir(box.storeDir()).entryList(QDir::Files | QDir::Hidden), QStringList{UndoBatch::fileName(batch.id)});
    EXPECT_EQ(store.load(batch.id), changed);
    EXPECT_TRUE(UndoStore::defaultDirectory().endsWith(QStringLiteral("/Nimbrel/Undo")));
}

TEST(UndoStore, SaveFailureLeavesTheEarlierFile)
{
    UndoSandbox box;
    const UndoBatch batch = journal(1);
    ASSERT_TRUE(UndoStore(box.storeDir()).save(batch));
    UndoBatch changed = batch;
    changed.note = QStringLiteral("second");
    FaultyFileSystem failing(FileSystem::Op::replace, 1, ENOSPC);
    QString error;
    EXPECT_FALSE(UndoStore(box.storeDir(), failing).save(changed, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(UndoStore(box.storeDir()).load(batch.id), batch);
    EXPECT_EQ(QDir(box.storeDir()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";

    FaultyFileSystem noFolder(FileSystem::Op::mkdir, 1, EACCES);
    EXPECT_FALSE(UndoStore(box.storeDir() + QStringLiteral("/deeper"), noFolder).save(batch));
}

TEST(UndoStore, ListsOnlyReadableUuidNamedJournalsNewestFirst)
{
    UndoSandbox box;
    const UndoStore store(box.storeDir());
    const UndoBatch older = journal(1), newer = journal(5), middle = journal(3);
    for (const UndoBatch &b : {older, newer, middle})
        ASSERT_TRUE(store.save(b));
    const QString upper = UndoJournal::uuidText(QUuid::createUuid());
    const QByteArray valid = UndoJournal::encode(journal(9));
    write(box.storeDir() + QStringLiteral("/notes.json"), valid);
    write(box.storeDir() + QLatin1Char('/') + upper + QStringLiteral(".JSON"), valid);
    write(box.storeDir() + QLatin1Char('/') + upper + QStringLiteral(".json.bak"), valid);
    write(box.storeDir() + QLatin1Char('/') + upper, valid);
    write(box.storeDir() + QLatin1Char('/') + upper.toLower() + QStringLiteral(".json"), valid);
    write(box.storeDir() + QLatin1Char('/') + UndoJournal::uuidText(QUuid::createUuid()) + QStringLiteral(".json"), "{broken");
    EXPECT_EQ(ids(store.loadAll()), (QList<QUuid>{newer.id, middle.id, older.id}));
}

TEST(UndoStore, LatestUndoablePassesOverUndoneAndEmptyJournals)
{
    UndoSandbox box;
    const UndoStore store(box.storeDir());
    const UndoBatch foldersOnly = journal(1);
    for (const UndoBatch &b : {foldersOnly, journal(2, true), journal(3, false, 0)})
        ASSERT_TRUE(store.save(b));
    EXPECT_EQ(store.latestUndoable()->id, foldersOnly.id);
}
