/*
 * Keeps a list of drum patterns in an XML document, offers them as menu entries and loops the
 * chosen one through the base class. Choosing by menu id stores the pattern's ID in the settings,
 * rebuilds the menu, resolves the path inside the rhythm folder and loads the file up to the
 * pattern's EndOffset. The settings and patterns pointers point into m_pDocument and are valid no
 * longer than it is. A selection changes the document in memory; save(), also run by the
 * destructor, writes it to disk.
 */
#include "audio/loop/DrumPlayer.h"

#include "audio/loop/CRFLoopListFile.h"
#include "base/CHVLNumber.h"
#include "base/CHVLResource.h"

namespace
{
std::atomic<DrumPlayer*> g_instance { nullptr };

juce::File BundleRhythmFolder()
{
    if (const CHVLResource* resource = CHVLResource::GetInstance())
    {
        const juce::String path = resource->GetFullPath ("Rhythm Patterns", "");
        if (path.isNotEmpty())
            return juce::File (path);
    }
    return CHVLResource::GetBundleFolder().getChildFile ("Rhythm Patterns");
}

bool IsPlainName (const juce::String& part)
{
    return part.isNotEmpty() && part != "." && part != ".." && ! part.containsAnyOf ("/\\") && ! part.containsChar (0);
}
} // namespace

DrumPlayer* DrumPlayer::getInstance()
{
    if (DrumPlayer* player = g_instance.load())
        return player;
    auto* player = new DrumPlayer (CRFLoopListFile::InApplicationData (juce::String (DrumPatternsFileName) + "." + DrumPatternsFileExtension),
                                   BundleRhythmFolder());
    g_instance = player;
    return player;
}

DrumPlayer::DrumPlayer (const juce::File& listFile, const juce::File& rhythmFolder)
    : CRFLoopPlayer ("DrumPlayer", kPriority, nullptr),
      m_listFile (listFile),
      m_rhythmFolder (rhythmFolder)
{
    load();
    StartDecoding();
}

DrumPlayer::~DrumPlayer()
{
    // Listeners still registered are called from here, so they must outlive the player or be
    // removed first.
    stop();
    Shutdown();
    save();
    DrumPlayer* self = this;
    // Clears the shared pointer only when it refers to this object; a player built on its own list
    // file leaves it alone.
    g_instance.compare_exchange_strong (self, nullptr);
}

juce::String DrumPlayer::ResolvePatternPath (const juce::File& rhythmFolder, const juce::String& path)
{
    if (rhythmFolder == juce::File() || path.isEmpty() || juce::File::isAbsolutePath (path) || path.startsWithChar ('~'))
        return {};

    // "Rock/Beat1.wav" gives the name "Beat1" and the extension "wav", so the file is Beat1.wav
    // directly in the rhythm folder and "Rock" is dropped. Without a slash the index is -1 and the
    // whole path is kept. "a/b/c.wav" is refused because the name "b/c" holds a slash, and
    // "a.b/c.wav" because the extension "b/c.wav" does.
    const int slash = path.indexOfChar ('/');
    const juce::String afterSlash = path.substring (slash + 1);
    const juce::String name = afterSlash.upToFirstOccurrenceOf (".", false, false);
    const juce::String extension = path.fromFirstOccurrenceOf (".", false, false);

    if (! IsPlainName (name) || ! IsPlainName (extension) || path.contains (".."))
        return {};

    return rhythmFolder.getChildFile (name + "." + extension).getFullPathName();
}

void DrumPlayer::load()
{
    m_pDocument = CRFLoopListFile::Load (m_listFile, DrumPatternsFileNameTemplate);
    m_pSettings = m_pDocument != nullptr ? m_pDocument->getChildByName (DrumSettingsTag) : nullptr;
    m_pPatterns = m_pDocument != nullptr ? m_pDocument->getChildByName (DrumPatternsTag) : nullptr;
    reload();

    if (m_pSettings != nullptr && m_pPatterns != nullptr)
    {
        const juce::Uuid wanted (m_pSettings->getStringAttribute (DrumSettingsAttrSelectedID));
        for (int index = 0; index < m_pPatterns->getNumChildElements(); ++index)
            if (juce::Uuid (m_pPatterns->getChildElement (index)->getStringAttribute (DrumPatternAttrID)) == wanted)
            {
                // Takes the same route as a menu choice but without playing; with duplicate IDs
                // the first match wins.
                setSong (index + 1, false, true);
                break;
            }
    }
}

