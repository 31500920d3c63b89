/*
 * Follows the Alt key through an application-wide event filter and turns titles with & markers
 * into display text. QML's create returns the same object as instance, so both sides share one
 * altHeld. Key and focus events go through eventFilter to setAltHeld, which signals only real
 * changes. The title functions are static and keep no state. The first instance call must follow
 * the application object's creation, or no filter is installed.
 */
#include "App/Shell/MnemonicState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>

namespace {
// The position of the access key's letter, or -1; "&&" is a literal "&".
qsizetype accessKeyIndex(const QString &title)
{
    for (qsizetype i = 0; i + 1 < title.size(); ++i) {
        if (title[i] != QLatin1Char('&'))
            continue;
        if (title[i + 1] == QLatin1Char('&')) {
            // Stepping over the second & keeps it from starting a marker: "&&&View" gives 2, not
            // 1.
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}
}

MnemonicState::MnemonicState()
{
    if (auto *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

MnemonicState *MnemonicState::instance()
{
    static MnemonicState *state = [] {
        auto *made = new MnemonicState;
        if (auto *app = QCoreApplication::instance())
            QObject::connect(app, &QObject::destroyed, [made] { delete made; });
        return made;
    }();
    return state;
}

MnemonicState *MnemonicState::create(QQmlEngine *, QJSEngine *)
{
    MnemonicState *state = instance();
    // Without this the QML engine could delete the object that C++ still shares.
    QJSEngine::setObjectOwnership(state, QJSEngine::CppOwnership);
    return state;
}

void MnemonicState::setAltHeld(bool held)
{
    if (held == m_altHeld)
        return;
    m_altHeld = held;
    emit altHeldChanged();
}

bool MnemonicState::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Every window sees the key once; the modifiers after the event decide.
        if (watched->isWindowType()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool press = event->type() == QEvent::KeyPress;
            if (key->key() == Qt::Key_Alt)
                setAltHeld(press);
            else
                setAltHeld(key->modifiers().testFlag(Qt::AltModifier));
        }
        break;
    case QEvent::ApplicationStateChange:
    case QEvent::FocusOut:
        // Focus moving between items inside an active window leaves the state alone.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive || watched->isWindowType())
            setAltHeld(false);
        break;
    default:
        break;
    }
    return false;
}

QString MnemonicState::plainTitle(const QString &title)
{
    QString out;
    out.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        // An & at the very end has nothing to escape and stays in the text.
        if (title[i] == QLatin1Char('&') && i + 1 < title.size())
            ++i;
        out += title[i];
    }
    return out;
}

QString MnemonicState::styledTitle(const QString &title, bool underline)
{
    const qsizetype at = accessKeyIndex(title);
    if (!underline || at < 0)
        return plainTitle(title).toHtmlEscaped();
    // The title is cut before plainTitle shortens it, because the index counts raw characters: in
    // "R&&D &View" it is 5.
    return plainTitle(title.left(at)).toHtmlEscaped() + QStringLiteral("<u>") + QString(title[at + 1]).toHtmlEscaped()
           + QStringLiteral("</u>") + plainTitle(title.mid(at + 2)).toHtmlEscaped();
}

QString MnemonicState::accessKey(const QString &title)
{
    const qsizetype at = accessKeyIndex(title);
    return at < 0 ? QString() : QString(title[at + 1]).toLower();
}
