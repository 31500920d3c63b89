#include "Platform/AtomicFile.h"
#include "Platform/DataPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
