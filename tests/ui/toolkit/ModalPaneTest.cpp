/*
 * Checks the shaded pane and the modal window that the toolkit lays over the main pane: their
 * geometry, the menu bar they switch off, the keys and commands they pass on and the web addresses
 * they let through. The fixture holds a test host and a main pane, and the tests read most results
 * from the host's fields. A CRFModalNativeWindow runs its modal loop inside its constructor, so a
 * test must queue its actions with callAsync beforehand. Those actions then run within the loop
 * and have to end it, or the constructor does not return.
 */
#include "base/CHVLLauncher.h"
#include "ui/toolkit/CRFModalBasePane.h"
#include "ui/toolkit/CRFModalNativeWindow.h"
#include "ui/toolkit/TransparentBlackSheet.h"

#include "support/GuiHarness.h"
#include "support/ToolkitTestHost.h"
#include "ToolkitTestSupport.h"
#include "testing/ui/toolkit/CRFModalBasePaneTestAccess.h"

#include <gtest/gtest.h>

namespace
{
class ModalPaneTest : public riffolo::test::LookAndFeelFixture
{
protected:
    void SetUp() override
    {
        LookAndFeelFixture::SetUp();
        mainPane.setSize (1001, 700);
        // Create finds its parent through this pointer; a test that clears it gets no pane at all.
        host.m_pMainPane = &mainPane;
    }

    riffolo::test::ToolkitTestHost host;
    juce::Component mainPane;
};

juce::Component* sized (int w, int h)
{
    auto* c = new juce::Component();
    c->setSize (w, h);
    return c;
}

// Commands the application would perform, counted.
struct Commands : juce::ApplicationCommandTarget
{
    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& ids) override { ids.add (7); }
    void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override { info.commandID = id; }
    // True marks the command as handled, and the null next target ends the chain here, so the list
    // holds exactly what reached this target.
    bool perform (const InvocationInfo& info) override
    {
        performed.add (info.commandID);
        return true;
    }
    juce::Array<juce::CommandID> performed;
};
} // namespace

TEST_F (ModalPaneTest, APaneSpansTheMainPaneAndPlacesItsContent)
{
    // Content 10 wide in a pane 1001 wide lands at (1001 - 10) / 2 = 495, the half pixel dropped,
    // and 20 down from the top.
    std::unique_ptr<CRFModalBasePane> pane (CRFModalBasePane::Create (sized (10, 100), nullptr));
    ASSERT_NE (pane, nullptr);
    EXPECT_EQ (pane->getParentComponent(), &mainPane);
    EXPECT_EQ (pane->getBounds(), juce::Rectangle<int> (0, 0, 1001, 480));
    EXPECT_EQ (CRFModalBasePaneTestAccess::content (*pane)->getPosition(), juce::Point<int> (495, 20));
    EXPECT_TRUE (riffolo::test::WaitUntil ([&pane] { return pane->isVisible(); }));
    EXPECT_FALSE (host.m_bMenuBarEnabled);

    // Content wider than the pane stays centred rather than being held at the left edge: (1001 -
    // 1201) / 2 = -100, so 100 pixels hang over on either side.
    std::unique_ptr<CRFModalBasePane> wide (CRFModalBasePane::Create (sized (1201, 100), nullptr));
    EXPECT_EQ (CRFModalBasePaneTestAccess::content (*wide)->getX(), -100);

    // The content starts at (495, 20), so (5, 5) shows the pane's own shade alone: black at alpha
    // 0xa0, which is 160 of 255.
    const auto image = riffolo::test::Render (*pane);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (0xa0000000));
}

TEST_F (ModalPaneTest, TheMenuBarReturnsWithTheLastPane)
{
    // A pane without content counts as open too. The menu bar depends on how many panes remain,
    // not on which one closes first.
    auto* first = CRFModalBasePane::Create (nullptr, nullptr);
    auto* second = CRFModalBasePane::Create (sized (20, 20), nullptr);
    EXPECT_FALSE (host.m_bMenuBarEnabled);
    delete first;
    EXPECT_FALSE (host.m_bMenuBarEnabled); // another pane is still open
    delete second;
    EXPECT_TRUE (host.m_bMenuBarEnabled);
    EXPECT_EQ (CRFModalBasePane::GetNumOpenPanes(), 0);
}

TEST_F (ModalPaneTest, WithoutAMainPaneNothingIsShown)
{
    host.m_pMainPane = nullptr;
    EXPECT_EQ (CRFModalBasePane::Create (sized (10, 10), nullptr), nullptr);
    EXPECT_TRUE (host.m_bMenuBarEnabled);
}

