/*
 * Lays out folder trees through ScanTree, runs FileScanner::scan over them and compares the
 * FolderScan that comes back with what was put on disk. Files are looked up by relative path or by
 * bare name, so the tests don't depend on where a tree lies. Failures are produced in two ways:
 * FailingFileSystem is handed to the scan and answers chosen calls with an errno, and one test
 * forks a child without root rights to meet a real refusal by the kernel. In both, the scan has to
 * raise its unreadable flag and still return what it could reach.
 */
#include "ScanTestSupport.h"

#include "Services/FileScanner.h"
#include "Services/MessScore.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Handed to every scan here, so that no result follows the locale of the machine running the
// tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

FolderScan scanOf(const ScanTree &tree)
{
    return FileScanner::scan(tree.root(), english);
}

// Cuts the root and the slash after it from each path: below "/tmp/t", "/tmp/t/a/x.txt" loses 7
// characters and becomes "a/x.txt". This fits only a scan whose url has no trailing slash. The
// order of the scan is kept, so comparing the list checks the sorting too.
QStringList relativePaths(const FolderScan &scan)
{
    QStringList out;
    for (const ScannedFile &f : scan.files)
        out.append(f.url.mid(scan.url.size() + 1));
    return out;
}

// Gives the first file of that bare name, whatever its folder, so names looked up should be unique
// within a tree. The pointer leads into scan.files and is good only as long as the scan lives;
// callers assert it before use.
const ScannedFile *find(const FolderScan &scan, const QString &name)
{
    for (const ScannedFile &f : scan.files) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

// Refuses chosen folders or items, as a folder without permission or one
// that vanished mid-walk would.
class FailingFileSystem : public DirectoryWalker::FileSystem
{
public:
    // Compared with the end of the name, so it can hold a bare folder name or the full path of the
    // root.
    QByteArray refuseOpen;
    QByteArray refuseStat;
    // Put into errno before -1 is returned, the way a failing system call reports its reason.
    int error = EACCES;

    int openDirectory(int dirFd, const QByteArray &name) override
    {
        // Every name ends with an empty array; without the check for empty, an unset refuseOpen
        // would refuse each folder.
        if (!refuseOpen.isEmpty() && name.endsWith(refuseOpen)) {
            errno = error;
            return -1;
        }
        return FileSystem::openDirectory(dirFd, name);
    }
    int stat(int dirFd, const QByteArray &name, struct ::statx *out) override
    {
        // Compared as a whole, unlike refuseOpen: "b.txt" must not refuse "ab.txt" as well.
        if (name == refuseStat) {
            errno = error;
            return -1;
        }
        return FileSystem::stat(dirFd, name, out);
    }
};

TEST(FileScanner, WalksEveryDepthAndSkipsWhatIsNotAPlainFile)
{
    ScanTree tree;
    tree.file("loose.pdf", 1234);
    tree.file("a/b/c/deep.txt");
    tree.file("a/inner.txt");
    tree.folder("a/sub2");
    tree.folder("empty");
    tree.file(".DS_Store");
    tree.file(".hidden/secret.txt");
    tree.file("Tool.app/Contents/Info.plist");
    tree.file("Photos Library.photoslibrary/db.sqlite");
    tree.link("a", "link-to-folder");
    tree.link("loose.pdf", "link-to-file.pdf");
    tree.link("nowhere", "dangling.pdf");
    tree.fifo("pipe.txt");

    const FolderScan scan = scanOf(tree);
    EXPECT_EQ(scan.url, tree.root());
    EXPECT_EQ(relativePaths(scan),
              (QStringList{QStringLiteral("a/b/c/deep.txt"), QStringLiteral("a/inner.txt"), QStringLiteral("loose.pdf")}));
    // Only direct children of the root count, so a/b and a/sub2 don't. Neither do the hidden
    // folder, the two package folders and the link to a folder, although they lie directly in the
    // root.
    EXPECT_EQ(scan.subfolderCount, 2); // a and empty
    EXPECT_FALSE(scan.truncated);
    EXPECT_FALSE(scan.unreadable);

    const ScannedFile *deep = find(scan, QStringLiteral("deep.txt"));
    ASSERT_TRUE(deep);
    // The depth counts the path parts below the root, the file's own name included: a, b, c and
    // deep.txt make 4.
    EXPECT_EQ(deep->depth, 4);
    EXPECT_EQ(deep->url, tree.root() + QStringLiteral("/a/b/c/deep.txt"));
    const ScannedFile *loose = find(scan, QStringLiteral("loose.pdf"));
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->depth, 1);
    EXPECT_EQ(loose->size, 1234);
    EXPECT_EQ(loose->kind, FileKind::pdf);

    // Comparing whole maps also checks that a kind without files has no entry, not even one of
    // zero.
    EXPECT_EQ(scan.counts, (std::map<FileKind, qint64>{{FileKind::pdf, 1}, {FileKind::document, 2}}));
    EXPECT_EQ(scan.reading, MessScore::reading(scan.files));
}

