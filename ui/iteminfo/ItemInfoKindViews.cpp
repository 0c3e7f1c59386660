/*
 * Carries out what the item information form confirms, for the loaded song and for effect or
 * part-extraction programs. The program view builds a short-lived Programs object from its flag
 * and managers, which picks the matching effect manager call, so one path serves both kinds. Owner
 * 1 leads to the current program in the effect manager, owner 0 to the library item. Uploads send
 * the XML of a copy, which is released afterwards, and the dialog's own item is signed as well.
 */
#include "ui/iteminfo/ItemInfoKindViews.h"

#include "app/CRFGetVersion.h"
#include "app/CRFGuidManager.h"
#include "app/CRFPlayerSongLibrary.h"
#include "engine/CRFEffectManager.h"
#include "engine/CRFFXProgramItem.h"
#include "engine/CRFPSRProgramItem.h"
#include "library/CRFFXData.h"
#include "library/CRFItemData.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"
#include "library/CRFListData.h"
#include "library/CRFPSRData.h"
#include "library/CRFSearchManager.h"
#include "ui/core/DialogManager.h"

namespace
{
// The manager's generator comes first; the static one stands in when no manager instance exists,
// so callers need no null test.
juce::Uuid newID()
{
    if (auto* guids = CRFGuidManager::GetInstance())
        return guids->GenerateNewID();
    return CRFLibUtilities::GenerateNewID();
}

// Does nothing when the search manager or the XML is missing, so a null document may be passed.
// Each caller keeps its copy and releases it after this returns.
void sendForUpload (juce::XmlElement* xml)
{
    if (auto* search = CRFSearchManager::GetInstance(); search != nullptr && xml != nullptr)
        search->UploadProgram ({ xml });
}

// A deep copy of the item's library original (or of the item itself) under a new ID.
CRFLibData* uploadCopyOf (CRFItemData* item)
{
    // A null item gives no copy, so both callers test the result; they also release the copy they
    // receive.
    if (item == nullptr)
        return nullptr;
    auto* source = item->GetOriginal (true);
    return CRFLibData::CreateCopy (source != nullptr ? source : item, juce::Uuid::null());
}

// What differs between effect and part-extraction programs.
class Programs
{
public:
    // Borrows both managers and never releases them. Either may be null, since the methods test
    // them before use.
    Programs (bool effect, CRFEffectManager* effects, CRFLibraryManager* library)
        : m_bEffect (effect), m_pEffects (effects), m_pLibrary (library)
    {
    }

    // Names the kind to the library: saveAs finds the master list with it, and the overwrite path
    // looks up the stored item with it.
    const char* type() const { return m_bEffect ? CRFLibUtilities::kTypeEffect : CRFLibUtilities::kTypePSR; }

    // Copies the dialog item's information into the current program.
    void infoUpdate (CRFItemData* item) const
    {
        // Must run before the current program is copied, or the copy would carry the old
        // information.
        if (item == nullptr || m_pEffects == nullptr)
            return;
        if (m_bEffect)
            m_pEffects->UpdateGuitarInfo (item->GetXml());
        else
            m_pEffects->UpdatePSRInfo (item->GetXml());
    }

    // Null without a manager, without a current program or without its XML, so callers have one
    // case to test.
    juce::XmlElement* currentXml() const
    {
        if (m_pEffects == nullptr)
            return nullptr;
        if (m_bEffect)
            return m_pEffects->GetCurrentGuitarProgramItem() != nullptr ? m_pEffects->GetCurrentGuitarProgramItem()->GetProgramXml() : nullptr;
        return m_pEffects->GetCurrentPSRProgramItem() != nullptr ? m_pEffects->GetCurrentPSRProgramItem()->GetProgramXml() : nullptr;
    }

    // A missing program, a missing attribute and an empty text all give the null ID, which saveAs
    // tests before it asks the library to show an item.
    juce::Uuid currentID (const char* attribute) const
    {
        const auto* xml = currentXml();
        const auto text = xml != nullptr ? xml->getStringAttribute (attribute) : juce::String();
        return text.isEmpty() ? juce::Uuid::null() : juce::Uuid (text);
    }

    // The flag is a field on one program class and a method on the other. No manager or no current
    // program counts as unedited, so the upload then goes on without a question.
    bool isEdited() const
    {
        if (m_pEffects == nullptr)
            return false;
        if (m_bEffect)
            return m_pEffects->GetCurrentGuitarProgramItem() != nullptr && m_pEffects->GetCurrentGuitarProgramItem()->edited;
        return m_pEffects->GetCurrentPSRProgramItem() != nullptr && m_pEffects->GetCurrentPSRProgramItem()->isProgramEdited();
    }

