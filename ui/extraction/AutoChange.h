#pragma once

#include "audio/player/CRFAudioPlayerManagerListener.h"
#include "audio/player/tagRFSeqData.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ListenerRegistrations.h"
#include "ui/toolkit/Marker.h"
#include "ui/toolkit/TooltipCustomizer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class CRFAudioPlayerManager;
class CRFItemData;

namespace Riffolo
{
// One lane of program-change markers under the song timeline. It keeps no marker list of its own:
// every refresh reads the song player's list, and every edit goes through the player's marker
// operations. The concrete lanes say which entries are theirs and where new programs come from.
//
// Threads: message thread only. Player events may come from other threads: they only post.
class AutoChange : public juce::Component,
                   public juce::KeyListener,
                   public juce::DragAndDropTarget,
                   public MarkerListener,
                   public CRFAudioPlayerManagerListener,
                   public GuiManagerListener,
                   public TooltipCustomizer,
                   public juce::SettableTooltipClient
{
public:
    static constexpr int kNumMarkers = 100;
    static constexpr int kMinRegionWidth = 13;
    static const juce::uint32 m_colours[5];
    enum { kCommandRefresh = 0, kCommandSongPending = 1 };

    AutoChange();
    ~AutoChange() override;

    void initialize();
    void refresh();

    // --- What each kind of lane answers ---
    // A new copy of the current program of the lane's kind (one reference for the caller), or null.
    virtual CRFItemData* getProgram() = 0;
    virtual juce::String getProgramName (Marker*) = 0;
    virtual CRFItemData* getItem (Marker*) = 0;
    virtual juce::String getType() = 0;
    virtual juce::Image getImage (int colour) = 0;
    virtual int getNumImages() = 0;
    virtual bool isInterested (Marker*) = 0;
    virtual bool isInterestedInSnap (Marker*) = 0;
    virtual bool isInteredtedInXml (juce::XmlElement*) = 0;
    virtual void setSeqItemID (const juce::Uuid& entryID, const juce::Uuid& itemID) = 0;
    virtual void addSeqData (double time, const juce::Uuid& itemID) = 0;
    virtual bool alertSnap() = 0;
    virtual juce::String getMouseCursorName() = 0;

    // --- Component ---
    void paint (juce::Graphics&) override;
    void resized() override { refresh(); }
    void handleCommandMessage (int command) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override { mouseDown (e); }
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;

    // --- Drag and drop ---
    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    bool OnRFMarkerComponentIsInterestedInDragSource (const juce::String&, Marker*, juce::Component*) override { return true; }
    void OnRFMarkerComponentItemDragMove (const juce::String&, Marker*, juce::Component*, int x, int y) override;
    void OnRFMarkerComponentItemDragExit (const juce::String&, Marker*, juce::Component*) override;
    void OnRFMarkerComponentItemDropped (const juce::String&, Marker*, juce::Component*, int x, int y) override;

    // --- Player and view manager ---
    void guiIdle100() override;
    void thumbnailZoomChanged() override { postRefresh(); }
    void thumbnailStartTimeChanged() override { postRefresh(); }
    void thumbnailSizeChanged() override { postRefresh(); }
    void OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*) override;
    void OnRFAudioPlayerSeqPlayerChanged (CRFAudioPlayerManager*) override;
    void OnRFAudioPlayerSeqCurDataIndexChanged (CRFAudioPlayerManager*, int index, juce::Uuid) override;
    void OnRFAudioPlayerSeqDataAdded (CRFAudioPlayerManager*, int, juce::Uuid) override { postRebind(); }
    void OnRFAudioPlayerSeqDataRemoved (CRFAudioPlayerManager*, int, juce::Uuid) override { postRebind(); }
    void OnRFAudioPlayerSeqDataChanged (CRFAudioPlayerManager*, int, juce::Uuid) override { postRefresh(); }
    void OnRFAudioPlayerABChanged (CRFAudioPlayerManager*, bool) override { postRefresh(); }
    void OnRFAudioPlayerAutoChangeModeChanged (CRFAudioPlayerManager*, bool) override { postRefresh(); }
    void OnRFAudioPlayerSelectedSeqDataChanged (CRFAudioPlayerManager*, int, juce::Uuid) override { postRefresh(); }

