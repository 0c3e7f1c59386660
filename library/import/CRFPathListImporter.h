#pragma once

#include "library/import/CRFFileImporter.h"

// Imports dropped files and folders (every acceptable file at any depth) into a list, or into
// "All Music" when none is given.
class CRFPathListImporter : public CRFFileImporter
{
public:
    CRFPathListImporter (const juce::StringArray& paths, CRFListData* list);

    // Whether some kind of library item can be made from the file.
    static bool IsFileAcceptable (const juce::File& file);

protected:
    void GetFilePaths (std::vector<juce::File>& files) override;
    CRFListData* GetSourceList() override;

private:
    juce::StringArray m_asPaths;
    CRFListData* m_pList;
};
