// The song player's views in the running program, on generated songs: the transport bar, the time
// display, tempo and pitch, the song window, song drops, and screenshots at both scales.
#include "testing/audio/PlayerTestUtil.h"
#include "testing/ui/player/FooterViewTestAccess.h"
#include "testing/ui/player/OverlayViewTestAccess.h"
#include "testing/ui/player/PlayerViewTestAccess.h"
#include "testing/ui/player/RecordingCountViewTestAccess.h"
#include "testing/ui/player/SongStatusViewTestAccess.h"
#include "testing/ui/player/TempoPitchViewTestAccess.h"
#include "testing/ui/player/ThumbnailTestAccess.h"
#include "testing/ui/player/TimeScaleViewTestAccess.h"
#include "testing/ui/player/TimelineViewTestAccess.h"
#include "testing/ui/player/WaveformViewTestAccess.h"
#include "app/ActionFile.h"
#include "app/CommandManager.h"
#include "audio/player/CRFAudioPlayerManager.h"
#include "audio/recording/CRFTemporaryFolder.h"
#include "library/CRFLibraryManager.h"
#include "library/TimeConverter.h"
#include "ui/core/GuiManager.h"
#include "testing/ui/core/GuiManagerTestAccess.h"
#include "ui/main/PreviewController.h"
#include "ui/player/ArtworkView.h"
#include "ui/player/FileImageComponent.h"
#include "ui/player/FooterView.h"
#include "ui/player/OverlayView.h"
#include "ui/player/RecordingCountView.h"
#include "ui/player/PlaybackTime.h"
#include "ui/player/PlayerView.h"
#include "ui/player/SongInfoView.h"
#include "ui/player/SongStatusView.h"
#include "ui/player/TempoPitchView.h"
#include "ui/player/Thumbnail.h"
#include "ui/player/TimeScaleView.h"
#include "ui/player/TimelineView.h"
#include "ui/player/WaveformView.h"
#include "ui/toolkit/RFPicture.h"

#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "support/TempFolder.h"
#include "ui/main/RunningApp.h"
#include "testing/ui/toolkit/CRFTextButtonTestAccess.h"

#include <gtest/gtest.h>

#include <array>
#include <sys/stat.h>

using riffolo::test::WaitUntil;

namespace
{
// Records the workflow events with the player's status at that moment, then passes them on.
class RecordingDispatcher : public Riffolo::TaskDispatcher
{
public:
    explicit RecordingDispatcher (Riffolo::TaskDispatcher* real) : m_pReal (real) {}
    void stateUpdated (const juce::String& name) override
    {
        events.add (name + (CRFAudioPlayerManager::GetInstance()->GetPlayingStatus() == 2 ? ":playing" : ":idle"));
        if (m_pReal != nullptr)
            m_pReal->stateUpdated (name);
    }
    void stateUpdatedById (int id) override
    {
        if (m_pReal != nullptr)
            m_pReal->stateUpdatedById (id);
    }
    bool isStateGroup (const juce::String& group) override { return m_pReal != nullptr && m_pReal->isStateGroup (group); }
    bool isState (const juce::String& state) override { return m_pReal != nullptr && m_pReal->isState (state); }
    juce::StringArray events;

private:
    Riffolo::TaskDispatcher* m_pReal;
};

class PlayerViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        running.start();
        Riffolo::ActionHost::SetDialogs (&host);
        player = CRFAudioPlayerManager::GetInstance();
        views = GuiManager::GetInstance();
        commands = CommandManager::GetInstance();
        view = dynamic_cast<Riffolo::PlayerView*> (running.pane().GetPlayerView());
        ASSERT_NE (view, nullptr);
    }
    void TearDown() override
    {
        running.stop();
        Riffolo::ActionHost::SetDialogs (nullptr);
    }

    juce::File song (const char* name, int channels, double seconds)
    {
        return playertest::writeWav (folder / name, channels, (int) (seconds * playertest::kRate),
                                     [] (int frame, int channel) { return playertest::tone (channel == 0 ? 220.0 : 330.0, frame); });
    }
    void open (const juce::File& file)
    {
        host.chosen = file;
        commands->performAction (commands->getCommandID ("Open Audio File"));
        ASSERT_TRUE (WaitUntil ([this] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));
        // The welcome screen closes and its view is deleted on a later idle tick, which a loaded machine delays.
        ASSERT_TRUE (WaitUntil ([this] { return ! views->isWelcomeToRiffoloShown() && GuiManagerTestAccess::numRetiredViews (*views) == 0; }, 60000))
            << "welcome shown " << views->isWelcomeToRiffoloShown() << ", views waiting to be deleted " << GuiManagerTestAccess::numRetiredViews (*views);
        riffolo::test::RunPendingMessages();
    }
    void waitForWaveform()
    {
        auto& thumbnail = Riffolo::PlayerViewTestAccess::timeline (*view)->getWaveform()->getThumbnail();
        ASSERT_TRUE (WaitUntil ([&thumbnail] { return thumbnail.getTotalLength() > 0.0 && thumbnail.isFullyLoaded(); }, 60000));
    }

    riffolo::test::TempFolder folder;
    riffolo::test::ChoosingHost host;
    riffolo::test::RunningApp running;
    CRFAudioPlayerManager* player = nullptr;
    GuiManager* views = nullptr;
    CommandManager* commands = nullptr;
    Riffolo::PlayerView* view = nullptr;
};

double windowEnd() { return GuiManager::GetInstance()->getThumbnailEndTime(); }

// An MP3 of a short tone whose ID3 tag holds a front cover.
juce::File writeCoveredMp3 (const juce::File& file, const juce::Image& cover)
{
    const int frames = 3 * playertest::kRate;
    juce::AudioBuffer<float> tone (2, frames);
    for (int i = 0; i < frames; ++i)
        tone.setSample (0, i, 0.4f * (float) std::sin (i * 0.06)), tone.setSample (1, i, tone.getSample (0, i));
    const auto audio = file.getSiblingFile ("cover-audio.mp3");
    {
        juce::LAMEEncoderAudioFormat lame (juce::File ("/usr/bin/lame"));
        std::unique_ptr<juce::AudioFormatWriter> writer (
            lame.createWriterFor (audio.createOutputStream().release(), playertest::kRate, 2, 16, {}, 10));
        if (writer == nullptr)
            return {};
        writer->writeFromAudioSampleBuffer (tone, 0, frames);
    }
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (cover, png);

    juce::MemoryOutputStream body;
    body.writeByte (0); // Latin-1 texts
    body.write ("image/png", 10);
    body.writeByte (3); // front cover
    body.writeByte (0); // no description
    body.write (png.getData(), png.getDataSize());
    juce::MemoryOutputStream tag;
    tag.write ("ID3\x03\x00\x00", 6);
    const auto frameSize = (juce::uint32) body.getDataSize(), tagSize = frameSize + 10;
    for (int shift = 21; shift >= 0; shift -= 7)
        tag.writeByte ((char) ((tagSize >> shift) & 0x7f));
    tag.write ("APIC", 4);
    tag.writeIntBigEndian ((int) frameSize);
    tag.writeShort (0);
    tag << body.getMemoryBlock();

    juce::MemoryBlock encoded;
    audio.loadFileAsData (encoded);
    file.replaceWithData (tag.getData(), tag.getDataSize());
    file.appendData (encoded.getData(), encoded.getSize());
    audio.deleteFile();
    return file;
}
} // namespace

