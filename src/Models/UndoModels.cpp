/*
 * Carries undo batches to and from JSON and checks the paths they name. encode writes the text
 * directly while toJson builds the same content as an object, so these two and decode share one
 * set of keys and must change together. decode refuses the whole batch over one malformed piece,
 * but it judges form only: pathProblem has to be asked separately whether the paths stay below the
 * batch's folder. The functions ahead of the journal pick file records, file steps and folder
 * counts out of a list of actions.
 */
#include "Models/UndoModels.h"

#include "Models/JsonNumber.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QTimeZone>

#include <functional>

QList<UndoFileRecord> UndoFileRecord::from(const QList<UndoAction> &actions)
{
    QList<UndoFileRecord> records;
    for (const UndoAction &action : actions) {
        // Creating a folder moves no file, so it has no old and new path to record.
        if (action.kind != UndoAction::Kind::createDirectory)
            records.append({action.fromPath, action.toPath});
    }
    return records;
}

size_t qHash(const UndoFileRecord &record, size_t seed)
{
    return qHashMulti(seed, record.oldPath, record.newPath);
}

QString UndoBatch::fileName(const QUuid &id)
{
    return UndoJournal::uuidText(id) + QStringLiteral(".json");
}

QList<UndoAction> ApplyResult::fileActions() const
{
    QList<UndoAction> result;
    for (const UndoAction &action : batch.actions) {
        if (action.kind != UndoAction::Kind::createDirectory)
            result.append(action);
    }
    return result;
}

int ApplyResult::createdFolderCount() const
{
    int count = 0;
    // The comparison adds 1 or 0.
    for (const UndoAction &action : batch.actions)
        count += action.kind == UndoAction::Kind::createDirectory;
    return count;
}

