/*
 * Checks how a title with ampersand marks turns into plain text, rich text and an access key, then
 * how the Alt state follows key and focus events sent to a window. The title functions are static
 * and learn from an argument whether to underline, while the Alt state is read from the object
 * that instance() returns.
 */
#include "App/Shell/MnemonicState.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

TEST(MnemonicState, TitlesWithAccessKeys)
{
    struct Case {
        const char *title;
        const char *plain;
        const char *underlined;
        const char *key;
    };
    // A doubled ampersand gives one literal ampersand and no key, and a single one at the very end
    // stays as text. The key comes back in lower case, so "&View" gives "v".
    const Case cases[] = {
        {"&View", "View", "<u>V</u>iew", "v"},
        {"He&lp", "Help", "He<u>l</u>p", "l"},
        {"Save && Quit", "Save & Quit", "Save &amp; Quit", ""},
        {"&Tea && <cake>", "Tea & <cake>", "<u>T</u>ea &amp; &lt;cake&gt;", "t"},
        {"Plain", "Plain", "Plain", ""},
        {"Trailing&", "Trailing&", "Trailing&amp;", ""},
    };
    for (const auto &c : cases) {
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(MnemonicState::plainTitle(title), QString::fromUtf8(c.plain)) << c.title;
        EXPECT_EQ(MnemonicState::styledTitle(title, true), QString::fromUtf8(c.underlined)) << c.title;
        // Without Alt held nothing is underlined.
        EXPECT_EQ(MnemonicState::styledTitle(title, false), QString::fromUtf8(c.plain).toHtmlEscaped()) << c.title;
        EXPECT_EQ(MnemonicState::accessKey(title), QString::fromUtf8(c.key)) << c.title;
    }
}

// The underline follows the Alt key, and never sticks once the window
// loses the keyboard.
TEST(MnemonicState, FollowsTheAltKey)
{
    MnemonicState *state = MnemonicState::instance();
    QWindow window;
    // sendEvent() delivers the event before it returns, so altHeld() can be read on the next line.
    auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QCoreApplication::sendEvent(&window, &event);
    };
    EXPECT_FALSE(state->altHeld());
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(state->altHeld());
    send(QEvent::KeyPress, Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(state->altHeld());
    send(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_FALSE(state->altHeld());

    // Alt goes down again and no release follows, so the loss of focus alone has to clear the
    // state.
    send(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&window, &out);
    EXPECT_FALSE(state->altHeld());
}
