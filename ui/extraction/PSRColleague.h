#pragma once

#include "ui/extraction/IParameter.h"

namespace Riffolo
{
class PSRMediator;

// A panel that holds colleagues of the part-extraction editor registers them with the mediator.
class PSRColleagueContainer
{
public:
    virtual ~PSRColleagueContainer() = default;
    virtual void setMediator (PSRMediator* mediator) = 0;
};

// One control of the part-extraction editor. A user action goes to the mediator as
// setParameterFrom (this, parameter, value); the mediator pushes state back with setParameter,
// and a pushed value is never reported back (no cycle between control, engine and control).
class PSRColleague : public PSRColleagueContainer, public IParameter
{
public:
    ~PSRColleague() override = default;
    void setMediator (PSRMediator* mediator) override = 0;
    void setParameter (int index, double& value) override = 0;
};
} // namespace Riffolo
