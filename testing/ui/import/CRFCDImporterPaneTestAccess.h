#pragma once

#include "ui/import/CRFCDImporterPane.h"

// Reaches the disc import pane's rows, their ticks, its texts and its buttons.
struct CRFCDImporterPaneTestAccess
{
    static const std::vector<bool>& checkedRows (CRFCDImporterPane& v) { return v.m_vChecked; }
    static const juce::XmlElement* rows (CRFCDImporterPane& v) { return v.m_pDataXml; }
    static juce::String statusText (CRFCDImporterPane& v) { return v.m_labelImportState.getText(); }
    static juce::String titleText (CRFCDImporterPane& v) { return v.m_labelCDName.getText(); }
    static CRFTextButton& importButton (CRFCDImporterPane& v) { return v.m_buttonImport; }
    static CRFTextButton& ejectButton (CRFCDImporterPane& v) { return v.m_buttonEject; }
};
