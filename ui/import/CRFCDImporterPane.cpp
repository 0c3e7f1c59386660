/*
 * Builds the CD import screen, follows the drive and turns an open disc into table rows. The idle
 * tick moves the state between no disc and disc ready and asks for a refresh; that refresh opens
 * the disc, writes an ITEM element and a check entry for each track, and rebuilds the columns.
 * Cells read both lists by row number, so a row must mean the same track in both. Moving to any
 * state but ripping drops the reader and the checks, and while the ripping thread runs, the tick
 * and the table refresh leave the reader alone.
 */
#include "ui/import/CRFCDImporterPane.h"

#include "app/CRFUtilities.h"
#include "base/CHVLMessage.h"
#include "base/CHVLResource.h"
#include "library/CRFLibraryManager.h"
#include "library/TimeConverter.h"
#include "library/cd/CRFKnownDiscs.h"
#include "library/import/CRFAudioSuspension.h"
#include "library/import/CRFImportHost.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFColours.h"
#include "ui/toolkit/RFPicture.h"

namespace
{
const juce::Colour kTextColour (0xffe6e6e6);
const juce::Colour kButtonColour (Riffolo::BrightButtonColour);
const juce::Colour kButtonTextColour (0xfff0f0f0);
constexpr int kWidth = 661;
constexpr int kHeight = 481;

void styleButton (CRFTextButton& button, const juce::String& text, juce::Colour colour)
{
    button.setButtonText (text);
    button.setColour (juce::TextButton::buttonColourId, colour);
    button.setColour (juce::TextButton::textColourOnId, kButtonTextColour);
    button.setColour (juce::TextButton::textColourOffId, kButtonTextColour);
    button.setWantsKeyboardFocus (false);
    button.setMouseClickGrabsKeyboardFocus (false);
}
} // namespace

// The check box cell of a row, with the row's number and its ripping indicator.
class CRFCDImporterPane::CRFCheckBoxComponent : public juce::Component, public juce::Button::Listener
{
public:
    explicit CRFCheckBoxComponent (CRFCDImporterPane& pane) : m_pane (pane)
    {
        m_button.SetImage (pane.m_imgCheckBox, 2);
        m_button.setNumState (2);
        m_button.setWantsKeyboardFocus (false);
        m_button.setMouseClickGrabsKeyboardFocus (false);
        m_button.addListener (this);
        addAndMakeVisible (m_button);

        m_indicator.setRange (0.0, 100.0, 1.0);
        m_indicator.setSliderStyle (juce::Slider::LinearBar);
        m_indicator.setTextBoxStyle (juce::Slider::NoTextBox, true, 80, 20);
        m_indicator.setColour (juce::Slider::backgroundColourId, juce::Colour (0xffc6c6c6));
        m_indicator.setColour (juce::Slider::thumbColourId, juce::Colours::chartreuse);
        m_indicator.setInterceptsMouseClicks (false, false);
        // Starts hidden; resized shows it once Update has given the row a kind of 1, 2 or 3.
        addChildComponent (m_indicator);
    }

    // A cell can be reused for another row, so everything is set anew. Kind 0 shows no indicator,
    // 1 is a checked track still waiting (empty bar), 2 the track being ripped (bar at percent)
    // and 3 a finished one (full bar). resized is called directly because the cell's size may not
    // have changed, yet it is what applies the check and the bar colour.
    void Update (int row, int kind, int percent)
    {
        m_nRow = row;
        m_nRowKind = kind;
        m_indicator.setValue (kind == 3 ? 100.0 : kind == 2 ? (double) percent : 0.0, juce::dontSendNotification);
        resized();
        repaint();
    }

    int GetRow() const noexcept { return m_nRow; }
    CRFTextButton& GetButton() noexcept { return m_button; }

    void paint (juce::Graphics& g) override
    {
        g.setColour (kTextColour);
        g.setFont (m_pane.m_fontCell);
        g.drawText (juce::String (m_nRow + 1), 0, 0, 18, getHeight(), juce::Justification::centredRight, true);
        g.setColour (juce::Colour (Riffolo::RowLineColour));
        g.drawVerticalLine (getWidth() - 1, 0.0f, (float) getHeight());
    }

