/*
 * Checks how name proposals become the rows of a rename-and-sort plan: the new name, the
 * destination folder, the reason shown as detail and the collision note. The helpers build a
 * proposal and a set of inputs, each test changes the few fields it is about, and destinations()
 * and notes() pull one column out of the rows for comparison. Rows come back in proposal order, so
 * tests address them by index. Most tests describe the disk through a set of existing paths; the
 * one on taken folders builds a real temporary directory. The last test compares cached builds
 * with fresh ones.
 */
#include "Services/PlanBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QTimeZone berlin("Europe/Berlin");
const QString folder = QStringLiteral("/home/u/Downloads/");
// The two notes tell apart what a name meets: this one is for two rows of the plan that want the
// same path, the next for a file already on disk.
const QString sameName = QStringLiteral("Another file would get this name too. Nimbrel will add a number.");
const QString alreadyThere = QStringLiteral("A file with this name is already there. Nimbrel will add a number.");

// Without a date the proposal keeps its default date and date source, which is how the tests make
// an undated file. A date inside the proposed name does not count as one.
NameProposal proposal(const QString &name, FileKind kind, const QString &proposed,
                      std::optional<QDate> date = std::nullopt)
{
    NameProposal p;
    p.file.url = folder + name;
    p.file.name = name;
    p.file.kind = kind;
    p.proposedName = proposed;
    p.tag = DetectionTag::document;
    p.confidence = Confidence::high;
    if (date) {
        // Noon in the same zone that inputs() passes to the builder, so the calendar day that
        // picks a folder is the day given here.
        p.date = QDateTime(*date, QTime(12, 0), berlin);
        p.dateSource = DateSource::fileName;
    }
    return p;
}

// With no system the rows get an empty destination, meaning the file stays in its folder. The
// remaining inputs keep their defaults until a test sets them.
PlanBuilder::Inputs inputs(std::optional<FolderSystemKind> system, StyleAnswers answers = {})
{
    PlanBuilder::Inputs in;
    in.system = system;
    in.answers = answers;
    in.zone = berlin;
    return in;
}

QStringList destinations(const QList<PlannedChange> &rows)
{
    QStringList list;
    for (const PlannedChange &row : rows)
        list << row.destination;
    return list;
}

// Rows without a note stay in the list as nullopt, so an expected list also proves which rows must
// have none.
QList<std::optional<QString>> notes(const QList<PlannedChange> &rows)
{
    QList<std::optional<QString>> list;
    for (const PlannedChange &row : rows)
        list << row.note;
    return list;
}

} // namespace

TEST(PlanBuilderTest, RowsCarryTheProposalAndKeepItsOrder)
{
    // Tag, confidence, date source and detail are moved away from what proposal() sets, so a row
    // that fell back to such values would be noticed.
    NameProposal p = proposal("scan.pdf", FileKind::pdf, "2024-03-15_Telekom_Invoice.pdf", QDate(2024, 3, 15));
    p.tag = DetectionTag::readFromText;
    p.confidence = Confidence::medium;
    p.dateSource = DateSource::documentText;
    p.detail = QStringLiteral("text layer · Invoice");
    const NameProposal q = proposal("a.txt", FileKind::document, "a.txt");
    const auto rows = PlanBuilder::build({p, q}, inputs(std::nullopt));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].file, p.file);
    EXPECT_EQ(rows[0].newName, "2024-03-15_Telekom_Invoice.pdf");
    EXPECT_EQ(rows[0].destination, "");
    EXPECT_EQ(rows[0].tag, DetectionTag::readFromText);
    EXPECT_EQ(rows[0].dateSource, DateSource::documentText);
    EXPECT_EQ(rows[0].confidence, Confidence::medium);
    EXPECT_EQ(rows[0].detail, QStringLiteral("text layer · Invoice"));
    EXPECT_TRUE(rows[0].isIncluded);
    EXPECT_EQ(rows[1].file, q.file);
    EXPECT_EQ(rows[1].detail, std::nullopt);
}

