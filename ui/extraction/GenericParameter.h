#pragma once

#include "ui/extraction/IParameter.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Riffolo
{
// The table-driven parameter set most controls own and forward to. Values are stored as given:
// no clamping, no rounding. Descriptions keep their own copy of each name.
class GenericParameter : public IParameter
{
public:
    GenericParameter() = default;
    ~GenericParameter() override = default;

    void clearParameterDescriptions();
    // Appends copies of the records; each value starts at its record's default.
    void addParameterDescriptions (const ParameterDescription* table, size_t count);

    int getNumParameter() override;
    void setParameter (int index, double& value) override;
    double getParameter (int index) override;
    std::string getValueExpression (int index, const double& value) override;
    const ParameterDescription* getParameterDescription (int index) override;

private:
    bool contains (int index) const noexcept { return index >= 0 && (size_t) index < m_values.size(); }

    std::vector<ParameterDescription> m_descriptions;
    std::vector<std::unique_ptr<std::string>> m_names;
    std::vector<double> m_values;
};
} // namespace Riffolo