    void resized() override
    {
        const int buttonHeight = juce::jmax (1, m_button.getHeight());
        // Centres the button in the row and lifts it by one pixel: with a row height of 20 and a
        // button 14 high, y is (20 - 14) / 2 - 1 = 2.
        m_button.setTopLeftPosition (21, (m_pane.m_table.getRowHeight() - buttonHeight) / 2 - 1);
        m_indicator.setBounds (38, 5, 26, 9);
        // The check lives in the pane's m_vChecked, not in the cell. The range test covers a cell
        // whose row has gone because the list was cleared.
        const bool checked = juce::isPositiveAndBelow (m_nRow, (int) m_pane.m_vChecked.size()) && m_pane.m_vChecked[(size_t) m_nRow];
        m_button.SetState (checked ? 1 : 0);

        switch (m_nRowKind)
        {
            case 1: m_indicator.setVisible (true); break;
            case 2: m_indicator.setColour (juce::Slider::thumbColourId, juce::Colour (0xffff9e25)); m_indicator.setVisible (true); break;
            case 3: m_indicator.setColour (juce::Slider::thumbColourId, juce::Colour (0xff00d7ff)); m_indicator.setVisible (true); break;
            default: m_indicator.setVisible (false); break;
        }
    }

    // Decides from m_vChecked, not from the button's own state. A click on the checked row passes
    // -1 and clears it; a click on another row moves the single check there.
    void buttonClicked (juce::Button*) override
    {
        const bool wasChecked = juce::isPositiveAndBelow (m_nRow, (int) m_pane.m_vChecked.size()) && m_pane.m_vChecked[(size_t) m_nRow];
        m_pane.SetCheckedRow (wasChecked ? -1 : m_nRow);
    }

private:
    CRFCDImporterPane& m_pane;
    CRFTextButton m_button { "CheckBox" };
    CRFSlider m_indicator { "RowIndicator" };
    int m_nRow = 0;
    int m_nRowKind = 0;
};

