#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A soft shadow of a rounded rectangle, blurred once per look and then
// stretched as a nine-patch, so it costs the same at any size and draws the
// same on every scene graph backend (no shaders). Every shadow of a look
// shares its blurred image (each item still makes its own texture of it) and
// draws it as nine textured pieces, so no shadow paints an image of its own
// size.
//
// The item covers the shape plus `margin()` on every side; the shape is the
// item's rectangle inset by that margin.
class ShadowPainter : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    // The blur radius of the shadow, in points; its extent is 1.5 × this.
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY lookChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY lookChanged)
    Q_PROPERTY(qreal margin READ margin NOTIFY lookChanged)

public:
    explicit ShadowPainter(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal blur() const { return m_blur; }
    void setBlur(qreal blur);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    qreal margin() const;

    // The blurred corner patch for a look: a square of side 2k + 1, where k
    // is the extent plus the radius plus the extent again.
    static QImage patch(const QColor &color, qreal blur, qreal cornerRadius, qreal devicePixelRatio);

signals:
    void lookChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QColor m_color = QColor(0, 0, 0, 40);
    qreal m_blur = 8;
    qreal m_cornerRadius = 0;
};
