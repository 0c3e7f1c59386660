/*
 * Runs a real effect manager inside a test and surrounds it with helpers whose contents the test
 * can read: preferences held in memory, a log of events and a unit that counts its commands. Each
 * test gets a fresh manager. Changes to a program reach the running units during audio processing,
 * so a test makes a change, pushes blocks through, and then looks at the units through the access
 * class. The manager is handed pointers to the fixture's own members, so it has to be destroyed
 * before they are.
 */
#pragma once

#include "engine/CRFEffectManager.h"
#include "engine/CRFEffectSettings.h"
#include "base/CHVLResource.h"
#include "support/TempFolder.h"
#include "testing/engine/CRFEffectManagerTestAccess.h"
#include "library/CRFFXData.h"
#include "library/CRFLibraryProgramHost.h"
#include "library/CRFListData.h"
#include "library/CRFPSRData.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// The preferences document in memory, addressed as the application's store addresses it.
class MemoryEffectSettings : public CRFEffectSettings
{
public:
    juce::XmlElement document { "Preferences" };
    int countVolume = 5, recTiming = -3;
    double savedThreshold = -1.0;
    int savedCountVolume = -1, savedRecTiming = -99;

    // Hands out copies, so editing a returned element does not change the document. The result is
    // empty when no section has the tag.
    juce::OwnedArray<juce::XmlElement> GetSections (const juce::String& tag) override
    {
        juce::OwnedArray<juce::XmlElement> sections;
        for (auto* child : document.getChildIterator())
            if (child->hasTagName (tag))
                sections.add (new juce::XmlElement (*child));
        return sections;
    }

    // Swaps the first section of the same name in place, which keeps its position among its
    // siblings, and appends when there is none. A copy is stored, so the caller's element may die
    // afterwards.
    void ReplaceSection (const juce::XmlElement& section) override
    {
        if (auto* old = document.getChildByName (section.getTagName()))
            document.replaceChildElement (old, new juce::XmlElement (section));
        else
            document.addChildElement (new juce::XmlElement (section));
    }

    // Finds the element two levels down, section then parameter. Without create it returns null
    // when either level is missing and leaves the document as it was; with create it adds what is
    // missing, which is why SetAttribute can use the result unchecked.
    juce::XmlElement* param (const juce::String& section, const juce::String& parameter, bool create)
    {
        auto* s = document.getChildByName (section);
        if (s == nullptr && create)
            s = document.createNewChildElement (section);
        if (s == nullptr)
            return nullptr;
        auto* p = s->getChildByName (parameter);
        return p != nullptr || ! create ? p : s->createNewChildElement (parameter);
    }

    // The default covers three cases alike: no section, no parameter element, or no such attribute
    // on it.
    int GetIntAttribute (const juce::String& s, const juce::String& p, const juce::String& a, int d) override
    {
        auto* e = param (s, p, false);
        return e != nullptr ? e->getIntAttribute (a, d) : d;
    }

    bool GetBoolAttribute (const juce::String& s, const juce::String& p, const juce::String& a, bool d) override
    {
        auto* e = param (s, p, false);
        return e != nullptr ? e->getBoolAttribute (a, d) : d;
    }

    void SetAttribute (const juce::String& s, const juce::String& p, const juce::String& a, int v) override
    {
        param (s, p, true)->setAttribute (a, v);
    }

    int getCountingStartCountVolume() override { return countVolume; }
    int getCountingStartRecTiming() override { return recTiming; }
    // The setters write to fields of their own, so the getters keep answering 5 and -3 whatever is
    // saved. The start values -1 and -99 show that nothing has been saved yet.
    void setCountingStartThreshold (double t) override { savedThreshold = t; }
    void setCountingStartCountVolume (int v) override { savedCountVolume = v; }
    void setCountingStartRecTiming (int t) override { savedRecTiming = t; }
};

