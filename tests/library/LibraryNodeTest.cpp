/*
 * Exercises the library's nodes on their own, without a store around them. Elements built by small
 * helpers go through the factory, and the resulting nodes are then aliased, copied, sorted or
 * asked for texts. Nodes are counted references: a test releases the nodes and lists it made
 * itself, while children added to a list are left to that list. The remaining tests cover the
 * helpers for versions and identifiers, and the point at which an effect item reads its program.
 */
#include "base/CHVLResource.h"
#include "base/ScopedEnvironment.h"
#include "library/CRFFXData.h"
#include "library/CRFLibData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFListData.h"
#include "library/CRFPSRData.h"
#include "library/CRFSongData.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
// Gives each element a fresh ID, so items in one list can be told apart even when type and name
// are equal. AutoChange is left out altogether unless asked for, as in an ordinary item.
std::unique_ptr<juce::XmlElement> item (const juce::String& type, const juce::String& name = {}, bool autoChange = false)
{
    auto e = std::make_unique<juce::XmlElement> ("Item");
    e->setAttribute ("ID", CRFLibUtilities::GenerateNewID().toString());
    e->setAttribute ("Type", type);
    e->setAttribute ("Name", name);
    if (autoChange)
        e->setAttribute ("AutoChange", 1);
    return e;
}

// The element ends with this function, so the list must not depend on it afterwards. The unchecked
// cast relies on the factory making a CRFListData for the Library tag. The caller owns the
// returned reference.
CRFListData* makeList()
{
    juce::XmlElement e ("Library");
    e.setAttribute ("ID", CRFLibUtilities::GenerateNewID().toString());
    return static_cast<CRFListData*> (CRFLibData::CreateDataWithXml (&e));
}

// The returned pointer is borrowed: it is good as long as the list holds the node, and the tests
// do not release it. The type has to be one the factory knows, because the node is added without a
// check for null.
CRFLibData* add (CRFListData* list, const juce::String& type, const juce::String& name = {}, bool autoChange = false)
{
    auto e = item (type, name, autoChange);
    auto* node = CRFLibData::CreateDataWithXml (e.get());
    list->AddChild (node);
    return node;
}
} // namespace

TEST (LibraryNodes, FactoryPicksClassAndRewritesVusk)
{
    auto vusk = item ("Vusk");
    auto* node = CRFLibData::CreateDataWithXml (vusk.get());
    EXPECT_NE (dynamic_cast<CRFPSRData*> (node), nullptr);
    // The rewrite is made in the caller's own element, not just in the node, so the old type name
    // is gone from the XML as well.
    EXPECT_EQ (vusk->getStringAttribute ("Type"), "PSR");
    node->Release();

    // An unknown type and an unknown tag both give null, so there is nothing to release in either
    // case.
    auto unknown = item ("Video");
    EXPECT_EQ (CRFLibData::CreateDataWithXml (unknown.get()), nullptr);
    juce::XmlElement other ("Thing");
    EXPECT_EQ (CRFLibData::CreateDataWithXml (&other), nullptr);
}

TEST (LibraryNodes, AliasOfAliasBindsToOriginalAndSharesXml)
{
    auto e = item ("Effect_300", "Lead");
    auto* original = CRFLibData::CreateDataWithXml (e.get());
    auto* a1 = CRFLibData::CreateAlias (original, {});
    // Made from an alias on purpose: it has to bind to the original directly, so aliases do not
    // form chains.
    auto* a2 = CRFLibData::CreateAlias (a1, {});

    EXPECT_EQ (a2->GetOriginal(), original);
    EXPECT_EQ (original->GetNumAliases(), 2);
    EXPECT_EQ (a1->GetOriginalID(), original->GetID());
    EXPECT_EQ (a2->GetOriginalID(), original->GetID());
    // One reference belongs to the creator and one to each of the two aliases, which is why the
    // count falls back to 1 below once both are released.
    EXPECT_EQ (original->GetReferenceCount(), 3);

    // A name set through one alias lands in the shared element, so the original reports it too.
    // For the same reason an alias refuses to have its element replaced.
    a2->SetName ("Renamed");
    EXPECT_EQ (original->GetName (false), "Renamed");
    EXPECT_FALSE (a1->ReplaceXml (e.get()));

    a1->Release();
    EXPECT_EQ (original->GetNumAliases(), 1);
    a2->Release();
    EXPECT_EQ (original->GetReferenceCount(), 1);
    original->Release();
}

