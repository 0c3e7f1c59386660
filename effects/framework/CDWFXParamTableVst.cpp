/*
 * Holds the effect name and product string as pointers, without copying them, and hands out
 * bounded copies. ClearDspRam only raises the pending flag, so several calls before the next
 * TakeClearRequest merge into one clear.
 */
#include "effects/framework/CDWFXParamTableVst.h"

CDWFXParamTableVst::CDWFXParamTableVst (audioMasterCallback audioMaster, const char* effectName,
                                        const char* productString)
    : CDWFXVst (audioMaster),
      m_pszEffectName (effectName),
      m_pszProductString (productString != nullptr ? productString : effectName)
{
}

CDWFXParamTableVst::~CDWFXParamTableVst() = default;

void CDWFXParamTableVst::ClearDspRam() { RequestClear(); }

bool CDWFXParamTableVst::GetEffectName (char* name)
{
    Strcpy (name, kEffectNameSize, m_pszEffectName);
    return true;
}

bool CDWFXParamTableVst::GetProductString (char* text)
{
    Strcpy (text, kProductStringSize, m_pszProductString);
    return true;
}

int CDWFXParamTableVst::GetVendorVersion() { return kVendorVersion; }
