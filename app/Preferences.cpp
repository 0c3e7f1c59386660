/*
 * Loads, serves and saves the settings document. Load picks the store file, fills in sections from
 * the template and adjusts the result in memory; from then on the typed getters and SetAttribute
 * reach their element through GetParam, which in turn uses GetSection, and Save writes the whole
 * document. These methods nest while holding the class lock, which works because a
 * juce::CriticalSection can be entered again by the thread that holds it. Until Load has run there
 * is no document: getters return their defaults, and Save returns false.
 */
#include "app/Preferences.h"

#include "app/CRFGetVersion.h"
#include "base/CHVLNumber.h"
#include "base/CHVLSafeFile.h"
#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "base/CHVLXml.h"
#include "convert/CRFDataCompatibleChecker.h"

#include <charconv>

namespace
{
const char* const recordingSection = "Recording3";
const char* const recordingParam = "Settings";

juce::XmlElement* findChildIgnoringCase (juce::XmlElement& parent, const juce::String& tag)
{
    // JUCE text nodes have an empty tag name, so an empty search would otherwise match one of
    // them.
    if (tag.isEmpty())
        return nullptr;

    // Among siblings whose tags differ only in case, the first in document order wins.
    for (auto* child : parent.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (tag))
            return child;

    return nullptr;
}

// Shortest text that reads back to the same value, with a decimal point whatever the locale.
juce::String writeDouble (double value)
{
    // The longest shortest form of a double, such as -2.2250738585072014e-308, takes 24
    // characters, so 32 are enough and the error code needs no check.
    char buffer[32];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value);
    // to_chars writes no terminating null, so the length has to come from the end pointer.
    return juce::String (buffer, (size_t) (result.ptr - buffer));
}
} // namespace

Preferences::~Preferences()
{
    // Catches what managers stored in their destructors after the application's own save.
    const juce::ScopedLock lock (sm_mCritical);

    if (m_pDocument != nullptr)
        Save();
}

void Preferences::Load()
{
    const juce::ScopedLock lock (sm_mCritical);

    const auto folder = juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo"));
    const auto oldFile = folder.getChildFile ("Preferences.xml");
    const auto currentFile = folder.getChildFile ("Preferences3.xml");

    // A repeated Load starts afresh from here; only the template is kept, since
    // LoadTemplateFromRes returns early once it has one.
    m_file = currentFile;
    m_damagedFileCopy = juce::File();
    m_bMayWriteFile = true;
    m_pDocument.reset();

    // A save that was interrupted leaves its temporary copy; the store file itself is whole.
    CHVLSafeFile::RemoveLeftovers (currentFile);

    juce::MemoryBlock content;
    bool haveStore = false, readable = false, takeover = false;

    // Takeover happens only while Preferences3.xml is missing; once that file exists,
    // Preferences.xml is no longer read.
    if (! currentFile.existsAsFile() && oldFile.existsAsFile())
    {
        // The old file stays; should the copy fail, its content still becomes the store.
        takeover = true;
        haveStore = true;
        readable = oldFile.loadFileAsData (content);

        if (readable)
            CHVLSafeFile::WriteOwnerOnly (currentFile, content.getData(), content.getSize());
    }
    else if (currentFile.existsAsFile())
    {
        haveStore = true;
        readable = currentFile.loadFileAsData (content);
    }

    if (haveStore)
    {
        if (readable)
            m_pDocument = CHVLXml::Parse (content.getData(), content.getSize());

        // Well-formed XML of another kind is no store either.
        if (m_pDocument != nullptr && ! m_pDocument->getTagName().equalsIgnoreCase ("Preferences"))
            m_pDocument.reset();

        // A store that cannot be read or parsed is never overwritten unless a copy of it is safe.
        if (m_pDocument == nullptr)
            m_bMayWriteFile = readable && setAsideDamagedFile (content);
    }

    // Reached on a first start as well as after a damaged file; the merge below then supplies
    // every section the template has.
    if (m_pDocument == nullptr)
        m_pDocument = std::make_unique<juce::XmlElement> ("Preferences");

    LoadTemplateFromRes();

    // The merge works on whole sections: one that is already present is left as it is, even if the
    // template's version holds more parameters. Each section is copied because the document owns
    // and deletes its children while the template must stay intact for a later Load.
    if (m_pTemplate != nullptr)
        for (auto* section : m_pTemplate->getChildIterator())
            if (! section->isTextElement() && findChildIgnoringCase (*m_pDocument, section->getTagName()) == nullptr)
                m_pDocument->addChildElement (new juce::XmlElement (*section));

    if (takeover)
    {
        if (auto* autoload = findChildIgnoringCase (*m_pDocument, "Autoload"))
        {
            autoload->removeAttribute ("SongID");
            autoload->removeAttribute ("SongSourceListID");
        }
    }

    // A missing attribute and an empty one both read as empty here, so either gets the default
    // path. It is set on the element directly rather than through SetAttribute, which would notify
    // listeners during loading.
    if (GetStringAttribute ("ITunes", "Settings", "LibraryPath", {}).isEmpty())
    {
        if (auto* settings = GetParam ("ITunes", "Settings", true))
            settings->setAttribute ("LibraryPath", CHVLPath::GetUserMusicFolder() + "/iTunes/iTunes Music Library.xml");
    }

    // These come after the merge so that they work on template sections as well as loaded ones.
    CRFDataCompatibleChecker::convertAudioFormatToWMAForciblyIfNeeded (m_pDocument.get());
    CRFDataCompatibleChecker::convertBufferSizeTo256ForciblyIfNeeded (m_pDocument.get());
}

