#pragma once

#include "base/CHVLNumber.h"

#include <juce_graphics/juce_graphics.h>

// The effect control positions document: one element per model (its short name as PlainName gives
// it) with integer attributes <Parameter>_X/_Y and Power<k>_X/_Y.
namespace CRFControlPositionsXml
{
// The name as an element or attribute name: blanks, apostrophes and slashes removed, and an
// underscore in front of a leading digit, which XML names cannot start with ("2 Tap Dly" is "_2TapDly").
inline juce::String PlainName (const juce::String& name)
{
    const auto plain = name.removeCharacters (" '/");
    return juce::CharacterFunctions::isDigit (plain[0]) ? "_" + plain : plain;
}

// The control name of bypass button k.
inline juce::String BypassName (int k) { return "Power" + juce::String (k); }

// The model's element, or null.
inline const juce::XmlElement* FindModel (const juce::XmlElement& document, const juce::String& modelShortName)
{
    return document.getChildByName (PlainName (modelShortName));
}

// A control's position on a model's element; a missing attribute gives 0.
inline juce::Point<int> Read (const juce::XmlElement& model, const juce::String& controlName)
{
    const auto base = PlainName (controlName);
    return { CHVLNumber::ReadIntAttribute (model, base + "_X", 0), CHVLNumber::ReadIntAttribute (model, base + "_Y", 0) };
}

// The position of a control: from the model's element when the document has one, else the fallback.
inline juce::Point<int> Resolve (const juce::XmlElement* document, const juce::String& modelShortName,
                                 const juce::String& controlName, juce::Point<int> fallback)
{
    const auto* model = document != nullptr ? FindModel (*document, modelShortName) : nullptr;
    return model != nullptr ? Read (*model, controlName) : fallback;
}
} // namespace CRFControlPositionsXml