// The progress window has a bar but no cancel button; 10000 is the time in milliseconds the thread
// gets to stop if the window is dismissed all the same.
CRFCDImporterPane::CRFCDImporterPane()
    : juce::ThreadWithProgressWindow ({}, true, false, 10000, {}, nullptr)
{
    setName ("RFCDImporterPane");

    m_labelImportState.setFont (FontManager::importCDStatus());
    m_labelImportState.setJustificationType (juce::Justification::centred);
    m_labelImportState.setEditable (false);
    m_labelImportState.setColour (juce::Label::textColourId, kTextColour);
    m_labelImportState.setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (m_labelImportState);

    m_labelCDName.setFont (FontManager::importCDTitle());
    m_labelCDName.setJustificationType (juce::Justification::centred);
    m_labelCDName.setEditable (false);
    m_labelCDName.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    m_labelCDName.setColour (juce::Label::textColourId, kTextColour);
    addAndMakeVisible (m_labelCDName);

    styleButton (m_buttonCancel, Text ("Common_Action_Cancel"), kButtonColour);
    styleButton (m_buttonImport, Text ("Common_Action_Import"), kButtonColour);
    styleButton (m_buttonSelectAll, Text ("ImportCD_SelectAllButton"), kButtonColour);
    styleButton (m_buttonDeselectAll, Text ("ImportCD_DeselectAllButton"), kButtonColour);
    styleButton (m_buttonEject, "^", juce::Colour (0xffe8e8e8));
    styleButton (m_buttonClose, {}, juce::Colour (0xffe8e8e8));
    m_buttonClose.setConnectedEdges (juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);

    for (auto* button : { &m_buttonCancel, &m_buttonImport, &m_buttonEject, &m_buttonClose })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }
    addChildComponent (m_buttonSelectAll);
    addChildComponent (m_buttonDeselectAll);

    m_sliderPercent.setRange (0.0, 100.0);
    m_sliderPercent.setSliderStyle (juce::Slider::LinearBar);
    m_sliderPercent.setTextBoxStyle (juce::Slider::TextBoxLeft, true, 0, 0);
    m_sliderPercent.setColour (juce::Slider::backgroundColourId, juce::Colours::black);
    m_sliderPercent.setColour (juce::Slider::thumbColourId, juce::Colour (0xffbbbbbb));
    m_sliderPercent.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0x7fe9e9e9));
    m_sliderPercent.setColour (juce::Slider::textBoxTextColourId, juce::Colours::transparentBlack);
    m_sliderPercent.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentWhite);
    m_sliderPercent.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0x001111ee));
    m_sliderPercent.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00808080));
    m_sliderPercent.setNumDecimalPlacesToDisplay (0);
    m_sliderPercent.setTextValueSuffix (" %");
    m_sliderPercent.setInterceptsMouseClicks (false, false);
    addChildComponent (m_sliderPercent);

    // Layout, columns, rows and pictures.
    if (auto* resource = CHVLResource::GetInstance())
        m_pLayoutXml = resource->LoadXml ("RippingTest", "xml");
    m_imgCheckBox = Riffolo::Picture::Load ("ListButtonCheckBox");
    m_imgBackground = Riffolo::Picture::Load ("BackgroundRipping");
    m_buttonClose.SetImage (Riffolo::Picture::Load ("CommonButtonClose"), 1);
    if (m_pLayoutXml == nullptr)
        m_pLayoutXml = std::make_unique<juce::XmlElement> ("RippingTest");
    // The Data and column pointers point into m_pLayoutXml, which owns them and must stay in place
    // as long as they are used. Data is created when the layout lacks it, so other methods use it
    // without a null check; the column pointers may stay null.
    m_pDataXml = m_pLayoutXml->getChildByName ("Data");
    if (m_pDataXml == nullptr)
        m_pDataXml = m_pLayoutXml->createNewChildElement ("Data");
    m_pColumnsXml = m_pLayoutXml->getChildByName ("Columns");
    m_pColumnsExXml = m_pLayoutXml->getChildByName ("ColumnsEx");

    m_fontCell = FontManager::listCell();
    m_table.setHeaderHeight (20);
    m_table.setRowHeight (20);
    m_table.getHeader().setPopupMenuActive (false);
    m_table.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    m_table.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    m_table.setColour (juce::ListBox::textColourId, juce::Colours::white);
    m_table.setOutlineThickness (1);
    m_table.setMultipleSelectionEnabled (true);
    m_table.setWantsKeyboardFocus (false);
    addAndMakeVisible (m_table);

    // The pane starts with no disc: the layout's sample rows are not tracks.
    m_pDataXml->deleteAllChildElements();
    m_vChecked.clear();
    RebuildHeader();

    // setSize runs resized and through it Refresh, so the layout pointers, pictures and table must
    // be ready by now. Registering comes last, so that ticks and refresh requests meet a finished
    // pane.
    setSize (kWidth, kHeight);
    m_registration.Register (this);
}

// The order matters: first no more ticks, then the ripping thread is joined, and only then is the
// ripper's work abandoned, since the thread uses both the ripper and the reader. The table lets go
// of its model last, because that model is this pane, which is being destroyed.
CRFCDImporterPane::~CRFCDImporterPane()
{
    m_registration.Reset();
    StopRipping();
    m_ripper.Abandon();
    m_table.setModel (nullptr);
}

juce::String CRFCDImporterPane::Text (const char* key) const
{
    return CHVLResource::Text (key);
}

// Replaces a "***" mark with the number: "Song *** of the disc" with 3 gives "Song 3 of the disc".
// A text without an asterisk comes back unchanged.
juce::String CRFCDImporterPane::InsertNumber (const juce::String& text, int number)
{
    const int star = text.indexOfChar ('*');
    if (star < 0)
        return text;

    const int stars = text.indexOf ("***");
    return text.substring (0, star) + juce::String (number) + (stars >= 0 ? text.substring (stars + 3) : juce::String());
}

// Blocks in a modal loop until the user closes the box, so code after a call runs only once the
// message has been dismissed.
void CRFCDImporterPane::ShowAlert (const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, title, message, Text ("Common_Action_Close"));
}

// --- Layout -------------------------------------------------------------------------------------

void CRFCDImporterPane::paint (juce::Graphics& g)
{
    if (m_imgBackground.isValid())
        Riffolo::Picture::Draw (g, m_imgBackground, 0, 0);
    else
        g.fillAll (juce::Colour (Riffolo::CardColour));
}

