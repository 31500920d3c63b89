/*
 * Tests how journals are kept on disk: saving, replacing, listing, choosing the one to undo,
 * clearing leftovers and file permissions. The helpers build batches in memory, and their steps
 * are never carried out, since here the store treats them as data to write and read back. Some
 * tests save through the store, while others write files straight into its folder to see which
 * names and contents it accepts. Faulty file systems make a chosen operation fail, and a second
 * store on the same folder then shows what survived.
 */
#include "Services/JournalLog.h"
#include "Services/UndoStore.h"

#include "FaultyFileSystem.h"
#include "UndoFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The minute becomes the creation time, 10:05 for 5, and so decides the order in listings; keep it
// within 0 to 59. With steps at 0 the journal has nothing to undo.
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

// A failed assertion here leaves this helper but not the calling test. An existing file of that
// name is overwritten.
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
    // Asking before the folder exists gives an empty list, not an error.
    EXPECT_TRUE(store.loadAll().isEmpty());
    EXPECT_FALSE(store.latestUndoable());
    const UndoBatch batch = journal(1);
    ASSERT_TRUE(store.save(batch));
    EXPECT_EQ(store.loadAll(), QList<UndoBatch>{batch});

    UndoBatch changed = batch;
    changed.tidyAfter = 90;
    ASSERT_TRUE(store.save(changed));
    // The second save replaced the first under the same id. Hidden files are listed too, so a
    // forgotten temporary would show up.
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
    // Makes the step that puts the new file in place fail as if the disk were full, after the new
    // content has been written elsewhere.
    FaultyFileSystem failing(FileSystem::Op::replace, 1, ENOSPC);
    QString error;
    EXPECT_FALSE(UndoStore(box.storeDir(), failing).save(changed, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(UndoStore(box.storeDir()).load(batch.id), batch);
    EXPECT_EQ(QDir(box.storeDir()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";

    // The folder named deeper does not exist, so save has to create it and must report the
    // refusal. No error string is passed, since that argument is optional.
    FaultyFileSystem noFolder(FileSystem::Op::mkdir, 1, EACCES);
    EXPECT_FALSE(UndoStore(box.storeDir() + QStringLiteral("/deeper"), noFolder).save(batch));
}

TEST(UndoStore, ListsOnlyReadableUuidNamedJournalsNewestFirst)
{
    UndoSandbox box;
    const UndoStore store(box.storeDir());
    // Saved in the order 1, 5, 3, so neither the order of saving nor its reverse gives the
    // expected 5, 3, 1.
    const UndoBatch older = journal(1), newer = journal(5), middle = journal(3);
    for (const UndoBatch &b : {older, newer, middle})
        ASSERT_TRUE(store.save(b));
    const QString upper = UndoJournal::uuidText(QUuid::createUuid());
    // Well-formed content, so the odd names below are what rules these files out. At minute 9 it
    // is newer than the saved three and would head the list if one slipped in.
    const QByteArray valid = UndoJournal::encode(journal(9));
    write(box.storeDir() + QStringLiteral("/notes.json"), valid);
    write(box.storeDir() + QLatin1Char('/') + upper + QStringLiteral(".JSON"), valid);
    write(box.storeDir() + QLatin1Char('/') + upper + QStringLiteral(".json.bak"), valid);
    write(box.storeDir() + QLatin1Char('/') + upper, valid);
    write(box.storeDir() + QLatin1Char('/') + upper.toLower() + QStringLiteral(".json"), valid);
    // The opposite case: a proper name with content that cannot be decoded. It is passed over and
    // the rest of the list still comes back.
    write(box.storeDir() + QLatin1Char('/') + UndoJournal::uuidText(QUuid::createUuid()) + QStringLiteral(".json"), "{broken");
    EXPECT_EQ(ids(store.loadAll()), (QList<QUuid>{newer.id, middle.id, older.id}));
}

TEST(UndoStore, LatestUndoablePassesOverUndoneAndEmptyJournals)
{
    UndoSandbox box;
    const UndoStore store(box.storeDir());
    // Its one step makes a folder and moves no file, yet that is enough to be undoable. The newer
    // two are passed over, one as undone and one as having no steps.
    const UndoBatch foldersOnly = journal(1);
    for (const UndoBatch &b : {foldersOnly, journal(2, true), journal(3, false, 0)})
        ASSERT_TRUE(store.save(b));
    EXPECT_EQ(store.latestUndoable()->id, foldersOnly.id);
}

// A kill in the middle of a save leaves its hidden temporary file; start-up
// removes exactly those names in the Undo folder and nothing else.
TEST(UndoStore, StartUpRemovesOnlyItsOwnLeftOverTemporaries)
{
    UndoSandbox box;
    const UndoStore store(box.storeDir());
    const UndoBatch kept = journal(1);
    ASSERT_TRUE(store.save(kept));
    const QString id = UndoJournal::uuidText(QUuid::createUuid());
    const QString other = UndoJournal::uuidText(QUuid::createUuid());
    // The two forms that count as leftovers: a dot, the id in upper case, then .json.new or
    // .intent.new.
    const QStringList stale = {QLatin1Char('.') + id + QStringLiteral(".json.new"),
                               QLatin1Char('.') + other + QStringLiteral(".intent.new")};
    // Apart from the real journal, each name misses the pattern in one respect: lower case, no
    // leading dot, something after .new, no .new, no id, a second dot, or an extra letter after
    // the id.
    const QStringList left = {
        UndoBatch::fileName(kept.id),
        QLatin1Char('.') + id.toLower() + QStringLiteral(".json.new"),
        id + QStringLiteral(".json.new"),
        QLatin1Char('.') + id + QStringLiteral(".json.new.bak"),
        QLatin1Char('.') + id + QStringLiteral(".json"),
        QStringLiteral(".notes.json.new"),
        QStringLiteral("..") + id + QStringLiteral(".json.new"),
        QLatin1Char('.') + id + QStringLiteral("x.json.new"),
    };
    // Skips the first entry, the journal saved above, which would otherwise be overwritten with
    // "x".
    for (const QString &name : stale + left.mid(1))
        write(box.storeDir() + QLatin1Char('/') + name, "x");
    // The same name beside the Undo folder is not the store's.
    const QString outside = QFileInfo(box.storeDir()).path() + QLatin1Char('/') + stale.first();
    write(outside, "x");

    store.removeStaleTemporaries();
    // Without the Hidden filter the names that begin with a dot would be missing from the list.
    QStringList found = QDir(box.storeDir()).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = left;
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_EQ(store.loadAll(), QList<UndoBatch>{kept});
}

// Journals and intent logs name the user's files: the folder the store makes
// and every file it writes are the user's alone.
TEST(UndoStore, JournalsAndLogsAreTheUsersAlone)
{
    // Under this common mask, a folder made with mode 0777 ends up 0755 and a file made with 0666
    // ends up 0644, so the store must ask for the narrower modes itself.
    const mode_t umaskBefore = ::umask(022);
    UndoSandbox box;
    // Two levels are missing below this point, so the parent folder's mode is tested as well as
    // that of the Undo folder.
    const QString data = box.storeDir() + QStringLiteral("/Nimbrel");
    const UndoStore store(data + QStringLiteral("/Undo"));
    const UndoBatch batch = journal(1);
    ASSERT_TRUE(store.save(batch));
    JournalLog log(store, batch.id);
    // The log has to be open before the checks below, since its file must exist to be examined.
    ASSERT_TRUE(log.open());
    struct Case
    {
        QString path;
        mode_t mode;
    } const cases[] = {
        {data, 0700},
        {store.directory(), 0700},
        {store.journalPath(batch.id), 0600},
        {store.logPath(batch.id), 0600},
    };
    for (const Case &c : cases) {
        struct stat st;
        ASSERT_EQ(::lstat(QFile::encodeName(c.path).constData(), &st), 0) << c.path.toStdString();
        // The mask drops the file type and keeps the permission and special bits: 040700 for a
        // folder becomes 0700.
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.path.toStdString();
    }
    ::umask(umaskBefore);
}
