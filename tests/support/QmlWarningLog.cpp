/*
 * Puts its own message handler in front of the current one and restores that on destruction. The
 * list and the saved handler are shared by the whole program, so only one log should live at a
 * time, and a new one starts by clearing the list.
 */
#include "QmlWarningLog.h"

#include <QByteArray>
#include <QtGlobal>

namespace {
QStringList noted;
QtMessageHandler passedOn = nullptr;

void note(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The category may be null, and comparing needs a real string.
    const QByteArray category = context.category ? context.category : "";
    const bool fromQml = message.contains(QLatin1String(".qml")) || message.startsWith(QLatin1String("QQml"))
        || message.contains(QLatin1String("QML ")) || category == "qml" || category == "js";
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml)
        noted.append(message);
    if (passedOn)
        passedOn(type, context, message);
}
}

QmlWarningLog::QmlWarningLog()
{
    noted.clear();
    passedOn = qInstallMessageHandler(note);
}

QmlWarningLog::~QmlWarningLog()
{
    qInstallMessageHandler(passedOn);
    passedOn = nullptr;
}

const QStringList &QmlWarningLog::warnings() const
{
    return noted;
}
