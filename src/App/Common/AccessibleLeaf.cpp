/*
 * Gives screen readers an interface for Quick items that opt in through a property. A factory
 * registered with QAccessible makes the interface when one is asked for, and adopt() drops it once
 * the item's choice has changed. The interface stores no state: each query reads the item and the
 * Accessible object attached to it, and actions are passed on to that attached object. Helpers for
 * QML name dialogs and join texts.
 */
#include "App/Common/AccessibleLeaf.h"

#include <QKeySequence>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

const char *const leafProperty = "accessibleLeaf";

// An item without the property yields an invalid value, which reads as false, so opting in has to
// be explicit.
bool isLeaf(QObject *object)
{
    return qobject_cast<QQuickItem *>(object) && object->property(leafProperty).toBool();
}

// The attached type is private to Qt, so it is recognised by class name among the direct children.
// Nothing is created: an item without accessible properties gives null.
QObject *accessibleAttached(const QObject *object)
{
    for (QObject *child : object->children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

}

AccessibleLeaves *AccessibleLeaves::create(QQmlEngine *, QJSEngine *)
{
    // Qt asks the most recently installed factory first. Removing before installing moves this one
    // back to the front on a repeated call, ahead of the one that would serve ordinary items.
    QAccessible::removeFactory(&AccessibleLeaf::factory);
    QAccessible::installFactory(&AccessibleLeaf::factory);
    return new AccessibleLeaves;
}

void AccessibleLeaves::adopt(QObject *control)
{
    if (!qobject_cast<QQuickItem *>(control))
        return;
    // A control may opt in and out (a field is a leaf while it is greyed
    // out): the interface made for the other case is dropped.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(control);
    // Interfaces are cached per object, so a changed choice has no effect until the old one is
    // deleted; the next query then runs the factories again. An interface of the right kind stays.
    if (made && bool(dynamic_cast<AccessibleLeaf *>(made)) != isLeaf(control))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void AccessibleLeaves::nameDialog(QObject *popup, const QString &name)
{
    // The popup's content sits in the item that shows it.
    auto *content = popup ? popup->property("contentItem").value<QQuickItem *>() : nullptr;
    QQuickItem *shown = content ? content->parentItem() : nullptr;
    // The type is looked up by name because it has no public header. If it isn't registered there
    // is no meta object, and the dialog is left unnamed.
    const QMetaType attachedType = QMetaType::fromName("QQuickAccessibleAttached*");
    if (!shown || !attachedType.metaObject())
        return;
    // The item is a page, which names itself by its title each time
    // accessibility is switched on.
    shown->setProperty("title", name);
    // The last argument below creates the attached object if the item has none yet, so the name
    // has somewhere to go.
    const auto attaching = qmlAttachedPropertiesFunction(shown, attachedType.metaObject());
    if (QObject *properties = qmlAttachedPropertiesObject(shown, attaching, true))
        properties->setProperty("name", name);
}

QString AccessibleLeaves::joined(const QStringList &parts, const QString &separator)
{
    // Empty parts are left out so that no separator is doubled: "A", "" and "B" joined by ", "
    // give "A, B".
    QStringList shown;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            shown << part;
    }
    return shown.join(separator);
}

AccessibleLeaf::AccessibleLeaf(QQuickItem *item)
    : QAccessibleObject(item)
{
}

QAccessibleInterface *AccessibleLeaf::factory(const QString &, QObject *object)
{
    // Opting in is a property of the item, known once the component is made.
    if (object && isLeaf(object))
        return new AccessibleLeaf(static_cast<QQuickItem *>(object));
    // Null means "not mine", and Qt goes on to the next factory.
    return nullptr;
}

QQuickItem *AccessibleLeaf::item() const
{
    return static_cast<QQuickItem *>(object());
}

QObject *AccessibleLeaf::attached() const
{
    return item() ? accessibleAttached(item()) : nullptr;
}

bool AccessibleLeaf::isValid() const
{
    return QAccessibleObject::isValid() && item();
}

// The nearest ancestor a screen reader sees: one with its own accessible
// properties, else the window.
QAccessibleInterface *AccessibleLeaf::parent() const
{
    for (QQuickItem *up = item()->parentItem(); up; up = up->parentItem()) {
        // The content item is the root of the scene and stands for the window, so the climb stops
        // there and the window is returned below.
        if (up->window() && up == up->window()->contentItem())
            break;
        QObject *upAttached = accessibleAttached(up);
        // An ancestor marked as ignored is passed over, otherwise the leaf would hang below
        // something the reader doesn't see.
        if (upAttached && !upAttached->property("ignored").toBool())
            return QAccessible::queryAccessibleInterface(up);
    }
    return item()->window() ? QAccessible::queryAccessibleInterface(item()->window()) : nullptr;
}

QWindow *AccessibleLeaf::window() const
{
    return item()->window();
}

QRect AccessibleLeaf::rect() const
{
    QQuickWindow *window = item()->window();
    // Without a window the item has no place on the screen, so the rectangle is empty.
    if (!window)
        return {};
    const QRectF scene = item()->mapRectToScene(QRectF(0, 0, item()->width(), item()->height()));
    return QRect(window->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

QString AccessibleLeaf::text(QAccessible::Text kind) const
{
    QObject *properties = attached();
    if (!properties)
        return {};
    switch (kind) {
    case QAccessible::Name:
        return properties->property("name").toString();
    case QAccessible::Description:
        return properties->property("description").toString();
    case QAccessible::Value:
        // The value comes from a property of the item itself, unlike the name and description. It
        // still needs the attached object, as the early return above applies to all texts.
        return item()->property("accessibleValue").toString();
    default:
        return {};
    }
}

QAccessible::Role AccessibleLeaf::role() const
{
    QObject *properties = attached();
    const int role = properties ? properties->property("role").toInt() : 0;
    // Role 0 is Qt's NoRole, so an item that sets none is announced as a button.
    return role ? QAccessible::Role(role) : QAccessible::Button;
}

QAccessible::State AccessibleLeaf::state() const
{
    QAccessible::State state;
    QQuickItem *leaf = item();
    QObject *properties = attached();
    if (properties) {
        state.checkable = properties->property("checkable").toBool();
        state.checked = properties->property("checked").toBool();
        state.selected = properties->property("selected").toBool();
        state.selectable = properties->property("selectable").toBool();
        state.pressed = properties->property("pressed").toBool();
        state.readOnly = properties->property("readOnly").toBool();
        state.editable = properties->property("editable").toBool();
    }
    // From here on the flags come from the item, not from its attached object, so they hold for an
    // item without one.
    state.disabled = !leaf->isEnabled();
    // Full transparency and a hidden window count as invisible too, though the item itself may
    // still say it is visible.
    state.invisible = !leaf->isVisible() || qFuzzyIsNull(leaf->opacity()) || !leaf->window()
                      || !leaf->window()->isVisible();
    state.focusable = leaf->activeFocusOnTab();
    state.focused = leaf->hasActiveFocus();
    return state;
}

void *AccessibleLeaf::interface_cast(QAccessible::InterfaceType type)
{
    // Assistive tools reach the actions through this cast; the base class doesn't offer the action
    // interface for this object.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return QAccessibleObject::interface_cast(type);
}

QStringList AccessibleLeaf::actionNames() const
{
    if (!item()->isEnabled())
        return {};
    QStringList names{pressAction()};
    // Toggle is listed only for checkable items, so this reads the state anew on each call.
    if (state().checkable)
        names << toggleAction();
    return names;
}

// The same handler the control gives QML (`Accessible.onPressAction`), so a
// press runs exactly what a click runs.
void AccessibleLeaf::doAction(const QString &actionName)
{
    // Checked again here because the item may have been disabled since its actions were listed. A
    // toggle asked of an item that isn't checkable runs as a press.
    QObject *properties = attached();
    if (!properties || !item()->isEnabled())
        return;
    if (actionName == pressAction())
        QMetaObject::invokeMethod(properties, "pressAction");
    else if (actionName == toggleAction())
        QMetaObject::invokeMethod(properties, state().checkable ? "toggleAction" : "pressAction");
}

QStringList AccessibleLeaf::keyBindingsForAction(const QString &actionName) const
{
    if (actionName != pressAction())
        return {};
    // The keys pass through QKeySequence to get one spelling: "ctrl+s" comes out as "Ctrl+S".
    const QString keys = item()->property("accessibleKeys").toString();
    if (keys.isEmpty())
        return {};
    return {QKeySequence(keys, QKeySequence::PortableText).toString(QKeySequence::PortableText)};
}
