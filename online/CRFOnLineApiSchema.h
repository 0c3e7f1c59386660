#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The request document of an upload.
class CRFOnLineApiSchema
{
public:
    // An empty "riffolo_api" element with version "1.0.0.0".
    static std::unique_ptr<juce::XmlElement> CreateRiffoloApiXmlConstructure();
};
