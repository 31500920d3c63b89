#include "App/Common/Symbols.h"

#include <QDir>
#include <QFontDatabase>
#include <QHash>

namespace Symbols {
namespace {

struct Entry {
    const char16_t *name;
    char16_t codePoint;
};

// Each line names its Material icon, so a wrong glyph is easy to trace.
constexpr Entry table[] = {
    {u"archivebox", 0xe149}, // archive
    {u"arrow.right", 0xe5c8}, // arrow_forward
    {u"arrow.up", 0xe5d8}, // arrow_upward
    {u"arrow.down", 0xe5db}, // arrow_downward
    {u"arrow.down.circle", 0xf181}, // arrow_circle_down
    {u"arrow.up.arrow.down", 0xe8d5}, // swap_vert
    {u"bell", 0xe7f5}, // notifications_none
    {u"bell.fill", 0xe7f4}, // notifications
    {u"bell.badge", 0xe7f7}, // notifications_active
    {u"book", 0xea19}, // menu_book
    {u"briefcase", 0xe8f9}, // work
    {u"calendar", 0xe935}, // calendar_today
    {u"calendar.badge.clock", 0xeb7b}, // event_repeat
    {u"calendar.badge.plus", 0xe742}, // edit_calendar
    {u"camera", 0xe412}, // photo_camera
    {u"camera.viewfinder", 0xec08}, // screenshot_monitor
    {u"character.cursor.ibeam", 0xe262}, // text_fields
    {u"checklist", 0xe6b1}, // checklist
    {u"checkmark", 0xe5ca}, // check
    {u"checkmark.circle", 0xe92d}, // check_circle_outline
    {u"checkmark.circle.fill", 0xe86c}, // check_circle
    {u"chevron.down", 0xe5cf}, // expand_more
    {u"chevron.right", 0xe5cc}, // chevron_right
    {u"chevron.up", 0xe5ce}, // expand_less
    {u"chevron.up.chevron.down", 0xe5d7}, // unfold_more
    {u"circle", 0xe836}, // radio_button_unchecked
    {u"circle.dashed", 0xef64}, // pending
    {u"circle.lefthalf.filled", 0xeb37}, // contrast
    {u"clock", 0xe8b5}, // schedule
    {u"clock.arrow.circlepath", 0xe889}, // history
    {u"doc", 0xe24d}, // insert_drive_file
    {u"doc.fill", 0xe873}, // description
    {u"doc.on.doc", 0xe14d}, // content_copy
    {u"doc.richtext", 0xef42}, // article
    {u"doc.text", 0xe873}, // description
    {u"envelope", 0xe158}, // mail
    {u"exclamationmark.circle", 0xe001}, // error_outline
    {u"exclamationmark.triangle", 0xf083}, // warning_amber
    {u"eye", 0xe8f4}, // visibility
    {u"flame", 0xef55}, // local_fire_department
    {u"folder", 0xe2c8}, // folder_open
    {u"folder.badge.gearshape", 0xe617}, // folder_special
    {u"folder.badge.plus", 0xe2cc}, // create_new_folder
    {u"folder.fill", 0xe2c7}, // folder
    {u"gearshape", 0xe8b8}, // settings
    {u"globe", 0xe80b}, // public
    {u"hand.point.right", 0xebb9}, // pan_tool_alt
    {u"heart.fill", 0xe87d}, // favorite
    {u"hourglass", 0xe88b}, // hourglass_empty
    {u"house", 0xe88a}, // home
    {u"info.circle", 0xe88f}, // info_outline
    {u"keyboard", 0xe312}, // keyboard
    {u"lightbulb", 0xe0f0}, // lightbulb
    {u"line.3.horizontal.decrease", 0xe152}, // filter_list
    {u"line.3.horizontal.decrease.circle", 0xe152}, // filter_list
    {u"line.3.horizontal.decrease.circle.fill", 0xef4f}, // filter_alt
    {u"location", 0xe55f}, // place
    {u"lock", 0xe899}, // lock_outline
    {u"magnifyingglass", 0xe8b6}, // search
    {u"number", 0xe9ef}, // tag
    {u"pencil.line", 0xe3c9}, // edit
    {u"photo", 0xe410}, // photo
    {u"photo.on.rectangle", 0xe413}, // photo_library
    {u"play.circle", 0xe039}, // play_circle_outline
    {u"plus", 0xe145}, // add
    {u"safari", 0xe87a}, // explore
    {u"shuffle", 0xe043}, // shuffle
    {u"slider.horizontal.3", 0xe429}, // tune
    {u"sparkles", 0xe65f}, // auto_awesome
    {u"square.grid.2x2", 0xe9b0}, // grid_view
    {u"square.grid.3x3", 0xe5c3}, // apps
    {u"square.stack.3d.up", 0xe53b}, // layers
    {u"star.fill", 0xe838}, // star
    {u"shippingbox", 0xe1a1}, // inventory_2
    {u"tag", 0xf05b}, // sell
    {u"textformat", 0xe165}, // text_format
    {u"tray", 0xe156}, // inbox
    {u"trash", 0xe92e}, // delete_outline
    {u"tray.full", 0xe156}, // inbox
    {u"xmark.circle.fill", 0xe5c9}, // cancel
};

const QHash<QString, QChar> &lookup()
{
    static const QHash<QString, QChar> map = [] {
        QHash<QString, QChar> made;
        for (const auto &entry : table)
            made.insert(QString::fromUtf16(entry.name), QChar(entry.codePoint));
        return made;
    }();
    return map;
}

}

QString glyph(const QString &name)
{
    const auto it = lookup().constFind(name);
    return it == lookup().constEnd() ? QString() : QString(*it);
}

QStringList names()
{
    QStringList all;
    for (const auto &entry : table)
        all << QString::fromUtf16(entry.name);
    return all;
}

QString fontFile()
{
    return QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
}

QString registerFonts()
{
    static const QString family = [] {
        const QDir inter(QStringLiteral("/usr/share/fonts/opentype/inter"));
        // The weights the design uses: regular, medium, semibold and bold.
        for (const char *weight : {"Regular", "Medium", "SemiBold", "Bold"})
            QFontDatabase::addApplicationFont(inter.filePath(QStringLiteral("Inter-%1.otf").arg(QLatin1String(weight))));
        const int id = QFontDatabase::addApplicationFont(fontFile());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return family;
}

}

QString SymbolTable::fontFamily() const
{
    return Symbols::registerFonts();
}

QString SymbolTable::glyph(const QString &name) const
{
    return Symbols::glyph(name);
}
