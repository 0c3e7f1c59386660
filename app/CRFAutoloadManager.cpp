/*
 * Carries the session from one run to the next. The constructor copies the stored section into
 * m_pAutoloadXml and applies it to the song player and the effect manager; the destructor collects
 * the present state into the same element and hands it back to the preferences. The guitar and
 * part-extraction programs share one path, chosen by the psr flag. As the restore runs inside the
 * constructor, SetPlayer must come before the instance is made for a song to return.
 */
#include "app/CRFAutoloadManager.h"

#include "app/Preferences.h"
#include "base/CHVLNumber.h"
#include "convert/CRFDataCompatibleChecker.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFFXData.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFPSRData.h"

#include <algorithm>

namespace
{
CRFAutoloadPlayer* g_pPlayer = nullptr;

const char* const kAutoload = "Autoload";
const char* const kEditedState = "EditedState";
const char* const kModuleNames[CRFEffectManager::kNumModules] { "Gain",           "Pedal1",     "Pedal2", "Amp",   "Cabinet",
                                                                "NoiseReduction", "Modulation", "Delay",  "Reverb" };

juce::Uuid idAttribute (const juce::XmlElement& element, const char* name)
{
    const auto text = element.getStringAttribute (name);
    // Text of any length but 32, such as that of a missing attribute, becomes the null id, which
    // the callers take as nothing stored.
    return text.length() == 32 ? juce::Uuid (text) : juce::Uuid::null();
}

bool isOneOf (const juce::String& type, std::initializer_list<const char*> types)
{
    return std::any_of (types.begin(), types.end(), [&type] (const char* t) { return type == t; });
}

bool isGuitarType (const juce::String& type) { return isOneOf (type, { "Effect", "EffectEx", "Effect_300" }); }
bool isPSRType (const juce::String& type) { return isOneOf (type, { "PSR", "PSR_200", "PSR_300", "Vusk" }); }

// The stored routing when it is a permutation of the nine modules.
bool readOrder (const juce::XmlElement& routing, std::array<int, CRFEffectManager::kNumModules>& order)
{
    // Nine places that each hold a different module from 0 to 8 leave no gap, so checking range
    // and repeats is enough. Order1 = 0 with Order2 = 0 fails at k = 2, and a missing place reads
    // as -1 and fails too. On false, order may be partly filled.
    std::array<bool, CRFEffectManager::kNumModules> seen {};
    for (int k = 1; k <= CRFEffectManager::kNumModules; ++k)
    {
        const int module = CHVLNumber::ReadIntAttribute (routing, "Order" + juce::String (k), -1);
        if (module < 0 || module >= CRFEffectManager::kNumModules || seen[(size_t) module])
            return false;
        seen[(size_t) module] = true;
        order[(size_t) k - 1] = module;
    }
    return true;
}
} // namespace

void CRFAutoloadManager::SetPlayer (CRFAutoloadPlayer* player) noexcept
{
    // Just the pointer is kept: the player must stay alive until it is replaced, and the save in
    // the destructor still uses it.
    g_pPlayer = player;
}

CRFAutoloadManager::CRFAutoloadManager()
{
    loadItemsFromPrefs();
}

CRFAutoloadManager::~CRFAutoloadManager()
{
    saveItemsToPrefs();
}

void CRFAutoloadManager::loadItemsFromPrefs()
{
    const juce::ScopedLock lock (sm_mCritical);
    std::unique_ptr<juce::XmlElement> section;
    if (auto* preferences = Preferences::GetInstance())
    {
        // The section is copied under the store's own lock, which is released before the restore,
        // so loading a song or a program does not hold up other users of the preferences.
        const juce::ScopedLock storeLock (preferences->ObtainCriticalSection());
        if (auto* live = preferences->GetSection (kAutoload, false))
            section = std::make_unique<juce::XmlElement> (*live);
    }
    if (section == nullptr)
    {
        // A first start: the effect manager keeps the default programs it loaded.
        m_pAutoloadXml = std::make_unique<juce::XmlElement> (kAutoload);
        // The three flags keep their initial true on this path, so the next save stores them as
        // enabled.
        return;
    }

    m_pAutoloadXml = std::move (section);
    // A flag missing from the section reads as false: that part is not restored, and the next save
    // writes the false back.
    m_bCanMusicLoad = m_pAutoloadXml->getBoolAttribute ("CanMusicLoad", false);
    m_bCanEffectLoad = m_pAutoloadXml->getBoolAttribute ("CanEffectLoad", false);
    m_bCanPSRLoad = m_pAutoloadXml->getBoolAttribute ("CanPSRLoad", false);
    restoreSong();
    // A program that does not come back is replaced by the first of its master list, also when its
    // flag is off, because restoreProgram then returns false. A song has no such fallback.
    if (! restoreGuitarProgram())
        loadFirstGuitarProgram();
    if (! restorePSRProgram())
        loadFirstPSRProgram();
}

