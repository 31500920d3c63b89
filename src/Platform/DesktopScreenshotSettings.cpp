// glib names a struct field "signals": include it before any Qt header.
#include <gio/gio.h>

#include "Platform/DesktopScreenshotSettings.h"

#include "Platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <QUrl>

namespace {
constexpr const char *gnomeSchema = "org.gnome.gnome-screenshot";
constexpr const char *gnomeKey = "auto-save-directory";
const QByteArray spectacleGroup = "Save";
const QByteArray spectacleKey = "defaultSaveLocation";

// Looked up before use: GSettings aborts the process on a missing schema.
GSettings *openGnomeSettings(const QString &schemaDir)
{
    GSettingsSchemaSource *source = nullptr;
    if (schemaDir.isEmpty()) {
        // The default source is borrowed, so it gets a reference of its own here; the unref after
        // the lookup then fits both branches.
        source = g_settings_schema_source_get_default();
        if (source)
            g_settings_schema_source_ref(source);
    } else {
        // With no parent source, only the schemas compiled into that folder are found, never the
        // system's.
        source = g_settings_schema_source_new_from_directory(QFile::encodeName(schemaDir).constData(), nullptr,
                                                             FALSE, nullptr);
    }
    if (!source)
        return nullptr;
    GSettingsSchema *schema = g_settings_schema_source_lookup(source, gnomeSchema, TRUE);
    g_settings_schema_source_unref(source);
    if (!schema)
        return nullptr;
    GSettings *settings = nullptr;
    // A schema can be present without this key, and reading an unknown key aborts the process as
    // well.
    if (g_settings_schema_has_key(schema, gnomeKey))
        settings = g_settings_new_full(schema, nullptr, nullptr);
    g_settings_schema_unref(schema);
    return settings;
}

// KDE escapes a few characters in values.
QString kdeUnescape(const QByteArray &raw)
{
    QByteArray out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (raw.at(i) != '\\' || i + 1 == raw.size()) {
            out += raw.at(i);
            continue;
        }
        const char next = raw.at(++i);
        // A character with no special meaning stands for itself, so an escaped backslash becomes a
        // single one.
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next == 's' ? ' ' : next;
    }
    return QString::fromUtf8(out);
}

// Reverses kdeUnescape(). A space is escaped only at the start of the value, because kdeEntry()
// trims the raw text before unescaping it and would drop a bare one there.
QByteArray kdeEscape(const QString &value)
{
    QByteArray out;
    const QByteArray raw = value.toUtf8();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw.at(i);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == ' ' && i == 0)
            out += "\\s";
        else
            out += c;
    }
    return out;
}

// "defaultSaveLocation", "defaultSaveLocation[$e]" and "defaultSaveLocation[en]" are the same key.
bool isKeyLine(const QByteArray &line, const QByteArray &key)
{
    const QByteArray trimmed = line.trimmed();
    if (!trimmed.startsWith(key))
        return false;
    // The key has to be followed by = or [, so a longer key that merely starts with the same
    // letters does not match.
    const QByteArray rest = trimmed.mid(key.size()).trimmed();
    return rest.startsWith('=') || rest.startsWith('[');
}

// Gives the text between the outer brackets, or nothing when the line is no group header. A nested
// header such as [Save][X] gives "Save][X", which differs from "Save", so its keys are not taken
// for those of the plain group.
std::optional<QByteArray> groupOf(const QByteArray &line)
{
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[') && trimmed.endsWith(']'))
        return trimmed.mid(1, trimmed.size() - 2);
    return std::nullopt;
}

QString spectacleConfigPath(const QString &configured)
{
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/spectaclerc");
}
}

DesktopScreenshotSettings::DesktopScreenshotSettings(Places places)
    : m_places(std::move(places))
{
}

// The first matching line in the group decides: an empty value there counts as not set, and later
// duplicates are not looked at. Lines before the first header belong to a group with an empty
// name.
std::optional<QString> DesktopScreenshotSettings::kdeEntry(const QByteArray &file, const QByteArray &group,
                                                           const QByteArray &key)
{
    QByteArray current;
    for (const QByteArray &line : file.split('\n')) {
        if (const auto name = groupOf(line)) {
            current = *name;
            continue;
        }
        if (current == group && isKeyLine(line, key)) {
            const qsizetype equals = line.indexOf('=');
            const QString value = kdeUnescape(line.mid(equals + 1).trimmed());
            return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        }
    }
    return std::nullopt;
}