void DrumPlayer::reload()
{
    m_menu.clear();
    if (m_pPatterns == nullptr)
        return;

    const juce::Uuid selected (m_pSettings != nullptr ? m_pSettings->getStringAttribute (DrumSettingsAttrSelectedID) : juce::String());
    for (int index = 0; index < m_pPatterns->getNumChildElements(); ++index)
    {
        const auto* pattern = m_pPatterns->getChildElement (index);
        const juce::String label = pattern->getStringAttribute (DrumPatternAttrName) + "  [BPM" + juce::String (CHVLNumber::ReadIntAttribute (*pattern, "BPM", 0)) + "]";
        m_menu.addItem (index + 1, label, true, juce::Uuid (pattern->getStringAttribute (DrumPatternAttrID)) == selected);
    }
}

juce::XmlElement* DrumPlayer::PatternAt (int id) const
{
    return m_pPatterns != nullptr && id >= 1 ? m_pPatterns->getChildElement (id - 1) : nullptr;
}

// Searches by ID on each call, so no element pointer has to be kept in step with the document. A
// null selection matches nothing.
juce::XmlElement* DrumPlayer::SelectedPattern() const
{
    if (m_pPatterns != nullptr && ! m_selected.isNull())
        for (auto* pattern : m_pPatterns->getChildIterator())
            if (juce::Uuid (pattern->getStringAttribute (DrumPatternAttrID)) == m_selected)
                return pattern;
    return nullptr;
}

juce::Uuid DrumPlayer::convertID (int id) const
{
    if (const auto* pattern = PatternAt (id))
        return juce::Uuid (pattern->getStringAttribute (DrumPatternAttrID));
    return juce::Uuid::null();
}

juce::String DrumPlayer::getFilePath (int id) const
{
    const auto* pattern = PatternAt (id);
    return pattern != nullptr ? ResolvePatternPath (m_rhythmFolder, pattern->getStringAttribute (DrumPatternAttrPath)) : juce::String();
}

// m_selected has to be set before the path overload runs, which takes EndOffset from the selected
// pattern. An id outside the list selects the null ID, stops playback and returns false because
// its path is empty.
bool DrumPlayer::setSong (int id, bool play, bool)
{
    const juce::Uuid uuid = convertID (id);
    if (m_pSettings != nullptr)
        m_pSettings->setAttribute (DrumSettingsAttrSelectedID, uuid.toString());
    m_selected = uuid;
    reload();
    return setSong (getFilePath (id), play, false);
}

bool DrumPlayer::setSong (const juce::String& path, bool play, bool)
{
    // Stopping notifies the listeners even if the load then fails; with play set they are told a
    // second time. A path passed in directly leaves the selection as it was, so the selected
    // pattern's EndOffset applies to it.
    stop();
    const auto* pattern = SelectedPattern();
    const long long endOffset = pattern != nullptr ? CHVLNumber::ReadInt64 (pattern->getStringAttribute ("EndOffset")) : 0;

    if (! LoadFile (path, endOffset))
        return false;

    if (play)
        this->play();
    return true;
}

void DrumPlayer::play()
{
    SetPlaying (true);
    notifyStateChanged();
}

void DrumPlayer::stop()
{
    SetPlaying (false);
    notifyStateChanged();
}

int DrumPlayer::getSelectedPatternBPM() const
{
    const auto* pattern = SelectedPattern();
    const int bpm = pattern != nullptr ? CHVLNumber::ReadIntAttribute (*pattern, "BPM", kDefaultBPM) : kDefaultBPM;
    // A tempo out of range is replaced, not clamped: 300 stays 300, but 301 gives 120.
    return bpm >= 30 && bpm <= 300 ? bpm : kDefaultBPM;
}

juce::String DrumPlayer::getSelectedPatternName() const
{
    const auto* pattern = SelectedPattern();
    if (pattern == nullptr)
        return {};
    return pattern->getStringAttribute (DrumPatternAttrName) + "  [" + juce::String (CHVLNumber::ReadIntAttribute (*pattern, "BPM", 0)) + "]";
}

bool DrumPlayer::save() const
{
    return m_pDocument != nullptr && CRFLoopListFile::Save (m_listFile, *m_pDocument);
}

void DrumPlayer::addListener (DrumPlayerListener* listener)
{
    m_listeners.addIfNotAlreadyThere (listener);
}

void DrumPlayer::removeListener (DrumPlayerListener* listener)
{
    m_listeners.removeFirstMatchingValue (listener);
}

void DrumPlayer::notifyStateChanged()
{
    // The size is read again on each turn, since a listener may remove itself during its callback.
    for (int i = 0; i < m_listeners.size(); ++i)
        if (auto* listener = m_listeners[i])
            listener->stateChanged();
}
