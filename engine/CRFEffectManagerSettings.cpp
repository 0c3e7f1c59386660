// Settings of the units outside programs, kept in the preferences, and the metronome's voices.
#include "engine/CRFEffectManager.h"

#include "base/CHVLNumber.h"
#include "base/CHVLResource.h"
#include "effects/extraction/CDWFXMetronomeVst.h"
#include "engine/CRFEffectSettings.h"
#include "engine/CRFUnitCommands.h"

#include <cmath>

using namespace CRFUnitCommands;

namespace
{
// Name of the child that holds the attributes in each section read through forEachSettings. The
// mixer section does not use it: its channels CH1 to CH5 are direct children.
const juce::String kSettings { "Settings" };
// Zero-based parameter index. Stored names count from one, so the attribute that loading skips is
// Param5.
constexpr int kMetronomeStartSwitch = 4;
constexpr int kNumMixerChannels = 5;
// One-based, like the n in CH elements; the parameters of this channel therefore start at 4 * (4 -
// 1) = 12.
constexpr int kMetronomeChannel = 4;
// The same parameter as Rec of channel 4: 12 + 3.
constexpr int kRecMetronomeParam = 15;

// Calls fn with the first Settings child of each section that has this tag. Sections are taken in
// document order, so when a tag occurs twice, a value in the later one is applied last and wins.
// Without a preferences store nothing is called, which lets the loaders below go without their own
// null test.
template <typename Fn>
void forEachSettings (CRFEffectSettings* settings, const char* section, Fn&& fn)
{
    if (settings == nullptr)
        return;
    // The array of copies lives only until this loop ends, so fn must not keep a reference or
    // pointer to the element it gets.
    for (auto* element : settings->GetSections (section))
        if (const auto* child = element->getChildByName (kSettings))
            fn (*child);
}

// A stored real number through the checked read, limited to the parameter's range; one that is
// not a finite number keeps the unit's current value.
double storedValue (AudioEffectX* unit, int param, const juce::XmlElement& s, const juce::String& name)
{
    const double current = GetParam (unit, param);
    const double lo = DescFloat (unit, param, kMin), hi = DescFloat (unit, param, kMax);
    // When the descriptor gives no usable range, for example 0 for both ends, limiting would force
    // each value to one number, so the value is read without limits.
    return lo < hi ? CHVLNumber::ReadDoubleAttribute (s, name, lo, hi, current)
                   : CHVLNumber::ReadDoubleAttribute (s, name, current);
}
} // namespace

void CRFEffectManager::LoadTunerSettingsFromPrefs()
{
    forEachSettings (m_pSettings, "Tuner", [this] (const juce::XmlElement& s)
    {
        // An attribute that is absent leaves the unit as it is; the loaders below follow the same
        // rule.
        if (s.hasAttribute ("Calibration"))
            SetParameter (kUnitTuner, 0, storedValue (GetVstInstance (kUnitTuner, 0, 0), 0, s, "Calibration"), -1, true);
        if (s.hasAttribute ("Bypass"))
            m_bTunerBypass = s.getBoolAttribute ("Bypass");
    });
}

void CRFEffectManager::LoadPickupSettingsFromPrefs()
{
    forEachSettings (m_pSettings, "PickupSelector", [this] (const juce::XmlElement& s)
    {
        if (s.hasAttribute ("Bypass"))
        {
            const bool bypass = s.getBoolAttribute ("Bypass");
            {
                // The lock covers just the change of the shared setting. It is released before the
                // process request and the listener calls, so this function does not hold it while
                // other code runs.
                const juce::ScopedLock lock (m_mEffectCritical);
                m_cPickupSettings.bypass = bypass;
            }
            // The two flags have opposite senses, so equal values mean that the running state is
            // not yet the wanted one. With bypass true and the pickup on, a switch is requested;
            // with bypass true and the pickup already off, nothing is.
            if (bypass == m_bPickupOn.load())
                DoSomethingInProcess (1);
            Notify ([this, bypass] (CRFEffectListener& l)
            {
                if (bypass)
                    l.OnRFEffectPickupBypassed (this);
                else
                    l.OnRFEffectPickupPassed (this);
            });
        }
        // Type is a choice held in a real-valued parameter, so it is rounded to a whole number
        // after limiting: a stored 1.6 selects 2.
        if (s.hasAttribute ("Type"))
            SetParameter (kUnitPickup, 0, std::round (storedValue (GetVstInstance (kUnitPickup, 0, 0), 0, s, "Type")), -1, true);
        if (s.hasAttribute ("Tone"))
            SetParameter (kUnitPickup, 1, storedValue (GetVstInstance (kUnitPickup, 0, 0), 1, s, "Tone"), -1, true);
        Notify ([this] (CRFEffectListener& l) { l.OnRFEffectPickupProgramChanged (this); });
    });
}