// Fixed positions for the 661 x 481 pane. The status label's width is 661 * 85 / 100 = 561 in
// whole numbers, the same as the table's. Cancel ends at 392 + 110 = 502 and Import begins at 501,
// so their edges overlap by one pixel.
void CRFCDImporterPane::resized()
{
    m_labelImportState.setBounds (50, 44, getWidth() * 85 / 100, 58);
    m_labelCDName.setBounds (50, 8, getWidth() - 100, 26);
    m_buttonCancel.setBounds (392, 406, 110, 26);
    m_buttonImport.setBounds (501, 406, 110, 26);
    m_buttonSelectAll.setBounds (48, 406, 110, 26);
    m_buttonDeselectAll.setBounds (159, 406, 110, 26);
    m_buttonEject.setBounds (48, 406, 40, 26);
    m_buttonClose.setTopLeftPosition (14, 6);
    m_table.setBounds (48, 103, 561, 290);
    m_sliderPercent.setBounds (100, 415, 280, 8);
    Refresh();
}

// --- States and refreshing ----------------------------------------------------------------------

void CRFCDImporterPane::SetState (int state)
{
    // Every change but the start of ripping forgets the disc and its rows.
    if (state != kRipping)
    {
        // The ripping thread must have ended before such a change, as it reads through this
        // object. Clearing m_vChecked also brings getNumRows to 0, so the table is empty even
        // while old ITEM elements remain.
        m_pReader.reset();
        m_vChecked.clear();
        m_bKnownChecked = false;
        m_abKnownDisc = { false, false };
    }
    m_nState = state;
}

void CRFCDImporterPane::guiIdle200()
{
    // The ripping thread owns the reader now, and a countdown that run has just set must not start
    // before the thread has ended.
    if (isThreadRunning())
        return;

    const auto names = CRFAudioCDRead::GetAvailableCDNames();

    if (m_nImportCountdown.load() > 0)
    {
        // run sets the countdown to 10, so the import starts on the tenth tick after the thread
        // has ended, about two seconds later. Until then the tick does nothing else.
        if (--m_nImportCountdown == 0)
            ImportStep();
        return;
    }

    // Disc changes are ignored here: a switch to another state would drop the reader and the
    // checks in the middle of a job.
    if (m_nState == kRipping || m_nState == kFinished)
        return;

    if (! names.isEmpty() && m_nState != kDiscReady)
    {
        // SetState comes first because it resets m_pReader; the new reader has to be made after
        // it. Clearing m_bTableBuilt lets the requested refresh open the disc and build its rows.
        SetState (kDiscReady);
        m_bTableBuilt = false;
        m_pReader = std::make_unique<CRFAudioCDRead>();
        m_pDataXml->deleteAllChildElements();
        RequireRepaint();
        RequireRefresh (0);
    }
    else if (names.isEmpty() && m_nState != kNoDisc)
    {
        SetState (kNoDisc);
        m_pDataXml->deleteAllChildElements();
        RequireRepaint();
        RequireRefresh (0);
    }
}

// Request 0 refreshes the whole pane, 1 just the rows, 2 the progress after a track and 3 ends the
// job. Other numbers are ignored. The ripping thread uses this way to reach the components without
// touching them itself.
void CRFCDImporterPane::OnRFGuiRefresh (int request)
{
    switch (request)
    {
        case 0: Refresh(); break;
        case 1: m_table.updateContent(); break;
        case 2:
            m_table.updateContent();
            RefreshImportStateLabel();
            m_sliderPercent.setValue (m_ripper.m_nPercent.load(), juce::dontSendNotification);
            break;
        case 3: Complete(); break;
        default: break;
    }
}

void CRFCDImporterPane::Refresh()
{
    RefreshImportStateLabel();
    RefreshButtons();
    RefreshTableBoxList();
    m_sliderPercent.setVisible (m_nState == kRipping);
}

void CRFCDImporterPane::RefreshButtons()
{
    // Import needs a checked row, so that no empty rippings folder is made.
    const bool anyChecked = std::find (m_vChecked.begin(), m_vChecked.end(), true) != m_vChecked.end();
    m_buttonImport.setEnabled (m_nState == kDiscReady && anyChecked);
    m_buttonEject.setEnabled (m_nState == kDiscReady || m_nState == kFinished);
    // Closing leads the owner to delete the pane, so Cancel and Close are off for as long as the
    // rip needs it.
    m_buttonCancel.setEnabled (m_nState != kRipping);
    m_buttonClose.setEnabled (m_nState != kRipping);
    m_sliderPercent.setVisible (m_nState == kRipping);
}

