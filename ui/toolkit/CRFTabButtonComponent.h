#pragma once

#include "ui/toolkit/CRFLabel.h"

#include <memory>

class CRFTabButtonComponent;

class CRFTabButtonComponentListener
{
public:
    virtual ~CRFTabButtonComponentListener() = default;
    virtual void OnRFTabButtonComponentClicked (CRFTabButtonComponent*) = 0;
};

// One tab of the preferences window: an icon with a caption underneath, lit while its page is
// shown, tinted while pressed. Every release after a press on it (also outside it) and the arrival
// of the focus by the Tab key report a click. Message thread only.
class CRFTabButtonComponent : public juce::Component
{
public:
    CRFTabButtonComponent();
    ~CRFTabButtonComponent() override;

    void Initialize();

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void focusGained (FocusChangeType) override;

    CRFTabButtonComponentListener* m_pListener = nullptr;
    juce::Image m_imgIcon; // three columns: normal, pointer over, pressed
    bool m_bSelected = false;
    std::unique_ptr<CRFLabel> m_pCaption;

private:
    friend struct CRFTabButtonComponentTestAccess;

    void setMouseState (int state);
    void reportClick();

    int m_iMouseState = 0;
};
