// The menu bar of the running program: each top-level menu opened from the window's bar, its items
// as the command manager describes them, and a picture of the window with the open menu.
#include "app/CommandManager.h"
#include "base/CHVLLauncher.h"
#include "base/CHVLResource.h"
#include "ui/core/GuiManager.h"
#include "testing/ui/core/GuiManagerTestAccess.h"
#include "ui/sidebar/MetronomeView.h"
#include "ui/sidebar/PickupSelectorView.h"

#include "support/GuiHarness.h"
#include "ui/main/MenuScreenshot.h"
#include "ui/main/RunningApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using riffolo::test::WaitUntil;

using riffolo::test::findOpenMenu;
using riffolo::test::saveWindowWithMenu;

namespace
{
// Quit is left out of anyEnabled when told: it stays enabled whatever holds the bar off.
int countCommandItems (const juce::PopupMenu& menu, bool& anyEnabled, bool besidesQuit = false)
{
    int count = 0;
    const int quit = CommandManager::HashCommandName ("Quit");
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().commandManager != nullptr)
        {
            ++count;
            if (! (besidesQuit && it.getItem().itemID == quit))
                anyEnabled = anyEnabled || it.getItem().isEnabled;
        }
    return count;
}
} // namespace

TEST (MenuBar, EachTopLevelMenuOpensFromTheWindow)
{
    riffolo::test::RunningApp running;
    running.start();
    auto& window = running.window();
    auto* commands = CommandManager::GetInstance();
    ASSERT_NE (commands, nullptr);

    // The welcome view of a new user holds the menu bar off, all but Quit; closing it gives it back.
    auto* viewManager = GuiManager::GetInstance();
    ASSERT_TRUE (WaitUntil ([viewManager] { return viewManager->isWelcomeToRiffoloShown(); }));
    EXPECT_FALSE (commands->isMenuBarEnabled());
    EXPECT_FALSE (commands->isCommandActive (commands->getCommandID ("Play|Pause")));
    EXPECT_TRUE (commands->isCommandActive (commands->getCommandID ("Quit")));
    viewManager->setWelcomeToRiffoloShown (false, true);
    ASSERT_TRUE (WaitUntil ([commands] { return commands->isMenuBarEnabled(); }));
    EXPECT_TRUE (commands->isCommandActive (commands->getCommandID ("Quit")));
    ASSERT_TRUE (WaitUntil ([viewManager] { return GuiManagerTestAccess::numRetiredViews (*viewManager) == 0; }, 3000));

    auto* bar = dynamic_cast<juce::MenuBarComponent*> (window.getMenuBarComponent());
    ASSERT_NE (bar, nullptr);
    EXPECT_GT (bar->getHeight(), 0);
    const auto names = commands->getMenuBarNames();
    ASSERT_EQ (names, juce::StringArray ({ "File", "Controls", "View", "Window", "Online", "Help" }));

    for (int index = 0; index < names.size(); ++index)
    {
        bool anyEnabled = false;
        EXPECT_GT (countCommandItems (commands->getMenuForIndex (index, names[index]), anyEnabled), 2) << names[index];
        EXPECT_TRUE (anyEnabled) << names[index];

        // The fades end first: the shot must not run the message loop while the menu is open.
        riffolo::test::WaitForAnimationsToEnd();
        bar->showMenu (index);
        ASSERT_TRUE (WaitUntil ([] { return findOpenMenu() != nullptr; })) << names[index];
        auto* menu = findOpenMenu();
        EXPECT_EQ (menu->getScreenY(), bar->getScreenBounds().getBottom()) << names[index];
        saveWindowWithMenu (window, *menu, "menu-" + names[index].toLowerCase());
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (WaitUntil ([] { return findOpenMenu() == nullptr; }));
    }

    // A command posted from another thread reaches the view manager through the window.
    std::thread ([commands] { commands->invokeCommand (commands->getCommandID ("About Riffolo")); }).join();
    ASSERT_TRUE (WaitUntil ([viewManager] { return viewManager->isAboutShown(); }));
    commands->performAction (CommandManager::kCommandAbout);
    EXPECT_FALSE (viewManager->isAboutShown());
    ASSERT_TRUE (WaitUntil ([viewManager] { return GuiManagerTestAccess::numRetiredViews (*viewManager) == 0; }, 3000));
    ASSERT_TRUE (WaitUntil ([commands] { return commands->isMenuBarEnabled(); }));

    // A disabled bar: every command item of every menu but Quit is greyed.
    commands->enableMenuBar (false);
    for (int index = 0; index < names.size(); ++index)
    {
        bool anyEnabled = false;
        countCommandItems (commands->getMenuForIndex (index, names[index]), anyEnabled, true);
        EXPECT_FALSE (anyEnabled) << names[index];
    }
    commands->enableMenuBar (true);

    running.stop();
}

