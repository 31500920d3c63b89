/*
 * Checks where the sorter puts a file and which reason it gives. A context is built once from the
 * whole file list, the existing folders and the known copies; it holds shared projects, design
 * files and facts about each name. The destination of a single file then comes from that context,
 * the type read from its text, its trip and the projectsFirst switch. The tests go from splitting
 * names into words, through topics and plain rules, to projects and the cache that keeps a context
 * until its inputs change.
 */
#include "Services/TypeSorter.h"

#include <gtest/gtest.h>

namespace {

// Builds a record without touching the disk. The url follows from the name, and projects and
// copies are looked up by url, so two records with the same name stand for the same file.
ScannedFile file(const QString &name, FileKind kind = FileKind::other)
{
    ScannedFile f;
    f.url = QStringLiteral("/home/u/Downloads/") + name;
    f.name = name;
    f.kind = kind;
    return f;
}

// Puts the two rarely used arguments last, so most checks can leave out the document type and the
// trip.
SortDestination sorted(const ScannedFile &f, const TypeSortContext &context, bool projectsFirst,
                       std::optional<DocType> docType = {}, std::optional<QString> trip = {})
{
    return TypeSorter::destination(f, docType, trip, context, projectsFirst);
}

// The reason is part of the comparison: without one, the sorter must give none either.
SortDestination to(const QString &folder, std::optional<QString> reason = std::nullopt)
{
    return {folder, reason};
}

} // namespace