// Depends on the state, the known-disc answers and the ripper's current track, so it has to run
// again when one of these changes. In the finished state the text is empty.
void CRFCDImporterPane::RefreshImportStateLabel()
{
    juce::String text;
    switch (m_nState)
    {
        case kNoDisc: text = Text ("ImportCD_Message_Row1Row2_NotFoundCD_and_InsertCD"); break;
        case kDiscReady:
            text = Text ("ImportCD_Message_Row1Row2_ClearCheckBoxes_and_ClickImport");
            if (! m_abKnownDisc[0] && ! m_abKnownDisc[1])
                text << Text ("ImportCD_Message_Row1Row2_NamesWillNotBeShownAutomatically");
            break;
        case kRipping:
            text = InsertNumber (Text ("ImportCD_Message_Row1Row2_SongIsImporting_and_DontOpenCDDrive"),
                                 m_ripper.m_nCurrentTrack.load());
            break;
        default: break;
    }
    m_labelImportState.setText (text, false);
}

void CRFCDImporterPane::RefreshTableBoxList()
{
    // OpenDisc and BuildRows use the reader, which belongs to the ripping thread while that runs.
    if (isThreadRunning())
        return;

    m_table.setEnabled (m_nState == kDiscReady);

    if (m_pReader == nullptr)
        m_labelCDName.setText (Text ("ImportCD_CDTitle") + "-", false);
    else if (! m_bTableBuilt && OpenDisc())
        BuildRows();

    // Repeated after BuildRows, which may have recognised the disc and so removed the sentence
    // about missing names, and which has replaced the checks that the Import button depends on.
    RefreshImportStateLabel();
    RefreshButtons();
    m_table.updateContent();
    m_table.repaint();
}

// First offers the reader each printable ASCII character, codes 32 to 126, as a one-character
// string, until one opens and yields a drive index of 0 or more. If none does, the drives are
// tried by number from 0. Returns false when nothing opens.
bool CRFCDImporterPane::OpenDisc()
{
    int index = -1;
    for (wchar_t c = 32; c <= 126 && index < 0; ++c)
    {
        const wchar_t prefix[2] = { c, 0 };
        if (m_pReader->OpenFile (prefix) == 0)
            index = m_pReader->GetDriveIndex();
    }

    const auto names = CRFAudioCDRead::GetAvailableCDNames();
    for (int i = 0; index < 0 && i < names.size(); ++i)
        if (m_pReader->OpenFile (i) == 0)
            index = i;

    if (index < 0)
        return false;

    // Set on success only, so after a failure the next refresh tries to open the disc again.
    m_bTableBuilt = true;
    m_sDiscName = juce::isPositiveAndBelow (index, names.size()) ? names[index] : juce::String();
    m_labelCDName.setText (Text ("ImportCD_CDTitle") + m_sDiscName, false);
    return true;
}