// Records the effect manager's events by name, in order.
struct EventLog : CRFEffectListener
{
    // Tests compare this list as a whole, so both the wording and the order of the entries matter.
    // A number at the end is the module or switch index passed with the event.
    juce::StringArray events;
    void OnRFEffectGuitarProgramChanged (CRFEffectManager*) override { events.add ("program"); }
    void OnRFEffectManagerPlayingEffectSourceListChanged (CRFEffectManager*, CRFListData*) override { events.add ("list"); }
    void OnRFEffectManagerPlayingPSRSourceListChanged (CRFEffectManager*, CRFListData*) override { events.add ("psrlist"); }
    void OnRFEffectModuleOrderChanged (CRFEffectManager*, int m) override { events.add ("order " + juce::String (m)); }
    void OnRFEffectModuleConnected (CRFEffectManager*, int m) override { events.add ("connected " + juce::String (m)); }
    void OnRFEffectModuleDisconnected (CRFEffectManager*, int m) override { events.add ("disconnected " + juce::String (m)); }
    void OnRFEffectPickupPassed (CRFEffectManager*) override { events.add ("pickup passed"); }
    void OnRFEffectPickupBypassed (CRFEffectManager*) override { events.add ("pickup bypassed"); }
    void OnRFEffectCompareStarted (CRFEffectManager*) override { events.add ("compare started"); }
    void OnRFEffectCompareStopped (CRFEffectManager*) override { events.add ("compare stopped"); }
    void OnRFEffectParamEditStarted (CRFEffectManager*) override { events.add ("edit started"); }
    void OnRFEffectParamEditStopped (CRFEffectManager*) override { events.add ("edit stopped"); }
    void OnRFEffectExpPedalStateChanged (CRFEffectManager*) override { events.add ("pedal state"); }
    void OnRFEffectExpPedalValueChanged (CRFEffectManager*) override { events.add ("pedal value"); }
    void OnRFEffectFootSWStateChanged (CRFEffectManager*) override { events.add ("switch state"); }
    void OnRFEffectFootSWProgramChanged (CRFEffectManager*, int s) override
    {
        events.add ("switch program " + juce::String (s));
        // Overwritten by each switch program event, so it tells which thread delivered the latest
        // one.
        onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    }
    void OnRFEffectFootSWTapStarted (CRFEffectManager*, int s) override { events.add ("tap started " + juce::String (s)); }
    void OnRFEffectFootSWTapStopped (CRFEffectManager*, int s) override { events.add ("tap stopped " + juce::String (s)); }
    void OnRFEffectFootSWTapCanceled (CRFEffectManager*, int s) override { events.add ("tap canceled " + juce::String (s)); }
    void OnRFEffectPickupProgramChanged (CRFEffectManager*) override { events.add ("pickup program"); }
    void OnRFEffect5chMixerProgramChanged (CRFEffectManager*) override { events.add ("mixer"); }
    bool onMessageThread = false;
};

// A unit that counts the commands it gets and answers two parameters of range 0-10.
class CommandProbe : public AudioEffectX
{
public:
    CommandProbe() : AudioEffectX (nullptr, 1, 0) {}
    void processReplacing (float** in, float** out, int n) override
    {
        for (int i = 0; i < n; ++i)
            out[0][i] = in[0][i];
        ++blocks;
    }
    // Logs the command before looking at it, so calls with an index outside 0 and 1 are counted
    // too. Queries it has no answer for leave the caller's variable untouched and still return 0.
    long long vendorSpecific (int command, long long index, void* ptr, float opt) override
    {
        commands.push_back ({ command, (int) index });
        if (command == 0 && index >= 0 && index < 2)
            values[(size_t) index] = *static_cast<float*> (ptr);
        else if (command == 1 && index >= 0 && index < 2)
            *static_cast<float*> (ptr) = values[(size_t) index];
        else if (command == 5)
            *static_cast<int*> (ptr) = 2;
        else if (command == 2 && (int) opt == 6)
            *static_cast<float*> (ptr) = 10.0f;
        return 0;
    }
    int count (int command) const
    {
        int n = 0;
        for (const auto& c : commands)
            n += c.first == command ? 1 : 0;
        return n;
    }
    // Each entry is the command and its index; the float argument is not kept.
    std::vector<std::pair<int, int>> commands;
    std::array<float, 2> values {};
    int blocks = 0;
};

