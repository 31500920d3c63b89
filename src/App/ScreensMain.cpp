// Renders the main window and every shared component in its states to PNG
// files, so a person can look at them: nimbrel_screens OUTPUT_DIR
#include "App/AppModels.h"
#include "App/AppSettings.h"
#include "App/ComponentStage.h"
#include "App/Symbols.h"
#include "Platform/DesktopSettings.h"

#include <QApplication>
#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// The name becomes the file name and must be unique across both tables, as a later picture would
// overwrite an earlier one. The size is that of the stage around the item, so it needs room for a
// focus ring or shadow.
struct Shot {
    const char *name;
    QSize size;
    const char *qml;
    // Optional input before the picture: hover, press.
    std::function<void(ComponentStage &)> act = {};
};

// Aims at the centre of the loaded item and not of the stage, so it hits whatever size the item
// takes.
void hoverCentre(ComponentStage &stage)
{
    stage.mouseMove(stage.centreOf(stage.item()));
    stage.settle();
}

// Moves before it presses, as a real mouse would, and leaves the button down. A release would end
// the pressed look before the picture is taken.
void pressCentre(ComponentStage &stage)
{
    const QPointF at = stage.centreOf(stage.item());
    stage.mouseMove(at);
    stage.mousePress(at);
    stage.settle();
}

// Keyboard focus, as a Tab press gives it (a click gives no ring).
void tabFocus(ComponentStage &stage)
{
    stage.keyClick(Qt::Key_Tab);
    stage.settle();
}

const QSize button{220, 80};
const QSize wide{640, 240};

