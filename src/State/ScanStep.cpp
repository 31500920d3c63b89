#include "State/ScanStep.h"

#include "Platform/FolderPicker.h"
#include "Platform/HeapRelease.h"
#include "Services/FileScanner.h"
#include "Services/FolderAccess.h"
#include "Services/MessScore.h"

#include <QFileInfo>

namespace {

QList<FolderScan> scanFolders(const QStringList &folders)
{
    QList<FolderScan> scans;
    scans.reserve(folders.size());
    for (const QString &folder : folders)
        scans.append(FileScanner::scan(folder));
    return scans;
}

} // namespace

ScanStep::ScanStep(std::shared_ptr<Executor> executor, QObject *parent)
    : QObject(parent), m_executor(std::move(executor))
{
}

void ScanStep::setFolderPicker(std::shared_ptr<FolderPicker> picker)
{
    m_folderPicker = std::move(picker);
}

void ScanStep::setScanning(bool scanning)
{
    m_isScanning = scanning;
    emit isScanningChanged();
}

QStringList ScanStep::pickFolders()
{
    if (!m_folderPicker)
        return {};
    std::optional<QString> start;
    if (!m_lastPickedFolders.isEmpty())
        start = QFileInfo(m_lastPickedFolders.first()).path();
    const QStringList picked = FolderAccess::pickFolders(*m_folderPicker, start);
    if (!picked.isEmpty())
        m_lastPickedFolders = picked;
    return picked;
}

void ScanStep::scan(const QStringList &folders)
{
    setScanning(true);
    const quint64 generation = ++m_scanGeneration;
    const quint64 summaryGeneration = ++m_summaryGeneration;
    m_executor->run(
        Executor::Lane::background, this,
        [folders] { return MessScore::summary(scanFolders(folders)); },
        [this, generation, summaryGeneration](ScanSummary summary) {
            // Only the newest scan publishes: an older one that ends later
            // must not replace what a newer one found, nor end the scanning.
            if (summaryGeneration == m_summaryGeneration) {
                m_summary = std::move(summary);
                emit summaryChanged();
            }
            if (generation == m_scanGeneration)
                setScanning(false);
        });
}

void ScanStep::rescan(std::function<void(const QList<FolderScan> &)> done)
{
    if (m_lastPickedFolders.isEmpty())
        return;
    const quint64 generation = ++m_summaryGeneration;
    m_executor->run(
        Executor::Lane::background, this,
        [folders = m_lastPickedFolders] {
            QList<FolderScan> scans = scanFolders(folders);
            // After an apply or undo the scan's threads leave tens of
            // megabytes free in their heaps; they go back to the system. Not
            // after a first scan: the preview's first plan reuses them.
            HeapRelease::giveBack();
            return scans;
        },
        [this, generation, done = std::move(done)](QList<FolderScan> scans) {
            // A scan started after this one owns the summary and the preview.
            if (generation != m_summaryGeneration)
                return;
            m_summary = MessScore::summary(scans);
            emit summaryChanged();
            done(scans);
        });
}
