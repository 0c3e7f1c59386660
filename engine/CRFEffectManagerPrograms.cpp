// Program selection: applying library items, playing lists, stepping, copies, default programs,
// edit tracking and compare mode.
#include "engine/CRFEffectManager.h"

#include "base/CHVLResource.h"
#include "engine/CRFEffectProgramHost.h"
#include "engine/CRFUnitCommands.h"

using namespace CRFUnitCommands;

namespace
{
// Selects the guitar and PSR programs that are current, hands their values to the units and keeps
// track of edits against the stored version. A chosen library item is copied, the copy is
// installed in place of the old current item, its list becomes the source list for stepping, and
// the values then go to the units. Comparing swaps the edited and stored guitar programs inside
// the current item and sends them along the same path. Current items and source lists are released
// when replaced, and listeners hear of a new program once the units have been given its values.
constexpr bool isModule (int module) noexcept { return module >= 0 && module < CRFEffectManager::kNumModules; }

const char* const kSongInfoAttributes[] { "Name", "Artist", "Guitarist", "Year", "AlbumArtist", "TrackNumber",
                                          "TotalTracks", "Album", "DiscNumber", "TotalDiscs", "Grouping", "BPM",
                                          "Composer", "Comment", "Genre", "Description" };

// A program without XML or without an ID gives the null id, which Neighbour then passes to the
// host as the starting point.
juce::Uuid idOf (const juce::XmlElement* xml)
{
    const auto text = xml != nullptr ? xml->getStringAttribute ("ID") : juce::String();
    return text.isEmpty() ? juce::Uuid::null() : juce::Uuid (text);
}

bool isOnline (const juce::XmlElement* xml)
{
    return xml != nullptr && xml->getStringAttribute ("Place") == "Online";
}
} // namespace

// Clears a target the module's current model cannot serve, and leaves the pedal range as it is. A
// target of -1 and -1 already means none.
void CRFEffectManager::ValidatePedalTarget (CRFGuitarProgram& program)
{
    const int module = program.expTargetModule;
    const int param = program.expTargetParam;
    if (module == -1 && param == -1)
        return;

    // The pedal drives a parameter index of the unit on the audio path: it must exist there.
    AudioEffectX* unit = isModule (module) ? GetModelUnit (module, program.modules[(size_t) module].model) : nullptr;
    if (unit != nullptr && param >= 0 && param < NumParams (unit, 1))
        return;

    program.expTargetModule = -1;
    program.expTargetParam = -1;
}

// Makes the item current and releases the previous one, so the item must not be the one already
// current. The caller applies the program to the units afterwards.
void CRFEffectManager::InstallGuitarProgram (CRFFXProgramItem* item)
{
    item->extract();
    // Both the working and the stored program are checked, since clearing the target in only one
    // would make them differ without any edit.
    ValidatePedalTarget (item->program());
    ValidatePedalTarget (item->storedProgram());

    auto* old = m_pCurrentFX;
    // The new item is in place before the old one is released, so m_pCurrentFX does not point to a
    // released item in between.
    m_pCurrentFX = item;
    if (old != nullptr)
        old->ReleaseProgramItem();
}

void CRFEffectManager::InstallPSRProgram (CRFPSRProgramItem* item)
{
    item->Extract();
    // A list of another length is brought to the fixed count: missing values at the end become 0.0
    // and surplus ones are cut off.
    if (item->params.size() != (size_t) CRFPSRProgramItem::kNumParams)
        item->params.resize ((size_t) CRFPSRProgramItem::kNumParams, 0.0);

    auto* old = m_pCurrentPSR;
    m_pCurrentPSR = item;
    if (old != nullptr)
        old->ReleaseProgramItem();
}