TEST(FileScanner, KeepsDatesAndFlagsOfEachFile)
{
    ScanTree tree;
    // The time ends in 123 milliseconds, so a scan that kept only whole seconds would fail here.
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(1706696102123, Qt::UTC);
    tree.fileWithModified("IMG_1234 (1).JPG", modified);
    tree.file("Budget copy 2.xlsx");
    tree.file("Screenshot 2024-01-31 at 10.15.02.png");

    const FolderScan scan = scanOf(tree);
    ASSERT_EQ(scan.files.size(), 3);
    const ScannedFile *photo = find(scan, QStringLiteral("IMG_1234 (1).JPG"));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->kind, FileKind::photo);
    EXPECT_TRUE(photo->hasDefaultName);
    EXPECT_TRUE(photo->hasMessyName);
    ASSERT_TRUE(photo->modified.has_value());
    EXPECT_EQ(*photo->modified, modified);
    // Not every file system reports a creation time, so a missing one passes. One that is given
    // may lie at most ten minutes back, as the file was made just now.
    if (photo->created) {
        EXPECT_LE(photo->created->secsTo(QDateTime::currentDateTimeUtc()), 600);
    }

    const ScannedFile *budget = find(scan, QStringLiteral("Budget copy 2.xlsx"));
    ASSERT_TRUE(budget);
    EXPECT_EQ(budget->kind, FileKind::document);
    EXPECT_FALSE(budget->hasDefaultName);
    // A copy mark alone makes a name messy; it needs no default name for that.
    EXPECT_TRUE(budget->hasMessyName);

    const ScannedFile *shot = find(scan, QStringLiteral("Screenshot 2024-01-31 at 10.15.02.png"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->kind, FileKind::screenshot);
    EXPECT_TRUE(shot->hasDefaultName);
}

TEST(FileScanner, ListsFilesInFileManagerOrderWhateverTheDiskOrder)
{
    ScanTree tree;
    for (const char *name : {"file10.txt", "Zeta.txt", "file9.txt", "a.txt", "File1.txt", "A.txt", "alpha.txt"})
        tree.file(name);
    // Numbers compare by value, so file9 comes before file10. Case only breaks ties: A.txt
    // precedes a.txt, yet File1.txt stands among the lower-case names.
    EXPECT_EQ(relativePaths(scanOf(tree)),
              (QStringList{QStringLiteral("A.txt"), QStringLiteral("a.txt"), QStringLiteral("alpha.txt"),
                           QStringLiteral("File1.txt"), QStringLiteral("file9.txt"), QStringLiteral("file10.txt"),
                           QStringLiteral("Zeta.txt")}));
}

TEST(FileScanner, StopsAtTheFileLimit)
{
    // Both sides of the limit: exactly fileLimit files are a complete scan, one more makes it
    // truncated.
    for (const qsizetype count : {FileScanner::fileLimit, FileScanner::fileLimit + 1}) {
        ScanTree tree;
        for (qsizetype i = 0; i < count; ++i)
            tree.file(QByteArray("f") + QByteArray::number(i) + ".txt");
        const FolderScan scan = scanOf(tree);
        const bool over = count > FileScanner::fileLimit;
        EXPECT_EQ(scan.files.size(), FileScanner::fileLimit) << count;
        EXPECT_EQ(scan.truncated, over) << count;
        // The counts cover the files kept, not all those on disk, so they stay at the limit in
        // both rounds.
        EXPECT_EQ(scan.counts.at(FileKind::document), FileScanner::fileLimit) << count;
        EXPECT_EQ(scan.reading, MessScore::reading(scan.files));
    }
}

