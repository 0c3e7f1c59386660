// One program file (".rfg", ".psr" or a program ".xml"): parsed, migrated from any older form,
// made into a library node and read into the engine's program record.
#include "base/CHVLXml.h"
#include "convert/CRFDataCompatibleChecker.h"
#include "library/CRFFXData.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto xml = CHVLXml::Parse (data, size);
    if (xml == nullptr)
        return 0;

    CRFDataCompatibleChecker::ConvertItemIfNeeded (xml.get());
    if (auto* node = CRFLibData::CreateDataWithXml (xml.get()))
    {
        if (auto* program = dynamic_cast<CRFFXData*> (node))
            program->extract();
        node->Release();
    }
    return 0;
}
