/*
 * Follows a shortcut from its written form through parse() to the two texts made from it: the
 * short key caps to show and the words to speak. ShortcutTexts goes straight from the string to
 * the same kind of texts and gives empty ones for an empty shortcut.
 */
#include "App/Shell/KeyboardShortcut.h"

#include <gtest/gtest.h>

TEST(KeyboardShortcut, CapsAndSpokenNames)
{
    struct Case {
        const char *shortcut;
        // UTF-16, as many caps are symbols outside ASCII.
        const char16_t *cap;
        const char *spoken;
    };
    const Case cases[] = {
        {"Return", u"\u21B5", "Return"},
        {"Enter", u"\u21B5", "Return"},
        {"Escape", u"esc", "Escape"},
        {"Ctrl+Return", u"Ctrl+\u21B5", "Control Return"},
        {"Ctrl+1", u"Ctrl+1", "Control 1"},
        {"Ctrl+F", u"Ctrl+F", "Control F"},
        {"Ctrl+[", u"Ctrl+[", "Control left bracket"},
        {"Ctrl+\\", u"Ctrl+\\", "Control backslash"},
        {"Ctrl+/", u"Ctrl+/", "Control slash"},
        {"Ctrl+,", u"Ctrl+,", "Control comma"},
        {"Shift+Ctrl+Backspace", u"Shift+Ctrl+\u232B", "Shift Control Backspace"},
        // Modifiers keep the desktop's one order, however the shortcut was written.
        {"Ctrl+Alt+Shift+Meta+Z", u"Shift+Ctrl+Alt+Super+Z", "Shift Control Alt Super Z"},
        {"Alt+Ctrl+Left", u"Ctrl+Alt+\u2190", "Control Alt Left Arrow"},
        {"2", u"2", "2"},
        {"Tab", u"\u21E5", "Tab"},
        {"Space", u"space", "Space"},
        {"Del", u"Del", "Delete"},
        {"Left", u"\u2190", "Left Arrow"},
        {"F5", u"F5", "F5"},
    };
    for (const auto &c : cases) {
        const auto parsed = KeyboardShortcut::parse(QString::fromUtf8(c.shortcut));
        // The next lines dereference the result, so a shortcut that doesn't parse has to end the
        // test here.
        ASSERT_TRUE(parsed.has_value()) << c.shortcut;
        EXPECT_EQ(KeyboardShortcut::capText(*parsed), QString::fromUtf16(c.cap)) << c.shortcut;
        EXPECT_EQ(KeyboardShortcut::spokenName(*parsed), QString::fromUtf8(c.spoken)) << c.shortcut;
    }
}

TEST(KeyboardShortcut, LettersAreShownAndSpokenUpperCase)
{
    // Built by hand with the code of a small f, since Qt::Key_F has the code of the capital.
    const QKeyCombination lower(Qt::ControlModifier, Qt::Key(u'f'));
    EXPECT_EQ(KeyboardShortcut::capLabels(lower), QStringList({QStringLiteral("Ctrl"), QStringLiteral("F")}));
    EXPECT_EQ(KeyboardShortcut::accessibilityHint(lower), QStringLiteral("Keyboard shortcut: Control F"));
}

TEST(KeyboardShortcut, OnlyOneChordIsAShortcut)
{
    // A key sequence can hold several chords: the empty text has none and the other has two. The
    // comma in "Ctrl+," above is a key, not a separator.
    for (const char *text : {"", "Ctrl+K, Ctrl+C"})
        EXPECT_FALSE(KeyboardShortcut::parse(QString::fromUtf8(text)).has_value()) << text;

    ShortcutTexts texts;
    EXPECT_TRUE(texts.cap(QString()).isEmpty());
    EXPECT_TRUE(texts.hint(QString()).isEmpty());
    EXPECT_EQ(texts.hint(QStringLiteral("Ctrl+2")), QStringLiteral("Keyboard shortcut: Control 2"));
}