TEST(FileScanner, FolderThatCannotBeListedGivesAnEmptyUnreadableScan)
{
    ScanTree tree;
    const QString gone = tree.root() + QStringLiteral("/vanished");
    const FolderScan scan = FileScanner::scan(gone, english);
    EXPECT_EQ(scan.url, gone);
    EXPECT_TRUE(scan.unreadable);
    EXPECT_TRUE(scan.files.isEmpty());
    EXPECT_EQ(scan.subfolderCount, 0);
    EXPECT_TRUE(scan.counts.empty());
    EXPECT_EQ(scan.reading, MessScore::reading({}));

    // A plain file can't be listed as a folder either, and gets the same flag.
    tree.file("plain-file.txt");
    EXPECT_TRUE(FileScanner::scan(tree.root() + QStringLiteral("/plain-file.txt"), english).unreadable);
}

TEST(FileScanner, UnreadableItemsAreFlaggedAndTheRestStillCounted)
{
    // The files column leaves out open/d.txt, which is added at the check. With "locked" refused,
    // a.txt and b.txt make 2, plus d.txt 3; with b.txt refused, a.txt and locked/c.txt do the
    // same. Zero stands for a root that can't be opened, where d.txt isn't reached.
    const struct {
        const char *what;
        QByteArray refuseOpen;
        QByteArray refuseStat;
        int error;
        qsizetype files;
    } cases[] = {
        {"subfolder without permission", "locked", {}, EACCES, 2},
        {"subfolder vanished mid-walk", "locked", {}, ENOENT, 2},
        {"file whose attributes cannot be read", {}, "b.txt", EIO, 2},
        {"root without permission", QByteArray(), {}, EACCES, 0}, // set below
    };
    for (const auto &c : cases) {
        ScanTree tree;
        tree.file("a.txt");
        tree.file("b.txt");
        tree.file("locked/c.txt");
        tree.file("open/d.txt");
        FailingFileSystem fs;
        // A row that refuses nothing means the root. Its path is known only once the tree exists,
        // so it can't stand in the table.
        fs.refuseOpen = c.refuseOpen.isEmpty() && c.refuseStat.isEmpty() ? tree.rootBytes() : c.refuseOpen;
        fs.refuseStat = c.refuseStat;
        fs.error = c.error;
        const FolderScan scan = FileScanner::scan(tree.root(), english, fs);
        EXPECT_TRUE(scan.unreadable) << c.what;
        EXPECT_EQ(scan.files.size(), c.files + (c.files ? 1 : 0)) << c.what; // + open/d.txt
        if (c.files) {
            EXPECT_TRUE(find(scan, QStringLiteral("d.txt"))) << c.what;
        }
    }
}

