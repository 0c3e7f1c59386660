/*
 * Checks an importer of binary program files by building the files byte by byte in a temporary
 * folder, importing them and reading back the XML of the programs added to a library list. The
 * fixture prepares the resources, a fake model table and the library, then selects the list that
 * receives the programs. recordWith fills one 92-byte record, writeFile lays records behind a
 * 32-byte header, and imported reads a result back. Length decides the reading: 11072 bytes is a
 * bank of 120 programs, while the other lengths tried here give one.
 */
#include "base/CHVLResource.h"
#include "convert/CRFDataCompatibleChecker.h"
#include "convert/CRFImportDravoProgram.h"
#include "convert/CRFProgramModelInfo.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFLibraryManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace
{
// The figures are computed from the module and model numbers, so an expectation can be worked out
// by hand: module 1 with model 0 has version 1000.
struct FakeModelInfo : CRFProgramModelInfo
{
    juce::String GetModuleFullName (int module) override { return module == CRFEffectManager::kModulePedalFx1 ? "Pedal FX 1" : "Module" + juce::String (module); }
    juce::String GetModelFullName (int module, int model) override { return "M" + juce::String (module) + "." + juce::String (model); }
    int GetVersion (int, int module, int model) override { return 1000 * module + model; }
    int GetNumUserParams (int, int module, int) override { return module; }
    int GetNumVstParams (int module, int model) override { return module + model; }
};

using Record = std::array<std::uint8_t, 92>;

// A record of zeros but for the bytes given by their offset.
Record recordWith (std::initializer_list<std::pair<size_t, std::uint8_t>> bytes)
{
    // The braces zero the whole array. Offsets must stay below 92, because the subscript in the
    // loop has no bounds check.
    Record record {};
    for (const auto& [offset, value] : bytes)
        record[offset] = value;
    return record;
}

// Joins the nine Order attributes so that one comparison covers the whole chain. The item must
// have a Routing child; a missing Order shows up as an empty place between two commas.
juce::String orders (const juce::XmlElement& item)
{
    auto* routing = item.getChildByName ("Routing");
    juce::StringArray values;
    for (int i = 1; i <= 9; ++i)
        values.add (routing->getStringAttribute ("Order" + juce::String (i)));
    return values.joinIntoString (",");
}

class DravoImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv ("RIFFOLO_RESOURCE_DIR", RIFFOLO_TEST_RESOURCE_DIR, 1);
        CHVLResource::CreateInstance();
        CRFProgramModelInfo::SetCurrent (&info);
        store = CRFLibraryManager::CreateInstance();
        store->SetDataFolder (folder.get());
        store->SetItemChecker (&CRFDataCompatibleChecker::GetLibraryItemChecker());
        store->Load();
        list = store->GetSourceListByID (store->AddNewSourceList ("Imported", "Local", {}, {}), nullptr, true);
        // The importer is handed nothing but a file, so the selection is what ties its output to
        // the list the tests count.
        store->SetSelectedLibrary (list, false);
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse. The pointer to info is cleared here because the fixture's
        // members are destroyed after TearDown, and it would otherwise outlive its target.
        CRFLibraryManager::DestroyInstance();
        CRFProgramModelInfo::SetCurrent (nullptr);
        CHVLResource::DestroyInstance();
    }

    juce::File writeFile (const juce::String& name, const std::vector<Record>& records, int totalSize)
    {
        // The block starts zeroed, so the header and any bytes no record covers are 0.
        juce::MemoryBlock bytes ((size_t) totalSize, true);
        // Record i starts at 32 + 92 * i and is cut at the end of the file: with 60 bytes only the
        // first 28 of record 0 are written. Each record must start inside the file, or the length
        // to copy would turn negative.
        for (size_t i = 0; i < records.size(); ++i)
            bytes.copyFrom (records[i].data(), 32 + (int) i * 92, std::min (92, totalSize - 32 - (int) i * 92));
        auto file = folder / name;
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file;
    }

    // Nothing is checked here, so a test must know that the index exists; the tests assert the
    // child count first.
    const juce::XmlElement& imported (int index) { return *list->GetChild (index)->GetXml(); }

    FakeModelInfo info;
    riffolo::test::TempFolder folder;
    CRFLibraryManager* store = nullptr;
    CRFListData* list = nullptr;
};
} // namespace

