#pragma once

#include "State/Session.h"
#include "State/SessionValues.h"

#include <QtQml/qqml.h>

class QQmlEngine;
class QJSEngine;

// The cleanup session: one for the app, the singleton Session in QML
// (`Session.step === Session.Scan`, `Session.chooseFolders()`).
struct SessionForeign {
    Q_GADGET
    QML_FOREIGN(Session)
    QML_NAMED_ELEMENT(Session)
    QML_SINGLETON

public:
    static Session *create(QQmlEngine *engine, QJSEngine *);
};

// The records' enumerations the session's properties and commands take
// (`Session.setPurpose(Style.Both)`, `FolderSystems.DateBased`).
namespace StyleForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(Style)
QML_NAMED_ELEMENT(Style)
}

namespace FolderSystemsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(FolderSystems)
QML_NAMED_ELEMENT(FolderSystems)
}

// The session's records as QML value types.
struct PreviewFilterValueForeign {
    Q_GADGET
    QML_FOREIGN(PreviewFilterValue)
    QML_VALUE_TYPE(previewFilter)
};

struct ScanSummaryValueForeign {
    Q_GADGET
    QML_FOREIGN(ScanSummaryValue)
    QML_VALUE_TYPE(scanSummary)
};

struct CleanupValueForeign {
    Q_GADGET
    QML_FOREIGN(CleanupValue)
    QML_VALUE_TYPE(cleanup)
};
