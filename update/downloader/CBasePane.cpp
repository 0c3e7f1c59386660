/*
 * Shows the update list held by the shared data source and starts the download of its ticked rows.
 * The ticks live in the source and not in the table: a click writes the mark there, and the cells
 * and the Download button are worked out from it again. The source pointer is taken once at
 * construction and may be null, in which case the table has no rows. Download blocks in a modal
 * window and then reports through the owner's callbacks.
 */
#include "update/downloader/CBasePane.h"

#include "base/CHVLNumber.h"
#include "base/CHVLResource.h"
#include "update/checker/CRssDataSource.h"
#include "update/downloader/CDownloaderWindow.h"
#include "update/downloader/CFontManager.h"
#include "update/downloader/CLookAndFeel.h"
#include "ui/toolkit/RFColours.h"

namespace
{
juce::String text (const char* key)
{
    return CHVLResource::Text (key);
}

int fontSize()
{
    // Without a font manager the text size falls back to 15.
    auto* fonts = CFontManager::GetInstance();
    return fonts != nullptr ? fonts->getFontSizeForTextEditor() : 15;
}
} // namespace

CBasePane::CBasePane (const juce::Rectangle<int>& bounds)
    : m_pDataSource (CRssDataSource::GetInstance())
{
    m_pDescription = std::make_unique<juce::TextEditor>();
    m_pDescription->setMultiLine (true, true);
    m_pDescription->setReadOnly (true);
    addAndMakeVisible (*m_pDescription);

    m_pTable = std::make_unique<juce::TableListBox> ("tableListBox", this);
    addAndMakeVisible (*m_pTable);

    m_pLabel = std::make_unique<juce::Label> ("lbl", text ("NimbraUpdate_Window_Label_MainMessage"));
    m_pLabel->setFont (juce::Font ((float) fontSize()));
    m_pLabel->setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (*m_pLabel);

    m_pDownload = std::make_unique<juce::TextButton> (text ("Menu_System_File_Download"));
    m_pDownload->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff808080));
    m_pDownload->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd3d3d3));
    m_pDownload->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    m_pDownload->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    m_pDownload->addListener (this);
    addAndMakeVisible (*m_pDownload);

    m_pQuit = std::make_unique<juce::TextButton> (text ("Menu_System_File_Quit"));
    m_pQuit->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    m_pQuit->addListener (this);
    addAndMakeVisible (*m_pQuit);

    auto& header = m_pTable->getHeader();
    const int flags = juce::TableHeaderComponent::defaultFlags;
    header.addColumn ("Install", kInstall, 60, 20, -1, flags);
    header.addColumn ("Name", kName, 200, 20, -1, flags);
    header.addColumn ("Version", kVersion, 80, 20, -1, flags);
    header.addColumn ("Size", kSize, 60, 20, -1, flags);
    header.addColumn ("Release", kRelease, 90, 20, -1, flags);
    m_pTable->setHeaderHeight (22);
    m_pTable->setMultipleSelectionEnabled (false);
    m_pTable->setOutlineThickness (1);

    // This calls resized, which places every child, so all of them must exist by now.
    setBounds (bounds);
    m_pTable->updateContent();
    // Selecting the first row fills the description through selectedRowsChanged; an empty list has
    // no row to select.
    if (getNumRows() > 0)
        m_pTable->selectRow (0);
    refreshButtons();
}

CBasePane::~CBasePane()
{
    // The table holds a plain pointer to this pane as its model. Detaching it first keeps the
    // table from calling back into a pane that is being destroyed.
    m_pTable->setModel (nullptr);
}

void CBasePane::paint (juce::Graphics& g)
{
    // The pane may be shown under another look and feel, which has no pane background to draw;
    // plain dark grey then serves.
    if (auto* lookAndFeel = dynamic_cast<CLookAndFeel*> (&getLookAndFeel()))
        lookAndFeel->drawPaneBackground (g, getWidth(), getHeight());
    else
        g.fillAll (juce::Colour (0xff3c3c3c));
}

void CBasePane::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    m_pLabel->setBounds (126, 4, width - 42, 100);
    m_pTable->setBounds (21, 100, width - 42, 160);
    // The box ends 67 pixels above the bottom edge (265 + height - 332), which leaves a gap of 21
    // above the buttons.
    m_pDescription->setBounds (21, 265, width - 42, height - 332);
    m_pQuit->setBounds (width - 241, height - 46, 105, 25);
    m_pDownload->setBounds (width - 126, height - 46, 105, 25);
}

void CBasePane::buttonClicked (juce::Button* button)
{
    if (button == m_pDownload.get())
    {
        download();
        return;
    }
    if (button == m_pQuit.get())
    {
        if (onQuit)
            onQuit();
        return;
    }
    // A button that is neither of the two above is a tick box, and its name is its row number, set
    // in refreshComponentForCell. The mark is stored as text, "1" or "0", which refreshButtons
    // adds up.
    if (m_pDataSource != nullptr)
    {
        m_pDataSource->setAdditionalItemAttribute (CHVLNumber::ReadInt (button->getName()), "ticked",
                                                   button->getToggleState() ? "1" : "0");
        refreshButtons();
    }
}