TEST (LibraryNodes, CopyKeepsOriginalIdentifier)
{
    auto e = item ("Music", "Song");
    // An original that names itself in OriginalID. The copy gets a new ID but keeps this
    // attribute, so its two identifiers differ and it still counts as an original. Comparing the
    // two is therefore no test for being an alias.
    e->setAttribute ("OriginalID", e->getStringAttribute ("ID"));
    auto* original = CRFLibData::CreateDataWithXml (e.get());
    auto* copy = CRFLibData::CreateCopy (original, {});
    EXPECT_NE (copy->GetID(), original->GetID());
    EXPECT_EQ (copy->GetOriginalID(), original->GetID());
    EXPECT_TRUE (copy->IsOriginal());
    copy->Release();
    original->Release();
}

TEST (LibraryNodes, ReorderChildClampsIndex)
{
    auto* list = makeList();
    auto* a = add (list, "Music");
    add (list, "Music");
    add (list, "Music");
    // With three children the last index is 2, so 99 becomes 2 and -5 becomes 0. The return value
    // is the index actually used.
    EXPECT_EQ (list->ReorderChild (a, 99), 2);
    EXPECT_EQ (list->GetChild (2), a);
    EXPECT_EQ (list->ReorderChild (a, -5), 0);
    EXPECT_EQ (list->GetChild (0), a);

    auto* foreign = makeList();
    // A node that is not a child gives -1 and is not taken into the list, so the test still has to
    // release it itself.
    EXPECT_EQ (list->ReorderChild (foreign, 0), -1);
    foreign->Release();
    list->Release();
}

TEST (LibraryNodes, NeighbourSkipsProgramChangeSongs)
{
    auto* list = makeList();
    auto* e1 = add (list, "Effect_300");
    add (list, "Music", "S", true);
    auto* e2 = add (list, "Effect_300");
    const auto& effects = CRFItemData::getAllEffectTypes();

    // The list runs e1, S, e2, and S is passed over. The last argument allows wrapping: after e2
    // comes e1 with it and null without it, and before e1 comes e2.
    EXPECT_EQ (list->GetNextNoAutoChangeItem (e1->GetID(), effects, false), e2);
    EXPECT_EQ (list->GetNextNoAutoChangeItem (e2->GetID(), effects, true), e1);
    EXPECT_EQ (list->GetPreviousNoAutoChangeItem (e1->GetID(), effects, true), e2);
    EXPECT_EQ (list->GetNextNoAutoChangeItem (e2->GetID(), effects, false), nullptr);
    list->Release();

    auto* single = makeList();
    auto* only = add (single, "Effect_300");
    // A lone item can only meet itself when the search wraps. With the full set of effect types
    // the answer is null; with a filter of just its own type it is the item itself.
    EXPECT_EQ (single->GetNextNoAutoChangeItem (only->GetID(), effects, true), nullptr);
    EXPECT_EQ (single->GetNextNoAutoChangeItem (only->GetID(), { "Effect_300" }, true), only);
    single->Release();
}

TEST (LibraryNodes, SortsByTextNumberAndOrder)
{
    auto* list = makeList();
    add (list, "Music", "Banana")->GetXml()->setAttribute ("BPM", 90);
    add (list, "Music", "apple")->GetXml()->setAttribute ("BPM", 120);
    add (list, "Music", "Cherry")->GetXml()->setAttribute ("BPM", 60);

    // Case is ignored, so apple comes before Banana; by character codes the capital letters would
    // have come first.
    list->Sort ("Name", true);
    EXPECT_EQ (list->GetChild (0)->GetName (false), "apple");
    EXPECT_EQ (list->GetChild (2)->GetName (false), "Cherry");
    list->Sort ("Name", false);
    EXPECT_EQ (list->GetChild (0)->GetName (false), "Cherry");
    // By tempo the rows are Cherry 60, Banana 90, apple 120, so Banana is the middle child whose
    // value is spoilt next.
    list->SortByNumber ("BPM", true);
    EXPECT_EQ (list->GetChild (0)->GetName (false), "Cherry");
    EXPECT_EQ (list->GetChild (2)->GetName (false), "apple");

    // A value that is no finite number sorts as 0, so the order stays an order.
    list->GetChild (1)->GetXml()->setAttribute ("BPM", "nan");
    // Banana now counts as 0 and moves ahead of Cherry with 60. A comparison with a real NaN is
    // false both ways, which would break the ordering a sort relies on.
    list->SortByNumber ("BPM", true);
    EXPECT_EQ (list->GetChild (0)->GetName (false), "Banana");
    EXPECT_EQ (list->GetChild (1)->GetName (false), "Cherry");

    // The rows get the orders 10, 9 and 8, so an ascending sort has to bring the last one to the
    // front.
    for (int i = 0; i < 3; ++i)
        list->GetChild (i)->SetOrder (10 - i);
    list->SortByOrder (true);
    EXPECT_EQ (list->GetChild (0)->GetOrder(), 8);
    list->Release();
}

