/*
 * Builds, owns and looks up the effect units of the guitar chain and its helpers. Tables of maker
 * functions turn a type and model into a new unit; initialize makes one unit per table entry once,
 * then sets up the per-module state and loads programs and settings. From then on GetVstInstance
 * only picks pointers, either a given model, the unit a module is using, or a helper. The owning
 * lists hold the units, while the active and standby slots merely point into them and must be
 * cleared before the units go. The units call back through VSTMasterCallback, which raises the
 * flag that run waits for.
 */
#include "engine/CRFEffectManager.h"

#include "base/CHVLResource.h"
#include "effects/amps/CDWFXAmpAlderVst.h"
#include "effects/amps/CDWFXAmpAspenVst.h"
#include "effects/amps/CDWFXAmpBeechVst.h"
#include "effects/amps/CDWFXAmpBirchVst.h"
#include "effects/amps/CDWFXAmpEbony2X12Vst.h"
#include "effects/amps/CDWFXAmpHemlockVst.h"
#include "effects/amps/CDWFXAmpHickoryVst.h"
#include "effects/amps/CDWFXAmpJuniperVst.h"
#include "effects/amps/CDWFXAmpLarchVst.h"
#include "effects/amps/CDWFXAmpLindenVst.h"
#include "effects/amps/CDWFXAmpMagnoliaClVst.h"
#include "effects/amps/CDWFXAmpMagnoliaMetalVst.h"
#include "effects/amps/CDWFXAmpMagnoliaOdVst.h"
#include "effects/amps/CDWFXAmpMahoganyVst.h"
#include "effects/amps/CDWFXAmpMaple2Vst.h"
#include "effects/amps/CDWFXAmpMapleVst.h"
#include "effects/amps/CDWFXAmpRedwoodVst.h"
#include "effects/amps/CDWFXAmpWalnut1X12Vst.h"
#include "effects/amps/CDWFXAmpWalnut4X10Vst.h"
#include "effects/cabinets/CDWFXCabAlderVst.h"
#include "effects/cabinets/CDWFXCabBirchVst.h"
#include "effects/cabinets/CDWFXCabEbony2X10Vst.h"
#include "effects/cabinets/CDWFXCabEbony2X12Vst.h"
#include "effects/cabinets/CDWFXCabHazel4X12Vst.h"
#include "effects/cabinets/CDWFXCabPoplar4X12Vst.h"
#include "effects/cabinets/CDWFXCabSequoiaVst.h"
#include "effects/cabinets/CDWFXCabSpruceVst.h"
#include "effects/cabinets/CDWFXCabTamarind4X12Vst.h"
#include "effects/cabinets/CDWFXCabWalnut1X12Vst.h"
#include "effects/cabinets/CDWFXCabWalnut1X8Vst.h"
#include "effects/cabinets/CDWFXCabWalnut4X10Vst.h"
#include "effects/delay/CDWFXDlyDelay2TapVst.h"
#include "effects/delay/CDWFXDlyDelayCrossVst.h"
#include "effects/delay/CDWFXDlyDelayRhythmVst.h"
#include "effects/delay/CDWFXDlyDelayStereoVst.h"
#include "effects/delay/CDWFXDlyEcho1AnalogDelayVst.h"
#include "effects/delay/CDWFXDlyEcho1EchoPlusVst.h"
#include "effects/delay/CDWFXDlyEcho1ModDelayVst.h"
#include "effects/delay/CDWFXDlyEcho1SweepDelayVst.h"
#include "effects/delay/CDWFXDlyHoldDelayHoldVst.h"
#include "effects/delay/CDWFXDlyHoldDelayReverseVst.h"
#include "effects/delay/CDWFXDlyMultiHeadVst.h"
#include "effects/extraction/CDWFXEchoVst.h"
#include "effects/extraction/CDWFXHpfVst.h"
#include "effects/extraction/CDWFXLoudnessVst.h"
#include "effects/extraction/CDWFXMetronomeVst.h"
#include "effects/extraction/CGuitarCanceler.h"
#include "effects/extraction/CountingStart.h"
#include "effects/framework/CDWFXQuinceVst.h"
#include "effects/modulation/CDWFXModBiChorusVst.h"
#include "effects/modulation/CDWFXModChorusClassicFlangerVst.h"
#include "effects/modulation/CDWFXModChorusClassicVst.h"
#include "effects/modulation/CDWFXModChorusDelayVst.h"
#include "effects/modulation/CDWFXModChorusStereoVst.h"
#include "effects/modulation/CDWFXModDuoPhaseVst.h"
#include "effects/modulation/CDWFXModMultiTapChorusVst.h"
#include "effects/modulation/CDWFXModPitchShifterVst.h"
#include "effects/modulation/CDWFXModRotaryVst.h"
#include "effects/modulation/CDWFXModTalkModFiltronVst.h"
#include "effects/modulation/CDWFXModTalkModTalkVst.h"
#include "effects/modulation/CDWFXModTextremVst.h"
#include "effects/pedals/CDWFXPdlAcousticLeVst.h"
#include "effects/pedals/CDWFXPdlCompLeVst.h"
#include "effects/pedals/CDWFXPdlDriveBoutiqueVst.h"
#include "effects/pedals/CDWFXPdlDriveFatDistVst.h"
#include "effects/pedals/CDWFXPdlDriveFuzzVst.h"
#include "effects/pedals/CDWFXPdlDriveOctaFuzzVst.h"
#include "effects/pedals/CDWFXPdlDriveOrangeDistVst.h"
#include "effects/pedals/CDWFXPdlDriveSuperOdVst.h"
#include "effects/pedals/CDWFXPdlDriveTrebleBoostVst.h"
#include "effects/pedals/CDWFXPdlDriveTubeOdVst.h"
#include "effects/pedals/CDWFXPdlMetalDistVst.h"
#include "effects/pedals/CDWFXPdlOctaveVst.h"
#include "effects/pedals/CDWFXPdlPhaserVst.h"
#include "effects/pedals/CDWFXPdlRingModulatorVst.h"
#include "effects/pedals/CDWFXPdlVolumeVst.h"
#include "effects/pedals/CDWFXPdlWahVst.h"
#include "effects/pedals/CDWFXProgramLevelVst.h"
#include "effects/reverb/CDWFXRvbAuroraVst.h"
#include "effects/reverb/CDWFXRvbGateVst.h"
#include "effects/reverb/CDWFXRvbReverbModels.h"
#include "effects/utility/CDWFXNoiseReductionVst.h"
#include "effects/utility/CDWFXPickupVst.h"
#include "effects/utility/CDWFXShelvingHighEqEmphasisMonoVst.h"
#include "effects/utility/CDWFXShelvingHighEqVst.h"
#include "engine/CMixer3chVst.h"
#include "engine/CMixer5chVst.h"

