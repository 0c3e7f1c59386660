/*
 * Runs the song's timeline: it stacks ruler, waveform and lanes, moves the play head over them,
 * scrolls the window during playback and imports dropped files. The idle callback drives update,
 * which reads the player's position and the window from GuiManager; a scroll bar move comes back
 * through scrollBarMoved, which writes the new window start. Player callbacks do not touch the
 * child components themselves: a song change is posted as a command and songChanged then switches
 * between the song layout and the drop hint. customize builds the children and has to run before
 * the other methods use them.
 */
#include "ui/player/TimelineView.h"

#include "app/ActionFile.h"
#include "app/CRFPlayerSongLibrary.h"
#include "app/CRFUtilities.h"
#include "app/CommandManager.h"
#include "app/RFCommon.h"
#include "ui/toolkit/RFColours.h"
#include "app/StoredSettings.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/recording/CRFAudioPlayerRecording.h"
#include "base/CHVLResource.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"
#include "library/import/CRFPathListImporter.h"
#include "library/import/FileImporterWithProgress.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"
#include "ui/core/AutoChangeViewFactory.h"
#include "ui/player/AutoChangeLanes.h"
#include "ui/player/TimeScaleView.h"
#include "ui/player/WaveformView.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"

#include <sys/stat.h>

namespace Riffolo
{
namespace
{
// stat follows links, so a link to a regular file passes, while pipes, devices and paths that
// cannot be read give false. Opening a pipe could block the import.
bool isRegularFile (const juce::File& file)
{
    struct stat info {};
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

// Folders are walked on the import thread behind the progress window: every depth, links followed
// but never round a loop, special files left out.
class DroppedFolderImporter : public FileImporterWithProgress
{
public:
    explicit DroppedFolderImporter (const juce::StringArray& paths) : m_asPaths (paths) {}
    // The thread runs GetFilePaths, which reads m_asPaths, so it has to end here, before this
    // class's members are destroyed. The wait is limited to ten seconds.
    ~DroppedFolderImporter() override { stopThread (10000); }

protected:
    void GetFilePaths (std::vector<juce::File>& files) override
    {
        // Files found inside a folder are tested here for being regular. Paths dropped directly
        // get only the type test, because ImportablePaths has already dropped the special files
        // among them.
        for (const auto& path : m_asPaths)
        {
            const juce::File file (path);
            if (file.isDirectory())
            {
                for (const auto& entry : juce::RangedDirectoryIterator (file, true, "*", juce::File::findFiles,
                                                                        juce::File::FollowSymlinks::noCycles))
                    if (isRegularFile (entry.getFile()) && CRFPathListImporter::IsFileAcceptable (entry.getFile()))
                        files.push_back (entry.getFile());
            }
            else if (CRFPathListImporter::IsFileAcceptable (file))
            {
                files.push_back (file);
            }
        }
    }

    CRFListData* GetSourceList() override
    {
        auto* library = CRFLibraryManager::GetInstance();
        return library != nullptr ? library->GetLibraryByID (CRFLibraryManager::kListAllMusic, nullptr, true) : nullptr;
    }

private:
    juce::StringArray m_asPaths;
};
} // namespace

PlayHeadMarker::PlayHeadMarker() : juce::Component ("SongPosition")
{
    // The marker spans the full width of the timeline although it draws only a narrow strip, so it
    // has to let clicks through to the views below.
    setInterceptsMouseClicks (false, false);
}

void PlayHeadMarker::setImage (const juce::Image& image)
{
    m_image = image;
    // The cache key holds the address of the pixel data, and a new image may reuse the address of
    // a freed one, so the key alone cannot be relied on to notice the change.
    m_cache.invalidate();
    repaint();
}

juce::Rectangle<int> PlayHeadMarker::getHeadBounds() const noexcept
{
    return { m_iHeadX, 0, Picture::Width (m_image), getHeight() };
}

// Repaints the strip the head leaves and the strip it enters, not the whole width. A head 10
// pixels wide moving from 100 to 103 marks 100 to 110 and 103 to 113. The first repaint must come
// before m_iHeadX changes, or the old head would stay on screen.
void PlayHeadMarker::setHeadX (int x)
{
    if (x == m_iHeadX)
        return;
    repaint (getHeadBounds());
    m_iHeadX = x;
    repaint (getHeadBounds());
}

void PlayHeadMarker::paint (juce::Graphics& g)
{
    const auto head = getHeadBounds();
    if (m_image.isNull() || ! g.clipRegionIntersects (head))
        return;
    juce::Graphics::ScopedSaveState state (g);
    // Moving the origin lets the cached picture be drawn at 0, 0, so its key needs only the image
    // and the height, and a moving head can reuse it.
    g.setOrigin (head.getPosition());
    m_cache.draw (g, head.getWidth(), head.getHeight(), std::make_tuple (m_image.getPixelData(), head.getHeight()),
                  [this, head] (juce::Graphics& cached) { Picture::DrawInto (cached, m_image, head.withPosition (0, 0)); });
}

TimelineView::TimelineView() : m_pPlayer (CRFAudioPlayerManager::GetInstance()) {}

TimelineView::~TimelineView()
{
    // Listening ends first, so that no callback arrives while the parts below are taken down. The
    // slider is withdrawn from GuiManager while it still exists.
    m_listening.removeAll();
    if (auto* views = GuiManager::GetInstance())
    {
        views->withdrawSongPositionSlider (m_pSlider.get());
        views->withdrawEventTraveler (this);
    }
    removeMouseListener (this);
    m_scrollBar.removeMouseListener (this);
    // The animator belongs to the desktop and outlives this view, so fades still running on the
    // two members are cancelled, without jumping to their end state.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&m_dragIcon, false);
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&m_hint, false);
    removeAllChildren();
}

bool TimelineView::isSongLoaded (bool countLoading) const
{
    return m_pPlayer != nullptr && ! m_pPlayer->isSongEmpty (countLoading);
}

// Maps a time to a pixel in the window: p 15 in a window from 10 to 30 on 800 pixels gives 800 * 5
// / 20 = 200. An empty window or width gives 0 instead of a division by zero.
int TimelineView::MarkerX (double p, double s, double e, int w) noexcept
{
    const double d = e - s;
    if (d <= 0.0 || w <= 0)
        return 0;
    return (int) (w * (p - s) / d);
}

bool TimelineView::IsRivEza (const juce::File& file)
{
    return file.getFileExtension().equalsIgnoreCase (ActionFile::FileExtRivEza);
}

// Keeps the order of the drop, so the first path returned is the first usable one. Whether a
// file's type can be imported is not tested here.
juce::StringArray TimelineView::ImportablePaths (const juce::StringArray& files)
{
    juce::StringArray paths;
    for (const auto& path : files)
    {
        const juce::File file (path);
        if (file.isDirectory() || isRegularFile (file))
            paths.add (path);
    }
    return paths;
}

void TimelineView::customize()
{
    m_pTimeScale = std::make_unique<TimeScaleView>();
    m_pWaveform = std::make_unique<WaveformView>();
    // The program-change strip of the layer above when one is installed, else the empty lanes.
    m_pLanes = CreateAutoChangeView();
    if (m_pLanes == nullptr)
        m_pLanes = std::make_unique<AutoChangeLanes>();
    // addChildComponent leaves a child hidden; songChanged decides what is shown. The order of
    // adding is also the drawing order: the marker lies over these three views, the slider over
    // the marker and the scroll bar on top.
    for (TemplateView* view : { (TemplateView*) m_pTimeScale.get(), (TemplateView*) m_pWaveform.get(), (TemplateView*) m_pLanes.get() })
    {
        view->initialize();
        addChildComponent (view);
    }

    m_marker.setImage (Picture::Load ("SongPosition"));
    addChildComponent (m_marker);

    m_imgDragOff = Picture::Load ("DragSongIconOff");
    m_imgDragOn = Picture::Load ("DragSongIconOn");
    m_dragIcon.setImage (m_imgDragOff, juce::RectanglePlacement::centred);
    m_dragIcon.setSize (Picture::Width (m_imgDragOff), Picture::Height (m_imgDragOff));
    m_dragIcon.setInterceptsMouseClicks (false, false);
    addChildComponent (m_dragIcon);

    m_hint.setFont (FontManager::preferredFont1 (30.0f));
    m_hint.setJustificationType (juce::Justification::centredLeft);
    m_hint.setEditable (false);
    m_hint.setColour (juce::Label::textColourId, juce::Colour (TextColour));
    m_hint.setInterceptsMouseClicks (false, false);
    addChildComponent (m_hint);

    m_pSlider = std::make_unique<CRFSlider>();
    m_pSlider->SetImage (Picture::Load ("SongPositionButton"), {}, {}, true);
    m_pSlider->setSliderStyle (juce::Slider::LinearHorizontal);
    m_pSlider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    m_pSlider->setWantsKeyboardFocus (false);
    // A starting range only: update replaces it with the window's start and end, after which the
    // slider's value is a time in seconds.
    m_pSlider->setRange (0.0, 1.0, 0.0001);
    m_pSlider->setValue (0.0, juce::dontSendNotification);
    m_pSlider->setVelocityModeParameters (2.0, 3, 0.0, true);
    m_pSlider->addListener (this);
    addChildComponent (*m_pSlider);

    m_scrollBar.setColour (juce::ScrollBar::backgroundColourId, juce::Colours::black.withAlpha (0.95f));
    m_scrollBar.setColour (juce::ScrollBar::thumbColourId, juce::Colours::grey.darker (0.4f));
    m_scrollBar.addListener (this);
    m_scrollBar.addMouseListener (this, false);
    addChildComponent (m_scrollBar);

    if (auto* views = GuiManager::GetInstance())
    {
        views->setSongPositionSlider (m_pSlider.get());
        views->registerEventTraveler (this);
    }
    // With nested children included, a click on the ruler, the waveform or the lanes also reaches
    // mouseDown, in the coordinates of the child that was hit.
    addMouseListener (this, true);
    m_listening.add (m_pPlayer, this);
    m_listening.add (GuiManager::GetInstance(), this);

    // Called directly for the first layout, since a song may have been loaded before this view
    // began to listen.
    songChanged();
}

void TimelineView::resized()
{
    // A resize can come before customize has created the children.
    if (m_pTimeScale == nullptr)
        return;
    const int w = getWidth(), h = getHeight();
    const int hTS = Picture::Height (m_pTimeScale->getBackgroundImage());
    const int hAC = Picture::Height (m_pLanes->getBackgroundImage());
    m_pTimeScale->setBounds (0, 0, w, hTS);
    m_pTimeScale->resized();
    // The waveform takes the height the other two leave: with 200 in all, a ruler of 20 and lanes
    // of 30 it gets 150, starting at y 20.
    m_pWaveform->setBounds (0, hTS, w, h - hTS - hAC);
    m_pWaveform->resized();
    m_pLanes->setBounds (0, h - hAC, w, hAC);
    m_pLanes->resized();
    // The slider reaches 4 pixels past the left edge and 5 past the right. With a thumb 17 wide,
    // the label start below becomes -4 + 17 + 1 = 14.
    m_pSlider->setBounds (-4, 1, w + 9, 17);
    // The ruler's labels start right of the play head's cap where it rests at the window's start.
    m_pTimeScale->setLabelStart (m_pSlider->getX() + Picture::Width (m_pSlider->GetThumbImage()) + 1);
    m_scrollBar.setBounds (0, h - 15, w, 15);
    const int iw = m_dragIcon.getWidth(), ih = m_dragIcon.getHeight();
    m_dragIcon.setTopLeftPosition ((w - iw) / 2, (h - ih) / 2);
    m_hint.setBounds (m_dragIcon.getX() + iw - 212, m_dragIcon.getY(), w / 2, ih);
    m_marker.setBounds (0, 2, w, h - 15);
}

bool TimelineView::isMouseDownOnScrollBar() const
{
    return m_scrollBar.isVisible() && m_scrollBar.isMouseButtonDown();
}

void TimelineView::update()
{
    // A song that is still loading does not count here, so until it is ready only the hint text is
    // set and the position is not read.
    if (! isSongLoaded (false))
    {
        m_hint.setText (m_bImporting ? "Importing..." : "Drag Song Here", juce::dontSendNotification);
        return;
    }
    auto* views = GuiManager::GetInstance();
    if (views == nullptr)
        return;
    const double p = m_pPlayer->GetCurPositionAsSecond();
    const double s = views->getThumbnailStartTime(), e = views->getThumbnailEndTime();
    const double d = views->getThumbnailDisplayedTime();
    const int w = getWidth();

    if (s <= p && p <= e && w > 0)
    {
        m_marker.setVisible (true);
        m_pSlider->setVisible (true);
        m_marker.setHeadX (MarkerX (p, s, e, w));
        // Following is switched on once the head has passed the fraction kFollowFrom of the
        // window, unless the user is holding the scroll bar. With s 60, d 30 and p 75 the fraction
        // is 0.5.
        if (! m_bFollowing && d > 0.0 && (p - s) / d > kFollowFrom && ! isMouseDownOnScrollBar())
            m_bFollowing = true;
    }
    else
    {
        m_marker.setVisible (false);
        m_pSlider->setVisible (false);
        if (m_pPlayer->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying && m_bFollowing)
        {
            // Turns the page: the bar's start moves to the play head, and scrollBarMoved passes it
            // on as the window's start. Near the beginning it goes to exactly 0. The return
            // matters, because the code below would set the bar back to the old window.
            m_scrollBar.setCurrentRangeStart (p < 0.1 ? 0.0 : p, juce::sendNotificationAsync);
            return;
        }
    }

    m_scrollBar.setCurrentRange (s, d, juce::sendNotificationAsync);
    m_scrollBar.setSingleStepSize (m_scrollBar.getMaximumRangeLimit() / 10.0);
    // The range is set before the value, since the slider clamps a value to its range. An empty
    // window is left out, and an unchanged one is not set again.
    if (e > s && (m_pSlider->getMinimum() != s || m_pSlider->getMaximum() != e))
        m_pSlider->setRange (s, e, 0.0001);
    // Without a notification, because sliderValueChanged would otherwise seek the player to the
    // position just read from it.
    m_pSlider->setValue (p, juce::dontSendNotification);
}

void TimelineView::guiIdle20()
{
    // While nothing plays, update would pull the bar back to the stored window under the user's
    // hand.
    if (! m_bPlaying && isMouseDownOnScrollBar())
        return;
    update();
}

void TimelineView::scrollBarMoved (juce::ScrollBar*, double newStart)
{
    auto* views = GuiManager::GetInstance();
    if (views == nullptr)
        return;
    if (m_pPlayer != nullptr && m_pPlayer->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying)
    {
        const double p = m_pPlayer->GetCurPositionAsSecond();
        // Compared with the old window, before the new start is stored. A page turn started by
        // update passes here too: the head is outside the old window, so following ends, and
        // update switches it on again once the head is far enough into the new one.
        if (p < views->getThumbnailStartTime() || p > views->getThumbnailEndTime())
            m_bFollowing = false;
    }
    views->setThumbnailStartTime (newStart);
    refresh (false);
}

// Seeks to the clicked time, but only while the slider is hidden, which during a song means that
// the play head is outside the window. Presses on the scroll bar are left to the bar.
void TimelineView::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent == &m_scrollBar || m_scrollBar.isParentOf (e.eventComponent) || m_pSlider->isVisible())
        return;
    auto* views = GuiManager::GetInstance();
    const int w = getWidth();
    if (views == nullptr || m_pPlayer == nullptr || w <= 0 || ! isSongLoaded (false))
        return;
    const auto local = e.getEventRelativeTo (this);
    // The event may come from a child, so it was converted to this view first. A click at x 200 of
    // 600 in a window from 60 to 90 seeks to 60 + 200 / 600 * 30 = 70.
    m_pPlayer->SetCurPositionBySecond (views->getThumbnailStartTime() + (double) local.getMouseDownX() / w * views->getThumbnailDisplayedTime());
}

