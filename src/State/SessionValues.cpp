/*
 * Turns optional session records into values that can be read even when there is no record:
 * getters then give an empty text or 0. A scan summary is copied field by field when built, while
 * a filter or a cleanup keeps its record and derives key, id or count on each read. key() and
 * fromKey() are a pair, so a text changed in one must change in the other.
 */
#include "State/SessionValues.h"

QString PreviewFilterValue::key() const
{
    if (!m_filter)
        return {};
    switch (m_filter->filterCase) {
    case PreviewFilter::Case::kind:
        return QStringLiteral("kind:") + rawValue(m_filter->kind);
    case PreviewFilter::Case::unhelpfulNames:
        return QStringLiteral("unhelpfulNames");
    case PreviewFilter::Case::versionNames:
        return QStringLiteral("versionNames");
    case PreviewFilter::Case::loose:
        return QStringLiteral("loose");
    }
    return {};
}

std::optional<PreviewFilter> PreviewFilterValue::fromKey(const QString &key)
{
    // mid(5) drops the five characters of "kind:", so "kind:photo" looks up "photo". A kind with
    // no such raw value gives none.
    if (key.startsWith(QLatin1String("kind:"))) {
        const auto kind = fromRawValue<FileKind>(key.mid(5));
        return kind ? std::optional(PreviewFilter::ofKind(*kind)) : std::nullopt;
    }
    if (key == QLatin1String("unhelpfulNames"))
        return PreviewFilter::unhelpfulNames();
    if (key == QLatin1String("versionNames"))
        return PreviewFilter::versionNames();
    if (key == QLatin1String("loose"))
        return PreviewFilter::loose();
    return std::nullopt;
}

ScanSummaryValue::ScanSummaryValue(const std::optional<ScanSummary> &summary)
{
    if (!summary)
        return;
    m_valid = true;
    m_tidyScore = summary->overall.tidyScore();
    m_messPoints = summary->overall.messPoints;
    m_label = summary->overall.label;
    m_text = summary->text;
    m_totalFiles = summary->totalFiles;
    m_folderCount = int(summary->folders.size());
}

CleanupValue::CleanupValue(const std::optional<UndoBatch> &batch)
    : m_batch(batch)
{
}

QString CleanupValue::id() const
{
    return m_batch ? UndoJournal::uuidText(m_batch->id) : QString();
}

int CleanupValue::fileCount() const
{
    return m_batch ? int(cleanupFiles(*m_batch).size()) : 0;
}

QList<UndoFileRecord> cleanupFiles(const UndoBatch &batch)
{
    // A recorded list wins even when it is empty; the actions count only when there is no list at
    // all.
    return batch.files ? *batch.files : UndoFileRecord::from(batch.actions);
}
