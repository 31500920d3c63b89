/*
 * Checks how a custom folder structure is started, cleaned, turned into destination paths and
 * stored as JSON. Cleaning is the centre of it: it makes names safe and distinct, gives each kind
 * of file to one folder and repairs the catch-all, and its result must survive a second cleaning
 * and a trip through JSON unchanged. Destinations make names safe once more, so they also hold for
 * a structure that was never cleaned. Reading JSON is strict: one bad field rejects the whole
 * structure.
 */
#include "Models/CustomStructure.h"
#include "Services/StructureRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QStringList folderNames(const CustomStructure &s)
{
    QStringList names;
    for (const auto &f : s.folders)
        names << f.name;
    return names;
}

CustomStructure::Folder folder(const QString &name, QList<FileKind> kinds = {})
{
    // A fresh id each time lets tests tell folders with equal names apart.
    return {QUuid::createUuid(), name, std::move(kinds)};
}

CustomStructure structure(QList<CustomStructure::Folder> folders)
{
    CustomStructure s;
    s.folders = std::move(folders);
    // The first folder is the catch-all, so cleaning has nothing to repair there unless a test
    // changes it. An empty list leaves the id at its default.
    if (!s.folders.isEmpty())
        s.catchAllID = s.folders.first().id;
    return s;
}

const QTimeZone berlin("Europe/Berlin");
// Built from the zone above, so it must stay below it: globals in one file are initialised in the
// order they are declared.
const ZoneDays berlinDays(berlin);

} // namespace

TEST(CustomStructureTest, StarterStructures)
{
    struct Case
    {
        std::optional<FolderSystemKind> system;
        std::optional<Purpose> purpose;
        QStringList names;
        bool yearFolders;
    };
    // The purpose shows in the LifeAreas rows, where it names the first folder: Personal, Work, or
    // Admin for both and for none. Only the DateBased row turns year folders on.
    const QList<Case> cases{
        {std::nullopt, std::nullopt, {"Documents", "Invoices", "Photos", "Archive"}, false},
        {FolderSystemKind::DateBased, Purpose::Work, {"Documents", "Invoices", "Photos", "Archive"}, true},
        {FolderSystemKind::ProjectClient, std::nullopt, {"Documents", "Projects", "Images", "Screenshots", "Archive"},
         false},
        {FolderSystemKind::LifeAreas, Purpose::Personal, {"Personal", "Invoices", "Photos", "Screenshots", "Archive"},
         false},
        {FolderSystemKind::LifeAreas, Purpose::Work, {"Work", "Invoices", "Photos", "Screenshots", "Archive"}, false},
        {FolderSystemKind::LifeAreas, Purpose::Both, {"Admin", "Invoices", "Photos", "Screenshots", "Archive"}, false},
        {FolderSystemKind::LifeAreas, std::nullopt, {"Admin", "Invoices", "Photos", "Screenshots", "Archive"}, false},
        {FolderSystemKind::FileType, std::nullopt, {"Documents", "Invoices", "Images", "Screenshots", "Archive"},
         false},
    };
    for (const Case &c : cases) {
        const CustomStructure s = CustomStructure::starting(c.system, {c.purpose, Thinking::Dates, Finding::Search});
        EXPECT_EQ(folderNames(s), c.names);
        EXPECT_EQ(s.yearFolders, c.yearFolders);
        EXPECT_EQ(s.catchAllID, s.folders.first().id);
        EXPECT_EQ(s.naming, NamePattern::standard());
        // Equality covers the ids too, so cleaning must not hand out new ones to folders that need
        // no repair.
        EXPECT_EQ(StructureRules::cleaned(s), s) << "a starter is already clean";
    }

    // This starter has no Invoices folder, so an invoice lands in Documents, the catch-all.
    // Archive is not the catch-all, so it gets the kind "other" only by listing it.
    const CustomStructure projects = CustomStructure::starting(FolderSystemKind::ProjectClient, {});
    EXPECT_EQ(projects.folder(FileKind::invoice).name, "Documents");
    EXPECT_EQ(projects.folder(FileKind::other).name, "Archive");
    const CustomStructure dates = CustomStructure::starting(FolderSystemKind::DateBased, {});
    // With no Screenshots folder in this starter, Photos takes them.
    EXPECT_EQ(dates.folder(FileKind::screenshot).name, "Photos");
    EXPECT_NE(dates.folders[0].id, dates.folders[1].id);
}

