#pragma once

#include "Models/FolderScan.h"
#include "Models/ScanSummary.h"
#include "State/Executor.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class FolderPicker;

// The scan of the folders the user picked, and its summary. A scan or rescan
// publishes its summary only while it is the newest one started; the
// scanning flag follows the newest scan.
class ScanStep final : public QObject
{
    Q_OBJECT

public:
    explicit ScanStep(std::shared_ptr<Executor> executor, QObject *parent = nullptr);

    void setFolderPicker(std::shared_ptr<FolderPicker> picker);

    bool isScanning() const { return m_isScanning; }
    const std::optional<ScanSummary> &summary() const { return m_summary; }
    const QStringList &lastPickedFolders() const { return m_lastPickedFolders; }

    // Asks for folders, starting beside the last ones picked; empty when
    // there is no picker or the user picked none.
    QStringList pickFolders();
    void scan(const QStringList &folders);
    // Scans the last picked folders again after their files changed; `done`
    // gets the new scans once the summary is published.
    void rescan(std::function<void(const QList<FolderScan> &)> done);

signals:
    void isScanningChanged();
    void summaryChanged();

private:
    void setScanning(bool scanning);

    std::shared_ptr<Executor> m_executor;
    std::shared_ptr<FolderPicker> m_folderPicker;
    bool m_isScanning = false;
    std::optional<ScanSummary> m_summary;
    QStringList m_lastPickedFolders;
    quint64 m_summaryGeneration = 0;
    quint64 m_scanGeneration = 0;
};
