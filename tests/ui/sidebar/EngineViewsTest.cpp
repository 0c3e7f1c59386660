// The tools and the header on a running engine: a tone through the processor lights the tuner,
// a sine through the mixer moves the meters; screenshots of every tool and state at both scales.
#include "audio/loop/DrumPlayer.h"
#include "audio/tuner/CRFTunerManager.h"
#include "base/CHVLResource.h"
#include "testing/engine/ProcessorHarness.h"
#include "ui/sidebar/DrumPlayerView.h"
#include "ui/sidebar/HeaderView.h"
#include "ui/sidebar/MetronomeView.h"
#include "ui/sidebar/PickupSelectorView.h"
#include "ui/sidebar/TunerView.h"
#include "ui/toolkit/CRFLookAndFeel.h"
#include "ui/toolkit/FontManager.h"
#include "ui/toolkit/RFPicture.h"
#include "ui/toolkit/Tooltip.h"

#include "support/GuiHarness.h"
#include "support/TempFolder.h"
#include "support/ToolkitTestHost.h"
#include "testing/ui/sidebar/HeaderViewTestAccess.h"
#include "testing/ui/sidebar/LevelMeterHolderBaseTestAccess.h"
#include "testing/ui/sidebar/MetronomeViewTestAccess.h"
#include "testing/ui/sidebar/SegmentedLevelMeterTestAccess.h"
#include "testing/ui/sidebar/TunerViewTestAccess.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double kRate = 44100.0;
constexpr int kBlock = 256;

// The sidebar's background under the tools, as the sidebar draws it.
class ToolStack : public juce::Component
{
public:
    ToolStack() { m_background = Riffolo::Picture::Load ("BackgroundSidebar"); }
    void add (juce::Component& tool)
    {
        tool.setTopLeftPosition (0, m_height);
        m_height += tool.getHeight();
        addAndMakeVisible (tool);
        setSize (200, m_height);
    }
    // Under the tools, as the sidebar draws it.
    void paint (juce::Graphics& g) override { Riffolo::Picture::DrawTiled (g, m_background, getLocalBounds()); }

private:
    juce::Image m_background;
    int m_height = 0;
};

class EngineViews : public ::testing::Test
{
protected:
    EngineViews()
    {
        CHVLResource::CreateInstance();
        lookAndFeel = std::make_unique<CRFLookAndFeel>();
        juce::LookAndFeel::setDefaultLookAndFeel (lookAndFeel.get());
        harness = std::make_unique<ProcessorHarness> (kRate, kBlock);
        tuner = std::make_unique<CRFTunerManager> (harness->manager,
                                                   harness->manager->GetVstInstance (CRFEffectManager::kUnitTuner, -1, -1));
    }
    ~EngineViews() override
    {
        riffolo::test::RunPendingMessages();
        tuner.reset();
        harness.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        lookAndFeel.reset();
        FontManager::DeleteInstance();
        CHVLResource::DestroyInstance();
    }

    // Plays a sine into the guitar input for `seconds`, polling the tuner after each 20 ms of sound.
    void play (double hz, double amplitude, double seconds, bool pollTuner = true)
    {
        const int frames = (int) (seconds * kRate);
        const int poll = (int) (0.02 * kRate);
        std::vector<float> left ((size_t) poll), right ((size_t) poll);
        for (int done = 0; done < frames; done += poll)
        {
            for (int i = 0; i < poll; ++i)
                left[(size_t) i] = right[(size_t) i] = (float) (amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * hz * (double) (phase + i) / kRate));
            phase += poll;
            harness->run (left, right, kBlock);
            if (pollTuner)
            {
                // The tuner unit analyses on its own thread: give it a moment per 20 ms of sound.
                juce::Thread::sleep (6);
                tuner->timerCallback();
            }
        }
    }

    static juce::String litSegment (const TunerView& view)
    {
        juce::StringArray names;
        for (int i = 0; i < TunerView::kNumSegments; ++i)
            if (TunerViewTestAccess::segment (view, i)->isVisible())
                names.add (TunerView::tunerInfo[i].image);
        return names.joinIntoString (",");
    }

    void shoot (juce::Component& component, const juce::String& name)
    {
        for (int i = 0; i < 2; ++i)
        {
            const float scale = i == 0 ? 1.0f : 1.405f;
            const auto shot = component.createComponentSnapshot (component.getLocalBounds(), true, scale);
            juce::Image image (juce::Image::ARGB, shot.getWidth(), shot.getHeight(), true);
            {
                juce::Graphics g (image);
                g.fillAll (juce::Colour (0xff202020));
                g.drawImageAt (shot, 0, 0);
            }
            write (image, "sidebar-" + name + (i == 0 ? "-1" : "-1.405"));
            shots[i].push_back (image);
        }
    }
    void saveSheets()
    {
        for (int i = 0; i < 2; ++i)
        {
            write (riffolo::test::ContactSheet (shots[i]), i == 0 ? "sidebar-contact-sheet-1" : "sidebar-contact-sheet-1.405");
        }
    }
    static void write (const juce::Image& image, const juce::String& name)
    {
        const auto file = riffolo::test::ScreenshotFolder().getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    std::unique_ptr<CRFLookAndFeel> lookAndFeel;
    std::unique_ptr<ProcessorHarness> harness;
    std::unique_ptr<CRFTunerManager> tuner;
    std::vector<juce::Image> shots[2];
    int phase = 0;
};
} // namespace