TEST(PlanBuilderTest, SwitchesOffKeepNamesAndPlaces)
{
    NameProposal a = proposal("x.pdf", FileKind::pdf, "invoice.pdf", QDate(2024, 3, 1));
    a.detail = QStringLiteral("from the text");
    const NameProposal b = proposal("y.pdf", FileKind::pdf, "invoice.pdf");
    PlanBuilder::Inputs in = inputs(FolderSystemKind::DateBased);
    // With renaming and sorting off, the edit for a is ignored too, and the row does not count as
    // edited.
    in.options = {false, false, true, false};
    in.nameEdits = {{a.file.url, "mine.pdf"}};
    // x.pdf is the file's own current name. A row that changes nothing must not be warned about
    // itself, nor about the invoice.pdf it no longer wants.
    in.existingPaths = {"invoice.pdf", "x.pdf"};
    const auto rows = PlanBuilder::build({a, b}, in);
    EXPECT_EQ(rows[0].newName, "x.pdf");
    EXPECT_EQ(rows[1].newName, "y.pdf");
    EXPECT_EQ(destinations(rows), (QStringList{"", ""}));
    EXPECT_EQ(notes(rows), (QList<std::optional<QString>>{std::nullopt, std::nullopt}));
    EXPECT_FALSE(rows[0].isNameEdited);
    EXPECT_EQ(rows[0].detail, QStringLiteral("from the text"));
}

TEST(PlanBuilderTest, NamesFromEditsAndTheOwnStructure)
{
    NameProposal parts = proposal("old.pdf", FileKind::pdf, "2024-03-15_Telekom_Invoice.pdf");
    // Only this proposal has its name split into parts, so only this one can be reassembled in the
    // order of the own structure.
    parts.parts = NameParts{QStringLiteral("2024-03-15"), QStringLiteral("Telekom"), QStringLiteral("Invoice"), {}, "pdf"};
    const NameProposal plain = proposal("notes.txt", FileKind::document, "2024-01-01_notes.txt");
    const NameProposal edited = proposal("e.pdf", FileKind::pdf, "2020-01-01_e.pdf");
    const NameProposal sameAsProposal = proposal("s.pdf", FileKind::pdf, "2020-01-01_s.pdf");

    CustomStructure custom = CustomStructure::starting(std::nullopt, {});
    // Putting the date last turns 2024-03-15_Telekom_Invoice.pdf into
    // Telekom_Invoice_2024-03-15.pdf. A proposal without parts keeps its proposed name instead.
    custom.naming.parts = {NamePart::who, NamePart::what, NamePart::date};
    PlanBuilder::Inputs in = inputs(FolderSystemKind::FileType);
    in.custom = custom;
    in.options.sort = false;
    // The second edit repeats the name the plan would give anyway, so it must not mark the row as
    // edited.
    in.nameEdits = {{edited.file.url, "Mine.pdf"}, {sameAsProposal.file.url, "2020-01-01_s.pdf"}};

    auto rows = PlanBuilder::build({parts, plain, edited, sameAsProposal}, in);
    EXPECT_EQ(rows[0].newName, "Telekom_Invoice_2024-03-15.pdf");
    EXPECT_EQ(rows[1].newName, "2024-01-01_notes.txt");
    EXPECT_EQ(rows[2].newName, "Mine.pdf");
    EXPECT_TRUE(rows[2].isNameEdited);
    EXPECT_EQ(rows[3].newName, "2020-01-01_s.pdf");
    EXPECT_FALSE(rows[3].isNameEdited);

    in.custom.reset();
    rows = PlanBuilder::build({parts}, in);
    EXPECT_EQ(rows[0].newName, "2024-03-15_Telekom_Invoice.pdf");

    in.custom = custom;
    // Switching renaming off beats both the own structure and the edit: the files keep the names
    // they have on disk.
    in.options.rename = false;
    rows = PlanBuilder::build({parts, edited}, in);
    EXPECT_EQ(rows[0].newName, "old.pdf");
    EXPECT_EQ(rows[1].newName, "e.pdf");
    EXPECT_FALSE(rows[1].isNameEdited);
}

