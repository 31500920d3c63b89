// Renders the main window and every shared component in its states to PNG
// files, so a person can look at them: nimbrel_screens OUTPUT_DIR
#include "App/Shell/AppModels.h"
#include "App/Settings/AppSettings.h"
#include "App/History/HistoryListModel.h"
#include "App/Common/Symbols.h"
#include "ComponentStage.h"
#include "Platform/DesktopSettings.h"
#include "ScreenShots.h"
#include "State/Session.h"

#include <exiv2/exiv2.hpp>

#include <QApplication>
#include <QImage>
#include <QPdfWriter>
#include <QPainter>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimeZone>
#include <QQuickItem>
#include <QTemporaryDir>

#include <cstdio>
#include <deque>
#include <functional>

namespace {

// One component picture: `qml` is loaded alone on a stage of `size`, and the optional `act` runs
// after it has settled. `name` becomes the file name and also labels the error when the QML does
// not load.
struct Shot {
    const char *name;
    QSize size;
    const char *qml;
    // Optional input before the picture: hover, press.
    std::function<void(ComponentStage &)> act = {};
};

void hoverCentre(ComponentStage &stage)
{
    stage.mouseMove(stage.centreOf(stage.item()));
    stage.settle();
}

// The button is left down on purpose: there is no release, so the picture shows the pressed look.
// The pointer moves there first, as a real one would, and the stage goes away after the shot with
// the press still held.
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

// The states are reached in two ways: by properties in the snippet, such as `enabled: false`, and
// by real input through `act`. A snippet that shows shortcut hints declares
// `alwaysShowShortcutHints` on its own root item.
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
        StepProgressBar { width: 560; index: 2
            marks: [WalkthroughModel.Done, WalkthroughModel.Later, WalkthroughModel.Open, WalkthroughModel.Open] }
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

// One picture of the whole main window. `setUp` changes the shared app models before the window is
// loaded; `act` sends input after it has settled. main() resets the models before each entry, so a
// set-up only states how it differs from that start.
struct WindowShot {
    const char *name;
    std::function<void(AppModels &)> setUp;
    // Optional input once the window shows: keys, a menu opened.
    std::function<void(ComponentStage &)> act = {};
};

// Sends the keys one at a time with a pause after each, so a menu opened by one key can take the
// next. Two keys, as for the View menu, wait 100 + 100 + 400 = 600 ms in all. The longer wait at
// the end is for the last key's effect.
void pressKeys(ComponentStage &stage, std::initializer_list<std::pair<int, Qt::KeyboardModifiers>> keys)
{
    for (const auto &[key, modifiers] : keys) {
        stage.keyClick(key, modifiers);
        stage.settle(100);
    }
    stage.settle(400);
}

// The guide is set on the shell while the space is chosen on the app models, so both calls are
// needed to land on a guide's page.
void showGuide(AppModels &models, GuideID guide)
{
    models.chooseSpace(QStringLiteral("learn"));
    models.shell()->setOpenGuide(guide);
}

// The entries that send Tab rely on the window's focus order: two presses for the history row,
// four for the hints switch and five for the info button. A new focusable item ahead of these
// shifts the counts.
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

// ---- The cleanup's preview and result, from a real session on a generated folder ----

// Runs the session's background work when told to, on this thread; what is
// left pending stays "in progress" in the picture.
class ShotExecutor final : public Executor
{
public:
    // Only queues the job, whatever its lane. Nothing happens until run() is called, which is how
    // a shot stops a session halfway through its work.
    void submit(Lane, QObject *context, Job job) override { m_jobs.push_back({context, std::move(job)}); }
    // Runs what is queued now; with `all`, also what those jobs queue in turn.
    void run(bool all = true)
    {
        // The number of jobs to run is fixed before the first one starts. With three queued that
        // each queue one more, run(false) runs three and leaves three waiting. With `all`, the
        // count is too large to matter and the loop ends when the queue is empty.
        for (std::size_t left = all ? std::size_t(-1) : m_jobs.size(); left > 0 && !m_jobs.empty(); --left) {
            // Taken out of the queue before it runs, because the job or its continuation may call
            // submit and change the queue meanwhile.
            auto [context, job] = std::move(m_jobs.front());
            m_jobs.pop_front();
            Continuation done = job();
            // The context is checked after the job, not before, since the object can be gone by
            // then; the job still runs but its result is not delivered.
            if (done && context)
                done();
        }
        // Delivers events that the continuations posted, so that queued signals have arrived when
        // the caller goes on.
        QCoreApplication::processEvents();
    }

private:
    // Jobs wait here in the order they came. The QPointer turns null when its object is destroyed,
    // so a job that outlives its owner does not call back into it.
    std::deque<std::pair<QPointer<QObject>, Job>> m_jobs;
};

// A mouse click in the middle of `item`, if there is one.
void clickItem(ComponentStage &stage, QQuickItem *item)
{
    // Lets callers pass the result of findNamedItem straight in. An item that was not found means
    // no click, and the picture is still taken.
    if (!item)
        return;
    const QPointF at = stage.centreOf(item);
    stage.mouseMove(at);
    stage.mousePress(at);
    stage.mouseRelease(at);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Makes the parent folders first, so a path such as Old/kept.txt needs no separate step.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void writePdf(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).path());
    QPdfWriter writer(path);
    // Declared after the writer, so it is destroyed first and ends the painting while the writer
    // still exists. The PDF is complete once the function returns.
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    // Positions are in the writer's units, 1200 to the inch by default. Lines start at 400, 700
    // and 1000, a quarter inch apart, which leaves room for 12-point text of about 200 units.
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(200, 400 + i * 300, lines[i]);
}

