#pragma once

#include "audio/player/CRFEffectChanger.h"
#include "audio/player/CRFSeqItemResolver.h"
#include "audio/player/CRFSeqPlayerListener.h"
#include "audio/player/tagRFSeqData.h"

#include <functional>
#include <memory>
#include <vector>

// The marker list of the song in place: ordered by time (equal times keep the order of adding), at
// most 100 added through AddData, two special markers for the loop range, program ids resolved to
// items, read from and written to the song's "Seq" element. While a song plays it starts program
// changes at the markers it passes (guitar programs at the heard position, part-extraction
// programs at the reader's position), each on a CRFEffectChanger thread.
//
// Threads: the song player calls it under its manager lock (control operations on any thread,
// SetCurTime and SetCurTimeForPSR on the player thread). The full-list warning is posted to the
// message thread; no caller ever waits on it.
class CRFSeqPlayer
{
public:
    static constexpr int kMaxMarkers = 100;

    // resolver may be null: ids then stay unresolved and nothing is applied.
    CRFSeqPlayer (const juce::XmlElement* seq, CRFSeqItemResolver* resolver);
    ~CRFSeqPlayer();

    void SetListener (CRFSeqPlayerListener* listener) noexcept { m_pListener = listener; }

    // Replaces the list with a stored "Seq" element; false when it is not one. Markers with a
    // negative time are dropped (and removed from the element when removeInvalid is set).
    bool ParseAndSet (juce::XmlElement* seq, bool removeInvalid);
    std::unique_ptr<juce::XmlElement> createXml() const;

    // -1 when a second loop marker of a kind is asked for, or when the list is full.
    int AddData (double time, const juce::Uuid& effectId, const juce::Uuid& vuskId, int vuskOnOff, int flags, bool selected);
    int AddData (const tagRFSeqData& marker, bool notify);
    bool RemoveData (int index, bool notify);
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

    // How the full-list warning is shown; tests replace it. Called on the message thread.
    static void SetFullWarningHookForTests (std::function<void()> hook);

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