TEST(PlanBuilderTest, LifeAreaAndDateDestinations)
{
    const QDate march(2024, 3, 15);
    const NameProposal photo = proposal("IMG_1.jpg", FileKind::photo, "2024-03-15_Photo.jpg", march);
    const NameProposal pdf = proposal("doc.pdf", FileKind::pdf, "2024-03-15_doc.pdf", march);
    const NameProposal invoice = proposal("inv.pdf", FileKind::invoice, "2024-03-15_Invoice.pdf", march);
    const NameProposal installer = proposal("app.dmg", FileKind::installer, "app.dmg", march);
    const NameProposal shot = proposal("s.png", FileKind::screenshot, "2024-03-15_Screenshot.png", march);
    NameProposal readInvoice = proposal("r.pdf", FileKind::pdf, "2024-03-15_X_Invoice.pdf", march);
    // The file is still a PDF by kind, but the override must send it the way of the invoices.
    readInvoice.kindOverride = FileKind::invoice;
    NameProposal trip = proposal("IMG_2.jpg", FileKind::photo, "2024-03-15_Photo_001.jpg", march);
    trip.tripFolder = QStringLiteral("2024-03-MADEIRA");
    const QList<NameProposal> all{photo, pdf, invoice, installer, shot, readInvoice, trip};

    // The expected folders follow the order of the list above. In the life areas the purpose
    // decides where photos and plain PDFs go, while invoices, installers and screenshots do not
    // depend on it. In the date system Search stops at the year, and Browse or no answer adds the
    // month. A trip folder replaces the month level or hangs below the area, so March 2024 becomes
    // 2024/2024-03-MADEIRA. The installer goes to Archive even though it has a date.
    const struct
    {
        FolderSystemKind system;
        StyleAnswers answers;
        QStringList destinations;
    } cases[] = {
        {FolderSystemKind::LifeAreas, {Purpose::Work, {}, {}},
         {"Work", "Work", "Invoices", "Archive", "Screenshots", "Invoices", "Work/2024-03-MADEIRA"}},
        {FolderSystemKind::LifeAreas, {Purpose::Personal, {}, {}},
         {"Photos", "Personal", "Invoices", "Archive", "Screenshots", "Invoices", "Photos/2024-03-MADEIRA"}},
        {FolderSystemKind::LifeAreas, {},
         {"Photos", "Admin", "Invoices", "Archive", "Screenshots", "Invoices", "Photos/2024-03-MADEIRA"}},
        {FolderSystemKind::DateBased, {{}, {}, Finding::Search},
         {"2024", "2024", "2024", "Archive", "2024", "2024", "2024/2024-03-MADEIRA"}},
        {FolderSystemKind::DateBased, {{}, {}, Finding::Browse},
         {"2024/2024-03", "2024/2024-03", "2024/2024-03", "Archive", "2024/2024-03", "2024/2024-03",
          "2024/2024-03-MADEIRA"}},
        {FolderSystemKind::DateBased, {},
         {"2024/2024-03", "2024/2024-03", "2024/2024-03", "Archive", "2024/2024-03", "2024/2024-03",
          "2024/2024-03-MADEIRA"}},
    };
    for (const auto &c : cases) {
        const auto rows = PlanBuilder::build(all, inputs(c.system, c.answers));
        EXPECT_EQ(destinations(rows), c.destinations) << rawValue(c.system).toStdString();
        for (const PlannedChange &row : rows)
            EXPECT_EQ(row.detail, std::nullopt) << "dated files need no reason";
    }
}

