/*
 * Connects the import to the running application: the player, the song callback, the RivEza folder
 * and the message boxes, whose texts are looked up by key. Only the incompatible-program alert
 * moves itself to the message thread. The other boxes open on the calling thread, so they have to
 * be called from the message thread.
 */
#include "ui/import/CRFAppImportHost.h"

#include "app/CRFUtilities.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLResource.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
juce::String text (const char* key)
{
    return CRFUtilities::TranslateLinefeed (CHVLResource::Text (key));
}

// Modal: it returns only after the user has closed the box.
void inform (juce::MessageBoxIconType icon, const char* titleKey, const juce::String& message)
{
    juce::AlertWindow::showMessageBox (icon, text (titleKey), message, text ("Common_Action_OK"));
}
} // namespace

void CRFAppImportHost::StopPlayer()
{
    if (auto* player = CRFAudioPlayerManager::GetInstance())
        player->Stop();
}

void CRFAppImportHost::SetSong (CRFItemData* item)
{
    // The callback is optional; without one the item is ignored.
    if (setSong)
        setSong (item);
}

void CRFAppImportHost::AlertItemNotCompatible()
{
    // Captures nothing, so it converts to the plain function pointer that
    // callFunctionOnMessageThread() takes.
    auto show = [] (void*) -> void*
    {
        inform (juce::MessageBoxIconType::WarningIcon, "AlertDialogWindow_IncompatibleProgram_Title",
                text ("AlertDialogWindow_IncompatibleProgram_Message"));
        return nullptr;
    };

    // From an import thread the box is shown on the message thread, and this thread waits for it.
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        show (nullptr);
    else
        juce::MessageManager::getInstance()->callFunctionOnMessageThread (show, nullptr);
}

juce::File CRFAppImportHost::GetRivEzaFolder (bool create)
{
    return juce::File (CRFUtilities::getRivEzaFolderPath (create));
}

void CRFAppImportHost::AlertNoOldLibrary()
{
    inform (juce::MessageBoxIconType::InfoIcon, "AlertNoOldLibraryTitle", text ("AlertNoOldLibraryMsg"));
}

void CRFAppImportHost::AlertNoAutoChangeSongsInOldLibrary()
{
    inform (juce::MessageBoxIconType::InfoIcon, "AlertNoAutoChangeSongsInOldLibraryTitle",
            text ("AlertNoAutoChangeSongsInOldLibraryMsg"));
}

void CRFAppImportHost::AlertRivEzaWriteFailed (int failed, int)
{
    // The failure count replaces every "***" in the text; the second argument is not used.
    inform (juce::MessageBoxIconType::WarningIcon, "AlertRivEzaWriteFailedTitle",
            text ("AlertRivEzaWriteFailedMsg").replace ("***", juce::String (failed)));
}

bool CRFAppImportHost::AlertRivEzaFolderOpen()
{
    // The null callback makes the call wait for the answer: true for Yes, false for No.
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, text ("AlertRivEzaFolderOpenTitle"),
                                               text ("AlertRivEzaFolderOpenMsg"), text ("Common_Action_Yes"),
                                               text ("Common_Action_No"), nullptr, nullptr);
}
