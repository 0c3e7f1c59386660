/*
 * Keeps a song's markers with the library items they refer to, and starts program changes as the
 * play position reaches them. The list is filled from a "Seq" element or marker by marker, and
 * insertion goes by time, an order the position code relies on. Each marker owns one reference to
 * each of its items, taken when an id is resolved and given back when the marker is removed.
 * Position updates follow two separate paths, one for guitar programs and one for PSR programs,
 * and both end in a CRFEffectChanger thread that this object owns.
 */
#include "audio/player/CRFSeqPlayer.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "base/CHVLResource.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace
{
std::function<void (const juce::String&)>& FullWarningHook()
{
    static std::function<void (const juce::String&)> hook;
    return hook;
}

// Set from posting a warning until its box is closed: a burst of refusals shows one box.
std::atomic<bool> warningOpen { false };

// Stored times a little past the end (rounding, a file decoded a little shorter) still belong to the song.
constexpr double kLengthTolerance = 0.01;

juce::Uuid ReadID (const juce::XmlElement& e, const char* name)
{
    const auto text = e.getStringAttribute (name);
    return text.isEmpty() ? juce::Uuid::null() : juce::Uuid (text);
}

// Turns "##" in the resource text into a line break. With no resource instance the key itself is
// returned, so a message is still shown.
juce::String Localized (const char* key)
{
    auto* resource = CHVLResource::GetInstance();
    return resource != nullptr ? resource->GetLocalizedString (key).replace ("##", "\n") : juce::String (key);
}

bool IsPlaying()
{
    auto* player = CRFAudioPlayerManager::GetInstance();
    return player != nullptr && player->GetPlayingStatus() == CRFAudioPlayerManager::kStatusPlaying;
}

// With no player instance automatic change counts as on, whereas IsPlaying answers false in that
// case.
bool IsAutoChangeOn()
{
    auto* player = CRFAudioPlayerManager::GetInstance();
    return player == nullptr || player->IsAutoChangeEnabled();
}
} // namespace

// Parsing needs an element it may alter, so it works on a copy and the caller's stays as it was. A
// null element gives an empty list.
CRFSeqPlayer::CRFSeqPlayer (const juce::XmlElement* seq, CRFSeqItemResolver* resolver, double songLength)
    : m_pResolver (resolver)
{
    if (seq != nullptr)
    {
        juce::XmlElement copy (*seq);
        ParseAndSet (&copy, false, songLength);
    }
}

// Changers go first, then the markers from the back, so no index shifts and RemoveData gives back
// every item reference without telling the listener.
CRFSeqPlayer::~CRFSeqPlayer()
{
    m_apChangers.clear(); // joins them

    for (int i = (int) m_aMarkers.size() - 1; i >= 0; --i)
        RemoveData (i, false);
}

void CRFSeqPlayer::SetFullWarningHookForTests (std::function<void (const juce::String&)> hook)
{
    FullWarningHook() = std::move (hook);
}

// A non-null result carries a reference that the caller must store in a marker or pass to Release.
// A null id or a missing resolver gives null.
CRFItemData* CRFSeqPlayer::Resolve (const juce::Uuid& id)
{
    return m_pResolver != nullptr && ! id.isNull() ? m_pResolver->GetItem (id) : nullptr;
}

void CRFSeqPlayer::Release (CRFItemData* item)
{
    if (item != nullptr && m_pResolver != nullptr)
        m_pResolver->ReleaseItem (item);
}

void CRFSeqPlayer::Notify (void (CRFSeqPlayerListener::*event) (CRFSeqPlayer*, int, juce::Uuid), int index, const juce::Uuid& id)
{
    if (m_pListener != nullptr)
        (m_pListener->*event) (this, index, id);
}

