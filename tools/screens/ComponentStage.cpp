// The stage also runs under a plain QGuiApplication (the tests): keep QTest's
// widget helpers, which assume a QApplication, out of this file.
#undef QT_WIDGETS_LIB

#include "ComponentStage.h"

#include "App/Common/FrameIncubator.h"
#include "App/Common/Symbols.h"
#include "App/Shell/SceneGraphBackend.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <QThread>

ComponentStage::ComponentStage(QSize size)
    : m_size(size)
{
    // Frames start as the app's do; Qt reads this at its first frame.
    SceneGraphBackend::startFramesAtOnce();
    Symbols::registerFonts();
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

ComponentStage::~ComponentStage()
{
    clear();
}

// Loading again replaces what was on stage.
void ComponentStage::clear()
{
    delete m_item;
    m_item = nullptr;
    if (m_window != m_ownWindow.get())
        delete m_window;
    m_window = nullptr;
    m_ownWindow.reset();
}

namespace {
template <typename T>
T *create(QQmlComponent &component, QString *error)
{
    QObject *made = component.create();
    if (auto *typed = qobject_cast<T *>(made))
        return typed;
    delete made;
    if (error)
        *error = component.errorString();
    return nullptr;
}
}

bool ComponentStage::load(const QString &body, QString *error)
{
    clear();
    const QString source = QStringLiteral(
                               "import QtQuick\nimport QtQuick.Controls.Basic\nimport QtQuick.Layouts\n"
                               "import Nimbrel\n")
                           + body;
    QQmlComponent component(&m_engine);
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/stage/Stage.qml")));
    m_item = create<QQuickItem>(component, error);
    if (!m_item)
        return false;
    m_ownWindow = std::make_unique<QQuickWindow>();
    m_window = m_ownWindow.get();
    m_window->setColor(Qt::white);
    m_window->resize(m_size);
    m_item->setParentItem(m_window->contentItem());
    m_item->setPosition(QPointF(20, 20));
    m_window->show();
    activate();
    // Rest the pointer in the empty corner, so the first real move is an
    // ordinary move within the window rather than its entry.
    mouseMove(QPointF(2, 2));
    settle(20);
    return true;
}

bool ComponentStage::loadWindow(const QString &modulePath, QString *error)
{
    clear();
    QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Nimbrel/") + modulePath));
    m_window = create<QQuickWindow>(component, error);
    if (!m_window)
        return false;
    m_item = nullptr;
    // As the app's window does.
    FrameIncubator::install(&m_engine, m_window);
    m_window->resize(m_size);
    m_window->show();
    activate();
    // The offscreen pointer rests at the window's corner, which would hover
    // the first menu title in every picture: rest it on the right margin.
    const QPoint margin(m_size.width() - 2, m_size.height() / 2);
    QCursor::setPos(m_window->mapToGlobal(margin));
    QTest::mouseMove(m_window, margin);
    settle(20);
    return true;
}

void ComponentStage::activate()
{
    // Window shortcuts only fire in the focused window.
    m_window->requestActivate();
    if (!QTest::qWaitForWindowActive(m_window, 1000))
        qWarning("ComponentStage: the window did not become active");
    settle(50);
}

void ComponentStage::settle(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
}

QImage ComponentStage::grab()
{
    return m_window->grabWindow();
}

// QTest goes through the window system layer, so hover tracking and the
// shortcut map see the input as they would from a real pointer and keyboard.
void ComponentStage::mouseMove(QPointF at)
{
    QTest::mouseMove(m_window, at.toPoint());
}

void ComponentStage::mousePress(QPointF at)
{
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

void ComponentStage::mouseRelease(QPointF at)
{
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

void ComponentStage::keyClick(int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(m_window, Qt::Key(key), modifiers);
}

QPointF ComponentStage::centreOf(const QQuickItem *child) const
{
    return child->mapToScene(QPointF(child->width() / 2, child->height() / 2));
}
