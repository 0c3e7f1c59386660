#pragma once

#include "convert/CRFDravoProgramFile.h"

class CRFProgramModelInfo;

// Turns the programs of a ".dwlp" file into "Effect_300" items of the library: each joins the
// effect programs and, when an editable list is selected, that list too. One object per import,
// on the message thread.
class CRFImportDravoProgram
{
public:
    CRFImportDravoProgram() = default;

    // Imports every program of the file; returns 0 (nothing is reported).
    int ImportDravoProgram (juce::File* file);

    // The item element of one record (caller owns it).
    std::unique_ptr<juce::XmlElement> CreateItem (tagDWLEOrgProgParam* record, CRFProgramModelInfo* info);

    void ConvertPedalLe (juce::XmlElement* pedal, juce::XmlElement* routing, juce::XmlElement* expPedal,
                         tagDWLEOrgProgParam* record, CRFProgramModelInfo* info);
    void ConvertModLe (juce::XmlElement* module, juce::XmlElement* expPedal, tagDWLEOrgProgParam* record,
                       CRFProgramModelInfo* info);
    void ConvertDelayLe (juce::XmlElement* module, juce::XmlElement* expPedal, tagDWLEOrgProgParam* record,
                         CRFProgramModelInfo* info);
    void ConvertReverbLe (juce::XmlElement* module, juce::XmlElement* expPedal, tagDWLEOrgProgParam* record,
                          CRFProgramModelInfo* info);
    void ConvertAmpLe (juce::XmlElement* module, juce::XmlElement* expPedal, tagDWLEOrgProgParam* record,
                       CRFProgramModelInfo* info);
    void ConvertCabinetLe (juce::XmlElement* module, juce::XmlElement* second, tagDWLEOrgProgParam* record,
                           CRFProgramModelInfo* info);
    void ConvertCtlPdlLe (juce::XmlElement* controlPedal, tagDWLEOrgProgParam* record, CRFProgramModelInfo* info);

private:
    void ConvertRoutingLe (juce::XmlElement* routing, tagDWLEOrgProgParam* record, CRFProgramModelInfo* info);
    // Takes the record's expression-pedal assignment; sets the pedal's element when none is assigned.
    void ConvertExpPedalLe (juce::XmlElement* expPedal, tagDWLEOrgProgParam* record);
    // The second pedal, or the volume pedal when the expression pedal is one (after Pedal1's routing).
    void ConvertPedal2Le (juce::XmlElement* pedal2, juce::XmlElement* routing, juce::XmlElement* expPedal,
                          tagDWLEOrgProgParam* record, CRFProgramModelInfo* info);
    // A module of model 0, connected, with its one parameter (the noise reduction and the gain).
    void ConvertFixedLe (juce::XmlElement* module, int moduleNumber, int value, CRFProgramModelInfo* info);

    // The expression-pedal assignment of the record being converted (offsets 50 to 54).
    std::uint8_t m_uTargetModule = 0;
    std::uint8_t m_uTargetParam = 0;
    std::uint16_t m_uMax = 0;
    std::uint16_t m_uMin = 0;

    JUCE_DECLARE_NON_COPYABLE (CRFImportDravoProgram)
};
