/*
 * Runs the import loop on a worker thread while a modal window shows its progress. Perform
 * prepares on the message thread and waits in runThread; the worker goes through run into
 * RunImport, with this same object as the progress receiver.
 */
#include "library/import/FileImporterWithProgress.h"

#include "base/CHVLMessage.h"
#include "base/CHVLResource.h"
#include "library/import/CRFAudioSuspension.h"
#include "library/import/CRFImportHost.h"

namespace
{
// A status text for the progress window, from any thread.
class CTextMessage : public CHVLMessage
{
public:
    explicit CTextMessage (const juce::String& text) : CHVLMessage (0, 0, 0, nullptr), m_sText (text) {}

    juce::String m_sText;
};

juce::String cancelText()
{
    const auto text = CHVLResource::Text ("Common_Action_Cancel");
    return text.isNotEmpty() ? text : juce::String ("Cancel");
}
} // namespace

FileImporterWithProgress::FileImporterWithProgress()
    : juce::ThreadWithProgressWindow ("Searching for iTunes Songs...", true, true, 10000, cancelText(), nullptr)
{
}

FileImporterWithProgress::~FileImporterWithProgress()
{
    // A negative timeout waits without limit, so destruction never kills a running thread.
    stopThread (-1);
}

bool FileImporterWithProgress::Perform()
{
    m_pTargetList = GetSourceList();
    setStatusMessage ({});

    bool completed = false;
    {
        if (auto* host = CRFImportHost::GetInstance())
            host->StopPlayer();

        // Declared before runThread, which returns only when the thread has ended, so the
        // suspension spans the whole import and ShowItem.
        CRFAudioSuspension silence;
        completed = runThread (juce::Thread::Priority::highest);
        m_loop.ShowItem();
    }

    return completed && ! m_result.cancelled;
}

void FileImporterWithProgress::run()
{
    RunImport (*this);
}

CRFImportLoop::Result FileImporterWithProgress::RunImport (CRFImportProgress& progress)
{
    // Perform has normally fetched the list already; this serves a direct call of RunImport.
    if (m_pTargetList == nullptr)
        m_pTargetList = GetSourceList();

    m_aFiles.clear();
    GetFilePaths (m_aFiles);
    m_result = m_loop.Run (m_aFiles, m_pTargetList, CRFImportLoop::Show::First, &progress);
    // Comes after the loop because only then is it known whether the import was cancelled.
    Postprocess (m_result.cancelled);
    return m_result;
}

void FileImporterWithProgress::SetStatus (const juce::String& text)
{
    postMessage (new CTextMessage (text));
}

void FileImporterWithProgress::handleMessage (const juce::Message& message)
{
    if (auto* text = dynamic_cast<const CTextMessage*> (&message))
        setStatusMessage (text->m_sText);
}
