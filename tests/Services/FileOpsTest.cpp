/*
 * Checks the naming and moving helpers of FileOps against real files in a sandbox: finding a free
 * name, telling case-only renames and links apart, and moving without overwriting.
 * FaultyFileSystem makes the rename call fail with a chosen error, so the move's behaviour on
 * other kinds of file system can be tested on any disk. Names are measured in UTF-8 bytes, while
 * QString counts UTF-16 units.
 */
#include "Services/FileOps.h"

#include "FaultyFileSystem.h"
#include "UndoFixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// A free name comes back unchanged; otherwise the counter starts at 2 and goes before the last
// extension, so archive.tar.gz becomes archive.tar_2.gz.
TEST(FileOps, UniqueNameCountsUpAndGivesUp)
{
    UndoSandbox box;
    for (const char *name : {"invoice.pdf", "invoice_2.pdf", "notes", "archive.tar.gz", "x.pdf", "x_2.pdf", "x_3.pdf"})
        box.file(QString::fromLatin1(name));
    const struct {
        const char *name;
        const char *unique;
    } cases[] = {
        {"invoice.pdf", "invoice_3.pdf"}, {"notes", "notes_2"}, {"archive.tar.gz", "archive.tar_2.gz"}, {"free.pdf", "free.pdf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileOps::uniqueName(QString::fromLatin1(c.name), box.root()), QString::fromLatin1(c.unique)) << c.name;
    // The last argument is the highest counter tried. With 3, x.pdf, x_2.pdf and x_3.pdf are all
    // taken and there is no answer; with 4, x_4.pdf is free.
    EXPECT_EQ(FileOps::uniqueName(QStringLiteral("x.pdf"), box.root(), FileSystem::real(), 3), std::nullopt);
    EXPECT_EQ(FileOps::uniqueName(QStringLiteral("x.pdf"), box.root(), FileSystem::real(), 4), QStringLiteral("x_4.pdf"));
}

// A taken name at the file system's limit still gets a counter that fits:
// the stem gives way on a character boundary, never the extension.
TEST(FileOps, UniqueNamesStayWithin255Bytes)
{
    const QString composed = QStringLiteral("\u00e9");     // 2 bytes
    const QString combined = QStringLiteral("e\u0301");    // one character of 3 bytes
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one of 18 bytes
    const struct {
        QString name;
        // "_2" needs two bytes, so 251 x's shrink to 249. In the third row, dropping the "a"
        // leaves 250 bytes of stem plus 6, one too many, so a whole 2-byte character goes as well
        // and the name ends at 254. The family emoji is dropped whole, leaving 239 bytes.
        QString unique;
    } cases[] = {
        {QString(251, u'x') + ".pdf", QString(249, u'x') + "_2.pdf"},
        {QString(255, u'n'), QString(253, u'n') + "_2"},
        {composed.repeated(125) + "a.pdf", composed.repeated(124) + "_2.pdf"},
        {combined.repeated(83) + "ab.pdf", combined.repeated(83) + "_2.pdf"},
        {QString(237, u'f') + family, QString(237, u'f') + "_2"},
        {"archive." + QString(244, u't') + ".gz", "archive." + QString(242, u't') + "_2.gz"},
        // An "extension" so long that no stem would be left is no real one: it is cut.
        {"a." + QString(253, u'b'), "a." + QString(251, u'b') + "_2"},
    };
    for (const auto &c : cases) {
        UndoSandbox box;
        // Guards the table itself: a shorter name might take the counter without any cut and prove
        // nothing.
        ASSERT_EQ(c.name.toUtf8().size(), 255) << c.name.toStdString();
        box.file(c.name);
        // If the file couldn't be created, the name would be free and uniqueName would return it
        // unchanged.
        ASSERT_TRUE(QFile::exists(box.path(c.name))) << c.name.toStdString();
        const auto unique = FileOps::uniqueName(c.name, box.root());
        ASSERT_TRUE(unique) << c.name.toStdString();
        EXPECT_EQ(*unique, c.unique) << c.name.toStdString();
        EXPECT_LE(unique->toUtf8().size(), 255) << c.name.toStdString();
    }
}

TEST(FileOps, NamesAndPlaces)
{
    const struct {
        const char *from;
        const char *to;
        // True needs the same folder and names that differ in letter case alone; identical paths
        // and a move to "/r/A" are both false.
        bool caseOnly;
    } renames[] = {
        {"/r/IMG.JPG", "/r/img.jpg", true}, {"/r/a.pdf", "/r/a.pdf", false}, {"/r/a.pdf", "/r/A/a.PDF", false},
        {"/r/a.pdf", "/r/b.pdf", false},
    };
    for (const auto &c : renames)
        EXPECT_EQ(FileOps::isCaseOnlyRename(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), c.caseOnly) << c.from << " " << c.to;

    UndoSandbox box;
    const QString file = box.file(QStringLiteral("Docs/a.pdf"));
    // The folder must exist, or the system can't resolve the "/.." in the paths below.
    QDir().mkpath(box.storeDir());
    // This link lies outside the root but points into it, so a plain comparison of path prefixes
    // would give the wrong answer.
    QFile::link(box.path(QStringLiteral("Docs")), box.storeDir() + QStringLiteral("/../docs-link"));
    QFile::link(QStringLiteral("/nowhere"), box.path(QStringLiteral("dangling")));
    EXPECT_TRUE(FileOps::isInside(file, box.root()));
    EXPECT_FALSE(FileOps::isInside(box.root(), box.root())) << "the root is not inside itself";
    EXPECT_TRUE(FileOps::isInside(box.storeDir() + QStringLiteral("/../docs-link/a.pdf"), box.root())) << "links are resolved";
    EXPECT_FALSE(FileOps::isInside(file, box.root() + QStringLiteral("/gone"))) << "a vanished root holds nothing";
    // The link itself counts, though its target is missing: it still occupies the name.
    // QFile::exists follows links and would say no.
    EXPECT_TRUE(FileOps::exists(box.path(QStringLiteral("dangling"))));
    EXPECT_EQ(FileOps::fileType(box.path(QStringLiteral("dangling"))), FileOps::FileType::symbolicLink);
    EXPECT_EQ(FileOps::fileType(box.path(QStringLiteral("Docs"))), FileOps::FileType::directory);
}

TEST(FileOps, MoveNeverReplacesEvenWithoutNoReplaceRename)
{
    // With 0 the rename goes through as usual; EINVAL and ENOSYS are what a system without the
    // no-replace flag reports, and the move must then keep the same promise another way.
    for (const int renameError : {0, EINVAL, ENOSYS}) {
        UndoSandbox box;
        box.file(QStringLiteral("a.pdf"), "A");
        box.file(QStringLiteral("b.pdf"), "B");
        // Fail every renameat2 of the three moves, as a file system without RENAME_NOREPLACE would.
        FaultyFileSystem first(FileSystem::Op::rename, 1, renameError);
        const auto taken = FileOps::move(box.path("a.pdf"), box.path("b.pdf"), box.root(), {}, first);
        // move returns an error or nothing, so a value here means the move was refused.
        ASSERT_TRUE(taken) << renameError;
        EXPECT_EQ(taken->message, QStringLiteral("something is already named “b.pdf” there"));
        // A new instance starts its own count, so the first rename of this move meets the fault as
        // well.
        FaultyFileSystem second(FileSystem::Op::rename, 1, renameError);
        EXPECT_FALSE(FileOps::move(box.path("a.pdf"), box.path("c.pdf"), box.root(), {}, second)) << renameError;
        // Comparing the whole tree also shows that b.pdf kept its content and that neither a.pdf
        // nor any helper file was left behind.
        EXPECT_EQ(box.tree(), (QMap<QString, QByteArray>{{"b.pdf", "B"}, {"c.pdf", "A"}})) << renameError;
    }

    UndoSandbox box;
    box.file(QStringLiteral("a.pdf"), "A");
    box.folder(QStringLiteral("Sub"));
    // Unlike the errors above, EXDEV must not lead to another way of moving: the file stays put
    // and the caller is told why.
    FaultyFileSystem otherDrive(FileSystem::Op::rename, 1, EXDEV);
    const auto across = FileOps::move(box.path("a.pdf"), box.path("Sub/a.pdf"), box.root(), {}, otherDrive);
    ASSERT_TRUE(across);
    EXPECT_EQ(across->message, QStringLiteral("it would have to be copied to another drive"));
    EXPECT_EQ(box.tree(), (QMap<QString, QByteArray>{{"Sub/", {}}, {"a.pdf", "A"}})) << "never copied";
}
