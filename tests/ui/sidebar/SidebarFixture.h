/*
 * Gives sidebar tests live singletons and a menu presenter that shows nothing. The constructor
 * brings up the resources first and the effect manager second, and the destructor takes them down
 * in reverse. A widget that opens a menu reaches the callback, which records the menu and its
 * target component and returns the queued answer as the chosen id.
 */
#pragma once

#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "ui/sidebar/SidebarStyles.h"

#include "support/GuiHarness.h"

#include <gtest/gtest.h>

// The bundle and a working effect manager; menus answer with the id the test queues (0 dismisses).
class SidebarFixture : public ::testing::Test
{
protected:
    SidebarFixture()
    {
        CHVLResource::CreateInstance();
        effects = CRFEffectManager::CreateInstance();
        effects->initialize();
        Riffolo::SidebarStyles::SetMenuPresenter ([this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options) {
            shownMenus.push_back (menu);
            targets.push_back (options.getTargetComponent());
            return answer;
        });
    }
    ~SidebarFixture() override
    {
        // Dropped first, because the callback holds a pointer to this fixture.
        Riffolo::SidebarStyles::SetMenuPresenter ({});
        // Posted messages run while the effect manager still exists, since views may have queued
        // refreshes.
        riffolo::test::RunPendingMessages();
        CRFEffectManager::DestroyInstance();
        CHVLResource::DestroyInstance();
    }

    double get (int unit, int param) { return effects->GetParameter (unit, param, -1); }
    void set (int unit, int param, double value) { effects->SetParameter (unit, param, value, -1, true); }

    struct MenuItem
    {
        int id;
        juce::String text;
        bool ticked;
    };
    static std::vector<MenuItem> items (const juce::PopupMenu& menu)
    {
        std::vector<MenuItem> out;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            out.push_back ({ it.getItem().itemID, it.getItem().text, it.getItem().isTicked });
        return out;
    }

    CRFEffectManager* effects = nullptr;
    int answer = 0;
    std::vector<juce::PopupMenu> shownMenus;
    std::vector<juce::Component*> targets;
};