TEST(TypeSorterTest, WordsSplitAtNonWordCharactersDigitsAndCamelCase)
{
    // Digits are split off in both modes, but joined words only when splitJoined is set. The split
    // comes where a small letter meets a capital, so "iPhone12Pro" gives i, Phone, 12, Pro, while
    // "PDFReport" stays whole. A combining accent stays with its letter and is not merged into it.
    // The last row holds a digit that takes two UTF-16 units and must not be cut in half.
    const struct
    {
        QString text;
        bool splitJoined;
        QStringList words;
    } cases[] = {
        {"2024Rechnung_Telekom-final", false, {"2024", "Rechnung", "Telekom", "final"}},
        {"BoardingPass", false, {"BoardingPass"}},
        {"BoardingPass", true, {"Boarding", "Pass"}},
        {"PDFReport", true, {"PDFReport"}},
        {"iPhone12Pro", true, {"i", "Phone", "12", "Pro"}},
        {"  --  ", true, {}},
        {QStringLiteral("Ärztin Befund·Köln"), true, {QStringLiteral("Ärztin"), "Befund", QStringLiteral("Köln")}},
        {QStringLiteral("Caf\u00e9 Cafe\u0301"), false, {QStringLiteral("Caf\u00e9"), QStringLiteral("Cafe\u0301")}},
        {QStringLiteral("x\U0001D7D8y"), false, {"x", QStringLiteral("\U0001D7D8"), "y"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypeSorter::words(c.text, c.splitJoined), c.words) << c.text.toStdString();
}

TEST(TypeSorterTest, TopicsFromNameWords)
{
    // A topic word has to match a word of the name, not just a piece of it: "Berechnung" and
    // "Steuerung" give nothing, nor does the plural "invoices". Digits and capitals end a word, so
    // "Steuerbescheid2022" and "BoardingPass" do match. Some entries span two words, such as "bank
    // statement". The match keeps the spelling used in the name, because it is shown to the user
    // as the reason.
    const struct
    {
        QString name;
        std::optional<TopicMatch> match;
    } cases[] = {
        {"Steuer 2023.pdf", TopicMatch{"Taxes & Admin", "Steuer"}},
        // The first table word found anywhere wins, not the first word of the name.
        {"hotel invoice.pdf", TopicMatch{"Taxes & Admin", "invoice"}},
        {"BoardingPass_LH.pdf", TopicMatch{"Travel", "Boarding"}},
        {"my bank statement.pdf", TopicMatch{"Taxes & Admin", "bank statement"}},
        {"E Ticket Berlin.pdf", TopicMatch{"Travel", "E Ticket"}},
        {"Steuerbescheid2022.pdf", TopicMatch{"Taxes & Admin", "Steuerbescheid"}},
        {"Steuerung Motor.pdf", std::nullopt},
        {"Berechnung.xlsx", std::nullopt},
        {"Hausarztbrief.pdf", TopicMatch{"Health", "Hausarztbrief"}},
        {QStringLiteral("Röntgen Knie.jpg"), TopicMatch{"Health", QStringLiteral("Röntgen")}},
        {"Holiday.pdf", std::nullopt},
        {"tax", TopicMatch{"Taxes & Admin", "tax"}},
        {"invoices.pdf", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypeSorter::topic(c.name), c.match) << c.name.toStdString();
}

TEST(TypeSorterTest, RulesWithoutContext)
{
    // No projects, copies or design files, so only the file itself, its document type and its trip
    // can decide.
    const TypeSortContext none = TypeSortContext::empty();
    // Topic words count for documents but not for every format: "Vertrag.mp4" goes to Videos and
    // "flight.zip" to ZIP. An archive counts as an app download when its name carries a version or
    // a platform. A trip adds a subfolder for photos but not for screenshots. Its name is made fit
    // for a single folder: "../../x" becomes "-..-x", with no slash left that could lead out of
    // Images.
    const struct
    {
        ScannedFile file;
        std::optional<DocType> docType;
        std::optional<QString> trip;
        SortDestination expected;
    } cases[] = {
        {file("scan.pdf", FileKind::pdf), DocType::invoice, {}, to("Taxes & Admin", "Read from the document")},
        // The type read from the text wins over a topic word in the name.
        {file("Flight booking.pdf", FileKind::pdf), {}, {}, to("Travel", "Word in name: Flight")},
        {file("Flight booking.pdf", FileKind::pdf), DocType::receipt, {}, to("Taxes & Admin", "Read from the document")},
        {file("Befund Dr Meier.pdf", FileKind::pdf), DocType::contract, {}, to("Taxes & Admin", "Read from the document")},
        {file("Steuer 2023.pdf", FileKind::pdf), DocType::invoice, {}, to("Taxes & Admin", "Read from the document")},
        {file("Vertrag Miete.docx", FileKind::document), {}, {}, to("Taxes & Admin", "Word in name: Vertrag")},
        {file("Vertrag.mp4"), {}, {}, to("Videos")},
        {file("flight.zip"), {}, {}, to("ZIP")},
        {file("Tool-1.2.zip"), {}, {}, to("Installers", "Looks like an app download")},
        {file("tool_macos_arm64.zip"), {}, {}, to("Installers", "Looks like an app download")},
        {file("holiday pictures.zip"), {}, {}, to("ZIP")},
        {file("Setup.dmg", FileKind::installer), {}, {}, to("Installers")},
        {file("poster.psd"), {}, {}, to("Design")},
        {file("logo.png", FileKind::photo), {}, {}, to("Images")},
        {file("IMG_1234.JPG", FileKind::photo), {}, QStringLiteral("2024-03-MADEIRA"), to("Images/2024-03-MADEIRA")},
        {file("Screenshot 1.png", FileKind::screenshot), {}, QStringLiteral("2024-03-MADEIRA"), to("Screenshots")},
        {file("IMG_1234.JPG", FileKind::photo), {}, QStringLiteral("../../x"), to("Images/-..-x")},
        {file("song.flac"), {}, {}, to("MP3")},
        {file("README"), {}, {}, to("Other")},
    };
    for (const auto &c : cases) {
        // Without projects the switch has nothing to put first, so both settings must agree.
        for (bool projectsFirst : {false, true})
            EXPECT_EQ(sorted(c.file, none, projectsFirst, c.docType, c.trip), c.expected) << c.file.name.toStdString();
    }
}

TEST(TypeSorterTest, WebAssetsGoToDesignOnlyNextToDesignSources)
{
    // The .fig file is the one design source here. The others are a web asset by name, a file in a
    // design format, an ordinary photo and a second design format.
    const QList<ScannedFile> files{file("site.fig"), file("heroBanner.png", FileKind::photo),
                                   file("logo-dark.svg"), file("holiday.jpg", FileKind::photo),
                                   file("brand.afpub")};
    const TypeSortContext withDesign = TypeSorter::context(files, {}, {});
    EXPECT_TRUE(withDesign.hasDesignFiles);
    // "hero" or "banner" is only found once the joined name is split.
    EXPECT_EQ(sorted(files[1], withDesign, false), to("Design", "Web asset next to design files"));
    EXPECT_EQ(sorted(files[2], withDesign, false), to("Design"));
    EXPECT_EQ(sorted(files[3], withDesign, false), to("Images"));
    // Not in the list the context was built from, and still sorted. An asset word alone is not
    // enough, as the .gif stays with the images.
    EXPECT_EQ(sorted(file("logo.gif", FileKind::photo), withDesign, false), to("Images"));

    // svg and afpub are design files but not design sources.
    const TypeSortContext without = TypeSorter::context({files[1], files[2], files[4]}, {}, {});
    EXPECT_FALSE(without.hasDesignFiles);
    // The same file as before; only the missing design source changes its folder.
    EXPECT_EQ(sorted(files[1], without, false), to("Images"));
}

TEST(TypeSorterTest, ProjectsFromSharedWordsAndExistingFolders)
{
    // The order matters, as the cases below pick files by index. Acme has four counted files at 0
    // to 3, a screenshot at 4 and a copy at 14. Nordlicht has four files in two formats, Wedding
    // four in just one.
    const QList<ScannedFile> files{
        file("Acme offer.pdf", FileKind::pdf),
        file("acme logo.png", FileKind::photo),
        file("ACME budget.xlsx", FileKind::document),
        file("Acme invoice.pdf", FileKind::invoice),
        file("Screenshot acme.png", FileKind::screenshot),
        file("nordlicht a.pdf", FileKind::pdf),
        file("nordlicht b.pdf", FileKind::pdf),
        file("nordlicht c.pdf", FileKind::pdf),
        file("nordlicht d.docx", FileKind::document),
        file("wedding a.pdf", FileKind::pdf),
        file("wedding b.pdf", FileKind::pdf),
        file("wedding c.pdf", FileKind::pdf),
        file("wedding d.pdf", FileKind::pdf),
        file("Zephyr plan.txt"),
        file("acme copy.pdf", FileKind::pdf),
    };
    // Maps the url of the copy to the name of the file it repeats.
    const QHash<QString, QString> duplicates{{files[14].url, "Acme offer.pdf"}};
    // Only two of these can be project folders. Dropped are the name of two words, one of the
    // sorter's own folders and the name of two letters. "Old" and "old" differ only in case, and
    // the later one stays.
    const QStringList existing{"Zephyr", "Two Words", "Images", "ab", "Old", "old"};
    const TypeSortContext context = TypeSorter::context(files, existing, duplicates);

    EXPECT_EQ(context.existingProjectFolders, (QSet<QString>{"Zephyr", "old"}));
    EXPECT_EQ(context.projectSizes.value("Acme"), 5) << "four counted files and the screenshot";
    EXPECT_EQ(context.projectSizes.value("Nordlicht"), 4);
    EXPECT_FALSE(context.projectSizes.contains("Wedding")) << "four files of one format";

    // The number shown is the project's full size of 5, with the screenshot, although only four
    // files count towards making it a project.
    const QString acme4 = QStringLiteral("Shared by 5 files: Acme");
    // Each row gives the result with projectsFirst off and then on. Only index 3 differs: its name
    // has a topic word, which wins when it is off. Being a copy beats a project in both.
    const struct
    {
        int index;
        SortDestination fileType;
        SortDestination projects;
    } cases[] = {
        {0, to("Acme", acme4), to("Acme", acme4)},
        // Topic and format rules come before projects in the file-type system.
        {3, to("Taxes & Admin", "Word in name: invoice"), to("Acme", acme4)},
        {4, to("Acme", acme4), to("Acme", acme4)},
        {5, to("Nordlicht", "Shared by 4 files: Nordlicht"), to("Nordlicht", "Shared by 4 files: Nordlicht")},
        {9, to("PDF"), to("PDF")},
        {13, to("Zephyr", "Matches your folder Zephyr"), to("Zephyr", "Matches your folder Zephyr")},
        {14, to("Duplicates", "Same content as Acme offer.pdf"), to("Duplicates", "Same content as Acme offer.pdf")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sorted(files[c.index], context, false), c.fileType) << files[c.index].name.toStdString();
        EXPECT_EQ(sorted(files[c.index], context, true), c.projects) << files[c.index].name.toStdString();
    }

    // A document read as an invoice still goes to its project first in the project system.
    EXPECT_EQ(sorted(files[0], context, true, DocType::invoice), to("Acme", acme4));
    EXPECT_EQ(sorted(files[0], context, false, DocType::invoice), to("Taxes & Admin", "Read from the document"));

    // Copies and projects don't cost a copy of every file's name facts.
    const TypeSorter::FolderFacts folder = TypeSorter::folderFacts(files, existing);
    // Holds only while both share one block of data, so contextFrom must not change the facts it
    // is given. folderFacts takes no copies, which lets its result serve again when only those
    // change.
    EXPECT_TRUE(TypeSorter::contextFrom(files, folder, duplicates).facts.isSharedWith(folder.facts));
}

TEST(TypeSorterTest, ProjectThresholdsAndTies)
{
    // Names ending in .pdf become PDFs and the rest documents, so a mix of endings supplies the
    // second format a project needs.
    auto files = [](const QStringList &names) {
        QList<ScannedFile> list;
        for (const QString &name : names)
            list << file(name, name.endsWith(".pdf") ? FileKind::pdf : FileKind::document);
        return list;
    };
    // Three files are not enough.
    EXPECT_TRUE(TypeSorter::context(files({"kite a.pdf", "kite b.docx", "kite c.pdf"}), {}, {}).projects.isEmpty());
    // Copies do not count.
    const QList<ScannedFile> withCopy = files({"kite a.pdf", "kite b.docx", "kite c.pdf", "kite d.pdf"});
    // The fourth file would complete the project, but as a copy it leaves only three that count.
    EXPECT_TRUE(TypeSorter::context(withCopy, {}, {{withCopy[3].url, "kite a.pdf"}}).projects.isEmpty());
    // Equal counts: the smaller word wins; stop words and own folder names never count.
    const QList<ScannedFile> tie =
        files({"kite bolt a.pdf", "kite bolt b.docx", "kite bolt c.pdf", "kite bolt d.pdf", "final invoices draft.pdf",
               "final invoices e.docx", "final invoices f.pdf", "final invoices g.docx"});
    const TypeSortContext context = TypeSorter::context(tie, {}, {});
    // Kite and bolt are both in four files, and "bolt" sorts first.
    EXPECT_EQ(context.projects.value(tie[0].url), "Bolt");
    // "final" and "invoices" are in four files of two formats as well, so numbers alone would have
    // made them projects.
    EXPECT_FALSE(context.projects.contains(tie[4].url));
    // The higher count wins over the smaller word.
    const QList<ScannedFile> counts = files({"kite bolt a.pdf", "kite bolt b.docx", "kite bolt c.pdf",
                                             "kite bolt d.pdf", "kite e.pdf"});
    // Kite is now in five files and bolt in four.
    EXPECT_EQ(TypeSorter::context(counts, {}, {}).projects.value(counts[0].url), "Kite");
    // A hidden folder is never a project folder, nor one the apply would refuse to move into.
    const QList<ScannedFile> hidden = files({"secret plan.txt"});
    // The file name contains the word "secret" each time, so only the form of the folder name can
    // rule out a match.
    for (const char *folder : {".secret", "secret:", ":secret"})
        EXPECT_TRUE(TypeSorter::context(hidden, {folder}, {}).projects.isEmpty()) << folder;
    // Of two existing folders in one name, the smaller word decides.
    const QList<ScannedFile> both = files({"zulu alpha notes.txt"});
    // Zulu comes first both in the file name and in the folder list, yet neither order counts.
    EXPECT_EQ(TypeSorter::context(both, {"Zulu", "Alpha"}, {}).projects.value(both[0].url), "Alpha");
}

TEST(TypeSorterTest, FactsOfAnotherFileRecordAreNotUsed)
{
    // The context knew this path as a PDF; the record now says screenshot.
    const ScannedFile before = file("Steuer 2023.pdf", FileKind::pdf);
    // The facts stored for this path belong to the record as it is now, a PDF.
    const TypeSortContext context = TypeSorter::context({before}, {}, {});
    EXPECT_EQ(sorted(before, context, false), to("Taxes & Admin", "Word in name: Steuer"));
    ScannedFile now = before;
    // The url stays the same, so a lookup by path alone would still find the old facts and sort by
    // the word "Steuer".
    now.kind = FileKind::screenshot;
    EXPECT_EQ(sorted(now, context, false), to("Screenshots"));
}

// The builds counter shows whether a call reused the kept context or made a new one. Each step
// changes one input at most, so a rebuild can be traced to it.
TEST(TypeSorterTest, ContextCacheRebuildsOnlyWhenInputsChange)
{
    const QList<ScannedFile> files{file("a.pdf", FileKind::pdf), file("Zephyr b.pdf", FileKind::pdf)};
    const QStringList folders{"Zephyr"};
    TypeSorter::ContextCache cache;
    const TypeSortContext first = cache.context(files, folders, {});
    EXPECT_EQ(first.projects.value(files[1].url), "Zephyr");
    cache.context(files, folders, {});
    // The second call had equal inputs and was answered without a build.
    EXPECT_EQ(cache.builds(), 1);
    const QHash<QString, QString> copies{{files[1].url, "a.pdf"}};
    // As a copy, the only file that matched the Zephyr folder no longer belongs to a project. A
    // stale context would still list it.
    EXPECT_TRUE(cache.context(files, folders, copies).projects.isEmpty());
    EXPECT_EQ(cache.builds(), 2);
    // Now only the folder list differs from the last call, which is enough for a third build.
    cache.context(files, QStringList{}, copies);
    EXPECT_EQ(cache.builds(), 3);
}
