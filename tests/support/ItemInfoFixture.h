/*
 * Starts the managers the item dialog works with, opens the dialog on a program and lets a test
 * type into it, answer its alerts and see it close. SetUp builds the singletons, then points the
 * dialog manager at the fixture's user name and presenter; TearDown deletes the dialog before it
 * takes these away. A test picks an item with libraryProgram or currentProgram, passes it to open
 * and reaches the fields through infoView and type.
 */
#pragma once

// The item information dialog over the real preferences, library, effect and view managers: the
// logged-in user comes from a source the test sets, alerts from a scripted presenter.
#include "support/EngineWithLibrary.h"
#include "support/TempFolder.h"

#include "app/CRFAppItemChecker.h"
#include "app/CRFAppSettingsStore.h"
#include "app/Preferences.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFFXData.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFLibraryProgramHost.h"
#include "library/CRFListData.h"
#include "ui/core/DialogManager.h"
#include "ui/core/DialogPresenter.h"
#include "ui/core/GuiManager.h"
#include "ui/iteminfo/ItemInfo.h"
#include "ui/iteminfo/ItemInfoContent.h"
#include "testing/ui/iteminfo/ItemInfoContentTestAccess.h"
#include "testing/ui/iteminfo/ItemInfoTestAccess.h"
#include "ui/toolkit/CRFTextButton.h"
#include "ui/toolkit/CRFTextEditor.h"

#include <gtest/gtest.h>

namespace riffolo::test
{
// Answers every alert with one result and counts them.
struct AnsweringPresenter : public Riffolo::DialogPresenter
{
    // The answer starts as cancel, so a test that needs another one sets it before the alert comes
    // up.
    int Present (Riffolo::DialogRequest&) override
    {
        ++asked;
        return answer;
    }
    int answer = Riffolo::DialogManager::kCancel;
    int asked = 0;
};

// The view that opened the dialog: deletes it when told, as the toolbar and the lists do.
struct DialogOwner : public ItemInfoOwner
{
    void exitItemInfo() override
    {
        ++exits;
        // The dialog may still be inside the call that led here, and references from open or
        // infoView are dead afterwards. exits lives in the owner, so it can still be read.
        dialog.reset();
    }
    std::unique_ptr<ItemInfo> dialog;
    int exits = 0;
};

// Base is the fixture underneath: its SetUp runs before everything here and its TearDown after
// everything here.
template <typename Base>
class ItemInfoFixtureOn : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        CHVLResource::CreateInstance();
        prefs = Preferences::CreateInstance();
        prefs->Load();
        views = GuiManager::CreateInstance();
        // The managers started with these members are destroyed in TearDown, while the members
        // still exist.
        const auto started = riffolo::test::StartEngineWithLibrary (host, checker, settings, folder.get());
        effects = started.effects;
        library = started.library;
        // userName is read at each call, so a test can change the user after SetUp; an empty name
        // means that nobody is logged in.
        Riffolo::DialogManager::SetOnlineUserSource ([this] { return Riffolo::DialogManager::OnlineUser { userName.isNotEmpty(), userName }; });
        Riffolo::DialogPresenter::Set (&presenter);
    }
    void TearDown() override
    {
        // The dialog goes first, while the managers and the presenter are still there for its
        // destructor.
        owner.dialog.reset();
        // The presenter and the user source both refer to this fixture, so they are taken out
        // before it is destroyed.
        Riffolo::DialogPresenter::Set (nullptr);
        Riffolo::DialogManager::SetOnlineUserSource (nullptr);
        CRFLibraryManager::DestroyInstance();
        CRFEffectManager::DestroyInstance();
        GuiManager::DestroyInstance();
        Preferences::DestroyInstance();
        CHVLResource::DestroyInstance();
        Base::TearDown();
    }

    CRFListData* effectList() { return library->GetMasterSourceList ("Effect", nullptr); }
    // A library program by position in the master list.
    CRFItemData* libraryProgram (int index)
    {
        auto* list = effectList();
        // Null when there is no list, the index is past its end or the child is not a CRFItemData:
        // with 3 children, index 3 gives null.
        return list != nullptr && list->GetNumChildren() > index ? dynamic_cast<CRFItemData*> (list->GetChild (index)) : nullptr;
    }
    // The current program as the toolbar hands it to the dialog: a copy keeping its IDs.
    CRFItemData* currentProgram()
    {
        // held takes over this reference and releases it with the fixture, so a test must not
        // release the copy itself.
        auto* copy = effects->GetGuitarProgram (false);
        held.push_back (copy);
        return copy;
    }
    // Needs a current program that has its XML, as neither pointer is checked.
    juce::XmlElement& currentXml() { return *effects->GetCurrentGuitarProgramItem()->GetProgramXml(); }

    ItemInfo& open (CRFItemData* item, int action, int ownerKind = 1)
    {
        // On a second call the new dialog is built before the old one is deleted. The returned
        // reference lasts until the next open or exitItemInfo.
        owner.dialog = std::make_unique<ItemInfo> (item, ownerKind, action, juce::Uuid::null());
        owner.dialog->owner = &owner;
        return *owner.dialog;
    }
    ItemInfoView& infoView() { return *ItemInfoContentTestAccess::getInfoView (ItemInfoTestAccess::getContent (*owner.dialog)); }
    void type (ItemInfoView::Field field, const juce::String& text)
    {
        auto& editor = infoView().getEditor (field);
        editor.setText (text, true);
        // Calling the handler directly means the view has dealt with the change when this returns,
        // even if no messages have run.
        infoView().textEditorTextChanged (editor);
    }

    TempFolder folder;
    CRFAppSettingsStore settings;
    CRFAppItemChecker checker;
    CRFLibraryProgramHost host;
    Preferences* prefs = nullptr;
    GuiManager* views = nullptr;
    CRFEffectManager* effects = nullptr;
    CRFLibraryManager* library = nullptr;
    AnsweringPresenter presenter;
    DialogOwner owner;
    juce::String userName { "alice" };

    struct Releaser
    {
        // Runs after TearDown, when the fixture's members are destroyed. Each push_back stands for
        // one Release, so an item pushed twice is released twice; null entries are skipped.
        ~Releaser()
        {
            for (auto* item : items)
                if (item != nullptr)
                    item->Release();
        }
        void push_back (CRFItemData* item) { items.push_back (item); }
        std::vector<CRFItemData*> items;
    } held;
};

using ItemInfoFixture = ItemInfoFixtureOn<::testing::Test>;
} // namespace riffolo::test