TEST_F (DravoImport, BankOf120ProgramsKeepsRecordOrderAndMappings)
{
    // The bank length is 32 + 120 * 92 = 11072. Records left at zero are imported as well, so the
    // place in the list equals the record number.
    std::vector<Record> records (120, Record {});

    // Order 4, switches 0x2F (pedal, modulation, delay, reverb, cabinet on; amplifier off), delay
    // time 0x01F4, control target 13 and factor 7.
    records[0] = recordWith ({ { 11, 4 }, { 10, 0x2F }, { 27, 0x01 }, { 28, 0xF4 }, { 55, 13 }, { 56, 7 } });
    std::memcpy (records[0].data(), "CRUNCH01", 8); // all eight bytes used, no terminator
    // The volume pedal, Min 0x0100 and Max 100.
    records[1] = recordWith ({ { 50, 1 }, { 51, 0x01 }, { 54, 100 } });
    // The first pedal's parameter code 2: the wah lists none.
    records[2] = recordWith ({ { 12, 2 }, { 50, 0x0A } });
    // The same code on a pedal that lists it, Min 5 and Max 90.
    records[3] = recordWith ({ { 12, 1 }, { 50, 0x0A }, { 52, 5 }, { 54, 90 } });
    // The vibe with its first parameter at 30.
    records[4] = recordWith ({ { 12, 3 }, { 13, 30 } });

    auto file = writeFile ("bank.dwlp", records, 11072);
    ASSERT_EQ (file.getSize(), 11072);

    CRFImportDravoProgram importer;
    EXPECT_EQ (importer.ImportDravoProgram (&file), 0);
    ASSERT_EQ (list->GetNumChildren(), 120);
    EXPECT_EQ (store->GetMasterSourceList ("Effect", nullptr)->GetNumChildren(), 122); // two factory presets

    const auto& first = imported (0);
    EXPECT_EQ (first.getStringAttribute ("Type"), "Effect_300");
    EXPECT_EQ (first.getStringAttribute ("Name"), "CRUNCH01");
    // Order 4 moves module 8 (reverb) in front of 6 (modulation) and 7 (delay).
    EXPECT_EQ (orders (first), "1,2,3,4,5,8,6,7,0");
    // Two-byte values have the high byte first: 0x01F4 is 1 * 256 + 244 = 500.
    EXPECT_EQ (first.getChildByName ("Delay")->getIntAttribute ("Param1"), 500);
    EXPECT_EQ (first.getChildByName ("Amp")->getIntAttribute ("IsConnected"), 1);
    // 0x2F has bit 4 clear. The amplifier that is switched off stays connected and is bypassed
    // instead.
    EXPECT_EQ (first.getChildByName ("Amp")->getIntAttribute ("IsBypassed"), 1);
    EXPECT_EQ (first.getChildByName ("Cabinet")->getIntAttribute ("IsBypassed"), 0);
    // Control target 13 yields no Target attribute, but the factor is still stored.
    EXPECT_FALSE (first.getChildByName ("ControlPedal1")->hasAttribute ("Target"));
    EXPECT_EQ (first.getChildByName ("ControlPedal1")->getIntAttribute ("Factor"), 7);

    juce::StringArray tags;
    for (auto* child : first.getChildIterator())
        tags.add (child->getTagName());
    EXPECT_EQ (tags.joinIntoString (" "), "Routing Pedal1 Pedal2 Amp Cabinet NoiseReduction Modulation Delay Reverb "
                                          "ProgramLevel Gain ExpPedal ControlPedal1 ControlPedal2");

    const auto& withVolume = imported (1);
    // The volume pedal has no module of its own: it becomes model 2 in the second pedal, which the
    // order then places between modules 5 and 6.
    auto* pedal2 = withVolume.getChildByName ("Pedal2");
    EXPECT_EQ (pedal2->getIntAttribute ("Model"), 2);
    EXPECT_EQ (pedal2->getIntAttribute ("Param1"), 100);
    EXPECT_EQ (pedal2->getIntAttribute ("IsConnected"), 1);
    auto* exp = withVolume.getChildByName ("ExpPedal");
    EXPECT_EQ (exp->getIntAttribute ("TargetModule"), CRFEffectManager::kModulePedalFx2);
    EXPECT_EQ (exp->getIntAttribute ("TargetParam"), 0);
    // Min is larger than Max here, and both are kept as read, neither swapped nor clamped.
    EXPECT_EQ (exp->getIntAttribute ("Min"), 256);
    EXPECT_EQ (exp->getIntAttribute ("Max"), 100);
    EXPECT_EQ (orders (withVolume), "1,3,4,5,2,6,7,8,0");

    // A parameter the pedal does not list still sets the target module, but writes neither
    // TargetParam nor Min.
    auto* unlistedExp = imported (2).getChildByName ("ExpPedal");
    EXPECT_EQ (unlistedExp->getIntAttribute ("TargetModule"), CRFEffectManager::kModulePedalFx1);
    EXPECT_FALSE (unlistedExp->hasAttribute ("TargetParam"));
    EXPECT_FALSE (unlistedExp->hasAttribute ("Min"));

    auto* listedExp = imported (3).getChildByName ("ExpPedal");
    EXPECT_EQ (listedExp->getIntAttribute ("TargetParam"), 2);
    EXPECT_EQ (listedExp->getIntAttribute ("Min"), 5);
    EXPECT_EQ (listedExp->getIntAttribute ("Max"), 90);

    // The stored 30 comes out as -20, which is 50 lower.
    EXPECT_EQ (imported (4).getChildByName ("Pedal1")->getIntAttribute ("Param1"), -20);

    // The last record starts at 32 + 119 * 92 = 10980 and ends exactly with the file.
    const auto& empty = imported (119);
    EXPECT_EQ (empty.getStringAttribute ("Name"), "");
    EXPECT_EQ (empty.getChildByName ("Amp")->getIntAttribute ("Model"), 0);
    EXPECT_EQ (empty.getChildByName ("Pedal1")->getIntAttribute ("FxVersion"), 1000);
}