TEST_F (ModalPaneTest, TheSheetSwallowsKeysAndTheWheel)
{
    // JUCE passes a wheel event that a component does not handle on to its parent, so this parent
    // counts what its children let through.
    struct Beneath : juce::Component
    {
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }
        int wheels = 0;
    } beneath;
    TransparentBlackSheet sheet;
    juce::Component plain;
    EXPECT_EQ (sheet.getName(), "RFListShadowPane");
    EXPECT_EQ (sheet.getBounds(), juce::Rectangle<int> (1, 1));
    beneath.addAndMakeVisible (sheet);
    beneath.addAndMakeVisible (plain);

    // A true result tells JUCE that the key is used up, which keeps Tab and the arrows from moving
    // anything behind the sheet.
    for (const auto& key : { juce::KeyPress (juce::KeyPress::tabKey), juce::KeyPress (juce::KeyPress::downKey), juce::KeyPress ('a') })
        EXPECT_TRUE (sheet.keyPressed (key));

    riffolo::test::MouseGesture (sheet).Wheel ({ 0, 0 }, 1.0f);
    EXPECT_EQ (beneath.wheels, 0);
    riffolo::test::MouseGesture (plain).Wheel ({ 0, 0 }, 1.0f); // what the sheet keeps from happening
    EXPECT_EQ (beneath.wheels, 1);
}

TEST_F (ModalPaneTest, TheModalWindowKeysAndCommands)
{
    Commands commands;
    host.m_pCommandTarget = &commands;
    // Starts as the opposite of the expected result, so the test also fails if the queued callback
    // never reaches the key.
    bool otherKeyConsumed = true;

    juce::MessageManager::callAsync ([&] {
        auto* window = dynamic_cast<CRFModalNativeWindow*> (juce::Component::getCurrentlyModalComponent());
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getName(), "Log in");
        otherKeyConsumed = window->keyPressed (juce::KeyPress ('a'));
        juce::Array<juce::CommandID> ids;
        window->getAllCommands (ids);
        EXPECT_EQ (ids, juce::Array<juce::CommandID> (7));
        window->perform (juce::ApplicationCommandTarget::InvocationInfo (7));
        // This shortcut ends the modal loop, so it comes last. It is not handed to the host, whose
        // key list holds only the 'a' afterwards.
        window->keyPressed (juce::KeyPress ('w', juce::ModifierKeys::commandModifier, 0));
    });
    auto window = std::make_unique<CRFModalNativeWindow> (sized (300, 200), "Log in", juce::String());
    // The constructor returned: the loop has ended.
    EXPECT_FALSE (otherKeyConsumed);
    ASSERT_EQ (host.m_keys.size(), 1u);
    EXPECT_EQ (host.m_keys[0], juce::KeyPress ('a'));
    EXPECT_EQ (commands.performed, juce::Array<juce::CommandID> (7));
    EXPECT_EQ (host.m_iPanesHidden, 1);
    EXPECT_EQ (host.m_iPanesShown, 0);
    // The panes hidden for the window come back when it is destroyed, not when its loop ends.
    window.reset();
    EXPECT_EQ (host.m_iPanesShown, 1);

    juce::MessageManager::callAsync ([] {
        if (auto* w = dynamic_cast<CRFModalNativeWindow*> (juce::Component::getCurrentlyModalComponent()))
            w->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    });
    // Returning from this constructor is the check itself: the loop ends only if Escape closes the
    // window.
    CRFModalNativeWindow escaped (sized (100, 100), "t", {});
    SUCCEED();
}

TEST_F (ModalPaneTest, OnlyWellFormedWebAddressesAreOpened)
{
    juce::StringArray opened;
    // The hook captures a local list by reference, so it is removed below before an assertion can
    // leave the test early.
    CHVLLauncher::SetHookForTests ([&opened] (const juce::String&, const juce::StringArray& arguments) {
        opened.add (arguments.joinIntoString (" "));
        return true;
    });
    for (const auto* url : { "https://example.com/signup", "http://example.com/", "javascript:alert(1)", "file:///etc/passwd",
                             "ftp://example.com/x", "not a url", "" })
    {
        juce::MessageManager::callAsync ([] {
            if (auto* w = dynamic_cast<CRFModalNativeWindow*> (juce::Component::getCurrentlyModalComponent()))
                w->closeButtonPressed();
        });
        CRFModalNativeWindow window (sized (100, 100), "t", url);
    }
    CHVLLauncher::SetHookForTests ({});

    ASSERT_EQ (opened.size(), 2);
    EXPECT_TRUE (opened[0].contains ("https://example.com/signup"));
    EXPECT_TRUE (opened[1].contains ("http://example.com/"));
}
