/*
 * Runs one table of download names through scanning, naming, planning, type sorting and tips, and
 * compares the results with the row's expectations. SetUp writes a file for each row, scans the
 * folder and builds the name proposals; the tests then share those files and proposals. Results
 * are matched back to their row by original name, so the order of the scan does not matter there.
 * A new row needs a unique name, and a new installer row also changes the count and perhaps the
 * examples in the tips test.
 */
#include "NamingPrint.h"
#include "ScanTestSupport.h"
#include "Services/FileScanner.h"
#include "Services/MessScore.h"
#include "Services/NamingEngine.h"
#include "Services/PlanBuilder.h"
#include "Services/TypeSorter.h"

#include <gtest/gtest.h>

#include <array>

// A Linux Downloads folder, from the walk to the plan: packages of every
// format are installers, architecture words never name a project, a copy
// prefix or a Linux copy mark leaves nothing behind in the new name, and
// unfinished downloads stay put.
namespace {

const QTimeZone berlin("Europe/Berlin");
// berlin has to be defined above, since these constants are initialised from top to bottom. This
// instant is where the 2024-02-18 in the new names and the folder 2024/2024-02 come from.
const QDateTime downloaded(QDate(2024, 2, 18), QTime(10, 30), berlin);

// Destinations in the systems, in this order.
constexpr std::array systems{FolderSystemKind::FileType, FolderSystemKind::ProjectClient,
                             FolderSystemKind::LifeAreas, FolderSystemKind::DateBased};

struct Download
{
    const char *name;
    FileKind kind;
    const char *proposed;
    // One folder per system, in the order of systems; an empty string means the file stays where
    // it is. A short list would be filled up with null pointers, which read as empty too, so write
    // out each entry.
    std::array<const char *, systems.size()> destinations;
    const char *reason; // the type sorter's, "" for none
};

// Two rows depend on each other: report.pdf and report.pdf.1 both come down to
// 2024-02-18_Report.pdf, so the second gets _2. In "Kopie von Bericht (2).docx" both the prefix
// and the number go, and no _2 appears, as no other file claims that name. The architecture word
// decides for archives: tool-aarch64.zip goes to Installers in the first two systems and
// holiday-photos.zip to ZIP, though both have the kind other.
const Download downloads[] = {
    {"zoom_amd64.deb", FileKind::installer, "zoom_amd64.deb",
     {"Installers", "Installers", "Archive", "Archive"}, ""},
    {"google-chrome-stable_current_amd64.deb", FileKind::installer, "google-chrome-stable_current_amd64.deb",
     {"Installers", "Installers", "Archive", "Archive"}, ""},
    {"code_1.85.1-1702462158_amd64.deb", FileKind::installer, "code_1.85.1-1702462158_amd64.deb",
     {"Installers", "Installers", "Archive", "Archive"}, ""},
    {"zoom_x86_64.rpm", FileKind::installer, "zoom_x86_64.rpm",
     {"Installers", "Installers", "Archive", "Archive"}, ""},
    {"Obsidian-1.5.3.AppImage", FileKind::installer, "Obsidian-1.5.3.AppImage",
     {"Installers", "Installers", "Archive", "Archive"}, ""},
    {"balenaEtcher-1.18.11-arm64.AppImage", FileKind::installer, "balenaEtcher-1.18.11-arm64.AppImage",
     {"Installers", "Installers", "Archive", "Archive"}, ""},
    {"org.gimp.GIMP.flatpak", FileKind::installer, "org.gimp.GIMP.flatpak",
     {"Installers", "Installers", "Archive", "Archive"}, ""},
    {"com.spotify.Client.flatpakref", FileKind::installer, "com.spotify.Client.flatpakref",
     {"Installers", "Installers", "Archive", "Archive"}, ""},
    {"firefox_3358.snap", FileKind::installer, "firefox_3358.snap",
     {"Installers", "Installers", "Archive", "Archive"}, ""},
    {"NVIDIA-Linux-x86_64-535.129.03.run", FileKind::installer, "NVIDIA-Linux-x86_64-535.129.03.run",
     {"Installers", "Installers", "Archive", "Archive"}, ""},
    {"debian-12.4.0-amd64-netinst.iso", FileKind::installer, "debian-12.4.0-amd64-netinst.iso",
     {"Installers", "Installers", "Archive", "Archive"}, ""},
    // Archives with an architecture word look like app downloads.
    {"driver_amd64.tar.gz", FileKind::other, "driver_amd64.tar.gz",
     {"Installers", "Installers", "Archive", "Archive"}, "Looks like an app download"},
    {"tool-aarch64.zip", FileKind::other, "tool-aarch64.zip",
     {"Installers", "Installers", "Archive", "Archive"}, "Looks like an app download"},
    {"linux-firmware.tar.xz", FileKind::other, "linux-firmware.tar.xz",
     {"Installers", "Installers", "Archive", "Archive"}, "Looks like an app download"},
    {"holiday-photos.zip", FileKind::other, "holiday-photos.zip", {"ZIP", "ZIP", "Archive", "Archive"}, ""},
    // Copies keep only the words of the name.
    {"Copy of notes.txt", FileKind::document, "2024-02-18_Notes.txt",
     {"Text", "Text", "Personal", "2024/2024-02"}, ""},
    {"copy of Budget v2.xlsx", FileKind::document, "2024-02-18_Budget_v2.xlsx",
     {"Excel", "Excel", "Personal", "2024/2024-02"}, ""},
    {"Kopie von Rechnung ACME.pdf", FileKind::invoice, "2024-02-18_ACME_Rechnung.pdf",
     {"Taxes & Admin", "Taxes & Admin", "Invoices", "2024/2024-02"}, "Word in name: Rechnung"},
    {"Kopie von Bericht (2).docx", FileKind::document, "2024-02-18_Bericht.docx",
     {"Word", "Word", "Personal", "2024/2024-02"}, ""},
    // Copies made by wget and by the file manager are named like their original.
    {"report.pdf", FileKind::pdf, "2024-02-18_Report.pdf", {"PDF", "PDF", "Personal", "2024/2024-02"}, ""},
    {"report.pdf.1", FileKind::pdf, "2024-02-18_Report_2.pdf", {"PDF", "PDF", "Personal", "2024/2024-02"}, ""},
    {"minutes (copy).txt", FileKind::document, "2024-02-18_Minutes.txt",
     {"Text", "Text", "Personal", "2024/2024-02"}, ""},
    {"plan (another copy).odt", FileKind::document, "2024-02-18_Plan.odt",
     {"Word", "Word", "Personal", "2024/2024-02"}, ""},
    {"agenda (3rd copy).md", FileKind::document, "2024-02-18_Agenda.md",
     {"Text", "Text", "Personal", "2024/2024-02"}, ""},
    {"todo (copy 2).txt", FileKind::document, "2024-02-18_Todo.txt", {"Text", "Text", "Personal", "2024/2024-02"}, ""},
    // Downloads still being written stay where the browser writes them.
    {"Unconfirmed 123456.crdownload", FileKind::other, "Unconfirmed 123456.crdownload", {"", "", "", ""}, ""},
    {"ubuntu-24.04-live-server-amd64.iso.part", FileKind::other, "ubuntu-24.04-live-server-amd64.iso.part",
     {"", "", "", ""}, ""},
    {"report.pdf.partial", FileKind::other, "report.pdf.partial", {"", "", "", ""}, ""},
    {"Setup.exe.wkdownload", FileKind::other, "Setup.exe.wkdownload", {"", "", "", ""}, ""},
};

// The comparison is exact, so the apostrophes must stay the curly ones.
const QString unfinished = QStringLiteral("It’s a download that hasn’t finished, so it stays as it is.");

// The bare suffix "download" covers both .crdownload and .wkdownload. It has no dot, so a row for
// a finished file must not end in that word.
bool isUnfinished(const Download &d)
{
    const QString name = QString::fromUtf8(d.name);
    return name.endsWith(u"download") || name.endsWith(u".part") || name.endsWith(u".partial");
}

class LinuxDownloads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const Download &d : downloads)
            tree.fileWithModified(d.name, downloaded);
        const FolderScan scan = FileScanner::scan(tree.root());
        files = scan.files;
        // Stops here if the scan dropped or added a file, because files and rows could then not be
        // paired.
        ASSERT_EQ(files.size(), qsizetype(std::size(downloads)));
        // The names take their date from the files' modified time of 18 February, not from the
        // clock's 1 March.
        proposals = NamingEngine::proposals(files, {}, {}, {}, {}, clock);
    }

    const Download &expected(const ScannedFile &file) const
    {
        for (const Download &d : downloads) {
            if (file.name == QString::fromUtf8(d.name))
                return d;
        }
        // Fatal ASSERT macros cannot be used in a function that returns a value, so the failure is
        // only recorded and the first row is returned to keep the reference valid.
        ADD_FAILURE() << "unexpected file " << file.name.toStdString();
        return downloads[0];
    }

    ScanTree tree;
    FixedClock clock{QDateTime(QDate(2024, 3, 1), QTime(9, 0), berlin), berlin};
    QList<ScannedFile> files;
    QList<NameProposal> proposals;
};