bool CRFAutoloadManager::restoreSong()
{
    auto* library = CRFLibraryManager::GetInstance();
    if (! m_bCanMusicLoad || g_pPlayer == nullptr || library == nullptr)
        return false;
    const auto id = idAttribute (*m_pAutoloadXml, "SongID");
    if (id.isNull())
        return false;
    auto* item = library->GetItem (id, "Music", nullptr, true);
    if (item == nullptr)
        return false;
    // A negative stored position is raised to the start: -2.5 becomes 0.0.
    if (! g_pPlayer->SetSong (item, juce::jmax (0.0, CHVLNumber::ReadDoubleAttribute (*m_pAutoloadXml, "SongPosition", 0.0))))
    {
        // The start goes on without it; the stored song stays for a later start.
        juce::Logger::writeToLog ("Riffolo: the last song \"" + item->GetXml()->getStringAttribute ("Name")
                                  + "\" could not be opened; starting without it");
        return false;
    }
    CallListeners ([this] (CRFAutoloadManagerListener& l) { l.OnRFAutoloadSongRestored (this); });
    return true;
}

bool CRFAutoloadManager::restoreGuitarProgram() { return restoreProgram (false); }
bool CRFAutoloadManager::restorePSRProgram() { return restoreProgram (true); }

// Works in two layers: first the library's program with its source list, then the stored copy with
// the user's edits over it. Either layer alone makes the restore count as done.
bool CRFAutoloadManager::restoreProgram (bool psr)
{
    auto* library = CRFLibraryManager::GetInstance();
    auto* effects = CRFEffectManager::GetInstance();
    if (! (psr ? m_bCanPSRLoad : m_bCanEffectLoad) || library == nullptr || effects == nullptr)
        return false;

    const auto itemID = idAttribute (*m_pAutoloadXml, psr ? "PSRID" : "EffectID");
    const auto listID = idAttribute (*m_pAutoloadXml, psr ? "PSRSourceListID" : "EffectSourceListID");
    auto* list = listID.isNull() ? nullptr : library->GetSourceListByID (listID, nullptr, true);
    auto* item = itemID.isNull() ? nullptr : library->GetItem (itemID, {}, nullptr, true);
    // A program the library does not hold (the start-up template, a program deleted since) comes
    // back from its stored copy alone, over the program the effect manager started with.
    const bool held = list != nullptr && item != nullptr;
    // An incompatible program ends the restore before anything is applied, its stored edits
    // included, and loadItemsFromPrefs goes on to the first program.
    if (held && ! CRFDataCompatibleChecker::checkProgramCompatibility (item))
        return false;

    bool restored = false;
    // The stored id does not tell the kind of program, so the item is asked before it goes to a
    // setter. An item of the other kind leaves this layer out.
    if (held && (psr ? item->IsPSR() : item->IsEffect()))
    {
        if (psr)
        {
            effects->SetPSRSourceList (list, false);
            effects->SetPSRProgram (item, true);
        }
        else
        {
            effects->SetEffectSourceList (list, false);
            effects->SetGuitarProgram (item, true);
        }
        restored = true;
    }

    // These copies must follow the library program, which would otherwise overwrite the edits.
    // Both kinds are saved under the same tag, so the item's type decides which ones belong to
    // this call.
    for (auto* state : m_pAutoloadXml->getChildWithTagNameIterator (kEditedState))
        for (auto* stored : state->getChildWithTagNameIterator ("Item"))
        {
            const auto type = stored->getStringAttribute ("Type");
            if (! (psr ? isPSRType (type) : isGuitarType (type)))
                continue;
            // The conversion works on the element it is given, so it gets a copy and the stored
            // section stays as it was read.
            juce::XmlElement converted (*stored);
            CRFDataCompatibleChecker::ConvertItemIfNeeded (&converted);
            if (psr)
                loadEditedPSRProgram (&converted);
            else
                loadEditedGuitarProgram (&converted);
            // Counting a stored copy as a success keeps the caller from loading the first program
            // over it.
            restored = true;
        }

    // The listeners hear once for each restore, however many layers were applied.
    if (restored)
        CallListeners ([this, psr] (CRFAutoloadManagerListener& l) {
            if (psr)
                l.OnRFAutoloadPSRProgramRestored (this);
            else
                l.OnRFAutoloadGuitarProgramRestored (this);
        });
    return restored;
}