// Replaces the whole list without notifying. A null element or another tag returns false and
// leaves the present markers alone; dropped markers do not make the result false. With
// removeInvalid they are also deleted from the caller's element.
bool CRFSeqPlayer::ParseAndSet (juce::XmlElement* seq, bool removeInvalid, double songLength)
{
    if (seq == nullptr || ! seq->hasTagName ("Seq"))
        return false;

    for (int i = (int) m_aMarkers.size() - 1; i >= 0; --i)
        RemoveData (i, false);

    // Room is kept for both loop markers, which the player adds when they are missing.
    const double last = songLength > 0.0 ? songLength + kLengthTolerance : std::numeric_limits<double>::max();
    int ordinary = 0, dropped = 0;
    bool loopStart = false, loopEnd = false;

    for (auto* data = seq->getChildByName ("Data"); data != nullptr;)
    {
        // Fetched before anything else, because removing an invalid marker deletes data and its
        // link to the next one.
        auto* next = data->getNextElementWithTagName ("Data");
        tagRFSeqData marker;
        const auto id = data->getStringAttribute ("ID");
        // A marker stored without an id gets a newly generated one, so it can still be found by
        // id. Missing program ids become null instead, which means no program.
        marker.ID = id.isEmpty() ? juce::Uuid() : juce::Uuid (id);
        marker.Time = data->getDoubleAttribute ("Time", 0.0);
        marker.EffectID = ReadID (*data, "EffectID");
        marker.VuskID = ReadID (*data, "VuskID");
        marker.VuskOnOff = data->getIntAttribute ("VuskOnOff", 0);
        marker.Colour = data->getIntAttribute ("Colour", 0);
        marker.Flags = data->getIntAttribute ("Flags", 0);

        // A marker carrying both loop flags counts as a loop start only.
        const bool isStart = (marker.Flags & tagRFSeqData::kFlagLoopStart) != 0;
        const bool isEnd = ! isStart && (marker.Flags & tagRFSeqData::kFlagLoopEnd) != 0;
        // For a song of 180 seconds the limit is 180.01: a marker at 180.005 stays, one at 180.02
        // is dropped. Without a positive length only an infinite time is too late. Not-a-number
        // fails both comparisons.
        bool keep = marker.Time >= 0.0 && marker.Time <= last; // not negative, not a number, not past the end
        // The first loop start and the first loop end win and later ones are dropped; ordinary
        // markers are kept until their share of the list is used up.
        if (keep)
            keep = isStart ? ! loopStart : isEnd ? ! loopEnd : ordinary < kMaxMarkers - 2;

        if (! keep)
        {
            // A negative time was never an error worth a word; anything else the user put there.
            if (! (marker.Time < 0.0))
                ++dropped;
            if (removeInvalid)
                seq->removeChildElement (data, true);

            data = next;
            continue;
        }

        loopStart = loopStart || isStart;
        loopEnd = loopEnd || isEnd;
        ordinary += isStart || isEnd ? 0 : 1;

        // An id the library does not know: import the program stored with the marker, once.
        auto resolveOrImport = [&] (const juce::Uuid& programId, const char* masterList) -> CRFItemData* {
            if (programId.isNull() || m_pResolver == nullptr)
                return nullptr;
            if (auto* item = m_pResolver->GetItem (programId))
                return item;
            // createXml stores the program as the marker's child element, so the first child is
            // taken as the program to import.
            auto* stored = data->getFirstChildElement();
            return stored != nullptr ? m_pResolver->ImportItem (*stored, masterList) : nullptr;
        };
        // The references that come with these items now belong to the marker, and RemoveData
        // releases them. If an item cannot be had, the id is still kept and is written back by
        // createXml.
        marker.effectItem = resolveOrImport (marker.EffectID, "Effect");
        marker.vuskItem = resolveOrImport (marker.VuskID, "PSR");
        m_aMarkers.push_back (marker);
        data = next;
    }

    if (dropped > 0)
        PostWarning ("AlertDialogWindow_MarkersDropped_Title",
                     Localized ("AlertDialogWindow_MarkersDropped_Message").replace ("%count%", juce::String (dropped)));

    return true;
}

