#pragma once

#include "library/import/CRFImportLoop.h"

#include <vector>

class CRFListData;

// Imports a subclass's files into its list on the calling thread, without a window. Every imported
// song becomes the player's song in turn, so the last one stays there and is shown.
//
// Threads: the message thread.
class CRFFileImporter
{
public:
    CRFFileImporter() = default;
    virtual ~CRFFileImporter() = default;

    CRFImportLoop::Result perform();

    const juce::Uuid& GetItemToShow() const noexcept { return m_loop.GetItemToShow(); }

protected:
    virtual void GetFilePaths (std::vector<juce::File>& files) = 0;
    virtual CRFListData* GetSourceList() = 0;

private:
    std::vector<juce::File> m_aFiles;
    CRFListData* m_pTargetList = nullptr;
    CRFImportLoop m_loop;

    JUCE_DECLARE_NON_COPYABLE (CRFFileImporter)
};
