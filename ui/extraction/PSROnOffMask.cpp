/*
 * Draws a veil whose state is read afresh at each paint and hit test, so engine and player events
 * need only post a repaint, and clicks fall through while it is off.
 */
#include "ui/extraction/PSROnOffMask.h"

#include "audio/player/CRFAudioPlayerManager.h"
#include "engine/CRFEffectManager.h"
#include "ui/toolkit/RFColours.h"

namespace Riffolo
{
PSROnOffMask::PSROnOffMask() : juce::Component ("PSROnOffMask")
{
    m_pEffects = CRFEffectManager::GetInstance();
    m_pPlayer = CRFAudioPlayerManager::GetInstance();
    m_listening.add (m_pEffects, this);
    m_listening.add (m_pPlayer, this);
    setSize (770, 410);
}

// A missing player counts as no song and a missing effect manager as not bypassed, so with neither
// the veil is up.
bool PSROnOffMask::isShown() const
{
    const bool bypassed = m_pEffects != nullptr && m_pEffects->IsPSRBypassed();
    const bool noSong = m_pPlayer == nullptr || m_pPlayer->isSongEmpty (false);
    return bypassed || noSong;
}

void PSROnOffMask::paint (juce::Graphics& g)
{
    if (isShown())
        g.fillAll (juce::Colour (OffMaskColour));
}

void PSROnOffMask::mouseDown (const juce::MouseEvent&)
{
    if (m_pEffects != nullptr)
        m_pEffects->DisablePSRBypass (false);
}
} // namespace Riffolo
