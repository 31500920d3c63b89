/*
 * Gives QML the engine's shared session and leaves its ownership with C++, so the JavaScript
 * garbage collector never deletes it.
 */
#include "App/SessionTypes.h"

#include "App/AppModels.h"

#include <QQmlEngine>

Session *SessionForeign::create(QQmlEngine *engine, QJSEngine *)
{
    Session *session = AppModels::forEngine(engine)->session();
    QJSEngine::setObjectOwnership(session, QJSEngine::CppOwnership);
    return session;
}
