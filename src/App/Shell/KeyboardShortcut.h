#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

#include <optional>

// The texts that show and speak a shortcut: the key cap and the screen-reader
// hint. Ctrl stands where the original platform has its Command key.
namespace KeyboardShortcut {
// One entry per cap segment: the modifiers (Shift, Ctrl, Alt, Super), then the key.
QStringList capLabels(QKeyCombination shortcut);
// The whole text on one cap.
QString capText(QKeyCombination shortcut);
QString spokenName(QKeyCombination shortcut);
// "Keyboard shortcut: Control F"
QString accessibilityHint(QKeyCombination shortcut);
// Parses the portable form used in QML ("Ctrl+Return", "Escape", "2");
// an empty or multi-chord sequence gives no shortcut.
std::optional<QKeyCombination> parse(const QString &portable);
}

// The same texts for QML, which names shortcuts in the portable form.
class ShortcutTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString cap(const QString &shortcut) const;
    Q_INVOKABLE QString hint(const QString &shortcut) const;
};

// Whether a focused control answers Return and Enter itself, before the
// window's shortcut on them. Inside a screen whose Return always presses its
// default button (an item above the control with `returnPressesDefault`
// set) it leaves them to that button.
class ReturnKey : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE bool takenBy(QQuickItem *control, int key, int modifiers) const;
};