// Rows for one component mostly differ in a single property or input, so a difference between two
// pictures can be traced to it. The QML is compiled only when its shot is loaded, so a typing
// error in a snippet shows up as a failed shot and not when the program is built.
const Shot componentShots[] = {
    {"primary-button", button, R"(PrimaryButton { text: "Rename & sort"; shortcut: "Ctrl+Return" })"},
    {"primary-button-hover", button, R"(PrimaryButton { text: "Rename & sort" })", hoverCentre},
    {"primary-button-pressed", button, R"(PrimaryButton { text: "Rename & sort" })", pressCentre},
    {"primary-button-disabled", button, R"(PrimaryButton { text: "Rename & sort"; enabled: false })", hoverCentre},
    {"primary-button-hints", button,
     R"(PrimaryButton { text: "Continue"; shortcut: "Return"; property bool alwaysShowShortcutHints: true })"},
    {"primary-button-focus", button, R"(PrimaryButton { text: "Rename & sort" })", tabFocus},
    {"secondary-button", button, R"(SecondaryButton { text: "Back"; shortcut: "Escape" })"},
    {"secondary-button-focus", button, R"(SecondaryButton { text: "Back" })", tabFocus},
    {"secondary-button-hover", button, R"(SecondaryButton { text: "Back" })", hoverCentre},
    {"secondary-button-pressed", button, R"(SecondaryButton { text: "Back" })", pressCentre},
    {"secondary-button-disabled", button, R"(SecondaryButton { text: "Back"; enabled: false })"},
    {"text-action", button, R"(TextActionButton { text: "Show these files"; trailingSymbol: "arrow.right" })"},
    {"text-action-hover", button, R"(TextActionButton { text: "Show these files"; trailingSymbol: "arrow.right" })",
     hoverCentre},
    {"text-action-pressed", button, R"(TextActionButton { text: "Show these files" })", pressCentre},
    {"text-action-focus", button, R"(TextActionButton { text: "Show these files"; trailingSymbol: "arrow.right" })",
     tabFocus},
    {"key-caps", button, R"(Row { spacing: 8; property bool alwaysShowShortcutHints: true
        KeyCap { label: ShortcutTexts.cap("Ctrl+Return") }
        KeyCap { label: ShortcutTexts.cap("Escape") }
        Rectangle { color: NimbrelPalette.green; width: 60; height: 26; radius: 6
            KeyCap { anchors.centerIn: parent; whiteOnGreen: true; label: ShortcutTexts.cap("Return") } } })"},
    {"choice-card", wide, R"(ChoiceCard { width: 560; symbol: "folder"; title: "Projects and clients";
        detail: "One folder per project, client or case."; key: "1" })"},
    {"choice-card-selected", wide, R"(ChoiceCard { width: 560; symbol: "folder"; title: "Projects and clients";
        detail: "One folder per project, client or case."; key: "1"; isSelected: true })"},
    {"choice-card-hover", wide, R"(ChoiceCard { width: 560; symbol: "folder"; title: "Projects and clients";
        detail: "One folder per project, client or case." })", hoverCentre},
    {"choice-card-focus", wide, R"(ChoiceCard { width: 560; symbol: "folder"; title: "Projects and clients";
        detail: "One folder per project, client or case."; key: "1" })", tabFocus},
    {"choice-card-hints", wide, R"(ChoiceCard { width: 560; symbol: "folder"; title: "Projects and clients";
        detail: "One folder per project, client or case."; key: "1"; property bool alwaysShowShortcutHints: true })"},
    {"nimbrel-mark", {300, 180}, R"(Row { spacing: 20; NimbrelMark { size: 64 } NimbrelMark { size: 128; appIcon: true }
        NimbrelMark { size: 28; appIcon: true } })"},
    {"card", wide, R"(Card { width: 560; SectionHeader { Layout.fillWidth: true; title: "Contents";
        subtitle: "What Nimbrel found in the folders you picked." } })"},
    {"empty-state-card", wide, R"(EmptyStateCard { width: 560; symbol: "checkmark.circle"; title: "Nothing loose here";
        detail: "Every file already sits in a folder." })"},
    {"amber-card", wide, R"(Card { width: 560; fill: NimbrelPalette.amberSoft; HintText { Layout.fillWidth: true;
        symbol: "exclamationmark.triangle"; text: "Nimbrel is still checking for copies. Try again in a moment." } })"},
    {"text-pieces", wide, R"(Column { spacing: 12; width: 560; Eyebrow { label: "Step one" }
        SectionHeader { width: 560; title: "Section header" }
        HintText { width: 300; symbol: "info.circle"; text: "A hint that is long enough to wrap onto a second line and then be cut after it, because hints keep to two lines at most." } })"},
    {"privacy-callout", {760, 300}, R"(PrivacyCallout { width: 700 })"},
    {"progress", wide, R"(Column { spacing: 24; width: 560
        ProgressDots { count: 4; index: 1 }
        ProgressDots { count: 4; index: 4 }
        StepProgressBar { width: 560; marks: ["done", "later", "open", "open"]; index: 2 }
        MeterBar { width: 360; fraction: 0.62 }
        MeterBar { width: 360; fraction: 0 } })"},
    {"keyboard-hints-info", {320, 200}, R"(Rectangle { width: 280; height: info.implicitHeight + 32; radius: 10
        border.width: 1; border.color: NimbrelPalette.line
        KeyboardHintsInfo { id: info; x: 16; y: 16 } })"},
    {"animated-number", button, R"(AnimatedNumber { value: 1234567 })"},
    {"check-burst", {160, 160}, R"(CheckBurst { size: 56 })"},
    {"screen-glow", {800, 420}, R"(Screen { width: 760; height: 380; glow: true; maxWidth: 520
        SectionHeader { Layout.fillWidth: true; title: "A screen"; subtitle: "Content keeps to a centred column." }
        footer: ActionBar { SecondaryButton { text: "Back" } PrimaryButton { text: "Continue" } } })"},
};

// setUp runs before the window is loaded and changes the models; act runs on the finished window.
// setUp is called without a check, and an empty std::function would throw, so a shot with nothing
// to prepare gives an empty lambda.
struct WindowShot {
    const char *name;
    std::function<void(AppModels &)> setUp;
    // Optional input once the window shows: keys, a menu opened.
    std::function<void(ComponentStage &)> act = {};
};

