#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The effect and part-extraction programs of the library as the program commands use them.
// Message thread.
namespace CRFProgramLibrary
{
// Adds a program element to its master list ("Effect" or "PSR") with fresh identifiers and makes
// it the current program; false when it is of the other kind or the library refused it.
bool AddProgram (const juce::XmlElement& program, bool effect);
// A copy of the current program with fresh identifiers, or null.
std::unique_ptr<juce::XmlElement> GetCurrentProgram (bool effect);
juce::String GetCurrentProgramName (bool effect);
} // namespace CRFProgramLibrary
