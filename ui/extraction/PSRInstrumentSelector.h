#pragma once

#include "ui/extraction/MouseCursorState.h"
#include "ui/extraction/PSRParameterColleague.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Riffolo
{
// The instrument pictures shared by every selector: for each type t the normal picture at 2t, the
// lit one at 2t + 1 and at 18 + t a glow silhouette of the normal one (the picture with a soft
// halo), which decides where a click counts. A glow is made when first asked for, so a stage that
// is never shown decodes nothing. Reference counted; the last release deletes it.
class PSRInstrumentSelectorImageManager
{
public:
    static constexpr int kNumTypes = 9;

    struct RegisterInfo
    {
        const char* name;  // bundle picture
        int type;
        bool selected;
    };

    static PSRInstrumentSelectorImageManager* acquire();
    void release();

    // Loads the rows; later calls do nothing.
    void prepare (const RegisterInfo* rows, int count);
    const juce::Image& getImage (int index) const;

    // Halo helpers: the source's alpha mask, in white at a quarter alpha, shifted n pixels each
    // way along one axis and laid over a copy of the source.
    static void filterCombX (juce::Image& destination, const juce::Image& source, int n, float unused = 0.0f);
    static void filterCombY (juce::Image& destination, const juce::Image& source, int n, float unused = 0.0f);

private:
    PSRInstrumentSelectorImageManager() = default;

    mutable juce::Image m_aImages[27];
    bool m_bPrepared = false;
    int m_iReferences = 0;
    static PSRInstrumentSelectorImageManager* sm_pInstance;
};

// One instrument picture on the stereo field: 0 "Type", 1 "State" (lit), 2 "MaxValue",
// 3 "Visible", 4 "ListType" (shows the type list). A click on the picture selects its side; a
// choice in its list picks the instrument. Pushed values are silent.
class PSRInstrumentSelector : public juce::Component, public PSRParameterColleague, private juce::ComboBox::Listener
{
public:
    static const char* const kTypeNames[PSRInstrumentSelectorImageManager::kNumTypes];

    PSRInstrumentSelector();
    ~PSRInstrumentSelector() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    bool hitTest (int x, int y) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

    void setParameter (int index, double& value) override;
    int getNumParameter() override { return m_parameters.getNumParameter(); }

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void updateList();

    PSRInstrumentSelectorImageManager* m_pImages = nullptr;
    std::unique_ptr<MouseCursorState> m_pCursor;
    std::unique_ptr<juce::Label> m_pLabel;
    std::unique_ptr<juce::ComboBox> m_pTypeList;
    juce::Image m_imgSelectButton;

    friend struct PSRInstrumentSelectorTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PSRInstrumentSelector)
};
} // namespace Riffolo
