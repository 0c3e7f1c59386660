#pragma once

#include "ui/extraction/GenericParameter.h"
#include "ui/extraction/PSRColleague.h"

namespace Riffolo
{
// A colleague whose values live in a table-driven parameter set: it keeps the mediator it reports
// to and answers from the set. Each control still says how many parameters it shows and how a
// pushed value changes it.
class PSRParameterColleague : public PSRColleague
{
public:
    void setMediator (PSRMediator* mediator) override { m_pMediator = mediator; }
    double getParameter (int index) override { return m_parameters.getParameter (index); }
    std::string getValueExpression (int index, const double& value) override { return m_parameters.getValueExpression (index, value); }
    const ParameterDescription* getParameterDescription (int index) override { return m_parameters.getParameterDescription (index); }

protected:
    GenericParameter m_parameters;
    PSRMediator* m_pMediator = nullptr;
};
} // namespace Riffolo
