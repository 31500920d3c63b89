#include "App/Common/FrameIncubator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window whose screen makes twenty parts in the background, as the
// History list makes its cards.
const QByteArray screen = R"(
import QtQuick
Item {
    readonly property int made: parts.made
    Repeater {
        id: parts
        property int made: 0
        model: 20
        Loader {
            asynchronous: true
            sourceComponent: Rectangle { width: 10; height: 10 }
            onLoaded: parts.made += 1
        }
    }
}
)";

int madeWithin(QQuickItem *item, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (item->property("made").toInt() < 20 && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return item->property("made").toInt();
}

// The parts are made whether the window draws or not: a hidden window
// sends no frames to pace the slices by.
TEST(FrameIncubator, MakesEveryPartShownOrHidden)
{
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show ? "shown" : "hidden");
        QQmlEngine engine;
        auto window = std::make_unique<QQuickWindow>();
        FrameIncubator::install(&engine, window.get());
        ASSERT_NE(engine.incubationController(), nullptr);
        QQmlComponent component(&engine);
        component.setData(screen, QUrl(QStringLiteral("qrc:/test/Screen.qml")));
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create()));
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
        item->setParentItem(window->contentItem());
        if (show)
            window->show();
        EXPECT_EQ(madeWithin(item.get(), 20000), 20);
        item.reset();
        // The controller goes with its window and leaves the engine.
        window.reset();
        EXPECT_EQ(engine.incubationController(), nullptr);
    }
}

}
