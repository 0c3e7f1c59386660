/*
 * Lays out five buttons on a grey frame and turns each click into a workflow event. The component
 * id given to a button in the constructor is the whole link: buttonClicked passes it on unchanged,
 * so changing an id changes the event.
 */
#include "ui/main/PreviewController.h"

#include "ui/main/LocalizedText.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;
constexpr int kGap = 20;
} // namespace

PreviewController::PreviewController() : juce::Component ("PreviewController")
{
    m_closeBox.SetImage (Picture::Load ("CommonButtonClose"), 1);
    const auto key = Picture::Load ("PreviewControllerButton");
    for (auto* button : { &m_retake, &m_export, &m_close, &m_folder })
        button->SetImage (key, 1);
    for (auto* button : { &m_closeBox, &m_retake, &m_export, &m_close, &m_folder })
    {
        button->setWantsKeyboardFocus (false);
        addAndMakeVisible (button);
        button->addListener (this);
    }
    m_retake.setComponentID ("PreviewControllerRetake");
    m_export.setComponentID ("PreviewControllerExport");
    m_folder.setComponentID ("PreviewControllerFolder");
    m_close.setComponentID ("PreviewControllerExitClose");
    // The close box shares its id with the Close button, so both fire the same event.
    m_closeBox.setComponentID ("PreviewControllerExitClose");
    setSize (1, 1);
}

PreviewController::~PreviewController() = default;

void PreviewController::paint (juce::Graphics& g)
{
    m_frame.paint (g, getWidth(), getHeight());
}

void PreviewController::resized()
{
    m_closeBox.setTopLeftPosition (5, 0);
    // Each step is 80 + 20, which puts the buttons at x 50, 150, 250 and 350, with Folder before
    // Close.
    int x = 50;
    for (auto* button : { &m_retake, &m_export, &m_folder, &m_close })
    {
        button->setBounds (x, 30, kButtonWidth, kButtonHeight);
        x = button->getRight() + kGap;
    }
}

void PreviewController::buttonClicked (juce::Button* button)
{
    notifyStateUpdated (button->getComponentID());
}

juce::Button* PreviewController::findButton (const juce::String& componentId)
{
    // The shared id finds the Close button in the loop below, so the close box needs a name of its
    // own here.
    if (componentId == "CloseBox")
        return &m_closeBox;
    for (auto* button : { &m_retake, &m_export, &m_folder, &m_close })
        if (button->getComponentID() == componentId)
            return button;
    return nullptr;
}
} // namespace Riffolo
