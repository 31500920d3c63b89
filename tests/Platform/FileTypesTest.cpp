/*
 * Checks that a bare file extension leads to a content type whose traits are bit flags, and that
 * an extension without a known type gives no value instead of a default.
 */
#include "Platform/FileTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(FileTypes, ExtensionsMapToTheTraitsTheRulesAskAbout)
{
    using namespace FileTypes;
    // A type may carry several traits, so bits in neither mask are left open.
    const struct {
        const char *extension;
        unsigned must;
        unsigned mustNot;
    } cases[] = {
        {"jpg", image, movie | text},
        {"JPG", image, 0},
        {"mkv", movie, audio},
        {"flac", audio, movie},
        {"pdf", pdf, text},
        {"txt", text | plainText, sourceCode},
        {"ods", spreadsheet, presentation},
        {"xlsx", spreadsheet, text},
        {"odp", presentation, spreadsheet},
        {"pptx", presentation, 0},
        {"otf", font, 0},
        {"py", sourceCode | text, 0},
        {"hpp", sourceCode, 0},
        {"7z", archive, 0},
        {"tgz", archive, 0},
        {"iso", 0, archive}, // a disk image is an installer by its extension, not an archive
    };
    for (const auto &c : cases) {
        const std::optional<ContentType> type = forExtension(QString::fromLatin1(c.extension));
        ASSERT_TRUE(type.has_value()) << c.extension;
        // Comparing with the whole mask catches a single missing bit: txt needs both text and
        // plainText. For iso the mask is 0, so only mustNot tests anything.
        EXPECT_EQ(type->traits & c.must, c.must) << c.extension << " " << type->mimeName.toStdString();
        EXPECT_EQ(type->traits & c.mustNot, 0u) << c.extension << " " << type->mimeName.toStdString();
    }
}

TEST(FileTypes, UnknownOrMissingExtensionsHaveNoType)
{
    EXPECT_FALSE(FileTypes::forExtension(QString()).has_value());
    EXPECT_FALSE(FileTypes::forExtension(QStringLiteral("zzqq")).has_value());
    // Answers are cached; a second look gives the same answer.
    EXPECT_EQ(FileTypes::forExtension(QStringLiteral("png")), FileTypes::forExtension(QStringLiteral("PNG")));
}

} // namespace
