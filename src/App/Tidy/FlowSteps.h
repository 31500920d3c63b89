#pragma once

#include "State/Session.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqml.h>

// What the cleanup flow's step bar shows for a step: the bar's titles, where
// the step stands among them and what a screen reader says.
class FlowSteps : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList titles READ titles CONSTANT)

public:
    using QObject::QObject;

    // Shown verbatim, not translated.
    static QStringList titles();
    // The position of a step's title; the welcome step shares the first (no bar shows there).
    Q_INVOKABLE static int position(Session::Step step);
    Q_INVOKABLE static bool showsBar(Session::Step step) { return step != Session::Step::Welcome; }
    // "Step 3 of 5: Your system"
    Q_INVOKABLE static QString accessibleName(Session::Step step);
};