namespace UndoJournal {

// Upper case is the one written form, used in file names as well as in the JSON; parseUuid takes
// either case.
QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// Fractions of a second are dropped, so a time ending in 12:00:00.750 reads back as 12:00:00 and
// no longer equals the one in memory.
QString dateText(const QDateTime &date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'"));
}

std::optional<QUuid> parseUuid(const QString &text)
{
    // 8-4-4-4-12 hexadecimal digits, either case; checked by hand as every step has one.
    if (text.size() != 36)
        return std::nullopt;
    // The dashes sit at 8, 13, 18 and 23, counted from 0. Checking the form first lets bad text
    // give no value, where QUuid::fromString would give a null id.
    for (qsizetype i = 0; i < 36; ++i) {
        const char16_t c = text[i].unicode();
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (dash ? c != u'-' : !hex)
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

std::optional<QDateTime> parseDate(const QString &text)
{
    // Internet date-time without a fraction of a second: Z or a numeric offset.
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})[Tt](\\d{2}):(\\d{2}):(\\d{2})([Zz]|([+-])(\\d{2}):(\\d{2}))$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks only digits and signs; this refuses dates such as 30 February, an hour of
    // 24 and a second of 60.
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    int offset = 0;
    // Group 8 is the sign and stays empty for Z, which leaves the offset at 0. For "+02:00" it
    // becomes 7200 seconds, so 12:00:00 turns into 10:00:00 UTC.
    if (!m.captured(8).isEmpty()) {
        const int hours = m.captured(9).toInt();
        const int minutes = m.captured(10).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offset = (hours * 60 + minutes) * 60 * (m.captured(8) == QLatin1String("-") ? -1 : 1);
    }
    return QDateTime(day, time, QTimeZone(offset)).toUTC();
}

namespace {

// A missing key and a value of another type both give none; an empty string is accepted.
std::optional<QString> requiredText(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// Absent and null both mean "no value"; anything else must be well-formed.
enum class Optional { absent, present, broken };

// Present says nothing about the type, so callers must still test the value itself.
Optional optionalState(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isUndefined() || value.isNull() ? Optional::absent : Optional::present;
}

}

QJsonObject toJson(const UndoAction &action)
{
    return QJsonObject{
        {QStringLiteral("fromPath"), action.fromPath},
        {QStringLiteral("id"), uuidText(action.id)},
        {QStringLiteral("kind"), rawValue(action.kind)},
        {QStringLiteral("toPath"), action.toPath},
    };
}

// All four members are required, and an unknown kind is refused.
std::optional<UndoAction> actionFromJson(const QJsonObject &object)
{
    const auto from = requiredText(object, QStringLiteral("fromPath"));
    const auto to = requiredText(object, QStringLiteral("toPath"));
    const auto idText = requiredText(object, QStringLiteral("id"));
    const auto kindText = requiredText(object, QStringLiteral("kind"));
    if (!from || !to || !idText || !kindText)
        return std::nullopt;
    const auto id = parseUuid(*idText);
    const auto kind = fromRawValue<UndoAction::Kind>(*kindText);
    if (!id || !kind)
        return std::nullopt;
    return UndoAction{*id, *kind, *from, *to};
}

QJsonObject toJson(const UndoBatch &batch)
{
    QJsonArray actions;
    for (const UndoAction &action : batch.actions)
        actions.append(toJson(action));
    QJsonObject object{
        {QStringLiteral("actions"), actions},
        {QStringLiteral("createdAt"), dateText(batch.createdAt)},
        {QStringLiteral("id"), uuidText(batch.id)},
        {QStringLiteral("sourceFolderPath"), batch.sourceFolderPath},
    };
    // An empty list is still written as an empty array, so it stays distinct from no list at all.
    // The optional members below are likewise left out when they hold nothing.
    if (batch.files) {
        QJsonArray files;
        for (const UndoFileRecord &file : *batch.files)
            files.append(QJsonObject{{QStringLiteral("newPath"), file.newPath}, {QStringLiteral("oldPath"), file.oldPath}});
        object.insert(QStringLiteral("files"), files);
    }
    if (batch.note)
        object.insert(QStringLiteral("note"), *batch.note);
    if (batch.tidyAfter)
        object.insert(QStringLiteral("tidyAfter"), *batch.tidyAfter);
    if (batch.tidyBefore)
        object.insert(QStringLiteral("tidyBefore"), *batch.tidyBefore);
    if (batch.undoneAt)
        object.insert(QStringLiteral("undoneAt"), dateText(*batch.undoneAt));
    return object;
}

namespace {

// Works on UTF-8 bytes. Each byte of a multi-byte character is 0x80 or more, so none can be
// mistaken for a quote, a backslash or a control character.
void appendString(QByteArray &out, const QString &text)
{
    out += '"';
    for (const char c : text.toUtf8()) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test for
        // control characters below; the unsigned value keeps them out.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 15];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// The key is copied without escaping, so it must hold no quote, backslash or control character.
void appendKey(QByteArray &out, int indent, const char *key)
{
    out.append(indent, ' ');
    out += '"';
    out += key;
    out += "\": ";
}

// Writes the braces and the commas between objects, while element writes just the members of
// object i. The indentation is fixed for an array directly inside the top object, which is why
// members use 12 spaces. No line break follows the closing bracket, as the caller must first add
// its comma.
void appendArray(QByteArray &out, qsizetype count, const std::function<void(qsizetype)> &element)
{
    out += "[\n";
    for (qsizetype i = 0; i < count; ++i) {
        out += "        {\n";
        element(i);
        out += i + 1 < count ? "        },\n" : "        }\n";
    }
    out += "    ]";
}

}

QByteArray encode(const UndoBatch &batch)
{
    // Written by hand for speed, in exactly the form Qt's indented writer
    // gives: keys sorted at every level, four spaces per level.
    QByteArray out;
    // An estimate that saves regrowing the buffer: 3 actions and 2 files reserve 256 + 1200 + 400
    // = 1856 bytes. Longer paths still fit, as the array grows when needed.
    out.reserve(256 + batch.actions.size() * 400 + (batch.files ? batch.files->size() * 200 : 0));
    // One "key": "text" line; every line but an object's last ends in a comma.
    const auto text = [&out](int indent, const char *key, const QString &value, bool last = false) {
        appendKey(out, indent, key);
        appendString(out, value);
        out += last ? "\n" : ",\n";
    };
    out += "{\n";
    appendKey(out, 4, "actions");
    appendArray(out, batch.actions.size(), [&](qsizetype i) {
        const UndoAction &a = batch.actions[i];
        text(12, "fromPath", a.fromPath);
        text(12, "id", uuidText(a.id));
        text(12, "kind", rawValue(a.kind));
        text(12, "toPath", a.toPath, true);
    });
    // The comma can be unconditional because createdAt is always written next.
    out += ",\n";
    text(4, "createdAt", dateText(batch.createdAt));
    if (batch.files) {
        appendKey(out, 4, "files");
        appendArray(out, batch.files->size(), [&](qsizetype i) {
            text(12, "newPath", batch.files->at(i).newPath);
            text(12, "oldPath", batch.files->at(i).oldPath, true);
        });
        out += ",\n";
    }
    text(4, "id", uuidText(batch.id));
    if (batch.note)
        text(4, "note", *batch.note);
    // From here on each member must know whether another follows, since a comma before the closing
    // brace is invalid JSON. With only tidyBefore set, this line ends in a comma and tidyBefore
    // ends without one. A new optional member that sorts after this one must join these
    // conditions.
    text(4, "sourceFolderPath", batch.sourceFolderPath, !batch.tidyAfter && !batch.tidyBefore && !batch.undoneAt);
    if (batch.tidyAfter) {
        appendKey(out, 4, "tidyAfter");
        out += QByteArray::number(*batch.tidyAfter) + (batch.tidyBefore || batch.undoneAt ? ",\n" : "\n");
    }
    if (batch.tidyBefore) {
        appendKey(out, 4, "tidyBefore");
        out += QByteArray::number(*batch.tidyBefore) + (batch.undoneAt ? ",\n" : "\n");
    }
    if (batch.undoneAt)
        text(4, "undoneAt", dateText(*batch.undoneAt), true);
    out += "}\n";
    return out;
}

std::optional<UndoBatch> decode(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    UndoBatch batch;
    const auto idText = requiredText(object, QStringLiteral("id"));
    const auto createdText = requiredText(object, QStringLiteral("createdAt"));
    const auto source = requiredText(object, QStringLiteral("sourceFolderPath"));
    const QJsonValue actions = object.value(QStringLiteral("actions"));
    if (!idText || !createdText || !source || !actions.isArray())
        return std::nullopt;
    const auto id = parseUuid(*idText);
    const auto created = parseDate(*createdText);
    if (!id || !created)
        return std::nullopt;
    batch.id = *id;
    batch.createdAt = *created;
    batch.sourceFolderPath = *source;
    // The actions keep their order in the file, and an empty array is accepted. One bad entry ends
    // the read, so a caller never gets a batch with steps left out.
    for (const QJsonValue &value : actions.toArray()) {
        if (!value.isObject())
            return std::nullopt;
        const auto action = actionFromJson(value.toObject());
        if (!action)
            return std::nullopt;
        batch.actions.append(*action);
    }

    if (optionalState(object, QStringLiteral("note")) == Optional::present) {
        const auto note = requiredText(object, QStringLiteral("note"));
        if (!note)
            return std::nullopt;
        batch.note = *note;
    }
    if (optionalState(object, QStringLiteral("undoneAt")) == Optional::present) {
        const auto text = requiredText(object, QStringLiteral("undoneAt"));
        // Text of the wrong type and text that is no date both end up as none, so one test covers
        // them.
        const auto date = text ? parseDate(*text) : std::nullopt;
        if (!date)
            return std::nullopt;
        batch.undoneAt = *date;
    }
    if (optionalState(object, QStringLiteral("files")) == Optional::present) {
        const QJsonValue files = object.value(QStringLiteral("files"));
        if (!files.isArray())
            return std::nullopt;
        QList<UndoFileRecord> records;
        for (const QJsonValue &value : files.toArray()) {
            // A value that is no object turns into an empty one here, so both lookups fail quietly
            // before the test below refuses it.
            const QJsonObject file = value.toObject();
            const auto oldPath = requiredText(file, QStringLiteral("oldPath"));
            const auto newPath = requiredText(file, QStringLiteral("newPath"));
            if (!value.isObject() || !oldPath || !newPath)
                return std::nullopt;
            records.append({*oldPath, *newPath});
        }
        // Set even when the array was empty, which keeps a present but empty list apart from an
        // absent one.
        batch.files = records;
    }
    for (const auto &[key, field] : {std::pair{QStringLiteral("tidyBefore"), &batch.tidyBefore},
                                     std::pair{QStringLiteral("tidyAfter"), &batch.tidyAfter}}) {
        if (optionalState(object, key) == Optional::present) {
            // The bounds are those of int, so a larger number is refused and not cut down to fit.
            const auto number = wholeNumber(object.value(key), INT_MIN, INT_MAX);
            if (!number)
                return std::nullopt;
            *field = *number;
        }
    }
    return batch;
}

// cleanPath drops doubled and trailing slashes and resolves dot components, so a root that it
// changes was not clean: "/a/b/" fails because it becomes "/a/b". The root "/" itself passes.
bool isCleanRoot(const QString &root)
{
    return root.startsWith(QLatin1Char('/')) && !root.contains(QChar(0)) && QDir::cleanPath(root) == root;
}

// Compares text alone and does not look at the disk. It expects a root that has passed
// isCleanRoot; the root itself does not count as inside.
bool isStrictlyInside(const QString &path, const QString &root)
{
    // Index of the first character after the separating slash. For "/a/b" it is 5, for "/" it is
    // 1, as that root already ends in its slash.
    const qsizetype start = root.size() == 1 ? 1 : root.size() + 1;
    // The length test comes first because at() needs a valid index. The slash test keeps out
    // neighbours that share the prefix: "/a/bcd" starts with "/a/b" but has a "c" at index 4.
    if (path.size() <= start || !path.startsWith(root) || path.at(start - 1) != QLatin1Char('/') || path.contains(QChar(0)))
        return false;
    for (const QStringView part : QStringView(path).mid(start).split(QLatin1Char('/'))) {
        // A ".." could lead back out, as in "/a/b/../c". Empty parts come from doubled or trailing
        // slashes.
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    }
    return true;
}

// Returns the first problem found as a clause without a full stop, or none when the paths pass.
std::optional<QString> pathProblem(const UndoBatch &batch)
{
    const QString &root = batch.sourceFolderPath;
    // Must come before the other checks, since isStrictlyInside relies on a clean root.
    if (!isCleanRoot(root))
        return QStringLiteral("its folder isn’t an absolute path in clean form");
    for (const UndoAction &action : batch.actions) {
        // Both ends are checked for each kind of action, folder creation included.
        if (!isStrictlyInside(action.fromPath, root) || !isStrictlyInside(action.toPath, root))
            return QStringLiteral("a step names a place outside its folder");
    }
    if (batch.files) {
        for (const UndoFileRecord &file : *batch.files) {
            if (!isStrictlyInside(file.oldPath, root) || !isStrictlyInside(file.newPath, root))
                return QStringLiteral("a listed file lies outside its folder");
        }
    }
    return std::nullopt;
}

}