// Writes the markers in list order, loop markers included. A marker whose item was never resolved
// keeps its program id but gets no program child.
std::unique_ptr<juce::XmlElement> CRFSeqPlayer::createXml() const
{
    auto seq = std::make_unique<juce::XmlElement> ("Seq");

    for (const auto& marker : m_aMarkers)
    {
        auto* data = seq->createNewChildElement ("Data");
        data->setAttribute ("ID", marker.ID.toDashedString());
        data->setAttribute ("Time", marker.Time);

        auto addProgram = [&] (CRFItemData* item) {
            // The copy is released into the tree because addChildElement takes ownership of it.
            if (item != nullptr && m_pResolver != nullptr)
                if (auto xml = m_pResolver->CopyItemXml (item))
                    data->addChildElement (xml.release());
        };

        // A marker with both programs keeps only its guitar program when stored.
        if (! marker.EffectID.isNull())
        {
            data->setAttribute ("EffectID", marker.EffectID.toDashedString());
            addProgram (marker.effectItem);
        }
        else if (! marker.VuskID.isNull())
        {
            data->setAttribute ("VuskID", marker.VuskID.toDashedString());
            addProgram (marker.vuskItem);
            data->setAttribute ("VuskOnOff", marker.VuskOnOff);
        }

        data->setAttribute ("Colour", marker.Colour);
        data->setAttribute ("Flags", marker.Flags);
    }

    return seq;
}

// Returns the new marker's index, or -1 for a time that is not finite, a second loop start or loop
// end, or a full list. Negative times become 0.
int CRFSeqPlayer::AddData (double time, const juce::Uuid& effectId, const juce::Uuid& vuskId, int vuskOnOff, int flags, bool selected)
{
    if (! std::isfinite (time))
        return -1;

    if ((flags & tagRFSeqData::kFlagLoopStart) != 0 ? GetLoopStartIndex() >= 0
                                                     : (flags & tagRFSeqData::kFlagLoopEnd) != 0 && GetLoopEndIndex() >= 0)
        return -1;

    // Checked before the ids are resolved, so a refused marker has no item references to give
    // back.
    if ((int) m_aMarkers.size() >= kMaxMarkers)
    {
        PostFullWarning();
        return -1;
    }

    tagRFSeqData marker;
    marker.Time = std::max (0.0, time);
    marker.EffectID = effectId;
    marker.effectItem = Resolve (effectId);
    marker.VuskID = vuskId;
    marker.vuskItem = Resolve (vuskId);
    marker.VuskOnOff = vuskOnOff;
    marker.Flags = flags;
    marker.selected = selected;
    marker.Colour = m_iColour;
    // Colours cycle through five values: after 4 comes 0. Refused markers do not use one up.
    m_iColour = (m_iColour + 1) % 5;
    return AddData (marker, true);
}

// Takes over the marker's item references whatever the outcome, which is why the refusal below
// releases them.
int CRFSeqPlayer::AddData (const tagRFSeqData& marker, bool notify)
{
    if ((int) m_aMarkers.size() >= kMaxMarkers)
    {
        PostFullWarning();
        Release (marker.effectItem);
        Release (marker.vuskItem);
        return -1;
    }

    // Finds the first marker later than the new one, so equal times keep their order of insertion.
    // Adding 3 to markers at 1, 3, 3 and 5 gives index 3, just before the 5.
    const auto at = std::upper_bound (m_aMarkers.begin(), m_aMarkers.end(), marker.Time,
                                      [] (double t, const tagRFSeqData& m) { return t < m.Time; });
    const int index = (int) (at - m_aMarkers.begin());
    m_aMarkers.insert (at, marker);

    if (notify)
        Notify (&CRFSeqPlayerListener::OnRFSeqPlayerDataAdded, index, marker.ID);

    return index;
}