// Keeps one manager per test, together with the lists whose items are loaded into it. Tests reach
// internal state through Access and feed audio with block or drain.
class Chain : public ::testing::Test
{
protected:
    using M = CRFEffectManager;
    using Access = CRFEffectManagerTestAccess;

    void SetUp() override
    {
        // ctest passes only the first of the helper's environment entries: find the bundle from the
        // source folder when the resource folder is not given.
        if (juce::SystemStats::getEnvironmentVariable ("RIFFOLO_RESOURCE_DIR", {}).isEmpty())
        {
            // The variable stays set for the rest of the process, so later tests find it and skip
            // this step.
            const auto source = juce::SystemStats::getEnvironmentVariable ("RIFFOLO_SOURCE_DIR", {});
            if (source.isNotEmpty())
                setenv ("RIFFOLO_RESOURCE_DIR", (source + "/resources").toRawUTF8(), 1);
        }

        // The resources come first because the manager loads its template from them, and the host
        // and the preferences are in place before initialize runs.
        CHVLResource::CreateInstance();
        manager = M::CreateInstance();
        manager->SetProgramHost (&host);
        manager->SetSettingsStore (&settings);
        manager->initialize();
        // Startup work is flushed and the listener joins only afterwards, so a test begins with an
        // empty log and nothing pending.
        drain();
        manager->AddListener (&log);
    }

    // Undoes SetUp in reverse: the listener leaves while the manager still exists, and the lists
    // are released only after the manager is gone.
    void TearDown() override
    {
        manager->RemoveListener (&log);
        M::DestroyInstance();
        CHVLResource::DestroyInstance();
        for (auto* node : lists)
            node->Release();
    }

    // One guitar-chain block on the audio path, ending with the apply step.
    void block (int n = 64)
    {
        // The same three buffers serve as input and output, so the chain is processed in place.
        std::vector<float> a ((size_t) n, 0.1f), b ((size_t) n, 0.1f), c ((size_t) n, 0.0f);
        float* io[3] { a.data(), b.data(), c.data() };
        manager->ProcessGuitarFx (io, io, n);
    }

    void drain()
    {
        // Stops after ten blocks even if work is still pending, so a test that never settles fails
        // its checks and does not hang.
        for (int i = 0; i < 10 && Access::pendingApply (*manager) > 0; ++i)
            block();
    }

    // A source list of effect programs, one per element.
    CRFListData* makeList (std::initializer_list<const char*> items)
    {
        // The children keep the order of the strings, so item (list, 0) is the first one given. An
        // item without an ID gets a random one, which keeps items apart when tests compare IDs.
        juce::XmlElement listXml ("Library");
        listXml.setAttribute ("ID", juce::Uuid().toString());
        auto* list = new CRFListData (&listXml);
        for (const char* text : items)
        {
            auto xml = juce::parseXML (juce::String (text));
            if (! xml->hasAttribute ("ID"))
                xml->setAttribute ("ID", juce::Uuid().toString());
            list->AddChild (CRFLibData::CreateDataWithXml (xml.get()));
        }
        lists.push_back (list);
        return list;
    }

    // Gives null when the child at that index is not a program item.
    CRFItemData* item (CRFListData* list, int index) { return dynamic_cast<CRFItemData*> (list->GetChild (index)); }

    // A live reference: writing through it changes the program directly and sends no event.
    CRFGuitarProgram& program() { return Access::program (*manager); }

    CRFLibraryProgramHost host;
    MemoryEffectSettings settings;
    EventLog log;
    M* manager = nullptr;
    std::vector<CRFListData*> lists;
};
