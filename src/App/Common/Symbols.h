#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Symbol names as the screens give them ("checkmark.circle.fill") mapped to
// glyphs of the Material Icons font that Debian installs.
namespace Symbols {
// The glyph for a symbol name; empty for a name the table does not know.
QString glyph(const QString &name);
QStringList names();
QString fontFile();
// Registers the icon font and Inter with the application; returns the icon font's family.
QString registerFonts();
}

class SymbolTable : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)

public:
    using QObject::QObject;
    QString fontFamily() const;
    Q_INVOKABLE QString glyph(const QString &name) const;
};
