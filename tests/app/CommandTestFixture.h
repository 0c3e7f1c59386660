/*
 * Gives each test a newly created command manager wired to a workflow, so that a test can send an
 * event with fire() and then read a command's id, active state or info by its name.
 */
#pragma once

#include "FakeActionHost.h"
#include "app/CommandManager.h"
#include "app/Preferences.h"
#include "app/RecordingCountViewController.h"
#include "app/StoredSettings.h"
#include "app/TaskDispatcher.h"
#include "base/CHVLResource.h"

#include <gtest/gtest.h>

#include <memory>

// The command manager on the shipped menu definition, the real recording workflow and a fake of
// everything the actions reach.
class CommandTest : public ::testing::Test
{
protected:
    CommandTest()
    {
        CHVLResource::CreateInstance();
        Preferences::CreateInstance()->Load();
        manager = CommandManager::CreateInstance();
        resetWorkflow();
    }

    ~CommandTest() override
    {
        // The manager was given a raw pointer to the dispatcher, so the link is cut before either
        // of them goes.
        manager->setTaskDispatcher (nullptr);
        CommandManager::DestroyInstance();
        Preferences::DestroyInstance();
        CHVLResource::DestroyInstance();
        StoredSettings::deleteInstance();
    }

    // A fresh workflow in "Initial".
    void resetWorkflow()
    {
        dispatcher.reset (Riffolo::createTaskDispatcher());
        // The cast is unchecked and relies on createTaskDispatcher() returning a
        // RecordingCountViewController.
        static_cast<Riffolo::RecordingCountViewController*> (dispatcher.get())->setWorkflowHost (&Riffolo::ActionHost::Get());
        manager->setTaskDispatcher (dispatcher.get());
    }

    void fire (const char* event) { dispatcher->stateUpdated (event); }
    int id (const char* name) const { return manager->getCommandID (name); }
    bool active (const char* name) { return manager->isCommandActive (id (name)); }

    juce::ApplicationCommandInfo info (const char* name)
    {
        juce::ApplicationCommandInfo result (id (name));
        manager->getCommandInfo (id (name), result);
        return result;
    }

    // Declared first, so it is registered before the constructor body runs and outlives the
    // dispatcher.
    FakeActionHost host;
    CommandManager* manager = nullptr;
    std::unique_ptr<Riffolo::TaskDispatcher> dispatcher;
};
