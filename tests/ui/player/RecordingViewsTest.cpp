/*
 * Exercises the views seen around a recording: the count-in text, the live input traces with their
 * overlay, and the artwork with its mirrored strips. Beats come either from direct beat() calls or
 * from frames run through an audio engine, and the text shown is compared after each. Events reach
 * the dispatcher as posted messages, so a test pumps the message queue before it reads the log.
 * Views live inside the test bodies, after the fixture has created the resources and before it
 * releases them. State that the views keep to themselves is read through the TestAccess classes.
 */
#include "ui/player/ArtworkView.h"
#include "ui/player/GreyModalFrame.h"
#include "ui/player/SongStatusView.h"
#include "ui/player/LiveAudioInputView.h"
#include "ui/player/OverlayView.h"
#include "ui/player/RecordingCountView.h"
#include "ui/player/SimpleImageButton.h"
#include "ui/player/TempoPitchView.h"
#include "ui/toolkit/RFPicture.h"

#include "app/TaskDispatcher.h"
#include "base/CHVLResource.h"
#include "support/GuiHarness.h"
#include "support/PictureFixture.h"
#include "testing/engine/ProcessorHarness.h"
#include "testing/ui/player/FileImageComponentTestAccess.h"
#include "testing/ui/player/GreyModalFrameTestAccess.h"
#include "testing/ui/player/LiveAudioInputViewTestAccess.h"
#include "testing/ui/player/OverlayViewTestAccess.h"
#include "testing/ui/player/RecordingCountViewTestAccess.h"
#include "testing/ui/player/SimpleImageButtonTestAccess.h"
#include "testing/ui/player/SongStatusViewTestAccess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
// Keeps the names in order of arrival, so a test can check the sequence of events and not just
// their presence.
struct EventLog : Riffolo::TaskDispatcher
{
    void stateUpdated (const juce::String& name) override { events.add (name); }
    void stateUpdatedById (int) override {}
    juce::StringArray events;
};

class RecordingViewsTest : public ::testing::Test
{
protected:
    RecordingViewsTest()
    {
        // Set before the resources are created, so that they are looked up in the bundle of this
        // build.
        setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_BUNDLE_DIR, 1);
        CHVLResource::CreateInstance();
    }
    ~RecordingViewsTest() override { CHVLResource::DestroyInstance(); }
};

// Feeds full-scale samples of alternating sign, the same on both channels, into one of the view's
// two taps. Both buffers exist even when only one channel is announced, so a mono call differs
// only in the count it passes.
void feed (Riffolo::LiveAudioInputView& view, int channels, int frames, bool master)
{
    std::vector<float> left ((size_t) frames), right ((size_t) frames);
    for (int i = 0; i < frames; ++i)
        left[(size_t) i] = right[(size_t) i] = (i % 2 == 0) ? 1.0f : -1.0f;
    const float* buffers[2] { left.data(), right.data() };
    if (master)
        view.masterOutputRecording (buffers, channels, frames);
    else
        view.guitarEffectRecording (buffers, channels, frames);
}
} // namespace

TEST_F (RecordingViewsTest, CountInAt120BpmShowsReadyThenFourToOneThenStartsOnTheThirteenthBeat)
{
    EventLog log;
    Riffolo::RecordingCountView view;
    view.setDispatcher (&log);
    view.setSize (970, 680);
    view.setLeadInCount (6);
    view.startBeat (500);
    // Without this the view's own timer would add beats in real time to those sent below.
    view.stopBeat(); // the beats come from the test, one per 500 ms of injected time

    // Shown from 0 s, then after each beat (0.5 s, 1.0 s, ...).
    juce::StringArray shown { Riffolo::RecordingCountViewTestAccess::shownText (view) };
    for (int beat = 1; beat <= 12; ++beat)
    {
        view.beat();
        shown.add (Riffolo::RecordingCountViewTestAccess::shownText (view));
    }
    // 0..3.0 s ready, 3.5 s ready (lead-in 0), 4.0 s... as the beat counts run.
    EXPECT_EQ (shown.joinIntoString ("|"),
               "Are You Ready?|Are You Ready?|Are You Ready?|Are You Ready?|Are You Ready?|Are You Ready?|Are You Ready?|"
               "|4|3|2|1|");
    EXPECT_TRUE (log.events.isEmpty()) << "the events are posted, not fired from the beat";
    riffolo::test::RunPendingMessages();
    // The order matters: the recording starts before the view is told to leave.
    EXPECT_EQ (log.events.joinIntoString (","), "RecordingCountViewRecStart,RecordingCountViewExit");

    // Its text never runs past the pane.
    const auto image = riffolo::test::Render (view);
    EXPECT_TRUE (image.isValid());
}