#include <algorithm>

namespace
{
using UnitMaker = AudioEffectX* (*) (audioMasterCallback);

// Wraps a constructor in a plain function, since a constructor's address cannot be taken; this
// gives every unit class the same pointer type for the tables below. The caller owns the new unit.
template <class Unit>
AudioEffectX* make (audioMasterCallback host)
{
    return new Unit (host);
}

// Mixers need two settings after construction that depend on the finished object. Each input
// channel counts as a stereo pair, so a mixer that reports 3 channels gets 6 inputs.
template <class Mixer>
AudioEffectX* makeMixer (audioMasterCallback host)
{
    auto* mixer = new Mixer (host);
    mixer->setNumInputs (2 * mixer->GetNumInputChannels());
    mixer->setUniqueID (mixer->GetUniqueId());
    return mixer;
}

// One entry per model of each family, in model order: `&make<Class>` where the unit exists, else null.
constexpr UnitMaker kPedalMakers[CRFEffectManager::kNumPedalModels] {
    &make<CDWFXPdlCompLeVst>,
    &make<CDWFXPdlAcousticLeVst>,
    &make<CDWFXPdlVolumeVst>,
    &make<CDWFXPdlWahPexaWahVst>,
    &make<CDWFXPdlWahAutoWahVst>,
    &make<CDWFXPdlPhaserUVibeVst>,
    &make<CDWFXPdlPhaserBlackOrangePhaseVst>,
    &make<CDWFXPdlOctaveVst>,
    &make<CDWFXPdlRingModulatorVst>,
    &make<CDWFXPdlDriveTrebleBoostVst>,
    &make<CDWFXPdlDriveTubeOdVst>,
    &make<CDWFXPdlDriveSuperOdVst>,
    &make<CDWFXPdlDriveBoutiqueVst>,
    &make<CDWFXPdlDriveFatDistVst>,
    &make<CDWFXPdlDriveOrangeDistVst>,
    &make<CDWFXPdlMetalDistVst>,
    &make<CDWFXPdlDriveFuzzVst>,
    &make<CDWFXPdlDriveOctaFuzzVst>,
};

// The position in the table is the model number, so moving a row changes which unit an existing
// number selects. A table with too few rows still compiles: the remaining entries are null and
// give no unit.
constexpr UnitMaker kAmpMakers[CRFEffectManager::kNumAmpModels] {
    &make<CDWFXAmpAlderVst>,
    &make<CDWFXAmpAspenVst>,
    &make<CDWFXAmpBirchVst>,
    &make<CDWFXAmpBeechVst>,
    &make<CDWFXAmpHemlockVst>,
    &make<CDWFXAmpJuniperVst>,
    &make<CDWFXAmpLarchVst>,
    &make<CDWFXAmpLindenVst>,
    &make<CDWFXAmpMapleVst>,
    &make<CDWFXAmpRedwoodVst>,
    &make<CDWFXAmpHickoryVst>,
    &make<CDWFXAmpMagnoliaOdVst>,
    &make<CDWFXAmpMagnoliaClVst>,
    &make<CDWFXAmpEbony2X12Vst>,
    &make<CDWFXAmpWalnut1X12Vst>,
    &make<CDWFXAmpWalnut4X10Vst>,
    &make<CDWFXAmpMaple2Vst>,
    &make<CDWFXAmpMagnoliaMetalVst>,
    &make<CDWFXAmpMahoganyVst>,
};

constexpr UnitMaker kCabinetMakers[CRFEffectManager::kNumCabinetModels] {
    &make<CDWFXCabWalnut1X8Vst>,
    &make<CDWFXCabWalnut1X12Vst>,
    &make<CDWFXCabWalnut4X10Vst>,
    &make<CDWFXCabEbony2X10Vst>,
    &make<CDWFXCabEbony2X12Vst>,
    &make<CDWFXCabAlderVst>,
    &make<CDWFXCabBirchVst>,
    &make<CDWFXCabSpruceVst>,
    &make<CDWFXCabSequoiaVst>,
    &make<CDWFXCabHazel4X12Vst>,
    &make<CDWFXCabTamarind4X12Vst>,
    &make<CDWFXCabPoplar4X12Vst>,
};

constexpr UnitMaker kModMakers[CRFEffectManager::kNumModModels] {
    &make<CDWFXModChorusClassicVst>,
    &make<CDWFXModMultiTapChorusVst>,
    &make<CDWFXModChorusStereoVst>,
    &make<CDWFXModChorusClassicFlangerVst>,
    &make<CDWFXModBiChorusVst>,
    &make<CDWFXModDuoPhaseVst>,
    &make<CDWFXModTextremVst>,
    &make<CDWFXModRotaryVst>,
    &make<CDWFXModPitchShifterVst>,
    &make<CDWFXModChorusDelayVst>,
    &make<CDWFXModTalkModFiltronVst>,
    &make<CDWFXModTalkModTalkVst>,
};

constexpr UnitMaker kDelayMakers[CRFEffectManager::kNumDelayModels] {
    &make<CDWFXDlyEcho1EchoPlusVst>,
    &make<CDWFXDlyMultiHeadVst>,
    &make<CDWFXDlyEcho1AnalogDelayVst>,
    &make<CDWFXDlyEcho1ModDelayVst>,
    &make<CDWFXDlyEcho1SweepDelayVst>,
    &make<CDWFXDlyDelayStereoVst>,
    &make<CDWFXDlyDelayCrossVst>,
    &make<CDWFXDlyDelay2TapVst>,
    &make<CDWFXDlyDelayRhythmVst>,
    &make<CDWFXDlyHoldDelayHoldVst>,
    &make<CDWFXDlyHoldDelayReverseVst>,
};

constexpr UnitMaker kReverbMakers[CRFEffectManager::kNumReverbModels] {
    &make<CDWFXRvbReverbSlapVst>,
    &make<CDWFXRvbGateVst>,
    &make<CDWFXRvbReverbSpring1Vst>,
    &make<CDWFXRvbReverbSpring2Vst>,
    &make<CDWFXRvbReverbPlate1Vst>,
    &make<CDWFXRvbReverbPlate2Vst>,
    &make<CDWFXRvbReverbChamber1Vst>,
    &make<CDWFXRvbReverbChamber2Vst>,
    &make<CDWFXRvbReverbRoom1Vst>,
    &make<CDWFXRvbReverbRoom2Vst>,
    &make<CDWFXRvbReverbHall1Vst>,
    &make<CDWFXRvbReverbHall2Vst>,
    &make<CDWFXRvbAuroraRoomVst>,
    &make<CDWFXRvbAuroraChamberVst>,
    &make<CDWFXRvbAuroraHallVst>,
};

// The order matters beyond this table: GetVstInstance takes slot 0 for the 3-channel mixer and
// slot 1 for the 5-channel one.
constexpr UnitMaker kMixerMakers[CRFEffectManager::kNumMixerModels] {
    &makeMixer<CMixer3chVst>,
    &makeMixer<CMixer5chVst>,
};

// The single-model types, by module type.
constexpr UnitMaker kSingleMakers[CRFEffectManager::kNumModuleTypes] {
    &make<CDWFXHpfVst>, // 0
    &make<CDWFXPickupVst>, // 1
    &make<CDWFXQuinceVst>, // 2
    nullptr, // 3 pedal list
    nullptr, // 4 pedal list
    nullptr, // 5 amplifier list
    nullptr, // 6 cabinet list
    &make<CDWFXNoiseReductionVst>, // 7
    nullptr, // 8 modulation list
    nullptr, // 9 delay list
    nullptr, // 10 reverb list
    &make<CDWFXMetronomeVst>, // 11
    &make<CGuitarCanceler>, // 12
    &make<CDWFXEchoVst>, // 13
    &make<CDWFXLoudnessVst>, // 14
    nullptr, // 15 mixer list
    &make<CDWFXShelvingHighEqEmphasisMonoVst>, // 16
    &make<CDWFXShelvingHighEqDeEmphasisVst>, // 17
    &make<CDWFXProgramLevelVst>, // 18
    &make<CountingStart>, // 19
};

// The bound N is deduced from the table itself, so the check follows its size. In a table of 12,
// model 11 is the last that gives a maker; 12 and -1 give null.
template <size_t N>
UnitMaker pick (const UnitMaker (&makers)[N], int model)
{
    return model >= 0 && model < (int) N ? makers[model] : nullptr;
}

// Chooses the table by type, then the row by model. Both pedal types share one table, so they
// offer the same models under the same numbers.
UnitMaker makerFor (int type, int model)
{
    switch (type)
    {
        case CRFEffectManager::kTypePedalFx1:
        case CRFEffectManager::kTypePedalFx2:  return pick (kPedalMakers, model);
        case CRFEffectManager::kTypeAmp:       return pick (kAmpMakers, model);
        case CRFEffectManager::kTypeCabinet:   return pick (kCabinetMakers, model);
        case CRFEffectManager::kTypeModulation: return pick (kModMakers, model);
        case CRFEffectManager::kTypeDelay:     return pick (kDelayMakers, model);
        case CRFEffectManager::kTypeReverb:    return pick (kReverbMakers, model);
        case CRFEffectManager::kTypeMixer:     return pick (kMixerMakers, model);
        // Types with a single unit use the type itself as the row and ignore the model, which is
        // why callers may pass -1. Type 7 gives the noise reduction maker, whatever the model; a
        // type outside the table gives null.
        default:                               return pick (kSingleMakers, type);
    }
}

// Guards every index into the per-module arrays in GetVstInstance. Without it a module of -1 cast
// to size_t would become a huge index.
constexpr bool isModule (int module) noexcept { return module >= 0 && module < CRFEffectManager::kNumModules; }
} // namespace