// Needs an open reader. Replaces all rows and checks, then names the tracks from the matching
// known-disc table or, without one, with numbered default titles.
void CRFCDImporterPane::BuildRows()
{
    m_pDataXml->deleteAllChildElements();
    m_vChecked.clear();
    const int n = m_pReader->GetNumTracks();

    // The known-disc answer is kept while this disc stays open.
    m_abKnownDisc = { CRFKnownDiscs::Matches (*m_pReader, 0), false };
    // The second table is tried only when the first does not match, so at most one answer is true
    // and known is 0, 1 or -1 for neither.
    if (! m_abKnownDisc[0])
        m_abKnownDisc[1] = CRFKnownDiscs::Matches (*m_pReader, 1);
    m_bKnownChecked = true;
    const int known = m_abKnownDisc[0] ? 0 : m_abKnownDisc[1] ? 1 : -1;

    // k counts from 1 for the Track attribute and the default title, while records and SelectTrack
    // count from 0: track 3 uses record 2.
    for (int k = 1; k <= n; ++k)
    {
        auto* row = m_pDataXml->createNewChildElement ("ITEM");
        row->setAttribute ("Track", k);

        // A track without a record falls to the default branch, even on a known disc.
        if (const auto* record = known >= 0 ? CRFKnownDiscs::GetRecord (known, k - 1) : nullptr)
        {
            row->setAttribute ("Name", record->title);
            row->setAttribute ("Guitarist", record->guitarist);
            row->setAttribute ("Artist", record->artist);
            row->setAttribute ("Album", record->album);
            row->setAttribute ("Time", record->length);
            row->setAttribute ("Year", record->year);
            row->setAttribute ("Genre", record->genre);
            row->setAttribute ("TrackNumber", record->trackNumber);
            row->setAttribute ("TotalTracks", record->totalTracks);
            row->setAttribute ("DiscNumber", record->discNumber);
            row->setAttribute ("TotalDiscs", record->totalDiscs);
        }
        else
        {
            m_pReader->SelectTrack (k - 1);
            int hours = 0, minutes = 0;
            float seconds = 0.0f;
            m_pReader->GetTotalTime (&hours, &minutes, &seconds);
            // The fraction is cut off, so a track is never listed longer than it is: 0 h, 3 min,
            // 59.8 s becomes 180 + 59 = 239 seconds.
            const double total = hours * 3600.0 + minutes * 60.0 + std::floor (seconds);
            row->setAttribute ("Name", Text ("ImportCD_DefaultSongTitle") + " " + juce::String (k));
            row->setAttribute ("Artist", "-");
            row->setAttribute ("Album", "-");
            row->setAttribute ("Time", Riffolo::TimeConverter::ConvertSecondToTimeString (total, 0));
        }
        // One entry per ITEM element: getNumRows counts these entries, while paintCell reads the
        // elements.
        m_vChecked.push_back (false);
    }

    // Only the label changes; m_sDiscName keeps the drive's name, which Complete uses as the title
    // of its alert.
    if (known >= 0)
        m_labelCDName.setText (CRFKnownDiscs::sm_asKaraokeDiscTitles[(size_t) known], false);

    // Must follow the known-disc check, because its answer selects the column set.
    RebuildHeader();
}

// --- Columns ------------------------------------------------------------------------------------

bool CRFCDImporterPane::IsKaraokeDiscInserted (int disc)
{
    // Answers true without looking at the disc when there is no reader or the ripping thread is
    // using it. CurrentColumns then picks the ColumnsEx set.
    if (m_pReader == nullptr || isThreadRunning())
        return true;

    // Before BuildRows has stored its answers, the disc itself is compared on each call; disc & 1
    // keeps the index within the two slots. Afterwards the stored answers serve, which matters
    // because paintCell comes here for the text cells it draws. A number other than 0 or 1 then
    // gives false.
    if (! m_bKnownChecked)
    {
        m_abKnownDisc[(size_t) (disc & 1)] = CRFKnownDiscs::Matches (*m_pReader, disc);
        return m_abKnownDisc[(size_t) (disc & 1)];
    }
    return juce::isPositiveAndBelow (disc, 2) && m_abKnownDisc[(size_t) disc];
}

const juce::XmlElement* CRFCDImporterPane::CurrentColumns()
{
    return IsKaraokeDiscInserted (0) || IsKaraokeDiscInserted (1) ? m_pColumnsExXml : m_pColumnsXml;
}

// Gives the localized heading. If several columns share an id, the last one wins; an unknown id
// gives an empty string.
juce::String CRFCDImporterPane::GetAttributeNameForColumnId (int id)
{
    juce::String title;
    if (const auto* columns = CurrentColumns())
        for (auto* node : columns->getChildIterator())
            if (node->getIntAttribute ("ColumnId") == id)
                title = CRFUtilities::GetLocalizedName (node, "LocalizedKey", "Name");
    return title;
}

// Gives the unlocalized name, which paintCell uses as an attribute name on the ITEM element. A
// column's Name in the layout must therefore match an attribute written by BuildRows, such as
// "Artist", or its cells stay blank.
juce::String CRFCDImporterPane::GetListItemNameForTrack (int id)
{
    juce::String name;
    if (const auto* columns = CurrentColumns())
        for (auto* node : columns->getChildIterator())
            if (node->getIntAttribute ("ColumnId") == id)
                name = node->getStringAttribute ("Name");
    return name;
}