bool CRFSeqPlayer::RemoveData (int index, bool notify)
{
    if (index < 0 || index >= (int) m_aMarkers.size())
        return false;

    // Copied because the erase destroys the element, while its id and items are still needed. The
    // items are released only after the listener has been told.
    const tagRFSeqData marker = m_aMarkers[(size_t) index];
    m_aMarkers.erase (m_aMarkers.begin() + index);

    if (notify)
        Notify (&CRFSeqPlayerListener::OnRFSeqPlayerDataRemoved, index, marker.ID);

    Release (marker.effectItem);
    Release (marker.vuskItem);
    return true;
}

// Moves a marker by taking it out and inserting it again, which keeps the list sorted. The
// listener gets one change event rather than a removal and an addition.
void CRFSeqPlayer::ChangeDataTime (int index, double time)
{
    if (index < 0 || index >= (int) m_aMarkers.size() || ! std::isfinite (time))
        return;

    tagRFSeqData marker = m_aMarkers[(size_t) index];
    const int loopStart = GetLoopStartIndex(), loopEnd = GetLoopEndIndex();

    // The loop start must stay before the loop end. With the end at 10, a start moved to 12 lands
    // on 9.99; with the start at 4, an end moved to 3 lands on 4.01.
    if ((marker.Flags & tagRFSeqData::kFlagLoopStart) != 0 && loopEnd >= 0 && time >= m_aMarkers[(size_t) loopEnd].Time)
        time = std::max (0.0, m_aMarkers[(size_t) loopEnd].Time - 0.01);
    else if ((marker.Flags & tagRFSeqData::kFlagLoopEnd) != 0 && loopStart >= 0 && time <= m_aMarkers[(size_t) loopStart].Time)
        time = m_aMarkers[(size_t) loopStart].Time + 0.01;

    // The marker keeps its items across the move: one more reference each for the reinsertion.
    if (m_pResolver != nullptr)
    {
        if (marker.effectItem != nullptr)
            m_pResolver->RetainItem (marker.effectItem);
        if (marker.vuskItem != nullptr)
            m_pResolver->RetainItem (marker.vuskItem);
    }

    // RemoveData gives back the marker's own references and AddData takes over the extra ones. The
    // removal also frees a place, so the insertion cannot meet a full list.
    RemoveData (index, false);
    marker.Time = std::max (0.0, time);
    AddData (marker, false);
    Notify (&CRFSeqPlayerListener::OnRFSeqPlayerDataChanged, index, marker.ID);
}

void CRFSeqPlayer::SetEffectID (int index, const juce::Uuid& id)
{
    SetProgramID (index, id, &tagRFSeqData::EffectID, &tagRFSeqData::effectItem);
}

void CRFSeqPlayer::SetVuskID (int index, const juce::Uuid& id)
{
    SetProgramID (index, id, &tagRFSeqData::VuskID, &tagRFSeqData::vuskItem);
}

// Shared by both program kinds; the member pointers choose which id and item pair is replaced. A
// null id clears the program.
void CRFSeqPlayer::SetProgramID (int index, const juce::Uuid& id, juce::Uuid tagRFSeqData::*idField,
                                 CRFItemData* tagRFSeqData::*itemField)
{
    if (index < 0 || index >= (int) m_aMarkers.size() || ! m_aMarkers[(size_t) index].IsOrdinary())
        return;

    auto& marker = m_aMarkers[(size_t) index];
    // The old item is released last. If the same id is set again, the new reference is already
    // held by then and the item cannot lose its last one in between.
    CRFItemData* previous = marker.*itemField;
    marker.*idField = id;
    marker.*itemField = Resolve (id);
    Notify (&CRFSeqPlayerListener::OnRFSeqPlayerDataChanged, index, marker.ID);
    Release (previous);
}

void CRFSeqPlayer::SelectData (int index, bool exclusive)
{
    if (index < 0 || index >= (int) m_aMarkers.size())
        return;

    if (exclusive)
        for (auto& marker : m_aMarkers)
            marker.selected = false;

    m_aMarkers[(size_t) index].selected = true;
    Notify (&CRFSeqPlayerListener::OnRFSeqPlayerSelectedDataChanged, index, m_aMarkers[(size_t) index].ID);
}