// Makes no units; that is left to initialize. What it sets up is enough to ask for the order and
// the current programs: each module stands at its own number, and both program items are built
// from an empty Item element.
CRFEffectManager::CRFEffectManager()
    : juce::Thread ("CRFEffectManager"),
      m_pResource (CHVLResource::GetInstance())
{
    for (int m = 0; m < kNumModules; ++m)
        m_aiOrder[(size_t) m] = m;

    // A program is current from the start; the templates replace these defaults.
    m_pCurrentFX = new CRFStandaloneFXProgramItem (juce::XmlElement ("Item"));
    m_pCurrentFX->setItemType (CRFFXProgramItem::kTypeEffect300);
    m_pCurrentFX->extract();
    m_pCurrentPSR = new CRFStandalonePSRProgramItem (juce::XmlElement ("Item"));
    m_pCurrentPSR->setItemType (CRFPSRProgramItem::kTypePSR300);
    m_pCurrentPSR->Extract();
}

// The order counts here: the thread ends first, so it can't touch members being torn down, then
// the settings are saved while units and programs still exist, and only after that are the units
// and program items released.
CRFEffectManager::~CRFEffectManager()
{
    // A timeout of -1 waits as long as it takes instead of killing the thread. The wait is short,
    // because run checks for the exit request on each pass.
    if (isThreadRunning())
        stopThread (-1);

    SaveEffectSettingsToPrefs();
    SaveCountingStartParametersToPrefs();
    DeleteAllVstInstances();

    // Swapping with an empty temporary frees the storage at once; clear would keep the capacity.
    for (auto& buffer : m_asMetronomeBuffer)
        std::vector<short>().swap (buffer);

    ReleaseProgramItems();
}