// Sends the keys one after another and lets the window settle after each, because a key may depend
// on the last one: Down means nothing until Alt+V has opened the menu. Two Tabs settle for 100
// twice and then 400, so 600 in all.
void pressKeys(ComponentStage &stage, std::initializer_list<std::pair<int, Qt::KeyboardModifiers>> keys)
{
    for (const auto &[key, modifiers] : keys) {
        stage.keyClick(key, modifiers);
        stage.settle(100);
    }
    stage.settle(400);
}

// The space and the open guide are separate pieces of state, so both are set. The reset in main
// takes both back before the next picture.
void showGuide(AppModels &models, GuideID guide)
{
    models.chooseSpace(QStringLiteral("learn"));
    models.shell()->setOpenGuide(guide);
}

// The focus shots count Tab presses from a freshly loaded window: two for the history row, four
// for the hints switch, five and Return for the hints info. A new control that takes focus earlier
// in the window shifts these targets, and the picture would then show another item without any
// error.
const WindowShot windowShots[] = {
    {"main-tidy", [](AppModels &) {}},
    {"main-hints", [](AppModels &models) { models.settings()->setShowKeyboardShortcuts(true); }},
    {"main-history", [](AppModels &models) { models.chooseSpace(QStringLiteral("history")); }},
    {"main-learn", [](AppModels &models) { models.chooseSpace(QStringLiteral("learn")); }},
    {"learn-guide-downloads", [](AppModels &models) { showGuide(models, GuideID::downloads); }},
    {"learn-guide-screenshots", [](AppModels &models) { showGuide(models, GuideID::screenshots); }},
    {"learn-guide-naming", [](AppModels &models) { showGuide(models, GuideID::naming); }},
    {"learn-guide-goodName", [](AppModels &models) { showGuide(models, GuideID::goodName); }},
    {"learn-guide-weekly", [](AppModels &models) { showGuide(models, GuideID::weekly); }},
    {"learn-guide-ageing", [](AppModels &models) { showGuide(models, GuideID::ageing); }},
    {"main-cleanup-in-progress", [](AppModels &models) { models.setCleanupInProgress(true); }},
    {"main-cleanup-sidebar-forced", [](AppModels &models) {
         // The flag comes first because toggleSidebar takes no wanted value. What it does hangs on
         // the state it finds, and here that should be the one during a cleanup.
         models.setCleanupInProgress(true);
         models.toggleSidebar();
     }},
    {"main-space-intro", [](AppModels &models) { models.setShowSpaceIntro(true); }},
    {"main-onboarding", [](AppModels &models) { models.setOnboardingDone(false); }},
    {"main-focus-history-row", [](AppModels &) {},
     [](ComponentStage &stage) { pressKeys(stage, {{Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}}); }},
    {"main-focus-hints-switch", [](AppModels &) {},
     [](ComponentStage &stage) { pressKeys(stage, {{Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}}); }},
    {"main-menu-view", [](AppModels &) {},
     [](ComponentStage &stage) { pressKeys(stage, {{Qt::Key_V, Qt::AltModifier}, {Qt::Key_Down, {}}}); }},
    {"main-menu-spaces", [](AppModels &) {},
     [](ComponentStage &stage) { pressKeys(stage, {{Qt::Key_S, Qt::AltModifier}, {Qt::Key_Down, {}}, {Qt::Key_Down, {}}}); }},
    {"main-keyboard-hints-info", [](AppModels &) {},
     [](ComponentStage &stage) {
         pressKeys(stage, {{Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Tab, {}},
                           {Qt::Key_Return, {}}});
     }},
};