// Subtracts two without looking for the loop markers, so excluding them is meaningful only when
// both are in the list.
int CRFSeqPlayer::GetNumData (bool excludeLoopMarkers) const noexcept
{
    return (int) m_aMarkers.size() - (excludeLoopMarkers ? 2 : 0);
}

// The pointer leads into the vector and holds only until markers are next added, removed or moved.
const tagRFSeqData* CRFSeqPlayer::GetDataByIndex (int index) const noexcept
{
    return index >= 0 && index < (int) m_aMarkers.size() ? &m_aMarkers[(size_t) index] : nullptr;
}

const tagRFSeqData* CRFSeqPlayer::GetDataByID (const juce::Uuid& id) const noexcept
{
    return GetDataByIndex (GetDataIndex (id));
}

int CRFSeqPlayer::GetDataIndex (const juce::Uuid& id) const noexcept
{
    for (size_t i = 0; i < m_aMarkers.size(); ++i)
        if (m_aMarkers[i].ID == id)
            return (int) i;

    return -1;
}

juce::Uuid CRFSeqPlayer::GetDataID (int index) const noexcept
{
    const auto* marker = GetDataByIndex (index);
    return marker != nullptr ? marker->ID : juce::Uuid::null();
}

// The index shifts as markers come and go, so look it up again after a change.
int CRFSeqPlayer::GetLoopStartIndex() const noexcept
{
    for (int i = (int) m_aMarkers.size() - 1; i >= 0; --i)
        if ((m_aMarkers[(size_t) i].Flags & tagRFSeqData::kFlagLoopStart) != 0)
            return i;

    return -1;
}

int CRFSeqPlayer::GetLoopEndIndex() const noexcept
{
    for (int i = (int) m_aMarkers.size() - 1; i >= 0; --i)
        if ((m_aMarkers[(size_t) i].Flags & tagRFSeqData::kFlagLoopEnd) != 0)
            return i;

    return -1;
}

void CRFSeqPlayer::PostFullWarning()
{
    PostWarning ("AlertDialogWindow_MarkersAreFull_Title", Localized ("AlertDialogWindow_MarkersAreFull_Message"));
}

// The key is captured as a bare pointer and read later, so it must be a string literal or live as
// long; the message is copied. While a warning is pending or open, further ones are discarded.
void CRFSeqPlayer::PostWarning (const char* titleKey, const juce::String& message)
{
    if (warningOpen.exchange (true))
        return;

    juce::MessageManager::callAsync ([titleKey, message] {
        if (auto& hook = FullWarningHook())
        {
            hook (message);
            warningOpen = false;
            return;
        }

        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, Localized (titleKey), message,
                                                Localized ("Common_Action_OK"), nullptr,
                                                juce::ModalCallbackFunction::create ([] (int) { warningOpen = false; }));
    });
}

//==============================================================================
// Automatic program change