// Returns the lock without entering it. The caller has to enter and leave it, best with a scoped
// lock.
juce::CriticalSection& CRFEffectManager::ObtainCriticalSection()
{
    return sm_mCritical;
}

// Goes from the C struct back to the C++ object that owns it. The cast is unchecked, so an effect
// from any other source must not be passed in. Null gives null.
AudioEffectX* CRFEffectManager::UnitOf (AEffect* effect) noexcept
{
    // Every unit the factory makes is an AudioEffectX.
    return effect != nullptr ? static_cast<AudioEffectX*> (effect->object) : nullptr;
}

// Returns null when the type and model have no maker. Otherwise the caller owns the unit behind
// the returned struct and must delete that object, found with UnitOf, and not the struct, which
// belongs to it.
AEffect* CRFEffectManager::CreateVstInstance (audioMasterCallback host, int type, int model)
{
    const UnitMaker maker = makerFor (type, model);
    if (maker == nullptr)
        return nullptr;

    AudioEffectX* unit = maker (host);
    return unit != nullptr ? unit->getAeffect() : nullptr;
}

// Makes the unit with this class's callback as its host and puts the object under UnitPtr's
// ownership. A type or model without a maker ends up as an empty pointer, so users of the lists
// must expect null.
CRFEffectManager::UnitPtr CRFEffectManager::CreateUnit (int type, int model)
{
    return UnitPtr (UnitOf (CreateVstInstance (&VSTMasterCallback, type, model)));
}

