/*
 * Pins the stored form of an undo batch: the exact text that is written, what is accepted when
 * reading and what is refused. The tests start from one sample batch with fixed ids and dates, and
 * either change its fields before encoding or encode it and replace a single JSON key. Reading is
 * all or nothing, so a malformed known field gives no batch at all. The last test derives file
 * records and a folder count from a list of actions.
 */
#include "Models/UndoModels.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

QUuid uuid(const char *text)
{
    return QUuid::fromString(QLatin1String(text));
}

// The id is random on each call, so this suits tests that do not compare against fixed text.
UndoAction action(UndoAction::Kind kind, const char *from, const char *to)
{
    return {QUuid::createUuid(), kind, QString::fromUtf8(from), QString::fromUtf8(to)};
}

// The 640 milliseconds and the lower-case id are there because writing changes both. The optional
// fields stay unset, so tests can add them one at a time.
UndoBatch sample()
{
    UndoBatch batch;
    batch.id = uuid("6f1c2b1e-0a4d-4e8b-9b57-3f0e2d4c5a61");
    batch.createdAt = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3, 640), Qt::UTC);
    batch.sourceFolderPath = QStringLiteral("/home/ann/Downloads");
    batch.actions = {
        {uuid("00000000-0000-0000-0000-0000000000A1"), UndoAction::Kind::createDirectory,
         QStringLiteral("/home/ann/Downloads/Rechnungen"), QStringLiteral("/home/ann/Downloads/Rechnungen")},
        {uuid("00000000-0000-0000-0000-0000000000A2"), UndoAction::Kind::move, QStringLiteral("/home/ann/Downloads/a.pdf"),
         QStringLiteral("/home/ann/Downloads/Rechnungen/2024-03-01_Müller.pdf")},
    };
    return batch;
}

// Adds or replaces one top-level key of the encoded sample. The value is parsed inside brackets
// and taken out again because QJsonDocument expects an array or object at the top level, not a
// bare null or 7. A value that failed to parse would be undefined, and inserting that removes the
// key.
QByteArray withKey(const char *key, const char *json)
{
    QJsonObject object = QJsonDocument::fromJson(UndoJournal::encode(sample())).object();
    object.insert(QLatin1String(key), QJsonDocument::fromJson(QByteArray("[") + json + "]").array().at(0));
    return QJsonDocument(object).toJson();
}

}

TEST(UndoJournal, WritesExactKeysInSortedOrderWithWholeSecondDates)
{
    const QByteArray text = UndoJournal::encode(sample());
    // The text ends with a newline, ids are in upper case and unset optional fields have no key.
    // The time 09:07:03.640 is cut to 09:07:03, not rounded up.
    const QByteArray expected = R"({
    "actions": [
        {
            "fromPath": "/home/ann/Downloads/Rechnungen",
            "id": "00000000-0000-0000-0000-0000000000A1",
            "kind": "createDirectory",
            "toPath": "/home/ann/Downloads/Rechnungen"
        },
        {
            "fromPath": "/home/ann/Downloads/a.pdf",
            "id": "00000000-0000-0000-0000-0000000000A2",
            "kind": "move",
            "toPath": "/home/ann/Downloads/Rechnungen/2024-03-01_Müller.pdf"
        }
    ],
    "createdAt": "2024-03-05T09:07:03Z",
    "id": "6F1C2B1E-0A4D-4E8B-9B57-3F0E2D4C5A61",
    "sourceFolderPath": "/home/ann/Downloads"
}
)";
    EXPECT_EQ(text.toStdString(), expected.toStdString());
    // The file name uses the same upper-case form of the id as the text, without braces.
    EXPECT_EQ(UndoBatch::fileName(sample().id), QStringLiteral("6F1C2B1E-0A4D-4E8B-9B57-3F0E2D4C5A61.json"));
}

