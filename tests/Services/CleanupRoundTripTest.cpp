// Whole cleanups through the engines, from a scan of a real folder to its
// undo: every folder system, with files whose names are awkward on Linux.
#include "Services/FileScanner.h"
#include "Services/NamingEngine.h"
#include "Services/Organizer.h"
#include "Services/PlanBuilder.h"
#include "Services/TypeSorter.h"
#include "Services/UndoStore.h"

#include "UndoFixtures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Each TEST_P below runs once for each entry, so a system missing here is not tested.
const FolderSystemKind systems[] = {FolderSystemKind::FileType, FolderSystemKind::ProjectClient,
                                    FolderSystemKind::DateBased, FolderSystemKind::LifeAreas};

// Gives the last part of the test's name. GoogleTest accepts only letters, digits and underscores
// there and needs each name to be different. The switch has no default, so a compiler that warns
// about unhandled enum values can point out a new one.
std::string systemName(FolderSystemKind system)
{
    switch (system) {
    case FolderSystemKind::FileType: return "fileType";
    case FolderSystemKind::ProjectClient: return "projectClient";
    case FolderSystemKind::DateBased: return "dateBased";
    case FolderSystemKind::LifeAreas: return "lifeAreas";
    }
    return "?";
}

// Relative path -> SHA-256 of the content, folders as "dir/".
QMap<QString, QByteArray> hashes(const QString &root)
{
    // A folder gets empty bytes, while even an empty file gets a 64-digit hash, so the two can't
    // be mistaken for each other. Comparing two such maps compares both the paths and the
    // contents.
    QMap<QString, QByteArray> out;
    const QMap<QString, QByteArray> tree = undoTreeOf(root);
    for (auto it = tree.begin(); it != tree.end(); ++it)
        out.insert(it.key(), it.key().endsWith(QLatin1Char('/')) ? QByteArray()
                                                                 : QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256).toHex());
    return out;
}

