#pragma once

#include "app/CRFAppUi.h"
#include "app/TaskFirer.h"
#include "app/TaskDispatcher.h"
#include "library/CRFSearchManager.h"

#include <memory>
#include <vector>

namespace riffolo::test
{
// A dispatcher that keeps every event it receives, by name, in order.
class RecordingDispatcher : public Riffolo::TaskDispatcher
{
public:
    // Names are added on first sight and stay, so an id holds for the dispatcher's life: the first
    // name gets 1, the second 2, and asking for the first again still gives 1.
    int getIDFromName (const juce::String& name) override
    {
        if (! names.contains (name))
            names.add (name);
        return names.indexOf (name) + 1; // ids start at 1: 0 and less are "none"
    }
    // Undoes the offset of getIDFromName, so id 1 reads names[0]. An id of 0 falls outside the
    // array, for which juce::StringArray gives an empty string.
    juce::String getNameFromId (int id) override { return names[id - 1]; }
    void stateUpdated (const juce::String& eventName) override { events.push_back (eventName); }
    void stateUpdatedById (int eventId) override { events.push_back (getNameFromId (eventId)); }

    juce::StringArray names;
    std::vector<juce::String> events;
};

// A view layer that builds plain components and answers the key handler from a table.
class FakeAppUi : public CRFAppUi
{
public:
    std::unique_ptr<Riffolo::TaskFirer> CreateGuiManagerTaskFirer() override { return nullptr; }
    void CreateImageManager() override {}
    void InstallLookAndFeel() override {}
    void CreateGuiManager (Riffolo::TaskDispatcher*) override {}
    // The fake keeps ownership, so the returned pointer dies with DestroyTooltipAndMainWindow or
    // with a second call.
    juce::Component* CreateMainWindow (Riffolo::TaskDispatcher*) override
    {
        mainWindow = std::make_unique<juce::Component>();
        mainWindow->setSize (1000, 700);
        return mainWindow.get();
    }
    void CreatePreferencesWindow() override { preferencesWindow = std::make_unique<juce::Component>(); }
    void CreateTooltip() override {}
    void CheckLaunchDialogs() override {}
    CRFAudioDeviceAlert* GetAudioDeviceAlert() override { return nullptr; }
    Riffolo::RecordingWorkflowHost* GetRecordingWorkflowHost() override { return nullptr; }
    void WarnDamagedPreferences (const juce::File& copy) override { damagedCopy = copy; }
    void SavePreferencesWindowPosition() override {}
    void SaveMainWindowPosition() override {}
    void SaveViewToPrefs() override {}
    void AlertPreferencesNotSaved (const juce::File& file) override { preferencesAlerts.add (file); }
    void AlertLibraryNotSaved (const juce::File& file, const juce::File& cache) override { libraryAlerts.push_back ({ file, cache }); }
    void HideAllTemporaryViews() override {}
    void DeleteViewHolders() override {}
    // The views go before the managers they hear.
    void ReleaseGuiManager() override { searchManagerAtViewsRelease = CRFSearchManager::GetInstance() != nullptr; }
    void ReleaseImageManager() override {}
    void DestroyPreferencesWindow() override { preferencesWindow.reset(); }
    void DestroyTooltipAndMainWindow() override { mainWindow.reset(); }
    juce::Component* GetMainWindowComponent() override { return mainWindow.get(); }
    juce::Component* GetPreferencesWindowComponent() override { return preferencesWindow.get(); }
    juce::Component* GetTooltipComponent() override { return nullptr; }
    juce::Component* GetMainPaneComponent() override { return nullptr; }
    juce::Component* GetPreferencesPaneComponent() override { return nullptr; }

    bool IsTemporaryViewShown (TemporaryView view) override { return shown.contains ((int) view); }
    void HideTemporaryView (TemporaryView view) override
    {
        // One entry goes per call, so a view listed twice still counts as shown. The hide is noted
        // even when the view was not shown.
        shown.removeFirstMatchingValue ((int) view);
        hidden.add ((int) view);
    }
    bool IsPedalSettingsWindow (juce::Component* component) override { return component == pedalPane; }
    void ClearPedalPaneShown() override { pedalPaneCleared = true; }

    std::unique_ptr<juce::Component> mainWindow, preferencesWindow;
    juce::Array<int> shown;
    juce::Array<int> hidden;
    juce::Component* pedalPane = nullptr;
    bool pedalPaneCleared = false;
    juce::File damagedCopy;
    juce::Array<juce::File> preferencesAlerts;
    std::vector<std::pair<juce::File, juce::File>> libraryAlerts;
    // Set by ReleaseGuiManager. It also stays false when that call never came, so true proves both
    // the call and the order.
    bool searchManagerAtViewsRelease = false;
};
} // namespace riffolo::test
