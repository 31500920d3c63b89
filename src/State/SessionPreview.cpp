/*
 * Leads the session into the organize step or the quiz, and draws sample names from the scanned
 * files of all folders, with fallback names when those yield none.
 */
#include "State/Session.h"

void Session::startOrganize(LivePreview::FirstPlan first)
{
    // A folder already chosen is kept; without any scanned folder the step still changes.
    if (!organizeFolder() && summary() && !summary()->folders.isEmpty())
        selectOrganizeFolder(summary()->folders.first(), first);
    setStep(Step::Organize);
}

void Session::showInPreview(const PreviewFilter &filter)
{
    setPreviewFilter(filter);
    if (m_style->hasAllAnswers() && summary())
        startOrganize();
    else
        startQuiz();
}

QList<NameProposal> Session::nameExamples() const
{
    QList<ScannedFile> files;
    if (summary()) {
        for (const FolderScan &folder : summary()->folders)
            files.append(folder.files);
    }
    QList<NameProposal> examples = NamingEngine::examples(files, 4, m_preview->clock());
    if (examples.isEmpty())
        return NamingEngine::fallbackExamples(m_preview->clock());
    return examples;
}

bool Session::nameExamplesAreFromScan() const
{
    if (!summary())
        return false;
    QList<ScannedFile> files;
    for (const FolderScan &folder : summary()->folders)
        files.append(folder.files);
    // Same arguments as in nameExamples(), so true means its list is not the fallback.
    return !NamingEngine::examples(files, 4, m_preview->clock()).isEmpty();
}
