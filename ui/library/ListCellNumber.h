#pragma once

#include "ui/toolkit/GuiManagerListener.h"
#include "ui/toolkit/ToolkitHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The state pictures of the number cells, loaded once for the run. Each holds two frames stacked:
// normal above, selected in a focused table below.
class ListCellNumberImages : public juce::DeletedAtShutdown
{
public:
    enum { kMissing, kSpeaker0, kSpeaker1, kSpeaker2, kSelectedEffect, kSelectedPSR, kNumImages };
    static const char* const sm_asImageName[kNumImages];

    ListCellNumberImages();
    ~ListCellNumberImages() override;

    juce::Image m_aImages[kNumImages];
};

// The row number and state of a library row. It never takes a click: the row underneath does.
// Message thread only; the idle tick reaches the paint through a posted message.
class ListCellNumber : public juce::Component, public GuiManagerListener, public juce::MessageListener
{
public:
    enum State { kNone = 0, kPlayerSong = 1, kGuitarProgram = 3, kPSRProgram = 4, kInvalid = 7 };
    static constexpr int kRepaintMessage = 0x1233211;

    explicit ListCellNumber (juce::Component& owner);
    ~ListCellNumber() override;

    int m_iState = kNone;
    int m_iNumber = 0;
    bool m_bSelected = false;

    void paint (juce::Graphics&) override;
    bool hitTest (int, int) override { return false; }
    void handleMessage (const juce::Message&) override;
    void guiIdle200() override;

    static ListCellNumberImages* sm_pImages;

private:
    friend struct ListCellNumberTestAccess;

    juce::Component& m_owner;
    int m_iCounter = 0;
    int m_iFrame = 0;
    ScopedGuiManagerRegistration m_registration;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListCellNumber)
};
} // namespace Riffolo