    // A copy of the current program (one reference for the caller), or null.
    CRFItemData* copyCurrent (bool newIDs) const
    {
        // saveAs passes true for newIDs because it makes a separate library program; the overwrite
        // path passes false.
        if (m_pEffects == nullptr)
            return nullptr;
        if (m_bEffect)
            return m_pEffects->GetGuitarProgram (newIDs);
        return m_pEffects->GetPSRProgram (newIDs);
    }

    void makeCurrent (CRFItemData* item) const
    {
        if (m_pEffects == nullptr)
            return;
        if (m_bEffect)
            m_pEffects->SetGuitarProgram (item, true);
        else
            m_pEffects->SetPSRProgram (item, true);
    }

    // The current program saved as a new library program that becomes current; the library's item,
    // or null when there was nothing to save or the library refused it.
    CRFItemData* saveAs (CRFItemData* item) const
    {
        // Tested first, so without a library even the current program stays untouched.
        if (m_pLibrary == nullptr)
            return nullptr;
        infoUpdate (item);
        auto* list = m_pLibrary->GetMasterSourceList (type(), nullptr);
        m_pLibrary->SetSelectedLibrary (list, true);

        auto* program = copyCurrent (true);
        if (program == nullptr)
            return nullptr;
        auto* xml = program->GetXml();
        if (m_bEffect)
        {
            // An effect has AutoChange cleared only when it is set, so one without the attribute
            // does not gain it. A part-extraction program gets AutoChange 0 in either case.
            ItemInfoBase::stampAuthor (xml);
            if (xml != nullptr && xml->getBoolAttribute ("AutoChange"))
                xml->setAttribute ("AutoChange", 0);
        }
        else if (xml != nullptr)
        {
            xml->setAttribute ("AutoChange", 0);
            ItemInfoBase::stampAuthor (xml);
        }

        auto* added = m_pLibrary->AddItem (program, list, true, true);
        // The library holds the program once added; a refused one is ours to release.
        if (added == nullptr)
            program->Release();
        makeCurrent (added);

        // Read after makeCurrent, so this is the ID of the program that is current now; a null ID
        // is not shown.
        if (const auto id = currentID ("ID"); ! id.isNull())
            m_pLibrary->RequireShowItem (id);
        return added;
    }

    // Uploads the current program, after the question when it was edited.
    void uploadFromEditBuffer (CRFItemData* item) const
    {
        // What the uploaded copy is made from: the dialog's item, unless saving as puts a new
        // library program in its place.
        CRFItemData* source = item;
        if (isEdited())
        {
            // Any answer other than the two tested below leaves without changing or sending
            // anything.
            const int answer = Riffolo::DialogManager::alertBeforeUpload();
            if (answer == Riffolo::DialogManager::kSaveAsAndUpload)
            {
                infoUpdate (item);
                // The new program is what goes online.
                if (auto* added = saveAs (item))
                    source = added;
            }
            else if (answer == Riffolo::DialogManager::kOverwriteAndUpload)
            {
                infoUpdate (item);
                // The ID under which the library replaces the XML and then looks up the stored
                // item.
                const auto originalId = currentID ("OriginalID");
                if (auto* copy = copyCurrent (false))
                {
                    ItemInfoBase::signUpload (copy->GetXml());
                    if (m_pLibrary != nullptr)
                    {
                        m_pLibrary->ReplaceItemXml (originalId, copy->GetXml());
                        // Fetched after the replacement. UpdateItem gets the library's own item
                        // when one is found, and the copy only when the lookup finds nothing.
                        auto* stored = m_pLibrary->GetItem (originalId, type(), nullptr, true);
                        m_pLibrary->UpdateItem (stored != nullptr ? stored : copy, true);
                    }
                    copy->Release();
                }
            }
            else
            {
                return;
            }
        }
        else
        {
            // Nothing was edited, so no question is asked, but the dialog's information still goes
            // into the current program.
            infoUpdate (item);
        }

        // Signed before uploadCopyOf runs, so a copy taken straight from this item already carries
        // the signature.
        if (item != nullptr)
            ItemInfoBase::signUpload (item->GetXml());
        if (auto* copy = uploadCopyOf (source))
        {
            // A program saved just now is not the item signed above, so its copy is signed
            // separately.
            if (source != item)
                ItemInfoBase::signUpload (copy->GetXml());
            sendForUpload (copy->GetXml());
            copy->Release();
        }
    }