// A real permission failure: the scan runs in a child process that has
// given up root (the suite runs as root on CI, and root reads everything).
TEST(FileScanner, FolderWithoutPermissionIsFlaggedForAnUnprivilegedUser)
{
    ScanTree tree;
    tree.file("a.txt");
    tree.file("locked/c.txt");
    // The child may run as another user, so the root and a.txt are opened to everyone, whatever
    // the umask. Only locked is left to refuse.
    ASSERT_EQ(::chmod(tree.rootBytes().constData(), 0755), 0);
    ASSERT_EQ(::chmod((tree.rootBytes() + "/a.txt").constData(), 0644), 0);
    const QByteArray locked = tree.rootBytes() + "/locked";
    ASSERT_EQ(::chmod(locked.constData(), 0), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code, since a failed expectation in it would never reach
    // the parent's results. It leaves by _exit, so that destructors and exit handlers run in the
    // parent alone.
    if (child == 0) {
        // The groups go first: once the user is no longer root, the process may not change them.
        if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(10);
        const FolderScan scan = FileScanner::scan(tree.root(), english);
        // The locked folder still counts as a subfolder, though nothing in it could be read.
        const bool expected = scan.unreadable && scan.subfolderCount == 1 && scan.files.size() == 1
                              && scan.files.first().name == QLatin1String("a.txt");
        ::_exit(expected ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(locked.constData(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: could not drop privileges, 11: wrong scan";
}

TEST(FileScanner, OddNamesAreCountedAsTheyAre)
{
    ScanTree tree;
    const QByteArray longName = QByteArray(251, 'n') + ".pdf"; // 255 bytes
    const QByteArray nfd = "Cafe\xcc\x81.txt";
    const QByteArray nfc = "Caf\xc3\xa9.txt";
    // The bytes ff and fe never occur in UTF-8, so this name can't be turned into a QString and
    // back unchanged.
    const QByteArray broken = "bad\xff\xfe name.txt";
    tree.file(longName);
    tree.file(nfd);
    tree.file(nfc);
    tree.file("bad\xff dir/inside.txt");
    tree.file(broken);

    const FolderScan scan = scanOf(tree);
    EXPECT_FALSE(scan.unreadable);
    ASSERT_EQ(scan.files.size(), 5);

    const ScannedFile *longFile = find(scan, QString::fromLatin1(longName));
    ASSERT_TRUE(longFile);
    EXPECT_EQ(longFile->kind, FileKind::pdf);
    // Both spellings of the accent are separate files on disk and keep theirs.
    EXPECT_TRUE(find(scan, QString::fromUtf8(nfd)));
    EXPECT_TRUE(find(scan, QString::fromUtf8(nfc)));

    int inexact = 0;
    for (const ScannedFile &f : scan.files) {
        // inside.txt has a plain name itself, but its folder doesn't, and one broken part makes
        // the whole path inexact.
        const bool brokenPath = f.name.startsWith(QLatin1String("bad")) || f.name == QLatin1String("inside.txt");
        EXPECT_EQ(f.exactPath, !brokenPath) << f.url.toStdString();
        inexact += !f.exactPath;
        if (f.exactPath) {
            // An exact path must encode back to the very bytes on disk, or opening the file by its
            // url would miss it.
            EXPECT_EQ(QFile::encodeName(f.url), tree.rootBytes() + '/' + QFile::encodeName(f.url.mid(tree.root().size() + 1)));
        }
    }
    EXPECT_EQ(inexact, 2);
}

TEST(FileScanner, DeepTreesAreWalkedToTheBottom)
{
    // Deeper than the walk keeps folders open at once, with a file on every
    // level, so the walk has to find its way back up through closed levels.
    ScanTree tree;
    QByteArray path;
    const int levels = 300;
    for (int i = 1; i <= levels; ++i) {
        tree.file(path + "f" + QByteArray::number(i) + ".txt");
        path += "d/";
    }
    // By now path holds 300 folders, so this file has depth 301, while f1.txt lies at depth 1 and
    // f300.txt at 300.
    tree.file(path + "bottom.txt");
    const FolderScan scan = scanOf(tree);
    EXPECT_FALSE(scan.unreadable);
    ASSERT_EQ(scan.files.size(), levels + 1);
    for (const ScannedFile &f : scan.files) {
        // The name carries the expected depth: "f12.txt" without its first character and its last
        // four is "12".
        const qint64 expected = f.name == QLatin1String("bottom.txt") ? levels + 1 : f.name.mid(1).chopped(4).toLongLong();
        EXPECT_EQ(f.depth, expected) << f.name.toStdString();
    }
    EXPECT_EQ(scan.subfolderCount, 1);
}

TEST(FileScanner, ChosenFolderKeepsItsFormAndFilesGetCleanPaths)
{
    ScanTree tree;
    tree.file("x.txt");
    // The url keeps the slash as given, but joining must not double it in the paths of the files.
    const QString withSlash = tree.root() + QLatin1Char('/');
    const FolderScan scan = FileScanner::scan(withSlash, english);
    EXPECT_EQ(scan.url, withSlash);
    ASSERT_EQ(scan.files.size(), 1);
    EXPECT_EQ(scan.files.first().url, tree.root() + QStringLiteral("/x.txt"));

    // A chosen folder reached through a link is walked, under the path chosen.
    ScanTree other;
    other.link(tree.rootBytes(), "via-link");
    const QString viaLink = other.root() + QStringLiteral("/via-link");
    // Links met during a walk are skipped; only the chosen folder itself may be one.
    const FolderScan linked = FileScanner::scan(viaLink, english);
    EXPECT_FALSE(linked.unreadable);
    ASSERT_EQ(linked.files.size(), 1);
    EXPECT_EQ(linked.files.first().url, viaLink + QStringLiteral("/x.txt"));
}

} // namespace