void CRFSeqPlayer::SetCurTime (double t, bool jumped)
{
    m_dLastTime = t;

    if (jumped)
    {
        m_iCurrent = -1;

        // Puts the index on the last marker at or before t: with markers at 0, 10 and 20, a jump
        // to 15 gives 1. A jump to before the first marker leaves -1, so playback starts with
        // marker 0.
        for (size_t i = 0; i < m_aMarkers.size() && m_aMarkers[i].Time <= t; ++i)
            m_iCurrent = (int) i;

        for (const auto& marker : m_aMarkers)
        {
            if (! marker.Covers (t))
                continue;

            if (! marker.EffectID.isNull())
            {
                Notify (&CRFSeqPlayerListener::OnRFSeqPlayerCurDataIndexChanged, m_iCurrent, marker.ID);
                ProcessDataExceptPSR (marker);
            }

            break; // only the first covering marker counts
        }

        return;
    }

    // After a jump to the start the index already stands past the markers at 0, and the step
    // further down would not look at them again. The first one with a guitar program is therefore
    // applied here. Repeated calls within the 0.1 seconds start no changer once that program is
    // current.
    if (t <= 0.1 && IsPlaying())
    {
        for (size_t i = 0; i < m_aMarkers.size(); ++i)
        {
            const auto& marker = m_aMarkers[i];

            if (! marker.EffectID.isNull() && marker.Time == 0.0)
            {
                ProcessDataExceptPSR (marker);
                Notify (&CRFSeqPlayerListener::OnRFSeqPlayerCurDataIndexChanged, (int) i, marker.ID);
                break;
            }
        }
    }

    const int next = m_iCurrent + 1;

    // Advances by one marker per call. If t has passed two markers, the second is taken on the
    // next call.
    if (next < (int) m_aMarkers.size() && m_aMarkers[(size_t) next].Time <= t)
    {
        m_iCurrent = next;
        const auto& marker = m_aMarkers[(size_t) next];

        // A marker reached more than a second late moves the index but leaves the program alone.
        // For a marker at 10.5, a call at 11.2 applies it and a call at 12 does not.
        if (t <= marker.Time + 1.0)
            ProcessDataExceptPSR (marker);

        Notify (&CRFSeqPlayerListener::OnRFSeqPlayerCurDataIndexChanged, next, marker.ID);
    }
}

// Keeps no index: each call searches from the beginning for the first covering marker that has a
// PSR program. Covering markers without one are passed over, unlike in a jump on the guitar path.
void CRFSeqPlayer::SetCurTimeForPSR (double t)
{
    m_dLastPSRTime = t;
    int found = -1;

    for (size_t i = 0; i < m_aMarkers.size(); ++i)
    {
        if (m_aMarkers[i].Covers (t) && ! m_aMarkers[i].VuskID.isNull())
        {
            found = (int) i;
            break;
        }
    }

    if (found < 0)
        return;

    const tagRFSeqData* apply = &m_aMarkers[(size_t) found];

    // In the first 0.1 seconds of playback a PSR marker at exactly 0 takes precedence over the
    // covering one found above.
    if (t <= 0.1 && IsPlaying())
        for (const auto& marker : m_aMarkers)
            if (! marker.VuskID.isNull() && marker.Time == 0.0)
            {
                apply = &marker;
                break;
            }

    Notify (&CRFSeqPlayerListener::OnRFSeqPlayerCurDataIndexChanged, found, apply->ID);
    ProcessDataPSR (*apply);
}

// Comparing ids first avoids starting a thread for a program that is already current. A marker
// whose item could not be resolved changes nothing.
void CRFSeqPlayer::ProcessDataExceptPSR (const tagRFSeqData& marker)
{
    if (IsAutoChangeOn() && marker.effectItem != nullptr && m_pResolver != nullptr
        && m_pResolver->GetItemID (marker.effectItem) != CRFEffectChanger::CurrentProgramID (false))
        StartChanger (marker.effectItem);
}

void CRFSeqPlayer::ProcessDataPSR (const tagRFSeqData& marker)
{
    if (IsAutoChangeOn() && marker.vuskItem != nullptr && m_pResolver != nullptr
        && m_pResolver->GetItemID (marker.vuskItem) != CRFEffectChanger::CurrentProgramID (true))
        StartChanger (marker.vuskItem);
}

void CRFSeqPlayer::StartChanger (CRFItemData* item)
{
    // Changers that have finished are reaped here; the rest are joined at the list's end.
    m_apChangers.erase (std::remove_if (m_apChangers.begin(), m_apChangers.end(),
                                        [] (const auto& changer) { return ! changer->isThreadRunning(); }),
                        m_apChangers.end());
    // Several changers may wait at once, even for the same item. Each compares ids again under the
    // message manager lock, so a repeated request finds its program current and does nothing.
    m_apChangers.push_back (std::make_unique<CRFEffectChanger> (item, *m_pResolver));
}