bool CRFAutoloadManager::loadFirstGuitarProgram() { return loadFirstProgram (false); }
bool CRFAutoloadManager::loadFirstPSRProgram() { return loadFirstProgram (true); }

bool CRFAutoloadManager::loadFirstProgram (bool psr)
{
    auto* library = CRFLibraryManager::GetInstance();
    auto* effects = CRFEffectManager::GetInstance();
    if (library == nullptr || effects == nullptr)
        return false;
    auto* list = library->GetMasterSourceList (psr ? "PSR" : "Effect", nullptr);
    // The order of the tests matters: the list and its element are checked for null before the
    // attribute is read. A list without a MasterLibrary mark or without children gives no first
    // program.
    if (list == nullptr || list->GetXml() == nullptr || list->GetXml()->getStringAttribute ("MasterLibrary").isEmpty()
        || list->GetNumChildren() == 0)
        return false;
    // A first child that is not a CRFItemData gives null, and the later children are not searched.
    auto* first = dynamic_cast<CRFItemData*> (list->GetChild (0));
    if (first == nullptr)
        return false;
    if (psr)
    {
        // Here true means that the program was handed over; the guitar branch passes on the
        // setter's own result instead.
        effects->SetPSRProgram (first, true);
        return true;
    }
    return effects->SetGuitarProgram (first, true);
}

