/*
 * Turns an old library document into one ".riveza" file per converted song. exportAsFiles counts
 * the songs on the calling thread, then starts the worker, whose run hands over to Convert. For
 * each song Convert lets convertSeqData put copies of the referenced programs into the sequence,
 * asks GetTargetFile for a free name and writes the song's XML there. The parsed document is
 * changed only in memory and dropped at the end. m_nAutoChangeSongs, m_result and m_bWritten carry
 * the state between these steps.
 */
#include "library/import/LibraryRivEzaConverter.h"

#include "base/CHVLFileName.h"
#include "base/CHVLLauncher.h"
#include "base/CHVLNumber.h"
#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "base/CHVLSafeFile.h"
#include "base/CHVLXml.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"
#include "library/import/CRFImportHost.h"

#include <climits>

namespace Riffolo
{
namespace
{
// Marker colours run from 0 to 4 and then start again at 0.
constexpr int kNumColours = 5;

// Compares ids as Uuid values, so the way the attribute text is written (case, dashes) does not
// matter. The first match wins, and the result still belongs to the parent.
juce::XmlElement* childWithID (juce::XmlElement* parent, const juce::Uuid& id)
{
    if (parent == nullptr)
        return nullptr;

    for (auto* child : parent->getChildIterator())
        if (juce::Uuid (child->getStringAttribute ("ID")) == id)
            return child;

    return nullptr;
}

// A missing or blank attribute gives the null id, which the callers read as "no reference".
juce::Uuid idAttribute (const juce::XmlElement& element, const char* name)
{
    const auto text = element.getStringAttribute (name).trim();
    return text.isEmpty() ? juce::Uuid::null() : juce::Uuid (text);
}

juce::XmlElement* findProgram (juce::XmlElement* list, const juce::Uuid& id)
{
    // A null id must not be searched for: it would match the first entry that has no OriginalID.
    if (list == nullptr || id.isNull())
        return nullptr;

    for (auto* item : list->getChildIterator())
        if (idAttribute (*item, "OriginalID") == id)
            return item;

    return nullptr;
}

// One marker that names a program in either attribute is enough. Whether that program exists in
// the library is not checked here.
bool hasProgramMarker (const juce::XmlElement& song)
{
    if (auto* seq = song.getChildByName ("Seq"))
        for (auto* marker : seq->getChildIterator())
            if (! idAttribute (*marker, "EffectID").isNull() || ! idAttribute (*marker, "VuskID").isNull())
                return true;

    return false;
}

// Two markers of which one carries a loop flag are the song's loop range, not program changes.
bool isOnlyALoopRange (const juce::XmlElement& seq)
{
    if (seq.getNumChildElements() != 2)
        return false;

    // Only the two lowest bits of Flags count: flags 0 and 2 make a loop range (2 & 3 = 2), flags
    // 0 and 4 do not (4 & 3 = 0).
    const auto flags = [&seq] (int i) { return CHVLNumber::ReadIntAttribute (*seq.getChildElement (i), "Flags", 0); };
    return (flags (0) & 3) != 0 || (flags (1) & 3) != 0;
}

// A free function because the text is needed for the base class constructor, before the
// converter's own members exist.
juce::String cancelText()
{
    const auto text = CHVLResource::Text ("Common_Action_Cancel");
    return text.isNotEmpty() ? text : juce::String ("Cancel");
}
} // namespace

LibraryRivEzaConverter::LibraryRivEzaConverter (const juce::File& oldLibrary, const juce::File& rivEzaFolder)
    : juce::ThreadWithProgressWindow ("Searching for Riffolo Library...", true, true, 10000, cancelText(), nullptr),
      m_oldLibrary (oldLibrary),
      m_rivEzaFolder (rivEzaFolder)
{
    setStatusMessage ("---");
    setProgress (0.0);
}

LibraryRivEzaConverter::~LibraryRivEzaConverter()
{
    // Waits without a time limit, because run uses members that are destroyed right after this
    // body.
    stopThread (-1);
}

// Parses the file anew on each call; the caller owns the tree, and pointers found in it die with
// it.
std::unique_ptr<juce::XmlElement> LibraryRivEzaConverter::LoadOldLibrary() const
{
    return m_oldLibrary.existsAsFile() ? CHVLXml::ParseFile (m_oldLibrary) : nullptr;
}

// Accepts null and returns null when the section is missing, as do the three list getters below,
// so the calls can be nested and only the last result tested.
juce::XmlElement* LibraryRivEzaConverter::getFolders (juce::XmlElement* root)
{
    return childWithID (root != nullptr ? root->getChildByName ("Libraries") : nullptr, CRFLibraryManager::kFolderLocal);
}

juce::XmlElement* LibraryRivEzaConverter::getAllMusic (juce::XmlElement* folder)
{
    return childWithID (folder, CRFLibraryManager::kListAllMusic);
}

juce::XmlElement* LibraryRivEzaConverter::getAllEffect (juce::XmlElement* folder)
{
    return childWithID (folder, CRFLibraryManager::kListAllEffects);
}

juce::XmlElement* LibraryRivEzaConverter::getAllPSR (juce::XmlElement* folder)
{
    return childWithID (folder, CRFLibraryManager::kListAllPSRs);
}

// Starts from zero on each call and keeps the count in the member, where Convert later uses it as
// the total for the progress bar.
int LibraryRivEzaConverter::getNumAutoChangeSongs()
{
    m_nAutoChangeSongs = 0;
    auto document = LoadOldLibrary();
    if (document == nullptr)
        return 0;

    m_rivEzaFolder.createDirectory();

    if (auto* music = getAllMusic (getFolders (document.get())))
        for (auto* song : music->getChildIterator())
            if (hasProgramMarker (*song))
                ++m_nAutoChangeSongs;

    return m_nAutoChangeSongs;
}

// The checks come before the window opens, so a missing library or one without matching songs ends
// in a message only. Without a host the same steps run silently.
void LibraryRivEzaConverter::exportAsFiles()
{
    auto* host = CRFImportHost::GetInstance();

    if (! m_oldLibrary.existsAsFile())
    {
        if (host != nullptr)
            host->AlertNoOldLibrary();
        return;
    }

    if (getNumAutoChangeSongs() == 0)
    {
        if (host != nullptr)
            host->AlertNoAutoChangeSongsInOldLibrary();
        return;
    }

    setStatusMessage ({});
    // Blocks in the modal progress window until run ends or the user cancels; after that the
    // results can be read here without a lock.
    runThread (juce::Thread::Priority::highest);

    if (m_result.failed > 0 && host != nullptr)
        host->AlertRivEzaWriteFailed (m_result.failed, m_result.written);

    if (m_bWritten)
    {
        // Reset here because Convert only ever sets this flag; otherwise a later export that wrote
        // nothing would still offer to open the folder.
        m_bWritten = false;
        if (host != nullptr && host->AlertRivEzaFolderOpen() && m_rivEzaFolder.isDirectory())
            CHVLLauncher::OpenFolder (m_rivEzaFolder);
    }
}

void LibraryRivEzaConverter::run()
{
    // The converter is its own progress sink: ShouldStop asks the thread whether it should exit,
    // which is how the window's cancel button reaches the loop in Convert.
    Convert (*this);
}

juce::File LibraryRivEzaConverter::GetTargetFile (const juce::XmlElement& song, const juce::File& folder)
{
    // A leading "~" would name a home folder.
    const auto legal = [] (const juce::String& text) {
        // Trimmed again after each step, since removing characters can expose new blanks: "~
        // Intro" becomes "Intro".
        return juce::File::createLegalFileName (text.trim()).trim().trimCharactersAtStart ("~ \t").trim();
    };
    auto name = legal (song.getStringAttribute ("Name"));

    // A song without a usable name is named after its audio file, never as a hidden ".riveza".
    if (name.isEmpty() || name.startsWithChar ('.'))
        name = legal (juce::File::createFileWithoutCheckingPath (song.getStringAttribute ("Path")).getFileNameWithoutExtension());
    // Reached with no usable name when the audio path is empty too or its file name starts with a
    // dot.
    if (name.isEmpty() || name.startsWithChar ('.'))
        name = "Untitled Song";

    // Room for a number and the extension, so that numbering always makes a new name.
    name = CHVLFileName::PlainChildName (name, "Untitled Song");
    // Counts UTF-8 bytes but drops whole characters, so no multi-byte character is cut. The 24
    // bytes cover a space, up to 10 digits and the 7 bytes of ".riveza".
    while ((int) name.getNumBytesAsUTF8() > CHVLFileName::kMaxNameBytes - 24)
        name = name.dropLastCharacters (1);

    const auto wanted = CHVLFileName::ChildOf (folder, name, ".riveza", "Untitled Song");
    if (! wanted.exists())
        return wanted;
    // With "Intro.riveza" taken, the next names tried are "Intro 2.riveza" and "Intro 3.riveza".
    // Nothing is reserved, so the file must be written before the next name is asked for.
    for (int number = 2;; ++number)
    {
        const auto numbered = CHVLFileName::ChildOf (folder, name + " " + juce::String (number), ".riveza", "Untitled Song");
        // Stopping at INT_MAX keeps ++number from overflowing.
        if (! numbered.exists() || number == INT_MAX)
            return numbered;
    }
}

// Works on a fresh m_result and returns it. A missing or unreadable library, or one without the
// music list, gives zero counts rather than a failure.
LibraryRivEzaConverter::Result LibraryRivEzaConverter::Convert (CRFImportProgress& progress)
{
    m_result = {};
    if (! m_oldLibrary.existsAsFile())
        return m_result;

    m_rivEzaFolder.createDirectory();
    auto document = LoadOldLibrary();
    auto* music = document != nullptr ? getAllMusic (getFolders (document.get())) : nullptr;
    if (music == nullptr)
        return m_result;

    // exportAsFiles has already counted; this serves callers that come straight to Convert.
    if (m_nAutoChangeSongs == 0)
        for (auto* song : music->getChildIterator())
            if (hasProgramMarker (*song))
                ++m_nAutoChangeSongs;

    int converted = 0;
    for (auto* song : music->getChildIterator())
    {
        // Asked between songs only, so a song that was begun is finished and files already written
        // stay.
        if (progress.ShouldStop())
        {
            m_result.cancelled = true;
            break;
        }

        song->removeAttribute ("ParentPath");
        auto* seq = song->getChildByName ("Seq");
        if (seq == nullptr || isOnlyALoopRange (*seq))
            continue;

        // Set before the song is worked on: with 4 songs counted, the first reports 0.25.
        progress.SetProgress (m_nAutoChangeSongs < 1 ? 0.0 : (double) (converted + 1) / (double) m_nAutoChangeSongs);
        progress.SetStatus (song->getStringAttribute ("Name"));
        // Must come before toString, which has to see the embedded programs. The whole document is
        // passed because the programs lie in other lists than the song.
        convertSeqData (document.get(), seq);

        const auto text = song->toString();
        const auto target = GetTargetFile (*song, m_rivEzaFolder);
        // Points into text, which therefore has to live until the write is done.
        const auto* bytes = text.toRawUTF8();

        if (CHVLSafeFile::WriteOwnerOnly (target, bytes, text.getNumBytesAsUTF8()))
        {
            ++m_result.written;
            m_bWritten = true;
        }
        else
        {
            ++m_result.failed;
        }
        ++converted;
    }

    return m_result;
}

// Gives each childless marker a copy of the program it names, so the song can stand without the
// library. Effects and PSRs count their colours separately, and a colour is used up only when a
// program was found: six found effects get 0, 1, 2, 3, 4, 0.
void LibraryRivEzaConverter::convertSeqData (juce::XmlElement* root, juce::XmlElement* seq)
{
    auto* folder = getFolders (root);
    auto* effects = getAllEffect (folder);
    auto* psrs = getAllPSR (folder);
    int effectColour = 0, psrColour = 0;

    // Only the markers the sequence held before: inserted copies are not visited.
    juce::Array<juce::XmlElement*> markers;
    for (auto* marker : seq->getChildIterator())
        markers.add (marker);

    for (auto* marker : markers)
    {
        // A marker with children is left as it is, so a second pass would not embed a program
        // twice.
        if (marker->getNumChildElements() > 0)
            continue;

        const auto effectID = idAttribute (*marker, "EffectID");
        const auto psrID = idAttribute (*marker, "VuskID");

        // A marker naming both programs is split: the original keeps the effect, and a copy placed
        // before it takes the PSR.
        if (! effectID.isNull() && ! psrID.isNull())
        {
            // Copied before the original is changed; later it would lack VuskID and already hold
            // the effect program.
            auto copy = std::make_unique<juce::XmlElement> (*marker);

            if (auto* program = findProgram (effects, effectID))
            {
                marker->setAttribute ("Colour", effectColour);
                marker->removeAttribute ("VuskID");
                marker->removeAttribute ("VuskOnOff");
                // The sequence takes ownership of its child, so it gets a copy; the library entry
                // stays for other markers that name it.
                marker->prependChildElement (new juce::XmlElement (*program));
                effectColour = (effectColour + 1) % kNumColours;
            }

            if (auto* program = findProgram (psrs, psrID))
            {
                copy->setAttribute ("Colour", psrColour);
                // Without a new ID the two halves of the split marker would share one.
                copy->setAttribute ("ID", CRFLibUtilities::IDText (CRFLibUtilities::GenerateNewID()));
                copy->removeAttribute ("EffectID");
                copy->prependChildElement (new juce::XmlElement (*program));
                int index = 0;
                // Looks the position up each time because earlier insertions shift the indices.
                // The marker is a child of seq, so the search ends.
                while (seq->getChildElement (index) != marker)
                    ++index;
                // Inserting at the marker's own index puts the copy directly before it; release
                // passes ownership to seq.
                seq->insertChildElement (copy.release(), index);
                psrColour = (psrColour + 1) % kNumColours;
            }
        }
        else if (! effectID.isNull() || ! psrID.isNull())
        {
            const bool isEffect = ! effectID.isNull();
            // A reference, so the increment below advances the counter of the right kind.
            int& colour = isEffect ? effectColour : psrColour;

            if (auto* program = findProgram (isEffect ? effects : psrs, isEffect ? effectID : psrID))
            {
                marker->setAttribute ("Colour", colour);
                marker->prependChildElement (new juce::XmlElement (*program));
                colour = (colour + 1) % kNumColours;
            }
        }
    }
}
} // namespace Riffolo