TEST (MenuBar, HelpShortcutOpensTheBundlesShortcutListOfTheMenuShortcuts)
{
    riffolo::test::RunningApp running;
    running.start();
    auto* commands = CommandManager::GetInstance();
    GuiManager::GetInstance()->setWelcomeToRiffoloShown (false, true);
    ASSERT_TRUE (WaitUntil ([commands] { return commands->isMenuBarEnabled(); }));

    juce::StringArray launched;
    CHVLLauncher::SetHookForTests ([&launched] (const juce::String& program, const juce::StringArray& arguments) {
        launched.add (program + " " + arguments.joinIntoString (" "));
        return true;
    });
    EXPECT_TRUE (commands->performAction (commands->getCommandID ("Shortcut")));
    CHVLLauncher::SetHookForTests ({});

    const juce::File list (CHVLResource::GetInstance()->GetFullPath ("Riffolo Shortcuts", "pdf"));
    ASSERT_TRUE (list.existsAsFile());
    ASSERT_EQ (launched.size(), 1);
    EXPECT_TRUE (launched[0].endsWith (" " + list.getFullPathName())) << launched[0];
    EXPECT_FALSE (running.presenter.titles.contains ("Cannot open the shortcut list"));

    // A PDF whose cross-reference table points at its objects, listing the menus' shortcuts.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (list.loadFileAsData (bytes));
    const auto text = bytes.toString();
    EXPECT_TRUE (text.startsWith ("%PDF-1.4"));
    EXPECT_TRUE (text.trimEnd().endsWith ("%%EOF"));
    for (const char* entry : { "(Controls)", "(Play / Pause)", "(Space)", "(Save Riv Eza As)", "(Ctrl+Shift+S)", "(Set Loop Start)", "(Ctrl+[)" })
        EXPECT_TRUE (text.contains (entry)) << entry;
    const int xref = text.fromLastOccurrenceOf ("startxref\n", false, false).getIntValue();
    ASSERT_TRUE (text.substring (xref).startsWith ("xref\n0 "));
    const auto rows = juce::StringArray::fromLines (text.substring (xref));
    for (int object = 1; object < rows[1].fromFirstOccurrenceOf (" ", false, false).getIntValue(); ++object)
    {
        const int offset = rows[2 + object].substring (0, 10).getIntValue();
        EXPECT_TRUE (text.substring (offset).startsWith (juce::String (object) + " 0 obj")) << object;
    }
}

namespace
{
// Polls on the message thread, also inside a menu's modal loop, until the step reports it is done.
class Poll : private juce::Timer
{
public:
    explicit Poll (std::function<bool()> step) : m_step (std::move (step)) { startTimer (20); }
    ~Poll() override { stopTimer(); }

private:
    void timerCallback() override
    {
        if (m_step())
            stopTimer();
    }
    std::function<bool()> m_step;
};
} // namespace

// The metronome's sound and the pickup's type open their menus at the selector, inside the window;
// the selector's face shows the current entry, the menu lists them all.
TEST (MenuBar, TheSidebarSelectorsOpenTheirMenusInsideTheWindow)
{
    riffolo::test::RunningApp running;
    running.start();
    auto& window = running.window();
    auto* viewManager = GuiManager::GetInstance();
    ASSERT_TRUE (WaitUntil ([viewManager] { return viewManager->isWelcomeToRiffoloShown(); }));
    viewManager->setWelcomeToRiffoloShown (false, true);
    ASSERT_TRUE (WaitUntil ([viewManager] { return GuiManagerTestAccess::numRetiredViews (*viewManager) == 0; }, 3000));

    auto* metronome = riffolo::test::FindChild<MetronomeView> (window);
    auto* pickup = riffolo::test::FindChild<PickupSelectorView> (window);
    ASSERT_NE (metronome, nullptr);
    ASSERT_NE (pickup, nullptr);
    riffolo::test::PeerMouse mouse (window);
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;

    for (const auto& entry : { std::pair<juce::Component*, const char*> { metronome->getSoundSelector(), "metronome-menu" },
                               { pickup->getTypeSelector(), "pickup-menu" } })
    {
        // Named copies: a lambda cannot capture a structured binding before C++20.
        auto* const selector = entry.first;
        const char* const name = entry.second;
        ASSERT_TRUE (selector->isShowing()) << name;
        bool shot = false, shooting = false;
        juce::Rectangle<int> menuBounds;
        Poll poll ([&] {
            // The shot waits for the fades with the message loop: a tick that comes meanwhile does nothing.
            auto* menu = findOpenMenu();
            if (menu == nullptr || shooting)
                return false;
            menuBounds = menu->getScreenBounds();
            const juce::ScopedValueSetter<bool> busy (shooting, true);
            saveWindowWithMenu (window, *menu, name);
            juce::PopupMenu::dismissAllActiveMenus();
            shot = true;
            return true;
        });
        const auto centre = selector->getLocalBounds().getCentre();
        auto* hit = window.getComponentAt (window.getLocalPoint (selector, centre));
        EXPECT_EQ (hit, selector) << name << " " << (hit != nullptr ? typeid (*hit).name() : "none") << " " << selector->getScreenBounds().toString();
        // An open menu closes as soon as another program on the display takes the focus (tests run
        // side by side on one display): a menu closed before its shot opens again, the window in front.
        for (int attempt = 0; attempt < 5 && ! shot; ++attempt)
        {
            window.toFront (true);
            WaitUntil ([] { return juce::Process::isForegroundProcess(); }, 2000);
            juce::Desktop::setMousePosition (selector->localPointToGlobal (centre));
            mouse.Move (*selector, centre);
            mouse.Down (*selector, centre); // returns when the menu closes
            mouse.Up (*selector, centre);
        }
        ASSERT_TRUE (WaitUntil ([&] { return shot && findOpenMenu() == nullptr; })) << name;
        EXPECT_TRUE (screen.contains (menuBounds)) << name << " " << menuBounds.toString();
        EXPECT_LE (std::abs (menuBounds.getY() - selector->getScreenBounds().getBottom()), 30) << name;
    }
}