void CRFCDImporterPane::RebuildHeader()
{
    auto& header = m_table.getHeader();
    header.removeAllColumns();
    const bool known = m_pReader != nullptr && (m_abKnownDisc[0] || m_abKnownDisc[1]);
    const auto* columns = known ? m_pColumnsExXml : m_pColumnsXml;
    if (columns == nullptr)
        return;

    for (auto* node : columns->getChildIterator())
    {
        const int id = node->getIntAttribute ("ColumnId");
        // A column without a Width gets 80; the user can drag it between 50 and 400. The id is
        // what paintCell and refreshComponentForCell receive later, and id 1 is the check box
        // column.
        header.addColumn (GetAttributeNameForColumnId (id), id, node->getIntAttribute ("Width", 80), 50, 400,
                          juce::TableHeaderComponent::visible);
    }
}

// --- Table --------------------------------------------------------------------------------------

void CRFCDImporterPane::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    g.setColour (juce::Colours::white);
    g.setFont (m_fontCell);
    // The element is null for a row beyond the data, and then only the separator is drawn. Column
    // 1 has its own component, so no text is painted there.
    if (auto* item = m_pDataXml->getChildElement (row))
        if (columnId != 1)
            g.drawText (item->getStringAttribute (GetListItemNameForTrack (columnId)), 2, 0, width - 4, height,
                        juce::Justification::centredLeft, true);
    g.setColour (juce::Colours::black.withAlpha (0.2f));
    g.fillRect (width - 1, 0, 1, height);
}

// The table hands over its old component and expects back the one to show, so whatever is not
// returned must be deleted here. Only column 1 has a component, and an existing check box is
// reused.
juce::Component* CRFCDImporterPane::refreshComponentForCell (int row, int columnId, bool, juce::Component* existing)
{
    RefreshButtons();
    if (columnId != 1)
    {
        delete existing;
        return nullptr;
    }

    auto* box = dynamic_cast<CRFCheckBoxComponent*> (existing);
    if (box == nullptr)
    {
        delete existing;
        box = new CRFCheckBoxComponent (*this);
    }

    int kind = 0;
    const int current = m_ripper.m_nCurrentTrack.load();
    // Tracks count from 1 and rows from 0. With track 3 current, a checked row 2 gets kind 2, a
    // checked row 0 gets 3 and a checked row 4 gets 1; unchecked rows stay at 0.
    if (m_nState == kRipping && juce::isPositiveAndBelow (row, (int) m_vChecked.size()) && m_vChecked[(size_t) row])
        kind = row + 1 == current ? 2 : row + 1 < current ? 3 : 1;
    box->Update (row, kind, m_ripper.m_nPercent.load());
    return box;
}

// A click beside the box checks the row but never unchecks it; clearing is left to the check box
// itself.
void CRFCDImporterPane::cellClicked (int row, int, const juce::MouseEvent&)
{
    if (m_nState == kDiscReady)
        SetCheckedRow (row);
}

// Clears all checks before setting one, which keeps at most one row checked; -1 or a row out of
// range leaves none. updateContent makes the visible cells read the new state, and RefreshButtons
// turns Import on or off to match.
void CRFCDImporterPane::SetCheckedRow (int row)
{
    std::fill (m_vChecked.begin(), m_vChecked.end(), false);
    if (juce::isPositiveAndBelow (row, (int) m_vChecked.size()))
        m_vChecked[(size_t) row] = true;
    m_table.updateContent();
    m_table.repaint();
    RefreshButtons();
}

// --- Buttons ------------------------------------------------------------------------------------

void CRFCDImporterPane::buttonClicked (juce::Button* button)
{
    if (button == &m_buttonCancel || button == &m_buttonClose)
        Close();
    else if (button == &m_buttonImport)
        ButtonClickedImport();
    else if (button == &m_buttonEject && m_pReader != nullptr && (m_nState == kDiscReady || m_nState == kFinished))
        m_pReader->EjectDisk();
}

void CRFCDImporterPane::Close()
{
    // Ends the audio suspension if a failed rip still holds it.
    m_pSilence.reset();
    if (auto* host = ToolkitHost::Get())
        host->EnableMenuBar (true);
    // Must stay the last step: the owner deletes the pane in answer to it, so neither this method
    // nor its callers may touch members afterwards.
    if (onClose)
        onClose();
}
