/*
 * Keeps a list of riffs in an XML document, offers it as a menu and plays the chosen riff through
 * the loop player base. A choice runs from the menu id to the riff's ID, which is stored in the
 * document, then to the mixer level and finally to SetSong, which loads the file. The document in
 * memory is the working copy; changes reach the disk when Save is called, at the latest in the
 * destructor.
 */
#include "audio/loop/CRFAuditionManager.h"

#include "audio/loop/CRFLoopListFile.h"
#include "base/CHVLNumber.h"
#include "base/CHVLResource.h"
#include "effects/framework/AudioEffectX.h"
#include "engine/CRFEffectManager.h"

namespace
{
constexpr int kMixerAuditionVolume = 4;
} // namespace

CRFAuditionManager::CRFAuditionManager()
    : CRFAuditionManager (CRFLoopListFile::InApplicationData ("Audition.xml"))
{
}

CRFAuditionManager::CRFAuditionManager (const juce::File& listFile)
    : CRFLoopPlayer ("CRFAuditionManager", kPriority, nullptr),
      m_listFile (listFile)
{
    // Loading comes first so that the remembered riff has been selected before decoding starts.
    Load();
    StartDecoding();
}

CRFAuditionManager::~CRFAuditionManager()
{
    Stop();
    Shutdown();
    // Writes the last selection to the list file. This runs in the destructor body because
    // m_listFile and m_pDocument are gone by the time the base destructors run.
    Save();
}

void CRFAuditionManager::Load()
{
    // An old layout kept its riffs under "Preset": such a file starts again from the template.
    m_pDocument = CRFLoopListFile::Load (m_listFile, "Audition_Template", [] (const juce::XmlElement& document) {
        const auto* audition = document.getChildByName ("Audition");
        const auto* riffs = audition != nullptr ? audition->getChildByName ("Riffs") : nullptr;
        return riffs != nullptr && riffs->getChildByName ("Preset") != nullptr;
    });

    // m_pSettings and m_pRiffs point into the tree owned by m_pDocument. Replacing the document
    // frees the old tree, so both are looked up again at once; without a document they become null
    // and the menu stays empty.
    auto* audition = m_pDocument != nullptr ? m_pDocument->getChildByName ("Audition") : nullptr;
    m_pSettings = audition != nullptr ? audition->getChildByName ("Settings") : nullptr;
    m_pRiffs = audition != nullptr ? audition->getChildByName ("Riffs") : nullptr;
    ReloadRiffs();

    if (m_pSettings != nullptr)
    {
        const juce::Uuid wanted (m_pSettings->getStringAttribute ("SelectedRiffID"));
        int index = 0;
        if (m_pRiffs != nullptr)
            for (auto* riff : m_pRiffs->getChildWithTagNameIterator ("Riff"))
            {
                ++index;
                // Comparing as Uuid instead of as text makes dashes and letter case in the file
                // irrelevant.
                if (juce::Uuid (riff->getStringAttribute ("ID")) == wanted)
                {
                    // The count matches the numbering in ReloadRiffs and RiffAt, so it serves as
                    // the menu id. Play is false: the riff is restored but does not start by
                    // itself.
                    SetRiffByMenuId (index, false, true);
                    break;
                }
            }
    }
}

// Builds the menu anew, since the tick is fixed when an item is added. It therefore has to run
// after each change of SelectedRiffID.
void CRFAuditionManager::ReloadRiffs()
{
    m_menu.clear();
    if (m_pRiffs == nullptr)
        return;

    const juce::Uuid selected (m_pSettings != nullptr ? m_pSettings->getStringAttribute ("SelectedRiffID") : juce::String());
    int index = 0;
    for (auto* riff : m_pRiffs->getChildWithTagNameIterator ("Riff"))
    {
        ++index;
        m_menu.addItem (index, riff->getStringAttribute ("Name"), true, juce::Uuid (riff->getStringAttribute ("ID")) == selected);
        // Separators after the fifth and tenth riffs split the menu into 1 to 5, 6 to 10 and the
        // rest.
        if (index == 5 || index == 10)
            m_menu.addSeparator();
    }
}

