#pragma once

#include "State/Session.h"

#include <QPointer>

// Points a screen model at another session and drops every connection it had
// to the old one. False when the model already watches this session, so the
// caller neither reconnects nor announces a change.
inline bool watchSession(QPointer<Session> &held, Session *session, QObject *watcher)
{
    if (held == session)
        return false;
    if (held)
        QObject::disconnect(held, nullptr, watcher, nullptr);
    held = session;
    return true;
}
