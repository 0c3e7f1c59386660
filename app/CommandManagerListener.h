#pragma once

class CommandManager;

// Follows the menu bar; the command manager notifies menuBarChanged from enableMenuBar. Message thread.
class CommandManagerListener
{
public:
    virtual ~CommandManagerListener() = default;
    virtual void OnRFCommandManagerAboutToSelectNextMarker (CommandManager*) {}
    virtual void OnRFCommandManagerAboutToSelectPrevMarker (CommandManager*) {}
    virtual void menuBarChanged() {}
};