// Places count from 1, because JUCE keeps 0 for a menu closed without a choice. Null comes back
// for 0, for negative ids and past the end. The element belongs to m_pDocument and is valid only
// until the next Load.
juce::XmlElement* CRFAuditionManager::RiffAt (int id) const
{
    if (m_pRiffs == nullptr || id < 1)
        return nullptr;
    int index = 0;
    for (auto* riff : m_pRiffs->getChildWithTagNameIterator ("Riff"))
        if (++index == id)
            return riff;
    return nullptr;
}

juce::XmlElement* CRFAuditionManager::RiffWithID (const juce::Uuid& id) const
{
    if (m_pRiffs != nullptr)
        for (auto* riff : m_pRiffs->getChildWithTagNameIterator ("Riff"))
            if (juce::Uuid (riff->getStringAttribute ("ID")) == id)
                return riff;
    return nullptr;
}

juce::Uuid CRFAuditionManager::ConvertID (int id) const
{
    if (const auto* riff = RiffAt (id))
        return juce::Uuid (riff->getStringAttribute ("ID"));
    return juce::Uuid();
}

juce::String CRFAuditionManager::SearchPathByID (int id) const
{
    const auto* riff = RiffAt (id);
    const CHVLResource* resource = CHVLResource::GetInstance();
    if (riff == nullptr || resource == nullptr)
        return {};
    return resource->GetFullPath (riff->getStringAttribute ("FileName"), riff->getStringAttribute ("ExtensionMac"));
}

bool CRFAuditionManager::SetRiffByMenuId (int id, bool play, bool)
{
    const juce::Uuid uuid = ConvertID (id);
    if (m_pSettings != nullptr)
    {
        m_pSettings->setAttribute ("SelectedRiffID", uuid.toString());
        // SetAuditionLevel and SetSong below both find the riff through m_selected, so it has to
        // change before they run.
        m_selected = uuid;
        ReloadRiffs();
    }

    // The level goes to the mixer before SetSong may start the new riff, so that it begins at its
    // own volume.
    SetAuditionLevel (m_selected);
    return SetSong (SearchPathByID (id), play);
}

void CRFAuditionManager::SetAuditionLevel (const juce::Uuid& id)
{
    const auto* riff = RiffWithID (id);
    CRFEffectManager* effects = CRFEffectManager::GetInstance();
    if (riff == nullptr || effects == nullptr)
        return;

    if (AudioEffectX* mixer = effects->GetVstInstance (CRFEffectManager::kUnit3chMixer, 0, -1))
        mixer->setParameter (kMixerAuditionVolume, static_cast<float> (CHVLNumber::ReadDoubleAttribute (*riff, "Level", 0.0, 1.0, kDefaultLevel)));
}

bool CRFAuditionManager::SetSong (const juce::String& path, bool play)
{
    // The old riff is stopped before loading, so after a failed load nothing plays. Listeners get
    // the stop call even when nothing was playing.
    Stop();
    const auto* riff = RiffWithID (m_selected);
    const long long endOffset = riff != nullptr ? CHVLNumber::ReadInt64 (riff->getStringAttribute ("EndOffset")) : 0;

    if (! LoadFile (path, endOffset))
        return false;

    if (play)
        Play();
    return true;
}

void CRFAuditionManager::Play()
{
    // The state changes before the listeners are told, here and in Stop.
    SetPlaying (true);
    CallListeners ([this] (CRFAuditionManagerListener& l) { l.OnRFAuditionManagerPlayStarted (this); });
}

void CRFAuditionManager::Stop()
{
    SetPlaying (false);
    CallListeners ([this] (CRFAuditionManagerListener& l) { l.OnRFAuditionManagerPlayStopped (this); });
}

bool CRFAuditionManager::Save() const
{
    return m_pDocument != nullptr && CRFLoopListFile::Save (m_listFile, *m_pDocument);
}
