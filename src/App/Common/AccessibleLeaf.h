#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQmlEngine;
class QJSEngine;

// What screen readers meet for the app's leaf controls (buttons, choice
// cards, menu items): everything a QML item's `Accessible` says, plus what
// Qt Quick 6.4 leaves out, so the path a screen reader takes matches the
// screen:
// - a control that is greyed out is exposed as disabled;
// - the press (and toggle) action runs the control's own handler;
// - the press action names its key binding.
//
// A control opts in with `readonly property bool accessibleLeaf: true` and
// `Component.onCompleted: AccessibleLeaves.adopt(control)` (it must have no
// accessible children) and may give its key as `accessibleKeys` ("Ctrl+\\")
// and a value read after its name as `accessibleValue` ("3 photos").
class AccessibleLeaf : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit AccessibleLeaf(QQuickItem *item);

    // The factory Qt asks first: this interface for opted-in items.
    static QAccessibleInterface *factory(const QString &className, QObject *object);

    bool isValid() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QWindow *window() const override;
    QRect rect() const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QQuickItem *item() const;
    // The item's `Accessible` attached object, which holds what QML set.
    QObject *attached() const;
};

// Puts the leaf interface in place for a control once it is complete.
class AccessibleLeaves : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static AccessibleLeaves *create(QQmlEngine *, QJSEngine *);
    // Qt asks the factory installed last first, and Qt Quick installs its own
    // when QML first imports it, so ours goes in after that. An interface Qt
    // Quick already made for the control (a screen reader may have asked
    // while it was being built) is dropped, so the next question gets ours.
    Q_INVOKABLE void adopt(QObject *control);
    // Names the item Qt Quick shows a popup in, which a screen reader meets
    // as a dialog: Qt Quick 6.4 leaves it unnamed and QML can't reach it.
    Q_INVOKABLE void nameDialog(QObject *popup, const QString &name);
    // One name read out of several lines a sighted user sees, the empty ones left out.
    Q_INVOKABLE static QString joined(const QStringList &parts, const QString &separator);

private:
    AccessibleLeaves() = default;
};
