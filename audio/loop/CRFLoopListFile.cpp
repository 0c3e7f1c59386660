#include "audio/loop/CRFLoopListFile.h"

#include "base/CHVLPath.h"
#include "base/CHVLResource.h"
#include "base/CHVLSafeFile.h"
#include "base/CHVLXml.h"

#include <vector>

namespace
{
bool WriteTemplate (const juce::File& file, const juce::String& templateName)
{
    const CHVLResource* resource = CHVLResource::GetInstance();
    if (resource == nullptr)
        return false;

    int size = 0;
    resource->Load (templateName, "xml", nullptr, 0, &size);
    if (size <= 0)
        return false;

    std::vector<unsigned char> bytes (static_cast<size_t> (size));
    const int read = resource->Load (templateName, "xml", bytes.data(), size, nullptr);
    return read > 0 && CHVLSafeFile::WriteOwnerOnly (file, bytes.data(), static_cast<size_t> (read));
}
} // namespace

std::unique_ptr<juce::XmlElement> CRFLoopListFile::Load (const juce::File& file, const juce::String& templateName,
                                                         const std::function<bool (const juce::XmlElement&)>& outdated)
{
    bool replace = ! file.existsAsFile();
    if (! replace && outdated)
        if (auto current = CHVLXml::ParseFile (file))
            replace = outdated (*current);

    if (replace)
        WriteTemplate (file, templateName);

    return CHVLXml::ParseFile (file);
}

bool CRFLoopListFile::Save (const juce::File& file, const juce::XmlElement& document)
{
    const juce::String text = document.toString();
    return CHVLSafeFile::WriteOwnerOnly (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::File CRFLoopListFile::InApplicationData (const juce::String& name)
{
    return juce::File (CHVLPath::GetApplicationDataPath (true, true, "Pexa", "Riffolo")).getChildFile (name);
}
