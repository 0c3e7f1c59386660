#include "app/ActionHost.h"

#include "app/ActionFile.h"
#include "app/CRFUtilities.h"
#include "base/CHVLLauncher.h"
#include "base/CHVLResource.h"

namespace Riffolo
{
namespace
{
ActionHost neutralHost;
ActionHost* installedHost = nullptr;

juce::String localised (const juce::String& key)
{
    if (auto* resource = CHVLResource::GetInstance())
        if (auto text = resource->GetLocalizedString (key); text.isNotEmpty())
            return text;
    return key;
}
} // namespace

ActionHost& ActionHost::Get() noexcept
{
    return installedHost != nullptr ? *installedHost : neutralHost;
}

void ActionHost::Set (ActionHost* host) noexcept
{
    installedHost = host;
}

void ActionHost::exportAsFile (const juce::File& recording)
{
    ActionFile().exportAsFile (recording);
}

juce::File ActionHost::getMyRecordingsFolder()
{
    return juce::File (CRFUtilities::GetMyRecordingsFolderPath (true));
}

void ActionHost::openFolder (const juce::File& folder)
{
    CHVLLauncher::OpenFolder (folder);
}

void ActionHost::alert (const juce::String& titleKey, const juce::String& messageKey, const juce::String& detail)
{
    auto message = localised (messageKey);
    if (detail.isNotEmpty())
        message << "\n\n" << detail;
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, localised (titleKey), message);
}

bool ActionHost::confirmOverwrite (const juce::File& file)
{
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                               localised ("AlertDialogWindowTitle_FileExists"),
                                               localised ("AlertDialogWindowMessage_FileExists") + "\n\n"
                                                   + file.getFullPathName(),
                                               localised ("AlertDialogWindow_Replace"),
                                               localised ("Common_Action_Cancel"));
}

juce::File ActionHost::chooseFileToOpen (const juce::String& title, const juce::File& folder, const juce::String& patterns)
{
    juce::FileChooser chooser (title, folder, patterns);
    return chooser.browseForFileToOpen() ? chooser.getResult() : juce::File();
}

juce::File ActionHost::chooseFileToSave (const juce::String& title, const juce::File& proposed, const juce::String& patterns)
{
    juce::FileChooser chooser (title, proposed, patterns);
    return chooser.browseForFileToSave (true) ? chooser.getResult() : juce::File();
}
} // namespace Riffolo