// Applies the copy in stages: the routing, then model, switches and parameters module by module,
// then the pedals. An element missing from the copy leaves that part of the current program alone.
void CRFAutoloadManager::loadEditedGuitarProgram (const juce::XmlElement* item)
{
    auto* effects = CRFEffectManager::GetInstance();
    if (item == nullptr || effects == nullptr)
        return;
    constexpr int kModules = CRFEffectManager::kNumModules;

    if (const auto* routing = item->getChildByName ("Routing"))
    {
        const int selected = CHVLNumber::ReadIntAttribute (*routing, "Module", 1);
        if (selected >= 0 && selected < kModules)
            effects->SetSelectedModule (selected, true);
        std::array<int, kModules> order {};
        auto* current = effects->GetCurrentGuitarProgramItem();
        // A routing that is no full permutation leaves the chain as it is. Otherwise the places
        // are set from the last to the first: k = 9 puts module order[8] at place 8, and k = 1
        // puts order[0] at place 0.
        if (current != nullptr && readOrder (*routing, order))
            for (int k = kModules; k >= 1; --k)
            {
                // The stored order is written as it stands; the chain then takes each place over.
                current->program().order[(size_t) k - 1] = order[(size_t) k - 1];
                int from = 0, to = 0;
                effects->ChangeChain (order[(size_t) k - 1], k - 1, from, to, true, true);
            }
    }

    for (int module = 0; module < kModules; ++module)
    {
        const auto* element = item->getChildByName (kModuleNames[module]);
        if (element == nullptr)
            continue;
        // The model is set before the parameters, so the stored values are the last ones written
        // to the module. A number the module has no model for keeps the present model, while
        // switches and parameters are still applied.
        const int model = CHVLNumber::ReadIntAttribute (*element, "Model", 0);
        if (model >= 0 && model < effects->GetNumModels (module))
            effects->SetSelectedModel (model, module, true, true, false, true, false);
        if (element->getBoolAttribute ("IsBypassed", false))
            effects->EnableModuleBypass (module, false);
        else
            effects->DisableModuleBypass (module, false);
        // Missing attributes read as false, so an element without them ends with its bypass off
        // and the module disconnected.
        if (element->getBoolAttribute ("IsConnected", false))
            effects->ConnectModule (module, false);
        else
            effects->DisconnectModule (module, false);
        // The stored count is held between 0 and kNumParams, so a wrong number cannot address
        // parameters beyond the module's. Names count from 1 and indices from 0: j = 0 reads
        // Param1. A value missing within the count is set to 0.0.
        const int numParams = juce::jlimit (0, CRFModuleProgram::kNumParams, CHVLNumber::ReadIntAttribute (*element, "NumParams", 0));
        for (int j = 0; j < numParams; ++j)
            effects->SetParameter (0, j, CHVLNumber::ReadDoubleAttribute (*element, "Param" + juce::String (j + 1), 0.0), module, true);
    }

    if (const auto* pedal = item->getChildByName ("ExpPedal"))
    {
        const int module = CHVLNumber::ReadIntAttribute (*pedal, "TargetModule", 0);
        const int param = CHVLNumber::ReadIntAttribute (*pedal, "TargetParam", 0);
        // -1 is accepted for the module as well as for the parameter. A target refused here does
        // not stop the two limits below from being set.
        if (module >= -1 && module < kModules && param >= -1)
            effects->SetExpPedalTarget (module, param, -1, false);
        effects->SetExpPedalMinValue (CHVLNumber::ReadDoubleAttribute (*pedal, "Min", 0.0));
        effects->SetExpPedalMaxValue (CHVLNumber::ReadDoubleAttribute (*pedal, "Max", 0.0));
    }
    // Foot switch 0 reads ControlPedal1 and 1 reads ControlPedal2. Target and factor are checked
    // apart, so one out of range does not discard the other.
    for (int footSwitch = 0; footSwitch < 2; ++footSwitch)
        if (const auto* control = item->getChildByName ("ControlPedal" + juce::String (footSwitch + 1)))
        {
            const int target = CHVLNumber::ReadIntAttribute (*control, "Target", 0);
            const int factor = CHVLNumber::ReadIntAttribute (*control, "Factor", 0);
            if (target >= 0 && target <= 15)
                effects->SetFootSWTarget (footSwitch, target);
            if (factor >= 0 && factor <= 11)
                effects->SetFootSWFactor (footSwitch, factor);
        }

    effects->DoSomethingInProcess (4);
    // The update takes an element it may change, so it is given a copy of the caller's const item.
    juce::XmlElement info (*item);
    effects->UpdateGuitarInfo (&info);
}

void CRFAutoloadManager::loadEditedPSRProgram (const juce::XmlElement* item)
{
    auto* effects = CRFEffectManager::GetInstance();
    if (item == nullptr || effects == nullptr)
        return;
    // Param1 to Param9 go to indices 0 to 8; a missing one is set to 0.0 instead of keeping its
    // present value.
    for (int n = 1; n <= 9; ++n)
        effects->SetParameter (4, n - 1, CHVLNumber::ReadDoubleAttribute (*item, "Param" + juce::String (n), 0.0), -1, true);
    juce::XmlElement info (*item);
    effects->UpdatePSRInfo (&info);
}

void CRFAutoloadManager::saveItemsToPrefs()
{
    const juce::ScopedLock lock (sm_mCritical);
    if (m_pAutoloadXml == nullptr)
        m_pAutoloadXml = std::make_unique<juce::XmlElement> (kAutoload);
    m_pAutoloadXml->setAttribute ("CanMusicLoad", m_bCanMusicLoad ? 1 : 0);
    m_pAutoloadXml->setAttribute ("CanEffectLoad", m_bCanEffectLoad ? 1 : 0);
    m_pAutoloadXml->setAttribute ("CanPSRLoad", m_bCanPSRLoad ? 1 : 0);
    m_pAutoloadXml->setAttribute ("SongSourceListID", juce::Uuid::null().toString());
    // Each program save appends a new EditedState, so the old ones must go first; otherwise a
    // restore would apply outdated copies as well. The attributes survive, so a part whose save
    // step returns early keeps its stored ids, though not its copy.
    m_pAutoloadXml->deleteAllChildElements();
    saveCurrentSongState();
    saveCurrentGuitarProgramState();
    saveCurrentPSRProgramState();
    if (auto* preferences = Preferences::GetInstance())
        preferences->ReplaceSection (m_pAutoloadXml.get());
}

