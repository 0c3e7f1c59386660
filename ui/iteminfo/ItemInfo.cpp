/*
 * Builds and runs the item information dialog around one ItemInfoContent, which holds the editable
 * views. open creates the dialog and its pane; initialize creates the parts, fills them through
 * setItem and only then sets the size that lays them out. OK sends apply down to the content and
 * then calls exit, while Cancel calls exit alone. exit hands control to the owner, which may
 * delete the dialog during that call.
 */
#include "ui/iteminfo/ItemInfo.h"

#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "base/CHVLResource.h"
#include "library/CRFItemData.h"
#include "library/CRFLibUtilities.h"
#include "ui/iteminfo/ItemInfoContent.h"
#include "ui/toolkit/CRFLabel.h"
#include "ui/toolkit/CRFModalBasePane.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

namespace
{
juce::Font boldPreferences()
{
    return FontManager::preferences().boldened();
}

void setUpLabel (CRFLabel& label, const juce::Font& font, juce::uint32 colour)
{
    label.setFont (font);
    label.setJustificationType (juce::Justification::topLeft);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, juce::Colour (colour));
    // A minimum scale of 1 forbids squeezing the letters, so a name too long for its label is cut
    // short instead.
    label.setMinimumHorizontalScale (1.0f);
}

int textWidth (const CRFLabel& label)
{
    // The extra 12 pixels leave room around the letters: a text 50 pixels wide asks for a label of
    // 62.
    return label.getFont().getStringWidth (label.getText()) + 12;
}
} // namespace

ItemInfo::ItemInfo (CRFItemData* item, int ownerKind, int action, const juce::Uuid& listID)
    : juce::Component ("ItemInfo"), ItemInfoBase (item, ownerKind, action, juce::Uuid::null())
{
    initialize (ownerKind, action, listID);
}

// The dialog leaves the view manager's register before its parts go, so the manager cannot reach a
// half-destroyed dialog. Destroying the content also stores the page that was showing.
ItemInfo::~ItemInfo()
{
    if (auto* views = GuiManager::GetInstance())
        views->unregisterItemInfo (this);
    m_pContent.reset();
    m_pOK.reset();
    m_pCancel.reset();
}

// The order matters: setItem writes to the name label, and the first resized uses the labels and
// both buttons, so all of them must exist before those two calls near the end.
void ItemInfo::initialize (int ownerKind, int action, const juce::Uuid& listID)
{
    auto* item = getItem();
    const auto* xml = item != nullptr ? item->GetXml() : nullptr;

    m_pContent = std::make_unique<ItemInfoContent> (item, ownerKind, action, listID);
    addAndMakeVisible (*m_pContent);
    m_pContent->initialize();

    // The stored type is tested first, then the effect flag. Whatever is left, a null item
    // included, gets the last icon.
    const char* icon = xml != nullptr && xml->getStringAttribute ("Type") == CRFLibUtilities::kTypeMusic ? "InfoIconSong"
                       : item != nullptr && item->IsEffect()                                             ? "InfoIconEffect"
                                                                                                         : "InfoIconPSR";
    m_icon.setImage (Riffolo::Picture::Load (icon));
    m_icon.setSize (Riffolo::Picture::Width (m_icon.getImage()), Riffolo::Picture::Height (m_icon.getImage()));
    m_icon.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (m_icon);

    m_pNameLabel = std::make_unique<CRFLabel>();
    setUpLabel (*m_pNameLabel, boldPreferences(), Riffolo::SelectedColour);
    addAndMakeVisible (*m_pNameLabel);

    m_pByLabel = std::make_unique<CRFLabel> (juce::String(), "by");
    setUpLabel (*m_pByLabel, FontManager::preferences(), Riffolo::TextColour);
    addAndMakeVisible (*m_pByLabel);

    // The author is the user for a new or uploaded copy and for an item nobody signed yet.
    const auto author = xml != nullptr ? xml->getStringAttribute ("Author") : juce::String();
    m_pAuthorLabel = std::make_unique<CRFLabel>();
    setUpLabel (*m_pAuthorLabel, boldPreferences(), Riffolo::TextColour);
    // Only the label is set here; the item's Author attribute stays untouched. An item signed
    // "Ann" shows "Ann" when its information is edited, but the logged-in user's name when it is
    // saved as a copy or uploaded.
    m_pAuthorLabel->setText (author.isEmpty() || action == kActionSaveAs || action == kActionUpload ? getUserName() : author, false);
    addAndMakeVisible (*m_pAuthorLabel);
    // Without an author there is nobody to name after "by".
    m_pByLabel->setVisible (m_pAuthorLabel->getText().isNotEmpty());

    m_pOK = std::make_unique<CRFTextButton> (juce::String(), action == kActionSaveAs ? "Save" : action == kActionUpload ? "Upload" : "OK");
    m_pOK->addShortcut (juce::KeyPress (juce::KeyPress::returnKey));
    m_pOK->addListener (this);
    addAndMakeVisible (*m_pOK);
    m_pCancel = std::make_unique<CRFTextButton> (juce::String(), "Cancel");
    // Clicking Cancel takes no keyboard focus away from the field being edited.
    m_pCancel->setWantsKeyboardFocus (false);
    m_pCancel->addListener (this);
    addAndMakeVisible (*m_pCancel);

    setItem (item);
    // The dialog takes the size the content worked out in its own initialize. This call triggers
    // resized, which checks only the content for null, so no size may be set between creating the
    // content and creating the last button.
    setSize (m_pContent->getWidth(), m_pContent->getHeight());
    if (auto* views = GuiManager::GetInstance())
        views->registerItemInfo (this);
}

