#include "Platform/AtomicFile.h"
#include "Platform/DataPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Permission bits of the item itself (a link is not followed).
mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

// The usual umask, under which an unguarded write gives 0755 folders and 0644 files.
struct UsualUmask
{
    mode_t before = ::umask(022);
    ~UsualUmask() { ::umask(before); }
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}

TEST(AtomicFile, CreatesFolderAndReplacesWholeFileLeavingNoTemporaries)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/a/b/data.json");
    QString error;
    ASSERT_TRUE(AtomicFile::write(path, "first version, longer", &error)) << error.toStdString();
    ASSERT_TRUE(AtomicFile::write(path, "second", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("second"));
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/a/b")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("data.json")});
}

TEST(AtomicFile, FailureKeepsOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    // A folder where the parent should be: nothing can be written there.
    QFile blocker(dir.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("keep");
    blocker.close();
    QString error;
    EXPECT_FALSE(AtomicFile::write(dir.path() + QStringLiteral("/file/inner.json"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(dir.path() + QStringLiteral("/file")), QByteArray("keep"));
}

TEST(DataPaths, LiveUnderTheUsersDataFolder)
{
    const QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(DataPaths::appDataDir(), data + QStringLiteral("/Nimbrel"));
    EXPECT_EQ(DataPaths::undoDir(), data + QStringLiteral("/Nimbrel/Undo"));
    EXPECT_EQ(DataPaths::dataFile(QStringLiteral("cleanup-defaults.json")), data + QStringLiteral("/Nimbrel/cleanup-defaults.json"));
}

// What Nimbrel writes holds the names of the user's files: no one else may
// list or read it, whether it is new or replaces a file an older version made.
TEST(AtomicFile, WritesFilesAndFoldersOnlyTheUserCanRead)
{
    const UsualUmask umask;
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/a/b/data.json");
    ASSERT_TRUE(AtomicFile::write(path, "new"));
    EXPECT_EQ(modeOf(dir.path() + QStringLiteral("/a")), 0700);
    EXPECT_EQ(modeOf(dir.path() + QStringLiteral("/a/b")), 0700);
    EXPECT_EQ(modeOf(path), 0600);

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_TRUE(AtomicFile::write(path, "again"));
    EXPECT_EQ(modeOf(path), 0600);
}

TEST(DataPaths, StartUpTightensTheDataAndUndoFolders)
{
    const UsualUmask umask;
    const QString data = DataPaths::appDataDir();
    const QString undo = DataPaths::undoDir();
    ASSERT_TRUE(QDir().mkpath(undo));
    for (const QString &folder : {data, undo})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    DataPaths::tighten();
    EXPECT_EQ(modeOf(data), 0700);
    EXPECT_EQ(modeOf(undo), 0700);

    // A link in the Undo folder's place is not followed to somebody's folder.
    QTemporaryDir elsewhere;
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(undo).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.path(), undo));
    DataPaths::tighten();
    EXPECT_EQ(modeOf(elsewhere.path()), 0755);
    QFile::remove(undo);

    // A missing data folder is not made by looking at it.
    ASSERT_TRUE(QDir(data).removeRecursively());
    DataPaths::tighten();
    EXPECT_FALSE(QFileInfo::exists(data));
    ASSERT_TRUE(DataPaths::makePrivateFolder(undo));
    EXPECT_EQ(modeOf(data), 0700);
    EXPECT_EQ(modeOf(undo), 0700);
}
