#include "library/import/CRFPathListImporter.h"

#include "audio/file/CRegularFile.h"
#include "library/CRFLibUtilities.h"
#include "library/CRFLibraryManager.h"

CRFPathListImporter::CRFPathListImporter (const juce::StringArray& paths, CRFListData* list)
    : m_asPaths (paths), m_pList (list)
{
}

bool CRFPathListImporter::IsFileAcceptable (const juce::File& file)
{
    // A FIFO or a device is no song, whatever its name: reading it could wait for ever.
    return (file.hasFileExtension ("xml") || CRFLibUtilities::GetFileType (file).isNotEmpty()) && CRegularFile::Is (file);
}

void CRFPathListImporter::GetFilePaths (std::vector<juce::File>& files)
{
    for (const auto& path : m_asPaths)
    {
        const juce::File file (path);

        if (file.isDirectory())
        {
            // Links are followed, but a link back up the tree is not walked round again.
            for (const auto& entry : juce::RangedDirectoryIterator (file, true, "*",
                                                                    juce::File::findFiles,
                                                                    juce::File::FollowSymlinks::noCycles))
                if (IsFileAcceptable (entry.getFile()))
                    files.push_back (entry.getFile());
        }
        else if (IsFileAcceptable (file))
        {
            files.push_back (file);
        }
    }
}

CRFListData* CRFPathListImporter::GetSourceList()
{
    if (m_pList != nullptr)
        return m_pList;

    auto* store = CRFLibraryManager::GetInstance();
    return store != nullptr ? store->GetLibraryByID (CRFLibraryManager::kListAllMusic, nullptr, true) : nullptr;
}
