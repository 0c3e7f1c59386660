#include "app/StateChangeNotifier.h"

#include <algorithm>

void StateChangeNotifier::addListener (StateChangeListener* listener)
{
    if (std::find (m_apListeners.begin(), m_apListeners.end(), listener) == m_apListeners.end())
        m_apListeners.push_back (listener);
}

void StateChangeNotifier::removeListener (StateChangeListener* listener)
{
    m_apListeners.erase (std::remove (m_apListeners.begin(), m_apListeners.end(), listener), m_apListeners.end());
}

void StateChangeNotifier::notifyStateChanged()
{
    // The size is read again after every call: a listener may remove itself.
    for (size_t i = 0; i < m_apListeners.size(); ++i)
        if (auto* listener = m_apListeners[i])
            listener->stateChanged();
}
