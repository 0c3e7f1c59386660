#pragma once

#include "ui/extraction/MouseCursorState.h"
#include "ui/extraction/PSRParameterColleague.h"
#include "ui/toolkit/RFColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Riffolo
{
// A translucent mask over one half of a speaker's front face, dragged up and down to set a band
// edge. It reports its mouse state (4) and drag value (0) and draws only what the mediator sets:
// 0 "Value", 1 "MinValue", 2 "MaxValue", 3 "Interval", 4 "State", 5 "TypeReverse".
class MaskedSpeaker : public juce::Component, public PSRParameterColleague
{
public:
    struct AreaInfo
    {
        float leftX = 44.0f, leftTopY = 16.0f, leftBottomY = 268.0f;
        float rightX = 191.0f, rightBottomY = 238.0f, rightTopY = 8.0f;
        int type = 0;  // 1 a lower-half mask, 0 an upper-half mask
        juce::uint32 labelColour[3] { SpeakerMaskClearColour, SpeakerMaskClearColour, SpeakerMaskLabelColour };
        juce::uint32 outlineColour[3] { SpeakerMaskRestColour, SpeakerMaskEdgeColour, SpeakerMaskEdgeColour };
        juce::uint32 fillColour[3] { SpeakerMaskRestColour, SpeakerMaskHoverFillColour, SpeakerMaskPressFillColour };
        juce::String imageName[3];
        float upperBound = 0.5f, lowerBound = 0.0f;
    };

    MaskedSpeaker();
    ~MaskedSpeaker() override;

    void setAreaInfo (const AreaInfo& area);
    void setLabel (juce::Label* label);
    void setValue (float value);
    float getValue() const noexcept { return m_fValue; }
    void valueToPath (juce::Path& path, float value);

    // The drag fraction of a point: projected through the face's vanishing point onto its left
    // edge, 0 at the bottom corner and 1 at the top (not limited).
    double projectToEdge (juce::Point<float> point) const;

    static juce::Image getFromResource (const juce::String& name);

    void paint (juce::Graphics&) override;
    bool hitTest (int x, int y) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    void setParameter (int index, double& value) override;
    int getNumParameter() override { return 6; }
    std::string getValueExpression (int, const double&) override { return {}; }
    const ParameterDescription* getParameterDescription (int index) override;

private:
    bool isReversed();
    int drawnState();
    void updateLabel();
    void report (int id, double value);
    void reportMouseState (MouseCursorState::SelectState cursor, double state);

    AreaInfo m_area;
    juce::Image m_aImages[3];
    float m_fValue = 0.5f;
    juce::Path m_valuePath, m_hitPath;
    juce::Label* m_pLabel = nullptr;
    std::unique_ptr<MouseCursorState> m_pCursor;

    friend struct MaskedSpeakerTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MaskedSpeaker)
};
} // namespace Riffolo