TEST_F (DravoImport, AnyOtherLengthIsOneProgram)
{
    auto record = recordWith ({ { 8, 77 }, { 9, 33 }, { 41, 5 } }); // the amplifier past the end of a 60-byte file
    std::memcpy (record.data(), "SHORT", 5);

    struct Case
    {
        int size;
        int ampModel;
    };

    // 60 bytes reach record offset 27, so offset 41 reads as model 0; 124 is 32 + 92, one full
    // record; 11073 is one byte more than a bank and must not be taken for one.
    for (const auto& c : { Case { 60, 0 }, Case { 124, 5 }, Case { 11073, 5 } })
    {
        // Counted anew each time, since the programs of earlier cases stay in the list.
        const int before = list->GetNumChildren();
        auto file = writeFile ("one-" + juce::String (c.size) + ".dwlp", { record }, c.size);
        CRFImportDravoProgram importer;
        importer.ImportDravoProgram (&file);
        ASSERT_EQ (list->GetNumChildren(), before + 1) << c.size;

        const auto& item = imported (before);
        EXPECT_EQ (item.getStringAttribute ("Name"), "SHORT");
        EXPECT_EQ (item.getChildByName ("Gain")->getIntAttribute ("Param1"), 77) << c.size;
        EXPECT_EQ (item.getChildByName ("NoiseReduction")->getIntAttribute ("Param1"), 33);
        EXPECT_EQ (item.getChildByName ("Amp")->getIntAttribute ("Model"), c.ampModel) << c.size;
    }

    auto missing = folder / "missing.dwlp";
    const int before = list->GetNumChildren();
    CRFImportDravoProgram importer;
    importer.ImportDravoProgram (&missing);
    EXPECT_EQ (list->GetNumChildren(), before);
}

TEST_F (DravoImport, AFolderOrPipeNamedLikeAProgramFileAddsNothing)
{
    const int before = list->GetNumChildren();
    const auto folderNamedLikeAFile = folder / "a folder.dwlp";
    ASSERT_TRUE (folderNamedLikeAFile.createDirectory().wasOk());
    const auto pipe = folder / "pipe.dwlp";
    // Opening a pipe for reading blocks until someone writes to it, so an importer that opened
    // this one would hang the test instead of failing it.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    for (auto file : { folderNamedLikeAFile, pipe })
    {
        CRFImportDravoProgram importer;
        importer.ImportDravoProgram (&file);
        EXPECT_EQ (list->GetNumChildren(), before) << file.getFileName();
    }
}