// Sends the whole current program to the units. Callers keep m_bNotificationsEnabled false around
// it, because the pedal and foot-switch calls at its end raise notifications of their own.
void CRFEffectManager::ApplyGuitarProgramToUnits()
{
    const juce::ScopedLock lock (m_mEffectCritical);
    auto& program = CurrentProgram();

    for (int m = 0; m < kNumModules; ++m)
    {
        auto& record = program.modules[(size_t) m];
        AudioEffectX* unit = GetModelUnit (m, record.model);
        m_apStandbyUnit[(size_t) m] = unit;
        // The count comes from the unit but is limited to the size of the record, which keeps the
        // loops below inside the arrays. It is written into the working program, so after a load
        // KeepParameterCountsAsStored has to copy it to the stored one.
        record.numParams = juce::jlimit (0, CRFModuleProgram::kNumParams, GetNumVstParamsOf (m, record.model));

        // A unit that may be in use by the audio path is not touched here; its values are only put
        // aside. Any other unit can be set and cleared directly.
        if (unit != nullptr && MayBeRunning (unit))
        {
            // The values and the clear reach the running unit in the apply step, all at once.
            auto& work = m_aPendingWork[(size_t) m];
            work.unit = unit;
            work.numValues = record.numParams;
            for (int p = 0; p < record.numParams; ++p)
                work.values[(size_t) p] = (float) record.params[(size_t) p];
            work.clear = true;
        }
        else
        {
            for (int p = 0; p < record.numParams; ++p)
                SetParam (unit, p, (float) record.params[(size_t) p]);
            ClearDspRam (unit);
        }

        m_abPendingSwitch[(size_t) m] = true;
    }

    // The pending values and switch flags of all modules are complete before this call, so the
    // modules change over together and not one by one.
    DoSomethingInProcess (4);

    // The target passed is the one the program already holds, so this only reports the pedal state
    // and keeps the loaded range.
    SetExpPedalTarget (program.expTargetModule, program.expTargetParam, -1, false);
    for (int sw = 0; sw < CRFGuitarProgram::kNumFootSwitches; ++sw)
    {
        CancelTapTempoIfRunning (sw);
        SetFootSWTarget (sw, program.footSW[(size_t) sw].target);
        // This writes the factor to the last user parameter of the target's module, so it has to
        // follow the loop that hands over the program's own values.
        SetFootSWFactor (sw, program.footSW[(size_t) sw].factor);
    }
}

// The counts come from the units' parameter lists, not from the file: a program just loaded is
// not edited because its file held another count.
void CRFEffectManager::KeepParameterCountsAsStored()
{
    auto* item = m_pCurrentFX;
    for (size_t m = 0; m < (size_t) kNumModules; ++m)
        item->storedProgram().modules[m].numParams = item->program().modules[m].numParams;
}

// Makes a copy of a library item current. False means only that the host refused the item; a null
// item, a missing host or an item that is not a guitar program changes nothing and still returns
// true. With replace false the current program is kept and sent to the units again, while the
// source list still follows the item.
bool CRFEffectManager::SetGuitarProgram (CRFItemData* item, bool replace)
{
    const juce::ScopedLock lock (m_mEffectCritical);

    if (item == nullptr || m_pProgramHost == nullptr || ! m_pProgramHost->IsGuitarProgram (item))
        return true;
    if (! m_pProgramHost->AcceptProgram (item))
        return false;

    m_bNotificationsEnabled = false;

    if (replace)
        if (auto* copy = m_pProgramHost->CopyGuitarProgram (item))
            InstallGuitarProgram (copy);

    // An item without a parent list leaves the current source list in place, so stepping goes on
    // in that list.
    if (auto* parent = m_pProgramHost->GetParentList (item))
        SetEffectSourceList (parent, false);

    ApplyGuitarProgramToUnits();
    // Needed only for a program just installed, whose counts were replaced while it was applied.
    if (replace)
        KeepParameterCountsAsStored();

    m_bNotificationsEnabled = true;
    CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectGuitarProgramChanged (this); });
    return true;
}

void CRFEffectManager::ApplyPSRProgramToUnits()
{
    auto* canceler = GetVstInstance (kUnitGuitarCanceler, 0, 0);
    // The smaller of the two counts is used, so neither the value list nor the unit's user
    // parameters are overrun.
    const int n = std::min (NumParams (canceler, 0), (int) m_pCurrentPSR->params.size());
    for (int p = 0; p < n; ++p)
        SetParam (canceler, p, (float) m_pCurrentPSR->params[(size_t) p]);

    // Comes after the loop so that, for items of this type, 1.0 replaces whatever the list held
    // for parameter 9.
    if (m_pCurrentPSR->getItemType() == CRFPSRProgramItem::kTypePSR)
        SetParam (canceler, 9, 1.0f);

    SetParam (GetVstInstance (kUnitLoudness, 0, 0), 0, (float) m_pCurrentPSR->getLoHiBoost());
}

bool CRFEffectManager::SetPSRProgram (CRFItemData* item, bool replace)
{
    const juce::ScopedLock lock (m_mEffectCritical);

    if (item == nullptr || m_pProgramHost == nullptr || ! m_pProgramHost->IsPSRProgram (item))
        return true;
    if (! m_pProgramHost->AcceptProgram (item))
        return false;

    m_bNotificationsEnabled = false;

    if (replace)
        if (auto* copy = m_pProgramHost->CopyPSRProgram (item))
            InstallPSRProgram (copy);

    // Unlike the guitar side, an item without a parent list clears the source list, and stepping
    // then finds no neighbour.
    SetPSRSourceList (m_pProgramHost->GetParentList (item), false);
    ApplyPSRProgramToUnits();

    m_bNotificationsEnabled = true;
    CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectPSRProgramChanged (this); });
    return true;
}

