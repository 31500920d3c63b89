// File names and typed names: the naming engine's proposals and the plan
// built from them, for a folder listed by the fuzz input.
// Input: two setting bytes, then lines. The first line is a place name for
// the photo trips and a typed folder name of an own structure, split by a
// tab; every further line is a file (a path below the chosen folder) and,
// after a tab, the name the user typed for it.

#include "FuzzSupport.h"

#include "Models/CustomStructure.h"
#include "Services/FileFormats.h"
#include "Services/FileScanner.h"
#include "Services/NameSafety.h"
#include "Services/NamingEngine.h"
#include "Services/PhotoTrips.h"
#include "Services/PlanBuilder.h"
#include "Services/StructureRules.h"
#include "Services/TypeSorter.h"

namespace {

// Nothing is read from or written to this folder: the files below exist only as records built from
// their names.
const QString root = QStringLiteral("/home/ana/Downloads");
// Bounds the work for one input; lines after the 64th accepted file are left unread.
constexpr int maxFiles = 64;

void checkName(const QString &name, const ZoneDays &days)
{
    // Cleaning may leave nothing, so an empty result is accepted here, and cleaning it again below
    // must leave it empty.
    const QString component = NameSafety::safeComponent(name);
    Fuzz::expect(component.isEmpty() || (NameSafety::isSafeComponent(component) && component == component.trimmed()),
                 "a cleaned name is empty or safe", component);
    Fuzz::expect(NameSafety::safeComponent(component) == component, "cleaning a name twice changes nothing", component);
    // The limit counts UTF-8 bytes, not characters: a hundred "ä" take 200 bytes.
    Fuzz::expect(NameSafety::fittedKeepingExtension(name).toUtf8().size() <= NameSafety::maxNameBytes,
                 "a fitted name fits", name);

    // Unlike above, an empty result gets no exception: even an empty typed text has to end as a
    // safe folder name. A colon is refused as well.
    const QString folder = StructureRules::safeName(name);
    Fuzz::expect(NameSafety::isSafeComponent(folder) && !folder.contains(QLatin1Char(':')) && folder == folder.trimmed(),
                 "a typed folder name is made safe", folder);

    const auto split = NamingEngine::splitName(name);
    // The zone is compared first, because noon only means something in the zone the days were made
    // for.
    if (const auto found = NamingEngine::extractDate(split.stem, days))
        Fuzz::expect(found->date.isValid() && days.zone() == Fuzz::zone()
                         && found->date.toTimeZone(Fuzz::zone()).time() == QTime(12, 0),
                     "a date found in a name is noon of a real day", name);
    // These three results are dropped; the calls only have to cope with any stem.
    NamingEngine::isAlreadyTidy(split.stem);
    NamingEngine::withoutCopyJunk(split.stem);
    NamingEngine::cleanWords(split.stem);
}

ScannedFile scanned(const QString &path, int index)
{
    // As the scanner records a file, from its name alone.
    ScannedFile file;
    file.url = root + QLatin1Char('/') + path;
    // Without a slash lastIndexOf gives -1, so the name starts at 0 and is the whole path. The
    // depth below counts from 1: "b.pdf" is at 1, "a/b.pdf" at 2.
    file.name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    file.depth = path.count(QLatin1Char('/')) + 1;
    file.kind = FileScanner::kind(file.name, std::nullopt);
    file.hasDefaultName = FileScanner::hasDefaultName(file.name);
    file.hasMessyName = FileScanner::isVersionName(file.name);
    // A few files share a minute, as an unpacked archive's do.
    const QDateTime base(QDate(2024, 5, 3), QTime(10, 0), Fuzz::zone());
    // Index 0, 3 and 6 all get 10:00, while index 1 gets 11:00 and index 2 gets 12:00.
    file.created = base.addSecs(index % 3 == 0 ? 0 : index * 3600);
    // Index 4, 9, 14 and so on have no modification date, so later steps meet a missing one. Index
    // 2 gets 5 May.
    file.modified = index % 5 == 4 ? std::nullopt : std::optional(base.addDays(index));
    file.size = 1000 + index;
    return file;
}

// A row the apply gets (included, changing the file) must pass its checks.
void checkRows(const QList<PlannedChange> &rows)
{
    for (const PlannedChange &row : rows) {
        // Rows that are switched off or leave their file as it is are skipped, since no new name
        // or folder is applied for them.
        if (!row.isIncluded || !row.changesFile())
            continue;
        Fuzz::expect(NameSafety::isSafeComponent(row.newName), "a planned name is safe", row.newName);
        for (const QString &part : row.destination.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            Fuzz::expect(NameSafety::isSafeComponent(part) && !part.contains(QLatin1Char(':')),
                         "a planned folder is safe", row.destination);
    }
}

}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::startApp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FixedClock clock(QDateTime(QDate(2026, 12, 1), QTime(9, 0), QTimeZone::utc()), Fuzz::zone());
    static const std::shared_ptr<const ZoneDays> days = clock.days();

