/*
 * Turns a session's scan summary into the rows, texts and state that the scan screen shows. The
 * session's summary and scanning signals lead to update(), which picks a state, refills or clears
 * the five list models to match, and then emits changed() once. The static row builders touch no
 * member state, so they also work without a session. Button presses travel the other way: most go
 * to the session, guide links go to the shell, and each is ignored while its target is null. The
 * roleNames and roleData pairs at the end hand the row fields to QML by name.
 */
#include "App/Tidy/ScanScreenModel.h"

#include "App/Shell/PlatformWords.h"
#include "App/Common/ScoreBands.h"
#include "App/Shell/SessionWatch.h"
#include "Models/GuideID.h"
#include "Services/MessScore.h"
#include "State/AppShell.h"
#include "State/Session.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

// Lets the free functions in this namespace translate without a class of their own; they look
// texts up in the "ScanView" context. Inside a method of a Q_OBJECT class, the class's own tr is
// found first.
QString tr(const char *text)
{
    return QCoreApplication::translate("ScanView", text);
}

// Role numbers start above Qt::UserRole to stay clear of Qt's built-in roles. The enums overlap in
// value, which is fine because each serves a different model. A new field needs an entry in the
// enum, in that model's roleNames and in its roleData.
enum KindRole { KindKey = Qt::UserRole + 1, KindTitle, KindSymbol, KindCount, KindFraction, KindSpoken, KindFilter };
enum FactorRole {
    FactorId = Qt::UserRole + 1, FactorTitle, FactorDetail, FactorSymbol, FactorWhy, FactorExamples, FactorMono,
    FactorPoints, FactorFraction, FactorTint, FactorPointsText, FactorMaxText, FactorShowsFiles, FactorFilter,
    FactorSpoken
};
enum TipRole { TipId = Qt::UserRole + 1, TipSymbol, TipTitle, TipBody, TipExamples, TipHasFilter, TipFilter, TipHasGuide, TipGuide };
enum StepRole { StepId = Qt::UserRole + 1, StepNumber, StepTitle, StepText, StepSpoken, StepClosing, StepLink, StepGuide };
enum FolderRole {
    FolderUrl = Qt::UserRole + 1, FolderName, FolderCount, FolderPath, FolderHasFiles, FolderBreakdown, FolderScore,
    FolderSubfolders, FolderTruncated, FolderUnreadable
};

QString filesText(qint64 count)
{
    return count == 1 ? tr("1 file") : tr("%1 files").arg(count);
}