// Serves both source lists through a reference to the pointer to be changed. With onlySameList
// set, the list is exchanged only for one with the same original ID, such as another instance of
// the list being played.
void CRFEffectManager::SetSourceList (CRFListData*& current, CRFListData* list, bool onlySameList, bool psr)
{
    {
        const juce::ScopedLock lock (ObtainCriticalSection());

        // Without a host the list could be neither retained nor released, so the pointer is left
        // unchanged.
        if (m_pProgramHost == nullptr)
            return;

        const auto idOfList = [this] (CRFListData* l) { return l != nullptr ? m_pProgramHost->GetListOriginalID (l) : juce::Uuid::null(); };
        if (onlySameList && idOfList (current) != idOfList (list))
            return;
        if (list == current)
            return;

        // The new list is retained before the old one is released, so the stored pointer always
        // has a hold on its list.
        if (list != nullptr)
            m_pProgramHost->RetainList (list);
        if (current != nullptr)
            m_pProgramHost->ReleaseList (current);
        current = list;
    }

    // The lock taken above has been released here, though a caller such as SetGuitarProgram may
    // still hold its own.
    CallListeners ([this, list, psr] (CRFEffectListener& l)
    {
        if (psr)
            l.OnRFEffectManagerPlayingPSRSourceListChanged (this, list);
        else
            l.OnRFEffectManagerPlayingEffectSourceListChanged (this, list);
    });
}

void CRFEffectManager::SetEffectSourceList (CRFListData* list, bool onlySameList)
{
    SetSourceList (m_pEffectSourceList, list, onlySameList, false);
}

void CRFEffectManager::SetPSRSourceList (CRFListData* list, bool onlySameList)
{
    SetSourceList (m_pPSRSourceList, list, onlySameList, true);
}

// Looks for the current program in the source list by its ID, because the current item is a copy
// and not the list's own entry. Returns null without a list or a host.
CRFItemData* CRFEffectManager::Neighbour (bool psr, bool forwards)
{
    CRFListData* list = psr ? m_pPSRSourceList : m_pEffectSourceList;
    if (list == nullptr || m_pProgramHost == nullptr)
        return nullptr;

    const auto* xml = psr ? m_pCurrentPSR->GetProgramXml() : m_pCurrentFX->GetProgramXml();
    return m_pProgramHost->GetNeighbourProgram (list, idOf (xml), psr, forwards);
}

// These lookups take no lock. NextGuitarProgram and its siblings hold it across both lookup and
// selection, so the list cannot be exchanged between the two.
CRFItemData* CRFEffectManager::GetNextGuitarProgram() { return Neighbour (false, true); }
CRFItemData* CRFEffectManager::GetPrevGuitarProgram() { return Neighbour (false, false); }
CRFItemData* CRFEffectManager::GetNextPSRProgram() { return Neighbour (true, true); }
CRFItemData* CRFEffectManager::GetPrevPSRProgram() { return Neighbour (true, false); }

void CRFEffectManager::NextGuitarProgram()
{
    const juce::ScopedLock lock (m_mEffectCritical);
    if (auto* item = GetNextGuitarProgram())
        SetGuitarProgram (item, true);
}

void CRFEffectManager::PrevGuitarProgram()
{
    const juce::ScopedLock lock (m_mEffectCritical);
    if (auto* item = GetPrevGuitarProgram())
        SetGuitarProgram (item, true);
}

void CRFEffectManager::NextPSRProgram()
{
    const juce::ScopedLock lock (m_mEffectCritical);
    if (auto* item = GetNextPSRProgram())
        SetPSRProgram (item, true);
}

void CRFEffectManager::PrevPSRProgram()
{
    const juce::ScopedLock lock (m_mEffectCritical);
    if (auto* item = GetPrevPSRProgram())
        SetPSRProgram (item, true);
}

CRFFXData* CRFEffectManager::GetGuitarProgram (bool newIDs)
{
    const juce::ScopedLock lock (m_mEffectCritical);
    if (m_pProgramHost == nullptr || m_pCurrentFX->GetProgramXml() == nullptr)
        return nullptr;

    // The item is synchronised before its XML is read, so that the program handed out does not lag
    // behind the current values.
    m_pCurrentFX->syncData();
    return m_pProgramHost->HandOutGuitarProgram (*m_pCurrentFX->GetProgramXml(), newIDs);
}

