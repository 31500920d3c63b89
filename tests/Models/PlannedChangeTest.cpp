/*
 * Checks what a planned change says about itself: whether it needs a check, whether it alters the
 * file, and what identifies it. The row helper builds a change that does nothing yet, so a test
 * alters just the field it is about. The plan options are then written to JSON and read back, with
 * strict rules for what counts as readable.
 */
#include "Models/PlannedChange.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// The new name starts equal to the current one and no destination is set, so changesFile() is
// false until a test alters something.
PlannedChange row(DetectionTag tag, Confidence confidence)
{
    PlannedChange change;
    change.file.url = QStringLiteral("/tmp/a/IMG_1.jpg");
    change.file.name = QStringLiteral("IMG_1.jpg");
    change.newName = change.file.name;
    change.tag = tag;
    change.confidence = confidence;
    return change;
}

// Text that does not parse gives an empty object, so a typo in a literal would act like absent
// keys.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

}

TEST(PlannedChange, NeedsCheckOnlyForGuessedInvoiceOrTextNamesBelowHigh)
{
    // Both conditions must hold: a tag for a guessed name and a confidence below high. Low
    // confidence alone is not enough, as the document and pdf rows show.
    const struct {
        DetectionTag tag;
        Confidence confidence;
        bool needsCheck;
    } cases[] = {
        {DetectionTag::readFromText, Confidence::medium, true},
        {DetectionTag::readFromText, Confidence::high, false},
        {DetectionTag::invoiceFromName, Confidence::low, true},
        {DetectionTag::invoiceFromName, Confidence::high, false},
        {DetectionTag::document, Confidence::low, false},
        {DetectionTag::pdf, Confidence::low, false},
        {DetectionTag::screenshot, Confidence::medium, false},
        {DetectionTag::photo, Confidence::low, false},
        {DetectionTag::alreadyTidy, Confidence::low, false},
        {DetectionTag::leftAsIs, Confidence::medium, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(row(c.tag, c.confidence).needsCheck(), c.needsCheck)
            << rawValue(c.tag).toStdString() << " " << rawValue(c.confidence).toStdString();
}

TEST(PlannedChange, ChangesFileByNameOrDestination)
{
    PlannedChange change = row(DetectionTag::photo, Confidence::high);
    EXPECT_FALSE(change.changesFile());
    change.newName = QStringLiteral("img_1.jpg");
    EXPECT_TRUE(change.changesFile()) << "a change of letter case is a change";
    // Putting the name back leaves the destination as the sole cause of the next result.
    change.newName = change.file.name;
    change.destination = QStringLiteral("Photos");
    EXPECT_TRUE(change.changesFile());
    // The id is the path of the source file, unaffected by the destination set above.
    EXPECT_EQ(change.id(), change.file.url);
}

TEST(PlanOptions, JsonRoundTripAndStrictReading)
{
    const PlanOptions options{true, false, true, false};
    EXPECT_EQ(PlanOptions::fromJson(options.toJson()), options);
    // QJsonObject returns its keys in alphabetical order, not in the order of the fields.
    EXPECT_EQ(options.toJson().keys(), (QStringList{"placeNames", "readText", "rename", "sort"}));

    // The extra key x is ignored, but an absent key, a number or a null rejects the whole object
    // instead of counting as false.
    EXPECT_EQ(PlanOptions::fromJson(object(R"({"rename":true,"sort":true,"readText":false,"placeNames":true,"x":1})")),
              (PlanOptions{true, true, false, true}));
    EXPECT_FALSE(PlanOptions::fromJson(object(R"({"rename":true,"sort":true,"readText":false})")));
    EXPECT_FALSE(PlanOptions::fromJson(object(R"({"rename":1,"sort":true,"readText":false,"placeNames":true})")));
    EXPECT_FALSE(PlanOptions::fromJson(object(R"({"rename":null,"sort":true,"readText":false,"placeNames":true})")));

    EXPECT_NE((PlanOptions{true, true, true, true}), (PlanOptions{true, true, true, false}));
}
