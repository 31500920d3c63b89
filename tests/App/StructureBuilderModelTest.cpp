/*
 * Covers the editor for a person's own folder structure and naming pattern. Edits go through
 * StructureBuilderModel into the session's custom structure, which is saved to a file, and the
 * tests compare three views of it: the editor's rows, the session and the file read back. The
 * editor may show a name as it was typed while the file already holds the cleaned one. Until the
 * first edit the editor shows a starter that is not stored anywhere. The last tests cover the
 * example line, the link to the naming guide and the keys a text field keeps.
 */
#include "App/Tidy/SetupScreenModel.h"
#include "App/Tidy/StructureBuilderModel.h"

#include "SessionFixtures.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFile>

namespace {

struct BuilderTest : ::testing::Test {
    SessionHarness h;
    Session *s = nullptr;
    AppShell shell;
    StructureBuilderModel builder;
    // The testers come after the builder in the fixture, so they are destroyed before the models
    // they watch.
    std::unique_ptr<QAbstractItemModelTester> folderTester;
    std::unique_ptr<QAbstractItemModelTester> partTester;

    void SetUp() override
    {
        s = &h.start();
        builder.setSession(s);
        builder.setShell(&shell);
        // Both testers stay attached for the whole test, so the inserts, moves and removals of
        // each edit are checked along the way and a broken one ends the run.
        folderTester = std::make_unique<QAbstractItemModelTester>(
            builder.folders(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        partTester = std::make_unique<QAbstractItemModelTester>(
            builder.parts(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Collects one role over all folder rows as text, top to bottom. Yes/no roles come out as
    // "true" and "false", which is how the tests compare them.
    QStringList folderColumn(const char *role) const
    {
        QStringList values;
        for (int i = 0; i < builder.folderRows()->count(); ++i)
            values << builder.folderRows()->value(i, role).toString();
        return values;
    }
    QStringList partColumn(const char *role) const
    {
        QStringList values;
        for (int i = 0; i < builder.partRows()->count(); ++i)
            values << builder.partRows()->value(i, role).toString();
        return values;
    }
    // Gives -1 when no folder has that name.
    int row(const QString &name) const { return int(folderColumn("name").indexOf(name)); }
    // The structure as the next start of the app reads it.
    CustomStructure saved() const
    {
        // Saving may still be under way after an edit, and reading the file before it ends could
        // give the state before.
        s->waitForSaves();
        const auto stored = CustomStructureStore{h.customFile()}.load();
        EXPECT_TRUE(stored.has_value());
        // A missing file has already failed the check above. The empty structure only keeps the
        // rest of the test from dereferencing nothing.
        return stored.value_or(CustomStructure{});
    }
};

QStringList names(const CustomStructure &structure)
{
    QStringList result;
    for (const auto &folder : structure.folders)
        result << folder.name;
    return result;
}

}

TEST_F(BuilderTest, ShowsTheStarterUntilTheFirstEditStoresIt)
{
    EXPECT_EQ(folderColumn("name"), (QStringList{"Documents", "Invoices", "Photos", "Archive"}));
    EXPECT_EQ(folderColumn("kindsLabel"),
              (QStringList{"Takes: Documents, Other PDFs", "Takes: Invoice names", "Takes: Photos, Screenshots",
                           "Takes: Installers, Other"}));
    // The catch-all is Documents, even though Archive is the folder that takes the kind Other. The
    // two are separate settings.
    EXPECT_EQ(folderColumn("isCatchAll"), (QStringList{"true", "false", "false", "false"}));
    EXPECT_FALSE(s->customStructure().has_value());
    EXPECT_FALSE(QFile::exists(h.customFile()));

    // Remembered across the first edit. If storing the starter built it anew, its folders would
    // get other ids and the editor would lose track of its rows.
    const QString firstId = folderColumn("folderId").first();
    builder.setYearFolders(true);
    ASSERT_TRUE(s->customStructure().has_value());
    EXPECT_TRUE(saved().yearFolders);
    EXPECT_EQ(folderColumn("folderId").first(), firstId) << "the starter's folders keep their identity";
}

TEST_F(BuilderTest, AddsUpToEightFoldersAndNumbersRepeatedNamesWhenSaved)
{
    QStringList focused;
    // The starter has four folders, so the loop runs four times and ends at the limit of eight.
    while (builder.canAdd()) {
        EXPECT_TRUE(builder.capNote().isEmpty());
        builder.addFolder();
        focused << builder.focusedFolder();
        EXPECT_EQ(builder.focusedFolder(), folderColumn("folderId").last()) << "the new name field takes focus";
    }
    EXPECT_EQ(focused.size(), 4);
    EXPECT_EQ(builder.folderRows()->count(), 8);
    EXPECT_EQ(builder.capNote(), QStringLiteral("Up to 8 folders keeps things easy to scan."));
    // Called past canAdd on purpose: the model has to refuse by itself.
    builder.addFolder();
    EXPECT_EQ(builder.folderRows()->count(), 8) << "a ninth folder is refused";

    // The editor shows what was typed; the saved file and the tree the cleaned names.
    EXPECT_EQ(folderColumn("name").mid(4), QStringList(4, QStringLiteral("New folder")));
    EXPECT_EQ(folderColumn("kindsLabel").last(), QStringLiteral("Choose what goes here"));
    // The four equal names get numbers from the second one on. Folder names in one place must
    // differ, so the cleaned list can't keep them as typed.
    const QStringList cleaned{"Documents", "Invoices", "Photos", "Archive",
                              "New folder", "New folder 2", "New folder 3", "New folder 4"};
    EXPECT_EQ(names(saved()), cleaned);
    QStringList tree;
    for (const TreeRow &r : SetupScreenModel::customRows(s->customStructure()))
        tree << r.name;
    EXPECT_EQ(tree, cleaned);
}

TEST_F(BuilderTest, TypedNamesAreCleanedWhileTypingAndWhenCommitted)
{
    // Five characters above the limit of 40.
    const QString long45 = QString(45, QLatin1Char('x'));
    // One character of 13 bytes (a letter with six marks): 45 are cut to 40, then to 19 for 255 bytes.
    const QString heavy = QStringLiteral("x\u0301\u0301\u0301\u0301\u0301\u0301");
    // The length limit counts whole characters, so a letter is not parted from its marks. 40 of
    // them would be 520 bytes; 19 make 247 and still fit into 255, while 20 would make 260.
    const QString wide = heavy.repeated(45);
    struct Case {
        QString typed;
        QString shown;     // while the field has focus
        QString committed; // after Return or leaving the field
    };
    // Typing turns tabs and line breaks into spaces and cuts the length, but leaves spaces at the
    // ends, or nobody could type a second word. Committing does the rest: "  Clients/2024: " loses
    // its outer spaces and gets dashes for the slash and the colon, a leading dot goes, and an
    // empty name turns into "Folder".
    const Case cases[] = {
        {"Tax\tReturns\n", "Tax Returns ", "Tax Returns"},
        {long45, QString(40, QLatin1Char('x')), QString(40, QLatin1Char('x'))},
        {wide, heavy.repeated(19), heavy.repeated(19)},
        {"  Clients/2024: ", "  Clients/2024: ", "Clients-2024-"},
        {"2025", "2025", "2025"},
        {".hidden", ".hidden", "hidden"},
        {"", "", "Folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The same row is renamed in each round, so a case starts from the committed name of the
        // one before.
        builder.rename(1, c.typed);
        EXPECT_EQ(folderColumn("name")[1], c.shown);
        builder.commitName(1);
        EXPECT_EQ(folderColumn("name")[1], c.committed);
        // After committing, the file and the editor agree.
        EXPECT_EQ(names(saved())[1], c.committed);
    }
}

TEST_F(BuilderTest, MovesRemovesAndKeepsTheCatchAll)
{
    EXPECT_EQ(folderColumn("canMoveUp"), (QStringList{"false", "true", "true", "true"}));
    // The first folder can't go up and the last can't go down.
    EXPECT_EQ(folderColumn("canMoveDown"), (QStringList{"true", "true", "true", "false"}));
    // The id tells later that it was really Documents that went, whatever the names are by then.
    const QString documentsId = folderColumn("folderId")[0];

    builder.move(0, +1);
    EXPECT_EQ(folderColumn("name"), (QStringList{"Invoices", "Documents", "Photos", "Archive"}));
    EXPECT_EQ(folderColumn("isCatchAll")[1], QStringLiteral("true")) << "the catch-all travels with its folder";
    // The first folder moved up and the last moved down: both would leave the list, so the order
    // stays.
    builder.move(0, -1);
    builder.move(3, +1);
    EXPECT_EQ(folderColumn("name"), (QStringList{"Invoices", "Documents", "Photos", "Archive"}));

    // Removing the catch-all hands it to the first folder and cleans every name.
    builder.rename(2, QStringLiteral("Pho/tos"));
    builder.rename(3, QString());
    // Row 1 is Documents, the catch-all, since the move above. The two names typed just before
    // were not committed, yet the removal cleans them: "Pho/tos" turns into "Pho-tos" and the
    // empty one into "Folder".
    builder.remove(1);
    EXPECT_EQ(folderColumn("name"), (QStringList{"Invoices", "Pho-tos", "Folder"}));
    EXPECT_EQ(folderColumn("isCatchAll"), (QStringList{"true", "false", "false"}));
    EXPECT_FALSE(folderColumn("folderId").contains(documentsId));

    builder.remove(0);
    builder.remove(0);
    EXPECT_EQ(folderColumn("canRemove"), QStringList{"false"});
    // Only one folder is left. Removing it would leave nothing to take the files that fit nowhere
    // else.
    builder.remove(0);
    EXPECT_EQ(builder.folderRows()->count(), 1) << "the last folder stays";
    EXPECT_EQ(folderColumn("isCatchAll"), QStringList{"true"});

    // Only checking another folder moves the catch-all; unchecking does nothing.
    builder.addFolder();
    // There has to be a catch-all at all times, so it can be handed on but not switched off.
    builder.setCatchAll(0, false);
    EXPECT_EQ(folderColumn("isCatchAll"), (QStringList{"true", "false"}));
    builder.setCatchAll(1, true);
    EXPECT_EQ(folderColumn("isCatchAll"), (QStringList{"false", "true"}));
}

TEST_F(BuilderTest, AKindBelongsToOneFolderAtMost)
{
    const int photos = row(QStringLiteral("Photos"));
    const int archive = row(QStringLiteral("Archive"));
    // Photos holds the kind at this point. Turning it on for Archive takes it away there and puts
    // it at the end of Archive's list.
    builder.setKind(archive, QStringLiteral("photo"), true);
    EXPECT_EQ(folderColumn("kindsLabel")[photos], QStringLiteral("Takes: Screenshots"));
    EXPECT_EQ(folderColumn("kindsLabel")[archive], QStringLiteral("Takes: Installers, Other, Photos"))
        << "kinds in the order they were turned on";

    const QVariantList menu = builder.kindMenu(photos);
    // The menu lists the same seven kinds for any folder, in a fixed order with Screenshots first,
    // whatever order the folder's own label has. That is why the test can pick entries by index.
    ASSERT_EQ(menu.size(), 7);
    // A kind held by another folder stays on offer and says where it is now, as checking it would
    // move it.
    EXPECT_EQ(menu[1].toMap().value("title").toString(), QStringLiteral("Photos (now in Archive)"));
    EXPECT_FALSE(menu[1].toMap().value("checked").toBool());
    EXPECT_EQ(menu[0].toMap().value("title").toString(), QStringLiteral("Screenshots"));
    EXPECT_TRUE(menu[0].toMap().value("checked").toBool());

    // Turning the kind off doesn't give it back to the folder it came from.
    builder.setKind(archive, QStringLiteral("photo"), false);
    EXPECT_EQ(builder.kindMenu(photos)[1].toMap().value("title").toString(), QStringLiteral("Photos"));
    for (const QString &label : folderColumn("kindsLabel"))
        EXPECT_FALSE(label.contains(QStringLiteral("Photos"))) << "taken off, the kind is in no folder";
    // An unknown kind is ignored, and the menu keeps its seven entries.
    builder.setKind(archive, QStringLiteral("nonsense"), true);
    EXPECT_EQ(builder.kindMenu(archive).size(), 7);
}

TEST_F(BuilderTest, StartingAgainFollowsTheSuggestion)
{
    struct Case {
        std::optional<Thinking> thinking;
        QStringList folders;
        bool years;
    };
    // Without an answer the plain starter comes back. Thinking in dates adds year folders to it,
    // and being unsure splits the pictures into Images and Screenshots.
    const Case cases[] = {
        {std::nullopt, {"Documents", "Invoices", "Photos", "Archive"}, false},
        {Thinking::Dates, {"Documents", "Invoices", "Photos", "Archive"}, true},
        {Thinking::Unsure, {"Documents", "Invoices", "Images", "Screenshots", "Archive"}, false},
    };
    for (const Case &c : cases) {
        s->setAnswers({Purpose::Work, c.thinking, Finding::Browse});
        // A changed folder and a missing name part make sure there is something to undo. The part
        // also shows in the sample, which must name Telekom again afterwards.
        builder.rename(0, QStringLiteral("Edited"));
        builder.setPart(QStringLiteral("who"), false);
        builder.startAgain();
        EXPECT_EQ(folderColumn("name"), c.folders);
        EXPECT_EQ(builder.yearFolders(), c.years);
        EXPECT_EQ(folderColumn("isCatchAll").first(), QStringLiteral("true"));
        EXPECT_EQ(builder.sampleName(), QStringLiteral("2026-11-12_Telekom_Invoice.pdf"));
    }
}

TEST_F(BuilderTest, NamePartsToggleAndMoveWithTheLiveExample)
{
    // The steps build on each other: a row gives the state after its own operation on top of all
    // the ones before, so their order can't be changed.
    struct Step {
        const char *op; // "on:part", "off:part", "move:position:offset"
        const char *sample;
        const char *rows;      // part order on screen
        const char *included;  // x = in the pattern
    };
    // Parts in the pattern come first in their own order, and those left out follow in the fixed
    // order date, who, what, number. A part turned on again joins the end of the pattern, as
    // "on:who" shows. "move:2:1" does nothing because who is already the last included part,
    // though a row follows it. "off:what" is refused, and number adds nothing to the sample.
    const Step steps[] = {
        {"", "2026-11-12_Telekom_Invoice.pdf", "date who what number", "xxxx"},
        {"off:who", "2026-11-12_Invoice.pdf", "date what number who", "xxx."},
        {"on:who", "2026-11-12_Invoice_Telekom.pdf", "date what number who", "xxxx"},
        {"off:number", "2026-11-12_Invoice_Telekom.pdf", "date what who number", "xxx."},
        {"move:0:1", "Invoice_2026-11-12_Telekom.pdf", "what date who number", "xxx."},
        {"move:0:-1", "Invoice_2026-11-12_Telekom.pdf", "what date who number", "xxx."},
        {"move:2:1", "Invoice_2026-11-12_Telekom.pdf", "what date who number", "xxx."},
        {"off:what", "Invoice_2026-11-12_Telekom.pdf", "what date who number", "xxx."},
        {"off:date", "Invoice_Telekom.pdf", "what who date number", "xx.."},
        {"off:who", "Invoice.pdf", "what date who number", "x..."},
        {"on:what", "Invoice.pdf", "what date who number", "x..."},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.op);
        // The empty first step splits into one empty text, so op[0] exists, no branch applies and
        // the untouched state is checked.
        const QStringList op = QString::fromLatin1(step.op).split(QLatin1Char(':'));
        if (op[0] == QLatin1String("on") || op[0] == QLatin1String("off"))
            builder.setPart(op[1], op[0] == QLatin1String("on"));
        else if (op[0] == QLatin1String("move"))
            builder.movePart(op[1].toInt(), op[2].toInt());
        EXPECT_EQ(builder.sampleName(), QString::fromLatin1(step.sample));
        EXPECT_EQ(partColumn("part").join(QLatin1Char(' ')), QString::fromLatin1(step.rows));
        // The same shorthand as in the table, one character per row on screen.
        QString included;
        for (const QString &v : partColumn("included"))
            included += v == QLatin1String("true") ? QLatin1Char('x') : QLatin1Char('.');
        EXPECT_EQ(included, QString::fromLatin1(step.included));
    }
    // Only "What it is" is left: it is locked and can move nowhere.
    EXPECT_EQ(partColumn("locked"), (QStringList{"true", "false", "false", "false"}));
    // The included part has no other to trade places with, and parts left out of the pattern have
    // no place in it to change.
    EXPECT_EQ(partColumn("canMoveEarlier"), (QStringList{"false", "false", "false", "false"}));
    EXPECT_EQ(partColumn("canMoveLater"), (QStringList{"false", "false", "false", "false"}));
    // The file keeps only the included parts, so the order of the others on screen is not stored.
    EXPECT_EQ(saved().naming.parts, QList<NamePart>{NamePart::what});
}

TEST(StructureBuilder, TheExampleLineRendersAScannedFileWithThePattern)
{
    SessionWorld w;
    // The date stands at the end of the name, so finding it at the front of the new name proves
    // that the pattern was applied.
    sessionWriteFile(w.path(QStringLiteral("Scans/Rechnung Telekom 2026-03-02.pdf")));
    w.startScanned({w.path(QStringLiteral("Scans"))});
    StructureBuilderModel builder;
    builder.setSession(w.s);
    ASSERT_TRUE(builder.hasFileExample());
    EXPECT_EQ(builder.fileExampleName(), QStringLiteral("Rechnung Telekom 2026-03-02.pdf"));
    const QString before = builder.fileExampleRenamed();
    EXPECT_TRUE(before.startsWith(QStringLiteral("2026-03-02_"))) << before.toStdString();
    // Trades the date with the part after it, and the example line has to follow at once.
    builder.movePart(0, 1);
    EXPECT_NE(builder.fileExampleRenamed(), before);
    EXPECT_FALSE(builder.fileExampleRenamed().startsWith(QStringLiteral("2026-03-02")));

    SessionHarness none;
    StructureBuilderModel bare;
    bare.setSession(&none.start());
    // Without a scan the built-in examples stand in; the line shows one when they have parts.
    const QList<NameProposal> builtIn = bare.session()->nameExamples();
    // The expected answer is computed from the session's own examples, so the check holds whether
    // or not one of them has parts.
    EXPECT_EQ(bare.hasFileExample(),
              std::any_of(builtIn.cbegin(), builtIn.cend(), [](const NameProposal &p) { return p.parts.has_value(); }));
}

TEST(StructureBuilder, TheNamingLinkOpensTheGuide)
{
    // No session is set: the link needs only the shell, where it switches the space and picks the
    // guide.
    AppShell shell;
    StructureBuilderModel builder;
    builder.setShell(&shell);
    builder.openNamingGuide();
    EXPECT_EQ(shell.space(), Space::learn);
    EXPECT_EQ(shell.openGuide(), GuideID::goodName);
}

TEST(StructureBuilder, TextFieldsKeepReturnAndDigitsFromShortcuts)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool kept;
    };
    // Plain typing stays in the field, and so do Return and digits, which would otherwise act as
    // shortcuts. The keypad flag only says where a key sits and changes nothing. With Control held
    // the key goes on to the shortcuts, as Escape and Tab do without it.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_2, Qt::NoModifier, true},
        {Qt::Key_5, Qt::KeypadModifier, true},
        {Qt::Key_A, Qt::ShiftModifier, true},
        {Qt::Key_Escape, Qt::NoModifier, false},
        {Qt::Key_Return, Qt::ControlModifier, false},
        {Qt::Key_1, Qt::ControlModifier, false},
        {Qt::Key_Tab, Qt::NoModifier, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StructureBuilderModel::fieldKeepsKey(c.key, int(c.modifiers)), c.kept) << c.key << " " << int(c.modifiers);
}