CRFPSRData* CRFEffectManager::GetPSRProgram (bool newIDs)
{
    const juce::ScopedLock lock (m_mEffectCritical);
    if (m_pProgramHost == nullptr || m_pCurrentPSR->GetProgramXml() == nullptr)
        return nullptr;

    m_pCurrentPSR->SyncData();
    // The version is added to a copy, so it appears in the program handed out but not in the
    // current item's XML.
    juce::XmlElement copy (*m_pCurrentPSR->GetProgramXml());
    if (auto* canceler = GetVstInstance (kUnitGuitarCanceler, 0, 0))
        copy.setAttribute ("PSRVersion", canceler->getVendorVersion());
    return m_pProgramHost->HandOutPSRProgram (copy, newIDs);
}

void CRFEffectManager::UpdateGuitarInfo (juce::XmlElement* song)
{
    auto* xml = m_pCurrentFX->GetProgramXml();
    if (song == nullptr || xml == nullptr)
        return;

    // An attribute the song lacks is returned as an empty string, so it clears the old entry
    // instead of leaving it.
    for (const char* name : kSongInfoAttributes)
        xml->setAttribute (name, song->getStringAttribute (name));

    // The changed information can turn the program into an edited one, or back into an unedited
    // one.
    CompareGuitarProgram();
    Notify ([this] (CRFEffectListener& l) { l.OnRFEffectProgramInfoUpdated (this); });
}

void CRFEffectManager::UpdatePSRInfo (juce::XmlElement* song)
{
    auto* xml = m_pCurrentPSR->GetProgramXml();
    if (song == nullptr || xml == nullptr)
        return;

    for (const char* name : kSongInfoAttributes)
        if (juce::String (name) != "Description")
            xml->setAttribute (name, song->getStringAttribute (name));

    Notify ([this] (CRFEffectListener& l) { l.OnRFEffectProgramInfoUpdated (this); });
}

bool CRFEffectManager::IsGuitarProgramPreviewing() const
{
    return isOnline (m_pCurrentFX->GetProgramXml());
}

bool CRFEffectManager::IsPSRProgramPreviewing() const
{
    return isOnline (m_pCurrentPSR->GetProgramXml());
}

void CRFEffectManager::LoadDefaultGuitarProgram (bool load)
{
    if (! load)
        return;

    const juce::ScopedLock lock (m_mEffectCritical);
    m_pGuitarTemplate = m_pResource != nullptr ? m_pResource->LoadXml ("GuitarProgram_Template", "xml") : nullptr;

    // SetGuitarProgram also returns true when it installed nothing, so success is judged by
    // whether the current item changed.
    auto* before = m_pCurrentFX;
    if (m_pGuitarTemplate != nullptr && m_pProgramHost != nullptr)
        if (auto* item = m_pProgramHost->CreateItem (*m_pGuitarTemplate))
        {
            SetGuitarProgram (item, true);
            // The manager installed its own copy, so the item created from the template can be
            // released.
            m_pProgramHost->ReleaseItem (item);
        }

    // Without a usable template the built-in program stays current, applied to the units.
    if (m_pCurrentFX == before)
    {
        const bool usable = m_pGuitarTemplate != nullptr && m_pGuitarTemplate->hasTagName ("Item")
                            && juce::StringArray ({ "Effect", "EffectEx", "Effect_300" })
                                   .contains (m_pGuitarTemplate->getStringAttribute ("Type"));
        juce::XmlElement fallback ("Item");
        fallback.setAttribute ("Type", "Effect_300");
        // A template that is an Item of a known effect type is still used when the host did not
        // install it; otherwise a bare Item of type Effect_300 takes its place.
        InstallGuitarProgram (new CRFStandaloneFXProgramItem (usable ? *m_pGuitarTemplate : fallback));

        m_bNotificationsEnabled = false;
        ApplyGuitarProgramToUnits();
        KeepParameterCountsAsStored();
        m_bNotificationsEnabled = true;
        CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectGuitarProgramChanged (this); });
    }
}