void CRFEffectManager::LoadMetronomeSettingsFromPrefs()
{
    forEachSettings (m_pSettings, "Metronome", [this] (const juce::XmlElement& s)
    {
        // The count comes from the unit, not from the stored element, so stored attributes beyond
        // the unit's parameters are ignored.
        const int count = NumParams (GetVstInstance (kUnitMetronome, 0, 0), 1);
        // The start switch is never restored: the metronome does not start by itself.
        for (int i = 0; i < count; ++i)
            if (const auto name = "Param" + juce::String (i + 1); i != kMetronomeStartSwitch && s.hasAttribute (name))
                SetParameter (kUnitMetronome, i, storedValue (GetVstInstance (kUnitMetronome, 0, 0), i, s, name), -1, true);
        Notify ([this] (CRFEffectListener& l) { l.OnRFEffectMetronomeProgramChanged (this); });
    });
}

void CRFEffectManager::LoadPSRSettingsFromPrefs()
{
    forEachSettings (m_pSettings, "PSR", [this] (const juce::XmlElement& s)
    {
        // Leaves only the lambda; a further PSR section would still be visited.
        if (! s.hasAttribute ("Bypass"))
            return;
        const bool bypass = s.getBoolAttribute ("Bypass");
        // The state is held twice with opposite senses, here and in m_bPsrOn. Both have to change
        // together, because saving reads this one.
        m_cPSRSettings.enableBypass (bypass);
        m_bPsrOn = ! bypass;
        Notify ([this, bypass] (CRFEffectListener& l)
        {
            if (bypass)
                l.OnRFEffectVuskBypassed (this);
            else
                l.OnRFEffectVuskPassed (this);
        });
    });
}

void CRFEffectManager::LoadVocalEchoSettingsFromPrefs()
{
    forEachSettings (m_pSettings, "VocalEcho", [this] (const juce::XmlElement& s)
    {
        if (s.hasAttribute ("Send"))
            SetParameter (kUnitVocalEcho, 0, storedValue (GetVstInstance (kUnitVocalEcho, 0, 0), 0, s, "Send"), -1, true);
        Notify ([this] (CRFEffectListener& l) { l.OnRFEffectVocalEchoProgramChanged (this); });
    });
}

void CRFEffectManager::LoadMixerSettingsFromPrefs()
{
    if (m_pSettings == nullptr)
        return;

    int silentChannels = 0;
    bool metronomeSilent = false;

    for (auto* mixer : m_pSettings->GetSections ("Mixer3"))
    {
        // The mixer has five channels; more children than that address nothing.
        const int count = std::min (mixer->getNumChildElements(), kNumMixerChannels);
        // The number of children bounds the channel number, so channels are expected to be
        // numbered from 1 without gaps, as SaveMixerSettingsToPrefs writes them.
        for (int n = 1; n <= count; ++n)
        {
            if (const auto* ch = mixer->getChildByName ("CH" + juce::String (n)))
            {
                // Each channel takes four consecutive parameters in the order Level, Pan, Mute,
                // Rec. For CH3 the base is 8, so its Rec is parameter 11.
                const int base = 4 * (n - 1);
                if (ch->hasAttribute ("Level"))
                {
                    const double level = storedValue (GetVstInstance (kUnit5chMixer, 0, 0), base, *ch, "Level");
                    SetParameter (kUnit5chMixer, base, level, -1, true);
                    // Tests the value after limiting, not the stored text. A channel without a
                    // Level attribute does not count as silent.
                    if (level == 0.0)
                    {
                        if (n == kMetronomeChannel)
                            metronomeSilent = true;
                        else
                            ++silentChannels;
                    }
                }
                if (ch->hasAttribute ("Pan"))
                    SetParameter (kUnit5chMixer, base + 1, storedValue (GetVstInstance (kUnit5chMixer, 0, 0), base + 1, *ch, "Pan"), -1, true);
                // Saving writes this as a real number. getBoolAttribute judges by the first
                // character, so "1.0" reads as true and "0.0" as false; Rec works the same way.
                if (ch->hasAttribute ("Mute"))
                    SetParameter (kUnit5chMixer, base + 2, ch->getBoolAttribute ("Mute") ? 1.0 : 0.0, -1, true);
                if (ch->hasAttribute ("Rec"))
                    SetParameter (kUnit5chMixer, base + 3, ch->getBoolAttribute ("Rec") ? 1.0 : 0.0, -1, true);
            }
            Notify ([this] (CRFEffectListener& l) { l.OnRFEffect5chMixerProgramChanged (this); });
        }
    }

    // This must follow the channel loop: it sets the parameter that CH4's Rec also sets, and the
    // recording preference has to win. When it is absent, the metronome is not recorded.
    const bool recMetronome = m_pSettings->GetBoolAttribute ("Recording3", "Settings", "RecMetronome", false);
    SetParameter (kUnit5chMixer, kRecMetronomeParam, recMetronome ? 1.0 : 0.0, -1, true);

    // A mixer stored all silent would leave the user hearing nothing.
    if (silentChannels == 3)
        for (int param : { 0, 4, 8 })
            SetParameter (kUnit5chMixer, param, kMixerReferenceLevel, -1, true);
    // Parameter 12 is the Level of channel 4, which is judged apart from the other channels.
    if (metronomeSilent)
        SetParameter (kUnit5chMixer, 12, kMixerReferenceLevel, -1, true);
    // Parameter 16 is the Level of channel 5. It is set on each load, so a level stored for CH5
    // does not last beyond this point.
    SetParameter (kUnit5chMixer, 16, kMixerReferenceLevel, -1, true);
}

