#pragma once

#include <QLoggingCategory>

// Failures the app lets pass on purpose (a journal checkpoint not saved, a
// score not recorded, a settings file not written) leave a debug line here,
// so a user's report can say what happened. Off by default; turned on with
// QT_LOGGING_RULES="nimbrel.ignored.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcIgnored)
