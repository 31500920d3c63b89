/*
 * Paints a rounded rectangle's shadow by blurring one small patch on the CPU and stretching it
 * over nine image nodes. A setter that changes the look emits lookChanged, which schedules an
 * update; updatePaintNode then fetches the patch, uploads it if it is a different image, and lays
 * out the pieces. Patches live in one static cache behind a mutex, shared by all items. Item sizes
 * are in points and patch sizes in device pixels, so the pixel ratio converts between them.
 */
#include "App/Common/ShadowPainter.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The shadow reaches 1.5 blur radii beyond its shape: three standard
// deviations of a Gaussian whose deviation is half the radius.
int extentFor(qreal blur)
{
    // Rounds up so the tail isn't cut: a blur of 8 reaches 12, a blur of 5 reaches 8.
    return int(std::ceil(blur * 1.5));
}

// One pass of a box blur along rows (step 1) or columns (step = width).
void boxPass(std::vector<float> &values, int width, int height, int radius, bool alongRows)
{
    if (radius <= 0)
        return;
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const int stride = alongRows ? 1 : width;
    // Each line is copied out first, because results overwrite the source while the window still
    // has to subtract original values behind it.
    std::vector<float> line(length);
    const float scale = 1.0f / float(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        float *base = values.data() + (alongRows ? l * width : l);
        for (int i = 0; i < length; ++i)
            line[i] = base[i * stride];
        // A running sum keeps the cost per pixel independent of the radius. With radius 2, moving
        // on from pixel 4 drops pixel 2 and adds pixel 7, leaving 3 to 7 for pixel 5.
        float sum = 0;
        // Outside the patch the shape is empty.
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0.0f;
        for (int i = 0; i < length; ++i) {
            base[i * stride] = sum * scale;
            const int out = i - radius;
            const int in = i + radius + 1;
            sum += (in < length ? line[in] : 0.0f) - (out >= 0 ? line[out] : 0.0f);
        }
    }
}

// Sizes are rounded to tenths, so blurs of 8.0 and 8.04 share an entry and whichever was made
// first serves both.
struct PatchKey {
    QRgb colour;
    int blurTenths;
    int radiusTenths;
    int ratioTenths;
    bool operator==(const PatchKey &) const = default;
};

size_t qHash(const PatchKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.colour, key.blurTenths, key.radiusTenths, key.ratioTenths);
}

// The nine pieces of one shadow over the texture of its look's patch.
class ShadowNode : public QSGNode
{
public:
    // The node owns the texture and the pieces only borrow it, so it has to live as long as they
    // draw with it.
    std::unique_ptr<QSGTexture> texture;
    // The cacheKey of the image the texture was made from, which tells a new patch from the one
    // already uploaded.
    qint64 imageKey = 0;
    std::array<QSGImageNode *, 9> pieces{};
};

}

ShadowPainter::ShadowPainter(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &ShadowPainter::lookChanged, this, [this] { update(); });
}

void ShadowPainter::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // The patch is drawn in device pixels, so a new ratio needs a new patch even though the look
    // is unchanged.
    if (change == ItemDevicePixelRatioHasChanged)
        update();
}

void ShadowPainter::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit lookChanged();
}

void ShadowPainter::setBlur(qreal blur)
{
    blur = std::max<qreal>(0, blur);
    // qFuzzyCompare is relative and can't usefully compare with zero, so both sides are shifted by
    // 1.
    if (qFuzzyCompare(blur + 1, m_blur + 1))
        return;
    m_blur = blur;
    emit lookChanged();
}

void ShadowPainter::setCornerRadius(qreal radius)
{
    radius = std::max<qreal>(0, radius);
    if (qFuzzyCompare(radius + 1, m_cornerRadius + 1))
        return;
    m_cornerRadius = radius;
    emit lookChanged();
}

qreal ShadowPainter::margin() const
{
    return extentFor(m_blur);
}