void CRFEffectManager::LoadDefaultPSRProgram (bool load)
{
    const juce::ScopedLock lock (m_mEffectCritical);

    // Only while no program of the library or the bundle has been applied.
    if (! load || dynamic_cast<CRFStandalonePSRProgramItem*> (m_pCurrentPSR) == nullptr)
        return;

    m_pPSRTemplate = m_pResource != nullptr ? m_pResource->LoadXml ("PSRProgram_Template", "xml") : nullptr;

    auto* before = m_pCurrentPSR;
    if (m_pPSRTemplate != nullptr && m_pProgramHost != nullptr)
        if (auto* item = m_pProgramHost->CreateItem (*m_pPSRTemplate))
        {
            SetPSRProgram (item, true);
            m_pProgramHost->ReleaseItem (item);
        }

    if (m_pCurrentPSR == before)
    {
        // Any Item will do here, whatever its type, whereas the guitar version also checks the
        // type.
        const bool usable = m_pPSRTemplate != nullptr && m_pPSRTemplate->hasTagName ("Item");
        juce::XmlElement fallback ("Item");
        fallback.setAttribute ("Type", "PSR_300");
        InstallPSRProgram (new CRFStandalonePSRProgramItem (usable ? *m_pPSRTemplate : fallback));
        ApplyPSRProgramToUnits();
    }
}

// Returns whether the current program equals its stored version, and reports only the change
// between edited and unedited. A knob moved five times after a load gives one start notification,
// and returning to the stored values gives one stop.
bool CRFEffectManager::CompareGuitarProgram()
{
    auto* item = m_pCurrentFX;
    const bool same = item->compareAll();

    if (! same && ! item->edited)
    {
        item->edited = true;
        Notify ([this] (CRFEffectListener& l) { l.OnRFEffectParamEditStarted (this); });
        // An edit made while the stored version is shown ends the comparison. Passing true keeps
        // the values on show, so the new edit continues from the stored version and the edits put
        // aside earlier are not brought back.
        if (item->compareEnabled)
            SetCompareEnabled (false, true);
    }
    else if (same && item->edited)
    {
        item->edited = false;
        Notify ([this] (CRFEffectListener& l) { l.OnRFEffectParamEditStopped (this); });
    }

    return same;
}

// Switches between the edited program and its stored version. Enabling puts the edits aside and
// shows the stored program; disabling brings them back unless keepShown is set. Asking for the
// state already in force does nothing.
void CRFEffectManager::SetCompareEnabled (bool enable, bool keepShown)
{
    auto* item = m_pCurrentFX;
    if (item->compareEnabled == enable)
        return;

    item->compareEnabled = enable;
    // The stored version on show has no edits, and leaving it counts as editing again.
    item->edited = ! enable;

    if (enable)
    {
        auto* xml = item->GetProgramXml();
        // The edits must be saved before setProgram replaces them two lines below, or there would
        // be nothing to return to. An item without XML saves an empty Item element.
        item->setSavedProgram (item->program(), xml != nullptr ? *xml : juce::XmlElement ("Item"));
        const CRFGuitarProgram stored = item->storedProgram();
        item->setProgram (stored, item->storedInfo.get());
        RefreshGuitarFxParameters();
        CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectCompareStarted (this); });
        CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectParamEditStopped (this); });
    }
    else
    {
        if (! keepShown)
        {
            const CRFGuitarProgram saved = item->savedProgram();
            item->setProgram (saved, item->savedInfo.get());
        }
        RefreshGuitarFxParameters();
        CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectCompareStopped (this); });
        CallListeners ([this] (CRFEffectListener& l) { l.OnRFEffectParamEditStarted (this); });
    }
}

void CRFEffectManager::RefreshGuitarFxParameters()
{
    // The earlier setting is put back instead of simply true, so a call made while notifications
    // are off does not turn them on.
    const bool enabled = m_bNotificationsEnabled;
    m_bNotificationsEnabled = false;
    ApplyGuitarProgramToUnits();
    m_bNotificationsEnabled = enabled;
}

// Gives up both source lists and both current items. Most methods here use the current items
// without a null check, so new ones must be installed before any of those run again.
void CRFEffectManager::ReleaseProgramItems()
{
    // Lists can be released only through the host; without one the pointers are just cleared.
    if (m_pProgramHost != nullptr)
    {
        if (m_pEffectSourceList != nullptr)
            m_pProgramHost->ReleaseList (m_pEffectSourceList);
        if (m_pPSRSourceList != nullptr)
            m_pProgramHost->ReleaseList (m_pPSRSourceList);
    }
    m_pEffectSourceList = nullptr;
    m_pPSRSourceList = nullptr;

    if (m_pCurrentFX != nullptr)
        m_pCurrentFX->ReleaseProgramItem();
    if (m_pCurrentPSR != nullptr)
        m_pCurrentPSR->ReleaseProgramItem();
    m_pCurrentFX = nullptr;
    m_pCurrentPSR = nullptr;
}

void CRFEffectManager::LoadDefaultPrograms()
{
    LoadDefaultGuitarProgram (true);
    LoadDefaultPSRProgram (true);
}
