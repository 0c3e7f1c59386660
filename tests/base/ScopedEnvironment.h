/*
 * Environment changes take effect at once through setenv and unsetenv, while a map keeps what each
 * touched name held before its first change. The destructor walks that map and puts the old state
 * back. The environment belongs to the whole process, so objects that overlap on a name must end
 * in reverse order of creation.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Sets or clears environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : m_saved)
        {
            if (value)
                setenv (name.c_str(), value->c_str(), 1);
            else
                unsetenv (name.c_str());
        }
    }

    ScopedEnvironment& set (const std::string& name, const std::string& value)
    {
        save (name);
        setenv (name.c_str(), value.c_str(), 1);
        return *this;
    }

    ScopedEnvironment& clear (const std::string& name)
    {
        save (name);
        unsetenv (name.c_str());
        return *this;
    }

    ScopedEnvironment (const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator= (const ScopedEnvironment&) = delete;

private:
    void save (const std::string& name)
    {
        // Later changes to a name must not overwrite the entry: after set and then clear, the
        // value from before both comes back.
        if (m_saved.count (name) != 0)
            return;

        const char* value = std::getenv (name.c_str());
        // An empty optional means the name was not set, which differs from a name set to an empty
        // text.
        m_saved[name] = value != nullptr ? std::optional<std::string> (value) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> m_saved;
};