TEST_F (PlayerViewsTest, TransportBarFiresTheEventThenPerformsTheCommand)
{
    auto& footer = *Riffolo::PlayerViewTestAccess::footer (*view);
    footer.refresh (false);
    // Without a song nothing is live: stop waits for something to play, record follows its menu
    // item, which needs a song (the guitar alone is recorded from the menu).
    for (const char* id : { "FooterPlayPause", "FooterRewind", "FooterQuickRewind", "FooterForward", "FooterStop", "FooterPsrOnOff",
                            "FooterAutoChangeOnOff", "FooterRecording" })
        EXPECT_FALSE (footer.getButton (id)->isEnabled()) << id;
    EXPECT_FALSE (commands->isCommandActive (commands->getCommandID ("Recording")));
    EXPECT_FALSE (Riffolo::FooterViewTestAccess::zoomSlider (footer).isEnabled());
    EXPECT_EQ (Riffolo::FooterViewTestAccess::playbackTime (footer).getTimeLabel().getText(), "00:00.000");
    EXPECT_FALSE (Riffolo::FooterViewTestAccess::playbackTime (footer).getTimeLabel().isEnabled());

    open (song ("Long Tune.wav", 2, 90.0));
    RecordingDispatcher recorder (views->GetDispatcher());
    footer.setDispatcher (&recorder);
    footer.refresh (false);
    EXPECT_TRUE (footer.getButton ("FooterPlayPause")->isEnabled());
    EXPECT_TRUE (footer.getButton ("FooterRecording")->isEnabled());
    EXPECT_TRUE (commands->isCommandActive (commands->getCommandID ("Recording")));

    footer.getButton ("FooterPlayPause")->triggerClick();
    ASSERT_TRUE (WaitUntil ([this] { return player->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying; }));
    ASSERT_FALSE (recorder.events.isEmpty());
    EXPECT_EQ (recorder.events[0], "FooterPlayPause:idle");
    EXPECT_EQ (Riffolo::FooterView::commandFor ("FooterQuickRewind"), "Quick Rewind");

    footer.getButton ("FooterStop")->triggerClick();
    ASSERT_TRUE (WaitUntil ([this] { return player->GetPlayingStatus() == CRFAudioPlayerManager::kStatusStopped; }));
    EXPECT_EQ (recorder.events[1], "FooterStop:playing");
    footer.setDispatcher (views->GetDispatcher());
}

TEST_F (PlayerViewsTest, ASongOpenedBeforeTheFirstLoopIsNotCoveredByTheWelcome)
{
    // The launch posts the welcome; the song is opened before that message is handled.
    EXPECT_FALSE (views->isWelcomeToRiffoloShown());
    open (song ("Early Tune.wav", 2, 5.0));
    riffolo::test::RunPendingMessages();
    EXPECT_FALSE (views->isWelcomeToRiffoloShown());
}

TEST_F (PlayerViewsTest, TimeDisplayShowsAndSeeksThePosition)
{
    open (song ("Long Tune.wav", 2, 90.0));
    auto& time = Riffolo::FooterViewTestAccess::playbackTime (*Riffolo::PlayerViewTestAccess::footer (*view));
    auto& label = time.getTimeLabel();
    EXPECT_DOUBLE_EQ (label.getMaximum(), player->GetTotalTimeAsSecond());

    player->SetCurPositionBySecond (83.25);
    ASSERT_TRUE (WaitUntil ([&] { return std::abs (player->GetCurPositionAsSecond() - 83.25) < 1e-3; }));
    time.update();
    EXPECT_EQ (label.getText(), "01:23.250");

    struct Case
    {
        const char* typed;
        double seconds;
    };
    for (const auto& c : { Case { "1:23", 83.0 }, Case { "83.5", 83.5 }, Case { "99:00", 90.0 } })
    {
        label.showEditor();
        ASSERT_NE (label.getCurrentTextEditor(), nullptr);
        label.getCurrentTextEditor()->setText (c.typed, false);
        riffolo::test::PressKey (*label.getCurrentTextEditor(), juce::KeyPress (juce::KeyPress::returnKey));
        riffolo::test::RunPendingMessages();
        ASSERT_TRUE (WaitUntil ([&] { return std::abs (player->GetCurPositionAsSecond() - c.seconds) < 0.01; })) << c.typed;
        EXPECT_EQ (label.getText(), Riffolo::TimeConverter::ConvertSecondToTimeString2 (c.seconds, 3)) << c.typed;
    }
}

