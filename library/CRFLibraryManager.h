#pragma once

#include "base/CHVLListenerOwner.h"
#include "base/CHVLSingleton.h"
#include "base/RFVersion.h"
#include "library/CRFDataProvider.h"
#include "library/CRFItemData.h"
#include "library/CRFLibraryHooks.h"
#include "library/CRFLibraryListener.h"
#include "library/CRFListData.h"
#include "library/CRFLoadIndex.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

// The single owner of the library tree: load with check and repair, save, lookups, lists and
// folders, items with their aliases, and item access for the players.
//
// Locks (all recursive): the static singleton lock serialises Load and Save; the tree lock (the
// listener list's lock) guards every read and change of the tree; the provider lock brackets the
// players' item updates. Whoever takes both takes the tree lock first, the provider lock second,
// everywhere, GetDataProviderLock included. Listeners are called inside the lock, on the calling
// thread: the message thread and the importer's worker thread.
class CRFLibraryManager : public CHVLSingleton<CRFLibraryManager>,
                          public CHVLListenerOwner<CRFLibraryListener>,
                          public CRFDataProvider
{
public:
    enum LoadCode
    {
        kLoadedLibraryFile = 0,
        kLoadedTemplate = 1,
        kLoadedCacheFile = 2
    };

    static constexpr const char* kLibraryVersion = kRFApplicationVersion;
    static constexpr const char* kFactoryAuthor = "Pexa";
    // The list views' default column layout; built on first use, never during static initialisation.
    static const juce::String& GetDefaultHeaderLayout();

    // Well-known identifiers.
    static const juce::Uuid kFolderLocal, kFolderMyLibrary, kFolderGuitarPrograms;
    static const juce::Uuid kListAllMusic, kListAllEffects, kListAllPSRs, kListOnline, kListRhythmPatterns,
        kListPSRPresets, kListMyDownloads, kListMyRecordings, kListITunes;

    ~CRFLibraryManager() override;

    juce::CriticalSection& ObtainCriticalSection() override { return m_mProviderCritical; }
    juce::CriticalSection& GetTreeLock() noexcept { return m_mListenerCritical; }

    void SetItemChecker (CRFLibraryItemChecker* checker) noexcept { m_pItemChecker = checker; }
    void SetSettings (CRFLibrarySettings* settings) noexcept { m_pSettings = settings; }
    CRFLibrarySettings* GetSettings() const noexcept { return m_pSettings; }
    // The folder of the library files; the application-data folder unless set (tests, tools).
    void SetDataFolder (const juce::File& folder);
    juce::File GetDataFolder() const;

    // --- Load, check and save ---
    int Load();
    int LoadLibrary();
    // Writes the document through a temporary file in the same folder; false when it failed.
    bool Save (const juce::String& path);
    // Saves Libraries3.xml and deletes the cache only when that save succeeded.
    bool SaveLibraryAndDeleteCache();
    void CheckLibrary();
    void RestoreSettingsFromPreferences();
    void SaveSettingsIntoPreferences();
    void RemoveOldPresetGuitarPrograms();
    void RemoveOldPresetPSRPrograms();
    void AddPresetRhythmPatterns();
    void AddPresetGuitarPrograms();
    void AddPresetPSRPrograms();
    void CompletePresetPSRPrograms();
    std::unique_ptr<juce::XmlElement> LoadInitialLibraryXml();
    std::unique_ptr<juce::XmlElement> CreateDocument();
    void CreateXmlFromDataTree (CRFLibData* node, juce::XmlElement* parent);
    CRFLibData* FindData (const juce::String& id, CRFLibData* from);
    const juce::String& GetSavedLibraryVersion() const noexcept { return m_sSavedVersion; }

    juce::String getIIILibraryFilePath() const;
    juce::String getIIILibraryCacheFilePath() const;
    juce::String GetLibraryFilePath (bool version2) const;
    juce::String GetLibraryCacheFilePath() const;

    CRFListData* GetRoot() const noexcept { return m_pRoot; }

    // --- Lookups ---
    CRFListData* GetLibraryByID (const juce::Uuid& id, CRFListData* from, bool recursive);
    CRFListData* GetFolderByID (const juce::Uuid& id, CRFListData* from, bool recursive);
    CRFListData* GetSourceListByID (const juce::Uuid& id, CRFListData* from, bool recursive);
    CRFListData* GetSpecialSourceListByID (const juce::Uuid& id, bool create);
    CRFItemData* GetItem (const juce::Uuid& id, const juce::String& type, CRFListData* list, bool recursive);
    CRFListData* GetMasterSourceList (const juce::String& type, CRFLibData* from);

    // --- Lists and folders ---
    CRFListData* CreateSpecialFolder (const juce::Uuid& id);
    CRFListData* CreateSpecialSourceList (const juce::Uuid& id);
    CRFListData* CreateSourceList (const juce::String& name, const juce::String& place, const juce::Uuid& id);
    CRFListData* CreateFolder (const juce::String& name, const juce::Uuid& id);
    juce::Uuid AddNewSourceList (const juce::String& name, const juce::String& place, const juce::Uuid& parent,
                                 const juce::Uuid& id);
    CRFListData* DuplicateSourceList (CRFListData* source, const juce::StringArray& types = {});
    bool RemoveLibrary (CRFListData* node, bool force);
    bool MoveLibrary (CRFListData* node, CRFListData* newParent);
    void UpdateLibrary (CRFListData* list);

    // --- Selection ---
    void SetSelectedLibrary (CRFListData* node, bool force);
    bool SetSelectedLibraryByID (const juce::Uuid& id, bool force);
    juce::Uuid GetSelectedLibraryID();
    CRFListData* GetSelectedSourceList (bool editable);
    void SetActiveSourceList (CRFListData* list);
    CRFListData* GetActiveSourceList() const noexcept { return m_pActiveSourceList; }
    void SetSelectedItem (const juce::Uuid& id);

    // --- Items ---
    CRFItemData* AddItem (CRFItemData* item, CRFListData* list, bool notify, bool check);
    CRFItemData* AddItem (juce::XmlElement* xml, CRFListData* list, bool notify, bool check);
    bool RemoveItem (CRFItemData* item, bool notify);
    bool RemoveItem (const juce::Uuid& id, CRFListData* list, bool notify);
    void RemoveAllItems (CRFListData* list);
    bool ReplaceItemXml (const juce::Uuid& id, const juce::XmlElement* xml);
    void UpdateItem (CRFItemData* item, bool notify);
    bool VerifyItem (CRFItemData* item);
    void CheckSourceListType (CRFListData* list);
    void ReorderSourceList (const juce::Uuid& list, const juce::Uuid& anchor, const std::vector<juce::Uuid>& moved);
    void RequireShowItem (const juce::Uuid& id);
    std::unique_ptr<juce::XmlElement> CreateXmlFromSoruceList (const CRFListData* list);
    // A list of aliases of the entries' originals; the entries are brought to the current format
    // in place.
    CRFListData* CreateSourceListFromXml (juce::XmlElement* xml);
    // What a list made from one child of an exchange document takes from it, read once.
    struct ListEntry
    {
        juce::Uuid id, originalID;
        juce::String type;
        int order = -1;
        bool isItem = false;
    };
    // One child read as CreateSourceListFromXml reads it; the child stays as it is (what needs
    // bringing to the current format is brought on a copy).
    ListEntry ReadListEntry (const juce::XmlElement& child);
    // The same list as CreateSourceListFromXml from such entries, the list's OriginalID given apart.
    CRFListData* CreateSourceListFromEntries (const juce::String& originalID, const std::vector<const ListEntry*>& entries);

    // --- Import of one file ---
    CRFItemData* ImportAnItem (const juce::File& file, CRFListData* list, bool unused, bool notify);
    CRFItemData* importASong (const juce::File& file, CRFListData* list, bool unused, bool notify);
    bool UpdateSongAttributes (juce::XmlElement* song);
    CRFItemData* internalImportAnItem (const juce::File& file, CRFListData* list, bool unused, bool notify);

    // --- CRFDataProvider ---
    CRFItemData* DataProviderGetItem (const juce::Uuid& item, const juce::Uuid& library) override;
    void DataProviderReleaseItem (CRFItemData* item) override;
    CRFItemData* DataProviderCopyItem (const juce::Uuid& item, const juce::Uuid& library) override;
    CRFItemData* DataProviderGetPreviousItemInActiveSourceList (const juce::Uuid& item, const juce::String& type,
                                                               bool wrap) override;
    CRFItemData* DataProviderGetNextItemInActiveSourceList (const juce::Uuid& item, const juce::String& type,
                                                           bool wrap) override;
    juce::Uuid DataProviderGetSelectedLibraryID() override;
    void DataProviderUpdateItem (CRFItemData* item) override;
    void GetDataProviderLock() override;
    void ReleaseDataProviderLock() override;

private:
    friend class CHVLSingleton<CRFLibraryManager>;
    CRFLibraryManager();

    // The list an item of that Type is looked up in: its family's master list, else the root.
    CRFListData* GetLookupStart (const juce::String& type);
    static ListEntry readEntry (const juce::XmlElement& item);

    template <typename Fn>
    void Notify (Fn&& fn)
    {
        CallListeners ([this, &fn] (CRFLibraryListener& listener) { fn (listener, this); });
    }

    void CreateDataTreeFromXml (std::unique_ptr<juce::XmlElement> element, CRFLibData* parent);
    // The same with the parent's master type already read; the node made for element, or null.
    CRFLibData* CreateDataTreeFromXml (std::unique_ptr<juce::XmlElement> element, CRFLibData* parent, const juce::String& master);
    // A new alias of the original the load has indexed under the texts, unless none is or it is
    // one of parent's ancestors.
    // autoChange tells whether the original switches programs.
    CRFLibData* MakeLoadedAlias (const char* idText, const char* originalText, CRFLibData* parent, bool& autoChange);
    // Indexes an original and attaches node to parent (or makes it the root); false when node was
    // released instead. An alias passes its original's autoChange, which it has not to read again.
    bool AttachLoadedNode (CRFLibData* node, CRFLibData* parent, bool aliasAutoChange = false);
    juce::XmlElement* CreateElementForNode (CRFLibData* node);

    // A library file read into a detached tree (one reference, owned by the holder), built while
    // the file is parsed; damaged when the file cannot be read whole.
    struct Candidate
    {
        Candidate() = default;
        Candidate (Candidate&& other) noexcept;
        Candidate& operator= (Candidate&& other) noexcept;
        ~Candidate();

        CRFListData* root = nullptr;
        bool damaged = false;
        bool hasVersion = false;
        juce::String version;
        juce::int64 saveCount = 0;
    };
    class TreeReader;
    Candidate ReadCandidate (const juce::File& file);
    void KeepDamagedFile (const juce::File& file);
    // Files a new well-known folder or list under its parent folder (the root when there is none)
    // and tells the listeners; returns node.
    CRFListData* AttachSpecialNode (CRFListData* node, const char* parentID);
    CRFListData* GetOrCreateSpecialFolder (const juce::Uuid& id);
    CRFListData* GetOrCreateSpecialSourceList (const juce::Uuid& id);
    CRFListData* FindListNode (const juce::Uuid& id, const juce::String& tag);
    int CountNormalItems (const CRFLibData* list) const;
    bool OlderThanPresets() const;
    // Factory presets carry the maker as Author or an identifier of the preset resource.
    static bool IsFactoryPreset (const CRFItemData* original, const juce::String& resourceName);
    // Takes the aliases of a preset list out (a factory original goes with all its aliases, any
    // other program loses just this entry), then the list itself.
    void RemoveOldPresetList (CRFListData* list, const juce::String& resourceName);

    CRFLibraryItemChecker* m_pItemChecker = nullptr;
    CRFLibrarySettings* m_pSettings = nullptr;
    juce::File m_fDataFolder;

    juce::CriticalSection m_mProviderCritical;
    CRFListData* m_pRoot = nullptr;
    CRFListData* m_pSelectedLibrary = nullptr;
    CRFListData* m_pActiveSourceList = nullptr;
    CRFItemData* m_pSelectedItem = nullptr;
    juce::String m_sSavedVersion;
    // Saves so far, carried on from the files loaded; written into every save to order them.
    juce::int64 m_iSaveCount = 0;
    // Bytes of the last library file read or written: what the next save reserves.
    size_t m_uDocumentBytes = 0;
    // Originals built so far by the running load; FindData's answer without the walk.
    CRFLoadIndex m_mLoadIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CRFLibraryManager)
};