    juce::Component* GetComponentForTooltip() override { return this; }
    // The tip of a library drag while one runs; else the lane's hint, unless one of its markers
    // shows its own tip by force.
    juce::String getTooltip() override;
    // What the lane is for, shown on hover: "Hint_AutoChange_" and the lane's type.
    juce::String getHint();
    void mouseMove (const juce::MouseEvent&) override;

    // --- Reading the lane ---
    // The entry bound to the marker (a copy); false without a marker or an entry.
    bool getEntry (Marker*, tagRFSeqData& entry) const;
    Marker* getMarker (int index) const;
    // The bound marker (index below the entry count) that is this component, or null.
    Marker* findBoundMarker (const juce::Component*) const;
    // Pixel position of a time in the visible span, -1 outside it.
    int getPosition (double time) const;
    double getTimeAt (double x) const;
    // The entry time of the first snap candidate in marker order less than 1 s away, or -1.
    double getSnapTime (double time);
    juce::String getTooltipText (int type, const juce::String& timeText, juce::XmlElement* item, Marker*);

    // The hint text of a drag type (0 to 11), or kHintMoveOrCopy: how a marker is moved or copied.
    static constexpr int kHintMoveOrCopy = 12;
    static juce::String getBehaviorText (int type);
    // A time rounded to hundredths of a second, as a drag shows it.
    static double RoundToHundredths (double seconds);
    // The one dragged library item of a drag description, or null.
    static std::unique_ptr<juce::XmlElement> ParseDraggedItem (const juce::String& description);

protected:
    CRFAudioPlayerManager* m_pPlayer = nullptr;

private:
    void postRefresh() { postCommandMessage (kCommandRefresh); }
    void postRebind();
    void takeOverSong();
    void rebindMarkers();
    void updateMarkerTooltip (Marker*, const tagRFSeqData&, const juce::String& timeText);
    juce::String markerTooltipText (Marker*, const tagRFSeqData&, const juce::String& timeText);
    int tooltipWidth (const juce::String& text);
    void hideTooltip (TooltipCustomizer&, juce::SettableTooltipClient&);
    // Ends the lane's drag tip; its hint is back for the next hover.
    void hideLibraryTip();
    // Marks the copy as a marker's program and stores it in the lane's master list; its ID, or the
    // null ID when the library refused it (the copy is then released and the user told).
    juce::Uuid storeProgram (CRFItemData* copy);
    void addMarkerAt (double time);
    void endDrag();
    double songLength() const;
    double spanStart() const;
    double spanEnd() const;
    double span() const;
    void showLibraryTip (const juce::String& tip, int x);

    std::array<std::unique_ptr<Marker>, kNumMarkers> m_apMarkers;
    bool m_bPending = false;
    std::atomic<bool> m_bRebindPending { false };
    double m_dSongLength = 0.0;
    Marker* m_pDragged = nullptr;
    juce::String m_sDragTime;
    double m_dDragTime = 0.0;
    juce::Rectangle<int> m_rDropIndicator;
    bool m_bDropIndicator = false;
    std::vector<int> m_aiRegionX, m_aiRegionColour;
    std::vector<bool> m_abRegionSelected;
    int m_iLeftColour = -1;
    bool m_bMoved = false;
    std::atomic<int> m_iLastCurrent { -1 };
    juce::Image m_imgCursor;
    bool m_bInitialized = false;

    ListenerRegistrations m_listening; // last: the sources let go of this first

    friend struct AutoChangeTestAccess; // tests read the time a drag shows

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoChange)
};
} // namespace Riffolo
