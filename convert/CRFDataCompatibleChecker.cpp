#include "convert/CRFDataCompatibleChecker.h"

void CRFDataCompatibleChecker::convertAudioFormatToWMAForciblyIfNeeded (juce::XmlElement*) {}

void CRFDataCompatibleChecker::convertBufferSizeTo256ForciblyIfNeeded (juce::XmlElement*) {}
