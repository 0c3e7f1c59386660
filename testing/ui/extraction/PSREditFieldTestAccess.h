#pragma once

#include "ui/extraction/PSREditField.h"

namespace Riffolo
{
// The editor field's panel, speakers and mediator.
struct PSREditFieldTestAccess
{
    static TestComponent& getPanel (PSREditField& f) { return *f.m_pPanel; }
    static SpeakerViewL& getSpeakerL (PSREditField& f) { return *f.m_pSpeakerL; }
    static SpeakerViewR& getSpeakerR (PSREditField& f) { return *f.m_pSpeakerR; }
    static PSRMediator* getMediator (PSREditField& f) { return f.m_pMediator.get(); }
};
} // namespace Riffolo
