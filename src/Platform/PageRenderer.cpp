/*
 * Sizes a bitmap for a PDF page, has Poppler draw into it, and flattens any transparency onto
 * white. bitmapFor() decides the dimensions and scale, and render() turns that scale into a
 * resolution.
 */
#include "Platform/PageRenderer.h"

#include <poppler-qt6.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace PageRenderer {

std::optional<Bitmap> bitmapFor(QSizeF points)
{
    const double width = points.width();
    const double height = points.height();
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0 || width > maxPageSide
        || height > maxPageSide)
        return std::nullopt;
    // A 612 x 792 page could grow 4.04 times but is held to 3, giving 1836 x 2376 pixels; a 2000 x
    // 1000 page gets 1.6, giving 3200 x 1600.
    const double scale = std::min(maxSide / std::max(width, height), maxScale);
    const auto pixels = [scale](double side) {
        // The lower bound keeps a very thin page drawable: 10000 x 1 points scales to 3200 x 0.32,
        // which becomes 3200 x 1.
        return std::clamp(static_cast<int>(std::trunc(side * scale)), 1, maxSide);
    };
    return Bitmap{pixels(width), pixels(height), scale};
}

QImage render(const Poppler::Page &page)
{
    const std::optional<Bitmap> bitmap = bitmapFor(page.pageSizeF());
    if (!bitmap)
        return {};
    // A point is 1/72 inch, so a scale of 3 means 216 dpi.
    const double dpi = 72.0 * bitmap->scale;
    QImage image = page.renderToImage(dpi, dpi, 0, 0, bitmap->width, bitmap->height);
    if (image.isNull())
        return {};
    // Transparent page areas come out white.
    if (image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
        painter.end();
        image = opaque;
    }
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

}