TEST(PlanBuilderTest, UndatedFilesInTheDateSystem)
{
    NameProposal undatedTrip = proposal("IMG_3.jpg", FileKind::photo, "IMG_3.jpg");
    // The trip folder names a month, but without a date of its own the photo still goes to
    // Archive.
    undatedTrip.tripFolder = QStringLiteral("2024-03-MADEIRA");
    NameProposal withDetail = proposal("b.pdf", FileKind::pdf, "b.pdf");
    withDetail.detail = QStringLiteral("scanned text (OCR)");
    const QList<NameProposal> all{proposal("a.pdf", FileKind::pdf, "a.pdf"),
                                  proposal("app.dmg", FileKind::installer, "app.dmg"),
                                  proposal("thing.bin", FileKind::other, "thing.bin"), undatedTrip, withDetail};
    const auto rows = PlanBuilder::build(all, inputs(FolderSystemKind::DateBased));
    EXPECT_EQ(destinations(rows), (QStringList{"Archive", "Archive", "Archive", "Archive", "Archive"}));
    // The reason is given only where a date would have changed the folder. Installers and files of
    // kind other go to Archive without one. A reason never replaces a detail already there; it is
    // appended after a middle dot.
    EXPECT_EQ(rows[0].detail, QStringLiteral("No reliable date"));
    EXPECT_EQ(rows[1].detail, std::nullopt);
    EXPECT_EQ(rows[2].detail, std::nullopt);
    EXPECT_EQ(rows[3].detail, QStringLiteral("No reliable date"));
    EXPECT_EQ(rows[4].detail, QStringLiteral("scanned text (OCR) · No reliable date"));
}

TEST(PlanBuilderTest, TypeSystemsAndOwnStructureDestinations)
{
    const NameProposal flight = proposal("BoardingPass.pdf", FileKind::pdf, "2024-03-15_BoardingPass.pdf");
    const NameProposal scan = proposal("scan.pdf", FileKind::pdf, "2024-03-15_scan.pdf", QDate(2024, 3, 15));
    PlanBuilder::Inputs in = inputs(FolderSystemKind::FileType);
    // Types read from a document are keyed by the file's url. The receipt moves scan.pdf out of
    // the plain PDF folder, and the detail says where the choice came from.
    in.docTypes = {{scan.file.url, DocType::receipt}};
    auto rows = PlanBuilder::build({flight, scan}, in);
    EXPECT_EQ(destinations(rows), (QStringList{"Travel", "Taxes & Admin"}));
    EXPECT_EQ(rows[0].detail, QStringLiteral("Word in name: Boarding"));
    EXPECT_EQ(rows[1].detail, QStringLiteral("Read from the document"));

    // Without the read type nothing in the name gives scan.pdf away, so it falls back to the
    // folder of its kind. The boarding pass keeps Travel because that came from its name.
    in.docTypes.clear();
    rows = PlanBuilder::build({flight, scan}, in);
    EXPECT_EQ(destinations(rows), (QStringList{"Travel", "PDF"}));

    // The system is still set to FileType here, so these results also show that an own structure
    // takes precedence over it. The undated boarding pass stays one level higher, in Documents,
    // and gets no reason.
    in.custom = CustomStructure::starting(FolderSystemKind::DateBased, {});
    rows = PlanBuilder::build({flight, scan}, in);
    EXPECT_EQ(destinations(rows), (QStringList{"Documents", "Documents/2024"}));
    EXPECT_EQ(rows[0].detail, std::nullopt);

    rows = PlanBuilder::build({flight}, inputs(std::nullopt));
    EXPECT_EQ(destinations(rows), QStringList{""});
}