TEST(CustomStructureTest, SafeNameTable)
{
    // 39 letters and digits, a space, then five more letters. A cut at 40 ends on the space, which
    // is trimmed, so 39 characters are left.
    const QString fortyFive = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789abc DEFGH");
    // Slashes and colons become dashes, control characters become spaces, and leading dots and
    // outer spaces go; "Folder" stands in when nothing is left. So "../../etc" loses its first two
    // dots and becomes "-..-etc", while the dots further in stay. Half of a surrogate pair becomes
    // the replacement character.
    const struct
    {
        QString typed;
        QString safe;
    } cases[] = {
        {"a/b:c", "a-b-c"},
        {"...", "Folder"},
        {"   ", "Folder"},
        {"", "Folder"},
        {"  Taxes  ", "Taxes"},
        {"..hidden", "hidden"},
        {". x", "x"},
        {" . .. x ", "x"},
        {"../../etc", "-..-etc"},
        {"/", "-"},
        {"line\nbreak", "line break"},
        {"tab\there\x1b", "tab here"},
        {QStringLiteral("nul\u0000x"), "nul x"},
        // Cut on a space: the space goes too, or the next cleaning would trim it.
        {fortyFive, fortyFive.left(39)},
        {"Receipts" + QString(40, ' ') + "old", "Receipts"},
        {QStringLiteral("é").repeated(45), QStringLiteral("é").repeated(40)},
        {QStringLiteral("Fotos") + QChar(0xD800), QStringLiteral("Fotos\uFFFD")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StructureRules::safeName(c.typed), c.safe) << c.typed.toStdString();
    // Guards the test data: if the text were edited so that the cut no longer fell on a space, its
    // row above would stop testing the trim.
    EXPECT_TRUE(fortyFive.left(40).endsWith(QLatin1Char(' ')));

    // Forty characters of many code units each must still fit one file name.
    const QString heavy = QStringLiteral("e\u0301\u0302\u0303\u0304\u0305").repeated(45);
    // Each character is an "e" and five marks, 1 + 5 × 2 = 11 bytes in UTF-8. Forty of them would
    // take 440 bytes, so the limit of 255 bytes has to cut earlier than the limit of forty
    // characters.
    const QString safe = StructureRules::safeName(heavy);
    EXPECT_LE(safe.toUtf8().size(), 255);
    EXPECT_FALSE(safe.isEmpty());
    // The result must be a plain prefix, with nothing replaced or added.
    EXPECT_TRUE(heavy.startsWith(safe));
}

TEST(CustomStructureTest, CleaningNormalises)
{
    // No folders, and a catch-all id that matches nothing: cleaning adds one folder and points the
    // catch-all at it.
    CustomStructure empty;
    empty.catchAllID = QUuid::createUuid();
    const CustomStructure one = StructureRules::cleaned(empty);
    ASSERT_EQ(one.folders.size(), 1);
    EXPECT_EQ(one.folders[0].name, "Documents");
    EXPECT_EQ(one.catchAllID, one.folders[0].id);

    // Eight folders are the most a structure keeps; the later ones are dropped.
    QList<CustomStructure::Folder> ten;
    for (int i = 0; i < 10; ++i)
        ten << folder(QStringLiteral("F%1").arg(i));
    EXPECT_EQ(folderNames(StructureRules::cleaned(structure(ten))),
              (QStringList{"F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7"}));

    // Names are compared without regard to case, but each keeps its own spelling in front of the
    // number.
    EXPECT_EQ(folderNames(StructureRules::cleaned(structure({folder("Work"), folder("work"), folder("WORK")}))),
              (QStringList{"Work", "work 2", "WORK 3"}));
    // Names are made safe before they are compared: all three become "a-b", though no two were
    // typed alike.
    EXPECT_EQ(folderNames(StructureRules::cleaned(structure({folder("a/b"), folder("a:b"), folder("..a-b")}))),
              (QStringList{"a-b", "a-b 2", "a-b 3"}));
    // The number counts towards the forty characters, so the second name is cut to 38 to make room
    // for " 2".
    const QString long45 = QString(45, QLatin1Char('x'));
    EXPECT_EQ(folderNames(StructureRules::cleaned(structure({folder(long45), folder(long45)}))),
              (QStringList{QString(40, 'x'), QString(38, 'x') + " 2"}));

    // The first folder to list a kind keeps it. B has photo and pdf, so C loses pdf and its
    // repeated invoice, and D loses photo. D stays in the list with no kinds.
    CustomStructure photos = structure({folder("A", {FileKind::document}), folder("B", {FileKind::photo, FileKind::pdf}),
                                        folder("C", {FileKind::pdf, FileKind::invoice, FileKind::invoice}),
                                        folder("D", {FileKind::photo})});
    const CustomStructure cleanPhotos = StructureRules::cleaned(photos);
    EXPECT_EQ(cleanPhotos.folders[1].kinds, (QList<FileKind>{FileKind::photo, FileKind::pdf}));
    EXPECT_EQ(cleanPhotos.folders[2].kinds, (QList<FileKind>{FileKind::invoice}));
    EXPECT_TRUE(cleanPhotos.folders[3].kinds.isEmpty());

    // An unknown catch-all id falls back to the first folder, which then receives the kinds no
    // folder lists.
    CustomStructure lostCatchAll = structure({folder("A"), folder("B")});
    lostCatchAll.catchAllID = QUuid::createUuid();
    const CustomStructure found = StructureRules::cleaned(lostCatchAll);
    EXPECT_EQ(found.catchAllID, found.folders[0].id);
    EXPECT_EQ(found.folder(FileKind::invoice).name, "A");
    // A catch-all that does exist is kept, even when it is not the first folder.
    CustomStructure secondCatchAll = structure({folder("A"), folder("B")});
    secondCatchAll.catchAllID = secondCatchAll.folders[1].id;
    EXPECT_EQ(StructureRules::cleaned(secondCatchAll).folder(FileKind::invoice).name, "B");

    // Repeated parts go and the first of each keeps its place; "what" is added at the end when
    // missing, so a name pattern is never empty.
    const struct
    {
        QList<NamePart> parts;
        QList<NamePart> cleaned;
    } namings[] = {
        {{NamePart::who, NamePart::date, NamePart::who}, {NamePart::who, NamePart::date, NamePart::what}},
        {{}, {NamePart::what}},
        {{NamePart::number, NamePart::what, NamePart::what}, {NamePart::number, NamePart::what}},
    };
    for (const auto &n : namings) {
        CustomStructure s = structure({folder("A")});
        s.naming.parts = n.parts;
        EXPECT_EQ(StructureRules::cleaned(s).naming.parts, n.cleaned);
    }

    // Ids and year folders are never touched.
    CustomStructure years = structure({folder("A"), folder("a")});
    years.yearFolders = true;
    const CustomStructure cleanYears = StructureRules::cleaned(years);
    EXPECT_TRUE(cleanYears.yearFolders);
    // The second folder is renamed here because "a" clashes with "A", yet it keeps its id.
    EXPECT_EQ(cleanYears.folders[1].id, years.folders[1].id);
}

// Each folder of a cleaned structure is its own folder on disk, and cleaning,
// saving and reading it back change nothing.
TEST(CustomStructureTest, CleanedFoldersStayApartAndStable)
{
    // The bytes are 1 + 127 × 2 = 255, which fills a whole file name, so there is no room for " 2"
    // and the character can't be split. Cleaning then numbers "Folder" instead.
    const QString heavy = QStringLiteral("e") + QString(127, QChar(0x0301)); // one character of 255 bytes
    // In the row with "yz", the name is exactly forty characters long. Making room for " 2" leaves
    // 37 x's and a space, and that space is trimmed before the number is added, so the result has
    // one space and is 39 long.
    const struct
    {
        const char *what;
        QStringList typed;
        QStringList cleaned;
    } cases[] = {
        {"a cut that ends in spaces", {"Receipts", "Receipts" + QString(40, ' ') + "old"}, {"Receipts", "Receipts 2"}},
        {"the cut name first", {"Receipts" + QString(40, ' ') + "old", "Receipts"}, {"Receipts", "Receipts 2"}},
        {"a number past the cut", {QString(40, 'x'), QString(40, 'x') + "y"}, {QString(40, 'x'), QString(38, 'x') + " 2"}},
        {"numbers keep the cut", {QString(45, 'x'), QString(45, 'x'), QString(45, 'x')},
         {QString(40, 'x'), QString(38, 'x') + " 2", QString(38, 'x') + " 3"}},
        {"a space under the dots", {"x", ". x"}, {"x", "x 2"}},
        {"a number after a space", {QString(37, 'x') + " yz", QString(37, 'x') + " yz"},
         {QString(37, 'x') + " yz", QString(37, 'x') + " 2"}},
        {"a character too big to number", {heavy, heavy}, {heavy, "Folder 2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QList<CustomStructure::Folder> folders;
        for (const QString &name : c.typed)
            folders << folder(name);
        const CustomStructure clean = StructureRules::cleaned(structure(folders));
        EXPECT_EQ(folderNames(clean), c.cleaned);
        // Cleaning its own result must change nothing, or names could drift a little each time a
        // structure is loaded and saved.
        EXPECT_EQ(StructureRules::cleaned(clean), clean);

        QSet<QString> onDisk;
        for (const auto &f : clean.folders) {
            const QString destination = StructureRules::safeName(f.name);
            EXPECT_EQ(destination, f.name) << "the destination is the folder's own name";
            // Compared in lower case because a file system that ignores case would treat two such
            // names as one folder.
            EXPECT_FALSE(onDisk.contains(destination.toLower())) << destination.toStdString();
            onDisk.insert(destination.toLower());
        }

        // What the store writes and reads back.
        const auto reloaded = CustomStructure::fromJsonBytes(QJsonDocument(clean.toJson()).toJson(QJsonDocument::Compact));
        // The value is dereferenced below, so the test has to stop here if reading fails.
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(StructureRules::cleaned(*reloaded), clean);
    }
}

TEST(CustomStructureTest, Destinations)
{
    CustomStructure s = CustomStructure::starting(FolderSystemKind::DateBased, {});
    const QDateTime march(QDate(2024, 3, 15), QTime(12, 0), berlin);
    // Late on New Year's Eve in UTC is already the next year in Berlin.
    const QDateTime newYear(QDate(2023, 12, 31), QTime(23, 30), QTimeZone::utc());
    // A path is the folder, then the year, then the trip. The year needs both the setting and a
    // date, and is taken in the given zone: 23:30 UTC on 31 December 2023 is 00:30 on 1 January
    // 2024 in Berlin. The trip is added for a photo but not for a screenshot. A trip of nothing
    // but dots is left out, rather than turned into "Folder".
    const struct
    {
        bool years;
        FileKind kind;
        std::optional<QDateTime> date;
        std::optional<QString> trip;
        QString destination;
    } cases[] = {
        {true, FileKind::pdf, march, std::nullopt, "Documents/2024"},
        {true, FileKind::pdf, std::nullopt, std::nullopt, "Documents"},
        {false, FileKind::pdf, march, std::nullopt, "Documents"},
        {true, FileKind::photo, march, QStringLiteral("2024-03-MADEIRA"), "Photos/2024/2024-03-MADEIRA"},
        {false, FileKind::photo, std::nullopt, QStringLiteral("2024-03-MADEIRA"), "Photos/2024-03-MADEIRA"},
        {true, FileKind::screenshot, march, QStringLiteral("2024-03-MADEIRA"), "Photos/2024"},
        {true, FileKind::invoice, newYear, std::nullopt, "Invoices/2024"},
        {false, FileKind::installer, march, std::nullopt, "Archive"},
        // A trip name from outside never leaves its folder or hides.
        {false, FileKind::photo, std::nullopt, QStringLiteral("../../etc"), "Photos/-..-etc"},
        {false, FileKind::photo, std::nullopt, QStringLiteral(".."), "Photos"},
    };
    for (const auto &c : cases) {
        s.yearFolders = c.years;
        EXPECT_EQ(StructureRules::destination(s, c.kind, c.date, c.trip, berlinDays), c.destination);
    }

    // A stored name that was never cleaned is still made safe on the way out.
    CustomStructure raw = structure({folder("../Outside", {FileKind::pdf})});
    EXPECT_EQ(StructureRules::destination(raw, FileKind::pdf, std::nullopt, std::nullopt, berlinDays), "-Outside");
}

TEST(CustomStructureTest, JsonRoundTripAndStrictReading)
{
    CustomStructure s = CustomStructure::starting(FolderSystemKind::LifeAreas, {Purpose::Work, {}, {}});
    s.yearFolders = true;
    s.naming.parts = {NamePart::who, NamePart::what};
    const QJsonObject json = s.toJson();
    // Ids are written in capitals without braces; the checks below show that reading also takes
    // small letters but refuses braces.
    EXPECT_EQ(json["catchAllID"].toString(), s.folders[0].id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(json["folders"].toArray()[1].toObject()["kinds"].toArray(), QJsonArray{"invoice"});
    EXPECT_EQ(json["naming"].toObject()["parts"].toArray(), (QJsonArray{"who", "what"}));
    EXPECT_EQ(CustomStructure::fromJson(json), s);

    QJsonObject lowerCaseIds = json;
    lowerCaseIds["catchAllID"] = json["catchAllID"].toString().toLower();
    EXPECT_EQ(CustomStructure::fromJson(lowerCaseIds), s);
    QJsonObject extra = json;
    // Unknown keys are ignored, unlike missing or malformed ones.
    extra["later"] = 1;
    EXPECT_EQ(CustomStructure::fromJson(extra), s);

    // Changes one key of the first folder, or removes it when the value is undefined. Qt's JSON
    // getters return copies, so the folder has to be put back into the array and the array into
    // the object.
    auto withFolder = [&](const char *key, const QJsonValue &value) {
        QJsonObject copy = json;
        QJsonArray folders = copy["folders"].toArray();
        QJsonObject first = folders[0].toObject();
        if (value.isUndefined())
            first.remove(key);
        else
            first[key] = value;
        folders[0] = first;
        copy["folders"] = folders;
        return copy;
    };
    auto without = [&](const char *key) {
        QJsonObject copy = json;
        copy.remove(key);
        return copy;
    };
    auto with = [&](const char *key, const QJsonValue &value) {
        QJsonObject copy = json;
        copy[key] = value;
        return copy;
    };
    // Each entry spoils one thing in JSON that was just read successfully, so a rejection can only
    // come from that change.
    const QList<QJsonObject> broken{
        without("folders"),
        without("catchAllID"),
        without("yearFolders"),
        without("naming"),
        with("yearFolders", "true"),
        with("folders", QJsonObject{}),
        with("catchAllID", "not-a-uuid"),
        with("catchAllID", "{" + json["catchAllID"].toString() + "}"),
        with("naming", QJsonObject{{"parts", QJsonArray{"date", "when"}}}),
        withFolder("kinds", QJsonArray{"photo", "Photo"}),
        withFolder("kinds", "photo"),
        withFolder("name", 3),
        withFolder("id", QJsonValue::Undefined),
        withFolder("id", "1234"),
    };
    for (const QJsonObject &b : broken)
        EXPECT_EQ(CustomStructure::fromJson(b), std::nullopt) << QJsonDocument(b).toJson().toStdString();
    // Text cut off halfway, then valid JSON whose top level is an array instead of an object.
    EXPECT_EQ(CustomStructure::fromJsonBytes("{\"folders\": ["), std::nullopt);
    EXPECT_EQ(CustomStructure::fromJsonBytes("[]"), std::nullopt);
}