// Names that tie when case is ignored, and orders that tie too: a sort is the order the texts compare
// in (case ignored, a prefix first), equal texts by Order, highest first, then as the list had them.
TEST (LibraryNodes, EqualTextsSortByOrderThenKeepTheirPlace)
{
    auto* list = makeList();
    const char* const names[] { "ab", "AB", "abc", "Ab", "b", "", "\u00e9t\u00e9", "\u00c9T\u00c9", "a", "B", "aB", "ab" };
    // A fixed seed gives the same rows on each run. Only four tempos and three orders are spread
    // over sixty rows, so ties are certain in both sorts.
    juce::Random random (3);
    for (int i = 0; i < 60; ++i)
    {
        auto* item = add (list, "Music", juce::String::fromUTF8 (names[i % 12]));
        item->GetXml()->setAttribute ("BPM", random.nextInt (4));
        item->SetOrder (random.nextInt (3));
    }

    // The rule, from the list as it stands: stably by Order, highest first, then stably by the key.
    const auto expected = [list] (const auto& before) {
        std::vector<CRFLibData*> rows;
        for (int i = 0; i < list->GetNumChildren(); ++i)
            rows.push_back (list->GetChild (i));
        // The less important key is sorted first. The second stable pass leaves equal keys in the
        // sequence of the first, so of two rows "ab" with orders 0 and 2, the one with 2 comes
        // first.
        std::stable_sort (rows.begin(), rows.end(), [] (auto* a, auto* b) { return a->GetOrder() > b->GetOrder(); });
        std::stable_sort (rows.begin(), rows.end(), before);
        return rows;
    };
    const auto text = [] (const CRFLibData* node) { return node->GetXml()->getStringAttribute ("Name"); };
    const auto bpm = [] (const CRFLibData* node) { return node->GetXml()->getDoubleAttribute ("BPM"); };

    for (const bool forwards : { true, false })
    {
        SCOPED_TRACE (forwards ? "forwards" : "backwards");
        list->SortByOrder (true);
        // Worked out before the list is sorted, because the rule reads the rows as they stand.
        // Backwards turns the comparison round rather than the finished result, so equal texts
        // still run from the highest Order down.
        const auto byText = expected ([&] (auto* a, auto* b) {
            const int c = text (a).compareIgnoreCase (text (b));
            return forwards ? c < 0 : c > 0;
        });
        list->Sort ("Name", forwards);
        for (int i = 0; i < list->GetNumChildren(); ++i)
            ASSERT_EQ (list->GetChild (i), byText[(size_t) i]) << "row " << i;

        // Worked out only now, after the sort by text, because rows with equal tempo and equal
        // Order keep the places that sort gave them.
        const auto byNumber = expected ([&] (auto* a, auto* b) { return forwards ? bpm (a) < bpm (b) : bpm (a) > bpm (b); });
        list->SortByNumber ("BPM", forwards);
        for (int i = 0; i < list->GetNumChildren(); ++i)
            ASSERT_EQ (list->GetChild (i), byNumber[(size_t) i]) << "row " << i;
    }
    list->Release();
}

