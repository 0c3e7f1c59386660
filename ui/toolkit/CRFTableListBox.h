#pragma once

#include "base/CHVLListenerOwner.h"
#include "ui/toolkit/CRFTableListBoxListener.h"
#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ToolkitHost.h"

// The library lists' table: accepts every drag from inside the application and every file drag
// (the listeners decide what a drop means), frames itself in white while something is dragged over
// it, and scrolls by itself while the pointer rests over the first or last visible row: after a
// delay of 500 counted down by the idle clock's elapsed value on each 200-ms tick (about 5 s), then
// by 1 / rows of the range per tick. A drag ends with either one exit or one drop, never both.
//
// Threads: message thread only (drags, focus, ticks, listener calls; add listeners there too).
class CRFTableListBox : public juce::TableListBox,
                       public juce::DragAndDropTarget,
                       public juce::FileDragAndDropTarget,
                       public CHVLListenerOwner<CRFTableListBoxListener>,
                       public GuiManagerListener
{
public:
    static constexpr double kScrollDelay = 500.0;

    CRFTableListBox (const juce::String& name = {}, juce::TableListBoxModel* model = nullptr);
    ~CRFTableListBox() override;

    juce::CriticalSection& ObtainCriticalSection() override { return sm_mCritical; }

    int GetVerticalPositionInPixels() const;
    bool IsInsideOfList (int x, int y, bool excludeScrollBars, bool excludeHeader) const;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragMove (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    void guiIdle200() override;
    void paintOverChildren (juce::Graphics&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

    inline static juce::CriticalSection sm_mCritical;

private:
    friend struct CRFTableListBoxTestAccess;

    void startDragOver();
    void endDragOver();
    void evaluateScrollZones (int y);

    bool m_bDragOver = false;
    double m_dScrollStep = 0.0;
    double m_dScrollDelay = 0.0;
    ScopedGuiManagerRegistration m_registration;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFTableListBox)
};

// The row background of the application's tables: dark grey, a faint line at the right edge and a
// 5-pixel shadow at the left.
class CRFTableListBoxModel : public juce::TableListBoxModel
{
public:
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
};