TEST_F (EngineViews, TunerLightsTheSegmentOfATonePlayedThroughTheEngine)
{
    TunerView view (tuner.get(), harness->manager);
    view.initialize();

    struct Tone
    {
        double hz;
        int note;
        const char* segment;
    };
    // 446 Hz is 23.5 cents above A.
    for (const auto& tone : { Tone { 440.0, 9, "TunerMeterCenter" }, Tone { 446.0, 9, "TunerMeterR2" }, Tone { 440.0, 9, "TunerMeterCenter" } })
    {
        play (tone.hz, 0.5, 3.0);
        // The tuner analyses on its own thread; on a loaded machine it may need more of the tone.
        for (int more = 0; more < 20 && litSegment (view) != tone.segment; ++more)
            play (tone.hz, 0.5, 0.5);
        EXPECT_TRUE (tuner->IsDetecting()) << tone.hz;
        EXPECT_EQ (tuner->GetNote(), tone.note) << tone.hz;
        EXPECT_EQ (litSegment (view), tone.segment) << tone.hz << " Hz, " << tuner->GetDisplayedCent() << " cents";
    }

    play (440.0, 0.0, 1.0);
    for (int more = 0; more < 20 && tuner->IsDetecting(); ++more)
        play (440.0, 0.0, 0.5);
    EXPECT_FALSE (tuner->IsDetecting());
    EXPECT_EQ (litSegment (view), "");
}

TEST_F (EngineViews, ScreenshotsOfEveryToolAndTheHeaderWithASineThroughTheMixer)
{
    riffolo::test::TempFolder folder;
    (folder / "DrumPatterns.xml")
        .replaceWithText ("<DrumPatterns><Settings SelectedID=\"" + juce::String::toHexString (1).paddedLeft ('0', 32)
                          + "\" Level=\"0.5\"/><Patterns><Item ID=\"" + juce::String::toHexString (1).paddedLeft ('0', 32)
                          + "\" Name=\"Rock 1\" BPM=\"120\" Path=\"Rock/Rock1.wav\"/></Patterns></DrumPatterns>");
    DrumPlayer drums (folder / "DrumPatterns.xml", folder.get());

    TunerView tunerView (tuner.get(), harness->manager);
    tunerView.initialize();
    PickupSelectorView pickup (harness->manager);
    MetronomeView metronome (harness->manager);
    metronome.initialize();
    DrumPlayerView drumView (&drums, harness->manager);
    drumView.initialize();

    ToolStack stack;
    for (juce::Component* tool : std::initializer_list<juce::Component*> { &tunerView, &pickup, &metronome, &drumView })
        stack.add (*tool);
    riffolo::test::RunPendingMessages();
    shoot (stack, "tools-idle");

    // Tools switched on and set: tuner reading a sharp A, pickup on, metronome running, accent off.
    harness->manager->DisablePickupBypass (false);
    harness->manager->SetParameter (2, 0, 2, -1, true);
    harness->manager->SetParameter (3, 4, 1, -1, true);
    harness->manager->SetParameter (3, 0, 96.0, -1, true);
    metronome.buttonClicked (MetronomeViewTestAccess::accentButton (metronome));
    play (446.0, 0.5, 3.0);
    riffolo::test::RunPendingMessages();
    pickup.update();
    metronome.update();
    // Let the fades finish so the shot shows the settled display.
    riffolo::test::WaitUntil ([] { return false; }, 1200);
    shoot (stack, "tools-reading-a-tone");

    // A sharp note on its own: the letter with the sharp sign.
    ToolStack tunerAlone;
    tunerAlone.add (tunerView);
    play (466.16, 0.5, 3.0);
    riffolo::test::WaitUntil ([] { return false; }, 1200);
    EXPECT_EQ (tuner->GetNote(), 10);
    shoot (tunerAlone, "tuner-A-sharp");

    // The header: a -6 dB sine through the mixer, the bar fallen a little below its peak mark.
    harness->manager->bypassTuner (true);
    Riffolo::HeaderView header (harness->manager);
    header.initialize();
    // The sine is set so that the guitar channel's meter reads -6 dB (the channel has its own gain).
    // The mixer's gains glide from their start values first; a read clears the held peak.
    play (1000.0, 0.5, 1.0, false);
    harness->manager->GetDspValue (8, 0, -1);
    play (1000.0, 0.5, 0.3, false);
    const double measured = 20.0 * std::log10 (harness->manager->GetDspValue (8, 0, -1));
    ASSERT_TRUE (std::isfinite (measured));
    play (1000.0, 0.5 * std::pow (10.0, (-6.0 - measured) / 20.0), 0.3, false);
    header.getGuitarHolder()->guiIdle100();
    header.getMasterHolder()->guiIdle100();
    const double guitarDb = Riffolo::SegmentedLevelMeterTestAccess::level (*header.getGuitarHolder()->getMeter (0));
    EXPECT_NEAR (guitarDb, -6.0, 0.5);
    for (int tick = 0; tick < 20; ++tick)
    {
        header.getGuitarHolder()->getMeter (0)->guiIdle20();
        header.getGuitarHolder()->getMeter (1)->guiIdle20();
        header.getMasterHolder()->getMeter (0)->guiIdle20();
        header.getMasterHolder()->getMeter (1)->guiIdle20();
    }
    EXPECT_GT (Riffolo::SegmentedLevelMeterTestAccess::holdCounter (*header.getGuitarHolder()->getMeter (0)), 0);
    riffolo::test::RunPendingMessages();
    shoot (header, "header-sine-6dB");
    header.setSize (1366, 40);
    shoot (header, "header-1366");
    saveSheets();
}

