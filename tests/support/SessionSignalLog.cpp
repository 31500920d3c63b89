/*
 * Connects one slot to the signals of the watched object and asks Qt, on each call, which signal
 * arrived.
 */
#include "SessionSignalLog.h"

#include <QMetaMethod>

SessionSignalLog::SessionSignalLog(QObject *watched)
{
    const QMetaObject *meta = watched->metaObject();
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
    // Starts past QObject's own methods, so `destroyed` and `objectNameChanged` are not logged.
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            connect(watched, method, this, slot);
    }
}

void SessionSignalLog::record()
{
    const QObject *from = sender();
    const int index = senderSignalIndex();
    if (from && index >= 0)
        m_names.append(QString::fromLatin1(from->metaObject()->method(index).name()));
}
