/*
 * Saves and remakes a JACK client's port connections through functions looked up in libjack at run
 * time. Take() and Restore() each build a Jack object on the stack, which loads the library and
 * opens a client, and closes both again on return. Take() lists the ports of the named client and
 * stores each connection as a source and destination pair; Restore() hands those pairs back to the
 * server. Without a client, Take() returns an empty snapshot and Restore() counts every stored
 * pair as failed.
 */
#include "engine/CRFJackConnections.h"

#include <jack/jack.h>

#include <cerrno>
#include <dlfcn.h>

namespace
{
// The few libjack functions used here, looked up in the library the framework also loads.
class Jack
{
public:
    Jack()
    {
        m_pHandle = dlopen ("libjack.so.0", RTLD_LAZY);
        if (m_pHandle == nullptr)
            m_pHandle = dlopen ("libjack.so", RTLD_LAZY);
        if (m_pHandle == nullptr)
            return;
        bool all = true;
        const auto find = [&] (auto& fn, const char* name) {
            // The cast takes its type from the member being filled, which in turn has the type
            // declared in jack.h.
            fn = reinterpret_cast<std::remove_reference_t<decltype (fn)>> (dlsym (m_pHandle, name));
            all = all && fn != nullptr;
        };
        find (clientOpen, "jack_client_open");
        find (clientClose, "jack_client_close");
        find (getPorts, "jack_get_ports");
        find (portByName, "jack_port_by_name");
        find (portFlags, "jack_port_flags");
        find (allConnections, "jack_port_get_all_connections");
        find (connect, "jack_connect");
        find (release, "jack_free");
        // With a function missing, no client is opened. Callers test client() first, so they never
        // reach a null function pointer.
        if (! all)
            return;

        jack_status_t status {};
        // JackNoStartServer makes the call fail when no server runs, instead of launching one.
        m_pClient = clientOpen ("Riffolo-connections", (jack_options_t) (JackNoStartServer), &status);
    }

    ~Jack()
    {
        // The client goes first: clientClose points into the library that dlclose may unload.
        if (m_pClient != nullptr)
            clientClose (m_pClient);
        if (m_pHandle != nullptr)
            dlclose (m_pHandle);
    }

    jack_client_t* client() const noexcept { return m_pClient; }

    // A list of names from the server, freed the way libjack wants.
    juce::StringArray names (const char** list) const
    {
        juce::StringArray result;
        if (list == nullptr)
            return result;
        for (auto** p = list; *p != nullptr; ++p)
            result.add (juce::String::fromUTF8 (*p));
        // The strings have been copied into result by now; the list must not be read after this.
        release (list);
        return result;
    }

    decltype (&::jack_client_open) clientOpen = nullptr;
    decltype (&::jack_client_close) clientClose = nullptr;
    decltype (&::jack_get_ports) getPorts = nullptr;
    decltype (&::jack_port_by_name) portByName = nullptr;
    decltype (&::jack_port_flags) portFlags = nullptr;
    decltype (&::jack_port_get_all_connections) allConnections = nullptr;
    decltype (&::jack_connect) connect = nullptr;
    decltype (&::jack_free) release = nullptr;

private:
    void* m_pHandle = nullptr;
    jack_client_t* m_pClient = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Jack)
};
} // namespace

CRFJackConnections CRFJackConnections::Take (const juce::String& clientName)
{
    CRFJackConnections taken;
    if (clientName.isEmpty())
        return taken;
    const Jack jack;
    if (jack.client() == nullptr)
        return taken;

    // The pattern is a regular expression: the name is matched literally.
    juce::String pattern ("^");
    // Regex characters get a backslash, so "Amp (2)" becomes "^Amp \(2\):". The anchor and the
    // colon keep "Amp" from also matching "Amplifier:out".
    for (auto c : clientName)
        pattern << (juce::String ("\\^$.|?*+()[]{}").containsChar (c) ? "\\" : "") << juce::String::charToString (c);
    pattern << ":";

    for (const auto& name : jack.names (jack.getPorts (jack.client(), pattern.toRawUTF8(), nullptr, 0)))
    {
        const jack_port_t* port = jack.portByName (jack.client(), name.toRawUTF8());
        if (port == nullptr)
            continue;
        const bool output = (jack.portFlags (port) & JackPortIsOutput) != 0;
        // The output port goes first, as jack_connect expects. A connection between two ports of
        // this same client is seen from both ends and stored twice.
        for (const auto& other : jack.names (jack.allConnections (jack.client(), port)))
            taken.m_connections.emplace_back (output ? name : other, output ? other : name);
    }
    return taken;
}

int CRFJackConnections::Restore() const
{
    if (m_connections.empty())
        return 0;
    const Jack jack;
    if (jack.client() == nullptr)
        return (int) m_connections.size();

    int failed = 0;
    for (const auto& [source, destination] : m_connections)
    {
        const int result = jack.connect (jack.client(), source.toRawUTF8(), destination.toRawUTF8());
        // EEXIST means the connection is already there, which is the wanted result, so it is not a
        // failure.
        if (result != 0 && result != EEXIST)
            ++failed;
    }
    return failed;
}