void CBasePane::refreshButtons()
{
    int ticked = 0;
    // With no data source the row count is 0, so the pointer is not used here.
    for (int i = 0; i < getNumRows(); ++i)
        ticked += CHVLNumber::ReadInt (m_pDataSource->getItemAttributeAt ("ticked", i));
    m_pDownload->setEnabled (ticked != 0);
}

int CBasePane::getNumRows()
{
    return m_pDataSource != nullptr ? m_pDataSource->getNumItems() : 0;
}

void CBasePane::paintRowBackground (juce::Graphics& g, int, int, int, bool rowIsSelected)
{
    if (rowIsSelected)
        g.fillAll (juce::Colour (CLookAndFeel::kSelectedRowColour));
}

juce::String CBasePane::getCellText (int row, int columnId)
{
    if (m_pDataSource == nullptr)
        return {};
    switch (columnId)
    {
        case kName:    return m_pDataSource->getItemContentAt ("title", row);
        case kVersion: return m_pDataSource->getItemContentAt ("version", row);
        case kSize:    return SizeText (m_pDataSource->getItemContentAt ("size", row));
        // Only the part before the first blank is shown; a text without a blank is shown whole.
        case kRelease: return m_pDataSource->getItemContentAt ("date", row).upToFirstOccurrenceOf (" ", false, false);
        default:       return {};
    }
}

juce::String CBasePane::SizeText (const juce::String& length)
{
    // A feed without a length, or with 0, does not know the size.
    const auto trimmed = length.trim();
    // The number is used only when the text has nothing but digits and points and is above zero.
    // "5120000" gives "5.0MB", while "-5", "1e6" and "0" all give the unknown text.
    const double bytes = trimmed.getDoubleValue();
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.") || ! (bytes > 0.0))
        return text ("NimbraUpdate_Window_UnknownSize");
    return juce::String::formatted ("%.1fMB", bytes / 1024000.0);
}

void CBasePane::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool)
{
    // The tick box component fills this column, so there is nothing to paint.
    if (columnId == kInstall)
        return;
    g.setColour (juce::Colour (Riffolo::TextColour));
    g.drawText (getCellText (row, columnId), 0, 0, width, height, juce::Justification::centredLeft, false);
}

juce::Component* CBasePane::refreshComponentForCell (int row, int columnId, bool, juce::Component* existing)
{
    if (columnId != kInstall)
    {
        // The table hands over ownership of the old component here, so one that is not returned
        // must be deleted.
        delete existing;
        return nullptr;
    }

    // A box is reused as rows scroll: it always carries, and shows, the mark of the row it stands in.
    auto* box = dynamic_cast<juce::ToggleButton*> (existing);
    // Null means that the cell had no component or one of another type. The listener is added only
    // to a new box, since a reused one already has it.
    if (box == nullptr)
    {
        delete existing;
        box = new juce::ToggleButton (juce::String());
        box->addListener (this);
    }
    box->setName (juce::String (row));
    // No notification is sent, because showing a stored mark must not run buttonClicked and write
    // it back.
    box->setToggleState (m_pDataSource != nullptr && CHVLNumber::ReadInt (m_pDataSource->getItemAttributeAt ("ticked", row)) != 0,
                         juce::dontSendNotification);
    return box;
}

void CBasePane::selectedRowsChanged (int lastRowSelected)
{
    // A row of -1 means that nothing is selected, which clears the description.
    m_pDescription->setText (lastRowSelected >= 0 && m_pDataSource != nullptr
                                 ? m_pDataSource->getItemContentAt ("description", lastRowSelected)
                                 : juce::String(),
                             false);
}

juce::File CBasePane::MakeDownloadFolder (const juce::File& desktop)
{
    const auto base = desktop.getChildFile ("Nimbra Update").getFullPathName();
    auto candidate = juce::File (base);
    for (int attempt = 0, n = 1; attempt < kMaxFolderAttempts; ++attempt)
    {
        // createDirectory also succeeds for a folder that is already there, so an earlier download
        // folder is used again. A variant is tried only when the name cannot be a folder, for
        // instance because a plain file has it.
        if (candidate.createDirectory().wasOk() && candidate.isDirectory())
            return candidate;
        candidate = juce::File (base + "-" + juce::String (n));
        // The step of 2 gives "-1", "-3", "-5" and so on; with 50 attempts the last name tried is
        // "-97".
        n += 2;
    }
    return {};
}

void CBasePane::download()
{
    // This also empties the description, through selectedRowsChanged with -1.
    m_pTable->deselectAllRows();

    const auto folder = MakeDownloadFolder (juce::File::getSpecialLocation (juce::File::userDesktopDirectory));
    if (folder == juce::File())
    {
        if (onNoFolder)
            onNoFolder();
        return;
    }

    // An empty opener makes the job use its own default. The window lives on the stack, which
    // works because runThread returns only once the download has ended or was cancelled.
    CDownloaderWindow window (folder.getFullPathName(), opener);
    // The middle priority of the old 0..10 scale.
    if (! window.runThread (juce::Thread::Priority::normal))
        return;

    // The worker has finished by now, so its list of failed items can be read without a lock.
    if (onDownloadFinished)
        onDownloadFinished (folder, window.getFailedItems());
}
