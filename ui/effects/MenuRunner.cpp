/*
 * Routes popup menus through one replaceable function: Show calls the runner that Set stored, or
 * JUCE's own modal display while none is stored.
 */
#include "ui/effects/MenuRunner.h"

namespace Riffolo::MenuRunner
{
namespace
{
Runner& current()
{
    static Runner runner;
    return runner;
}
} // namespace

int Show (const juce::PopupMenu& menu, juce::Component* target)
{
    if (current())
        return current() (menu, target);
    juce::PopupMenu copy (menu);
    return target != nullptr ? copy.showAt (target) : copy.show();
}

void Set (Runner runner)
{
    current() = std::move (runner);
}
} // namespace Riffolo::MenuRunner