void CRFAutoloadManager::saveCurrentSongState()
{
    // Without the song player the song stored at start stays.
    if (g_pPlayer == nullptr)
        return;
    // The original's id is preferred, and the song's own id serves when there is none.
    auto id = g_pPlayer->GetSongOriginalID();
    if (id.isNull())
        id = g_pPlayer->GetSongID();
    m_pAutoloadXml->setAttribute ("SongID", id.toString());
    // Without a song a null id and position 0 are stored, and restoreSong stops at the null id.
    m_pAutoloadXml->setAttribute ("SongPosition", id.isNull() ? 0.0 : g_pPlayer->GetPosition());
}

void CRFAutoloadManager::saveCurrentGuitarProgramState() { saveCurrentProgramState (false); }
void CRFAutoloadManager::saveCurrentPSRProgramState() { saveCurrentProgramState (true); }

// Stores a program in two forms that restoreProgram reads back: the ids of the library item and
// its list as attributes, and the full present state as an EditedState child.
void CRFAutoloadManager::saveCurrentProgramState (bool psr)
{
    auto* effects = CRFEffectManager::GetInstance();
    auto* library = CRFLibraryManager::GetInstance();
    if (effects == nullptr || library == nullptr)
        return;
    // A program that is merely being previewed does not replace the stored ids, which keep naming
    // the earlier one.
    if (psr ? effects->IsPSRProgramPreviewing() : effects->IsGuitarProgramPreviewing())
        return;

    auto* current = psr ? dynamic_cast<CRFLibData*> (effects->GetCurrentPSRProgramItem())
                        : dynamic_cast<CRFLibData*> (effects->GetCurrentGuitarProgramItem());
    // Compare is ended before the copy below is taken, so what is stored is the program with
    // compare off.
    if (! psr && effects->GetCurrentGuitarProgramItem() != nullptr && effects->GetCurrentGuitarProgramItem()->compareEnabled)
        effects->SetCompareEnabled (false, false);

    // The test is on the program item and not on current: an item that is no CRFLibData still has
    // its copy stored, under null ids.
    if (psr ? effects->GetCurrentPSRProgramItem() == nullptr : effects->GetCurrentGuitarProgramItem() == nullptr)
        return;
    // A program the library does not hold is written by its copy alone, under null ids, so that
    // the chain the user played comes back whether it was saved or not.
    auto* item = current != nullptr && ! current->GetID().isNull() ? library->GetItem (current->GetID(), {}, nullptr, true)
                                                                    : nullptr;
    auto* parent = item != nullptr ? item->GetParent() : nullptr;
    const auto id = item != nullptr ? current->GetID() : juce::Uuid::null();
    // A parent that is no list gives a null list id, and restoreProgram then relies on the stored
    // copy alone.
    const auto listID = parent != nullptr && parent->IsList() ? parent->GetID() : juce::Uuid::null();
    m_pAutoloadXml->setAttribute (psr ? "PSRID" : "EffectID", id.toString());
    m_pAutoloadXml->setAttribute (psr ? "PSRSourceListID" : "EffectSourceListID", listID.toString());

    CRFLibData* copy = psr ? static_cast<CRFLibData*> (effects->GetPSRProgram (false))
                           : static_cast<CRFLibData*> (effects->GetGuitarProgram (false));
    if (copy == nullptr)
        return;
    // addChildElement takes ownership of what it is given, so the element is cloned; the program
    // copy keeps its own until the Release below gives it up.
    if (copy->GetXml() != nullptr)
        m_pAutoloadXml->createNewChildElement (kEditedState)->addChildElement (new juce::XmlElement (*copy->GetXml()));
    copy->Release();
}
