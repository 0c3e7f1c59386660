#pragma once

#include "audio/player/CRFEffectChanger.h"
#include "audio/player/CRFSeqItemResolver.h"
#include "audio/player/CRFSeqPlayerListener.h"
#include "audio/player/tagRFSeqData.h"

#include <functional>
#include <memory>
#include <vector>

// The marker list of the song in place: ordered by time (equal times keep the order of adding), at
// most 100 however they come (added or read), two special markers for the loop range, program ids resolved to
// items, read from and written to the song's "Seq" element. While a song plays it starts program
// changes at the markers it passes (guitar programs at the heard position, part-extraction
// programs at the reader's position), each on a CRFEffectChanger thread.
//
// Threads: the song player calls it under its manager lock (control operations on any thread,
// SetCurTime and SetCurTimeForPSR on the player thread). The full-list and left-out warnings are
// posted to the message thread, one box at a time; no caller ever waits on them.
class CRFSeqPlayer
{
public:
    static constexpr int kMaxMarkers = 100;

    // resolver may be null: ids then stay unresolved and nothing is applied. songLength (seconds):
    // markers after it are not read; 0 or less when not known.
    CRFSeqPlayer (const juce::XmlElement* seq, CRFSeqItemResolver* resolver, double songLength = 0.0);
    ~CRFSeqPlayer();

    void SetListener (CRFSeqPlayerListener* listener) noexcept { m_pListener = listener; }

    // Replaces the list with a stored "Seq" element; false when it is not one. Dropped (and removed
    // from the element when removeInvalid is set): markers whose time is negative, not finite or
    // after songLength (when above 0), a second loop marker of a kind, and the ordinary markers
    // beyond the first kMaxMarkers - 2, so that the list and both loop markers stay within
    // kMaxMarkers. One warning tells how many were dropped.
    bool ParseAndSet (juce::XmlElement* seq, bool removeInvalid, double songLength = 0.0);
    std::unique_ptr<juce::XmlElement> createXml() const;

    // -1 when a second loop marker of a kind is asked for, the time is not finite, or the list is full.
    int AddData (double time, const juce::Uuid& effectId, const juce::Uuid& vuskId, int vuskOnOff, int flags, bool selected);
    int AddData (const tagRFSeqData& marker, bool notify);
    bool RemoveData (int index, bool notify);
    // A time that is not finite leaves the marker where it is.
    void ChangeDataTime (int index, double time);
    void SetEffectID (int index, const juce::Uuid& id);
    void SetVuskID (int index, const juce::Uuid& id);
    void SelectData (int index, bool exclusive);

    int GetNumData (bool excludeLoopMarkers) const noexcept;
    const tagRFSeqData* GetDataByIndex (int index) const noexcept;
    const tagRFSeqData* GetDataByID (const juce::Uuid& id) const noexcept;
    int GetDataIndex (const juce::Uuid& id) const noexcept;
    juce::Uuid GetDataID (int index) const noexcept;
    int GetLoopStartIndex() const noexcept;
    int GetLoopEndIndex() const noexcept;
    int GetCurrentIndex() const noexcept { return m_iCurrent; }
    double GetLastTime() const noexcept { return m_dLastTime; }

    // Automatic program change: the heard position (jumped when it went back or was sought) and
    // the reader's position.
    void SetCurTime (double t, bool jumped);
    void SetCurTimeForPSR (double t);

    // How the warnings are shown; tests replace it (it gets the message). Called on the message thread.
    static void SetFullWarningHookForTests (std::function<void (const juce::String& message)> hook);

private:
    void ProcessDataExceptPSR (const tagRFSeqData& marker);
    void ProcessDataPSR (const tagRFSeqData& marker);
    void StartChanger (CRFItemData* item);
    CRFItemData* Resolve (const juce::Uuid& id);
    // Gives an ordinary marker another program of one kind: its id field and its resolved item.
    void SetProgramID (int index, const juce::Uuid& id, juce::Uuid tagRFSeqData::*idField,
                       CRFItemData* tagRFSeqData::*itemField);
    void Release (CRFItemData* item);
    void Notify (void (CRFSeqPlayerListener::*event) (CRFSeqPlayer*, int, juce::Uuid), int index, const juce::Uuid& id);
    // Shows the box unless one of these is still open.
    static void PostWarning (const char* titleKey, const juce::String& message);
    static void PostFullWarning();

    CRFSeqItemResolver* m_pResolver;
    CRFSeqPlayerListener* m_pListener = nullptr;
    double m_dLastTime = 0.0;
    double m_dLastPSRTime = 0.0;
    int m_iCurrent = -1;
    int m_iColour = 0;
    std::vector<tagRFSeqData> m_aMarkers;
    std::vector<std::unique_ptr<CRFEffectChanger>> m_apChangers;
};
