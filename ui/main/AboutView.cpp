/*
 * Builds the view around one background picture: the constructor loads it, fills three labels and
 * takes the picture's size, which leads to resized() placing the labels. paint() and resized()
 * both centre the picture in the current bounds, so the drawn text and the labels keep their
 * places on it. Clicks and the closing keys end in close(), which asks the view manager to hide
 * the view.
 */
#include "ui/main/AboutView.h"

#include "app/CRFGetVersion.h"
#include "ui/core/GuiManager.h"
#include "ui/main/LocalizedText.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

#include <cmath>

namespace Riffolo
{
namespace
{
const juce::Colour kTextColour (TextColour);
} // namespace

juce::String AboutView::GetVersionText()
{
    return "Riffolo III - Version " + CRFGetVersion::getVersion (false);
}

AboutView::AboutView() : juce::Component ("AboutView")
{
    m_imgBackground = Picture::Load ("BackgroundAbout");
    // Without this the view would refuse the focus that resized() grabs, and keyPressed() would
    // get no keys.
    setWantsKeyboardFocus (true);

    struct LabelSpec
    {
        juce::Label& label;
        juce::Justification justification;
        float height;
        juce::String text;
    };
    const LabelSpec labels[] {
        { m_versionLabel, juce::Justification::centredLeft, 17.0f, GetVersionText() },
        { m_creditsLabel, juce::Justification::bottomLeft, 13.5f, LocalizedText ("About_Credits").replace ("##", "\n") },
        { m_encoderLabel, juce::Justification::bottomLeft, 13.5f, LocalizedText ("About_EncoderCredit") },
    };
    for (const auto& spec : labels)
    {
        spec.label.setText (spec.text, juce::dontSendNotification);
        spec.label.setJustificationType (spec.justification);
        spec.label.setFont (FontManager::preferredFont1 (spec.height));
        spec.label.setEditable (false);
        spec.label.setColour (juce::Label::textColourId, kTextColour);
        // A label takes the clicks on its own area, so the view listens to it too; otherwise a
        // click on the text would not close the view.
        spec.label.addMouseListener (this, false);
        addAndMakeVisible (spec.label);
    }

    // Last, because it calls resized(), which reads the credits label's font height to place the
    // encoder label.
    setSize (Picture::Width (m_imgBackground), Picture::Height (m_imgBackground));
}

AboutView::~AboutView()
{
}

void AboutView::paint (juce::Graphics& g)
{
    const int pictureWidth = Picture::Width (m_imgBackground);
    const int x0 = (getWidth() - pictureWidth) / 2;
    const int y0 = (getHeight() - Picture::Height (m_imgBackground)) / 2;
    Picture::Draw (g, m_imgBackground, x0, y0);
    // The product line drawn on the picture itself.
    g.setColour (juce::Colours::white);
    g.setFont (FontManager::preferredFont1 (44.0f));
    g.drawText ("Riffolo", x0 + 50, y0 + 120, pictureWidth - 100, 60, juce::Justification::centredLeft);
    g.setColour (kTextColour);
    g.setFont (FontManager::preferredFont1 (15.0f));
    g.drawText (LocalizedText ("About_Tagline"), x0 + 52, y0 + 180, pictureWidth - 100, 24,
                juce::Justification::centredLeft);
}

void AboutView::resized()
{
    const int x0 = (getWidth() - Picture::Width (m_imgBackground)) / 2 + 50;
    const int y0 = (getHeight() - Picture::Height (m_imgBackground)) / 2;
    m_versionLabel.setBounds (x0, y0 + 270, 400, 100);
    // The credits end at y0 + 395. With a font height of 13.5, rounded up to 14, the encoder label
    // ends at y0 + 409.
    m_creditsLabel.setBounds (x0, y0 + 340, 400, 55);
    // Both bottom-aligned: the encoder line one credit line below the last credit line.
    m_encoderLabel.setBounds (x0, y0 + 340 + (int) std::ceil (m_creditsLabel.getFont().getHeight()), 400, 55);
    // The constructor's setSize() leads here before the view is on screen, and JUCE asserts when a
    // component that is not showing grabs the focus.
    if (isShowing() || isOnDesktop())
        grabKeyboardFocus();
}

void AboutView::close()
{
    if (auto* views = GuiManager::GetInstance())
        views->setAboutShown (false, true);
}

void AboutView::mouseDown (const juce::MouseEvent&)
{
    close();
}

bool AboutView::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey || key == juce::KeyPress::returnKey || key == juce::KeyPress::spaceKey)
    {
        close();
        return true;
    }
    return false;
}
} // namespace Riffolo
