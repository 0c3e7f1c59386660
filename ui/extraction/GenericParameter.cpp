/*
 * Holds descriptions, names and current values in parallel lists that grow and clear together, so
 * one index serves all three. Reads outside the lists give 0 or a placeholder record, and writes
 * there are ignored.
 */
#include "ui/extraction/GenericParameter.h"

#include <cstdio>

namespace Riffolo
{
void GenericParameter::clearParameterDescriptions()
{
    m_descriptions.clear();
    m_names.clear();
    m_values.clear();
}

void GenericParameter::addParameterDescriptions (const ParameterDescription* table, size_t count)
{
    for (size_t i = 0; table != nullptr && i < count; ++i)
    {
        // The name lives on the heap so it keeps its address when the lists grow.
        m_names.push_back (std::make_unique<std::string> (table[i].name != nullptr ? table[i].name : ""));
        // The copied record is pointed at the owned name, so the caller's table may be a
        // temporary.
        auto description = table[i];
        description.name = m_names.back()->c_str();
        m_descriptions.push_back (description);
        m_values.push_back (description.defaultValue);
    }
}

int GenericParameter::getNumParameter()
{
    return (int) m_descriptions.size();
}

void GenericParameter::setParameter (int index, double& value)
{
    if (contains (index))
        m_values[(size_t) index] = value;
}

double GenericParameter::getParameter (int index)
{
    return contains (index) ? m_values[(size_t) index] : 0.0;
}

std::string GenericParameter::getValueExpression (int, const double& value)
{
    char text[32];
    // One decimal, padded to four characters: 3.14 becomes " 3.1" and 123.46 becomes "123.5". The
    // result is cut at nine characters.
    std::snprintf (text, sizeof (text), "%4.1f", value);
    return std::string (text).substr (0, 9);
}

const IParameter::ParameterDescription* GenericParameter::getParameterDescription (int index)
{
    static const ParameterDescription none { "----", 0.0, 0.0, 0.0 };
    // The pointer leads into the list, so adding or clearing descriptions can invalidate it.
    return contains (index) ? &m_descriptions[(size_t) index] : &none;
}
} // namespace Riffolo