TEST(UndoJournal, WritesWhatTheStandardJsonWriterWrites)
{
    UndoBatch batch = sample();
    // Covers characters that JSON must escape, such as quotes, backslashes and control characters,
    // next to ones that Qt writes as they are, such as the slash, accents and an emoji.
    batch.note = QStringLiteral("quote \" backslash \\ tab \t newline \n bell \a del \x7f é ✓ 😀 /slash");
    batch.actions.append({QUuid::createUuid(), UndoAction::Kind::rename, QStringLiteral("/r/ctl\x01\x1f"), QStringLiteral("/r/\r\b\f")});
    batch.files = UndoFileRecord::from(batch.actions);
    batch.tidyBefore = -3;
    batch.tidyAfter = 100;
    batch.undoneAt = batch.createdAt;
    // Keys are sorted, so the last one differs between these batches: sourceFolderPath, tidyAfter,
    // tidyBefore or undoneAt. That tests the comma at each possible end. The 0 in beforeOnly is a
    // value and must be written, unlike an unset field.
    UndoBatch scoresOnly = sample();
    scoresOnly.tidyAfter = 7;
    UndoBatch beforeOnly = sample();
    beforeOnly.tidyBefore = 0;
    for (const UndoBatch &b : {batch, sample(), scoresOnly, beforeOnly})
        EXPECT_EQ(UndoJournal::encode(b).toStdString(),
                  QJsonDocument(UndoJournal::toJson(b)).toJson(QJsonDocument::Indented).toStdString());
    // Empty arrays are compared separately because the indented form still spreads their brackets
    // over two lines.
    UndoBatch empty = sample();
    empty.actions.clear();
    empty.files = QList<UndoFileRecord>{};
    EXPECT_EQ(UndoJournal::encode(empty).toStdString(),
              QJsonDocument(UndoJournal::toJson(empty)).toJson(QJsonDocument::Indented).toStdString());
}

TEST(UndoJournal, RoundTripDropsOnlyFractionsOfSeconds)
{
    UndoBatch batch = sample();
    batch.note = QStringLiteral("weekly tidy");
    batch.undoneAt = QDateTime(QDate(2024, 3, 6), QTime(10, 0, 0, 999), Qt::UTC);
    batch.files = QList<UndoFileRecord>{};
    batch.tidyBefore = 40;
    batch.tidyAfter = 85;
    const auto back = UndoJournal::decode(UndoJournal::encode(batch));
    ASSERT_TRUE(back);
    UndoBatch expected = batch;
    // Fractions are cut off, never rounded: 3.640 seconds becomes 3, and even 0.999 becomes 0.
    expected.createdAt = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3), Qt::UTC);
    expected.undoneAt = QDateTime(QDate(2024, 3, 6), QTime(10, 0, 0), Qt::UTC);
    EXPECT_EQ(*back, expected);
    EXPECT_TRUE(UndoJournal::encode(*back).contains("\"files\": [\n    ]"))
        << "a present empty file list is written, unlike an absent one";
    EXPECT_FALSE(UndoJournal::encode(sample()).contains("files"));
}

TEST(UndoJournal, ReadingAcceptsNullOptionalsAndOtherSpellings)
{
    // For optional fields null is accepted, and unknown keys are ignored. The 85.0 passes because
    // its value is whole.
    const struct {
        const char *key;
        const char *value;
    } accepted[] = {
        {"note", "null"},
        {"undoneAt", "null"},
        {"files", "null"},
        {"tidyBefore", "null"},
        {"unknownKey", "{\"a\": 1}"},
        {"undoneAt", "\"2024-03-06T11:00:00+01:00\""},
        {"id", "\"6f1c2b1e-0a4d-4e8b-9b57-3f0e2d4c5a61\""},
        {"tidyAfter", "85.0"},
    };
    for (const auto &c : accepted)
        EXPECT_TRUE(UndoJournal::decode(withKey(c.key, c.value))) << c.key << "=" << c.value;

    const auto offset = UndoJournal::decode(withKey("undoneAt", "\"2024-03-06T11:00:00+01:00\""));
    // A time with an offset is read as the same moment, so 11:00 at +01:00 equals 10:00 UTC.
    EXPECT_EQ(offset->undoneAt, QDateTime(QDate(2024, 3, 6), QTime(10, 0), Qt::UTC));
}

