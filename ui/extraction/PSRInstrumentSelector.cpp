/*
 * Draws one instrument picture with a type list on it and turns clicks and list choices into
 * requests to the mediator. A click or a choice leaves the stored parameters alone; they change
 * when a value is pushed back through setParameter, which also repaints. The pictures live in one
 * shared, counted store: the constructor acquires and fills it, paint and hitTest read it by
 * index, and the destructor releases it.
 */
#include "ui/extraction/PSRInstrumentSelector.h"

#include "ui/extraction/PSRMediator.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

namespace Riffolo
{
namespace
{
// A row lands at 2 * type + selected, so the lit bass, type 7, goes to index 15. The type numbers
// must keep the order of kTypeNames, because a list position is used directly as a type.
const PSRInstrumentSelectorImageManager::RegisterInfo kPictures[18] {
    { "psrguitarSoloClassic", 0, false },     { "psrguitarSoloClassic_selected", 0, true },
    { "psrguitarSoloModern", 1, false },      { "psrguitarSoloModern_selected", 1, true },
    { "psrguitarSoloMetal", 2, false },       { "psrguitarSoloMetal_selected", 2, true },
    { "psrguitarBackingClassic", 3, false },  { "psrguitarBackingClassic_selected", 3, true },
    { "psrguitarBackingModern", 4, false },   { "psrguitarBackingModern_selected", 4, true },
    { "psrguitarBackingHard", 5, false },     { "psrguitarBackingHard_selected", 5, true },
    { "psracousticGuitar", 6, false },        { "psracousticGuitar_selected", 6, true },
    { "psrbass", 7, false },                  { "psrbass_selected", 7, true },
    { "psrvocal", 8, false },                 { "psrvocal_selected", 8, true },
};

void filterComb (juce::Image& destination, const juce::Image& source, int n, bool horizontal)
{
    if (source.isNull())
        return;
    // Both copies are taken before anything is written, so destination and source may be the same
    // image, as getImage passes them, and both passes read unshifted pixels.
    auto result = source.createCopy();
    const auto shifted = source.createCopy();
    const int w = source.getWidth(), h = source.getHeight();
    {
        juce::Graphics g (result);
        g.setColour (juce::Colours::white.withAlpha (0.25f));
        if (horizontal)
        {
            // With w = 100 and n = 8, columns 0 to 91 land on 8 to 99, then 8 to 99 land on 0 to
            // 91. The image does not grow, so a halo needs room inside the picture's own edges.
            g.drawImage (shifted, n, 0, w - n, h, 0, 0, w - n, h, true);
            g.drawImage (shifted, 0, 0, w - n, h, n, 0, w - n, h, true);
        }
        else
        {
            g.drawImage (shifted, 0, n, w, h - n, 0, 0, w, h - n, true);
            g.drawImage (shifted, 0, 0, w, h - n, 0, n, w, h - n, true);
        }
    }
    destination = result;
}
} // namespace

PSRInstrumentSelectorImageManager* PSRInstrumentSelectorImageManager::sm_pInstance = nullptr;

PSRInstrumentSelectorImageManager* PSRInstrumentSelectorImageManager::acquire()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new PSRInstrumentSelectorImageManager();
    // One release must match this call. The count is a plain int, so acquire and release belong on
    // one thread.
    ++sm_pInstance->m_iReferences;
    return sm_pInstance;
}

void PSRInstrumentSelectorImageManager::release()
{
    if (--m_iReferences <= 0)
    {
        // Cleared before the delete, so that the next acquire builds a new store instead of
        // handing out the deleted one.
        if (sm_pInstance == this)
            sm_pInstance = nullptr;
        delete this;
    }
}

const juce::Image& PSRInstrumentSelectorImageManager::getImage (int index) const
{
    static const juce::Image none;
    if (index < 0 || index >= 27)
        return none;
    // Negative for the pictures below 18, which are returned as loaded. Index 20 gives type 2,
    // whose glow is built from the normal picture at 4.
    const int type = index - 2 * kNumTypes;
    if (type >= 0 && m_aImages[index].isNull() && m_aImages[2 * type].isValid())
    {
        // The halo widths are in points.
        const int s = Picture::kScale;
        auto glow = m_aImages[2 * type].createCopy().convertedToFormat (juce::Image::ARGB);
        // The vertical pass works on the horizontal result, which fills the corners too. The two
        // rounds together reach 4s + 8s = 12s pixels along an axis.
        filterCombX (glow, glow, 4 * s);
        filterCombY (glow, glow, 4 * s);
        filterCombX (glow, glow, 8 * s);
        filterCombY (glow, glow, 8 * s);
        m_aImages[index] = glow;
    }
    return m_aImages[index];
}

