#pragma once

#include "engine/CRFEffectListener.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

class CRFEffectManager;
class CRFPSRProgramItem;

// Ready-made canceller settings per instrument and position, read from the bundle's preset files
// ("PSREasyEditPresets_Reduce" and "..._Extract") and applied through the effect manager and the
// facade when the editor picks an instrument or a position.
//
// Threads: message thread; the program-change event may arrive on any thread and only clears the
// record of the last preset loaded.
class CRFPSREasyEditPresetManager : public CRFEffectListener
{
public:
    CRFPSREasyEditPresetManager();
    ~CRFPSREasyEditPresetManager() override;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED (CRFPSREasyEditPresetManager, false)

    // Applies the first preset of the instrument at the position of the preset index; with user,
    // the beam direction is kept. False when the file or a matching preset is missing.
    bool loadPreset (int instrument, int presetIndex, bool user);
    // Sets the unit's columns 1 to 8 of the preset (not the mode; not the direction with user).
    void editParameters (const CRFPSRProgramItem& preset, bool user);
    static double getPresetParameter (int column, const juce::XmlElement& preset);
    // The root of the extract or reduce preset file, or null.
    static std::unique_ptr<juce::XmlElement> getInternalPresets (bool extract);

    // "InstPart" and "Pan" of the first preset whose columns 1 to 8 equal the current program's; -1
    // when none does.
    int getMatchedInstPart();
    int getMatchedPan();

    // Position 0-3 a preset index stands for: 4 centre, 8 right, 9 both sides, the rest left.
    static int positionOfPresetIndex (int presetIndex) noexcept;

    void OnRFEffectPSRProgramChanged (CRFEffectManager*) override;

private:
    const juce::XmlElement* findMatch (const juce::XmlElement* root, int numParams) const;
    int matchedAttribute (const char* attribute);

    CRFEffectManager* m_pEffectManager;
    std::atomic<int> m_iLastInstrument { -1 };
    std::atomic<int> m_iLastPresetIndex { -1 };

    friend struct CRFPSREasyEditPresetManagerTestAccess;

    JUCE_DECLARE_NON_COPYABLE (CRFPSREasyEditPresetManager)
};
