/*
 * Covers the two steps from a PDF page to a picture: choosing a bitmap size for a page measured in
 * points, and drawing a page of a real file. A page size that can't be used gives no bitmap, and a
 * page index past the end gives a null image.
 */
#include "Platform/PageRenderer.h"
#include "Platform/PdfText.h"

#include "DocumentFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

struct SizeCase {
    const char *name;
    QSizeF points;
    std::optional<PageRenderer::Bitmap> bitmap;
};

TEST(PageRenderer, BitmapSizeKeepsEachSideWithinLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The scale is 3 unless the longer side would then pass 3200 pixels; in that case it is 3200
    // divided by that side, so 2000 points give 1.6. Sides are rounded down but never below 1:
    // 595.28 * 3 = 1785.84 becomes 1785, and 0.1 * 0.64 becomes 1.
    const SizeCase cases[] = {
        {"US Letter", {612, 792}, PageRenderer::Bitmap{1836, 2376, 3.0}},
        {"A4", {595.28, 841.89}, PageRenderer::Bitmap{1785, 2525, 3.0}},
        {"wide poster", {2000, 1000}, PageRenderer::Bitmap{3200, 1600, 1.6}},
        {"hairline strip", {5000, 0.1}, PageRenderer::Bitmap{3200, 1, 0.64}},
        {"speck", {1e-9, 1e-9}, PageRenderer::Bitmap{1, 1, 3.0}},
        {"largest accepted side", {1'000'000, 10}, PageRenderer::Bitmap{3200, 1, 0.0032}},
        {"no width", {0, 792}, std::nullopt},
        {"negative height", {612, -1}, std::nullopt},
        {"not a number", {nan, 792}, std::nullopt},
        {"infinite", {612, inf}, std::nullopt},
        {"absurdly large", {1e7, 500}, std::nullopt},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const auto bitmap = PageRenderer::bitmapFor(c.points);
        ASSERT_EQ(bitmap.has_value(), c.bitmap.has_value());
        if (!bitmap)
            continue;
        EXPECT_EQ(bitmap->width, c.bitmap->width);
        EXPECT_EQ(bitmap->height, c.bitmap->height);
        EXPECT_DOUBLE_EQ(bitmap->scale, c.bitmap->scale);
    }
}

TEST(PageRenderer, DrawsThePageOnOpaqueWhite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    DocumentFixtures::writeTextPdf(path, {QStringLiteral("Schwarz auf Weiß")});

    const PdfText pdf(path);
    ASSERT_EQ(pdf.status(), PdfText::Status::ok);
    const QImage image = pdf.renderPage(0);
    ASSERT_FALSE(image.isNull());
    // Qt writes A4 as 595 x 842 points; drawn at three times that size.
    EXPECT_EQ(image.width(), 1785);
    EXPECT_EQ(image.height(), 2526);
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(255, 255, 255));
    int dark = 0;
    // Only the top left eighth of the page is searched, where the text begins.
    for (int y = 0; y < image.height() / 4; ++y) {
        for (int x = 0; x < image.width() / 2; ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    EXPECT_GT(dark, 100) << "the text should be drawn";
    // The document has a single page, so index 1 is the first one past the end.
    EXPECT_TRUE(pdf.renderPage(1).isNull());
}

}