// Writes a small plain JPEG first and then adds the date and place to that file through Exiv2.
// `date` has to be in Exif form, with colons in the day as well: 2023:07:14 18:05:09.
void writePhoto(const QString &path, const char *date, double latitude, double longitude)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 200));
    image.save(path, "JPEG");
    try {
        auto photo = Exiv2::ImageFactory::open(path.toStdString());
        photo->readMetadata();
        Exiv2::ExifData exif;
        exif["Exif.Photo.DateTimeOriginal"] = std::string(date);
        // Exif keeps a coordinate as three fractions: degrees, minutes and seconds. The seconds
        // are left at zero, so 48.8584 becomes 48 degrees and int(0.8584 * 60) = 51 minutes,
        // written "48/1 51/1 0/1". The sign is dropped here and carried by the Ref tags below.
        const auto dms = [](double value) {
            const double a = std::abs(value);
            const int whole = int(a);
            const int minutes = int((a - whole) * 60);
            return QStringLiteral("%1/1 %2/1 0/1").arg(whole).arg(minutes).toStdString();
        };
        // Given as typed values because the GPS tags hold unsigned fractions; the plain string
        // assignments used for the other tags would store text.
        Exiv2::URationalValue lat;
        lat.read(dms(latitude));
        Exiv2::URationalValue lon;
        lon.read(dms(longitude));
        exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude"), &lat);
        // The hemisphere letter stands in for the sign that dms() removed: a negative latitude is
        // S, and a negative longitude further down is W.
        exif["Exif.GPSInfo.GPSLatitudeRef"] = std::string(latitude < 0 ? "S" : "N");
        exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSLongitude"), &lon);
        exif["Exif.GPSInfo.GPSLongitudeRef"] = std::string(longitude < 0 ? "W" : "E");
        photo->setExifData(exif);
        photo->writeMetadata();
    } catch (const Exiv2::Error &) {
        // A photo without metadata still shows in the table.
    }
}

// Invoices by name and by text, photos of one trip, copies, version names.
void writeMessyFolder(const QString &folder)
{
    // This file's name says nothing about it, so the company, the invoice number and the date can
    // come only from the text inside.
    writePdf(folder + QStringLiteral("/document.pdf"),
             {QStringLiteral("Vodafone GmbH"), QStringLiteral("Rechnung Nr. 4711"), QStringLiteral("Rechnungsdatum: 12.03.2024")});
    writePdf(folder + QStringLiteral("/Scan 3.pdf"), {QStringLiteral("Spotify AB"), QStringLiteral("Receipt")});
    // Only a PDF header with no page text, so for this file and the next one the name is all there
    // is to go by.
    writeFile(folder + QStringLiteral("/Invoice_2024_Telekom.pdf"), "%PDF-1.4");
    writeFile(folder + QStringLiteral("/rechnung-maerz.pdf"), "%PDF-1.4");
    // The two photos are a day apart and a few kilometres from each other, so that they can be
    // taken for one trip.
    writePhoto(folder + QStringLiteral("/IMG_0101.JPG"), "2023:07:14 18:05:09", 48.8584, 2.2945);
    writePhoto(folder + QStringLiteral("/IMG_0102.JPG"), "2023:07:15 10:00:00", 48.8606, 2.3376);
    // Both reports hold the same bytes, which makes the second a true copy and not just a file
    // with a similar name.
    writeFile(folder + QStringLiteral("/report.docx"), "the same report");
    writeFile(folder + QStringLiteral("/report (1).docx"), "the same report");
    writeFile(folder + QStringLiteral("/Essay final v2.docx"), "essay two");
    writeFile(folder + QStringLiteral("/Screenshot 2024-03-01 at 10.00.00.png"), "pixels");
    writeFile(folder + QStringLiteral("/setup-2.4.deb"), "package");
    writeFile(folder + QStringLiteral("/Old/kept.txt"), "old");
}

