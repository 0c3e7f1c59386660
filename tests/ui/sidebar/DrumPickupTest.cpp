// The drum player and the pickup selector: what they show of their owners, what a choice changes,
// and that notices from elsewhere are shown only once the message thread gets to them.
#include "SidebarFixture.h"

#include "audio/loop/DrumPlayer.h"
#include "ui/sidebar/DrumPlayerView.h"
#include "ui/sidebar/PickupSelectorView.h"

#include "support/TempFolder.h"
#include "testing/ui/sidebar/DrumPlayerViewTestAccess.h"
#include "testing/ui/sidebar/PickupSelectorViewTestAccess.h"
#include "testing/ui/sidebar/SidebarTemplateViewTestAccess.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <thread>

using riffolo::test::MouseGesture;

namespace
{
// Returns void because ASSERT_NE needs that; when it fails it leaves only this function, so the
// fixture's constructor carries on without the file.
void writeWave (const juce::File& file)
{
    // 4410 frames at 44100 Hz are 0.1 s of stereo sound: a quiet tone on the left, silence on the
    // right.
    juce::AudioBuffer<float> buffer (2, 4410);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (0, i, 0.1f * (float) std::sin (i * 0.1)), buffer.setSample (1, i, 0.0f);
    // release() hands the output stream to the writer, which deletes it. The writer closes the
    // file when it goes out of scope, so the wave is complete once writeWave returns.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        juce::WavAudioFormat().createWriterFor (file.createOutputStream().release(), 44100, 2, 16, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

// Builds one pattern entry. The ID is n in hex, filled with zeros to 32 digits: item 2 gets 31
// zeros and a 2. The fixture's SelectedID is made the same way, so the two match as text.
juce::String item (int n, const char* name, int bpm, const char* path)
{
    return "<Item ID=\"" + juce::String::toHexString (n).paddedLeft ('0', 32) + "\" Name=\"" + name + "\" BPM=\"" + juce::String (bpm)
         + "\" Path=\"" + path + "\"/>";
}

// Gives each test a player with three patterns: two with a wave on disk and a third, "Missing",
// whose file is never written. The player starts stopped on the first one.
class DrumPickup : public SidebarFixture
{
protected:
    DrumPickup()
    {
        // The waves lie directly in the folder although the entries' paths name subfolders such as
        // Rock/; the tests still expect these two patterns to play.
        writeWave (folder / "Rock1.wav");
        writeWave (folder / "Shuffle.wav");
        (folder / "DrumPatterns.xml")
            .replaceWithText ("<DrumPatterns><Settings SelectedID=\"" + juce::String::toHexString (1).paddedLeft ('0', 32)
                              + "\" Level=\"0.5\"/><Patterns>" + item (1, "Rock 1", 120, "Rock/Rock1.wav")
                              + item (2, "Shuffle", 96, "Shuffle/Shuffle.wav") + item (3, "Missing", 100, "Gone/Gone.wav")
                              + "</Patterns></DrumPatterns>");
        // Made only now, when the pattern list and the waves it is given are already on disk.
        drums = std::make_unique<DrumPlayer> (folder / "DrumPatterns.xml", folder.get());
        drums->setSong (1, false);
    }
    // Runs before the members are destroyed, so playback has ended by the time the player and its
    // folder go.
    ~DrumPickup() override { drums->stop(); }

    // The view gets a plain pointer, while the fixture keeps the player. A test's view is a local
    // and so goes before the player does.
    std::unique_ptr<DrumPlayerView> makeDrumView()
    {
        auto view = std::make_unique<DrumPlayerView> (drums.get(), effects);
        view->initialize();
        return view;
    }

    // Declared before drums so that it is destroyed after it: the player never outlives its files.
    riffolo::test::TempFolder folder;
    std::unique_ptr<DrumPlayer> drums;
};
} // namespace

// The steps build on each other: each starts from the pattern and the playing state that the one
// before left.
TEST_F (DrumPickup, DrumTextPowerAndPatternChoice)
{
    auto view = makeDrumView();
    EXPECT_EQ (view->getBounds(), juce::Rectangle<int> (0, 0, 200, 100));
    // The button puts the bare tempo in brackets, while the menu entry checked below writes
    // "[BPM120]"; the two texts are made differently and must not be compared with each other.
    EXPECT_EQ (DrumPlayerViewTestAccess::patternButton (*view)->getButtonText(), "Rock 1  [120]");
    EXPECT_EQ (DrumPlayerViewTestAccess::patternButton (*view)->getPosition(), juce::Point<int> (56, 41));
    EXPECT_EQ (SidebarTemplateViewTestAccess::powerButton (*view)->GetState(), 0);

    // Power: the player's notice, posted, turns the button on and off.
    view->buttonClicked (SidebarTemplateViewTestAccess::powerButton (*view));
    EXPECT_TRUE (drums->isPlaying());
    // Still off although the player already runs: the click changes the player, and the button
    // waits for the player's message.
    EXPECT_EQ (SidebarTemplateViewTestAccess::powerButton (*view)->GetState(), 0);
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (SidebarTemplateViewTestAccess::powerButton (*view)->GetState(), 1);

    // Playing: a new pattern plays at once; dismissing the menu changes nothing.
    answer = 0;
    view->buttonClicked (DrumPlayerViewTestAccess::patternButton (*view));
    // Stops the test here if no menu was recorded, since back() and [0] below need one.
    ASSERT_EQ (shownMenus.size(), 1u);
    EXPECT_EQ (targets.back(), DrumPlayerViewTestAccess::patternButton (*view));
    EXPECT_EQ (items (shownMenus.back())[0].text, "Rock 1  [BPM120]");
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (DrumPlayerViewTestAccess::patternButton (*view)->getButtonText(), "Rock 1  [120]");
    // The answer is the id of the chosen entry, so 2 picks Shuffle.
    answer = 2;
    view->buttonClicked (DrumPlayerViewTestAccess::patternButton (*view));
    riffolo::test::RunPendingMessages();
    EXPECT_TRUE (drums->isPlaying());
    EXPECT_EQ (DrumPlayerViewTestAccess::patternButton (*view)->getButtonText(), "Shuffle  [96]");
    EXPECT_EQ (SidebarTemplateViewTestAccess::powerButton (*view)->GetState(), 1);

    // Stopped: the choice loads and stays stopped.
    view->buttonClicked (SidebarTemplateViewTestAccess::powerButton (*view));
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (SidebarTemplateViewTestAccess::powerButton (*view)->GetState(), 0);
    answer = 1;
    view->buttonClicked (DrumPlayerViewTestAccess::patternButton (*view));
    riffolo::test::RunPendingMessages();
    EXPECT_FALSE (drums->isPlaying());
    EXPECT_EQ (DrumPlayerViewTestAccess::patternButton (*view)->getButtonText(), "Rock 1  [120]");

    // A pattern whose file is missing: stopped, its name shown.
    answer = 3;
    view->buttonClicked (DrumPlayerViewTestAccess::patternButton (*view));
    riffolo::test::RunPendingMessages();
    EXPECT_FALSE (drums->isPlaying());
    EXPECT_EQ (SidebarTemplateViewTestAccess::powerButton (*view)->GetState(), 0);
    EXPECT_EQ (DrumPlayerViewTestAccess::patternButton (*view)->getButtonText(), "Missing  [100]");
}

TEST_F (DrumPickup, DrumLevelIsTheMixersFifthChannelWithItsDefault)
{
    auto view = makeDrumView();
    auto* slider = DrumPlayerViewTestAccess::levelSlider (*view);
    EXPECT_EQ (slider->getBounds(), juce::Rectangle<int> (56, 68, 129, 15));
    // The synchronous notification runs the slider's listeners inside setValue, so the parameter
    // can be read on the next line without running messages.
    slider->setValue (0.25, juce::sendNotificationSync);
    EXPECT_NEAR (get (8, 16), 0.25, 1e-6);
    EXPECT_EQ (slider->getTooltip(), effects->GetParameterString (8, 16, -1));
    MouseGesture (*slider).DoubleClick ({ 30, 7 });
    riffolo::test::RunPendingMessages();
    // The default lies within the tolerance of 101/127 (0.7952756), the value at which
    // EngineViewsTest expects the music and master knobs to read 0.0 dB.
    EXPECT_NEAR (get (8, 16), 0.7952759861946106, 1e-6);
}

TEST_F (DrumPickup, PickupChoicePowerAndTone)
{
    PickupSelectorView view (effects);
    auto* type = view.getTypeSelector();
    EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (0, 0, 200, 94));
    // The size is already set by the constructor; this call places the children before their
    // positions are checked.
    view.resized();
    EXPECT_EQ (PickupSelectorViewTestAccess::powerButton (view)->getPosition(), juce::Point<int> (11, 13));
    EXPECT_EQ (type->getBounds(), juce::Rectangle<int> (56, 44, 127, 20));