TEST(PlanBuilderTest, CollisionNotes)
{
    const NameProposal a = proposal("a.pdf", FileKind::pdf, "invoice.pdf");
    // Differs from the proposal above only in letter case, which still counts as the same name.
    const NameProposal b = proposal("b.pdf", FileKind::pdf, "Invoice.PDF");
    // Only the case of its own name changes, so the photo.jpg in the existing set is this very
    // file and no collision.
    const NameProposal caseOnly = proposal("photo.JPG", FileKind::photo, "photo.jpg");
    const NameProposal taken = proposal("c.pdf", FileKind::pdf, "report.pdf");
    const NameProposal stays = proposal("report.pdf", FileKind::pdf, "report.pdf");
    // Existing paths are relative to the folder and in lower case.
    const QSet<QString> existing{"a.pdf", "b.pdf", "photo.jpg", "c.pdf", "report.pdf", "pdf/report.pdf"};

    // Without a system, report.pdf does not move, so c.pdf meets a file on disk and only c.pdf is
    // warned. Under FileType both move into PDF and meet each other; that note wins over the one
    // for the file already there. Leaving b out frees the name for a, and the excluded row gets no
    // note itself.
    const struct
    {
        std::optional<FolderSystemKind> system;
        QSet<QString> excluded;
        QList<std::optional<QString>> notes;
    } cases[] = {
        {std::nullopt, {}, {sameName, sameName, std::nullopt, alreadyThere, std::nullopt}},
        {std::nullopt, {b.file.url}, {std::nullopt, std::nullopt, std::nullopt, alreadyThere, std::nullopt}},
        // Moving into PDF/: report.pdf is already there, and the two invoices still meet.
        {FolderSystemKind::FileType,
         {},
         {sameName, sameName, std::nullopt, sameName, sameName}},
    };
    for (const auto &c : cases) {
        PlanBuilder::Inputs in = inputs(c.system);
        in.excluded = c.excluded;
        in.existingPaths = existing;
        const auto rows = PlanBuilder::build({a, b, caseOnly, taken, stays}, in);
        EXPECT_EQ(notes(rows), c.notes);
        for (const PlannedChange &row : rows)
            EXPECT_EQ(row.isIncluded, !c.excluded.contains(row.file.url));
    }

    // Planned alone, c.pdf has no other row to meet, so the note about the file on disk comes
    // through.
    PlanBuilder::Inputs in = inputs(FolderSystemKind::FileType);
    in.existingPaths = existing;
    const auto rows = PlanBuilder::build({taken}, in);
    EXPECT_EQ(rows[0].destination, "PDF");
    EXPECT_EQ(rows[0].note, alreadyThere);

    // Letter case beyond ASCII counts too.
    const auto accented = PlanBuilder::build({proposal("x.pdf", FileKind::pdf, QStringLiteral("Ärzte.pdf")),
                                              proposal("y.pdf", FileKind::pdf, QStringLiteral("äRZTE.pdf"))},
                                             inputs(FolderSystemKind::LifeAreas));
    EXPECT_EQ(notes(accented), (QList<std::optional<QString>>{sameName, sameName}));
}

