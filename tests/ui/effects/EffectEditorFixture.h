/*
 * Starts the whole program for each test, finds the effect editor inside it and hands tests the
 * managers and views they work on. A test changes something through the effect manager or a view,
 * calls settle() so that queued messages and the edit view's delayed refresh are done, and then
 * reads the screen. Beside the fixture stand helpers that save pictures, record the manager's
 * events as text and answer popup menus without showing them. The recorder and the menu helper
 * hook themselves in when built and unhook when destroyed, so they should live inside a test body,
 * while the program runs.
 */
#pragma once

// The running program with its effect editor, and a recorder of the effect manager's events.
#include "engine/CRFEffectManager.h"
#include "ui/core/GuiManager.h"
#include "ui/effects/EffectEditView.h"
#include "ui/effects/EffectToolbarView.h"
#include "ui/effects/EffectView.h"
#include "ui/effects/MenuRunner.h"
#include "ui/effects/RoutingView.h"
#include "ui/main/EditorView.h"

#include "support/GuiHarness.h"
#include "support/TempFolder.h"
#include "ui/main/RunningApp.h"

#include <gtest/gtest.h>

namespace fxtest
{
// Saves <name>-1.png and <name>-1.405.png (a 1920 x 1080 screen) under the screenshot folder on a
// dark ground; returns the larger picture.
inline juce::Image SaveBothScales (juce::Component& component, const juce::String& name)
{
    // A picture taken in the middle of a fade would differ from run to run.
    riffolo::test::WaitForAnimationsToEnd();
    juce::Image last;
    for (float scale : { 1.0f, 1.405f })
    {
        const auto shot = component.createComponentSnapshot (component.getLocalBounds(), true, scale);
        juce::Image image (juce::Image::ARGB, shot.getWidth(), shot.getHeight(), true);
        {
            // The inner block ends the drawing before the image is written out.
            juce::Graphics g (image);
            g.fillAll (juce::Colour (0xff202020));
            g.drawImageAt (shot, 0, 0);
        }
        auto file = riffolo::test::ScreenshotFolder().getChildFile (name + (scale == 1.0f ? "-1.png" : "-1.405.png"));
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
        // The larger scale comes second, so its picture is the one left to return.
        last = image;
    }
    return last;
}

// Effect events as "name unit param module" lines, in order.
class EventRecorder : public CRFEffectListener
{
public:
    // The manager is kept as a plain pointer and used again in the destructor, so it must outlive
    // the recorder.
    explicit EventRecorder (CRFEffectManager* manager) : m_pManager (manager) { manager->AddListener (this); }
    ~EventRecorder() override { m_pManager->RemoveListener (this); }

    // The callbacks do not agree on their argument order: here the module comes before the
    // parameter, in OnRFEffectSetParameterSend() after it. All lines are written as unit,
    // parameter, module, so a notification for unit 0, module 7, parameter 2 reads "notify 0 2 7".
    void valueChangeGestureStarted (CRFEffectManager*, int unit, int module, int, int param) override
    {
        add ("start", unit, param, module);
    }
    void valueChangeGestureStopped (CRFEffectManager*, int unit, int module, int, int param) override
    {
        add ("stop", unit, param, module);
    }
    void valueNotified (CRFEffectManager*, int unit, int module, int, int param, double) override { add ("notify", unit, param, module); }
    void OnRFEffectSetParameterSend (CRFEffectManager*, int unit, int param, int module, double, double) override
    {
        add ("set", unit, param, module);
    }
    // This event has no unit or parameter, so zeros keep the line's shape: "connected 0 0 7".
    void OnRFEffectModuleConnected (CRFEffectManager*, int module) override { add ("connected", 0, 0, module); }
    void OnRFEffectModuleDisconnected (CRFEffectManager*, int module) override { add ("disconnected", 0, 0, module); }

    // The lock guards only the appending, so read this once the threads that cause events have
    // finished.
    juce::StringArray events;

private:
    void add (const char* name, int unit, int param, int module)
    {
        const juce::ScopedLock lock (m_lock);
        events.add (juce::String (name) + " " + juce::String (unit) + " " + juce::String (param) + " " + juce::String (module));
    }
    CRFEffectManager* m_pManager;
    juce::CriticalSection m_lock;
};

// Answers every popup menu with a fixed id and keeps the last menu shown.
class MenuAnswer
{
public:
    MenuAnswer()
    {
        // The runner holds a pointer to this object, which is why the destructor replaces it with
        // an empty one.
        Riffolo::MenuRunner::Set ([this] (const juce::PopupMenu& menu, juce::Component*) {
            ++shown;
            items.clear();
            // The iterator also goes into submenus. Entries with id 0, such as separators, cannot
            // be chosen and are left out.
            for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            {
                const auto& item = it.getItem();
                if (item.itemID != 0)
                    items.push_back ({ item.itemID, item.text, item.isTicked });
            }
            // The default of 0 is what a dismissed menu returns, so nothing is chosen until a test
            // sets an answer.
            return answer;
        });
    }
    ~MenuAnswer() { Riffolo::MenuRunner::Set ({}); }

    struct Item
    {
        int id;
        juce::String text;
        bool ticked;
    };
    // Gives the first ticked id. 0 can only mean that none is ticked, as entries with id 0 are not
    // kept.
    int ticked() const
    {
        for (const auto& item : items)
            if (item.ticked)
                return item.id;
        return 0;
    }
    std::vector<Item> items;
    int answer = 0;
    int shown = 0;
};

class EffectEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        running.start();
        effects = CRFEffectManager::GetInstance();
        views = GuiManager::GetInstance();
        // The program an earlier test left behind was saved at its shut-down.
        effects->LoadDefaultGuitarProgram (true);
        auto* editor = dynamic_cast<Riffolo::EditorView*> (running.pane().GetEditorView());
        // A fatal failure here keeps the test body from running with null views; TearDown() still
        // stops the program.
        ASSERT_NE (editor, nullptr);
        view = dynamic_cast<Riffolo::EffectView*> (editor->GetEffectView());
        ASSERT_NE (view, nullptr);
        routing = view->GetRoutingView();
        // Modules then take their final places without gliding there, so tests can compare
        // positions directly.
        routing->SetAnimationEnabled (false);
        riffolo::test::RunPendingMessages();
    }
    void TearDown() override { running.stop(); }

    const CRFGuitarProgram& program() const { return effects->GetCurrentGuitarProgram(); }
    // Runs the queued work, the edit view's spaced-out refresh included.
    void settle()
    {
        // The first run lets posted events queue the refresh, the wait lets it happen, and the
        // last run handles what the refresh itself posted.
        riffolo::test::RunPendingMessages();
        auto* edit = view->GetEditView();
        riffolo::test::WaitUntil ([edit] { return ! edit->IsRefreshQueued(); });
        riffolo::test::RunPendingMessages();
    }

    riffolo::test::RunningApp running;
    // These pointers are borrowed from the running program and are valid only until
    // running.stop().
    CRFEffectManager* effects = nullptr;
    GuiManager* views = nullptr;
    Riffolo::EffectView* view = nullptr;
    RoutingView* routing = nullptr;
};
} // namespace fxtest
