/*
 * Holds the tooltip settings of one widget, which the Tooltip window queries while it polls.
 * Requests to force or refresh a tip reach that window through the toolkit host; without a host or
 * a window, forcing changes only the widget's own state and refreshing does nothing.
 */
#include "ui/toolkit/TooltipCustomizer.h"

#include "ui/toolkit/Tooltip.h"
#include "ui/toolkit/ToolkitHost.h"

namespace
{
Tooltip* applicationTooltip()
{
    auto* host = ToolkitHost::Get();
    return host != nullptr ? host->GetTooltip() : nullptr;
}
} // namespace

void TooltipCustomizer::SetTooltipOffset (int x, int y)
{
    m_iOffsetX = x;
    m_iOffsetY = y;
}

void TooltipCustomizer::GetTooltipOffset (int& x, int& y)
{
    x += m_iOffsetX;
    y += m_iOffsetY;
}

void TooltipCustomizer::SetTooltipVisible (bool visible)
{
    if (visible == m_bVisible)
        return;

    m_bVisible = visible;
    if (! visible)
        m_iForcedCounter = -1;
}

bool TooltipCustomizer::IsTooltipVisible()
{
    return m_bVisible;
}

void TooltipCustomizer::ShowTooltipForciblyIfNotUnuderMouseComp (int ticks)
{
    // Set before SetForcedComponent(), which wakes the poll that counts it down. A repeated call
    // starts the count afresh, so the tip stays up while calls keep coming.
    m_iForcedCounter = ticks;
    SetTooltipVisible (true);

    if (auto* tooltip = applicationTooltip())
        tooltip->SetForcedComponent (GetComponentForTooltip());
}

void TooltipCustomizer::ShowTooltipForciblyIfInterval (bool shown)
{
    m_bShownForciblyIfInterval = shown;
}

bool TooltipCustomizer::IsTooltipShownForciblyIfInterval() const
{
    return m_bShownForciblyIfInterval;
}

bool TooltipCustomizer::DecreaseCounter()
{
    // Both 0, run out, and -1, never forced or switched off, end here with false.
    if (m_iForcedCounter > 0)
    {
        --m_iForcedCounter;
        return true;
    }
    return false;
}

void TooltipCustomizer::UpdateTooltipWithoutTimer (const juce::String& text)
{
    if (auto* tooltip = applicationTooltip())
        tooltip->UpdateTextWithoutTimer (text);
}

juce::String TooltipCustomizer::TranslateLinefeed (const juce::String& text)
{
    return text.replace ("##", "\n");
}

juce::String TooltipCustomizer::ComposeTip (const juce::String& hint, const juce::String& text)
{
    return hint.isNotEmpty() ? hint + "\n" + text : text;
}

void TooltipCustomizer::NameForScreenReader (juce::Component& control, const juce::String& hint)
{
    control.setTitle (hint);
    control.setDescription (hint);
}