// One picture of the preview or the result. Each entry gets its own folder, session and executor
// from renderTidyShots, and decides by its calls to executor.run() how far the session's work gets
// before the picture.
struct TidyShot {
    const char *name;
    // Brings the session to the state to show; the window is already up.
    std::function<void(Session &, ShotExecutor &, ComponentStage &, const QString &folder)> act;
};

// With no folder given, the scan already made is kept.
void toPreview(Session &s, ShotExecutor &executor, const QString &folder, bool readAll)
{
    // An empty `folder` skips the scan, for a caller that has already scanned more than one
    // folder. Otherwise the scan is run to its end here, because the steps below build on its
    // result.
    if (!folder.isEmpty()) {
        s.scan({folder});
        executor.run();
    }
    StyleAnswers answers;
    answers.purpose = Purpose::Both;
    answers.thinking = Thinking::Unsure;
    answers.finding = Finding::Browse;
    s.setAnswers(answers);
    // The system is named outright after the answers are set, so the preview sorts by file type
    // without depending on what those answers suggest.
    s.setChosenSystem(FolderSystemKind::FileType);
    s.startOrganize();
    // With `readAll` false, only the jobs already waiting are run. What they queue in turn stays
    // pending, and the preview is shown while it is still working.
    executor.run(readAll);
}

// Starts the apply and runs it to the end, moves and follow-up work included. Shots that want the
// apply still under way call applyPlan() alone.
void applyAll(Session &s, ShotExecutor &executor)
{
    s.applyPlan();
    executor.run();
}

const TidyShot tidyShots[] = {
    {"tidy-preview-reading",
     [](Session &s, ShotExecutor &executor, ComponentStage &, const QString &folder) { toPreview(s, executor, folder, false); }},
    {"tidy-preview-filter",
     [](Session &s, ShotExecutor &executor, ComponentStage &, const QString &folder) {
         toPreview(s, executor, folder, true);
         // Set after the preview is complete, so the filter works on names that have already been
         // read.
         s.setPreviewFilter(PreviewFilter::unhelpfulNames());
     }},
    {"tidy-preview-still-checking",
     [](Session &s, ShotExecutor &executor, ComponentStage &, const QString &folder) {
         // The copy search is left running, so the apply is refused.
         toPreview(s, executor, folder, false);
         s.applyPlan();
     }},
    {"tidy-preview-confirm",
     [](Session &s, ShotExecutor &executor, ComponentStage &stage, const QString &folder) {
         toPreview(s, executor, folder, true);
         // Gives the window time to show the finished preview before the key arrives. The shortcut
         // is sent as real input, so the window's own handling of it opens what the picture shows.
         stage.settle(200);
         stage.keyClick(Qt::Key_Return, Qt::ControlModifier);
     }},
    {"tidy-preview-trips-two-folders",
     [](Session &s, ShotExecutor &executor, ComponentStage &, const QString &folder) {
         // A second scanned folder gives the chip its menu.
         const QString desktop = QFileInfo(folder).dir().filePath(QStringLiteral("Desktop"));
         writeFile(desktop + QStringLiteral("/Untitled.txt"), "a draft");
         s.scan({folder, desktop});
         executor.run();
         // Called with no folder to keep the scan of both. Passing `folder` here would scan again
         // with Downloads alone.
         toPreview(s, executor, {}, true);
         // A name of the user's own.
         s.setName(folder + QStringLiteral("/setup-2.4.deb"), QStringLiteral("2024-03-15_Rf"));
         // Runs what the new name has queued, so the picture shows the plan after it has taken the
         // name in.
         executor.run();
     }},
    {"tidy-preview-applying",
     [](Session &s, ShotExecutor &executor, ComponentStage &, const QString &folder) {
         // The moves are left waiting: the spinner turns, the button waits.
         toPreview(s, executor, folder, true);
         s.applyPlan();
     }},
    {"tidy-result",
     [](Session &s, ShotExecutor &executor, ComponentStage &, const QString &folder) {
         toPreview(s, executor, folder, true);
         applyAll(s, executor);
     }},
    {"tidy-result-nothing-changed",
     [](Session &s, ShotExecutor &executor, ComponentStage &, const QString &folder) {
         // Every planned file went away before the apply: each is left alone.
         toPreview(s, executor, folder, true);
         // The files are deleted behind the session's back: the plan still lists them when the
         // apply starts. Entries that are left out, or that change nothing, keep their files.
         for (const PlannedChange &change : s.plan()) {
             if (change.isIncluded && change.changesFile())
                 QFile::remove(change.file.url);
         }
         applyAll(s, executor);
     }},
    {"tidy-result-undoing",
     [](Session &s, ShotExecutor &executor, ComponentStage &, const QString &folder) {
         toPreview(s, executor, folder, true);
         applyAll(s, executor);
         // The undo is started but its jobs are not run, so the result screen stays in the middle
         // of undoing. The next entry makes the same call and then runs them.
         s.undoCleanup();
     }},
    {"tidy-result-undone",
     [](Session &s, ShotExecutor &executor, ComponentStage &, const QString &folder) {
         toPreview(s, executor, folder, true);
         applyAll(s, executor);
         s.undoCleanup();
         executor.run();
     }},
};