TEST (LibraryNodes, DisplayTexts)
{
    struct Case
    {
        const char* track;
        const char* total;
        const char* expected;
    };

    // The total is shown only beside a track number it is not smaller than: 3 of 12 gives both, 3
    // of 2 just the 3. A track that is zero or missing gives no text at all, whatever the total
    // says.
    const Case cases[] = { { "3", "12", "3 / 12" }, { "3", "2", "3" }, { "0", "12", "" }, { "", "12", "" }, { "3", "", "3" } };

    for (const auto& c : cases)
    {
        auto e = item ("Music");
        e->setAttribute ("TrackNumber", c.track);
        e->setAttribute ("TotalTracks", c.total);
        CRFItemData node (e.get());
        EXPECT_EQ (node.GetDisplayString ("TotalTracks"), c.expected) << c.track << "/" << c.total;
    }

    auto e = item ("Music");
    e->setAttribute ("Time", 187.6);
    // 187.6 seconds round to 188, which is 3 * 60 + 8. Cutting off the fraction would show 3:07.
    EXPECT_EQ (CRFItemData (e.get()).GetDisplayString ("Time"), "3:08");
}

TEST (LibraryNodes, RhythmPathStaysInsidePresetFolder)
{
    const auto folder = CRFLibUtilities::GetPresetRhythmPatternFolderPath();

    struct Case
    {
        const char* path;
        bool inside;
    };

    // A path that climbs out of the folder, starts at the home directory or is empty gives an
    // empty text. "/Rock/../../x.wav" goes down one level and up two, so a look at its beginning
    // alone would not be enough.
    const Case cases[] = { { "/Rock/Beat 1.wav", true }, { "/../../etc/passwd", false }, { "/Rock/../../x.wav", false },
                           { "~/x.wav", false }, { "", false } };

    for (const auto& c : cases)
    {
        auto e = item ("Music");
        // This parent is what makes the path relative to the preset folder. The leading slash in
        // the table then serves as the separator, so the expected text is simply both parts
        // joined.
        e->setAttribute ("ParentPath", "Rhythm Patterns");
        e->setAttribute ("Path", c.path);
        CRFSongData song (e.get());
        EXPECT_EQ (song.GetPath(), c.inside ? folder + c.path : juce::String()) << c.path;
    }
}

TEST (LibraryNodes, RhythmPathJoinsWithASeparatorAndNeedsTheFolder)
{
    // Returns the text by value, so it outlives the element and the song that are gone when the
    // lambda ends.
    const auto rhythm = [] (const char* path) {
        auto e = item ("Music");
        e->setAttribute ("ParentPath", "Rhythm Patterns");
        e->setAttribute ("Path", path);
        return CRFSongData (e.get()).GetPath();
    };
    const juce::File folder (CRFLibUtilities::GetPresetRhythmPatternFolderPath());
    EXPECT_EQ (rhythm ("Beat.wav"), folder.getChildFile ("Beat.wav").getFullPathName());
    EXPECT_EQ (rhythm ("Rock/Beat 1.wav"), folder.getChildFile ("Rock/Beat 1.wav").getFullPathName());
    // A lone slash names the folder itself and no file in it, so it counts as no path.
    EXPECT_EQ (rhythm ("/"), "");

    // A bundle without the rhythm folder: no pattern file, never an absolute path of its own.
    riffolo::test::TempFolder empty;
    ScopedEnvironment environment;
    // Set before the resource instance is created, so that the instance starts out with the empty
    // folder. Both paths are read while it exists and compared after it is gone.
    environment.set ("RIFFOLO_RESOURCE_DIR", empty.get().getFullPathName().toStdString());
    CHVLResource::CreateInstance();
    const auto withoutFolder = rhythm ("/Rock/Beat 1.wav");
    const auto plain = rhythm ("Beat.wav");
    CHVLResource::DestroyInstance();
    EXPECT_EQ (withoutFolder, "");
    EXPECT_EQ (plain, "");
}

TEST (LibraryUtilities, VersionsCompareNumerically)
{
    // True means the first version is at least the second, so equal versions pass. Parts compare
    // as numbers: 10 is above 3 in the second line, though as text "10" would sort below "3".
    // "3.10" needs no third part, since 10 against 9 decides. An empty first version passes too.
    EXPECT_TRUE (CRFLibUtilities::compareVersions ("3.09.0", "3.09.0"));
    EXPECT_TRUE (CRFLibUtilities::compareVersions ("0.10.0", "0.3.0"));
    EXPECT_FALSE (CRFLibUtilities::compareVersions ("0.2.9", "0.3.0"));
    EXPECT_FALSE (CRFLibUtilities::compareVersions ("1.10", "3.09.0"));
    EXPECT_TRUE (CRFLibUtilities::compareVersions ("", "3.09.0"));
    EXPECT_TRUE (CRFLibUtilities::compareVersions ("3.10", "3.09.0"));
}

