#pragma once

#include <QString>
#include <QStringList>

// What the screens' QML prints while a test runs: a binding loop or a
// failed expression is a fault of the screen even when the screen works.
// While it lives it notes every QML warning (console.warn and errors
// included) and passes every message on.
class QmlWarningLog
{
public:
    QmlWarningLog();
    ~QmlWarningLog();
    QmlWarningLog(const QmlWarningLog &) = delete;
    QmlWarningLog &operator=(const QmlWarningLog &) = delete;

    const QStringList &warnings() const;
    // The warnings, one a line, for a failure message.
    std::string text() const { return warnings().join(QLatin1Char('\n')).toStdString(); }
};