namespace
{
// The tip window inside a test container: active, with no mouse, shown for a forced component.
class ContainedTooltip : public Tooltip
{
public:
    using Tooltip::Tooltip;

protected:
    juce::Component* FindComponentUnderMouse() override { return nullptr; }
    bool IsApplicationActive() override { return true; }
    juce::Component* GetActiveWindow() override { return getParentComponent(); }
};

// The window's ground around the header.
class Desk : public juce::Component
{
public:
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff202020)); }
};
} // namespace

// The header's level knobs say their level as every level of the program reads.
TEST_F (EngineViews, MusicKnobTooltipReadsItsLevel)
{
    Riffolo::HeaderView header (harness->manager);
    header.initialize();
    auto* music = Riffolo::HeaderViewTestAccess::musicKnob (header);
    auto* master = Riffolo::LevelMeterHolderBaseTestAccess::knob (*header.getMasterHolder());

    const std::pair<double, const char*> cases[] {
        { 0.0, "\xe2\x88\x92\xe2\x88\x9e dB" },
        { 101.0 / 127.0, "0.0 dB" },
        { 1.0, "+6.0 dB" },
        { 114.0 / 127.0, "+3.0 dB" },
        { 66.5 / 127.0, "\xe2\x88\x92" "7.8 dB" },
    };
    for (const auto& [value, tip] : cases)
    {
        music->setValue (value, true, true);
        EXPECT_EQ (music->getTooltip(), juce::String::fromUTF8 (tip)) << value;
        master->setValue (value, true, true);
        EXPECT_EQ (master->getTooltip(), juce::String::fromUTF8 (tip)) << value;
    }

    // The tip as it shows under the knob, at both scales.
    riffolo::test::ToolkitTestHost host;
    Desk desk;
    desk.setSize (header.getWidth(), header.getHeight() + 40);
    desk.addAndMakeVisible (header);
    ContainedTooltip tip (&desk);
    host.m_pTooltip = &tip;
    for (const auto& [value, name] : { std::pair { 66.5 / 127.0, "music-knob-tooltip" }, std::pair { 0.0, "music-knob-tooltip-silent" } })
    {
        music->setValue (value, true, true);
        music->ShowTooltipForciblyIfNotUnuderMouseComp (100);
        tip.Tick();
        ASSERT_TRUE (tip.isVisible());
        EXPECT_EQ (tip.GetText(), music->getTooltip());
        EXPECT_TRUE (desk.getLocalBounds().contains (tip.getBounds())) << tip.getBounds().toString();
        for (const float scale : { 1.0f, 1.405f })
        {
            const auto shot = desk.createComponentSnapshot (juce::Rectangle<int> (music->getX() - 60, 0, 200, desk.getHeight()), true, scale);
            write (shot, juce::String (name) + (scale == 1.0f ? "" : "@1.405"));
        }
        tip.hide (music);
    }
    host.m_pTooltip = nullptr;
}
