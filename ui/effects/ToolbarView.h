/*
 * Declares a toolbar whose sequence of steps is fixed here, while a subclass supplies the program
 * it works on. Events from the engine, the player and the editor end in a posted refresh, which
 * asks the subclass again for its power and edited state. The actions call the subclass's hooks to
 * fetch, compare and replace the program. Because these hooks are pure virtual, initialize() must
 * be called on the finished object before the toolbar is used.
 */
#pragma once

#include "app/CRFKeyEventHandlerListener.h"
#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "engine/CRFEffectListener.h"
#include "library/CRFLibraryListener.h"
#include "ui/core/View.h"
#include "ui/effects/CommandPoster.h"
#include "ui/effects/ProgramSelector.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CRFItemData;
class CRFLibraryManager;
class CRFModalBasePane;
struct tagRFSeqData;

namespace Riffolo
{
// The strip at the top of a program editor: power, the program selector, audition with its riff
// menu, save, save as, set to song and upload. The program kind is left to the subclasses.
//
// Threads: message thread; the listener events only post a refresh.
class ToolbarView : public juce::Component,
                    public View,
                    public juce::Button::Listener,
                    public CRFLibraryListener,
                    public CRFEffectListener,
                    public CRFKeyEventHandlerListener,
                    public CRFAudioPlayerManagerListener,
                    public GuiManagerListener
{
public:
    // The values index m_apButtons and follow the order from left to right. A new button needs its
    // entry at the same place in the table of looks, ahead of kNumButtons.
    enum Buttons { kAudition = 0, kAuditionRiff, kSave, kSaveAs, kSetToSong, kUpload, kNumButtons };
    // handleCommandMessage() treats every command except the closing one as a refresh, this one
    // included.
    static constexpr int kCommandRefresh = 0;
    static constexpr int kCommandCloseItemInfo = 111111;

    ToolbarView();
    ~ToolbarView() override;

    void initialize() override;
    void update() override;
    void buttonClicked (juce::Button*) override;
    // Takes the same way as a click on Upload, with its login and item checks.
    void onKeyEventHandlerUploadGuitarProgramCalled (CRFKeyEventHandler*) override { upload(); }
    void OnRFEffectProgramInfoUpdated (CRFEffectManager*) override { postRefresh(); }
    void OnRFEffectCompareStarted (CRFEffectManager*) override { postRefresh(); }
    void OnRFEffectCompareStopped (CRFEffectManager*) override { postRefresh(); }
    void OnRFEffectParamEditStarted (CRFEffectManager*) override { postRefresh(); }
    void OnRFEffectParamEditStopped (CRFEffectManager*) override { postRefresh(); }
    void OnRFEffectGuitarProgramChanged (CRFEffectManager*) override { postRefresh(); }
    void OnRFEffectGuitarProgramChangedByComparison (CRFEffectManager*) override { postRefresh(); }
    void OnRFEffectManagerPlayingEffectSourceListChanged (CRFEffectManager*, CRFListData*) override { postRefresh(); }
    void effectProcessStarted (CRFEffectManager*) override { postRefresh(); }
    void effectProcessStopped (CRFEffectManager*) override { postRefresh(); }
    void OnRFEffectVuskPassed (CRFEffectManager*) override { postRefresh(); }
    void OnRFEffectVuskBypassed (CRFEffectManager*) override { postRefresh(); }
    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override { postRefresh(); }
    void editorChanged() override { postRefresh(); }

    // Called once by initialize(), which takes ownership of the result and uses it without a null
    // check.
    virtual ProgramSelector* createProgramSelector() = 0;
    virtual void setProgram (CRFItemData* item) = 0;
    // The result carries a reference that setToSong() releases when it gives up; it may be null.
    virtual CRFItemData* getProgram() = 0;
    // save() stores this copy's XML under the original ID and then releases the copy. Null skips
    // the storing.
    virtual CRFItemData* getProgramWithoutNewID() = 0;
    // The ID under which save() looks for the library item to overwrite.
    virtual juce::Uuid getProgramOriginalID() = 0;
    // The program as it is being edited: save() writes the author straight into its XML and does
    // not release it.
    virtual CRFItemData* getData() = 0;
    virtual juce::String getType() = 0;
    // Together with isInterested(), decides whether a marker at the current position is one that
    // setToSong() should replace.
    virtual bool compareType (CRFItemData* item) = 0;
    virtual void programPower() = 0;
    // Called by each update(), so it should show the state rather than change it.
    virtual void updatePower() = 0;
    virtual bool isEdited() = 0;
    virtual bool isInterested (const tagRFSeqData* marker) = 0;
    // The last step of setToSong(): the library has the item by then and a replaced marker is
    // gone. setToSong() does not release the item afterwards.
    virtual void addSeqData (CRFItemData* item) = 0;

    void save();
    void saveAs (bool highlightButton);
    void upload();
    void setToSong();
    void auditionRiff();
    // Passed to the dialog as its closing callback. It just posts, so the dialog can finish its
    // own handler before it is deleted.
    void exitItemInfo();

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int command) override;

    // Null for an index out of range, and for every index before initialize().
    CRFTextButton* GetButton (int index) const { return m_apButtons[index]; }
    CRFTextButton* GetPowerButton() const { return m_pPowerButton.get(); }
    ProgramSelector* GetProgramSelector() const { return m_pProgramSelector.get(); }

protected:
    void postRefresh();
    void openItemInfo (CRFItemData* item, int action);
    void auditionToggle();

    CRFLibraryManager* m_pLibraryManager;
    CRFEffectManager* m_pEffectManager;
    CRFAudioPlayerManager* m_pPlayerManager;

private:
    std::unique_ptr<ProgramSelector> m_pProgramSelector;
    // Empty until initialize() has run, which update(), resized() and paint() use as their test.
    juce::OwnedArray<CRFTextButton> m_apButtons;
    std::unique_ptr<CRFTextButton> m_pPowerButton;
    juce::Image m_Background, m_Separator;
    // Set while a dialog is open, which also blocks a second one. It sits inside m_pModalPane, and
    // the close command deletes both.
    juce::Component* m_pItemInfo = nullptr;
    CRFModalBasePane* m_pModalPane = nullptr;
    CommandPoster m_Poster { *this };
    // Last, so that the listeners go first.
    ListenerRegistrations m_listening;

    friend struct ToolbarViewTestAccess; // tests see the dialog the toolbar opened

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToolbarView)
};
} // namespace Riffolo