// Writes the bytes already read rather than copying the file again, and records the copy's
// location only on success. A false result makes Load forbid saving.
bool Preferences::setAsideDamagedFile (const juce::MemoryBlock& content)
{
    const auto folder = m_file.getParentDirectory();
    const auto name = CHVLPath::GetUniqueNameByNumbering (folder.getFullPathName(), "Preferences3 damaged ", ".xml", 1);
    const auto copy = folder.getChildFile (name);

    if (! CHVLSafeFile::WriteOwnerOnly (copy, content.getData(), content.getSize()))
        return false;

    m_damagedFileCopy = copy;
    return true;
}

bool Preferences::Save()
{
    const juce::ScopedLock lock (sm_mCritical);

    // m_file is still empty before the first Load, and m_bMayWriteFile is false when a damaged
    // store has no copy.
    if (m_pDocument == nullptr || ! m_bMayWriteFile || m_file == juce::File())
        return false;

    auto* version = findChildIgnoringCase (*m_pDocument, "Version");

    if (version == nullptr)
        version = m_pDocument->createNewChildElement ("Version");

    version->setAttribute ("Version", CRFGetVersion::getVersion (true));

    const auto text = m_pDocument->toString();
    // The byte count excludes the terminating null, so none ends up in the file. If the folder
    // cannot be created, the write is not attempted.
    return m_file.getParentDirectory().createDirectory().wasOk()
        && CHVLSafeFile::WriteOwnerOnly (m_file, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void Preferences::LoadTemplateFromRes()
{
    const juce::ScopedLock lock (sm_mCritical);

    if (m_pTemplate != nullptr)
        return;

    // A failed load leaves the template empty; the next call tries again.
    if (auto* resource = CHVLResource::GetInstance())
        m_pTemplate = resource->LoadXml ("PreferencesTemplate", "xml");
}

juce::XmlElement* Preferences::GetSection (const juce::String& section, bool create)
{
    const juce::ScopedLock lock (sm_mCritical);

    if (m_pDocument == nullptr)
        return nullptr;

    // A section keeps the spelling it was created with: asking for "recording3" finds "Recording3"
    // instead of adding a second one.
    if (auto* element = findChildIgnoringCase (*m_pDocument, section))
        return element;

    // An invalid name would make the file unreadable at the next start.
    if (! create || ! juce::XmlElement::isValidXmlName (section))
        return nullptr;

    return m_pDocument->createNewChildElement (section);
}

juce::XmlElement* Preferences::GetParam (const juce::String& section, const juce::String& parameter, bool create)
{
    const juce::ScopedLock lock (sm_mCritical);

    auto* sectionElement = GetSection (section, create);

    // Covers two cases: no section, which returns null, and an empty parameter name, which returns
    // the section itself.
    if (sectionElement == nullptr || parameter.isEmpty())
        return sectionElement;

    if (auto* element = findChildIgnoringCase (*sectionElement, parameter))
        return element;

    if (! create || ! juce::XmlElement::isValidXmlName (parameter))
        return nullptr;

    return sectionElement->createNewChildElement (parameter);
}

void Preferences::ReplaceSection (const juce::XmlElement* section)
{
    const juce::ScopedLock lock (sm_mCritical);

    if (m_pDocument == nullptr || section == nullptr)
        return;

    // Copied before the old section is deleted, so a caller may pass the live element it got from
    // GetSection. Pointers into the replaced section are invalid afterwards. Listeners are not
    // told.
    auto* copy = new juce::XmlElement (*section);

    if (auto* existing = findChildIgnoringCase (*m_pDocument, section->getTagName()))
        m_pDocument->replaceChildElement (existing, copy);
    else
        m_pDocument->addChildElement (copy);
}

juce::String Preferences::GetStringAttribute (const juce::String& section, const juce::String& parameter,
                                              const juce::String& attribute, const juce::String& defaultValue)
{
    const juce::ScopedLock lock (sm_mCritical);

    auto* element = GetParam (section, parameter, false);
    // The default stands in only for a missing attribute; one that is present but empty returns
    // the empty string.
    return element != nullptr && element->hasAttribute (attribute) ? element->getStringAttribute (attribute)
                                                                    : defaultValue;
}

int Preferences::GetIntAttribute (const juce::String& section, const juce::String& parameter,
                                  const juce::String& attribute, int defaultValue)
{
    const juce::ScopedLock lock (sm_mCritical);

    auto* element = GetParam (section, parameter, false);
    // Text that is present always goes through ReadInt, so the default is not used for it,
    // whatever it holds.
    return element != nullptr && element->hasAttribute (attribute) ? CHVLNumber::ReadInt (element->getStringAttribute (attribute))
                                                                    : defaultValue;
}

double Preferences::GetDoubleAttribute (const juce::String& section, const juce::String& parameter,
                                        const juce::String& attribute, double defaultValue)
{
    const juce::ScopedLock lock (sm_mCritical);

    auto* element = GetParam (section, parameter, false);
    return element != nullptr ? CHVLNumber::ReadDoubleAttribute (*element, attribute, defaultValue) : defaultValue;
}

double Preferences::GetDoubleAttribute (const juce::String& section, const juce::String& parameter,
                                        const juce::String& attribute, double defaultValue, double lo, double hi)
{
    const juce::ScopedLock lock (sm_mCritical);

    auto* element = GetParam (section, parameter, false);
    // The helper takes the range before the default, the reverse of this method's own parameter
    // order.
    return element != nullptr ? CHVLNumber::ReadDoubleAttribute (*element, attribute, lo, hi, defaultValue) : defaultValue;
}

bool Preferences::GetBoolAttribute (const juce::String& section, const juce::String& parameter,
                                    const juce::String& attribute, bool defaultValue)
{
    const juce::ScopedLock lock (sm_mCritical);

    auto* element = GetParam (section, parameter, false);

    if (element == nullptr || ! element->hasAttribute (attribute))
        return defaultValue;

    // Only the first character after leading whitespace counts: " yes" and "1" are true, while
    // "0", "on" and "2" are false. An empty value stops at the terminating null and is false too,
    // not the default.
    const auto first = *element->getStringAttribute (attribute).getCharPointer().findEndOfWhitespace();
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

void Preferences::SetAttribute (const juce::String& section, const juce::String& parameter,
                                const juce::String& attribute, const juce::String& value)
{
    {
        const juce::ScopedLock lock (sm_mCritical);

        auto* element = GetParam (section, parameter, true);

        // With create set, a null element means there is no document or a name is not valid XML.
        // Nothing is notified in that case.
        if (element == nullptr || ! juce::XmlElement::isValidXmlName (attribute))
        {
            jassertfalse;
            return;
        }

        element->setAttribute (attribute, value);
    }

    // Outside the lock: listeners take their own locks, which others hold while they read here.
    notifyAttributeChanged (section, parameter, attribute);
}

void Preferences::SetAttribute (const juce::String& section, const juce::String& parameter,
                                const juce::String& attribute, int value)
{
    SetAttribute (section, parameter, attribute, juce::String (value));
}

void Preferences::SetAttribute (const juce::String& section, const juce::String& parameter,
                                const juce::String& attribute, double value)
{
    // Passing the text on keeps one path for storing and notifying, and the value reads back
    // without rounding loss.
    SetAttribute (section, parameter, attribute, writeDouble (value));
}

void Preferences::notifyAttributeChanged (const juce::String& section, const juce::String& parameter,
                                          const juce::String& attribute)
{
    CallListeners ([&] (Riffolo::PreferencesListener& listener) { listener.attributeChanged (section, parameter, attribute); });
}

bool Preferences::IsAutoRecStopEnabled()
{
    return GetBoolAttribute (recordingSection, recordingParam, "AutoRecStop", true);
}

void Preferences::SetAutoRecStopEnabled (bool enabled)
{
    // Stored as 1 or 0, which GetBoolAttribute tells apart by the first character.
    SetAttribute (recordingSection, recordingParam, "AutoRecStop", enabled ? 1 : 0);
}

double Preferences::getCountingStartThreshold()
{
    // The single-precision 0.53, widened.
    return GetDoubleAttribute (recordingSection, recordingParam, "Threhold", (double) 0.53f, 0.0, 1.0);
}

void Preferences::setCountingStartThreshold (double threshold)
{
    SetAttribute (recordingSection, recordingParam, "Threhold", threshold);
}

int Preferences::getCountingStartCountVolume()
{
    // Unlike the threshold, this value is not limited to a range here; 90 applies only while the
    // attribute is missing.
    return GetIntAttribute (recordingSection, recordingParam, "CountVolume", 90);
}

void Preferences::setCountingStartCountVolume (int volume)
{
    SetAttribute (recordingSection, recordingParam, "CountVolume", volume);
}

int Preferences::getCountingStartRecTiming()
{
    return GetIntAttribute (recordingSection, recordingParam, "Timing", 0);
}

void Preferences::setCountingStartRecTiming (int timing)
{
    SetAttribute (recordingSection, recordingParam, "Timing", timing);
}

juce::File Preferences::GetFile() const
{
    // Load may assign m_file on another thread, so the copy is made under the lock.
    const juce::ScopedLock lock (sm_mCritical);
    return m_file;
}

juce::File Preferences::GetDamagedFileCopy() const
{
    const juce::ScopedLock lock (sm_mCritical);
    return m_damagedFileCopy;
}