// Declared here because main() calls it, while the definition comes after main(). Both unnamed
// namespaces in a source file are the same one, so this declaration and that definition match.
int renderTidyShots(AppModels &models, const QDir &out);
// The Tidy flow's questions, setup and own-structure editor, on a session
// that scanned a generated folder.
struct FlowShot {
    const char *name;
    std::function<void(Session &)> setUp;
    // Set for a picture of the own-structure editor alone, at this size.
    QSize builder = {};
    std::function<void(ComponentStage &)> act = {};
};

// Goes straight to the setup step with all three answers given and `shown` chosen. Turning the
// custom structure off matters because the session is shared and an earlier shot may have left it
// on.
void answerAll(Session &session, FolderSystemKind shown)
{
    session.setAnswers({Purpose::Work, Thinking::Dates, Finding::Search});
    session.setUseCustomStructure(false);
    session.setChosenSystem(shown);
    session.setStep(Session::Step::Setup);
}

// Steps to a question counted from zero: quizAt(s, 2, ...) calls quizNext twice and shows the
// third. The answers are complete while it steps, and only then replaced by the ones to show,
// which may leave later questions open.
void quizAt(Session &session, int question, const StyleAnswers &answers)
{
    session.setAnswers({Purpose::Work, Thinking::Dates, Finding::Search});
    session.startQuiz();
    for (int q = 0; q < question; ++q)
        session.quizNext();
    session.setAnswers(answers);
}

// Clears the session's stored structure and returns a date-based starting one, made from fixed
// answers. The caller edits the returned value and passes it to setCustomStructure itself; until
// then the session has none.
CustomStructure ownStructure(Session &session)
{
    session.setCustomStructure(std::nullopt);
    session.setAnswers({Purpose::Work, Thinking::Dates, Finding::Search});
    return CustomStructure::starting(FolderSystemKind::DateBased, session.answers());
}

const FlowShot flowShots[] = {
    {"tidy-quiz-1", [](Session &s) { quizAt(s, 0, {}); }},
    {"tidy-quiz-2", [](Session &s) { quizAt(s, 1, {Purpose::Work, Thinking::Topics, {}}); }},
    {"tidy-quiz-3-filter", [](Session &s) {
         quizAt(s, 2, {Purpose::Work, Thinking::Topics, {}});
         s.setPreviewFilter(PreviewFilter::ofKind(FileKind::invoice));
     }},
    {"tidy-setup-projectClient", [](Session &s) { answerAll(s, FolderSystemKind::ProjectClient); }},
    {"tidy-setup-lifeAreas", [](Session &s) { answerAll(s, FolderSystemKind::LifeAreas); }},
    {"tidy-setup-dateBased", [](Session &s) { answerAll(s, FolderSystemKind::DateBased); }},
    {"tidy-setup-fileType", [](Session &s) { answerAll(s, FolderSystemKind::FileType); }},
    {"tidy-setup-own", [](Session &s) {
         // The order counts: the answers come first, then any stored structure is cleared, and
         // only then is the own structure chosen, so it does not show one left by another shot.
         answerAll(s, FolderSystemKind::DateBased);
         s.setCustomStructure(std::nullopt);
         s.chooseCustomStructure();
     }},
    {"tidy-setup-hints", [](Session &s) {
         answerAll(s, FolderSystemKind::FileType);
         // A set-up in this table is given only the session, so the settings are reached through
         // the current app models. main() switches the hints off again before the next entry.
         AppModels::current()->settings()->setShowKeyboardShortcuts(true);
     }},
    {"builder-starter", [](Session &s) { s.setCustomStructure(std::nullopt); }, {700, 1150}},
    {"builder-full", [](Session &s) {
         CustomStructure own = ownStructure(s);
         own.yearFolders = true;
         for (const char *name : {"Clients", "Taxes", "Receipts", "Travel"})
             own.folders.append({QUuid::createUuid(), QString::fromLatin1(name), {}});
         s.setCustomStructure(own);
     }, {700, 1300}},
    {"builder-name-parts", [](Session &s) {
         CustomStructure own = ownStructure(s);
         own.naming.parts = {NamePart::what, NamePart::date};
         s.setCustomStructure(own);
     }, {700, 1150}},
    {"builder-kinds-menu", [](Session &s) { s.setCustomStructure(ownStructure(s)); }, {700, 1150},
     [](ComponentStage &stage) {
         // The builder is loaded alone, so the search starts at the stage's item and not at a
         // window. The menu is opened by a real click on the visible item of that name.
         clickItem(stage, findNamedItem(stage.item(), QStringLiteral("kinds3"), true));
         stage.settle(300);
     }},
};