// The quick identifier reader agrees with juce::Uuid on every spelling a file may hold.
TEST (LibraryNodes, IdentifierTextReadsAsJuceReadsIt)
{
    // Beside the plain, upper-case and braced forms there are texts of 31 and 34 digits, one with
    // a letter that is no hex digit, and one ending in a character outside ASCII. For these the
    // quick reader has to give whatever juce::Uuid gives, not an error of its own.
    for (const char* text : { "0123456789abcdef0123456789abcdef", "0123456789ABCDEF0123456789ABCDEF",
                              "{01234567-89ab-cdef-0123-456789abcdef}", "0123456789abcdef0123456789abcde",
                              "0123456789abcdef0123456789abcdefff", "0123456789abcdeg0123456789abcdef", "", "xyz",
                              "0123456789abcdef0123456789abcdé" })
    {
        const juce::String s = juce::String::fromUTF8 (text);
        EXPECT_EQ (CRFLibUtilities::IDFromText (s), s.isEmpty() ? juce::Uuid::null() : juce::Uuid (s)) << text;
        // An empty text stays empty here, whereas a null juce::Uuid would print as a row of zeros.
        EXPECT_EQ (CRFLibUtilities::CanonicalIDText (s), s.isEmpty() ? s : juce::Uuid (s).toString()) << text;
    }
}

// What the load builds an effect item from: the element itself, its info as read for the edited
// test, and programs that are read only when asked for.
TEST (LibraryNodes, EffectItemKeepsItsElementAndReadsItsProgramOnUse)
{
    auto e = item ("Effect_300", "Lead");
    for (const auto& [name, value] : { std::pair { "Artist", "Band" }, { "BPM", "96" }, { "Comment", "" },
                                       { "Author", "someone" }, { "Place", "Local" } })
        e->setAttribute (name, value);
    e->createNewChildElement ("Amp")->setAttribute ("Model", 7);
    // Remembered before the element is moved away, so the test can tell that the item keeps this
    // very element and not a copy. The later changes through this pointer therefore reach the
    // item.
    auto* element = e.get();

    auto* fx = dynamic_cast<CRFFXData*> (CRFLibData::CreateDataWithXml (std::move (e)));
    ASSERT_NE (fx, nullptr);
    EXPECT_EQ (fx->GetXml(), element);

    for (auto* info : { fx->storedInfo.get(), fx->savedInfo.get() })
    {
        ASSERT_NE (info, nullptr);
        // The four are Name, Artist, BPM and Comment. An empty Comment still counts as present,
        // while Author and Place are left out.
        EXPECT_EQ (info->getNumAttributes(), 4);
        EXPECT_EQ (info->getStringAttribute ("Name"), "Lead");
        EXPECT_EQ (info->getStringAttribute ("BPM"), "96");
        EXPECT_TRUE (info->hasAttribute ("Comment"));
        EXPECT_FALSE (info->hasAttribute ("Author"));
    }
    // The element is compared by value with the info kept at load time, so putting the old text
    // back makes the item count as unedited again.
    element->setAttribute ("Artist", "Other");
    EXPECT_FALSE (fx->compareInfo());
    element->setAttribute ("Artist", "Band");
    EXPECT_TRUE (fx->compareInfo());

    const CRFGuitarProgram defaults;
    // Before extract() the program still has its default model, although the element already holds
    // 7: creating the item did not read the program.
    EXPECT_EQ (std::as_const (*fx).program().modules[3].model, defaults.modules[3].model);
    ASSERT_TRUE (fx->extract());
    EXPECT_EQ (fx->program().modules[3].model, 7);
    EXPECT_EQ (fx->storedProgram().modules[3].model, 7);
    // extract() fills the working and the stored program, but leaves the saved one at its
    // defaults.
    EXPECT_EQ (fx->savedProgram().modules[3].model, defaults.modules[3].model);
    fx->Release();
}