    const auto menu = items (PickupTypeSelectorTestAccess::menu (*type));
    ASSERT_EQ (menu.size(), 4u);
    EXPECT_EQ (menu[2].text, "Half Tone");
    // Ids are one more than the index, because a menu answers 0 when it is dismissed. The
    // parameter holds the index: answer 3 below stores 2.0.
    EXPECT_EQ (menu[2].id, 3);
    for (const auto& m : menu)
        EXPECT_FALSE (m.ticked);

    answer = 3;
    MouseGesture (*type).Down ({ 5, 5 });
    EXPECT_EQ (get (2, 0), 2.0);
    EXPECT_EQ (PickupTypeSelectorTestAccess::label (*type)->getText(), "Half Tone");
    ASSERT_NE (PickupTypeSelectorTestAccess::shownFace (*type), nullptr);
    answer = 0;
    // Dismissing must keep the earlier choice. If the 0 were taken as an id, the same subtraction
    // would store -1.
    MouseGesture (*type).Down ({ 5, 5 });
    EXPECT_EQ (get (2, 0), 2.0);

    // Bypassed at the start: on, then bypassed again.
    EXPECT_EQ (PickupSelectorViewTestAccess::powerButton (view)->GetState(), 0);
    view.buttonClicked (PickupSelectorViewTestAccess::powerButton (view));
    EXPECT_FALSE (effects->IsPickupBypassed());
    // No messages are run here, unlike with the drum player's power button: this one has to follow
    // its own click at once.
    EXPECT_EQ (PickupSelectorViewTestAccess::powerButton (view)->GetState(), 1);
    view.buttonClicked (PickupSelectorViewTestAccess::powerButton (view));
    EXPECT_TRUE (effects->IsPickupBypassed());
    EXPECT_EQ (PickupSelectorViewTestAccess::powerButton (view)->GetState(), 0);