// Seeks from a press in another component's coordinates, where x 200 stands for the window's
// start. With a width of 600 and a window from 60 to 90, x 500 gives 60 + 300 / 600 * 30 = 75.
// Unlike mouseDown it also seeks while the slider is visible.
void TimelineView::mouseDownByOthers (const juce::MouseEvent& e)
{
    auto* views = GuiManager::GetInstance();
    const int w = getWidth();
    if (views == nullptr || m_pPlayer == nullptr || w <= 0)
        return;
    m_pPlayer->SetCurPositionBySecond (views->getThumbnailStartTime()
                                       + (e.getMouseDownX() - 200.0) / w * views->getThumbnailDisplayedTime());
}

void TimelineView::sliderValueChanged (juce::Slider* slider)
{
    if (slider != m_pSlider.get() || m_pPlayer == nullptr)
        return;
    // The slider's range is the window in seconds, so its value is the new position as it stands.
    // The update moves the marker at once instead of at the next idle call.
    m_pPlayer->SetCurPositionBySecond (slider->getValue());
    update();
}

void TimelineView::OnRFAudioPlayerManagerSongChanged (CRFAudioPlayerManager*)
{
    // The callback may run off the message thread, and songChanged works on components, so the
    // work is posted.
    postCommandMessage (kSongChanged);
    refresh (true);
}

