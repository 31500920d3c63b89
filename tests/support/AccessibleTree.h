#pragma once

#include <QAccessible>
#include <QList>

// Every element under `from` that is on screen, depth first: what a screen
// reader walking the tree meets.
inline void collectOnScreen(QAccessibleInterface *from, QList<QAccessibleInterface *> &into)
{
    for (int i = 0; i < from->childCount(); ++i) {
        QAccessibleInterface *child = from->child(i);
        if (!child || child->state().invisible)
            continue;
        into << child;
        collectOnScreen(child, into);
    }
}