// A loose file named like a folder of the plan holds back only the rows
// that would go into that folder; what "taken" means is decided like the
// apply does: the exact name, anything but a real folder, links included.
TEST(PlanBuilderTest, FoldersTakenOnDiskLeaveOnlyTheirRowsAsTheyAre)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    // Opening for writing creates an empty file, and the destructor closes it. QFile does not
    // create parent folders, so 2024 must exist before the file inside it is made.
    auto makeFile = [&](const QString &relative) {
        QFile f(root + QLatin1Char('/') + relative);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relative.toStdString();
    };
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("2024")));
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("real")));
    makeFile(QStringLiteral("Archive"));
    makeFile(QStringLiteral("2024/2024-03"));
    makeFile(QStringLiteral("admin"));
    makeFile(QStringLiteral("Photos"));
    // A link to a real folder still counts as taken, because links are not followed here.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/real"), root + QStringLiteral("/2025")));
    // The target does not exist, so a check that follows the link would see nothing at 2026 and
    // plan a folder on top of it.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/missing"), root + QStringLiteral("/2026")));

    // Moves the proposal from the fixed test folder into the temporary one, so its url lies below
    // the root given to the builder.
    auto at = [&](NameProposal p) {
        p.file.url = root + QLatin1Char('/') + p.file.name;
        return p;
    };
    // The message names only the path segment that is blocked: 2024-03, not 2024/2024-03.
    auto taken = [](const char *name) {
        return QStringLiteral("“") + QString::fromUtf8(name)
            + QStringLiteral("” already exists but isn’t a normal folder, so it stays as it is.");
    };
    // A blocked parent holds a row back just like a blocked last folder: 2025 stops 2025/2025-05.
    // A folder that does not exist yet is no obstacle, as 2023/2023-01 shows, and 2024 itself is a
    // real folder, so April goes through while March does not.
    const struct
    {
        FolderSystemKind system;
        NameProposal p;
        QString destination; // "" with a reason: left as it is
        std::optional<QString> reason;
    } cases[] = {
        {FolderSystemKind::DateBased, proposal("app.dmg", FileKind::installer, "app.dmg"), "", taken("Archive")},
        {FolderSystemKind::DateBased, proposal("a.pdf", FileKind::pdf, "2024-03-01_A.pdf", QDate(2024, 3, 1)), "",
         taken("2024-03")},
        {FolderSystemKind::DateBased, proposal("b.pdf", FileKind::pdf, "2024-04-01_B.pdf", QDate(2024, 4, 1)),
         "2024/2024-04", std::nullopt},
        {FolderSystemKind::DateBased, proposal("c.pdf", FileKind::pdf, "2025-05-01_C.pdf", QDate(2025, 5, 1)), "",
         taken("2025")},
        {FolderSystemKind::DateBased, proposal("d.pdf", FileKind::pdf, "2026-06-01_D.pdf", QDate(2026, 6, 1)), "",
         taken("2026")},
        {FolderSystemKind::DateBased, proposal("e.pdf", FileKind::pdf, "2023-01-01_E.pdf", QDate(2023, 1, 1)),
         "2023/2023-01", std::nullopt},
        // "admin" is not "Admin" on Linux.
        {FolderSystemKind::LifeAreas, proposal("f.pdf", FileKind::pdf, "2024-03-01_F.pdf"), "Admin", std::nullopt},
        {FolderSystemKind::LifeAreas, proposal("IMG_1.jpg", FileKind::photo, "2024-03-01_Photo.jpg"), "",
         taken("Photos")},
    };
    for (const auto &c : cases) {
        PlanBuilder::Inputs in = inputs(c.system);
        in.root = root;
        const NameProposal p = at(c.p);
        const auto rows = PlanBuilder::build({p}, in);
        ASSERT_EQ(rows.size(), 1);
        const PlannedChange &row = rows[0];
        const std::string label = p.file.name.toStdString();
        EXPECT_EQ(row.destination, c.destination) << label;
        // A held-back row loses its new name as well as its destination, so the file is left
        // entirely as it is, yet the row stays in the plan and included.
        EXPECT_EQ(row.newName, c.reason ? p.file.name : p.proposedName) << label;
        EXPECT_EQ(row.detail, c.reason) << label;
        EXPECT_TRUE(row.isIncluded) << label;
        EXPECT_EQ(row.note, std::nullopt) << label;
    }

    // Held-back rows take no part in the collision notes of the others.
    PlanBuilder::Inputs in = inputs(FolderSystemKind::DateBased);
    in.root = root;
    // Both want app.dmg in Archive, but held back they keep x.dmg and y.dmg, so they no longer
    // meet.
    const auto rows = PlanBuilder::build({at(proposal("x.dmg", FileKind::installer, "app.dmg")),
                                          at(proposal("y.dmg", FileKind::installer, "app.dmg"))},
                                         in);
    EXPECT_EQ(notes(rows), (QList<std::optional<QString>>{std::nullopt, std::nullopt}));
    EXPECT_EQ(destinations(rows), (QStringList{"", ""}));
}

TEST(PlanBuilderTest, HostileNamesNeverLeaveTheFolder)
{
    // Slashes become dashes and leading dots are cut, so ../../evil.pdf turns into ..-..-evil.pdf
    // and then -..-evil.pdf. When nothing is left, the file keeps its current name. The length
    // limit is 255 bytes, not characters: 251 letters plus .pdf fit exactly, while one letter with
    // 200 combining accents takes 401 bytes and cannot be cut without breaking the character.
    const struct
    {
        QString proposed;
        QString planned;
    } cases[] = {
        {"../../evil.pdf", "-..-evil.pdf"},
        {".hidden.pdf", "hidden.pdf"},
        {"..", "x.pdf"},
        {"a\nb.pdf", "a b.pdf"},
        {"fine.pdf", "fine.pdf"},
        {QString(300, QLatin1Char('n')) + ".pdf", QString(251, QLatin1Char('n')) + ".pdf"},
        // One character too long for a name would leave only the hidden ".pdf".
        {QStringLiteral("a") + QString(200, QChar(0x0301)) + ".pdf", "x.pdf"},
    };
    for (const auto &c : cases) {
        const auto rows = PlanBuilder::build({proposal("x.pdf", FileKind::pdf, c.proposed)}, inputs(std::nullopt));
        EXPECT_EQ(rows[0].newName, c.planned) << c.proposed.toStdString();
    }

    NameProposal trip = proposal("IMG.jpg", FileKind::photo, "IMG.jpg", QDate(2024, 3, 15));
    // The name of a trip folder becomes part of the destination, so it has to be cleaned like a
    // file name. The check looks at whole path segments, since dots inside a longer name do no
    // harm.
    trip.tripFolder = QStringLiteral("../../..");
    for (auto system : {FolderSystemKind::DateBased, FolderSystemKind::LifeAreas, FolderSystemKind::FileType}) {
        const auto rows = PlanBuilder::build({trip}, inputs(system));
        EXPECT_FALSE(rows[0].destination.split('/').contains("..")) << rows[0].destination.toStdString();
        EXPECT_FALSE(rows[0].destination.startsWith('/'));
    }
}

