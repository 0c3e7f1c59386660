#pragma once

#include "ui/preferences/PreferencesHardware.h"

// Reaches the hardware pane's device selector and its microphone controls.
struct PreferencesHardwareTestAccess
{
    static AudioDeviceSelector* selector (PreferencesHardware& v) { return v.m_pSelector.get(); }
    static CRFKnob& micLevelKnob (PreferencesHardware& v) { return *v.m_pMicLevel; }
    static CRFKnob& echoKnob (PreferencesHardware& v) { return *v.m_pEcho; }
    static CRFToggleButton& micToggle (PreferencesHardware& v) { return *v.m_pMicToggle; }
};