void TimelineView::OnRFAudioPlayerPlayingStatusChanged (CRFAudioPlayerManager* player, int status)
{
    // Events from several threads may arrive out of order: the player's status now decides.
    juce::ignoreUnused (status);
    if (player != nullptr && player->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying)
    {
        m_bPlaying = true;
        // Each start of playback follows the head again, even if the user had scrolled away
        // before. A stop leaves the flag as it is.
        m_bFollowing = true;
    }
    else
    {
        m_bPlaying = false;
    }
}

// Runs on the message thread, after the code that posted the number has returned. That lets the
// drop warning open outside the drop callback.
void TimelineView::commandMessageReceived (int number)
{
    switch (number)
    {
        case kSongChanged: songChanged(); break;
        case kAboutOrWelcome: fadeHint(); break;
        case kDropWarning:
            DialogManager::alertMessage (juce::MessageBoxIconType::WarningIcon, "More than 2 files selected",
                                         "Please drag a song only");
            break;
        default: break;
    }
}

void TimelineView::songChanged()
{
    auto* views = GuiManager::GetInstance();
    const double length = m_pPlayer != nullptr ? m_pPlayer->GetTotalTimeAsSecond() : 0.0;
    // The lower bound keeps the bar's range from being empty when there is no song and the length
    // is 0. Nothing is notified here, so resetting the bar does not move the window through
    // scrollBarMoved.
    m_scrollBar.setRangeLimits (0.0, juce::jmax (length, 0.001), juce::dontSendNotification);
    m_scrollBar.setCurrentRange (0.0, views != nullptr ? views->getThumbnailDisplayedTime() : 100.0, juce::dontSendNotification);
    m_scrollBar.setSingleStepSize (length / 10.0);
    m_scrollBar.setAutoHide (true);

    // A loading song counts here, so the hint gives way to the song layout before the song is
    // ready.
    const bool loaded = isSongLoaded (true);
    for (juce::Component* c : { (juce::Component*) m_pTimeScale.get(), (juce::Component*) m_pWaveform.get(),
                                (juce::Component*) m_pLanes.get(), (juce::Component*) m_pSlider.get(),
                                (juce::Component*) &m_scrollBar, (juce::Component*) &m_marker })
        c->setVisible (loaded);
    m_dragIcon.setVisible (! loaded);
    m_hint.setVisible (! loaded);
    // fadeHint may have left the icon and the hint transparent, so both get their full opacity
    // back.
    m_dragIcon.setAlpha (1.0f);
    m_hint.setAlpha (1.0f);
    m_hint.setColour (juce::Label::textColourId, juce::Colour (TextColour));
    m_dragIcon.setImage (m_imgDragOff, juce::RectanglePlacement::centred);
    // Cleared before update, which picks the hint text by this flag.
    m_bImporting = false;
    update();
    repaint();
}