void PSRInstrumentSelectorImageManager::filterCombX (juce::Image& destination, const juce::Image& source, int n, float)
{
    filterComb (destination, source, n, true);
}

void PSRInstrumentSelectorImageManager::filterCombY (juce::Image& destination, const juce::Image& source, int n, float)
{
    filterComb (destination, source, n, false);
}

void PSRInstrumentSelectorImageManager::prepare (const RegisterInfo* rows, int count)
{
    if (m_bPrepared)
        return;
    // Rows with a type outside the range are skipped, and of two rows for the same place the later
    // one stays.
    for (int i = 0; i < count; ++i)
        if (rows[i].type >= 0 && rows[i].type < kNumTypes)
            m_aImages[2 * rows[i].type + (rows[i].selected ? 1 : 0)] = Picture::Load (rows[i].name);
    m_bPrepared = true;
}

// --- PSRInstrumentSelector --------------------------------------------------------------------

const char* const PSRInstrumentSelector::kTypeNames[PSRInstrumentSelectorImageManager::kNumTypes] {
    "Solo CLASSIC", "Solo MODERN", "Solo METAL", "Backing CLASSIC", "Backing MODERN", "Backing METAL",
    "Acoustic Guitar", "Bass", "Vocal",
};

PSRInstrumentSelector::PSRInstrumentSelector()
{
    m_pLabel = std::make_unique<juce::Label> ("selectedLabel", "label text");
    m_pLabel->setFont (juce::Font (10.4f, juce::Font::plain));
    m_pLabel->setJustificationType (juce::Justification::centred);
    m_pLabel->setEditable (false, false, false);
    m_pLabel->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    m_pLabel->setColour (juce::Label::textColourId, juce::Colours::black);
    m_pLabel->setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.0f));
    m_pLabel->setFont (FontManager::listCell());
    // Added hidden; updateList at the end of the constructor decides whether it shows.
    addChildComponent (*m_pLabel);

    m_pTypeList = std::make_unique<juce::ComboBox> ("typeList");
    m_pTypeList->setEditableText (false);
    m_pTypeList->setTextWhenNothingSelected ({});
    m_pTypeList->setTextWhenNoChoicesAvailable ("(no choices)");
    m_pTypeList->addListener (this);
    // JUCE keeps id 0 for "nothing selected", so type t gets id t + 1. setParameter relies on the
    // same offset.
    for (int t = 0; t < PSRInstrumentSelectorImageManager::kNumTypes; ++t)
        m_pTypeList->addItem (kTypeNames[t], t + 1);
    m_pTypeList->setColour (juce::ComboBox::textColourId, juce::Colours::white);
    m_pTypeList->setColour (juce::ComboBox::arrowColourId, juce::Colours::white.withAlpha (0.0f));
    m_pTypeList->setJustificationType (juce::Justification::centred);
    addChildComponent (*m_pTypeList);

    m_pImages = PSRInstrumentSelectorImageManager::acquire();
    m_pImages->prepare (kPictures, 18);
    m_imgSelectButton = Picture::Load ("psr_008_buttonSelect");

    // The order fixes the indices 0 to 4 that the rest of the class uses as plain numbers.
    const ParameterDescription table[] {
        { "Type", 0.0, 8.0, 0.0 },  { "State", 0.0, 1.0, 0.0 },    { "MaxValue", 0.0, 1.0, 0.0 },
        { "Visible", 0.0, 1.0, 1.0 }, { "ListType", 0.0, 1.0, 1.0 },
    };
    m_parameters.addParameterDescriptions (table, 5);
    m_pCursor = std::make_unique<MouseCursorState> (this);
    // Calls resized, which lays out the label and the list, so both must exist by now. updateList
    // in turn needs the parameter table.
    setSize (200, 344);
    updateList();
}

