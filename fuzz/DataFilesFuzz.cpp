// The app's other files, each read from the same bytes: reminders.json,
// custom-structure.json, cleanup-defaults.json, onboarding.json (the habits
// and the first-run story) and Spectacle's configuration file.

#include "FuzzSupport.h"

#include "Models/CleanupDefaults.h"
#include "Models/CustomStructure.h"
#include "Models/Reminder.h"
#include "Platform/DesktopScreenshotSettings.h"
#include "Services/NameSafety.h"
#include "Services/StructureRules.h"
#include "State/Onboarding.h"

#include <QDir>
#include <QJsonDocument>
#include <QSet>
#include <QUrl>

namespace {

// Decoding may drop whatever it can't use, so bad bytes are no failure here. What is kept must sit
// under the key its own record names and have a valid schedule. With nothing kept the loop does
// nothing, and only the round trip of an empty set is checked.
void reminders(const QByteArray &bytes)
{
    const ReminderRecords records = ReminderFile::decode(bytes);
    for (const auto &[guide, record] : records)
        Fuzz::expect(record.guide == guide && record.schedule.isValid(), "a kept reminder is whole");
    Fuzz::expect(ReminderFile::decode(ReminderFile::encode(records)) == records,
                 "reminders read back as they were written");
}

void customStructure(const QByteArray &bytes)
{
    const auto read = CustomStructure::fromJsonBytes(bytes);
    if (!read)
        return;
    // Bytes that give no structure end the check quietly. From here on only the cleaned form is
    // used, because the folder names in the raw read carry no promise yet.
    const CustomStructure structure = StructureRules::cleaned(*read);
    Fuzz::expect(StructureRules::cleaned(structure) == structure, "cleaning a structure twice changes nothing");
    // Names are compared in lower case, so "Reise" and "reise" count as one folder, as they would
    // on a disk that ignores case.
    QSet<QString> onDisk;
    for (const CustomStructure::Folder &folder : structure.folders) {
        // Where its files go: the name as the destination spells it.
        const QString name = StructureRules::safeName(folder.name);
        Fuzz::expect(NameSafety::isSafeComponent(name) && name == name.trimmed(),
                     "a folder of an own structure has a safe name", name);
        Fuzz::expect(!onDisk.contains(name.toLower()), "no two folders of an own structure share one on disk", name);
        onDisk.insert(name.toLower());
    }
    // The pointer test comes before the comparison, so a structure that can't be read back stops
    // the run with the promise's text instead of dereferencing an empty result.
    const auto again = CustomStructure::fromJson(structure.toJson());
    Fuzz::expect(again && *again == structure, "a structure reads back as it was written");
}

void cleanupDefaults(const QByteArray &bytes)
{
    const auto defaults = CleanupDefaults::fromJsonBytes(bytes);
    if (!defaults)
        return;
    Fuzz::expect(CleanupDefaults::fromJson(defaults->toJson()) == defaults, "defaults read back as they were written");
}

void onboarding(const QByteArray &bytes)
{
    // The path is worked out once, while the file is rewritten for each input. The bytes must be
    // on disk before the Onboarding below is constructed from that path.
    static const QString path = Fuzz::scratchPath(QStringLiteral("onboarding.json"));
    Fuzz::writeScratch(path, bytes);
    const Onboarding state(path, false);
    // Whatever page the file claims, the index has to end up from 0 to 4.
    Fuzz::expect(state.walkIndex() >= 0 && state.walkIndex() <= 4, "the walkthrough resumes on one of its pages");
}

void spectacle(const QByteArray &bytes)
{
    const QByteArray group = "Save";
    const QByteArray key = "defaultSaveLocation";
    // The result is dropped: this call only has to survive a configuration file made of arbitrary
    // bytes.
    DesktopScreenshotSettings::kdeEntry(bytes, group, key);
    const QString typed = QString::fromUtf8(bytes.left(bytes.indexOf('\n')));
    // Folders as the folder picker gives them: absolute and clean.
    for (const QString &folder :
         {QStringLiteral("/home/ana/Bilder/Bildschirmfotos 2026"), QDir::cleanPath(QLatin1Char('/') + typed)}) {
        // As the app writes it: the folder's URL.
        const QString url = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
        // The entry goes into the fuzz bytes themselves, so groups, broken lines or an older value
        // of the same key may already be there. The value read back must still be the new one.
        const QByteArray written = DesktopScreenshotSettings::withKdeEntry(bytes, group, key, url);
        Fuzz::expect(DesktopScreenshotSettings::kdeEntry(written, group, key) == url,
                     "Spectacle's folder reads back as it was written", url);
        // Removal starts from the text just written, so there is an entry to remove. Afterwards
        // the lookup must find none, not even an older one from the input.
        const QByteArray removed = DesktopScreenshotSettings::withKdeEntry(written, group, key, std::nullopt);
        Fuzz::expect(!DesktopScreenshotSettings::kdeEntry(removed, group, key), "a removed Spectacle folder is gone");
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
    // The bytes are copied, since the buffer belongs to libFuzzer and is only lent for this call.
    // A broken promise aborts the process, so the checks after it don't run for that input.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    reminders(bytes);
    customStructure(bytes);
    cleanupDefaults(bytes);
    onboarding(bytes);
    spectacle(bytes);
    return 0;
}