TEST(PlanBuilderTest, CleanedEdits)
{
    // nullopt means the edit is dropped. The extension of the suggested name is added unless the
    // edit already has it in some letter case, so Report.PDF stays as typed. The comparison with
    // the suggestion comes after that step, which is why 2024-03-15_Invoice counts as no change. A
    // suggestion without an extension, such as README, adds nothing.
    const struct
    {
        QString edit;
        QString suggested;
        std::optional<QString> cleaned;
    } cases[] = {
        {"a/b:c", "2024-03-15_Invoice.pdf", "a-b-c.pdf"},
        {"  . . ", "x.pdf", std::nullopt},
        {"", "x.pdf", std::nullopt},
        {"Report.PDF", "x.pdf", "Report.PDF"},
        {"2024-03-15_Invoice.pdf", "2024-03-15_Invoice.pdf", std::nullopt},
        {"2024-03-15_Invoice", "2024-03-15_Invoice.pdf", std::nullopt},
        {"\t..name\t", "x.pdf", "name.pdf"},
        {"line\nfeed", "x.pdf", "line feed.pdf"},
        {"tab\tinside\r", "x.pdf", "tab inside.pdf"},
        {"../../etc/passwd", "x", "-..-etc-passwd"},
        {"..", "x.pdf", std::nullopt},
        {"notes", "README", "notes"},
        {QString(300, QLatin1Char('z')), "x.pdf", QString(251, QLatin1Char('z')) + ".pdf"},
        {". .. y", "x.pdf", "y.pdf"},
        // Nothing usable left: one character too long for a name would leave
        // only ".pdf", an extension holding a control character would be
        // refused. The suggested name stays.
        {QStringLiteral("a") + QString(200, QChar(0x0301)), "x.pdf", std::nullopt},
        {"notes", "x.p\u0001df", std::nullopt},
        {"notes", "x.\u007f", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlanBuilder::cleanedEdit(c.edit, c.suggested), c.cleaned) << c.edit.toStdString();
}

TEST(PlanBuilderTest, LongListsKeepOrderAndMeetAcrossTheList)
{
    // Long enough to be worked on in several pieces: rows keep their
    // proposal's place, and two rows far apart still see each other.
    QList<NameProposal> proposals;
    for (int i = 0; i < 2000; ++i) {
        // 3 and 1983 leave the same remainder when divided by 12, so both files fall in April and
        // really want the same path.
        const QString proposed = i == 3 || i == 1983 ? QStringLiteral("shared.pdf") : QStringLiteral("n%1.pdf").arg(i);
        proposals.append(proposal(QStringLiteral("f%1.pdf").arg(i), FileKind::pdf, proposed, QDate(2024, 1 + i % 12, 5)));
    }
    PlanBuilder::Inputs in = inputs(FolderSystemKind::DateBased);
    // 17 % 12 is 5, which gives June, so this path is exactly where row 17 is headed.
    in.existingPaths = {"2024/2024-06/n17.pdf"};
    const auto rows = PlanBuilder::build(proposals, in);
    ASSERT_EQ(rows.size(), proposals.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].file, proposals[i].file);
        EXPECT_EQ(rows[i].newName, proposals[i].proposedName);
        EXPECT_EQ(rows[i].destination, QStringLiteral("2024/2024-%1").arg(1 + i % 12, 2, 10, QLatin1Char('0')));
        // Every other row must stay without a note, which also shows that neither collision is
        // reported at the wrong index.
        const std::optional<QString> note = i == 3 || i == 1983 ? std::optional(sameName)
            : i == 17                                         ? std::optional(alreadyThere)
                                                              : std::nullopt;
        EXPECT_EQ(rows[i].note, note) << i;
    }
}