void CRFEffectManager::CreateAllVstInstances()
{
    for (int model = 0; model < kNumPedalModels; ++model)
    {
        // The two pedal slots get separate objects for each model, so the same pedal can run in
        // both without sharing its state.
        m_apPedalFx1[(size_t) model] = CreateUnit (kTypePedalFx1, model);
        m_apPedalFx2[(size_t) model] = CreateUnit (kTypePedalFx2, model);
    }

    for (int model = 0; model < kNumAmpModels; ++model)
        m_apAmp[(size_t) model] = CreateUnit (kTypeAmp, model);
    for (int model = 0; model < kNumCabinetModels; ++model)
        m_apCabinet[(size_t) model] = CreateUnit (kTypeCabinet, model);
    for (int model = 0; model < kNumModModels; ++model)
        m_apModulation[(size_t) model] = CreateUnit (kTypeModulation, model);
    for (int model = 0; model < kNumDelayModels; ++model)
        m_apDelay[(size_t) model] = CreateUnit (kTypeDelay, model);
    for (int model = 0; model < kNumReverbModels; ++model)
        m_apReverb[(size_t) model] = CreateUnit (kTypeReverb, model);
    for (int model = 0; model < kNumMixerModels; ++model)
        m_apMixer[(size_t) model] = CreateUnit (kTypeMixer, model);

    // These types have one unit each, so the model is not looked at and -1 stands for none.
    m_pCountingStart = CreateUnit (kTypeCountingStart, -1);
    m_pTuner = CreateUnit (kTypeTuner, -1);
    m_pNoiseReduction = CreateUnit (kTypeNoiseReduction, -1);
    m_pHpf = CreateUnit (kTypeHpf, -1);
    m_pPickup = CreateUnit (kTypePickup, -1);
    m_pMetronome = CreateUnit (kTypeMetronome, -1);
    m_pGuitarCanceler = CreateUnit (kTypeGuitarCanceler, -1);
    m_pVocalEcho = CreateUnit (kTypeVocalEcho, -1);
    m_pLoudness = CreateUnit (kTypeLoudness, -1);
    m_pEmphasis = CreateUnit (kTypeEmphasis, -1);
    m_pDeEmphasis = CreateUnit (kTypeDeEmphasis, -1);
    m_pProgramLevel = CreateUnit (kTypeProgramLevel, -1);
}