    Fuzz::Bytes in(data, size);
    // The settings byte is used twice: its remainder by 6 picks the folder system and single bits
    // switch options. The two overlap: 41 (32 + 8 + 1) leaves 5, an own structure, with year
    // folders on and the first plan option off.
    const quint8 settings = in.byte();
    const quint8 answersByte = in.byte();
    const QString place = in.text('\t');
    const QString ownFolder = in.text('\n');
    checkName(place, *days);
    checkName(ownFolder, *days);

    QList<ScannedFile> files;
    QHash<QString, QString> typed;
    // Both conditions are needed: past the end every read gives an empty text, and skipped lines
    // don't add to the file count.
    while (!in.atEnd() && files.size() < maxFiles) {
        const QString line = in.text('\n');
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        const QString path = tab < 0 ? line : line.left(tab);
        // The whole path is checked as a name, slashes included, and before the filter below, so
        // rejected lines are tried as names too.
        checkName(path, *days);
        if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
            continue;
        // The index is the file's place in the list, so skipped lines leave no gap in the dates
        // and sizes derived from it.
        const ScannedFile file = scanned(path, int(files.size()));
        files.append(file);
        // A tab with nothing after it still records an edit, an empty one; only a line without a
        // tab has none. If a path is repeated, its last edit counts.
        if (tab >= 0)
            typed.insert(file.url, line.mid(tab + 1));
    }

    // Photos of the folder make trips named after the place.
    std::vector<PhotoTrips::PhotoEntry> photos;
    QHash<QString, QDateTime> photoDates;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (files[i].kind != FileKind::photo)
            continue;
        PhotoInfo info;
        info.date = files[i].created;
        // Every second position in the list gets coordinates, the others only a date, so
        // clustering meets both kinds. Each index moves a degree north and west: 0 is at 48.85,
        // 2.35 and 2 at 50.85, 0.35.
        if (i % 2 == 0) {
            info.latitude = 48.85 + double(i);
            info.longitude = 2.35 - double(i);
        }
        photos.push_back({files[i].url, info});
        // The creation date can be dereferenced because scanned() sets it for every file.
        photoDates.insert(files[i].url, *files[i].created);
    }
    const std::vector<Trip> trips = PhotoTrips::cluster(photos);
    QHash<QString, QString> placeNames;
    // All trips get the same place name, so trips that would share a folder name are part of the
    // case.
    for (const Trip &trip : trips)
        placeNames.insert(trip.id, place);
    const QHash<QString, TripAssignment> assigned = PhotoTrips::assignments(trips, placeNames, Fuzz::zone());

    const QList<NameProposal> proposals = NamingEngine::proposals(
        files, {}, assigned, NamingEngine::untrustedFileDates(files), photoDates, clock);
    // A name left as it was is exempt, since the input may list files whose names the engine
    // itself would not make.
    for (const NameProposal &p : proposals)
        Fuzz::expect(p.proposedName == p.file.name || NamingEngine::isUsableName(p.proposedName),
                     "a proposed name is usable", p.proposedName);

    PlanBuilder::Inputs inputs;
    inputs.zone = Fuzz::zone();
    inputs.days = days;
    // A set bit turns an option off, so a zero byte leaves the first two on.
    inputs.options = PlanOptions{!(settings & 8), !(settings & 16), true, true};
    // The byte is split into three digits with bases 3, 4 and 2, which keeps each cast within 0 to
    // 2, 0 to 3 and 0 to 1. For 17 that gives 2, 1 and 1.
    inputs.answers = StyleAnswers{Purpose(answersByte % 3), Thinking((answersByte / 3) % 4),
                                  Finding((answersByte / 12) % 2)};
    for (const NameProposal &p : proposals) {
        FileFormats::of(p.file.name, p.file.kind);
        if (const auto edit = typed.constFind(p.file.url); edit != typed.constEnd()) {
            const auto cleaned = PlanBuilder::cleanedEdit(*edit, p.proposedName);
            // The detail is built even when the promise holds, hence value_or: a refused edit has
            // no text to dereference. Only accepted edits reach the plan.
            Fuzz::expect(!cleaned || NamingEngine::isUsableName(*cleaned), "a cleaned edit is usable",
                         cleaned.value_or(QString()));
            if (cleaned)
                inputs.nameEdits.insert(p.file.url, *cleaned);
        }
    }
    inputs.typeContext = TypeSorter::context(files, {ownFolder, place}, {});

    const int system = settings % 6;
    // 5 is an own structure, 1 to 4 become the system kinds 0 to 3, and 0 sets neither.
    if (system == 5) {
        CustomStructure custom = CustomStructure::starting(std::nullopt, inputs.answers);
        custom.folders.first().name = ownFolder;
        // The second folder's name is derived from the first, so an awkward typed name is tried
        // twice, once with a suffix. Cleaning then has to make both usable before the plan sees
        // them.
        custom.folders.append({QUuid(), ownFolder + QStringLiteral(" old"), {FileKind::photo}});
        custom.yearFolders = settings & 32;
        inputs.custom = StructureRules::cleaned(custom);
    } else if (system > 0) {
        inputs.system = FolderSystemKind(system - 1);
    }
    checkRows(PlanBuilder::build(proposals, inputs));
    return 0;
}