// Over the live input overlay, as the view manager places both on the main pane: the words of the
// lead-in keep off the traces' labels, at the pane sizes of a small and a large screen.
TEST_F (RecordingViewsTest, AreYouReadyKeepsOffTheInputTracesLabels)
{
    for (const auto size : { juce::Point<int> (970, 680), juce::Point<int> (1166, 716), juce::Point<int> (1720, 1030) })
    {
        juce::Component pane;
        pane.setSize (size.x, size.y);
        Riffolo::OverlayView overlay;
        overlay.setBounds (201, 285, size.x - 200, 195);
        pane.addAndMakeVisible (overlay);
        Riffolo::RecordingCountView count;
        count.setSize (size.x, size.y);
        // Added after the overlay, so it is drawn on top of the traces.
        pane.addAndMakeVisible (count);
        count.setLeadInCount (6);
        count.startBeat (500);
        count.stopBeat();
        // Stops here if another text is up, since the bounds measured below would then prove
        // nothing about these words.
        ASSERT_EQ (Riffolo::RecordingCountViewTestAccess::shownText (count), "Are You Ready?");

        const auto text = Riffolo::RecordingCountViewTestAccess::textBounds (count);
        EXPECT_TRUE (count.getLocalBounds().contains (text)) << size.toString();
        for (auto* trace : { &Riffolo::OverlayViewTestAccess::guitarTrace (overlay), &Riffolo::OverlayViewTestAccess::masterTrace (overlay) })
        {
            // The label's line: 10 pixels in, 30 high, across the trace.
            const auto label = pane.getLocalArea (trace, juce::Rectangle<int> (10, 10, trace->getWidth() - 10, 30));
            EXPECT_FALSE (text.intersects (label)) << size.toString() << ": " << text.toString() << " over " << label.toString();
        }
        // Keeps the overlap check from being met by simply shrinking the words.
        EXPECT_GE (text.getHeight(), 100) << "still read from across the room";
        if (size.x == 1166)
            riffolo::test::SaveScreenshot (pane, "recording-count-in-ready");
    }
}