// Each test gets a fresh sandbox, clock and store. Members are built in the order they are
// declared, and the store needs both the sandbox's folder and the clock, so it must stay below
// them.
struct RoundTrip : ::testing::TestWithParam<FolderSystemKind>
{
    UndoSandbox box;
    // A fixed noon in UTC keeps names and date folders independent of the day and time zone of the
    // machine. The planner and the store both use this clock.
    FixedClock clock{QDateTime(QDate(2025, 5, 2), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
    UndoStore store{box.storeDir(), FileSystem::real(), clock};

    // Names directly under the root, noted by rawFile for TearDown to remove.
    QList<QByteArray> rawNames;

    // Qt can't remove names that are not UTF-8; the test does.
    void TearDown() override
    {
        // Runs before the members are destroyed, so the raw names are gone when the sandbox goes.
        // The result of unlink is ignored, as a name may never have been created.
        for (const QByteArray &name : std::as_const(rawNames))
            ::unlink(QFile::encodeName(box.root()) + '/' + name);
    }

    // Writes raw bytes under a raw name, which need not be UTF-8.
    void rawFile(const QByteArray &name, const QByteArray &content)
    {
        // Noted before the file is opened, so a failed assertion below can't leave it out of the
        // removal. Such a failure leaves only this helper; the calling test goes on.
        rawNames.append(name);
        // The name is joined as bytes, because passing it through QString would lose bytes that
        // are not UTF-8. O_EXCL makes a name that already exists fail instead of being
        // overwritten.
        const int fd = ::open(QFile::encodeName(box.root()) + '/' + name, O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << name.toStdString();
        ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
        ::close(fd);
    }

    // Reports a file that can't be opened as text instead of failing, so the caller's comparison
    // shows what happened. A symbolic link counts as missing too, because of O_NOFOLLOW.
    QByteArray rawContent(const QByteArray &name)
    {
        const int fd = ::open(QFile::encodeName(box.root()) + '/' + name, O_RDONLY | O_NOFOLLOW);
        if (fd < 0)
            return "<missing>";
        // Contents beyond 4096 bytes would be cut off; the test files are far shorter.
        QByteArray bytes(4096, Qt::Uninitialized);
        const ssize_t n = ::read(fd, bytes.data(), size_t(bytes.size()));
        ::close(fd);
        return bytes.left(n < 0 ? 0 : n);
    }

    // As the session plans: looking at what the chosen folder holds.
    QList<PlannedChange> plan(FolderSystemKind system, bool lookAtDisk = true)
    {
        // The scan feeds both the name proposals and the planner, so all steps see the same list
        // of files. Nothing is changed on disk until the caller applies the rows.
        const FolderScan scan = FileScanner::scan(box.root());
        const QList<NameProposal> proposals = NamingEngine::proposals(scan.files, {}, {}, {}, {}, clock);
        PlanBuilder::Inputs in;
        in.system = system;
        in.zone = clock.timeZone();
        in.typeContext = TypeSorter::context(scan.files, {}, {});
        // The slash is part of the prefix, so the paths below come out relative: with the root /r,
        // /r/Notes.txt becomes notes.txt. Lower-casing gives case twins the same entry.
        const QString base = box.root() + QLatin1Char('/');
        for (const ScannedFile &file : scan.files)
            in.existingPaths.insert(file.url.mid(base.size()).toLower());
        // Without a root the planner isn't told which folder to look at, so its rows ignore what
        // already occupies a name there.
        if (lookAtDisk)
            in.root = box.root();
        return PlanBuilder::build(proposals, in);
    }
};

// notes.txt and Notes.txt are two files here: both are moved, and the undo
// puts each back under its own name.
TEST_P(RoundTrip, CaseTwinsAreAppliedAndUndone)
{
    box.file(QStringLiteral("notes.txt"), "lower-case twin");
    box.file(QStringLiteral("Notes.txt"), "upper-case twin");
    box.file(QStringLiteral("report.pdf"), "a report");
    const QMap<QString, QByteArray> before = hashes(box.root());

    const ApplyResult applied = Organizer::apply(plan(GetParam()), box.root(), store);
    ASSERT_FALSE(applied.stoppedReason) << applied.stoppedReason->toStdString();
    ASSERT_EQ(applied.fileActions().size(), 3);
    // The folder must really have changed, or the comparison after the undo would prove nothing.
    EXPECT_NE(undoDescribe(hashes(box.root())), undoDescribe(before));

    const auto journal = store.load(applied.batch.id);
    ASSERT_TRUE(journal);
    // Compared as text so that a failure prints the reasons that block the undo.
    EXPECT_EQ(store.blockers(*journal).join(QLatin1Char('\n')).toStdString(), "");

    const UndoResult undone = store.undo(applied.batch.id);
    EXPECT_FALSE(undone.stoppedReason) << undone.stoppedReason.value_or(QString()).toStdString();
    EXPECT_EQ(undone.restoredCount, 3);
    EXPECT_EQ(undoDescribe(hashes(box.root())), undoDescribe(before));
}

// Names that can't be planned safely stay where they are, as they are; the
// rest of the folder is still cleaned, and undone.
TEST_P(RoundTrip, UnsafeCurrentNamesStayAndTheRestIsCleaned)
{
    // The first three names are valid UTF-8 but hold control characters; the last two hold bytes
    // that can't be decoded as UTF-8.
    const QList<QByteArray> odd = {QByteArray("tab\there.pdf"), QByteArray("line\nbreak.pdf"),
                                   QByteArray("escape\x1b[0m.pdf"), QByteArray("caf\xe9-latin1.pdf"),
                                   QByteArray("bad\xff\xfe.txt")};
    // Each file's content includes its own name, so two files that changed places would be
    // noticed.
    for (const QByteArray &name : odd)
        rawFile(name, "odd " + name);
    box.file(QStringLiteral("invoice.pdf"), "an ordinary invoice");
    box.file(QStringLiteral("Screenshot 2024-03-05 at 10.00.00.png"), "an ordinary screenshot");

    const QList<PlannedChange> rows = plan(GetParam());
    // Five odd names and two ordinary ones: the odd files must appear as rows, not vanish from the
    // plan.
    ASSERT_EQ(rows.size(), odd.size() + 2);
    int leftAlone = 0;
    for (const PlannedChange &row : rows) {
        if (row.file.name == QStringLiteral("invoice.pdf") || row.file.name.startsWith(QStringLiteral("Screenshot")))
            continue;
        ++leftAlone;
        EXPECT_FALSE(row.changesFile()) << row.file.name.toStdString();
        EXPECT_EQ(row.detail.value_or(QString()).toStdString(), "Its name has characters Nimbrel can’t handle safely, so it stays as it is.")
            << row.file.name.toStdString();
    }
    // Makes sure that the checks in the loop ran for all five odd files.
    EXPECT_EQ(leftAlone, odd.size());

    const ApplyResult applied = Organizer::apply(rows, box.root(), store);
    ASSERT_FALSE(applied.stoppedReason) << applied.stoppedReason->toStdString();
    EXPECT_EQ(applied.fileActions().size(), 2);
    EXPECT_FALSE(QFile::exists(box.path(QStringLiteral("invoice.pdf"))));
    // Read back by the raw bytes of the name, which shows that both name and content are
    // untouched.
    for (const QByteArray &name : odd)
        EXPECT_EQ(rawContent(name).toStdString(), ("odd " + name).toStdString()) << name.toStdString();

    const UndoResult undone = store.undo(applied.batch.id);
    EXPECT_FALSE(undone.stoppedReason) << undone.stoppedReason.value_or(QString()).toStdString();
    EXPECT_EQ(undone.restoredCount, 2);
    EXPECT_EQ(box.tree().value(QStringLiteral("invoice.pdf")).toStdString(), "an ordinary invoice");
}

// Loose files named like the folders the systems use hold back only the
// files that would go into them: the rest is cleaned, nothing is refused.
TEST_P(RoundTrip, FilesNamedLikeAPlanFolderHoldBackOnlyTheirRows)
{
    const QStringList folderNames = {QStringLiteral("Archive"), QStringLiteral("Admin"), QStringLiteral("Text")};
    for (const QString &name : folderNames)
        box.file(name, "a loose file called " + name.toUtf8());
    for (const char *name : {"notes.txt", "report.pdf", "setup.deb", "holiday.zip", "Screenshot 2024-03-05 at 10.00.00.png"})
        box.file(QString::fromUtf8(name), QByteArray("content of ") + name);

    // Without looking at the folder, some rows of every system would go into a taken name.
    QSet<QString> heldBack;
    // The first part of the destination is the top folder: Archive/2024/a.pdf gives Archive. A row
    // that would go into a name held by a loose file is expected to stay once the planner looks at
    // the disk.
    for (const PlannedChange &row : plan(GetParam(), false)) {
        if (row.changesFile() && folderNames.contains(row.destination.section(QLatin1Char('/'), 0, 0)))
            heldBack.insert(row.file.name);
    }
    // With nothing held back, the checks below would pass without testing anything.
    ASSERT_FALSE(heldBack.isEmpty());
    // Where the loose file "Archive" would go into "Archive" itself, it stays too.
    if (GetParam() == FolderSystemKind::DateBased || GetParam() == FolderSystemKind::LifeAreas) {
        EXPECT_TRUE(heldBack.contains(QStringLiteral("Archive")));
    }
    const QMap<QString, QByteArray> before = box.tree();

    const QList<PlannedChange> rows = plan(GetParam());
    qsizetype moving = 0;
    for (const PlannedChange &row : rows) {
        const std::string label = row.file.name.toStdString();
        if (!heldBack.contains(row.file.name)) {
            // A file that isn't held back may still have nothing to change, so only real changes
            // are counted; the number must match the applied file actions.
            moving += row.changesFile() ? 1 : 0;
            continue;
        }
        EXPECT_FALSE(row.changesFile()) << label;
        // Only the ending is compared, so the text before it may differ from row to row.
        EXPECT_TRUE(row.detail.value_or(QString()).endsWith(QStringLiteral(" already exists but isn’t a normal folder, so it stays as it is.")))
            << label << " " << row.detail.value_or(QString()).toStdString();
    }
    ASSERT_GT(moving, 0);

    const ApplyResult applied = Organizer::apply(rows, box.root(), store);
    ASSERT_FALSE(applied.stoppedReason) << applied.stoppedReason->toStdString();
    EXPECT_EQ(applied.fileActions().size(), moving);
    const QMap<QString, QByteArray> after = box.tree();
    // A missing path gives empty bytes, and none of these files is empty, so a file that moved or
    // was lost fails here.
    for (const QString &name : std::as_const(heldBack))
        EXPECT_EQ(after.value(name), before.value(name)) << name.toStdString();
    // Every file is still there, moved or not.
    QList<QByteArray> contentsBefore, contentsAfter;
    // Folders are left out because applying may create them. Sorted lists of contents ignore where
    // a file went but still show a lost, doubled or altered one.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        contentsBefore += it.key().endsWith(QLatin1Char('/')) ? QList<QByteArray>{} : QList<QByteArray>{it.value()};
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        contentsAfter += it.key().endsWith(QLatin1Char('/')) ? QList<QByteArray>{} : QList<QByteArray>{it.value()};
    std::sort(contentsBefore.begin(), contentsBefore.end());
    std::sort(contentsAfter.begin(), contentsAfter.end());
    EXPECT_EQ(contentsAfter, contentsBefore);
}

// Three tests for four systems make twelve runs, with names ending in, for example, /fileType.
INSTANTIATE_TEST_SUITE_P(EachSystem, RoundTrip, ::testing::ValuesIn(systems),
                         [](const auto &info) { return systemName(info.param); });

}
