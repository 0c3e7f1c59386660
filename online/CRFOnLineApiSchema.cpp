#include "online/CRFOnLineApiSchema.h"

std::unique_ptr<juce::XmlElement> CRFOnLineApiSchema::CreateRiffoloApiXmlConstructure()
{
    // Our own fixed text, so the bundle's parser serves.
    return juce::parseXML ("<riffolo_api version=\"1.0.0.0\"/>");
}