// A folder of loose files with the names people really have.
QString writeDownloads(const QTemporaryDir &home)
{
    const QString folder = home.filePath(QStringLiteral("Screens/Downloads"));
    QDir().mkpath(folder);
    for (const char *name : {"Screenshot 2026-03-04 at 10.11.12.png", "IMG_4821.JPG", "invoice_final_FINAL.pdf",
                             "Rechnung Telekom 2026-03-02.pdf", "offer v2.docx", "notes.txt", "setup-2.4.1.deb",
                             "IMG_4822.JPG", "Screenshot 2026-03-05 at 09.00.01.png", "contract (1).pdf"}) {
        // One byte each: these files are there for their names, so the content does not matter.
        QFile file(folder + QLatin1Char('/') + QString::fromUtf8(name));
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
    }
    return folder;
}

// The History space, on cleanups written into a generated folder: one card
// in each state, one undone through the session so its report shows.
struct HistoryScene {
    // Declared before the session so that it is removed after it; the session's stores point into
    // this folder.
    QTemporaryDir dir;
    std::unique_ptr<Session> session;
    // Set for a scene whose jobs wait until the picture runs them.
    std::shared_ptr<ShotExecutor> held;

    QString path(const QString &relative) const { return dir.filePath(relative); }

    // Writes one past cleanup and the files it would have left. `remaining` is how many moves can
    // still be undone: -1 for all, 0 for none. With four files and `remaining` 2, the first two
    // lie in the 2025 folder and the last two are back in place. `filesGone` leaves out the moved
    // files, and `hour` sets the time.
    UndoBatch write(const QString &folder, int files, int hour, int remaining, bool filesGone, bool withScores = true)
    {
        UndoBatch batch;
        batch.id = QUuid::createUuid();
        batch.createdAt = QDateTime(QDate(2025, 5, 2), QTime(hour, 4), QTimeZone::utc());
        batch.sourceFolderPath = path(folder);
        const QString sorted = path(folder + QStringLiteral("/2025"));
        QDir().mkpath(sorted);
        // The folder the cleanup made is recorded as an action too, ahead of the moves into it.
        batch.actions.append({QUuid::createUuid(), UndoAction::Kind::createDirectory, sorted, sorted});
        QList<UndoFileRecord> records;
        for (int i = 0; i < files; ++i) {
            const QString from = path(folder + QStringLiteral("/IMG_%1.JPG").arg(4200 + i));
            // The day runs from 01 to 28 and starts over, so any number of files gets valid dates.
            // File 0 is "2025-05-01 Beach walk 1.jpg" and file 28 is "2025-05-01 Beach walk
            // 29.jpg"; the running number keeps names apart.
            const QString to = sorted + QStringLiteral("/2025-05-%1 Beach walk %2.jpg").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i + 1);
            // Every file goes into the record, also one that is already back, while only those
            // still moved get an action below. The two lists differ in length when part of the
            // cleanup is undone.
            records.append({from, to});
            const bool stillMoved = remaining < 0 || i < remaining;
            if (stillMoved)
                batch.actions.append({QUuid::createUuid(), UndoAction::Kind::move, from, to});
            QFile file(stillMoved ? to : from);
            // The file is made where it should be at this point, moved or back. For a moved file
            // that is meant to be gone, the test stops before open(), so nothing is created.
            if (!(stillMoved && filesGone) && file.open(QIODevice::WriteOnly))
                file.write(from.toUtf8());
        }
        // With no moves left, the folder action goes as well. An empty action list is what marks
        // the batch as having nothing to undo, and the count in historyShots relies on that.
        if (remaining == 0)
            batch.actions.clear();
        batch.files = records;
        if (withScores) {
            // Tied to the hour so that the cards show different scores: hour 9 gives 40 and 87,
            // hour 13 gives 44 and 91.
            batch.tidyBefore = 31 + hour;
            batch.tidyAfter = 78 + hour;
        }
        // Saved in the folder that start() opens its store on, so cleanups are written before the
        // session is started. The returned batch gives the caller the id to undo it by.
        UndoStore(path(QStringLiteral("Undo"))).save(batch);
        return batch;
    }

    Session &start()
    {
        // `held` has to be set before this call if the jobs are to wait, because it is handed to
        // the session here. When it is null, the session is given no executor of ours.
        session = std::make_unique<Session>(UndoStore(path(QStringLiteral("Undo"))),
                                            CustomStructureStore{path(QStringLiteral("custom-structure.json"))},
                                            CleanupDefaultsStore{path(QStringLiteral("cleanup-defaults.json"))}, held);
        return *session;
    }
};

bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    // Keeps the event loop turning while it waits, since the awaited work reports back through it.
    // It gives up after 20 seconds, and the last check decides the answer, so work that finishes
    // right at the end still counts.
    while (!done() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

int historyShots(AppModels &models, const QDir &out)
{
    // The scenes are locals that the shots below point to, so they live as long as the table. This
    // one gets no cleanups, for the empty page.
    HistoryScene empty;
    HistoryScene full;
    // Together these give a card in each state: nothing left to undo, files gone, partly undone,
    // undone below through the session, no scores, and a list of 240 files. The hours rise from 8
    // to 13, so the long list is the newest.
    full.write(QStringLiteral("Old notes"), 2, 8, 0, false);
    full.write(QStringLiteral("Desktop"), 5, 9, -1, true);
    full.write(QStringLiteral("Photos"), 4, 10, 2, false);
    const UndoBatch undone = full.write(QStringLiteral("Downloads"), 6, 11, -1, false);
    full.write(QStringLiteral("Invoices"), 3, 12, -1, false, false);
    full.write(QStringLiteral("Screenshots"), 240, 13, -1, false);
    Session &session = full.start();
    session.undoFromHistory(undone.id);
    // Waits for the undo's report and for the session to be idle. Without them the cards would
    // show the wrong state, so the whole set is given up and counted as one failure.
    if (!waitFor([&] { return session.historyResults().contains(undone.id) && !session.historyBusy(); }))
        return 1;

    // A card whose undo is under way: its moves wait.
    HistoryScene undoing;
    undoing.held = std::make_shared<ShotExecutor>();
    undoing.write(QStringLiteral("Desktop"), 5, 9, -1, false);
    undoing.write(QStringLiteral("Screenshots"), 24, 13, -1, false);
    const auto pressUndo = [](ComponentStage &stage, const char *folder) {
        // Finds the card by its folder name first and then looks for the button inside it, because
        // each card has a button of the same name. A missing card ends as a null item, which
        // clickItem ignores.
        QQuickItem *card = findNamedItem(stage.window()->contentItem(), QStringLiteral("historyCard:") + QLatin1String(folder));
        clickItem(stage, card ? findNamedItem(card, QStringLiteral("undoButton")) : nullptr);
    };

    struct HistoryShot {
        const char *name;
        HistoryScene *scene;
        QSize size;
        std::function<void(ComponentStage &, HistoryListModel &)> act = {};
    };
    const HistoryShot shots[] = {
        {"history-empty", &empty, {1080, 720}},
        {"history-cards", &full, {1080, 2000}},
        {"history-files-open", &full, {1080, 1300},
         [](ComponentStage &, HistoryListModel &model) { model.setExpanded(model.data(model.index(0), HistoryListModel::IdRole).toString(), true); }},
        {"history-search", &full, {1080, 1100}, [](ComponentStage &, HistoryListModel &model) { model.setQuery(QStringLiteral("beach walk 2")); }},
        {"history-search-open-list", &full, {1080, 900},
         [](ComponentStage &stage, HistoryListModel &model) {
             // The long list opened and scrolled to its end, then a search.
             model.setExpanded(model.data(model.index(0), HistoryListModel::IdRole).toString(), true);
             stage.settle(400);
             QQuickItem *list = findNamedItem(stage.window()->contentItem(), QStringLiteral("historyList"));
             if (list) {
                 // Jumps past the last row, to the full content height, and then lets the list
                 // pull itself back to the furthest position it allows. That ends at the bottom
                 // without working out the view's height here.
                 list->setProperty("contentY", list->property("contentHeight").toReal());
                 QMetaObject::invokeMethod(list, "returnToBounds");
             }
             stage.settle(400);
             model.setQuery(QStringLiteral("beach walk 1"));
             stage.settle(400);
             // A second query straight after the first, while the list is still scrolled down, so
             // the rows change under an already filtered view.
             model.setQuery(QStringLiteral("beach walk 2"));
             stage.settle(400);
             // Scrolled back up: the title, search and result line are there.
             if (list) {
                 QMetaObject::invokeMethod(list, "positionViewAtBeginning");
                 // The first row is now at the top edge; going up by the top margin brings the
                 // space above it into view as well.
                 list->setProperty("contentY", list->property("contentY").toReal() - list->property("topMargin").toReal());
             }
         }},
        {"history-search-none", &full, {1080, 720}, [](ComponentStage &, HistoryListModel &model) { model.setQuery(QStringLiteral("tax return")); }},
        {"history-confirm", &full, {1080, 720},
         [&](ComponentStage &stage, HistoryListModel &) { pressUndo(stage, "Screenshots"); }},
        {"history-undoing", &undoing, {1080, 720},
         [&](ComponentStage &stage, HistoryListModel &) {
             // Two clicks are needed: the first asks for confirmation and the second gives it.
             // Nothing runs the held jobs after that, so the card stays in the middle of its undo.
             pressUndo(stage, "Screenshots");
             stage.settle(300);
             clickItem(stage, findNamedItem(stage.window()->contentItem(), QStringLiteral("confirmUndo")));
         }},
    };
    int failures = 0;
    for (const HistoryShot &shot : shots) {
        // Sessions are started when first needed and then shared by the shots of that scene. The
        // full scene's session already exists and keeps the report of its undo.
        if (!shot.scene->session)
            shot.scene->start();
        Session &s = *shot.scene->session;
        models.setSession(&s);
        models.chooseSpace(QStringLiteral("history"));
        ComponentStage stage(shot.size);
        QString error;
        if (!stage.loadWindow(QStringLiteral("Main.qml"), &error)) {
            std::fprintf(stderr, "%s: %s\n", shot.name, qPrintable(error));
            ++failures;
            continue;
        }
        QQuickItem *view = findNamedItem(stage.window()->contentItem(), QStringLiteral("historyView"));
        auto *model = view ? view->property("model").value<HistoryListModel *>() : nullptr;
        // Ready means that the model has a row for every batch and that the session has checked
        // for blockers on each batch that can still be undone. Batches already undone or without
        // actions get no such check, so they are not counted.
        const auto loaded = [&] {
            qsizetype undoable = 0;
            for (const UndoBatch &batch : s.history())
                undoable += !batch.undoneAt && !batch.actions.isEmpty();
            return model->count() == s.history().size() && s.historyBlockers().size() == undoable;
        };
        // A held scene does not load by itself, so its queue is run at each look. The undo is
        // pressed only after this wait is over, which is why its jobs stay queued.
        const auto loadedNow = [&] {
            if (shot.scene->held)
                shot.scene->held->run();
            return loaded();
        };
        // The model is tested first because loaded() uses it without checking.
        if (!model || !waitFor(loadedNow)) {
            std::fprintf(stderr, "%s: the history did not load\n", shot.name);
            ++failures;
            continue;
        }
        stage.settle(300);
        if (shot.act)
            shot.act(stage, *model);
        stage.settle(400);
        // Cards and file rows are made between frames: one more frame lets
        // the last of them in before the picture.
        stage.grab();
        stage.settle(400);
        failures += !saveShot(stage.grab(), out, QString::fromUtf8(shot.name));
    }
    return failures;
}

}

