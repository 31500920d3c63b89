/*
 * Turns a key combination into text for a key cap or for speech. Both forms go through parts(),
 * which lists the modifiers in a fixed order and then the key, taking names from the tables and
 * falling back to keyCharacter(). The QML wrappers run parse() first and give an empty string when
 * it finds no single chord. Apart from the texts, ReturnKey walks up the item tree to decide
 * whether a control keeps a Return press for itself.
 */
#include "App/Shell/KeyboardShortcut.h"

#include <QKeySequence>

#include <optional>

namespace KeyboardShortcut {
namespace {

// What a key or a modifier looks like on a cap and how it is spoken.
template <typename Key>
struct Names {
    Key key;
    const char16_t *cap;
    const char16_t *spoken;
};
using KeyNames = Names<Qt::Key>;

// Keys that have no readable character of their own.
constexpr KeyNames namedKeys[] = {
    {Qt::Key_Return, u"\u21B5", u"Return"},
    {Qt::Key_Enter, u"\u21B5", u"Return"},
    {Qt::Key_Escape, u"esc", u"Escape"},
    {Qt::Key_Backspace, u"\u232B", u"Backspace"},
    {Qt::Key_Delete, u"Del", u"Delete"},
    {Qt::Key_Tab, u"\u21E5", u"Tab"},
    {Qt::Key_Space, u"space", u"Space"},
    {Qt::Key_Left, u"\u2190", u"Left Arrow"},
    {Qt::Key_Right, u"\u2192", u"Right Arrow"},
    {Qt::Key_Up, u"\u2191", u"Up Arrow"},
    {Qt::Key_Down, u"\u2193", u"Down Arrow"},
    {Qt::Key_Home, u"Home", u"Home"},
    {Qt::Key_End, u"End", u"End"},
    {Qt::Key_PageUp, u"PgUp", u"Page Up"},
    {Qt::Key_PageDown, u"PgDn", u"Page Down"},
};

// Words, in the order GNOME writes accelerators ("Shift+Ctrl+Z").
constexpr Names<Qt::KeyboardModifier> modifiers[] = {
    {Qt::ShiftModifier, u"Shift", u"Shift"},
    {Qt::ControlModifier, u"Ctrl", u"Control"},
    {Qt::AltModifier, u"Alt", u"Alt"},
    {Qt::MetaModifier, u"Super", u"Super"},
};

// Punctuation keys keep their glyph on the cap but are spoken as words, so
// a screen reader says "Control slash" rather than a bare symbol.
constexpr KeyNames spokenPunctuation[] = {
    {Qt::Key_Slash, u"/", u"slash"},
    {Qt::Key_Backslash, u"\\", u"backslash"},
    {Qt::Key_BracketLeft, u"[", u"left bracket"},
    {Qt::Key_BracketRight, u"]", u"right bracket"},
    {Qt::Key_Comma, u",", u"comma"},
    {Qt::Key_Period, u".", u"period"},
    {Qt::Key_Semicolon, u";", u"semicolon"},
    {Qt::Key_Apostrophe, u"'", u"apostrophe"},
    {Qt::Key_Minus, u"-", u"minus"},
    {Qt::Key_Equal, u"=", u"equals"},
    {Qt::Key_Plus, u"+", u"plus"},
    {Qt::Key_QuoteLeft, u"`", u"grave accent"},
};

// Null means that neither table has the key, and the caller then asks keyCharacter() for a text.
const KeyNames *named(Qt::Key key)
{
    for (const auto &entry : namedKeys) {
        if (entry.key == key)
            return &entry;
    }
    for (const auto &entry : spokenPunctuation) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

QString keyCharacter(Qt::Key key)
{
    // Relies on the function keys having consecutive values: for F5 the distance to F1 is 4, plus
    // 1 gives "F5". They lie above the Unicode range, so the next check would not catch them.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return QStringLiteral("F%1").arg(int(key) - int(Qt::Key_F1) + 1);
    // Within the Unicode range a Qt::Key value is the code point of its character, so Key_A, 0x41,
    // reads directly as "A". Qt's special keys start at 0x01000000, beyond the last code point
    // 0x10FFFF, and get Qt's own name below.
    if (key > 0 && key <= 0x10FFFF)
        return QString::fromUcs4(reinterpret_cast<const char32_t *>(&key), 1).toUpper();
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

enum class Form { cap, spoken };

// One template serves both the key tables and the modifier table, which differ only in the type of
// their key field.
template <typename Key>
QString text(const Names<Key> &entry, Form form)
{
    return QString::fromUtf16(form == Form::cap ? entry.cap : entry.spoken);
}

// The modifiers in the chosen form, then the key.
QStringList parts(QKeyCombination shortcut, Form form)
{
    QStringList out;
    for (const auto &entry : modifiers) {
        // Tests each modifier bit in table order, so "Ctrl+Shift+Z" and "Shift+Ctrl+Z" both give
        // Shift, Ctrl, Z. A modifier without a row in the table is left out.
        if (shortcut.keyboardModifiers() & entry.key)
            out << text(entry, form);
    }
    // The tables come before keyCharacter(), because a slash would otherwise be spoken as its bare
    // glyph. Ctrl+Return ends up as "Ctrl" and the return arrow on a cap, and as "Control" and
    // "Return" in speech.
    const auto *entry = named(shortcut.key());
    out << (entry ? text(*entry, form) : keyCharacter(shortcut.key()));
    return out;
}

}

QStringList capLabels(QKeyCombination shortcut)
{
    return parts(shortcut, Form::cap);
}

QString capText(QKeyCombination shortcut)
{
    // Word-like modifier names need a joint to stay readable ("Ctrl+1", not "Ctrl1").
    return capLabels(shortcut).join(QLatin1Char('+'));
}

QString spokenName(QKeyCombination shortcut)
{
    return parts(shortcut, Form::spoken).join(QLatin1Char(' '));
}

QString accessibilityHint(QKeyCombination shortcut)
{
    return QStringLiteral("Keyboard shortcut: ") + spokenName(shortcut);
}

std::optional<QKeyCombination> parse(const QString &portable)
{
    const QKeySequence sequence(portable, QKeySequence::PortableText);
    // The count is checked first, since an empty sequence has no chord to look at. "Ctrl+K,
    // Ctrl+C" counts 2 and gives nothing, and so does text that Qt reads as an unknown key.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return std::nullopt;
    return sequence[0];
}

}

QString ShortcutTexts::cap(const QString &shortcut) const
{
    const auto parsed = KeyboardShortcut::parse(shortcut);
    return parsed ? KeyboardShortcut::capText(*parsed) : QString();
}

QString ShortcutTexts::hint(const QString &shortcut) const
{
    const auto parsed = KeyboardShortcut::parse(shortcut);
    return parsed ? KeyboardShortcut::accessibilityHint(*parsed) : QString();
}

bool ReturnKey::takenBy(QQuickItem *control, int key, int modifiers) const
{
    // Any other key, a held modifier such as Shift, or a missing control means the press is not
    // taken.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || modifiers != Qt::NoModifier || !control)
        return false;
    // Starts at the parent, so the property set on the control itself has no effect. An item
    // without the property gives an invalid QVariant, which reads as false, and the walk goes on
    // up the visual parents until the root, which has none.
    for (const QQuickItem *item = control->parentItem(); item; item = item->parentItem()) {
        if (item->property("returnPressesDefault").toBool())
            return false;
    }
    return true;
}