TEST(UndoJournal, AnyMalformedFieldMakesTheWholeFileUnreadable)
{
    // Null is refused for a required field, and one bad entry in a list rejects the whole batch.
    // Dates with fractions are refused, although writing merely cuts them off. The id in braces is
    // refused even though QUuid itself can parse that form. Scores must be whole and fit 32 bits:
    // 2147483648 is one above the largest int, and 1e19 and 9.3e18 do not even fit 64 bits.
    const struct {
        const char *key;
        const char *value;
    } rejected[] = {
        {"createdAt", "\"2024-03-05T09:07:03.250Z\""},
        {"createdAt", "\"2024-03-05 09:07:03\""},
        {"createdAt", "\"2024-02-30T09:07:03Z\""},
        {"createdAt", "12"},
        {"id", "\"not-a-uuid\""},
        {"id", "\"{6f1c2b1e-0a4d-4e8b-9b57-3f0e2d4c5a61}\""},
        {"sourceFolderPath", "null"},
        {"actions", "{}"},
        {"actions", "[{\"fromPath\":\"/a\",\"id\":\"00000000-0000-0000-0000-0000000000A1\",\"kind\":\"copy\",\"toPath\":\"/b\"}]"},
        {"actions", "[{\"fromPath\":\"/a\",\"id\":\"00000000-0000-0000-0000-0000000000A1\",\"kind\":\"move\"}]"},
        {"note", "7"},
        {"files", "[{\"oldPath\":\"/a\"}]"},
        {"tidyBefore", "\"40\""},
        {"tidyBefore", "40.5"},
        {"tidyBefore", "1e19"},
        {"tidyAfter", "9.3e18"},
        {"tidyAfter", "-1e300"},
        {"tidyBefore", "2147483648"},
        {"undoneAt", "\"yesterday\""},
    };
    for (const auto &c : rejected)
        EXPECT_FALSE(UndoJournal::decode(withKey(c.key, c.value))) << c.key << "=" << c.value;

    // Starts from a readable object and removes one required key at a time, so the absent key
    // alone explains the failure.
    QJsonObject object = QJsonDocument::fromJson(UndoJournal::encode(sample())).object();
    for (const char *key : {"actions", "createdAt", "id", "sourceFolderPath"}) {
        QJsonObject missing = object;
        missing.remove(QLatin1String(key));
        EXPECT_FALSE(UndoJournal::decode(QJsonDocument(missing).toJson())) << "without " << key;
    }
    EXPECT_FALSE(UndoJournal::decode("{\"actions\": ["));
}

TEST(UndoFileRecord, FromActionsKeepsMovesAndRenamesInOrder)
{
    using K = UndoAction::Kind;
    // Creating a folder moves no file, so of these four steps the second and fourth become
    // records, in that order. Folder steps alone, or no steps, give an empty list.
    const QList<UndoAction> steps = {action(K::createDirectory, "/r/A", "/r/A"), action(K::move, "/r/x", "/r/A/x"),
                                     action(K::createDirectory, "/r/B", "/r/B"), action(K::rename, "/r/y", "/r/z")};
    EXPECT_EQ(UndoFileRecord::from(steps),
              (QList<UndoFileRecord>{{QStringLiteral("/r/x"), QStringLiteral("/r/A/x")},
                                     {QStringLiteral("/r/y"), QStringLiteral("/r/z")}}));
    EXPECT_TRUE(UndoFileRecord::from({steps[0], steps[2]}).isEmpty());
    EXPECT_TRUE(UndoFileRecord::from({}).isEmpty());

    ApplyResult result;
    result.batch.actions = steps;
    EXPECT_EQ(result.createdFolderCount(), 2);
    // Here the actions themselves come back, ids included, so the expected list reuses the same
    // objects.
    EXPECT_EQ(result.fileActions(), (QList<UndoAction>{steps[1], steps[3]}));
}