// The Tidy space's states (ScreensTidy.cpp).
int renderTidyScreens(const QDir &out, AppModels &models);
// The settings window and the habit cards (ScreensLearn.cpp).
int renderLearnScreens(const QDir &out, AppModels &models);
// The first-run story's screens (ScreensOnboarding.cpp).
int onboardingShots(AppModels &models, const QDir &out);

int main(int argc, char *argv[])
{
    // A platform chosen from outside is kept; otherwise the program draws without a display. This
    // must be set before the application object is made, which reads it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures never read or write the user's own settings.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));

    QApplication app(argc, argv);
    // QSettings builds its file path from these two names, so they are set before anything reads a
    // setting. The path lies under the temporary configuration folder from above.
    QCoreApplication::setOrganizationName(QStringLiteral("Nimbrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Nimbrel"));
    Symbols::registerFonts();
    QApplication::setFont(QFont(QStringLiteral("Inter")));
    // Final states at once, so every picture shows what settles.
    DesktopSettings::instance()->setReduceMotion(true);

    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screens"));
    QDir().mkpath(out.path());
    int failures = 0;

    AppModels models(nullptr);
    // "nimbrel_screens OUT learn" renders only the Learn space and the settings.
    if (argc > 2 && qstrcmp(argv[2], "learn") == 0)
        return renderLearnScreens(out, models) == 0 ? 0 : 1;
    for (const auto &shot : componentShots) {
        // A new stage for each picture, so pointer position, focus and a held button do not carry
        // over to the next.
        ComponentStage stage(shot.size);
        QString error;
        if (!stage.load(QString::fromUtf8(shot.qml), &error)) {
            std::fprintf(stderr, "%s: %s\n", shot.name, qPrintable(error));
            ++failures;
            continue;
        }
        stage.settle();
        if (shot.act)
            shot.act(stage);
        failures += !saveShot(stage.grab(), out, QString::fromUtf8(shot.name));
    }

    for (const auto &shot : windowShots) {
        // Each picture starts from a fresh app state.
        models.setOnboardingDone(true);
        models.setShowSpaceIntro(false);
        models.setCleanupInProgress(false);
        models.chooseSpace(QStringLiteral("cleanup"));
        models.shell()->setOpenGuide(std::nullopt);
        models.settings()->setShowKeyboardShortcuts(false);
        // Runs after the resets above, so it can override any of them, and before the window
        // loads, so the window opens in that state.
        shot.setUp(models);
        failures += !shootMainWindow(out, shot.name, {1080, 720}, 700, shot.act);
    }
    failures += onboardingShots(models, out);
    // One session serves all the flow shots. It is a local of main() and is taken out of the
    // models again before the later groups bring their own.
    Session session(UndoStore(home.filePath(QStringLiteral("Undo"))),
                    CustomStructureStore{home.filePath(QStringLiteral("custom-structure.json"))},
                    CleanupDefaultsStore{home.filePath(QStringLiteral("cleanup-defaults.json"))});
    models.setSession(&session);
    session.scan({writeDownloads(home)});
    // The scan reports through the event loop, so it is kept turning until the scan has stopped
    // and its summary is there; the flow's set-ups need both.
    while (session.isScanning() || !session.summary())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (const auto &shot : flowShots) {
        models.settings()->setShowKeyboardShortcuts(false);
        // A filter set by one entry, as in the third quiz picture, would otherwise still narrow
        // the preview in the next.
        session.setPreviewFilter(std::nullopt);
        shot.setUp(session);
        // A default QSize is not valid, which marks a picture of the main window at 1080 by 720. A
        // set size means the builder alone, loaded 40 narrower than its stage: 700 gives a width
        // of 660.
        ComponentStage stage(shot.builder.isValid() ? shot.builder : QSize(1080, 720));
        QString error;
        const bool loaded = shot.builder.isValid()
            ? stage.load(QStringLiteral("StructureBuilder { width: %1 }").arg(shot.builder.width() - 40), &error)
            : stage.loadWindow(QStringLiteral("Main.qml"), &error);
        if (!loaded) {
            std::fprintf(stderr, "%s: %s\n", shot.name, qPrintable(error));
            ++failures;
            continue;
        }
        stage.settle(700);
        if (shot.act)
            shot.act(stage);
        failures += !saveShot(stage.grab(), out, QString::fromUtf8(shot.name));
    }
    models.setSession(nullptr);
    failures += renderTidyScreens(out, models);
    failures += renderTidyShots(models, out);
    models.chooseSpace(QStringLiteral("cleanup"));
    failures += historyShots(models, out);
    failures += renderLearnScreens(out, models);
    // Failures are added up and not acted on at once, so one bad picture does not stop the others;
    // the exit code is 1 if there were any.
    return failures == 0 ? 0 : 1;
}