QImage ShadowPainter::patch(const QColor &color, qreal blur, qreal cornerRadius, qreal ratio)
{
    // Windows may paint on their own render threads.
    static QMutex lock;
    static QCache<PatchKey, QImage> cache(64);
    // Held while a missing patch is made too, so a second thread wanting the same look waits and
    // then finds it cached.
    const QMutexLocker locked(&lock);
    const PatchKey key{color.rgba(), int(std::lround(blur * 10)), int(std::lround(cornerRadius * 10)),
                       int(std::lround(ratio * 10))};
    if (const QImage *hit = cache.object(key))
        return *hit;

    const int extent = int(std::ceil(extentFor(blur) * ratio));
    const int radius = int(std::ceil(cornerRadius * ratio));
    // A corner holds the fade outside the shape, the rounding, and the fade inside it, so the
    // middle row and column are plain straight edge and can stretch. Blur 8, radius 10 and ratio 2
    // give extent 24, radius 20, corner 68 and side 137, with pixel 68 in the middle.
    const int corner = 2 * extent + radius;
    const int side = 2 * corner + 1;

    // The shape's coverage, drawn antialiased, then blurred three times with
    // boxes whose combined spread matches the Gaussian.
    QImage shape(side, side, QImage::Format_Alpha8);
    shape.fill(0);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(extent, extent, side - 2 * extent, side - 2 * extent), cornerRadius * ratio,
                            cornerRadius * ratio);
        painter.fillPath(path, QColor(0, 0, 0, 255));
    }
    std::vector<float> values(size_t(side) * side);
    for (int y = 0; y < side; ++y) {
        const uchar *row = shape.constScanLine(y);
        for (int x = 0; x < side; ++x)
            values[size_t(y) * side + x] = row[x] / 255.0f;
    }
    const double sigma = blur * ratio / 2.0;
    // Three boxes of width 2r + 1 have a summed variance of ((2r + 1)² - 1) / 4; setting that to
    // sigma² and solving for r gives this line. For sigma 8 it is 7.5 and a bit, rounded to 8, so
    // three passes reach 24 pixels.
    const int box = sigma > 0 ? int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)) : 0;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(values, side, side, box, true);
        boxPass(values, side, side, box, false);
    }

    auto *image = new QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    const float alpha = color.alphaF();
    for (int y = 0; y < side; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image->scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Rounding in the running sum can push a value slightly outside 0 to 1.
            const float a = std::clamp(values[size_t(y) * side + x], 0.0f, 1.0f) * alpha;
            row[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), int(std::lround(a * 255))));
        }
    }
    // Copied before the insert because the cache takes ownership of the pointer and may delete it.
    // The copy shares the pixels and the cacheKey, so later hits compare equal in updatePaintNode.
    const QImage out = *image;
    cache.insert(key, image);
    return out;
}

QSGNode *ShadowPainter::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<ShadowNode *>(old);
    // With nothing to draw, the old node is deleted here and null is returned, so the scene graph
    // keeps no stale shadow.
    if (m_color.alpha() == 0 || width() <= 0 || height() <= 0 || !window()) {
        delete node;
        return nullptr;
    }
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QImage image = patch(m_color, m_blur, m_cornerRadius, ratio);
    if (!node) {
        node = new ShadowNode;
        for (QSGImageNode *&piece : node->pieces) {
            piece = window()->createImageNode();
            // Each piece is drawn 1:1, or stretches one row or column of
            // the patch along itself: sampling the nearest pixel draws the
            // same shadow. The software renderer draws smoothly sampled
            // images many times slower, several milliseconds a frame for
            // a screen of cards.
            piece->setFiltering(QSGTexture::Nearest);
            node->appendChildNode(piece);
        }
    }
    // A resize alone gets the same cached image and keeps its texture; a patch made again after
    // eviction has a new key and is uploaded again.
    if (!node->texture || node->imageKey != image.cacheKey()) {
        node->texture.reset(window()->createTextureFromImage(image));
        node->imageKey = image.cacheKey();
        for (QSGImageNode *piece : node->pieces)
            piece->setTexture(node->texture.get());
    }

    const qreal side = image.width();
    const qreal corner = (side - 1) / 2;
    // Corners in points; a box smaller than two corners shares it out.
    const qreal w = width(), h = height();
    // With a 68 pixel corner at ratio 2, a corner takes 34 points. An item 50 points wide gets 25
    // on each side, showing the outer 50 pixels of each patch corner at 1:1, and its middle column
    // has no width.
    const qreal cx = std::min(corner / ratio, w / 2);
    const qreal cy = std::min(corner / ratio, h / 2);
    const qreal sx = std::min(corner, cx * ratio);
    const qreal sy = std::min(corner, cy * ratio);
    const qreal xs[] = {0, cx, w - cx, w};
    const qreal ys[] = {0, cy, h - cy, h};
    const qreal pxs[] = {0, sx, side - sx, side};
    const qreal pys[] = {0, sy, side - sy, side};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            QSGImageNode *piece = node->pieces[size_t(row * 3 + column)];
            QRectF target(QPointF(xs[column], ys[row]), QPointF(xs[column + 1], ys[row + 1]));
            if (target.width() <= 0 || target.height() <= 0)
                target = QRectF();
            // The middle stretches the patch's middle pixel.
            QRectF source(QPointF(pxs[column], pys[row]), QPointF(pxs[column + 1], pys[row + 1]));
            // Replaces the span from pxs, which would take in parts of the corners when they are
            // cut short.
            if (column == 1)
                source = QRectF(corner, source.y(), 1, source.height());
            if (row == 1)
                source = QRectF(source.x(), corner, source.width(), 1);
            piece->setRect(target);
            piece->setSourceRect(source);
        }
    }
    return node;
}