    void uploadFromLibrary (CRFItemData* item) const
    {
        auto* copy = uploadCopyOf (item);
        if (copy == nullptr)
            return;
        if (auto* xml = copy->GetXml())
        {
            // Only the copy gets a fresh ID and loses its OriginalID; the library item keeps its
            // own identity.
            xml->removeAttribute ("OriginalID");
            xml->setAttribute ("ID", newID().toString());
            ItemInfoBase::signUpload (xml);
            sendForUpload (xml);
        }
        // item cannot be null here, because uploadCopyOf gives no copy for a null item and that
        // case has returned.
        ItemInfoBase::signUpload (item->GetXml());
        if (m_pLibrary != nullptr)
            m_pLibrary->UpdateItem (item, true);
        copy->Release();
    }

    // Owner 1 writes into the current program and leaves the library alone; owner 0 stamps the
    // author and updates the library item. Other owners change nothing.
    void editInfo (CRFItemData* item, int owner) const
    {
        if (item == nullptr)
            return;
        if (owner == 1)
        {
            infoUpdate (item);
        }
        else if (owner == 0)
        {
            ItemInfoBase::stampAuthor (item->GetXml());
            if (m_pLibrary != nullptr)
                m_pLibrary->UpdateItem (item, true);
        }
    }

private:
    bool m_bEffect;
    CRFEffectManager* m_pEffects;
    CRFLibraryManager* m_pLibrary;
};
} // namespace

// --- Song -----------------------------------------------------------------------------------------

void ItemInfoSongView::editInfo()
{
    auto* item = getItem();
    if (getOwner() != 1 || item == nullptr)
        return;
    // The player reads the song's attributes from its item, so the change reaches it there.
    stampAuthor (item->GetXml());
    if (m_pLibraryManager != nullptr)
        m_pLibraryManager->UpdateItem (item, true);
}

// The copy is built from what SaveInformation returns, not from the dialog's item. Nothing is sent
// when there is no information or when the created data is not a CRFItemData.
void ItemInfoSongView::upload()
{
    auto* item = getItem();
    auto xml = CRFPlayerSongLibrary::SaveInformation();
    if (xml == nullptr)
        return;
    xml->setAttribute ("ID", newID().toString());
    auto* copy = dynamic_cast<CRFItemData*> (CRFLibData::CreateDataWithXml (xml.get()));
    if (copy == nullptr)
        return;
    copy->online (true);
    if (auto* upload = copy->GetXml())
    {
        // Taken off the copy so that neither goes online with the song.
        upload->removeAttribute ("OriginalID");
        upload->removeAttribute ("Path");
        upload->setAttribute ("ID", newID().toString());
        signUpload (upload);
        // The form disables the song name field for a song, so the value is filled from the copy's
        // name.
        upload->setAttribute ("SongName", copy->GetName (true));
        upload->setAttribute ("RiffoloVersion", CRFGetVersion::getVersion (true));
        sendForUpload (upload);
    }
    // The dialog's item is optional: without one, only the local signing and library update are
    // skipped.
    if (item != nullptr)
    {
        signUpload (item->GetXml());
        if (m_pLibraryManager != nullptr)
            m_pLibraryManager->UpdateItem (item, true);
    }
    copy->Release();
}

// --- Effect and part-extraction programs ------------------------------------------------------------

void ItemInfoProgramView::editInfo()
{
    Programs (m_bEffect, m_pEffectManager, m_pLibraryManager).editInfo (getItem(), getOwner());
}

void ItemInfoProgramView::saveAs()
{
    // Only the current program can be saved as a new one; with another owner nothing is saved.
    if (getOwner() == 1)
        Programs (m_bEffect, m_pEffectManager, m_pLibraryManager).saveAs (getItem());
}

void ItemInfoProgramView::upload()
{
    // The current program goes through the edited check and its question, a library item is
    // uploaded directly, and other owners upload nothing.
    if (getOwner() == 1)
        uploadFromEditBuffer();
    else if (getOwner() == 0)
        uploadFromLibrary();
}

void ItemInfoProgramView::uploadFromLibrary()
{
    Programs (m_bEffect, m_pEffectManager, m_pLibraryManager).uploadFromLibrary (getItem());
}

void ItemInfoProgramView::uploadFromEditBuffer()
{
    Programs (m_bEffect, m_pEffectManager, m_pLibraryManager).uploadFromEditBuffer (getItem());
}
