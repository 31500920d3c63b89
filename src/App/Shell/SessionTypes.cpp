/*
 * Gives QML the session of the engine's own AppModels, leaving its ownership with C++.
 */
#include "App/Shell/SessionTypes.h"

#include "App/Shell/AppModels.h"

#include <QQmlEngine>

Session *SessionForeign::create(QQmlEngine *engine, QJSEngine *)
{
    Session *session = AppModels::forEngine(engine)->session();
    QJSEngine::setObjectOwnership(session, QJSEngine::CppOwnership);
    return session;
}