// Runs from setItem and passes the item on to the content, which hands it to its views. A null
// item still reaches the content but leaves the old name in the label.
void ItemInfo::onSetItem()
{
    if (m_pContent == nullptr)
        return;
    m_pContent->setItem (getItem());
    if (auto* item = getItem())
        m_pNameLabel->setText (oneLine (item->GetName (true)), false);
}

// Changes the shown name only, not the item. The layout runs again because the positions of "by"
// and the author depend on the width of the name.
void ItemInfo::setItemName (const juce::String& name)
{
    m_pNameLabel->setText (oneLine (name), false);
    resized();
}

void ItemInfo::resized()
{
    if (m_pContent == nullptr)
        return;
    const int w = getWidth(), h = getHeight();
    m_pContent->setBounds (0, 0, w, h);
    m_icon.setTopLeftPosition (12, 5);

    // Centres the text line on the icon, one pixel lower. With an icon 40 high at y 5 and a font
    // 16 high, y is (40 - 16) / 2 + 5 + 1 = 18.
    const int y = (m_icon.getHeight() - juce::roundToInt (boldPreferences().getHeight())) / 2 + m_icon.getY() + 1;
    // The line keeps inside the dialog: a long name gives way to "by" and the author.
    const int room = w - 12 - m_icon.getRight();
    // The author gets at most half the room and the name what remains. With w 600 and the icon
    // ending at 52, room is 536; a "by" of 30 and an author of 80 leave 426, so a name of 500 is
    // cut to 426 and the line ends at 588, 12 short of the edge.
    const int byWidth = m_pByLabel->isVisible() ? textWidth (*m_pByLabel) : 0;
    const int authorWidth = juce::jmin (textWidth (*m_pAuthorLabel), room / 2);
    const int nameWidth = juce::jmin (textWidth (*m_pNameLabel), room - byWidth - authorWidth);
    m_pNameLabel->setBounds (m_icon.getRight(), y, nameWidth, 24);
    m_pByLabel->setBounds (m_pNameLabel->getRight(), y, byWidth, 24);
    m_pAuthorLabel->setBounds (m_pByLabel->getRight(), y, authorWidth, 24);

    m_pOK->setBounds (w - 228, h - 37, 100, 25);
    m_pCancel->setBounds (w - 129, h - 37, 100, 25);
}

void ItemInfo::apply()
{
    m_pContent->apply();
}

void ItemInfo::buttonClicked (juce::Button* button)
{
    if (button == m_pOK.get())
    {
        // The edits must be applied before exit, as the dialog and its editors may be gone when
        // exit returns. Nothing after that call may touch a member.
        apply();
        exit();
    }
    else if (button == m_pCancel.get())
    {
        exit();
    }
}

void ItemInfo::exit()
{
    if (owner != nullptr)
        owner->exitItemInfo();
}

// Returns an empty Opened on failure. The dialog pointer is set only together with a pane, so a
// caller may test either one.
ItemInfo::Opened ItemInfo::open (CRFItemData* item, int ownerKind, int action, ItemInfoOwner* owner, juce::Component* opener)
{
    Opened opened;
    if (item == nullptr)
        return opened;
    auto* dialog = new ItemInfo (item, ownerKind, action, juce::Uuid::null());
    // Without a main pane the modal pane refuses and deletes the dialog itself.
    opened.pane.reset (CRFModalBasePane::Create (dialog, opener));
    if (opened.pane == nullptr)
        return opened;
    // The owner is set only after the pane exists, so exit does nothing if it is called while the
    // pane is being created.
    dialog->owner = owner;
    opened.dialog = dialog;
    return opened;
}