bool save(const QImage &image, const QDir &out, const QString &name)
{
    const QString path = out.filePath(name + QStringLiteral(".png"));
    // The format follows from the .png ending. Errors go to stderr and paths to stdout, so the
    // standard output is a plain list of the pictures that were written.
    if (!image.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}

// Prepares the environment, then the application, then draws the components and after them the
// whole windows. The environment has to come first because Qt picks its platform while
// QApplication is being built.
int main(int argc, char *argv[])
{
    // Offscreen drawing needs no display, so the program also runs on a machine without a desktop.
    // A platform that is already set in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures never read or write the user's own settings.
    QTemporaryDir home;
    // Set before anything opens a settings file, as Qt works out the folders from these variables.
    // The temporary folder is declared before the application, so it is deleted after the
    // application is gone.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));

    QApplication app(argc, argv);
    // These two names decide which file a default QSettings opens, so they come before any code
    // that reads or removes a setting.
    QCoreApplication::setOrganizationName(QStringLiteral("Nimbrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Nimbrel"));
    // Fonts can be added only once the application object exists, and they should be there before
    // text is laid out. Qt quietly takes another family when a named one isn't found, so a missing
    // font shows only in the letter shapes.
    Symbols::registerFonts();
    QApplication::setFont(QFont(QStringLiteral("Inter")));
    // Final states at once, so every picture shows what settles.
    DesktopSettings::instance()->setReduceMotion(true);

    // A relative path counts from the folder the program is started in. mkpath makes missing
    // parents too and is content when the folder exists; if it can't be made, the saves below fail
    // and are counted.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens"));
    QDir().mkpath(out.path());
    int failures = 0;

    // One set of models serves all the pictures, which is why the window loop has to put its state
    // back before each shot.
    AppModels models(nullptr);
    for (const auto &shot : componentShots) {
        // A new stage for each shot, so a held mouse button or keyboard focus from the last one
        // can't show up here.
        ComponentStage stage(shot.size);
        QString error;
        if (!stage.load(QString::fromUtf8(shot.qml), &error)) {
            // The QML error is printed with the name of the shot and the loop goes on, so one
            // broken snippet doesn't cost the other pictures.
            std::fprintf(stderr, "%s: %s\n", shot.name, qPrintable(error));
            ++failures;
            continue;
        }
        // Lets the layout finish before any input, because the hover and press helpers work out
        // the centre from the item's position and size.
        stage.settle();
        if (shot.act)
            shot.act(stage);
        // The negated bool counts as 0 or 1, so a failed save adds exactly one.
        failures += !save(stage.grab(), out, QString::fromUtf8(shot.name));
    }

    for (const auto &shot : windowShots) {
        // Each picture starts from a fresh app state.
        models.setOnboardingDone(true);
        // These resets stand before setUp, since after it they would undo what the shot asks for.
        // The shot main-hints, for one, turns the shortcut hints on, and without its reset they
        // would stay on in all the pictures after it.
        models.setShowSpaceIntro(false);
        models.setCleanupInProgress(false);
        models.chooseSpace(QStringLiteral("cleanup"));
        models.shell()->setOpenGuide(std::nullopt);
        models.settings()->setShowKeyboardShortcuts(false);
        // Runs while there is no window yet, so the window is built in the wanted state and no
        // change from an earlier state is caught in the picture.
        shot.setUp(models);

        ComponentStage stage({1080, 720});
        QString error;
        if (!stage.loadWindow(QStringLiteral("Main.qml"), &error)) {
            std::fprintf(stderr, "%s: %s\n", shot.name, qPrintable(error));
            ++failures;
            continue;
        }
        // The window has to come to rest before act, too: keys sent to a window that is still
        // being built could miss the item they are meant for.
        stage.settle(700);
        if (shot.act)
            shot.act(stage);
        failures += !save(stage.grab(), out, QString::fromUtf8(shot.name));
    }
    // Gives 1 for any number of failures and not the number itself. An exit status keeps only
    // eight bits on Unix, so 256 failures would come out as 0 and look like success.
    return failures == 0 ? 0 : 1;
}