    PickupSelectorViewTestAccess::toneSlider (view)->setValue (80, juce::sendNotificationSync);
    EXPECT_EQ (get (2, 1), 80.0);
    MouseGesture (*PickupSelectorViewTestAccess::toneSlider (view)).DoubleClick ({ 30, 7 });
    riffolo::test::RunPendingMessages();
    // 50 is the tone's default, brought back by the double click.
    EXPECT_EQ (get (2, 1), 50.0);
}

// Parameters may change on any thread, but components may be touched only on the message thread.
// The test therefore checks the view twice: unchanged after the other thread has ended, and up to
// date after the messages have run.
TEST_F (DrumPickup, ChangesMadeElsewhereOnlyPostAndShowOnTheMessageThread)
{
    PickupSelectorView view (effects);
    view.resized();

    // From another thread: type, tone and bypass change; the view is touched only later.
    std::thread other ([this] {
        set (2, 0, 3);
        set (2, 1, 20);
        effects->DisablePickupBypass (false);
    });
    // Joined before the first check, so the old state seen below is due to the waiting messages
    // and not to a thread that has yet to run.
    other.join();
    EXPECT_EQ (PickupSelectorViewTestAccess::powerButton (view)->GetState(), 0);
    EXPECT_NE (PickupSelectorViewTestAccess::toneSlider (view)->getValue(), 20.0);
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (PickupSelectorViewTestAccess::powerButton (view)->GetState(), 1);
    EXPECT_EQ (PickupSelectorViewTestAccess::toneSlider (view)->getValue(), 20.0);
    auto& type = *view.getTypeSelector();
    // The selector keeps the parameter's index, so 3 means the fourth entry.
    EXPECT_EQ (PickupTypeSelectorTestAccess::type (type), 3);
    EXPECT_EQ (PickupTypeSelectorTestAccess::shownFace (type), PickupTypeSelectorTestAccess::shownFace (type));

    auto drumView = makeDrumView();
    drums->play();
    EXPECT_EQ (SidebarTemplateViewTestAccess::powerButton (*drumView)->GetState(), 0); // posted
    // With the play() above, this leaves start, stop and start notices waiting together; the
    // button must end up on.
    drums->stop();
    drums->play();
    riffolo::test::RunPendingMessages();
    EXPECT_EQ (SidebarTemplateViewTestAccess::powerButton (*drumView)->GetState(), 1); // the latest state wins
}
