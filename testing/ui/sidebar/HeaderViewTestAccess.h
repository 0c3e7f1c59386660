/*
 * Gives tests borrowed pointers to the header's controls. The header keeps ownership through its
 * smart pointers, and a control that has not been made is returned as null.
 */
#pragma once

#include "ui/sidebar/HeaderView.h"

namespace Riffolo
{
// Reaches the header's knobs and buttons.
struct HeaderViewTestAccess
{
    static CRFTextButton* effectButton (HeaderView& v) { return v.m_pEffectButton.get(); }
    static CRFKnob* panKnob (HeaderView& v) { return v.m_pPanKnob.get(); }
    static CRFKnob* musicKnob (HeaderView& v) { return v.m_pMusicKnob.get(); }
    static CRFTextButton* linkButton (HeaderView& v) { return v.m_pLinkButton.get(); }
    static CRFTextButton* panicButton (HeaderView& v) { return v.m_pPanicButton.get(); }
};
} // namespace Riffolo