// Fades the drop hint out while the welcome or about view is shown and back in afterwards. It
// comes back only without a song, loading ones included, or it would appear over the song's views.
void TimelineView::fadeHint()
{
    auto* views = GuiManager::GetInstance();
    if (views == nullptr)
        return;
    auto& animator = juce::Desktop::getInstance().getAnimator();
    if (views->isWelcomeToRiffoloShown() || views->isAboutShown())
    {
        animator.fadeOut (&m_dragIcon, 1000);
        animator.fadeOut (&m_hint, 1000);
    }
    else if (! isSongLoaded (true))
    {
        animator.fadeIn (&m_dragIcon, 2000);
        animator.fadeIn (&m_hint, 2000);
    }
}

void TimelineView::paint (juce::Graphics& g)
{
    // With a song the ruler, the waveform and the lanes cover the whole view.
    if (m_pWaveform == nullptr || ! m_pWaveform->isVisible())
        TemplateView::paint (g);
}

void TimelineView::paintOverChildren (juce::Graphics& g)
{
    // The frame belongs to the empty view; with a song ready, nothing is drawn over the children.
    if (isSongLoaded (false))
        return;
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawRect (getLocalBounds(), 3);
}

bool TimelineView::isInterestedInFileDrag (const juce::StringArray& files)
{
    auto* views = GuiManager::GetInstance();
    // The empty list is refused first because the first entry is read below.
    if (files.isEmpty() || (views != nullptr && views->isWelcomeToRiffoloShown()))
        return false;
    // The first entry decides; a folder is imported whole.
    const juce::File first (files[0]);
    return first.isDirectory() || CRFUtilities::IsFileAcceptableForType (first, CRFLibUtilities::kTypeMusic);
}

