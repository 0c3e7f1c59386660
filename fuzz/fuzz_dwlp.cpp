// A ".dwlp" program bank of the hardware line: its records read and each made into an effect
// program item as Import Program ▸ hardware line does, then read into the engine's program record.
#include "FuzzHome.h"

#include "convert/CRFDravoProgramFile.h"
#include "convert/CRFImportDravoProgram.h"
#include "convert/CRFProgramModelInfo.h"
#include "library/CRFFXData.h"

#include <vector>

namespace
{
juce::File g_file;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    g_file = FuzzHome ("dwlp").getChildFile ("Bank.dwlp");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzWrite (g_file, data, size);
    std::vector<tagDWLEOrgProgParam> programs;
    if (! CRFDravoProgramFile::Read (g_file, programs))
        return 0;
    CRFImportDravoProgram import;
    for (auto& record : programs)
    {
        auto item = import.CreateItem (&record, &CRFProgramModelInfo::GetCurrent());
        if (item == nullptr)
            continue;
        if (auto* node = CRFLibData::CreateDataWithXml (item.get()))
        {
            if (auto* program = dynamic_cast<CRFFXData*> (node))
                program->extract();
            node->Release();
        }
    }
    return 0;
}