// Afterwards each lookup of a unit gives null rather than a dangling pointer. The flag in
// initialize stays set, so calling that again does not bring the units back.
void CRFEffectManager::DeleteAllVstInstances()
{
    // These slots do not own their units, so they are emptied first; otherwise they would point at
    // deleted objects while the lists are being cleared.
    for (int m = 0; m < kNumModules; ++m)
    {
        m_apActiveUnit[(size_t) m] = nullptr;
        m_apStandbyUnit[(size_t) m] = nullptr;
    }

    // Deletes from the last model to the first and keeps the slots, now empty, so the list sizes
    // that GetModelUnit checks against still hold.
    const auto deleteBackwards = [] (auto& list)
    {
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            it->reset();
    };

    deleteBackwards (m_apPedalFx1);
    deleteBackwards (m_apPedalFx2);
    deleteBackwards (m_apAmp);
    deleteBackwards (m_apCabinet);
    deleteBackwards (m_apModulation);
    deleteBackwards (m_apDelay);
    deleteBackwards (m_apReverb);
    deleteBackwards (m_apMixer);

    // The loop goes over addresses so that reset acts on the members themselves and not on copies.
    for (auto* unit : { &m_pCountingStart, &m_pTuner, &m_pNoiseReduction, &m_pHpf, &m_pPickup, &m_pMetronome,
                        &m_pGuitarCanceler, &m_pVocalEcho, &m_pLoudness, &m_pEmphasis, &m_pDeEmphasis,
                        &m_pProgramLevel })
        unit->reset();
}

// The steps build on each other: the module loop looks up units, so they must exist by then, and
// the programs and settings are loaded last, when the per-module state has its starting values.
void CRFEffectManager::initialize()
{
    // The units live for the whole run; a second call must not replace units the audio path may hold.
    if (m_bInitialized)
        return;
    // Set before the work starts, so a call made from within one of the steps below returns at
    // once.
    m_bInitialized = true;

    CreateAllVstInstances();

    for (int m = 0; m < kNumModules; ++m)
    {
        // Asks for model 0 by number. With -1 the lookup would read the active and standby slots,
        // which this loop is only now filling.
        AudioEffectX* unit = GetVstInstance (kUnitGuitarChain, m, 0);
        // Both slots start on the same unit with no switch pending, so a lookup gives the same
        // answer whichever slot it reads.
        m_apActiveUnit[(size_t) m] = unit;
        m_apStandbyUnit[(size_t) m] = unit;
        m_abPendingSwitch[(size_t) m] = false;
        m_abConnected[(size_t) m] = false;
        m_aiOrder[(size_t) m] = m;
        m_abStereo[(size_t) m] = sm_amModuleAttrs[m].stereo;
    }

    for (auto& buffer : m_asMetronomeBuffer)
        buffer.clear();

    SetMetronomeResource();
    // Defaults come before the stored settings, so where both set a value the stored one remains.
    LoadDefaultPrograms();
    LoadEffectSettingsFromPrefs();
    LoadCountingStartParametersFromPrefs();
}


// Plays the song unless the player already plays.
// Nothing to start: the watcher below that would call this is never started (see startCountingStart).
void CRFEffectManager::StartPlaybackAfterCountIn() {}

// Polls the flag about once a millisecond until the count-in has ended or the thread is asked to
// exit.
void CRFEffectManager::run()
{
    while (! threadShouldExit())
    {
        if (m_bCountingFinished.load())
            break;
        wait (1);
    }

    // Both ways out of the loop arrive here. An exit request wins even if the count has just
    // finished, so nothing starts playing during shutdown.
    if (threadShouldExit())
        return;

    // Lowered before acting on it, so a later run waits for a new count-in instead of passing
    // straight through on the old one.
    m_bCountingFinished = false;
    StartPlaybackAfterCountIn();
}