// One pass over the lines replaces or removes existing entries and remembers where a new one would
// go; an entry is added afterwards only when none was found. A result with any text ends in a
// newline, even if the input did not.
QByteArray DesktopScreenshotSettings::withKdeEntry(const QByteArray &file, const QByteArray &group,
                                                   const QByteArray &key, const std::optional<QString> &value)
{
    QList<QByteArray> lines = file.split('\n');
    // split() leaves an empty last element after a final newline; kept, it would add a blank line
    // at the end with each write.
    if (!file.isEmpty() && file.endsWith('\n'))
        lines.removeLast();
    // An empty file splits into one empty line, which would otherwise end up above the new group.
    if (file.isEmpty())
        lines.clear();
    const QByteArray entry = key + '=' + (value ? kdeEscape(*value) : QByteArray());
    QByteArray current;
    qsizetype groupEnd = -1;
    bool done = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = groupOf(lines.at(i))) {
            current = *name;
            if (current == group)
                groupEnd = i + 1;
            continue;
        }
        if (current != group)
            continue;
        if (isKeyLine(lines.at(i), key)) {
            // The first match takes the new value and further duplicates are removed; without a
            // value each match goes. Stepping i back is needed because the following line has
            // moved into this index.
            if (value && !done)
                lines[i] = entry;
            else
                lines.removeAt(i--);
            done = true;
            continue;
        }
        // Points just past the group's last line with text. For the lines [Save], x=1, blank,
        // [Other] it is 2, so a new entry lands before the blank line that separates the groups.
        if (!lines.at(i).trimmed().isEmpty())
            groupEnd = i + 1;
    }
    if (value && !done) {
        if (groupEnd >= 0) {
            lines.insert(groupEnd, entry);
        } else {
            // A group added at the end is set off by a blank line, unless the file is empty or
            // already ends in one.
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines.append(QByteArray());
            lines.append('[' + group + ']');
            lines.append(entry);
        }
    }
    QByteArray out = lines.join('\n');
    if (!out.isEmpty())
        out += '\n';
    return out;
}

bool DesktopScreenshotSettings::hasSpectacle() const
{
    return m_places.assumeSpectacle || !QStandardPaths::findExecutable(QStringLiteral("spectacle")).isEmpty();
}

std::optional<QString> DesktopScreenshotSettings::gnomeLocation() const
{
    GSettings *settings = openGnomeSettings(m_places.schemaDir);
    if (!settings)
        return std::nullopt;
    gchar *value = g_settings_get_string(settings, gnomeKey);
    const QString text = QString::fromUtf8(value);
    g_free(value);
    g_object_unref(settings);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Has three results: nothing when the schema or key is not there, false when the value was
// refused, true when it was taken.
std::optional<bool> DesktopScreenshotSettings::writeGnome(const std::optional<QString> &path)
{
    GSettings *settings = openGnomeSettings(m_places.schemaDir);
    if (!settings)
        return std::nullopt;
    // gnome-screenshot takes a folder URI; empty means its default folder.
    const QByteArray value = path ? QUrl::fromLocalFile(*path).toString(QUrl::FullyEncoded).toUtf8() : QByteArray();
    // g_settings_reset() returns nothing, so the comma makes a reset count as accepted;
    // g_settings_set_string() returns false when the key is not writable.
    const bool accepted = path ? g_settings_set_string(settings, gnomeKey, value.constData())
                               : (g_settings_reset(settings, gnomeKey), true);
    // GSettings writes asynchronously; this waits for pending writes, so the change is not lost if
    // the process ends soon after.
    g_settings_sync();
    g_object_unref(settings);
    return accepted;
}

// GNOME's value wins when both are set; Spectacle's file is read only without one. The text is
// returned as stored, which is a file URI after write().
std::optional<QString> DesktopScreenshotSettings::location() const
{
    if (auto gnome = gnomeLocation())
        return gnome;
    QFile file(spectacleConfigPath(m_places.spectacleConfig));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return kdeEntry(file.readAll(), spectacleGroup, spectacleKey);
}

// True only if at least one tool took the change and none refused it. With neither tool present
// the result is false, and one success next to one failure is false too.
bool DesktopScreenshotSettings::write(const std::optional<QString> &path)
{
    bool taken = false;
    bool refused = false;
    if (const auto gnome = writeGnome(path)) {
        taken = taken || *gnome;
        refused = refused || !*gnome;
    }
    const QString config = spectacleConfigPath(m_places.spectacleConfig);
    // An existing configuration file is enough to be updated, even when the program is not found.
    if (hasSpectacle() || QFile::exists(config)) {
        QFile file(config);
        const QByteArray before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.close();
        const std::optional<QString> url =
            path ? std::optional<QString>(QUrl::fromLocalFile(*path).toString(QUrl::FullyEncoded)) : std::nullopt;
        // A configuration file kept as a link (dotfiles) is written where it points.
        const QFileInfo info(config);
        // canonicalFilePath() is empty for a path that does not exist, so a file yet to be created
        // uses the plain path.
        const QString target = info.exists() ? info.canonicalFilePath() : config;
        const bool written = AtomicFile::write(target, withKdeEntry(before, spectacleGroup, spectacleKey, url));
        taken = taken || written;
        refused = refused || !written;
    }
    return taken && !refused;
}
