#pragma once

#include <string>

namespace Riffolo
{
// A control's small numbered parameter set (value, minimum, maximum, step, visibility ...), so
// that the editor's mediator can push state into any control without knowing its kind.
class IParameter
{
public:
    struct ParameterDescription
    {
        const char* name;
        double minimum;
        double maximum;
        double defaultValue;
    };

    virtual ~IParameter() = default;
    virtual int getNumParameter() = 0;
    virtual void setParameter (int index, double& value) = 0;
    virtual double getParameter (int index) = 0;
    virtual std::string getValueExpression (int index, const double& value) = 0;
    virtual const ParameterDescription* getParameterDescription (int index) = 0;
};
} // namespace Riffolo