PSRInstrumentSelector::~PSRInstrumentSelector()
{
    // The cursor state was given this component, so it goes first. The store is released last, and
    // m_pImages must not be used after that.
    m_pCursor.reset();
    m_pTypeList->removeListener (this);
    m_pLabel.reset();
    m_pTypeList.reset();
    m_pImages->release();
}

void PSRInstrumentSelector::updateList()
{
    const bool shown = (int) m_parameters.getParameter (3) == 1 && (int) m_parameters.getParameter (4) == 1;
    m_pTypeList->setVisible (shown);
    m_pLabel->setVisible (shown);
}

void PSRInstrumentSelector::paint (juce::Graphics& g)
{
    if ((int) m_parameters.getParameter (3) != 1)
        return;
    const int index = 2 * (int) m_parameters.getParameter (0) + (int) m_parameters.getParameter (1);
    Picture::DrawInto (g, m_pImages->getImage (index), { 0, 0, 200, 344 });
    if ((int) m_parameters.getParameter (4) == 1)
        Picture::DrawInto (g, m_imgSelectButton, { 140, 295, 8, 8 });
}

void PSRInstrumentSelector::resized()
{
    m_pLabel->setBounds (55, 292, 90, 12);
    m_pTypeList->setBounds (50, 291, 100, 14);
}

bool PSRInstrumentSelector::hitTest (int x, int y)
{
    if ((int) m_parameters.getParameter (3) != 1)
        return false;
    // JUCE asks the parent's hitTest before it looks at children, so without this the list would
    // get no clicks where the glow is transparent.
    if (m_pTypeList->isVisible() && m_pTypeList->getBounds().contains (x, y))
        return true;
    // The glow comes from the normal picture whatever the State, so lighting a picture does not
    // change its clickable area.
    const auto& glow = m_pImages->getImage (2 * PSRInstrumentSelectorImageManager::kNumTypes + (int) m_parameters.getParameter (0));
    const int px = x * Picture::kScale, py = y * Picture::kScale;
    if (glow.isNull() || px < 0 || py < 0 || px >= glow.getWidth() || py >= glow.getHeight())
        return false;
    return glow.getPixelAt (px, py).getAlpha() != 0;
}

void PSRInstrumentSelector::mouseEnter (const juce::MouseEvent&)
{
    m_pCursor->setMouseState (MouseCursorState::kDragAvailable);
}

void PSRInstrumentSelector::mouseExit (const juce::MouseEvent&)
{
    m_pCursor->setMouseState (MouseCursorState::kNone);
}

void PSRInstrumentSelector::mouseDown (const juce::MouseEvent&)
{
    // This asks for the side to be selected; the picture lights up when the mediator pushes State
    // back.
    if (m_pMediator != nullptr)
        m_pMediator->setParameterFrom (this, 1, 1.0);
    m_pCursor->setMouseState (MouseCursorState::kDragging);
}

void PSRInstrumentSelector::mouseUp (const juce::MouseEvent&)
{
    m_pCursor->setMouseState (MouseCursorState::kDragAvailable);
}

bool PSRInstrumentSelector::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
        return m_pTypeList->keyPressed (key);
    // Left and right do nothing but count as handled, which keeps them from travelling on to the
    // parent component.
    return code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey;
}

void PSRInstrumentSelector::comboBoxChanged (juce::ComboBox* list)
{
    if (list != m_pTypeList.get())
        return;
    // The index is the type itself, one less than the id. It is -1 when nothing is selected.
    if (m_pMediator != nullptr)
        m_pMediator->setParameterFrom (this, 0, (double) m_pTypeList->getSelectedItemIndex());
    repaint();
}

void PSRInstrumentSelector::setParameter (int index, double& value)
{
    if (index == 0 && value >= 0.0 && value < 9.0)
    {
        // Silent, so a pushed type does not come back through comboBoxChanged as a user choice.
        // The label copies the list's text, so the list must be set first.
        m_pTypeList->setSelectedId ((int) value + 1, juce::dontSendNotification);
        m_pLabel->setText (m_pTypeList->getText(), juce::dontSendNotification);
        m_parameters.setParameter (0, value);
    }
    else if ((index == 1 || index == 3 || index == 4) && value >= 0.0 && value < 2.0)
    {
        m_parameters.setParameter (index, value);
        updateList();
    }
    else
    {
        return;
    }
    repaint();
}
} // namespace Riffolo
