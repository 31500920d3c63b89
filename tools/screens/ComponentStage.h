#pragma once

#include <QImage>
#include <QPointF>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QString>

#include <memory>

class QQuickItem;

// One QML item in a window of its own, drawn offscreen: how `./dev screens`
// renders components and how tests look at their pixels and send them input.
class ComponentStage {
public:
    explicit ComponentStage(QSize size = {420, 160});
    ~ComponentStage();

    // `body` is QML with the imports added ("PrimaryButton { text: \"Go\" }").
    // Returns false and fills `error` when it does not build.
    bool load(const QString &body, QString *error = nullptr);
    // Loads a file of the Nimbrel module, such as "Main.qml" (a Window root).
    bool loadWindow(const QString &modulePath, QString *error = nullptr);

    QQuickItem *item() const { return m_item; }
    QQuickWindow *window() const { return m_window; }
    QQmlEngine &engine() { return m_engine; }

    // Lets events, bindings and short animations run their course.
    void settle(int milliseconds = 350);
    QImage grab();

    void mouseMove(QPointF at);
    void mousePress(QPointF at);
    void mouseRelease(QPointF at);
    void keyClick(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Centre of a child item, in window coordinates.
    QPointF centreOf(const QQuickItem *child) const;

private:
    void activate();
    void clear();

    QQmlEngine m_engine;
    QQuickWindow *m_window = nullptr;
    std::unique_ptr<QQuickWindow> m_ownWindow;
    QQuickItem *m_item = nullptr;
    QSize m_size;
};