void CRFEffectManager::SaveTunerSettingsToPrefs()
{
    if (m_pSettings == nullptr)
        return;
    // The section is built anew from the live values and handed over whole, so its names must
    // match those the loader looks up.
    juce::XmlElement section ("Tuner");
    auto* s = section.createNewChildElement (kSettings);
    s->setAttribute ("Calibration", (double) GetParam (GetVstInstance (kUnitTuner, 0, 0), 0));
    s->setAttribute ("Bypass", m_bTunerBypass.load() ? 1 : 0);
    m_pSettings->ReplaceSection (section);
}

void CRFEffectManager::SavePickupSettingsToPrefs()
{
    if (m_pSettings == nullptr)
        return;
    auto* unit = GetVstInstance (kUnitPickup, 0, 0);
    juce::XmlElement section ("PickupSelector");
    auto* s = section.createNewChildElement (kSettings);
    s->setAttribute ("Bypass", m_cPickupSettings.bypass ? 1 : 0);
    s->setAttribute ("Type", (double) GetParam (unit, 0));
    s->setAttribute ("Tone", (double) GetParam (unit, 1));
    m_pSettings->ReplaceSection (section);
}

void CRFEffectManager::SaveMetronomeSettingsToPrefs()
{
    if (m_pSettings == nullptr)
        return;
    auto* unit = GetVstInstance (kUnitMetronome, 0, 0);
    juce::XmlElement section ("Metronome");
    auto* s = section.createNewChildElement (kSettings);
    // The start switch is written along with the rest, as Param5; it is the loader that leaves it
    // out.
    const int count = NumParams (unit, 1);
    for (int i = 0; i < count; ++i)
        s->setAttribute ("Param" + juce::String (i + 1), (double) GetParam (unit, i));
    m_pSettings->ReplaceSection (section);
}

void CRFEffectManager::SavePSRSettingsToPrefs()
{
    // A single attribute is set directly here instead of building a section. The value comes from
    // m_cPSRSettings, not from m_bPsrOn.
    if (m_pSettings != nullptr)
        m_pSettings->SetAttribute ("PSR", kSettings, "Bypass", m_cPSRSettings.isBypass() ? 1 : 0);
}

void CRFEffectManager::SaveVocalEchoSettingsToPrefs()
{
    if (m_pSettings == nullptr)
        return;
    juce::XmlElement section ("VocalEcho");
    section.createNewChildElement (kSettings)->setAttribute ("Send", (double) GetParam (GetVstInstance (kUnitVocalEcho, 0, 0), 0));
    m_pSettings->ReplaceSection (section);
}