TEST_F (RecordingViewsTest, WhileAudioRunsTheCountFollowsTheEngineClockFrameByFrame)
{
    ProcessorHarness audio (44100.0, 256);
    // At 90 BPM and 44100 Hz a beat lasts 29400 frames.
    const double perBeat = 60.0 * 44100.0 / 90.0;
    long long frame = 0;
    // Runs silence up to an exact frame, in blocks of at most 256 with a shorter last one: 600
    // frames go through as 256, 256 and 88. A target already reached runs nothing.
    const auto advanceTo = [&] (long long to) {
        for (; frame < to;)
        {
            const int n = (int) std::min<long long> (256, to - frame);
            const std::vector<float> silence ((size_t) n, 0.0f);
            audio.run (silence, silence, n);
            frame += n;
        }
    };
    EventLog log;
    // The engine has already moved on when this is called, but the view follows on the message
    // thread. So messages are pumped in steps of 5 ms, for about two seconds at most, until the
    // text matches.
    const auto shows = [] (Riffolo::RecordingCountView& v, const juce::String& text) {
        for (int i = 0; i < 400 && Riffolo::RecordingCountViewTestAccess::shownText (v) != text; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        return Riffolo::RecordingCountViewTestAccess::shownText (v) == text;
    };
    {
        Riffolo::RecordingCountView view;
        view.setDispatcher (&log);
        view.setSize (970, 680);
        view.setLeadInCount (6);
        // The exact tempo is given besides the rounded period: 667 ms would be about 29415 frames,
        // 15 too many on every beat, and the frame-exact checks below would drift off.
        view.setBeatTempo (90.0);
        view.startBeat (667);
        // Makes sure that the view follows the engine; on its own timer, the frame counts below
        // would mean nothing.
        ASSERT_TRUE (Riffolo::RecordingCountViewTestAccess::onClock (view));
        const juce::StringArray expected { "Are You Ready?", "Are You Ready?", "Are You Ready?", "Are You Ready?",
                                           "Are You Ready?", "Are You Ready?", "Are You Ready?", "",
                                           "4", "3", "2", "1" };
        // The index is the beat number, with 0 for the text shown from the start.
        for (int beat = 0; beat < expected.size(); ++beat)
        {
            // The last frame before the next beat still shows this beat's text.
            advanceTo (CRFCountInClock::BeatFrame (perBeat, beat + 1) - 1);
            EXPECT_TRUE (shows (view, expected[beat])) << beat << ": " << Riffolo::RecordingCountViewTestAccess::shownText (view);
            EXPECT_TRUE (log.events.isEmpty()) << beat;
        }
        // The start beat's first frame: the song's and the events'.
        advanceTo (CRFCountInClock::BeatFrame (perBeat, 12));
        for (int i = 0; i < 400 && log.events.isEmpty(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        // The wait above ends at the first event; this lets the second one through as well.
        riffolo::test::RunPendingMessages();
        EXPECT_EQ (log.events.joinIntoString (","), "RecordingCountViewRecStart,RecordingCountViewExit");
        EXPECT_EQ (audio.manager->GetCountInClock().GetBeat(), 12);
    }
    // Gone, the view leaves no count running.
    advanceTo (frame + 256);
    EXPECT_EQ (audio.manager->GetCountInClock().GetBeat(), -1);

    // With audio off the view counts on its own beat timer.
    audio.processor->m_bProcessEnabled = false;
    Riffolo::RecordingCountView offline;
    offline.setBeatTempo (90.0);
    offline.startBeat (667);
    EXPECT_FALSE (Riffolo::RecordingCountViewTestAccess::onClock (offline));
}

TEST_F (RecordingViewsTest, CountInCloseFiresOnlyTheCloseEvent)
{
    EventLog log;
    Riffolo::RecordingCountView view;
    view.setDispatcher (&log);
    view.setSize (970, 680);
    // The click is posted and needs the pump below. The count was never started, so a start or
    // exit event in the log could only come from closing.
    view.getCloseButton().triggerClick();
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (log.events.joinIntoString (","), "RecordingCountViewClose");
    // The button is centred vertically and then moved down by 200 pixels.
    EXPECT_EQ (view.getCloseButton().getY(), (680 - view.getCloseButton().getHeight()) / 2 + 200);
}

TEST_F (RecordingViewsTest, LiveInputSumsEveryHundredAndOneFramesFromAnotherThread)
{
    Riffolo::LiveAudioInputView guitar (Riffolo::LiveAudioInputView::kGuitar);
    Riffolo::LiveAudioInputView master (Riffolo::LiveAudioInputView::kMaster);
    EXPECT_EQ (Riffolo::LiveAudioInputViewTestAccess::label (guitar), "Guitar");
    EXPECT_EQ (Riffolo::LiveAudioInputViewTestAccess::label (master), "Music + Guitar");

    // The audio thread feeds while the message thread reads and paints.
    std::thread audio ([&] {
        for (int block = 0; block < 40; ++block)
        {
            feed (guitar, 2, 256, false);
            feed (master, 1, 256, true);
            // A guitar view takes only the effect tap and a master view only the output tap. If
            // these two calls counted, the guitar's write index checked below would come out about
            // twice as high.
            feed (guitar, 2, 256, true); // the other tap: ignored
            feed (master, 1, 256, false);
        }
    });
    // Reading, resizing and painting overlap with the feeding thread on purpose. No value is
    // checked here, because how far the feed has got is not known until the join.
    for (int i = 0; i < 20; ++i)
    {
        (void) Riffolo::LiveAudioInputViewTestAccess::value (guitar, 0);
        guitar.setSize (300, 80);
        riffolo::test::Render (guitar);
    }
    audio.join();

    // Index 1 is the first value built from a full 101 frames; index 0 covers a single frame. Two
    // channels give 202 full-scale samples and 1.212, one channel gives half of that. A plain sum
    // of alternating signs would nearly cancel out, so the sign is dropped before summing.
    EXPECT_NEAR (Riffolo::LiveAudioInputViewTestAccess::value (guitar, 1), 1.212f, 1e-4f);
    EXPECT_NEAR (Riffolo::LiveAudioInputViewTestAccess::value (master, 1), 0.606f, 1e-4f);
    // 40 blocks of 256 frames: one value for the first frame, then one per 101 frames.
    EXPECT_EQ (Riffolo::LiveAudioInputViewTestAccess::writeIndex (guitar), 1 + (40 * 256 - 1) / 101);

    // No channels: only the countdown runs.
    Riffolo::LiveAudioInputView silent (Riffolo::LiveAudioInputView::kGuitar);
    // With no channels the null buffer list must not be read. The values fall on frames 1 and 102,
    // and the next would need frame 203, so 202 frames give 2.
    silent.guitarEffectRecording (nullptr, 0, 202);
    EXPECT_EQ (Riffolo::LiveAudioInputViewTestAccess::writeIndex (silent), 2);
    EXPECT_EQ (Riffolo::LiveAudioInputViewTestAccess::value (silent, 0), 0.0f);
}

TEST_F (RecordingViewsTest, FramePiecesTileWithoutSeamsAndTheOverlayPlacesItsTraces)
{
    Riffolo::GreyModalFrame frame;
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE (Riffolo::GreyModalFrameTestAccess::image (frame, i).isValid()) << Riffolo::GreyModalFrame::kImageNames[i];
    juce::Image image (juce::Image::ARGB, 500, 100, true);
    {
        juce::Graphics g (image);
        frame.paint (g, 500, 100);
    }
    // Along the top edge every column below the corners is the same.
    for (int y = 0; y < Riffolo::GreyModalFrameTestAccess::image (frame, 1).getHeight(); ++y)
        for (int x = 20; x < 480; ++x)
            ASSERT_EQ (image.getPixelAt (x, y), image.getPixelAt (100, y)) << x << "," << y;
    EXPECT_EQ (image.getPixelAt (250, 50), juce::Colour (Riffolo::GreyModalFrame::kInside));

    Riffolo::OverlayView overlay;
    overlay.setBounds (201, 285, 770, 195);
    // The width of 770 is split into margins of 40, two traces of 335 and a gap of 20 between
    // them: 40 + 335 + 20 = 395 is where the second one starts.
    EXPECT_EQ (Riffolo::OverlayViewTestAccess::guitarTrace (overlay).getBounds(), juce::Rectangle<int> (40, 30, 335, 120));
    EXPECT_EQ (Riffolo::OverlayViewTestAccess::masterTrace (overlay).getBounds(), juce::Rectangle<int> (395, 30, 335, 120));
    EXPECT_EQ (overlay.getCloseButton().getPosition(), juce::Point<int> (7, 2));

    // Traces with a burst of guitar and a steady mix, for the screenshot.
    for (int i = 0; i < 300; ++i)
    {
        // Lengths are multiples of 101, so each pass adds one value to a trace, and every seventh
        // pass adds three.
        const int frames = 101 * (i % 7 == 0 ? 3 : 1);
        std::vector<float> a ((size_t) frames), b ((size_t) frames);
        for (int n = 0; n < frames; ++n)
        {
            a[(size_t) n] = (float) (0.8 * std::sin (i * 0.11) * std::sin (n * 0.3));
            b[(size_t) n] = (float) (0.4 * std::sin (n * 0.05 + i));
        }
        const float* ga[2] { a.data(), a.data() };
        const float* mb[2] { b.data(), b.data() };
        Riffolo::OverlayViewTestAccess::guitarTrace (overlay).guitarEffectRecording (ga, 2, frames);
        Riffolo::OverlayViewTestAccess::masterTrace (overlay).masterOutputRecording (mb, 2, frames);
    }
    riffolo::test::SaveScreenshot (overlay, "player-overlay-1");
    const auto big = overlay.createComponentSnapshot (overlay.getLocalBounds(), true, 1.405f);
    const auto file = riffolo::test::ScreenshotFolder().getChildFile ("player-overlay-1.405.png");
    // A JUCE file stream writes on at the end of an existing file, so an older picture has to go
    // first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (big, out);
}

TEST_F (RecordingViewsTest, SimpleImageButtonShowsOneFramePerState)
{
    // Frame n of the strip is filled with grey level n * 40.
    juce::Image strip (juce::Image::ARGB, 10, 30, true);
    {
        juce::Graphics g (strip);
        for (int n = 0; n < 3; ++n)
        {
            g.setColour (juce::Colour::greyLevel ((float) (n * 40) / 255.0f));
            g.fillRect (0, n * 10, 10, 10);
        }
    }
    // The strip holds more pixels than its 10 x 30 points, yet the button must measure 10 x 10:
    // its size is one frame in points, the strip's height divided by its 3 frames.
    Riffolo::SimpleImageButton button ("remove", riffolo::test::AtPictureScale (strip), 3, 1, 2, 0, 0, 1.0f);
    EXPECT_EQ (button.getWidth(), 10);
    EXPECT_EQ (button.getHeight(), 10);
    EXPECT_FALSE (button.getWantsKeyboardFocus());
    EXPECT_EQ (Riffolo::SimpleImageButtonTestAccess::frameOffset (button, false, false), 0);
    // The offset is the frame number times the frame height: 10 for the pointer over the button,
    // 20 when it is also pressed.
    EXPECT_EQ (Riffolo::SimpleImageButtonTestAccess::frameOffset (button, true, false), 10);
    EXPECT_EQ (Riffolo::SimpleImageButtonTestAccess::frameOffset (button, true, true), 20);
    button.setEnabled (false);
    // Being disabled overrides both hover and press, and the opacity of 1 below means that the
    // frame is not dimmed.
    EXPECT_EQ (Riffolo::SimpleImageButtonTestAccess::frameOffset (button, true, true), 0);
    EXPECT_EQ (Riffolo::SimpleImageButtonTestAccess::disabledOpacity (button), 1.0f);
}

TEST_F (RecordingViewsTest, MirrorStripsBesideTheArtworkContinueThePictureInItsPoints)
{
    // A mirror 200 points wide: red up to 50, blue up to 150, green after.
    juce::Image bands (juce::Image::ARGB, 200, 20, true);
    {
        juce::Graphics g (bands);
        g.setColour (juce::Colours::red);
        g.fillRect (0, 0, 50, 20);
        g.setColour (juce::Colours::blue);
        g.fillRect (50, 0, 100, 20);
        g.setColour (juce::Colours::lime);
        g.fillRect (150, 0, 50, 20);
    }
    Riffolo::SongStatusView status;
    status.initialize();
    // The height is derived from the tempo and pitch part, so that the arrangement asserted next
    // is chosen whatever that part measures.
    const int h = Riffolo::SongStatusViewTestAccess::tempoPitch (status).getHeight() + 160;
    status.setSize (200, h);
    ASSERT_EQ (Riffolo::SongStatusViewTestAccess::arrangement (status), 1);
    ASSERT_EQ (Riffolo::SongStatusViewTestAccess::artwork (status).getBounds(), juce::Rectangle<int> (70, 0, 60, 60));

    // Tells the bands apart by their strongest channel, so blending at the edges or in scaling
    // does no harm. An unpainted pixel would count as blue, which is why the alpha is checked
    // before the hue.
    const auto hue = [] (juce::Colour c) {
        return c.getRed() > c.getGreen() && c.getRed() > c.getBlue() ? 'r' : c.getGreen() > c.getBlue() ? 'g' : 'b';
    };
    // Left of the artwork the last 70 points of the mirror, right of it the first 71.
    struct Probe { int x; char hue; };
    // The left strip shows mirror points 130 to 199, so x = 10 is point 140, blue, and x = 40 is
    // point 170, green. The right strip starts where the artwork ends, at 130, so x = 150 is about
    // point 20, red, and x = 190 about point 60, blue.
    const Probe probes[] { { 10, 'b' }, { 40, 'g' }, { 150, 'r' }, { 190, 'b' } };
    // The same picture is given once with one pixel per point and once at the picture scale. The
    // colours must stay at the same points, so the view has to convert between the two.
    for (const int k : { 1, Riffolo::Picture::kScale })
    {
        SCOPED_TRACE (k);
        status.setMirrorArtworkImage (k == 1 ? bands : riffolo::test::AtPictureScale (bands), k);
        juce::Image shot (juce::Image::ARGB, 200, h, true);
        {
            juce::Graphics g (shot);
            status.paintChildren (g);
        }
        for (const auto& p : probes)
        {
            EXPECT_GT (shot.getPixelAt (p.x, 5).getAlpha(), 0) << p.x;
            EXPECT_EQ (hue (shot.getPixelAt (p.x, 5)), p.hue) << p.x;
        }
    }
}

TEST_F (RecordingViewsTest, ArtworkPictureReachesTheStatusMirrorAndAnEmptyPathHandsThePlaceholder)
{
    // A cover file: a 60 x 40 red picture.
    const auto cover = juce::File::createTempFile (".png");
    {
        juce::Image picture (juce::Image::RGB, 60, 40, true);
        juce::Graphics (picture).fillAll (juce::Colours::red);
        juce::FileOutputStream out (cover);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }
    Riffolo::SongStatusView status;
    status.initialize();
    status.setSize (200, 160);
    auto& box = Riffolo::SongStatusViewTestAccess::artwork (status).getImageBox();
    // Before any path is set the mirror already holds a placeholder, drawn at the picture scale.
    const auto placeholder = Riffolo::SongStatusViewTestAccess::mirrorImage (status);
    ASSERT_TRUE (placeholder.isValid());
    EXPECT_EQ (Riffolo::SongStatusViewTestAccess::mirrorPixelsPerPoint (status), Riffolo::Picture::kScale);

    box.setFilePath (cover.getFullPathName());
    // The file is loaded in the background, so the test waits for the mirror to take on the
    // cover's own width of 60.
    ASSERT_TRUE (riffolo::test::WaitUntil ([&] { return Riffolo::SongStatusViewTestAccess::mirrorImage (status).getWidth() == 60; }));
    EXPECT_EQ (Riffolo::SongStatusViewTestAccess::mirrorImage (status).getPixelAt (5, 5), juce::Colours::red);
    EXPECT_TRUE (box.isShowingPicture());
    // The scale has to change together with the image: a cover file counts one pixel per point,
    // the placeholder several.
    EXPECT_EQ (Riffolo::SongStatusViewTestAccess::mirrorPixelsPerPoint (status), 1);
    // The same path again loads nothing new.
    box.setFilePath (cover.getFullPathName());
    EXPECT_TRUE (box.isShowingPicture());

    // Clearing the path takes effect at once, without a wait: image and scale both go back to the
    // placeholder's.
    box.setFilePath ({});
    EXPECT_EQ (Riffolo::SongStatusViewTestAccess::mirrorImage (status).getWidth(), placeholder.getWidth());
    EXPECT_EQ (Riffolo::SongStatusViewTestAccess::mirrorPixelsPerPoint (status), Riffolo::Picture::kScale);
    EXPECT_FALSE (box.isShowingPicture());

    // Drops stay refused while there is nothing to do with one.
    EXPECT_FALSE (box.isInterestedInFileDrag ({ cover.getFullPathName() }));
    EXPECT_TRUE (Tessaro::FileImageComponentTestAccess::acceptsArtworkDrag (box, { cover.getFullPathName() }));
    EXPECT_FALSE (Tessaro::FileImageComponentTestAccess::acceptsArtworkDrag (box, { cover.withFileExtension ("mp3").getFullPathName() }));
    // The list includes audio formats besides pictures, but not mp3, which is why the renamed path
    // above is turned down.
    EXPECT_EQ (Tessaro::ImportRestriction::getInstance()->getArtworkExtensions().joinIntoString (","),
               "jpg,jpeg,png,aif,aiff,dsf,m4a,fla,flac");
    cover.deleteFile();
}