TEST_F(LinuxDownloads, KindsNamesAndDestinationsInEverySystem)
{
    PlanBuilder::Inputs in;
    in.answers.purpose = Purpose::Personal;
    in.zone = berlin;
    // Built once from the whole folder, because the four rounds differ only in in.system and plan
    // the same files.
    in.typeContext = TypeSorter::context(files, {}, {});

    // s picks both the system and the column of destinations, so the two stay in step.
    for (std::size_t s = 0; s < systems.size(); ++s) {
        in.system = systems[s];
        const QList<PlannedChange> rows = PlanBuilder::build(proposals, in);
        ASSERT_EQ(rows.size(), files.size());
        for (const PlannedChange &row : rows) {
            const Download &d = expected(row.file);
            const std::string label = row.file.name.toStdString() + " in system " + std::to_string(s);
            EXPECT_EQ(row.file.kind, d.kind) << label;
            EXPECT_EQ(row.newName, QString::fromUtf8(d.proposed)) << label;
            EXPECT_EQ(row.destination, QString::fromUtf8(d.destinations[s])) << label;
            if (isUnfinished(d)) {
                EXPECT_EQ(row.detail, unfinished) << label;
            }
        }
    }
}

TEST_F(LinuxDownloads, SortingReasonsAndNoArchitectureProject)
{
    const TypeSortContext context = TypeSorter::context(files, {}, {});
    // amd64 stands in six of the names and x86_64 in two, yet neither may be taken for a project.
    EXPECT_TRUE(context.projects.isEmpty()) << context.projects.values().join(u',').toStdString();
    for (const ScannedFile &file : std::as_const(files)) {
        const SortDestination got = TypeSorter::destination(file, std::nullopt, std::nullopt, context, true);
        // QString treats null and empty as equal, so a row with "" accepts a missing reason as
        // well as an empty one.
        EXPECT_EQ(got.reason.value_or(QString()), QString::fromUtf8(expected(file).reason))
            << file.name.toStdString();
    }
}

TEST_F(LinuxDownloads, InstallersTipNamesTheFirstPackages)
{
    const QList<FileTip> tips = MessScore::tips(files);
    ASSERT_FALSE(tips.isEmpty());
    const FileTip &tip = tips.first();
    EXPECT_EQ(tip.id, QStringLiteral("installers"));
    // Eleven rows have the kind installer. The three archives that sort like app downloads and the
    // unfinished .iso.part have the kind other, so they do not count.
    EXPECT_EQ(tip.title, QStringLiteral("11 installers are waiting around"));
    EXPECT_EQ(tip.body, QStringLiteral("Installers (.deb, .AppImage) are only needed once. After the app is "
                                       "installed, the installer is usually safe to archive. With sorting on, "
                                       "Nimbrel puts them in Archive. It never deletes them."));
    // The first three by code point, where capitals come before small letters: N, O, then b.
    EXPECT_EQ(tip.examples, (QStringList{QStringLiteral("NVIDIA-Linux-x86_64-535.129.03.run"),
                                         QStringLiteral("Obsidian-1.5.3.AppImage"),
                                         QStringLiteral("balenaEtcher-1.18.11-arm64.AppImage")}));
}

} // namespace
