#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Whether the Alt key is held down. Menu titles underline their access key
// only then, as GNOME draws them.
class MnemonicState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool altHeld READ altHeld NOTIFY altHeldChanged)

public:
    static MnemonicState *instance();
    static MnemonicState *create(QQmlEngine *, QJSEngine *);

    bool altHeld() const { return m_altHeld; }
    // Splits a title with an access key ("&View") into its text ("View")
    // and, while Alt is held, marks the key letter for styled text.
    Q_INVOKABLE static QString plainTitle(const QString &title);
    Q_INVOKABLE static QString styledTitle(const QString &title, bool underline);
    // The access key's letter, lower case; empty for none.
    Q_INVOKABLE static QString accessKey(const QString &title);

signals:
    void altHeldChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MnemonicState();
    void setAltHeld(bool held);
    bool m_altHeld = false;
};
