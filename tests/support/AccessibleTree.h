#pragma once

#include <QAccessible>
#include <QList>

// Every element below `from` that is on screen, depth first: what a screen
// reader can reach.
inline void collectShownElements(QAccessibleInterface *from, QList<QAccessibleInterface *> &into)
{
    for (int i = 0; i < from->childCount(); ++i) {
        QAccessibleInterface *child = from->child(i);
        if (!child || child->state().invisible)
            continue;
        into << child;
        collectShownElements(child, into);
    }
}