void TimelineView::fileDragEnter (const juce::StringArray&, int, int)
{
    m_hint.setColour (juce::Label::textColourId, juce::Colour (SelectedColour));
    m_dragIcon.setImage (m_imgDragOn, juce::RectanglePlacement::centred);
}

void TimelineView::fileDragExit (const juce::StringArray&)
{
    m_hint.setColour (juce::Label::textColourId, juce::Colour (TextColour));
    m_dragIcon.setImage (m_imgDragOff, juce::RectanglePlacement::centred);
}

// Replaces the current song with the dropped one. Highlight, old song and hint text are dealt with
// before the import begins. More than one entry only brings up a warning; the drop still goes on.
void TimelineView::filesDropped (const juce::StringArray& files, int, int)
{
    fileDragExit (files);
    notifyStateUpdated ("FilesDropped");
    if (files.size() > 1)
        postCommandMessage (kDropWarning);

    if (m_pPlayer != nullptr && isSongLoaded (false))
    {
        if (m_pPlayer->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying)
            m_pPlayer->Stop();
        if (auto* take = m_pPlayer->GetRecording(); take != nullptr && take->GetRecordingStatus() == 2)
            take->StopRecording();
        // Playback and a take with status 2 are stopped before the song is cleared. The clearing
        // is needed because importDropped sets the imported song only if the player is empty.
        m_pPlayer->ClearSong();
    }
    // Set after the song is cleared, so that update takes its branch without a song and shows the
    // importing text.
    m_bImporting = true;
    update();
    repaint();

    const auto paths = ImportablePaths (files);
    if (paths.isEmpty())
    {
        importFailed();
        return;
    }
    // This is the first usable path, which need not be the first one dropped: a pipe followed by
    // a.wav leaves a.wav.
    const juce::File first (paths[0]);
    // A file of this kind is opened by ActionFile instead of being imported, and the other dropped
    // paths are then ignored.
    if (IsRivEza (first))
    {
        ActionFile().openRecentJam (first);
        if (! isSongLoaded (true))
            importFailed();
        return;
    }
    importDropped (paths);
}