// The time is repainted every tick while a song plays: it paints the view's background behind its
// digits itself, so that no view under it is painted for them, and on the very pixels the view
// would give it. While it is edited the view's frame shows around it.
TEST_F (PlayerViewsTest, TheTimeDrawsItsOwnBackgroundOnThePixelsTheViewWouldGiveIt)
{
    open (song ("Long Tune.wav", 2, 90.0));
    auto& time = Riffolo::FooterViewTestAccess::playbackTime (*Riffolo::PlayerViewTestAccess::footer (*view));
    auto& label = time.getTimeLabel();
    player->SetCurPositionBySecond (83.25);
    ASSERT_TRUE (WaitUntil ([&] { return std::abs (player->GetCurPositionAsSecond() - 83.25) < 1e-3; }));
    time.update();
    EXPECT_TRUE (label.isOpaque());

    for (const float scale : { 1.0f, 1.405f })
    {
        const auto own = time.createComponentSnapshot (time.getLocalBounds(), true, scale);
        label.setOpaque (false);
        const auto behind = time.createComponentSnapshot (time.getLocalBounds(), true, scale);
        label.setOpaque (true);
        ASSERT_EQ (own.getBounds(), behind.getBounds());
        int worst = 0;
        for (int y = 0; y < own.getHeight(); ++y)
            for (int x = 0; x < own.getWidth(); ++x)
            {
                const auto a = own.getPixelAt (x, y), b = behind.getPixelAt (x, y);
                worst = std::max ({ worst, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                    std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
            }
        EXPECT_LE (worst, 2) << "at scale " << scale;
    }
    riffolo::test::SaveScreenshot (time, "playback-time");

    // Clicked, it is edited inside the view's frame; committed, it is opaque again.
    riffolo::test::MouseGesture click (label);
    click.Down ({ 10, 10 });
    click.Up ({ 10, 10 });
    ASSERT_NE (label.getCurrentTextEditor(), nullptr);
    EXPECT_FALSE (label.isOpaque());
    riffolo::test::PressKey (*label.getCurrentTextEditor(), juce::KeyPress (juce::KeyPress::returnKey));
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (label.getCurrentTextEditor(), nullptr);
    EXPECT_TRUE (label.isOpaque());
}

TEST_F (PlayerViewsTest, TempoAndPitchEditorsStepToggleAndForgetOnSongChange)
{
    open (song ("Tune.wav", 2, 10.0));
    auto& status = *Riffolo::PlayerViewTestAccess::songStatus (*view);
    auto& tempo = Riffolo::SongStatusViewTestAccess::tempoPitch (status).getEditor (0);
    auto& pitch = Riffolo::SongStatusViewTestAccess::tempoPitch (status).getEditor (1);
    const auto click = [] (Riffolo::TempoPitchEditHolder& editor, int button) { editor.buttonClicked (&editor.getButton (button)); };
    using H = Riffolo::TempoPitchEditHolder;
    const auto cents = [] (const char* number) { return juce::String (number) + juce::String::fromUTF8 ("\xc2\xa2"); };

    struct Step
    {
        int button;
        const char* shown;
    };
    for (const auto& s : { Step { H::kDown, "90%" }, Step { H::kUp, "100%" }, Step { H::kUp, "110%" }, Step { H::kUp, "120%" } })
    {
        click (tempo, s.button);
        EXPECT_EQ (Riffolo::TempoPitchEditHolderTestAccess::valueLabel (tempo).getText(), s.shown);
    }
    EXPECT_EQ (tempo.getButton (H::kUp).GetState(), 1);
    click (tempo, H::kZero);
    EXPECT_EQ (Riffolo::TempoPitchEditHolderTestAccess::valueLabel (tempo).getText(), "100%");
    click (tempo, H::kZero);
    EXPECT_EQ (Riffolo::TempoPitchEditHolderTestAccess::valueLabel (tempo).getText(), "120%");
    EXPECT_NEAR (player->GetTempoRatio(), 1.2, 1e-9);

    for (const auto& [v, down, up] : { std::tuple { 100, 90, 110 }, { 95, 90, 100 }, { 150, 140, 150 }, { 50, 50, 60 } })
    {
        EXPECT_EQ (Riffolo::TempoEditHolder::StepDown (v), down) << v;
        EXPECT_EQ (Riffolo::TempoEditHolder::StepUp (v), up) << v;
    }
    for (const auto& [v, down, up] : { std::tuple { 100, 0, 200 }, { 150, 100, 200 }, { 0, -100, 100 }, { -50, -100, 0 }, { -500, -500, -400 }, { 500, 400, 500 } })
    {
        EXPECT_EQ (Riffolo::PitchEditHolder::StepDown (v), down) << v;
        EXPECT_EQ (Riffolo::PitchEditHolder::StepUp (v), up) << v;
    }
    click (pitch, H::kUp);
    EXPECT_EQ (Riffolo::TempoPitchEditHolderTestAccess::valueLabel (pitch).getText(), cents ("+100"));
    EXPECT_NEAR (player->GetPitchRatio(), std::pow (2.0, 100.0 / 1200.0), 1e-9);
    click (pitch, H::kUp);
    EXPECT_EQ (Riffolo::TempoPitchEditHolderTestAccess::valueLabel (pitch).getText(), cents ("+200"));
    // The shown text reads back as its number: the down button steps from it.
    click (pitch, H::kDown);
    EXPECT_EQ (Riffolo::TempoPitchEditHolderTestAccess::valueLabel (pitch).getText(), cents ("+100"));
    Riffolo::TempoPitchEditHolderTestAccess::valueLabel (pitch).setText (cents ("-250"), true);
    EXPECT_EQ (Riffolo::TempoPitchEditHolderTestAccess::valueLabel (pitch).getText(), cents ("-250"));
    EXPECT_NEAR (player->GetPitchRatio(), std::pow (2.0, -250.0 / 1200.0), 1e-9);
    for (const auto& [value, shown] : { std::pair { 100.0, "+100" }, { 0.0, "0" }, { -50.0, "-50" }, { -500.0, "-500" }, { 12.5, "+12.50" } })
        EXPECT_EQ (Riffolo::PitchEditHolder::PitchText (value), cents (shown)) << value;

    // Typed values are clamped.
    Riffolo::TempoPitchEditHolderTestAccess::valueLabel (tempo).setText ("200", true);
    EXPECT_EQ (Riffolo::TempoPitchEditHolderTestAccess::valueLabel (tempo).getText(), "150%");

    // After a song change the zero button at 100 % stays at 100 %.
    click (tempo, H::kZero);
    click (tempo, H::kZero);
    open (song ("Other Tune.wav", 2, 10.0));
    ASSERT_TRUE (WaitUntil ([&] { return Riffolo::TempoPitchEditHolderTestAccess::rememberedRatio (tempo) == 1.0; }));
    player->SetTempoRatio (1.0);
    click (tempo, H::kZero);
    EXPECT_EQ (Riffolo::TempoPitchEditHolderTestAccess::valueLabel (tempo).getText(), "100%");
}

TEST_F (PlayerViewsTest, SongWindowZoomRulerAndMarker)
{
    // Thumbnail zoom: f = 0 shows everything, 0.4 shows 39.05 % of the rest, 1 shows 4.76 %.
    for (const auto& [f, end] : { std::pair { 0.0, 100.0 }, { 0.4, 39.047619 }, { 1.0, 4.761905 }, { -0.5, 100.0 } })
        EXPECT_NEAR (Riffolo::Thumbnail::EndForZoom (f, 0.0, 100.0), end, 1e-5) << f;

    // Ruler marks: (second, window seconds, span) -> tick and label.
    using T = Riffolo::TimeScaleView;
    struct Mark
    {
        int i, n;
        double span;
        T::Tick tick;
        T::Label label;
    };
    for (const auto& m : { Mark { 0, 20, 20.0, T::Tick::longTick, T::Label::strong }, Mark { 5, 20, 20.0, T::Tick::shortTick, T::Label::strong },
                           Mark { 10, 20, 20.0, T::Tick::shortTick, T::Label::strong }, Mark { 7, 20, 20.0, T::Tick::shortTick, T::Label::none },
                           Mark { 120, 200, 200.0, T::Tick::longTick, T::Label::strong }, Mark { 90, 200, 200.0, T::Tick::shortTick, T::Label::weak },
                           Mark { 70, 200, 200.0, T::Tick::shortTick, T::Label::none }, Mark { 75, 200, 200.0, T::Tick::none, T::Label::none },
                           Mark { 45, 100, 100.0, T::Tick::shortTick, T::Label::weak }, Mark { 30, 100, 100.0, T::Tick::longTick, T::Label::strong } })
    {
        const auto got = T::MarkFor (m.i, m.n, m.span);
        EXPECT_EQ (got.tick, m.tick) << m.i << " of " << m.n;
        EXPECT_EQ (got.label, m.label) << m.i << " of " << m.n;
    }
    EXPECT_EQ (Riffolo::TimelineView::MarkerX (5.0, 0.0, 10.0, 600), 300);
    EXPECT_EQ (Riffolo::TimelineView::MarkerX (5.0, 3.0, 3.0, 600), 0);

    // A 3-minute song opens at zoom 0.4 (0 to about 70.3 s); the slider follows without an echo.
    open (song ("Three Minutes.wav", 2, 180.0));
    waitForWaveform();
    EXPECT_DOUBLE_EQ (views->getThumbnailZoomFactor(), 0.4);
    EXPECT_NEAR (windowEnd(), 70.29, 0.01);

    // The ruler's labels start right of the play head's cap resting at the window's start; the
    // ruler at the song's start, and over a window whose last label would run past the end.
    auto& timeline = *Riffolo::PlayerViewTestAccess::timeline (*view);
    auto& head = timeline.getPositionSlider();
    EXPECT_GE (Riffolo::TimeScaleViewTestAccess::labelStart (*Riffolo::TimelineViewTestAccess::timeScale (timeline)),
               head.getX() + Riffolo::Picture::Width (head.GetThumbImage()));
    riffolo::test::SaveScreenshots ("ruler", [&] (float scale) {
        std::vector<juce::Image> shots;
        for (auto end : { 70.29, 20.55 })
        {
            views->setThumbnailStartEndTime (0.0, end);
            riffolo::test::RunPendingMessages();
            timeline.refresh (false);
            shots.push_back (riffolo::test::Render (timeline, scale).getClippedImage (
                juce::Rectangle<int> (timeline.getWidth(), 60) * scale));
        }
        return riffolo::test::ContactSheet (shots);
    });
    views->setThumbnailZoomFactor (0.4);
    riffolo::test::RunPendingMessages();
    auto& footer = *Riffolo::PlayerViewTestAccess::footer (*view);
    riffolo::test::RunPendingMessages();
    EXPECT_DOUBLE_EQ (Riffolo::FooterViewTestAccess::zoomSlider (footer).getValue(), 0.4);
    commands->performAction (commands->getCommandID ("Zoom In"));
    riffolo::test::RunPendingMessages();
    EXPECT_NEAR (views->getThumbnailZoomFactor(), 0.5, 1e-9);
    EXPECT_NEAR (Riffolo::FooterViewTestAccess::zoomSlider (footer).getValue(), 0.5, 1e-9);

    // A loop and "Zoom Loop Area".
    player->EnableAB (true);
    player->SetABStartPositionBySecond (20.0);
    player->SetABEndPositionBySecond (30.0, false);
    commands->performAction (commands->getCommandID ("Zoom Loop Area"));
    EXPECT_NEAR (views->getThumbnailStartTime(), 20.0, 1e-3);
    EXPECT_NEAR (windowEnd(), 30.0, 1e-3);

    // Vertical drags zoom by 0.04 per event and keep the start.
    auto& wave = *Riffolo::PlayerViewTestAccess::timeline (*view)->getWaveform();
    views->setThumbnailZoomFactor (0.4);
    const double start = views->getThumbnailStartTime();
    riffolo::test::MouseGesture mouse (wave);
    mouse.Down ({ 100, 60 });
    for (int y = 59; y >= 52; --y)
        mouse.Drag ({ 100, y });
    EXPECT_EQ (Riffolo::WaveformViewTestAccess::gesture (wave), Riffolo::WaveformView::Gesture::vertical);
    mouse.Up ({ 100, 52 });
    // The first event starts the gesture and three points decide it: the last five zoom.
    EXPECT_NEAR (views->getThumbnailZoomFactor(), 0.4 + 5 * 0.04, 1e-9);
    EXPECT_DOUBLE_EQ (views->getThumbnailStartTime(), start);

    // A plain click switches the loop off and seeks.
    mouse.Down ({ 300, 40 });
    mouse.Up ({ 300, 40 });
    EXPECT_FALSE (player->IsABEnabled());
    const double clicked = wave.timeAt (300);
    EXPECT_TRUE (WaitUntil ([&] { return std::abs (player->GetCurPositionAsSecond() - clicked) < 0.05; })) << clicked;

    // Grab tolerance by zoom.
    EXPECT_DOUBLE_EQ (Riffolo::WaveformView::GrabTolerance (0.0), 2.0);
    EXPECT_DOUBLE_EQ (Riffolo::WaveformView::GrabTolerance (0.95), 0.2);
}

// Ruler labels over windows of every density: each 2 pixels right of its tick, the first clear of the
// resting play head, none running past the end, none closer than the spacing to the one before.
TEST (TimeRuler, LabelsClearThePlayHeadFitTheRulerAndNeverMeet)
{
    using T = Riffolo::TimeScaleView;
    struct Case
    {
        double start, end;
        int width;
        const char* first; // the first label, or "" for none
        const char* last;  // the last label
    };
    const Case cases[] {
        { 0.0, 20.0, 770, "0:00", "0:15" },    { 0.0, 200.0, 770, "0:00", "3:00" },   { 0.0, 10.0, 210, "0:00", "0:08" },
        { 0.0, 1000.0, 770, "0:00", "16:00" }, { 3590.0, 3650.0, 770, "1:00:00", "1:00:45" }, { 0.4, 12.4, 400, "0:01", "0:11" },
        { 0.0, 20.55, 770, "0:00", "0:15" },   { 0.0, 20.0, 5, "", "" },
    };
    constexpr int kLabelStart = 10;
    const auto font = T::LabelFont();
    for (const auto& c : cases)
    {
        const auto labels = T::PlaceLabels (c.start, c.end, c.width, kLabelStart, font);
        const juce::String where = juce::String (c.start) + ".." + juce::String (c.end) + " over " + juce::String (c.width);
        ASSERT_EQ (labels.empty(), juce::String (c.first).isEmpty()) << where;
        if (labels.empty())
            continue;
        EXPECT_EQ (labels.front().text, c.first) << where;
        EXPECT_EQ (labels.back().text, c.last) << where;
        int previousRight = -1000;
        for (const auto& label : labels)
        {
            const int right = label.x + (int) std::ceil (font.getStringWidthFloat (label.text));
            EXPECT_GE (label.x, kLabelStart) << where << " " << label.text;
            EXPECT_LE (right, c.width - T::kLabelEndGap) << where << " " << label.text;
            EXPECT_GE (label.x, previousRight + T::kLabelSpacing) << where << " " << label.text;
            previousRight = right;
        }
    }
    // Away from the play head's resting place a label keeps its tick's place.
    const auto plain = T::PlaceLabels (0.0, 20.0, 770, kLabelStart, font);
    ASSERT_GE (plain.size(), 2u);
    EXPECT_EQ (plain[0].x, kLabelStart);
    EXPECT_EQ (plain[1].x, (int) (5.0 / 20.0 * 770) + 2);
}

// A take is named after its song with the date and time behind: a name too long for its label keeps
// that end in sight in every arrangement of the status column, and shows whole in the tooltip.
TEST_F (PlayerViewsTest, ALongSongNameKeepsItsEndInSight)
{
    const juce::String name ("Slow Blues in A Minor with Band 28 Dec 2026 2101");
    open (song ("Slow Blues in A Minor with Band 28 Dec 2026 2101.wav", 2, 20.0));
    waitForWaveform();
    auto& status = *Riffolo::PlayerViewTestAccess::songStatus (*view);
    auto& label = Riffolo::SongStatusViewTestAccess::songInfo (status).getNameLabel();
    const auto oldSize = status.getBounds();
    std::vector<juce::Image> shots[2];
    for (const auto& [height, arrangement] : { std::pair { 160, 0 }, { 260, 1 }, { 400, 2 } })
    {
        status.setSize (200, height);
        riffolo::test::RunPendingMessages();
        const auto shown = label.getText();
        EXPECT_TRUE (shown.startsWith ("Slow Blues")) << arrangement << " " << shown;
        EXPECT_TRUE (shown.endsWith ("2101")) << arrangement << " " << shown;
        EXPECT_EQ (label.FitKeepingEnds (shown), shown) << arrangement << " runs out of its label";
        EXPECT_EQ (shown == name, label.getTooltip().isEmpty()) << arrangement;
        if (shown != name)
        {
            EXPECT_TRUE (label.getTooltip().contains (name)) << arrangement;
        }
        for (int i = 0; i < 2; ++i)
            shots[i].push_back (riffolo::test::Render (status, riffolo::test::kScreenshotScales[i]));
    }
    riffolo::test::SaveScreenshots ("take-name", [&] (float scale) { return riffolo::test::ContactSheet (shots[scale == 1.0f ? 0 : 1]); });

    // A name that fits stays whole.
    status.setSize (200, 260);
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (label.FitKeepingEnds ("Slow Blues"), "Slow Blues");
    status.setBounds (oldSize);
    view->resized();
}

TEST_F (PlayerViewsTest, MonoSongShowsItsOnlyChannelAndShortSongsOpenWhole)
{
    open (song ("Mono.wav", 1, 45.0));
    waitForWaveform();
    auto& thumbnail = Riffolo::PlayerViewTestAccess::timeline (*view)->getWaveform()->getThumbnail();
    EXPECT_EQ (thumbnail.getNumChannels(), 1);
    EXPECT_EQ (Riffolo::ThumbnailTestAccess::drawnChannel (thumbnail), 0);
    EXPECT_DOUBLE_EQ (views->getThumbnailZoomFactor(), 0.0);
    EXPECT_NEAR (windowEnd(), 45.0, 0.01);
    // The tone is drawn: bright pixels near the middle row.
    thumbnail.setColour (juce::Colours::white);
    const auto image = riffolo::test::Render (thumbnail);
    int bright = 0;
    for (int x = 10; x < image.getWidth() - 10; ++x)
        bright += image.getPixelAt (x, image.getHeight() / 2 - 8).getBrightness() > 0.3f ? 1 : 0;
    EXPECT_GT (bright, image.getWidth() / 2);
}

TEST_F (PlayerViewsTest, DroppedFilesImportOrOpenAndFailuresClearTheHint)
{
    auto& timeline = *Riffolo::PlayerViewTestAccess::timeline (*view);
    const auto wav = song ("Dropped.wav", 2, 5.0);
    EXPECT_TRUE (timeline.isInterestedInFileDrag ({ wav.getFullPathName() }));
    EXPECT_FALSE (timeline.isInterestedInFileDrag ({ (folder / "notes.txt").getFullPathName() }));
    EXPECT_TRUE (Riffolo::TimelineView::IsRivEza (juce::File ("/x/JAM.RIVEZA")));

    // An audio file goes through the importer into the library and plays.
    timeline.filesDropped ({ wav.getFullPathName() }, 10, 10);
    ASSERT_TRUE (WaitUntil ([this] { return ! player->isSongEmpty (false); }));
    auto* library = CRFLibraryManager::GetInstance();
    auto* item = library->GetItem (player->GetSongID(), "Music", nullptr, true);
    ASSERT_NE (item, nullptr);

    // A Riv Eza of that song, written in capitals, opens as a Riv Eza.
    const auto jam = folder / "JAM.RIVEZA";
    ASSERT_TRUE (Riffolo::ActionFile::writeXmlDocument (*item->GetXml(), jam));
    timeline.filesDropped ({ jam.getFullPathName() }, 10, 10);
    ASSERT_TRUE (WaitUntil ([this] { return ! player->isSongEmpty (false) && ! player->IsBusy(); }));
    EXPECT_EQ (juce::File (player->GetSong()->GetPath()), wav);

    // An unreadable song leaves no song and no "Importing...".
    const auto broken = folder / "Broken.wav";
    broken.replaceWithText ("not a wave file");
    timeline.filesDropped ({ broken.getFullPathName() }, 10, 10);
    ASSERT_TRUE (WaitUntil ([this] { return player->isSongEmpty (true); }));
    riffolo::test::RunPendingMessages();
    EXPECT_FALSE (Riffolo::TimelineViewTestAccess::isImporting (timeline));
    timeline.update();
    EXPECT_EQ (Riffolo::TimelineViewTestAccess::hintLabel (timeline).getText(), "Drag Song Here");

    // A FIFO is left out before anything reads it.
    const auto fifo = folder / "pipe.wav";
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_TRUE (Riffolo::TimelineView::ImportablePaths ({ fifo.getFullPathName(), wav.getFullPathName() }).joinIntoString ("|")
                 == wav.getFullPathName());
}

TEST_F (PlayerViewsTest, RecordButtonAlternatesItsRowsWhileCountingIn)
{
    riffolo::test::TempFolder takes;
    CRFTemporaryFolder::SetRootForTests (takes.get());
    open (song ("Backing.wav", 2, 30.0));
    auto& footer = *Riffolo::PlayerViewTestAccess::footer (*view);
    auto& record = *footer.getButton ("FooterRecording");
    footer.refresh (false);
    EXPECT_EQ (CRFTextButtonTestAccess::blinkRow (record), -1);
    EXPECT_EQ (record.GetShownRow(), 0);

    commands->performAction (commands->getCommandID ("Recording"));
    ASSERT_TRUE (GuiManagerTestAccess::isRecordingCountViewShown (*views));
    // The bar notices the count-in on its own 200-ms tick.
    ASSERT_TRUE (WaitUntil ([&] { return CRFTextButtonTestAccess::blinkRow (record) == 1; }));
    EXPECT_EQ (record.GetState(), 0);

    // The lit row and the normal one take turns.
    int changes = 0, last = record.GetShownRow();
    ASSERT_TRUE (WaitUntil ([&] {
        const int row = record.GetShownRow();
        EXPECT_TRUE (row == 0 || row == 1) << row;
        changes += row != last ? 1 : 0;
        last = row;
        return changes >= 3;
    }, 5000));

    // Cancelled: the button stays on its row.
    auto* countIn = dynamic_cast<Riffolo::RecordingCountView*> (GuiManagerTestAccess::recordingCountView (*views));
    ASSERT_NE (countIn, nullptr);
    countIn->getCloseButton().triggerClick();
    ASSERT_TRUE (WaitUntil ([&] { return ! GuiManagerTestAccess::isRecordingCountViewShown (*views) && CRFTextButtonTestAccess::blinkRow (record) == -1; }));
    EXPECT_EQ (record.GetShownRow(), record.GetState());
    CRFTemporaryFolder::SetRootForTests ({});
}

TEST_F (PlayerViewsTest, PlaybackFollowsPageByPageFromNinetyFivePercent)
{
    open (song ("Three Minutes.wav", 2, 180.0));
    waitForWaveform();
    auto& timeline = *Riffolo::PlayerViewTestAccess::timeline (*view);
    const double d = views->getThumbnailDisplayedTime();
    ASSERT_NEAR (d, 70.29, 0.01);
    player->Play();
    ASSERT_TRUE (WaitUntil ([this] { return player->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying; }));
    ASSERT_TRUE (WaitUntil ([&] { return Riffolo::TimelineViewTestAccess::isFollowing (timeline); })) << "playback starts following";

    // Each step: the play position, then the window's start and the following after an update.
    // (With a sound device the position runs on a little: starts compare within 0.3 s.)
    struct Step
    {
        const char* what;
        double p, start;
        bool following;
    };
    const Step steps[] {
        { "in sight", 30.0, 0.0, true },
        { "past the end: the window jumps to p, and the jump stops following", 100.0, 100.0, false },
        { "below 95 % of the new window", 150.0, 100.0, false },
        { "past 95 %", 100.0 + 0.96 * d, 100.0, true },
        { "before the start, below 0.1 s: the window goes to 0", 0.05, 0.0, false },
        { "in sight again, below 95 %", 0.5 * d, 0.0, false },
        { "past 95 %", 0.97 * d, 0.0, true },
    };
    for (const auto& step : steps)
    {
        player->SetCurPositionBySecond (step.p);
        ASSERT_TRUE (WaitUntil ([&] { return std::abs (player->GetCurPositionAsSecond() - step.p) < 0.3 && ! player->IsBusy(); }))
            << step.what;
        // The view manager's ticks may have seen the seek first: all of them have run by now.
        riffolo::test::RunPendingMessages();
        timeline.update();
        riffolo::test::RunPendingMessages();
        EXPECT_NEAR (views->getThumbnailStartTime(), step.start, 0.3) << step.what;
        EXPECT_EQ (Riffolo::TimelineViewTestAccess::isFollowing (timeline), step.following) << step.what;
        EXPECT_EQ (timeline.getMarker().isVisible(), step.p >= views->getThumbnailStartTime() && step.p <= windowEnd()) << step.what;
    }

    // Dragged out of sight by the user during playback: a drag moves the bar in many steps, and the
    // first step that finds the play position outside the window stops the following; then no
    // jump brings it back.
    auto& bar = timeline.getScrollBar();
    bar.setCurrentRangeStart (100.0, juce::sendNotificationSync);
    EXPECT_TRUE (Riffolo::TimelineViewTestAccess::isFollowing (timeline)) << "the play position was in the window the bar left";
    bar.setCurrentRangeStart (105.0, juce::sendNotificationSync);
    EXPECT_FALSE (Riffolo::TimelineViewTestAccess::isFollowing (timeline));
    timeline.update();
    riffolo::test::RunPendingMessages();
    EXPECT_NEAR (views->getThumbnailStartTime(), 105.0, 1e-6);
    EXPECT_FALSE (timeline.getMarker().isVisible());
    player->Stop();
}

TEST_F (PlayerViewsTest, DropHintFadesOutUnderTheAboutViewAndBackWithoutASong)
{
    auto& timeline = *Riffolo::PlayerViewTestAccess::timeline (*view);
    auto& hint = Riffolo::TimelineViewTestAccess::hintLabel (timeline);
    auto& animator = juce::Desktop::getInstance().getAnimator();
    views->setWelcomeToRiffoloShown (false, true);
    ASSERT_TRUE (WaitUntil ([&] { return hint.isVisible() && hint.getAlpha() == 1.0f && ! animator.isAnimating (&hint); }, 5000));
    ASSERT_TRUE (Riffolo::TimelineViewTestAccess::dragIcon (timeline).isVisible());

    views->setAboutShown (true, true);
    riffolo::test::RunPendingMessages();
    // Gone at once, its picture fading over a second.
    EXPECT_FALSE (hint.isVisible());
    EXPECT_FALSE (Riffolo::TimelineViewTestAccess::dragIcon (timeline).isVisible());
    EXPECT_TRUE (animator.isAnimating (&hint));
    ASSERT_TRUE (WaitUntil ([&] { return ! animator.isAnimating (&hint); }, 5000));

    views->setAboutShown (false, true);
    riffolo::test::RunPendingMessages();
    EXPECT_TRUE (hint.isVisible());
    EXPECT_LT (hint.getAlpha(), 1.0f) << "it fades in";
    ASSERT_TRUE (WaitUntil ([&] { return hint.getAlpha() == 1.0f && Riffolo::TimelineViewTestAccess::dragIcon (timeline).getAlpha() == 1.0f; }, 5000));

    // With a song the hint stays away when the about view goes.
    open (song ("Tune.wav", 2, 5.0));
    views->setAboutShown (true, true);
    riffolo::test::RunPendingMessages();
    views->setAboutShown (false, true);
    riffolo::test::RunPendingMessages();
    EXPECT_FALSE (hint.isVisible());
    EXPECT_FALSE (Riffolo::TimelineViewTestAccess::dragIcon (timeline).isVisible());
}

TEST_F (PlayerViewsTest, EmbeddedCoverReachesTheArtworkAndTheMirror)
{
    juce::Image cover (juce::Image::RGB, 60, 40, true);
    juce::Graphics (cover).fillAll (juce::Colours::red);
    const auto mp3 = writeCoveredMp3 (folder / "Covered.mp3", cover);
    ASSERT_TRUE (mp3.existsAsFile()) << "no MP3 encoder";

    auto& status = *Riffolo::PlayerViewTestAccess::songStatus (*view);
    auto& box = Riffolo::SongStatusViewTestAccess::artwork (status).getImageBox();
    EXPECT_FALSE (box.isShowingPicture());
    open (mp3);
    ASSERT_TRUE (WaitUntil ([&] { return box.isShowingPicture() && Riffolo::SongStatusViewTestAccess::mirrorImage (status).getWidth() == 60; }, 20000));
    EXPECT_EQ (box.getLoadedImage().getHeight(), 40);
    EXPECT_EQ (Riffolo::SongStatusViewTestAccess::mirrorImage (status).getPixelAt (30, 20), juce::Colours::red);
    // The status column's mirror is drawn from it.
    status.setSize (200, 400);
    EXPECT_EQ (Riffolo::SongStatusViewTestAccess::arrangement (status), 2);
    riffolo::test::Render (status);
}

TEST_F (PlayerViewsTest, ACoverLargerThanTheLimitShowsThePlaceholder)
{
    juce::Image good (juce::Image::RGB, 60, 40, true);
    juce::Graphics (good).fillAll (juce::Colours::red);
    // Just past the side limit, and small to encode: the real threat (20 000 x 20 000 in a few
    // hundred kilobytes) is refused by its header the same way.
    juce::Image wide (juce::Image::RGB, 4097, 4, true);
    const auto first = writeCoveredMp3 (folder / "Good.mp3", good);
    const auto second = writeCoveredMp3 (folder / "Wide.mp3", wide);
    ASSERT_TRUE (first.existsAsFile() && second.existsAsFile()) << "no MP3 encoder";

    auto& status = *Riffolo::PlayerViewTestAccess::songStatus (*view);
    auto& box = Riffolo::SongStatusViewTestAccess::artwork (status).getImageBox();
    open (first);
    ASSERT_TRUE (WaitUntil ([&] { return box.isShowingPicture() && Riffolo::SongStatusViewTestAccess::mirrorImage (status).getWidth() == 60; }, 20000));

    // The next cover's outcome reaches the mirror either way: the picture or the placeholder.
    open (second);
    ASSERT_TRUE (WaitUntil ([&] { return Riffolo::SongStatusViewTestAccess::mirrorImage (status).getWidth() != 60; }, 20000));
    EXPECT_FALSE (box.isShowingPicture());
    EXPECT_FALSE (box.getLoadedImage().isValid());
    EXPECT_LT (Riffolo::SongStatusViewTestAccess::mirrorImage (status).getWidth(), 4097);
}

namespace
{
// Screenshots of every player state at both scales, and one contact sheet per scale.
class ContactSheet
{
public:
    // widths: the component's width at each scale (0 keeps it).
    void add (juce::Component& component, const juce::String& name, juce::Colour ground = juce::Colour (0xff202020),
              std::array<int, 2> widths = {})
    {
        riffolo::test::WaitForAnimationsToEnd();
        for (int i = 0; i < 2; ++i)
        {
            const float scale = i == 0 ? 1.0f : 1.405f;
            if (widths[(size_t) i] > 0)
            {
                component.setSize (widths[(size_t) i], component.getHeight());
                riffolo::test::RunPendingMessages();
            }
            const auto shot = component.createComponentSnapshot (component.getLocalBounds(), true, scale);
            juce::Image image (juce::Image::ARGB, shot.getWidth(), shot.getHeight(), true);
            {
                juce::Graphics g (image);
                g.fillAll (ground);
                g.drawImageAt (shot, 0, 0);
            }
            write (image, "player-" + name + (i == 0 ? "-1" : "-1.405"));
            m_aShots[i].push_back (image);
        }
    }
    void save()
    {
        for (int i = 0; i < 2; ++i)
        {
            write (riffolo::test::ContactSheet (m_aShots[i]), i == 0 ? "player-contact-sheet-1" : "player-contact-sheet-1.405");
        }
    }

private:
    static void write (const juce::Image& image, const juce::String& name)
    {
        const auto file = riffolo::test::ScreenshotFolder().getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
    std::vector<juce::Image> m_aShots[2];
};

// A guitar phrase and a steady backing into the two traces.
void feedTraces (Riffolo::OverlayView& overlay)
{
    for (int i = 0; i < 400; ++i)
    {
        const int frames = 101;
        std::vector<float> a ((size_t) frames), b ((size_t) frames);
        const double envelope = std::exp (-0.02 * (i % 80)) * 0.9;
        for (int n = 0; n < frames; ++n)
        {
            a[(size_t) n] = (float) (envelope * std::sin ((i * frames + n) * 0.07));
            b[(size_t) n] = (float) (0.3 * std::sin ((i * frames + n) * 0.013) + 0.5 * a[(size_t) n]);
        }
        const float* guitar[2] { a.data(), a.data() };
        const float* master[2] { b.data(), b.data() };
        Riffolo::OverlayViewTestAccess::guitarTrace (overlay).guitarEffectRecording (guitar, 2, frames);
        Riffolo::OverlayViewTestAccess::masterTrace (overlay).masterOutputRecording (master, 2, frames);
    }
}
} // namespace

TEST_F (PlayerViewsTest, Screenshots)
{
    ContactSheet sheet;
    const auto shootPlayer = [this, &sheet] (const juce::String& name) {
        // The window's logical width at scale 1 (970) and on a 1920 x 1080 screen at 1.405 (1366).
        view->setSize (970, 200);
        riffolo::test::RunPendingMessages();
        sheet.add (*view, name, juce::Colour (0xff202020), { 970, 1366 });
        view->setSize (970, 200);
    };
    shootPlayer ("no-song");

    open (song ("Practice Tune.wav", 2, 150.0));
    waitForWaveform();
    player->EnableAB (true);
    player->SetABStartPositionBySecond (12.0);
    player->SetABEndPositionBySecond (24.0, false);
    player->SetCurPositionBySecond (15.5);
    ASSERT_TRUE (WaitUntil ([this] { return std::abs (player->GetCurPositionAsSecond() - 15.5) < 0.01; }));
    Riffolo::FooterViewTestAccess::playbackTime (*Riffolo::PlayerViewTestAccess::footer (*view)).update();
    Riffolo::PlayerViewTestAccess::timeline (*view)->update();
    shootPlayer ("song-loop");

    // The three arrangements of the status column.
    auto& status = *Riffolo::PlayerViewTestAccess::songStatus (*view);
    for (const auto& [height, arrangement] : { std::pair { 160, 0 }, { 260, 1 }, { 400, 2 } })
    {
        status.setSize (200, height);
        EXPECT_EQ (Riffolo::SongStatusViewTestAccess::arrangement (status), arrangement) << height;
        sheet.add (status, "status-" + juce::String (arrangement));
    }
    EXPECT_EQ (Riffolo::SongStatusView::ArrangementFor (149, 200), 0);
    EXPECT_EQ (Riffolo::SongStatusView::ArrangementFor (150, 200), 1);
    EXPECT_EQ (Riffolo::SongStatusView::ArrangementFor (300, 200), 2);
    view->resized();

    // Count-in: ready, then a number, over the main pane.
    Riffolo::RecordingCountView count;
    count.setSize (970, 680);
    count.setLeadInCount (6);
    count.startBeat (500);
    count.stopBeat();
    sheet.add (count, "count-in-ready", juce::Colour (0xff3a3a3a));
    for (int beat = 0; beat < 9; ++beat)
        count.beat();
    EXPECT_EQ (Riffolo::RecordingCountViewTestAccess::shownText (count), "3");
    sheet.add (count, "count-in-number", juce::Colour (0xff3a3a3a));

    // The recording overlay with traces, and the take preview panel, at their places' sizes.
    Riffolo::OverlayView overlay;
    overlay.setSize (770, 195);
    feedTraces (overlay);
    sheet.add (overlay, "overlay");
    Riffolo::PreviewController preview;
    preview.setSize (500, 100);
    sheet.add (preview, "take-preview");
    sheet.save();

    // The take preview's close button and close box fire one event.
    RecordingDispatcher log (nullptr);
    preview.setDispatcher (&log);
    for (auto* child : preview.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getComponentID() == "PreviewControllerExitClose")
            button->triggerClick();
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (log.events.joinIntoString (","), "PreviewControllerExitClose:idle,PreviewControllerExitClose:idle");
}

// The pitch editor as a user meets it: chosen with its selector, stepped with its buttons, its value
// shown with its unit inside the label.
TEST_F (PlayerViewsTest, PitchEditorShowsItsValueWithItsUnit)
{
    open (song ("Tune.wav", 2, 10.0));
    auto& tempoPitch = Riffolo::SongStatusViewTestAccess::tempoPitch (*Riffolo::PlayerViewTestAccess::songStatus (*view));
    auto& pitch = tempoPitch.getEditor (1);
    auto& window = running.window();
    riffolo::test::PeerMouse mouse (window);
    const auto click = [&] (juce::Component& target) {
        ASSERT_TRUE (target.isShowing());
        const auto centre = target.getLocalBounds().getCentre();
        juce::Desktop::setMousePosition (target.localPointToGlobal (centre));
        mouse.Move (target, centre);
        mouse.Down (target, centre);
        mouse.Up (target, centre);
        riffolo::test::RunPendingMessages();
    };

    click (Riffolo::TempoPitchViewTestAccess::selector (tempoPitch, 1));
    ASSERT_TRUE (pitch.isVisible());
    auto& label = Riffolo::TempoPitchEditHolderTestAccess::valueLabel (pitch);
    const auto fits = [&] {
        const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
        return label.getFont().getStringWidthFloat (label.getText()) <= (float) area.getWidth();
    };

    click (pitch.getButton (Riffolo::TempoPitchEditHolder::kUp));
    click (pitch.getButton (Riffolo::TempoPitchEditHolder::kUp));
    EXPECT_EQ (label.getText(), "+200" + juce::String::fromUTF8 ("\xc2\xa2"));
    EXPECT_TRUE (fits()) << label.getText();
    riffolo::test::SaveScreenshot (tempoPitch, "pitch-editor");

    for (int i = 0; i < 8; ++i)
        click (pitch.getButton (Riffolo::TempoPitchEditHolder::kDown));
    EXPECT_EQ (label.getText(), "-500" + juce::String::fromUTF8 ("\xc2\xa2"));
    EXPECT_TRUE (fits()) << label.getText();
    riffolo::test::SaveScreenshot (tempoPitch, "pitch-editor-lowest");
}

TEST_F (PlayerViewsTest, TicksWithNothingNewPaintNothingAndAPlayHeadStepOnlyItsStrips)
{
    open (song ("Three Minutes.wav", 2, 180.0));
    waitForWaveform();
    riffolo::test::RunPendingMessages();
    auto& window = running.window();
    auto& timeline = *Riffolo::PlayerViewTestAccess::timeline (*view);
    auto& slider = timeline.getPositionSlider();
    auto& time = Riffolo::FooterViewTestAccess::playbackTime (*Riffolo::PlayerViewTestAccess::footer (*view)).getTimeLabel();
    riffolo::test::RepaintRecorder dirty (window);
    // What the opening sets off after the waveform (the library's and the song view's updates) is
    // painted first: half a second without a repaint, however busy the machine.
    auto stillSince = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (WaitUntil ([&] {
        const auto now = juce::Time::getMillisecondCounter();
        if (! dirty.isEmpty())
        {
            dirty.clear();
            stillSince = now;
        }
        return now - stillSince >= 500;
    }));

    // Every tick a few times over, with the song standing still.
    dirty.clear();
    for (int round = 0; round < 5; ++round)
        for (int id = 0; id < 7; ++id)
            views->timerCallback (id);
    EXPECT_TRUE (dirty.isEmpty()) << dirty.areas().getBounds().toString();

    // A step of the play head: its old and new strips, the thumb's two places and the time.
    const auto thumbAt = [&] { return slider.getThumbBounds() + dirty.boundsOf (slider).getPosition(); };
    juce::RectangleList<int> allowed;
    const auto headAt = [&] { return timeline.getMarkerBounds() + dirty.boundsOf (timeline).getPosition(); };
    allowed.add (headAt());
    allowed.add (thumbAt());
    allowed.add (dirty.boundsOf (time));
    // Nothing moves for it: a component moved on screen asks the X server whether its window is
    // minimised and makes up a mouse move.
    struct MoveCounter : juce::ComponentListener
    {
        void componentMovedOrResized (juce::Component&, bool, bool) override { ++moves; }
        int moves = 0;
    } moved;
    timeline.getMarker().addComponentListener (&moved);
    const int headBefore = timeline.getMarkerX();
    player->SetCurPositionBySecond (20.0);
    ASSERT_TRUE (WaitUntil ([&] { return std::abs (player->GetCurPositionAsSecond() - 20.0) < 0.01 && ! player->IsBusy(); }));
    for (int id = 0; id < 7; ++id)
        views->timerCallback (id);
    riffolo::test::RunPendingMessages();
    timeline.getMarker().removeComponentListener (&moved);
    EXPECT_NE (timeline.getMarkerX(), headBefore);
    EXPECT_EQ (moved.moves, 0);
    allowed.add (headAt());
    allowed.add (thumbAt());
    ASSERT_FALSE (dirty.isEmpty());
    for (const auto& area : dirty.areas())
        EXPECT_TRUE (allowed.containsRectangle (area)) << area.toString() << " outside " << allowed.getBounds().toString();
    EXPECT_LT (dirty.areas().getBounds().getHeight(), timeline.getHeight() + 40) << "the ruler, the waveform and the time, not the window";
}