void CRFEffectManager::SaveMixerSettingsToPrefs()
{
    if (m_pSettings == nullptr)
        return;
    auto* unit = GetVstInstance (kUnit5chMixer, 0, 0);
    juce::XmlElement section ("Mixer3");
    for (int n = 1; n <= kNumMixerChannels; ++n)
    {
        auto* ch = section.createNewChildElement ("CH" + juce::String (n));
        // The same layout as in LoadMixerSettingsFromPrefs; the two must change together.
        // RecMetronome is not written here, although it overrides CH4's Rec on loading.
        const int base = 4 * (n - 1);
        ch->setAttribute ("Level", (double) GetParam (unit, base));
        ch->setAttribute ("Pan", (double) GetParam (unit, base + 1));
        ch->setAttribute ("Mute", (double) GetParam (unit, base + 2));
        ch->setAttribute ("Rec", (double) GetParam (unit, base + 3));
    }
    m_pSettings->ReplaceSection (section);
}

void CRFEffectManager::LoadEffectSettingsFromPrefs()
{
    // Each loader copes with missing preferences itself, so no test is needed here. The
    // counting-start values are not included; they have their own pair of methods below.
    LoadTunerSettingsFromPrefs();
    LoadPickupSettingsFromPrefs();
    LoadMetronomeSettingsFromPrefs();
    LoadPSRSettingsFromPrefs();
    LoadVocalEchoSettingsFromPrefs();
    LoadMixerSettingsFromPrefs();
}

void CRFEffectManager::SaveEffectSettingsToPrefs()
{
    SaveTunerSettingsToPrefs();
    SavePickupSettingsToPrefs();
    SaveMetronomeSettingsToPrefs();
    SavePSRSettingsToPrefs();
    SaveVocalEchoSettingsToPrefs();
    SaveMixerSettingsToPrefs();
}

void CRFEffectManager::LoadCountingStartParametersFromPrefs()
{
    if (m_pSettings == nullptr)
        return;
    // Only parameters 1 and 2 are restored. The settings interface offers no getter for the
    // threshold, which is parameter 0.
    SetParameter (kUnitCountingStart, 1, m_pSettings->getCountingStartCountVolume(), -1, true);
    SetParameter (kUnitCountingStart, 2, m_pSettings->getCountingStartRecTiming(), -1, true);
}

void CRFEffectManager::SaveCountingStartParametersToPrefs()
{
    auto* unit = GetVstInstance (kUnitCountingStart, 0, 0);
    if (m_pSettings == nullptr || unit == nullptr)
        return;
    m_pSettings->setCountingStartThreshold ((double) GetParam (unit, 0));
    // The casts to int cut off a fraction: 2.9 is stored as 2.
    m_pSettings->setCountingStartCountVolume ((int) GetParam (unit, 1));
    m_pSettings->setCountingStartRecTiming ((int) GetParam (unit, 2));
}

void CRFEffectManager::SetMetronomeResource()
{
    // The cast gives null both when the unit is absent and when it is of another class; either way
    // there is nothing to fill.
    auto* metronome = dynamic_cast<CDWFXMetronomeVst*> (GetVstInstance (kUnitMetronome, 0, 0));
    if (metronome == nullptr || m_pResource == nullptr)
        return;

    for (int voice = 0; voice < kNumMetronomeVoices; ++voice)
    {
        int size = 0;
        // This first call passes no buffer and only asks for the size in bytes. A voice without
        // data is skipped and the others still load.
        m_pResource->Load (sm_asMetronomeResName[voice], "pcm", nullptr, 0, &size);
        if (size <= 0)
            continue;

        auto& buffer = m_asMetronomeBuffer[(size_t) voice];
        // Rounds up to whole samples so that an odd size fits: 5 bytes need 3 samples, or 6 bytes
        // of room.
        buffer.assign ((size_t) (size + 1) / 2, 0);
        const int read = m_pResource->Load (sm_asMetronomeResName[voice], "pcm",
                                            reinterpret_cast<unsigned char*> (buffer.data()), size, nullptr);
        // After a short read the voice is not handed to the metronome, since its buffer would be
        // partly zeros.
        if (read != size)
            continue;

        // The files hold little-endian samples.
        for (auto& sample : buffer)
            sample = (short) juce::ByteOrder::swapIfBigEndian ((juce::uint16) sample);
        // The length is in samples and rounds down, so of 5 bytes only 2 samples are passed on and
        // the odd last byte is left out.
        metronome->SetPCMData (voice, buffer.data(), size / 2);
    }
}