// Serves as the host side for every unit made by CreateUnit. It handles one opcode and answers 0
// to all others. Being handed no manager, it finds one through GetInstance, and it does no more
// than set a flag, so the calling unit is not held up.
long long CRFEffectManager::VSTMasterCallback (AEffect*, int opcode, int, long long, void* ptr, float)
{
    if (opcode != kHostOpcodeProcessEvents || ptr == nullptr)
        return 0;

    const auto* events = static_cast<const AEffectEvents*> (ptr);
    // Only the first event of the list is looked at; an end note further back would go unnoticed.
    if (events->numEvents < 1 || events->events[0] == nullptr)
        return 0;

    // The count-in unit ends its count-in with note-on 90, velocity 127, on channel 1.
    const unsigned char* midi = events->events[0]->midiData;
    // The low four bits of the status byte are the channel, so the same note on channel 2, status
    // 0x91, does not match.
    if (midi[0] == 0x90 && midi[1] == 90 && midi[2] == 127)
        if (auto* manager = GetInstance())
            manager->m_bCountingFinished = true;

    return 0;
}

// Finds the unit by module and model without regard to which one is in use. Gain and noise
// reduction have a single unit and return it for any model, even -1; for the others a model
// outside the list gives null, as does an unknown module.
AudioEffectX* CRFEffectManager::GetModelUnit (int module, int model) const
{
    const auto at = [model] (const auto& list) -> AudioEffectX*
    {
        return model >= 0 && model < (int) list.size() ? list[(size_t) model].get() : nullptr;
    };

    switch (module)
    {
        case kModuleGain:           return m_pProgramLevel.get();
        case kModulePedalFx1:       return at (m_apPedalFx1);
        case kModulePedalFx2:       return at (m_apPedalFx2);
        case kModuleAmp:            return at (m_apAmp);
        case kModuleCabinet:        return at (m_apCabinet);
        case kModuleNoiseReduction: return m_pNoiseReduction.get();
        case kModuleModulation:     return at (m_apModulation);
        case kModuleDelay:          return at (m_apDelay);
        case kModuleReverb:         return at (m_apReverb);
        default:                    return nullptr;
    }
}

// The module and model count only for the guitar chain; the other units are found by the first
// argument alone. Within the chain, model -1 asks for the unit the module is using, and module -1
// asks for the module selected in the current program.
AudioEffectX* CRFEffectManager::GetVstInstance (int unit, int module, int model)
{
    // Too high a model falls back to the module's highest, and anything negative becomes -1. If
    // the highest is 11, then 15 gives 11 and -7 gives -1.
    if (isModule (module))
        model = std::min (model, CRFGuitarProgram::kHighestModel[(size_t) module]);
    model = isModule (module) ? std::max (model, -1) : -1;

    switch (unit)
    {
        case kUnitGuitarChain:
            if (isModule (module))
            {
                if (model >= 0)
                    return GetModelUnit (module, model);

                // While a switch is pending the standby unit is returned, so the caller does not
                // get the unit that is still active.
                const auto m = (size_t) module;
                return m_abPendingSwitch[m] ? m_apStandbyUnit[m].load() : m_apActiveUnit[m].load();
            }

            if (module == -1)
            {
                // Here the model comes from the program, not from the active slots, and it skips
                // the limit above, so a number outside the module's list gives null.
                const auto& program = GetCurrentGuitarProgram();
                const int selected = program.selectedModule;
                if (! isModule (selected))
                    return nullptr;
                return GetModelUnit (selected, program.modules[(size_t) selected].model);
            }

            return nullptr;

        case kUnitHpf:            return m_pHpf.get();
        case kUnitPickup:         return m_pPickup.get();
        case kUnitMetronome:      return m_pMetronome.get();
        case kUnitGuitarCanceler: return m_pGuitarCanceler.get();
        case kUnitVocalEcho:      return m_pVocalEcho.get();
        case kUnitLoudness:       return m_pLoudness.get();
        case kUnit3chMixer:       return m_apMixer[0].get();
        case kUnit5chMixer:       return m_apMixer[1].get();
        case kUnitEmphasis:       return m_pEmphasis.get();
        case kUnitDeEmphasis:     return m_pDeEmphasis.get();
        case kUnitTuner:          return m_pTuner.get();
        case kUnitCountingStart:  return m_pCountingStart.get();
        default:                  return nullptr;
    }
}

// Passes both numbers on as they are; unlike GetVstInstance it does not limit the model first.
int CRFEffectManager::GetNumVstParams (int module, int model)
{
    return GetNumVstParamsOf (module, model);
}
