#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

class CRFItemData;
class CRFListData;
class CRFImportProgress;

// The file-by-file import the importers share: each file through the store's one-file import into
// the target list, counting what came in and what did not, remembering the list item to show, and
// telling the store that the list changed (after a cancel too).
//
// Threads: one thread at a time (an import thread or the calling thread).
class CRFImportLoop
{
public:
    enum class Show { First, Last };

    struct Result
    {
        int imported = 0;
        int failed = 0;
        bool cancelled = false;
    };

    // progress may be null; onItem, when given, receives each list item found for an imported file.
    Result Run (const std::vector<juce::File>& files, CRFListData* list, Show show, CRFImportProgress* progress,
                const std::function<void (CRFItemData*)>& onItem = {});

    const juce::Uuid& GetItemToShow() const noexcept { return m_uItemToShow; }
    int GetCurrentIndex() const noexcept { return m_nCurrentIndex; }

    // Asks the library views to show the remembered item, when there is one.
    void ShowItem() const;

private:
    juce::Uuid m_uItemToShow = juce::Uuid::null();
    int m_nCurrentIndex = -1;
};
