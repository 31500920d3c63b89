#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The app's own user setting, shared by the menu, the sidebar switch and
// every key cap: one object, so all of them change at the same moment.
class AppSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showKeyboardShortcuts READ showKeyboardShortcuts WRITE setShowKeyboardShortcuts NOTIFY
                   showKeyboardShortcutsChanged)

public:
    static AppSettings *instance();
    static AppSettings *create(QQmlEngine *, QJSEngine *);

    bool showKeyboardShortcuts() const { return m_showKeyboardShortcuts; }
    void setShowKeyboardShortcuts(bool on);
    Q_INVOKABLE void toggleKeyboardShortcuts() { setShowKeyboardShortcuts(!m_showKeyboardShortcuts); }

    // What the settings file holds, read as it is at start: on only when it
    // says true, off when the value is missing or anything else.
    static bool storedShowKeyboardShortcuts();

signals:
    void showKeyboardShortcutsChanged();

private:
    AppSettings();
    bool m_showKeyboardShortcuts = false;
};