// Imports the paths, makes the result the player's song and records it in the recent lists. One
// folder among the paths is enough to send the whole drop, plain files included, through the
// folder importer.
void TimelineView::importDropped (const juce::StringArray& paths)
{
    bool anyFolder = false;
    for (const auto& path : paths)
        anyFolder = anyFolder || juce::File (path).isDirectory();

    // A null id means that the import has nothing to show; in that case no song is looked up
    // below.
    juce::Uuid shown = juce::Uuid::null();
    if (anyFolder)
    {
        DroppedFolderImporter importer (paths);
        importer.Perform();
        shown = importer.GetItemToShow();
    }
    else
    {
        auto* library = CRFLibraryManager::GetInstance();
        auto* list = library != nullptr ? library->GetLibraryByID (CRFLibraryManager::kListAllMusic, nullptr, true) : nullptr;
        CRFPathListImporter importer (paths, list);
        importer.perform();
        shown = importer.GetItemToShow();
    }
    // The imported song the library shows becomes the song, unless the import already set one.
    if (! shown.isNull() && m_pPlayer != nullptr && m_pPlayer->isSongEmpty (true))
        if (auto song = CRFPlayerSongLibrary::FindSong (shown, shown))
            m_pPlayer->SetSong (song, false);

    // A song that is still loading counts as success. If there is none at all, the hint returns
    // and the recent lists stay unchanged.
    if (! isSongLoaded (true))
    {
        importFailed();
        return;
    }
    if (auto* settings = StoredSettings::getInstance())
    {
        const juce::File first (paths[0]);
        // Only the first path is recorded. A folder goes into the general list but not into the
        // list of audio files.
        if (! first.isDirectory())
            settings->recentAudioFiles.addFile (first);
        settings->recentFiles.addFile (first);
        settings->flush();
    }
    if (auto* commands = CommandManager::GetInstance())
        commands->menuItemsChanged();
}

// Clearing the flag before update turns the hint from the importing text back into the invitation
// to drag a song.
void TimelineView::importFailed()
{
    m_bImporting = false;
    update();
    repaint();
}
} // namespace Riffolo
