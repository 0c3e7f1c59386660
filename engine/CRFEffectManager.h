#pragma once

#include "base/CHVLListenerOwner.h"
#include "base/CHVLSingleton.h"
#include "effects/framework/AudioEffectX.h"
#include "engine/CMixerVstBase.h"
#include "engine/CRFCountInClock.h"
#include "engine/CRFEffectAttributes.h"
#include "engine/CRFEffectListener.h"
#include "engine/CRFFXProgramItem.h"
#include "engine/CRFGuitarProgram.h"
#include "engine/CRFMetronomeSettings.h"
#include "engine/CRFPickupSettings.h"
#include "engine/CRFPSRProgramItem.h"
#include "engine/PSRSettings.h"
#include "engine/usb/CRFFootController.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

class CHVLResource;
class CRFDataProvider;
class CRFEffectProgramHost;
class CRFEffectSettings;
class CRFFXData;
class CRFItemData;
class CRFPSRData;

// Creates every effect unit once, owns it for the whole run and addresses it by module type (the
// factory), unit index and, inside the guitar chain, module index with a model index. Also serves the
// constant module, model and parameter-control tables (CRFEffectManagerModuleAttrs.cpp,
// CRFEffectManagerParamAttrs.cpp).
//
// Threads: construction, initialize and destruction on the message thread. The unit lists and single
// units never change between initialize and destruction, so any thread may read them. The active-unit
// table and the audio-path flags are atomics: the message thread writes them under the manager lock,
// the audio thread reads them without it. The tables are constant and readable from any thread; -1
// module and model arguments read the current program and belong to the message thread.
// The audio path (Process, ProcessGuitarFx, PostProcessGuitarFx) runs on the audio thread under the
// device lock and takes the manager lock only as a try-lock in the apply step; the fan-out
// (SetBlockSize, SetSampleRate, Resume, Suspend) runs while no block runs.
// Program, chain, parameter, pedal and foot-switch operations run on the message thread, the MIDI
// thread and the USB interface's thread under the manager lock (a recursive lock); work on a unit
// that the audio thread may be running (clearing its memory, a program's parameter values) is
// queued under that lock and done by the audio thread in the apply step.
class CRFEffectManager : public CHVLSingleton<CRFEffectManager>,
                         public CHVLListenerOwner<CRFEffectListener>,
                         public juce::Thread,
                         public CRFFootControllerTarget,
                         private juce::MessageListener
{
public:
    // Factory numbering.
    enum ModuleType
    {
        kTypeHpf = 0,
        kTypePickup = 1,
        kTypeTuner = 2,
        kTypePedalFx1 = 3,
        kTypePedalFx2 = 4,
        kTypeAmp = 5,
        kTypeCabinet = 6,
        kTypeNoiseReduction = 7,
        kTypeModulation = 8,
        kTypeDelay = 9,
        kTypeReverb = 10,
        kTypeMetronome = 11,
        kTypeGuitarCanceler = 12,
        kTypeVocalEcho = 13,
        kTypeLoudness = 14,
        kTypeMixer = 15,
        kTypeEmphasis = 16,
        kTypeDeEmphasis = 17,
        kTypeProgramLevel = 18,
        kTypeCountingStart = 19,
        kNumModuleTypes = 20
    };

    // Units as the audio path and the parameter operations address them.
    enum UnitIndex
    {
        kUnitGuitarChain = 0,
        kUnitHpf = 1,
        kUnitPickup = 2,
        kUnitMetronome = 3,
        kUnitGuitarCanceler = 4,
        kUnitVocalEcho = 5,
        kUnitLoudness = 6,
        kUnit3chMixer = 7,
        kUnit5chMixer = 8,
        kUnitEmphasis = 9,
        kUnitDeEmphasis = 10,
        kUnitTuner = 11,
        kUnitCountingStart = 12,
        kNumUnits = 13
    };

    // The guitar chain's modules.
    enum ModuleIndex
    {
        kModuleGain = 0,
        kModulePedalFx1 = 1,
        kModulePedalFx2 = 2,
        kModuleAmp = 3,
        kModuleCabinet = 4,
        kModuleNoiseReduction = 5,
        kModuleModulation = 6,
        kModuleDelay = 7,
        kModuleReverb = 8,
        kNumModules = 9
    };

    // The five-channel mixer's input channels (unit 8), the master after them. A channel's
    // parameter is 4 × channel + its CMixerVstBase::ParamKind, its live peak 2 × channel + side
    // (0 left, 1 right).
    enum MixerChannel
    {
        kMixerGuitar = 0,
        kMixerVocalEcho = 1,
        kMixerMusic = 2,
        kMixerMetronome = 3,
        kMixerDrums = 4,
        kMixerMaster = 5
    };
    static constexpr int MixerParam (int channel, int kind) noexcept { return CMixerVstBase::kNumKinds * channel + kind; }
    static constexpr int MixerPeak (int channel, int side) noexcept { return 2 * channel + side; }

    // The tuner's parameter (unit 11): the reference pitch in Hz.
    enum TunerParam
    {
        kTunerCalibration = 0
    };

    static constexpr int kNumPedalModels = CRFGuitarProgram::kNumModels[kModulePedalFx1];
    static constexpr int kNumAmpModels = CRFGuitarProgram::kNumModels[kModuleAmp];
    static constexpr int kNumCabinetModels = CRFGuitarProgram::kNumModels[kModuleCabinet];
    static constexpr int kNumModModels = CRFGuitarProgram::kNumModels[kModuleModulation];
    static constexpr int kNumDelayModels = CRFGuitarProgram::kNumModels[kModuleDelay];
    static constexpr int kNumReverbModels = CRFGuitarProgram::kNumModels[kModuleReverb];
    static_assert (CRFGuitarProgram::kNumModels[kModulePedalFx2] == kNumPedalModels, "both pedal modules offer the same models");
    static constexpr int kNumMixerModels = 2;
    static constexpr int kNumAmpCabCombinations = 20;
    static constexpr int kNumMetronomeVoices = 8;

    ~CRFEffectManager() override;

    // Builds the working state; called once by the application object right after construction.
    virtual void initialize();

    // The class lock of CHVLSingleton<CRFEffectManager>.
    juce::CriticalSection& ObtainCriticalSection() override;

    // The count-in watcher; it is never started (the recording workflow starts the song itself).
    void run() override;

    // Creates one unit of a module type and model with `host` as its callback; null for a type or model
    // that names no unit. The caller owns the unit (the handle's object).
    static AEffect* CreateVstInstance (audioMasterCallback host, int type, int model);

    // The host callback of every unit: records the end of a count-in; answers 0 to everything.
    static long long VSTMasterCallback (AEffect* effect, int opcode, int index, long long value, void* ptr, float opt);

    // The unit addressed by unit index, module index and model (-1: the module's current unit), or null.
    AudioEffectX* GetVstInstance (int unit, int module, int model);

    // The number of panel parameters of a model.
    int GetNumVstParams (int module, int model);

    void SetDataProvider (CRFDataProvider* provider) noexcept { m_pDataProvider = provider; }
    // The library's side of program items, and the preferences; set before initialize.
    void SetProgramHost (CRFEffectProgramHost* host) noexcept { m_pProgramHost = host; }
    void SetSettingsStore (CRFEffectSettings* settings) noexcept { m_pSettings = settings; }

    // --- Audio path (audio thread unless noted) ---
    // Runs one processing stage, numbered by unit index; 12 and anything outside 0..11 do nothing.
    void Process (int stage, float** in, float** out, int numSamples);
    // Stage 0: in and out hold left, right and side channels; ends with the apply step.
    void ProcessGuitarFx (float** in, float** out, int numSamples);
    // Takes over a pending program change; the buffers are not used.
    void PostProcessGuitarFx (float** in, float** out, int numSamples);
    // Message thread: asks the next guitar chain block to apply the current program; the code is not read.
    void DoSomethingInProcess (int request);

    // Fan-out to every unit; called while no block runs.
    void SetBlockSize (int blockSize);
    void SetSampleRate (double sampleRate);
    void Resume();
    void Suspend();

    // Message thread switches of the audio path.
    void bypassTuner (bool bypass) noexcept { m_bTunerBypass = bypass; }
    void enableEffectProcess (bool on);
    bool isEffectProcessRunning() const noexcept { return m_bEffectProcessEnabled; }
    // The count-in watcher thread is never started and stage 12 runs no unit, so the count-in unit
    // never hears the guitar: the recording workflow counts in on the count-in clock below, which
    // starts the song. Standing by starts nothing (the count-in view starts the clock with its
    // tempo); play, pause and stop end a count still running.
    void startCountingStart() {}
    void stopCountingStart() noexcept { m_countInClock.Stop(); }
    CRFCountInClock& GetCountInClock() noexcept { return m_countInClock; }
    // Audio thread: the metronome's next block starts its run again, the accent on its first sample.
    void RestartMetronome() noexcept;

    // --- Modules and models (module -1: the selected module; model -1: the module's current model) ---
    juce::String GetModuleFullName (int module) const;
    juce::Point<int> GetModuleDefaultPosition (int module) const;
    bool CanModuleOrder (int module) const;
    bool CanModuleDisconnect (int module) const;
    bool IsModuleSelectable (int module) const;
    bool HasModuleDependentModule (int module) const;
    int GetNumModels (int module) const; // no -1 resolution
    // The constant model rows of a module and their count (null and 0 outside 0..8); needs no instance.
    static const tagModelAttributes* GetModelTable (int module, int* count) noexcept;

    // Note the argument order. A model above the list's last selects the last; an empty record for none.
    const tagModelAttributes& GetModelAttrs (int model, int module) const;
    juce::String GetModelFullName (int module, int model, bool ordered) const;
    juce::String GetModelAbbrName (int module, int model, bool byDisplayOrder) const;
    juce::String GetModelImageStompName (int module, int model, bool ordered) const;
    juce::String GetModelImageBackName (int module, int model, bool ordered) const;
    juce::String createImageName (int module, int model, const juce::String& prefix) const;

    // --- Display order ---
    int ConvertModelOrder (int module, int position) const;
    int GetOrderOfModelByActualModel (int module, int model) const;
    int GetNextOrderedModel (int module, int model) const;
    int GetPrevOrderedModel (int module, int model) const;

    // --- Amp-cabinet combinations (no -1 resolution) ---
    void GetAmpCabCombination (int index, int& amp, int& cabinet) const;
    int GetAmpCabCombination (int amp, int cabinet) const;
    void GetAmpCabCombination (int row, int column, int& amp, int& cabinet) const;
    bool IsAmpCabCombination (int amp, int cabinet) const;
    juce::String GetAmpCabCombiName (int index) const;
    juce::String GetAmpCabCombiModuleImageName (int index) const;

    // --- Parameter controls of the model panels; bypass rows are numbered from 0 after the parameters ---
    const tagParamAttributes* GetParamAttrs (int row, int module, int model) const;
    int GetNumParamAttrs (int model, int module) const; // note the argument order
    int GetParamControlType (int row, int module, int model) const;
    juce::String GetParamTooltip (int row, int module, int model) const;
    juce::Point<int> GetParamTooltipOffset (int row, int module, int model) const;
    juce::Point<int> GetParamControlPosition (int row, int module, int model) const;
    bool HasParamMultipleStates (int row, int module, int model) const;
    juce::StringArray GetParamControlImageName (int row, int module, int model) const;
    int GetNumBypassParams (int module, int model) const;
    bool HasParamBypassMultipleStates (int n, int module, int model) const;
    juce::Point<int> GetParamBypassPosition (int n, int module, int model) const;
    juce::String GetParamBypassImageName (int n, int module, int model) const;

    // --- Guitar chain (message thread) ---
    int GetChainByModule (int module);
    bool ChangeChain (int module, int position, int& fromPosition, int& toPosition, bool queueUpdate, bool compare);
    void SetSelectedModule (int module, bool compare);
    void SetSelectedModel (int model, int module, bool queueUpdate, bool compare, bool byDisplayOrder, bool notify,
                           bool followAssignments);
    void ConnectModule (int module, bool force);
    void DisconnectModule (int module, bool force);
    void DisableModuleBypass (int module, bool force) { ConnectModule (module, force); }
    void EnableModuleBypass (int module, bool force) { DisconnectModule (module, force); }
    void DisablePickupBypass (bool force);
    void EnablePickupBypass (bool force);
    void DisablePSRBypass (bool force);
    void EnablePSRBypass (bool force);
    bool IsPickupBypassed() const noexcept { return m_cPickupSettings.bypass; }
    bool IsPSRBypassed() const noexcept { return m_cPSRSettings.isBypass(); }
    bool IsTunerBypassed() const noexcept { return m_bTunerBypass.load(); }
    // Message thread.
    CRFMetronomeSettings& GetMetronomeSettings() noexcept { return m_cMetronomeSettings; }

    // --- Programs ---
    // Makes a copy of a library program item current; false only when the item is refused.
    bool SetGuitarProgram (CRFItemData* item, bool replace);
    bool SetPSRProgram (CRFItemData* item, bool replace);
    void SetEffectSourceList (CRFListData* list, bool onlySameList);
    void SetPSRSourceList (CRFListData* list, bool onlySameList);
    CRFListData* GetEffectSourceList() const noexcept { return m_pEffectSourceList; }
    CRFListData* GetPSRSourceList() const noexcept { return m_pPSRSourceList; }
    // A new item holding a copy of the current program (the caller releases it), or null.
    CRFFXData* GetGuitarProgram (bool newIDs);
    CRFPSRData* GetPSRProgram (bool newIDs);
    void UpdateGuitarInfo (juce::XmlElement* song);
    void UpdatePSRInfo (juce::XmlElement* song);
    bool IsGuitarProgramPreviewing() const;
    bool IsPSRProgramPreviewing() const;
    CRFItemData* GetNextGuitarProgram();
    CRFItemData* GetPrevGuitarProgram();
    CRFItemData* GetNextPSRProgram();
    CRFItemData* GetPrevPSRProgram();
    void NextGuitarProgram();
    void PrevGuitarProgram();
    void NextPSRProgram();
    void PrevPSRProgram();
    void LoadDefaultGuitarProgram (bool load);
    void LoadDefaultPSRProgram (bool load);
    bool CompareGuitarProgram();
    void SetCompareEnabled (bool enable, bool keepShown);
    void RefreshGuitarFxParameters();

    // The current items; never null after initialize (a built-in default stands in for a missing
    // template). The library's node classes derive from these.
    CRFFXProgramItem* GetCurrentGuitarProgramItem() const noexcept { return m_pCurrentFX; }
    CRFPSRProgramItem* GetCurrentPSRProgramItem() const noexcept { return m_pCurrentPSR; }
    const CRFGuitarProgram& GetCurrentGuitarProgram() const noexcept { return std::as_const (*m_pCurrentFX).program(); }

    // --- Parameters (unit index, parameter, module; -1 module: the selected one) ---
    void SetParameter (int unit, int param, double value, int module, bool compare);
    double GetParameter (int unit, int param, int module);
    int GetNumUserParams (int unit, int module, int model);
    int GetNumAllParams (int unit, int module, int model);
    juce::String GetParameterString (int unit, int param, int module);
    juce::String GetParameterValueString (int unit, int param, double value, int module);
    double GetDspValue (int unit, int index, int module);
    juce::String GetParameterName (int unit, int param, int module);
    // The name of panel parameter param of any model, from a unit made for the question (no instances needed).
    juce::String GetModelParameterName (int module, int model, int param) const;
    juce::String GetParameterLabel (int unit, int param, int module);
    int GetNumItems (int unit, int param, int module);
    double GetIntervalValue (int unit, int param, int module, int model);
    double GetMinValue (int unit, int param, int module, int model);
    double GetMaxValue (int unit, int param, int module, int model);
    double GetInitValue (int unit, int param, int module, int model);
    juce::Array<double> getRange (int unit, int param, int module, int model);
    bool CanExpPedalAssign (int unit, int param, int module);
    int GetVersion (int unit, int module, int model);
    void notifyValue (int unit, int module, int model, int param);
    void notifyValueChangeGestureStart (int unit, int module, int model, int param);
    void notifyValueChangeGestureStop (int unit, int module, int model, int param);
    void setPSRInstrument (int instrument);
    int getPSRInstrument() const;
    void setPSRPosition (int position);
    int getPSRPosition() const;

    // --- Expression pedal and foot switches ---
    void SetExpPedalTarget (int module, int param, int model, bool force);
    void SetExpPedalMinValue (double value);
    void SetExpPedalMaxValue (double value);
    void SetExpPedalValue (int position) override;
    int GetExpPedalValue();
    int GetFootSWAssignment();
    void SetFootSWAssignment (int mode);
    void SetFootSWTarget (int footSwitch, int target);
    void SetFootSWFactor (int footSwitch, int factor);
    // In program-change mode a switch event from another thread is posted to the message thread.
    void SetFootSWState (int footSwitch, int state);
    void ToggleFootSWState (int footSwitch) override;
    void CancelTapTempoIfRunning (int footSwitch);
    bool IsFootSWTargetActive (int target);
    bool IsFootSWFactorActive (int target);
    bool IsFootSWBypassTargetSelected (int footSwitch) const;
    bool IsFootSWParamTargetSelected (int footSwitch) const;

    // --- Settings of the units outside programs ---
    void LoadTunerSettingsFromPrefs();
    void LoadPickupSettingsFromPrefs();
    void LoadMetronomeSettingsFromPrefs();
    void LoadPSRSettingsFromPrefs();
    void LoadVocalEchoSettingsFromPrefs();
    void LoadMixerSettingsFromPrefs();
    void SaveTunerSettingsToPrefs();
    void SavePickupSettingsToPrefs();
    void SaveMetronomeSettingsToPrefs();
    void SavePSRSettingsToPrefs();
    void SaveVocalEchoSettingsToPrefs();
    void SaveMixerSettingsToPrefs();

    static constexpr int kFootSWProgramStepMessage = 87310;
    static constexpr double kMixerReferenceLevel = 0.795275986;

    // --- Constant tables ---
    static const tagModuleAttributes sm_amModuleAttrs[kNumModules];
    static const tagModelAttributes sm_amModelGainAttrs[1];
    static const tagModelAttributes sm_amModelPedalAttrs[kNumPedalModels];
    static const tagModelAttributes sm_amModelAmpAttrs[kNumAmpModels];
    static const tagModelAttributes sm_amModelCabAttrs[kNumCabinetModels];
    static const tagModelAttributes sm_amModelNoiseRedAttrs[1];
    static const tagModelAttributes sm_amModelModAttrs[kNumModModels];
    static const tagModelAttributes sm_amModelDelayAttrs[kNumDelayModels];
    static const tagModelAttributes sm_amModelReverbAttrs[kNumReverbModels];
    static const int sm_aiPedalModelOrder[kNumPedalModels];
    static const int sm_aiAmpModelOrder[kNumAmpModels];
    static const int sm_aiCabinetModelOrder[kNumCabinetModels];
    static const int sm_aiModModelOrder[kNumModModels];
    static const int sm_aiDelayModelOrder[kNumDelayModels];
    static const int sm_aiReverbModelOrder[kNumReverbModels];
    static const tagAmpCabCombination sm_amAmpCabCombinations[kNumAmpCabCombinations];
    static const char* const sm_asMetronomeResName[kNumMetronomeVoices];

private:
    friend class CHVLSingleton<CRFEffectManager>;
    friend struct CRFEffectManagerTestAccess; // tests place probe units in the chain
    CRFEffectManager();

    using UnitPtr = std::unique_ptr<AudioEffectX>;

    static AudioEffectX* UnitOf (AEffect* effect) noexcept;
    UnitPtr CreateUnit (int type, int model);
    void CreateAllVstInstances();
    void DeleteAllVstInstances();
    AudioEffectX* GetModelUnit (int module, int model) const;
    template <typename Fn>
    void ForEachUnit (Fn&& fn);
    void RunSingle (AudioEffectX* unit, float** in, float** out, int numSamples, int channelsIfMissing);

    // Steps of initialize and destruction that the program and settings operations fill in.
    void SetMetronomeResource();
    void LoadDefaultPrograms();
    void LoadEffectSettingsFromPrefs();
    void LoadCountingStartParametersFromPrefs();
    void SaveEffectSettingsToPrefs();
    void SaveCountingStartParametersToPrefs();
    void ReleaseProgramItems();
    void StartPlaybackAfterCountIn();

    // Work for a unit the audio thread may be running, done in the apply step (manager lock).
    struct PendingUnitWork
    {
        AudioEffectX* unit = nullptr;
        int numValues = 0;
        std::array<float, CRFModuleProgram::kNumParams> values {};
        bool clear = false;
    };

    // SetFootSWState's work with the assignment read beforehand; the manager lock is held.
    void ApplyFootSWState (int footSwitch, int state, int mode);
    // Sets the pedal's target to the value of the last reported position; unless always, only when
    // the value does not already stand for that position. Caller holds the manager lock.
    void ApplyExpPedalPosition (bool always);
    CRFGuitarProgram& CurrentProgram() noexcept { return m_pCurrentFX->program(); }
    bool MayBeRunning (const AudioEffectX* unit) const noexcept;
    void ClearUnitMemory (int module, AudioEffectX* unit);
    void PushParameter (AudioEffectX* unit, int param, float value);
    float ReadParameter (AudioEffectX* unit, int param);
    void TakeOverPendingUnitWork();
    void InstallGuitarProgram (CRFFXProgramItem* item);
    void InstallPSRProgram (CRFPSRProgramItem* item);
    void ApplyGuitarProgramToUnits();
    void KeepParameterCountsAsStored();
    void ApplyPSRProgramToUnits();
    void ValidatePedalTarget (CRFGuitarProgram& program);
    void FollowAssignments (int module, int model, int previousModel);
    void StepProgram (int footSwitch);
    void SetSourceList (CRFListData*& current, CRFListData* list, bool onlySameList, bool psr);
    CRFItemData* Neighbour (bool psr, bool forwards);
    void handleMessage (const juce::Message& message) override;
    template <typename Fn>
    void Notify (Fn&& fn)
    {
        if (m_bNotificationsEnabled)
            CallListeners (fn);
    }
    int GetNumVstParamsOf (int module, int model) const; // rows of kind 0 of the model's list
    int ResolveModule (int module) const noexcept;
    int ResolveModel (int module, int model) const noexcept;
    int OrderedToModel (int module, int position) const noexcept;

    CHVLResource* m_pResource;
    CRFDataProvider* m_pDataProvider = nullptr;
    juce::CriticalSection m_mEffectCritical; // the manager lock

    CRFEffectProgramHost* m_pProgramHost = nullptr;
    CRFEffectSettings* m_pSettings = nullptr;

    // The current items, one reference each, and the playing lists, one reference each.
    CRFFXProgramItem* m_pCurrentFX = nullptr;
    CRFPSRProgramItem* m_pCurrentPSR = nullptr;
    CRFListData* m_pEffectSourceList = nullptr;
    CRFListData* m_pPSRSourceList = nullptr;
    std::unique_ptr<juce::XmlElement> m_pGuitarTemplate;
    std::unique_ptr<juce::XmlElement> m_pPSRTemplate;
    std::array<PendingUnitWork, kNumModules> m_aPendingWork {}; // manager lock

    CRFPickupSettings m_cPickupSettings;
    CRFMetronomeSettings m_cMetronomeSettings;
    Riffolo::PSRSettings m_cPSRSettings;

    // Unit lists indexed by model; a model whose unit does not exist holds null.
    std::array<UnitPtr, kNumPedalModels> m_apPedalFx1;
    std::array<UnitPtr, kNumPedalModels> m_apPedalFx2;
    std::array<UnitPtr, kNumAmpModels> m_apAmp;
    std::array<UnitPtr, kNumCabinetModels> m_apCabinet;
    std::array<UnitPtr, kNumModModels> m_apModulation;
    std::array<UnitPtr, kNumDelayModels> m_apDelay;
    std::array<UnitPtr, kNumReverbModels> m_apReverb;
    std::array<UnitPtr, kNumMixerModels> m_apMixer; // 0: three-channel, 1: five-channel

    // Row 1 runs on the audio path; row 2 holds the latest choice until the audio path takes it over.
    std::array<std::atomic<AudioEffectX*>, kNumModules> m_apActiveUnit {};
    std::array<std::atomic<AudioEffectX*>, kNumModules> m_apStandbyUnit {};

    UnitPtr m_pCountingStart;
    CRFCountInClock m_countInClock;
    UnitPtr m_pTuner;
    UnitPtr m_pNoiseReduction;
    UnitPtr m_pHpf;
    UnitPtr m_pPickup;
    UnitPtr m_pMetronome;
    UnitPtr m_pGuitarCanceler;
    UnitPtr m_pVocalEcho;
    UnitPtr m_pLoudness;
    UnitPtr m_pEmphasis;
    UnitPtr m_pDeEmphasis;
    UnitPtr m_pProgramLevel;

    // Read by the audio path without the lock.
    std::atomic<bool> m_bPickupOn { true };
    std::atomic<bool> m_bPsrOn { false };
    std::array<std::atomic<bool>, kNumModules> m_abConnected {};
    std::array<std::atomic<bool>, kNumModules> m_abStereo {};
    std::array<std::atomic<int>, kNumModules> m_aiOrder {};
    std::atomic<int> m_iPendingApply { 0 };
    std::array<std::atomic<bool>, kNumModules> m_abPendingSwitch {};

    std::array<std::vector<short>, kNumMetronomeVoices> m_asMetronomeBuffer;

    std::array<bool, CRFGuitarProgram::kNumFootSwitches> m_abTapTempo {};

    // Where the pedal was last reported (0-127), -1 before its first report; under the manager lock.
    int m_iExpPedalPosition = -1;
    int m_iSavedExpTargetModule = -1;
    int m_iSavedExpTargetParam = -1;
    double m_dSavedExpMin = -1.0;
    double m_dSavedExpMax = -1.0;
    bool m_bExpAssignmentSaved = false;
    int m_iSavedFootSW1Target = -1;
    bool m_bFootSW1TargetSaved = false;

    bool m_bNotificationsEnabled = true;
    std::atomic<bool> m_bCountingFinished { false };
    std::atomic<bool> m_bEffectProcessEnabled { true };
    std::atomic<bool> m_bEffectProcessRunning { true };
    std::atomic<bool> m_bTunerBypass { false };

    bool m_bInitialized = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFEffectManager)
};