namespace {

int renderTidyShots(AppModels &models, const QDir &out)
{
    int failures = 0;
    for (const auto &shot : tidyShots) {
        models.setOnboardingDone(true);
        models.setShowSpaceIntro(false);
        models.chooseSpace(QStringLiteral("cleanup"));
        models.settings()->setShowKeyboardShortcuts(false);

        // Declared before the session so that the folder outlives it. Each shot moves or deletes
        // files, so each gets a newly written folder and an empty undo store.
        QTemporaryDir place;
        const QString folder = place.filePath(QStringLiteral("Downloads"));
        writeMessyFolder(folder);
        auto executor = std::make_shared<ShotExecutor>();
        Session session(UndoStore(place.filePath(QStringLiteral("Undo"))),
                        CustomStructureStore{place.filePath(QStringLiteral("custom.json"))},
                        CleanupDefaultsStore{place.filePath(QStringLiteral("defaults.json"))}, executor);
        models.setSession(&session);
        // The window is already up for 200 ms when `act` drives the session, so it has to follow
        // the changes live. The 900 ms after it let the last change settle before the picture.
        failures += !shootMainWindow(out, shot.name, {1080, 720}, 200, [&](ComponentStage &stage) {
            shot.act(session, *executor, stage, folder);
            stage.settle(900);
        });
        // The stage is gone by now, closed inside shootMainWindow. The models let go of the
        // session before it is destroyed at the end of this round.
        models.setSession(nullptr);
    }
    return failures;
}

}

bool saveShot(const QImage &image, const QDir &out, const QString &name)
{
    const QString path = out.filePath(name + QStringLiteral(".png"));
    // The suffix in the path selects PNG. A null image cannot be saved either, so a grab that gave
    // nothing ends here as a failure.
    if (!image.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool shootMainWindow(const QDir &out, const char *name, QSize size, int settleMs,
                     const std::function<void(ComponentStage &)> &act)
{
    ComponentStage stage(size);
    QString error;
    if (!stage.loadWindow(QStringLiteral("Main.qml"), &error)) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(error));
        return false;
    }
    stage.settle(settleMs);
    // No settling follows, so an `act` that starts a change has to wait for it itself before it
    // returns.
    if (act)
        act(stage);
    return saveShot(stage.grab(), out, QString::fromUtf8(name));
}

QQuickItem *findNamedItem(QQuickItem *root, const QString &name, bool shownOnly)
{
    // A hidden item of the right name does not end a `shownOnly` search; its children and the rest
    // of the tree are still looked through. Visible here means shown together with its parents.
    // `root` must not be null.
    if (root->objectName() == name && (!shownOnly || root->isVisible()))
        return root;
    // Goes down into each child fully before the next one, so with several items of one name the
    // first in tree order is returned, not the nearest to the root.
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findNamedItem(child, name, shownOnly))
            return found;
    }
    return nullptr;
}