// Returns the text after the last slash, once trailing slashes are dropped: "/data/in//" becomes
// "/data/in" and yields "in". A path without a slash comes back whole, since lastIndexOf gives -1
// and the cut then starts at 0. A lone "/" is kept by the size check and yields an empty name.
QString lastComponent(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Shortens the home folder to "~" for display. With home "/home/u", "/home/u/Docs" becomes
// "~/Docs".
QString tildePath(const QString &path)
{
    const QString home = QDir::homePath();
    // The slash after home stops a sibling such as "/home/u2" from matching "/home/u". The size
    // check leaves paths alone when home is just "/".
    if (home.size() > 1 && (path == home || path.startsWith(home + QLatin1Char('/'))))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

}

// ---- Rows ----

QString ScanScreenModel::kindSymbol(FileKind kind)
{
    // There is no default case, so a compiler can warn when FileKind gains a value that has no
    // symbol. The return below the switch covers a value outside the enum.
    switch (kind) {
    case FileKind::screenshot: return QStringLiteral("camera.viewfinder");
    case FileKind::photo: return QStringLiteral("photo");
    case FileKind::invoice: return QStringLiteral("doc.text");
    case FileKind::pdf: return QStringLiteral("doc.richtext");
    case FileKind::document: return QStringLiteral("doc");
    case FileKind::installer: return QStringLiteral("shippingbox");
    case FileKind::other: return QStringLiteral("tray");
    }
    return {};
}

// Builds one row per kind that has files, largest count first. Kinds that are absent from the
// totals or have a count of zero get no row, so an empty scan gives an empty list.
QList<ScanKindRow> ScanScreenModel::kindRows(const ScanSummary &summary)
{
    QList<ScanKindRow> rows;
    for (FileKind kind : allFileKinds) {
        const auto found = summary.totals.find(kind);
        if (found == summary.totals.end() || found->second <= 0)
            continue;
        const qint64 count = found->second;
        const PreviewFilter filter = PreviewFilter::ofKind(kind);
        // The fraction is the kind's share of all files: 3 photos among 12 files give 0.25. The
        // divisor is at least 1, so a total of zero cannot cause a division by zero.
        rows.append({rawValue(kind), filter.title(), kindSymbol(kind), count,
                     double(count) / double(std::max<qint64>(summary.totalFiles, 1)), phrase(kind, count),
                     PreviewFilterValue(filter)});
    }
    // Equal counts fall back to the raw kind string, which keeps the order the same from scan to
    // scan.
    std::stable_sort(rows.begin(), rows.end(), [](const ScanKindRow &a, const ScanKindRow &b) {
        return a.count != b.count ? a.count > b.count : a.kind < b.kind;
    });
    return rows;
}

// Builds a row for each factor, including those that cost nothing, with the most expensive first.
// Sorting works on a copy, and factors with equal points keep the order they have in the reading.
QList<ScanFactorRow> ScanScreenModel::factorRows(const MessReading &reading)
{
    QList<MessFactor> factors = reading.factors;
    std::stable_sort(factors.begin(), factors.end(),
                     [](const MessFactor &a, const MessFactor &b) { return a.points > b.points; });
    QList<ScanFactorRow> rows;
    for (const MessFactor &factor : factors) {
        ScanFactorRow row;
        row.id = rawValue(factor.key);
        row.title = factor.title;
        row.detail = factor.detail;
        row.symbol = factor.symbol;
        row.why = factor.why;
        row.examples = factor.examples;
        row.monoExamples = factor.key == MessFactor::Key::names;
        row.points = factor.points;
        row.max = factor.max;
        // The share of the factor's maximum that was lost. The divisor is at least 1, so a maximum
        // of zero does no harm.
        row.fraction = double(factor.points) / double(std::max(factor.max, 1));
        // The tint lookup takes a score where high is good, so the lost share is turned round: 12
        // of 40 points gives a fraction of 0.3, which rounds to 30 percent and asks for the fill
        // of 70.
        row.tint = ScoreBands::fillFor(100 - int(std::lround(100 * row.fraction)));
        // U+2212 is the real minus sign, not a hyphen, so 12 points read "−12".
        row.pointsText = QStringLiteral("\u2212") + QString::number(factor.points);
        row.maxText = tr("of %1").arg(factor.max);
        // Files can be listed for the names and loose factors alone, and just when they cost
        // points. For other rows the filter keeps its default value, so showsFiles has to be
        // checked before the filter is used.
        row.showsFiles = factor.points != 0
            && (factor.key == MessFactor::Key::names || factor.key == MessFactor::Key::loose);
        if (row.showsFiles)
            row.filter = PreviewFilterValue(factor.key == MessFactor::Key::names ? PreviewFilter::unhelpfulNames()
                                                                                 : PreviewFilter::loose());
        row.spoken = factor.points == 0
            ? tr("%1, all good, costs no points").arg(factor.title)
            : tr("%1, costs %2 of %3 points").arg(factor.title).arg(factor.points).arg(factor.max);
        rows.append(row);
    }
    return rows;
}

// Copies the tips in the order given. A tip's filter and guide are optional, so each travels with
// a flag that QML can test; without a guide the guide text is empty.
QList<ScanTipRow> ScanScreenModel::tipRows(const QList<FileTip> &tips)
{
    QList<ScanTipRow> rows;
    for (const FileTip &tip : tips) {
        ScanTipRow row{tip.id, tip.symbol, tip.title, tip.body, tip.examples};
        row.hasFilter = tip.filter.has_value();
        row.filter = tip.filter;
        row.hasGuide = tip.guide.has_value();
        row.guide = tip.guide ? rawValue(*tip.guide) : QString();
        rows.append(row);
    }
    return rows;
}

// Lists the advice for up to three of the most expensive factors, then a closing habit step that
// is added even when no factor costs points. With two costly factors the steps are 1 and 2 and the
// closing step is 3; the list never exceeds four rows.
QList<ScanStepRow> ScanScreenModel::stepRows(const MessReading &reading, const QList<FileTip> &tips)
{
    QList<MessFactor> costly;
    for (const MessFactor &factor : reading.factors) {
        if (factor.points > 0)
            costly.append(factor);
    }
    std::stable_sort(costly.begin(), costly.end(),
                     [](const MessFactor &a, const MessFactor &b) { return a.points > b.points; });
    // The cut must follow the sort, or it would keep the first three factors instead of the
    // costliest. mid() copes with a shorter list.
    costly = costly.mid(0, 3);

    // Title and text go in through one arg() call, which fills both places in a single pass, so a
    // percent sign followed by a digit in the title is not taken for a placeholder.
    auto spoken = [](int number, const QString &title, const QString &text) {
        return tr("Step %1: %2. %3").arg(number).arg(title, text);
    };
    QList<ScanStepRow> rows;
    for (const MessFactor &factor : costly) {
        const int number = int(rows.size()) + 1;
        rows.append({rawValue(factor.key), number, factor.title, factor.advice,
                     spoken(number, factor.title, factor.advice)});
    }
    // A tip with the id "screenshots" switches the closing step's text, link label and guide
    // together. That id has to match the one the tips carry.
    const bool screenshots = std::any_of(tips.begin(), tips.end(),
                                         [](const FileTip &tip) { return tip.id == QLatin1String("screenshots"); });
    ScanStepRow closing;
    closing.id = QStringLiteral("closing");
    closing.number = int(rows.size()) + 1;
    closing.title = tr("Keep it from coming back");
    closing.text = screenshots ? PlatformWords().screenshotsHabit
                               : tr("Choose where your browser saves downloads, and take five minutes a week to tidy.");
    closing.spoken = spoken(closing.number, closing.title, closing.text);
    closing.closing = true;
    closing.linkLabel = screenshots ? tr("Read the screenshots guide") : tr("Read the downloads guide");
    closing.guide = rawValue(screenshots ? GuideID::screenshots : GuideID::downloads);
    rows.append(closing);
    return rows;
}

// Builds the card for one folder. Lines that don't apply stay empty strings: an empty folder has
// no breakdown or score line, and each note is set just when its condition holds.
ScanFolderRow ScanScreenModel::folderRow(const FolderScan &folder)
{
    ScanFolderRow row;
    row.url = folder.url;
    row.name = lastComponent(folder.url);
    row.countText = filesText(folder.files.size());
    row.path = tildePath(folder.url);
    row.hasFiles = !folder.files.isEmpty();
    if (row.hasFiles) {
        QStringList parts;
        // Walking allFileKinds gives the kinds the same order on each card, whatever the order of
        // the counts map.
        for (FileKind kind : allFileKinds) {
            const auto found = folder.counts.find(kind);
            if (found != folder.counts.end())
                parts << phrase(kind, found->second);
        }
        row.breakdown = parts.join(QStringLiteral(" · "));
        row.scoreLine = tr("Tidy score %1 · %2").arg(ScoreBands::tidyScore(folder.reading.messPoints)).arg(folder.reading.label);
    }
    if (folder.subfolderCount == 1)
        row.subfolderNote = tr("Also contains 1 subfolder (counted inside).");
    else if (folder.subfolderCount > 1)
        row.subfolderNote = tr("Also contains %1 subfolders (counted inside).").arg(folder.subfolderCount);
    if (folder.truncated)
        row.truncatedNote = tr("This folder is very large, so Nimbrel stopped counting at %1 files.").arg(20000);
    if (folder.unreadable)
        row.unreadableNote = tr("Some items couldn’t be read, so these numbers may be a little low.");
    return row;
}

// ---- The screen ----

ScanScreenModel::ScanScreenModel(QObject *parent)
    : QObject(parent)
{
}

// Does nothing when watchSession returns false. Otherwise it connects the two signals that
// update() depends on and runs update() at once, so a session that already holds a summary shows
// it without waiting for a signal. A null session makes no connections and leads to the Empty
// state.
void ScanScreenModel::setSession(Session *session)
{
    if (!watchSession(m_session, session, this))
        return;
    if (m_session) {
        connect(m_session, &Session::summaryChanged, this, &ScanScreenModel::update);
        connect(m_session, &Session::isScanningChanged, this, &ScanScreenModel::update);
    }
    emit sessionChanged();
    update();
}

// No update() is needed here, because the shell supplies nothing that is shown; showGuide() is its
// one user.
void ScanScreenModel::setShell(AppShell *shell)
{
    if (shell == m_shell)
        return;
    m_shell = shell;
    emit shellChanged();
}

// A summary that a running scan is about to replace is never shown: while
// counting, the rows stay as they were but the screen shows the progress row.
void ScanScreenModel::update()
{
    // A pointer avoids copying the whole summary and also stands for "no session" when null.
    const std::optional<ScanSummary> *summary = m_session ? &m_session->summary() : nullptr;
    // Scanning is tested before the summary, because an older summary may still be present while a
    // new scan runs.
    if (m_session && m_session->isScanning())
        m_state = State::Counting;
    else if (summary && summary->has_value())
        m_state = State::Result;
    else
        m_state = State::Empty;

    if (m_state == State::Result) {
        const ScanSummary &scan = **summary;
        m_tidyScore = ScoreBands::tidyScore(scan.overall.messPoints);
        m_scoreLabel = scan.overall.label;
        // Depends on m_tidyScore, so the score must be set first.
        m_closing = MessScore::closing(m_tidyScore);
        m_kindsSubtitle = scan.totalFiles == 1
            ? tr("1 file, by kind. Click a kind to see those files.")
            : tr("%1 files, by kind. Click a kind to see those files.").arg(scan.totalFiles);
        m_kinds.setRows(kindRows(scan));
        m_factors.setRows(factorRows(scan.overall));
        m_tips.setRows(tipRows(scan.tips));
        // stepRows() always adds the closing step, so a reading without factors is handled here;
        // otherwise one step would remain in a section that showsFactors() hides.
        m_steps.setRows(scan.overall.factors.isEmpty() ? QList<ScanStepRow>() : stepRows(scan.overall, scan.tips));
        QList<ScanFolderRow> folders;
        for (const FolderScan &folder : scan.folders)
            folders.append(folderRow(folder));
        m_folders.setRows(folders);
    } else if (m_state == State::Empty) {
        // Clearing the models brings their counts to zero, which turns showsKinds(),
        // showsFactors() and showsTips() false.
        m_kinds.setRows({});
        m_factors.setRows({});
        m_tips.setRows({});
        m_steps.setRows({});
        m_folders.setRows({});
    }
    // Emitted after the models are filled, since several properties notified by it, such as
    // showsKinds and folderSectionTitle, are read from the model counts.
    emit changed();
}

void ScanScreenModel::back()
{
    if (m_session)
        m_session->setStep(Session::Step::Welcome);
}

// Tests the same condition that the canChooseOtherFolders property exposes, so a call during a
// running scan has no effect even if the button lets it through.
void ScanScreenModel::chooseOtherFolders()
{
    if (m_session && canChooseOtherFolders())
        m_session->chooseFolders();
}

// Goes ahead in the Result state alone, so the quiz can't be started from here without a finished
// scan.
void ScanScreenModel::continueToQuiz()
{
    if (m_session && canContinue())
        m_session->startQuiz();
}

void ScanScreenModel::listFiles(const PreviewFilterValue &filter)
{
    if (m_session)
        m_session->listFiles(filter);
}

void ScanScreenModel::showGuide(const QString &guide)
{
    if (m_shell)
        m_shell->showGuide(guide);
}

// ---- Roles ----

QHash<int, QByteArray> ScanKindsModel::roleNames() const
{
    // These names are what QML delegates bind to, so renaming one here means changing the
    // delegates too.
    return {{KindKey, "kind"}, {KindTitle, "title"}, {KindSymbol, "symbol"}, {KindCount, "count"},
            {KindFraction, "fraction"}, {KindSpoken, "spokenValue"}, {KindFilter, "filter"}};
}

QVariant ScanKindsModel::roleData(const ScanKindRow &row, int role) const
{
    // The display role shares the title's case, so a plain view shows the title. An unknown role
    // gives an invalid QVariant.
    switch (role) {
    case KindKey: return row.kind;
    case Qt::DisplayRole:
    case KindTitle: return row.title;
    case KindSymbol: return row.symbol;
    case KindCount: return row.count;
    case KindFraction: return row.fraction;
    case KindSpoken: return row.spokenValue;
    case KindFilter: return QVariant::fromValue(row.filter);
    }
    return {};
}

QHash<int, QByteArray> ScanFactorsModel::roleNames() const
{
    // The row's max has no role of its own; it reaches QML through maxText, fraction and the
    // spoken text.
    return {{FactorId, "factorId"}, {FactorTitle, "title"}, {FactorDetail, "detail"}, {FactorSymbol, "symbol"},
            {FactorWhy, "why"}, {FactorExamples, "examples"}, {FactorMono, "monoExamples"}, {FactorPoints, "points"},
            {FactorFraction, "fraction"}, {FactorTint, "tint"}, {FactorPointsText, "pointsText"},
            {FactorMaxText, "maxText"}, {FactorShowsFiles, "showsFiles"}, {FactorFilter, "filter"},
            {FactorSpoken, "spoken"}};
}

QVariant ScanFactorsModel::roleData(const ScanFactorRow &row, int role) const
{
    switch (role) {
    case FactorId: return row.id;
    case Qt::DisplayRole:
    case FactorTitle: return row.title;
    case FactorDetail: return row.detail;
    case FactorSymbol: return row.symbol;
    case FactorWhy: return row.why;
    case FactorExamples: return row.examples;
    case FactorMono: return row.monoExamples;
    case FactorPoints: return row.points;
    case FactorFraction: return row.fraction;
    case FactorTint: return row.tint;
    case FactorPointsText: return row.pointsText;
    case FactorMaxText: return row.maxText;
    case FactorShowsFiles: return row.showsFiles;
    // The filter is a custom type, so it has to be wrapped explicitly with fromValue.
    case FactorFilter: return QVariant::fromValue(row.filter);
    case FactorSpoken: return row.spoken;
    }
    return {};
}

QHash<int, QByteArray> ScanTipsModel::roleNames() const
{
    return {{TipId, "tipId"}, {TipSymbol, "symbol"}, {TipTitle, "title"}, {TipBody, "body"},
            {TipExamples, "examples"}, {TipHasFilter, "hasFilter"}, {TipFilter, "filter"},
            {TipHasGuide, "hasGuide"}, {TipGuide, "guide"}};
}

QVariant ScanTipsModel::roleData(const ScanTipRow &row, int role) const
{
    switch (role) {
    case TipId: return row.id;
    case TipSymbol: return row.symbol;
    case Qt::DisplayRole:
    case TipTitle: return row.title;
    case TipBody: return row.body;
    case TipExamples: return row.examples;
    case TipHasFilter: return row.hasFilter;
    // Meaningful just when TipHasFilter is true.
    case TipFilter: return QVariant::fromValue(row.filter);
    case TipHasGuide: return row.hasGuide;
    case TipGuide: return row.guide;
    }
    return {};
}

QHash<int, QByteArray> ScanStepsModel::roleNames() const
{
    return {{StepId, "stepId"}, {StepNumber, "number"}, {StepTitle, "title"}, {StepText, "text"},
            {StepSpoken, "spoken"}, {StepClosing, "closing"}, {StepLink, "linkLabel"}, {StepGuide, "guide"}};
}

QVariant ScanStepsModel::roleData(const ScanStepRow &row, int role) const
{
    switch (role) {
    case StepId: return row.id;
    case StepNumber: return row.number;
    case Qt::DisplayRole:
    case StepTitle: return row.title;
    case StepText: return row.text;
    case StepSpoken: return row.spoken;
    // Marks the habit step, the one row for which stepRows() fills linkLabel and guide.
    case StepClosing: return row.closing;
    case StepLink: return row.linkLabel;
    case StepGuide: return row.guide;
    }
    return {};
}

QHash<int, QByteArray> ScanFoldersModel::roleNames() const
{
    return {{FolderUrl, "url"}, {FolderName, "name"}, {FolderCount, "countText"}, {FolderPath, "path"},
            {FolderHasFiles, "hasFiles"}, {FolderBreakdown, "breakdown"}, {FolderScore, "scoreLine"},
            {FolderSubfolders, "subfolderNote"}, {FolderTruncated, "truncatedNote"},
            {FolderUnreadable, "unreadableNote"}};
}

QVariant ScanFoldersModel::roleData(const ScanFolderRow &row, int role) const
{
    switch (role) {
    case FolderUrl: return row.url;
    // A folder has no title, so its name serves as the display text.
    case Qt::DisplayRole:
    case FolderName: return row.name;
    case FolderCount: return row.countText;
    case FolderPath: return row.path;
    case FolderHasFiles: return row.hasFiles;
    case FolderBreakdown: return row.breakdown;
    case FolderScore: return row.scoreLine;
    case FolderSubfolders: return row.subfolderNote;
    case FolderTruncated: return row.truncatedNote;
    case FolderUnreadable: return row.unreadableNote;
    }
    return {};
}