// A build that reuses the last one's rows gives what a fresh build gives,
// through exclusions and edits that make and undo collisions, and after the
// inputs themselves change.
TEST(PlanBuilderTest, ReusedRowsMatchAFreshBuild)
{
    // a and b differ only in the day and share the month folder, so giving b the name of a is
    // enough to make them collide.
    const QList<NameProposal> proposals{
        proposal("a.pdf", FileKind::pdf, "2024-03-15_Offer.pdf", QDate(2024, 3, 15)),
        proposal("b.pdf", FileKind::pdf, "2024-03-16_Offer.pdf", QDate(2024, 3, 16)),
        proposal("c.txt", FileKind::document, "2024-03-15_Notes.txt", QDate(2024, 3, 15)),
        proposal("d.txt", FileKind::document, "d.txt"),
    };
    const QString a = folder + "a.pdf", b = folder + "b.pdf", c = folder + "c.txt";
    // Steps build on each other: each changes the inputs the previous one left, so the cache is
    // always one change behind.
    struct Step
    {
        const char *what;
        std::function<void(PlanBuilder::Inputs &)> change;
    } steps[] = {
        {"first build", [](PlanBuilder::Inputs &) {}},
        {"b takes a's name", [&](PlanBuilder::Inputs &in) { in.nameEdits.insert(b, "2024-03-15_Offer.pdf"); }},
        {"a left out", [&](PlanBuilder::Inputs &in) { in.excluded.insert(a); }},
        {"a back in", [&](PlanBuilder::Inputs &in) { in.excluded.remove(a); }},
        {"b edited again", [&](PlanBuilder::Inputs &in) { in.nameEdits.insert(b, "Plan.pdf"); }},
        {"c left out, b's edit gone",
         [&](PlanBuilder::Inputs &in) {
             in.excluded.insert(c);
             in.nameEdits.remove(b);
         }},
        {"another system", [](PlanBuilder::Inputs &in) { in.system = FolderSystemKind::FileType; }},
        {"renaming off", [](PlanBuilder::Inputs &in) { in.options.rename = false; }},
    };
    PlanBuilder::Inputs in = inputs(FolderSystemKind::DateBased);
    PlanBuilder::BuildCache cache;
    for (const Step &step : steps) {
        step.change(in);
        const QList<PlannedChange> reused = PlanBuilder::build(proposals, in, &cache);
        // Built without a cache, this is the reference the reused rows must equal.
        const QList<PlannedChange> fresh = PlanBuilder::build(proposals, in);
        ASSERT_EQ(reused.size(), fresh.size()) << step.what;
        for (qsizetype i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(reused[i].newName, fresh[i].newName) << step.what << " row " << i;
            EXPECT_EQ(reused[i].destination, fresh[i].destination) << step.what << " row " << i;
            // The note is the field most easily left stale, since it can change for a row whose
            // own inputs did not.
            EXPECT_EQ(reused[i].note, fresh[i].note) << step.what << " row " << i;
            EXPECT_EQ(reused[i].detail, fresh[i].detail) << step.what << " row " << i;
            EXPECT_EQ(reused[i].isIncluded, fresh[i].isIncluded) << step.what << " row " << i;
            EXPECT_EQ(reused[i].isNameEdited, fresh[i].isNameEdited) << step.what << " row " << i;
        }
    }
    // The collision the edit made shows in the reused rows too.
    in = inputs(FolderSystemKind::DateBased);
    // Called only to fill the cache with rows free of collisions; the result is not needed.
    PlanBuilder::build(proposals, in, &cache);
    in.nameEdits.insert(b, "2024-03-15_Offer.pdf");
    // Looks at the row of a, although only b was edited: its note has to appear although nothing
    // about a changed.
    EXPECT_EQ(notes(PlanBuilder::build(proposals, in, &cache)).first(), sameName);
}
