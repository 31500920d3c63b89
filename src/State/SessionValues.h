#pragma once

#include "Models/PreviewFilter.h"
#include "Models/ScanSummary.h"
#include "Models/UndoModels.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>

// The forms in which the session's records reach the screens. QML can't read
// an optional or a plain struct, so each is a small value type made on read,
// with `valid` false standing for "none". Lists are list models instead.

// A group of scanned files that a list or the preview narrows to. Screens get
// these from models and hand them back to the session; they never build one.
class PreviewFilterValue
{
    Q_GADGET
    Q_PROPERTY(bool valid READ valid)
    Q_PROPERTY(QString key READ key)
    Q_PROPERTY(QString title READ title)

public:
    PreviewFilterValue() = default;
    PreviewFilterValue(std::optional<PreviewFilter> filter) : m_filter(std::move(filter)) {}

    bool valid() const { return m_filter.has_value(); }
    // A stable text for the filter: "kind:photo", "unhelpfulNames", "versionNames", "loose".
    QString key() const;
    QString title() const { return m_filter ? m_filter->title() : QString(); }
    const std::optional<PreviewFilter> &filter() const { return m_filter; }

    // The filter a key names; none for an unknown key.
    static std::optional<PreviewFilter> fromKey(const QString &key);

    bool operator==(const PreviewFilterValue &) const = default;

private:
    std::optional<PreviewFilter> m_filter;
};

// What the screens read of the last finished scan; the scan screen's own
// model gives the rest (kinds, factors, tips, folders).
class ScanSummaryValue
{
    Q_GADGET
    Q_PROPERTY(bool valid READ valid)
    Q_PROPERTY(int tidyScore READ tidyScore)
    Q_PROPERTY(int messPoints READ messPoints)
    Q_PROPERTY(QString label READ label)
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(qint64 totalFiles READ totalFiles)
    Q_PROPERTY(int folderCount READ folderCount)

public:
    ScanSummaryValue() = default;
    explicit ScanSummaryValue(const std::optional<ScanSummary> &summary);

    bool valid() const { return m_valid; }
    int tidyScore() const { return m_tidyScore; }
    int messPoints() const { return m_messPoints; }
    QString label() const { return m_label; }
    QString text() const { return m_text; }
    qint64 totalFiles() const { return m_totalFiles; }
    int folderCount() const { return m_folderCount; }

    bool operator==(const ScanSummaryValue &) const = default;

private:
    bool m_valid = false;
    int m_tidyScore = 0;
    int m_messPoints = 0;
    QString m_label;
    QString m_text;
    qint64 m_totalFiles = 0;
    int m_folderCount = 0;
};

// One cleanup journal as a card shows it (the newest undoable one, a History entry).
class CleanupValue
{
    Q_GADGET
    Q_PROPERTY(bool valid READ valid)
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QDateTime createdAt READ createdAt)
    Q_PROPERTY(QString sourceFolderPath READ sourceFolderPath)
    Q_PROPERTY(int fileCount READ fileCount)
    Q_PROPERTY(bool isUndone READ isUndone)
    Q_PROPERTY(bool hasTidyBefore READ hasTidyBefore)
    Q_PROPERTY(int tidyBefore READ tidyBefore)
    Q_PROPERTY(bool hasTidyAfter READ hasTidyAfter)
    Q_PROPERTY(int tidyAfter READ tidyAfter)

public:
    CleanupValue() = default;
    explicit CleanupValue(const std::optional<UndoBatch> &batch);

    bool valid() const { return m_batch.has_value(); }
    QString id() const;
    QDateTime createdAt() const { return m_batch ? m_batch->createdAt : QDateTime(); }
    QString sourceFolderPath() const { return m_batch ? m_batch->sourceFolderPath : QString(); }
    // The files the cleanup renamed or moved: its file records, else one per move or rename step.
    int fileCount() const;
    bool isUndone() const { return m_batch && m_batch->undoneAt.has_value(); }
    bool hasTidyBefore() const { return m_batch && m_batch->tidyBefore.has_value(); }
    int tidyBefore() const { return hasTidyBefore() ? *m_batch->tidyBefore : 0; }
    bool hasTidyAfter() const { return m_batch && m_batch->tidyAfter.has_value(); }
    int tidyAfter() const { return hasTidyAfter() ? *m_batch->tidyAfter : 0; }

    bool operator==(const CleanupValue &) const = default;

private:
    std::optional<UndoBatch> m_batch;
};

// The files of a past cleanup as the cards count and list them.
QList<UndoFileRecord> cleanupFiles(const UndoBatch &batch);
