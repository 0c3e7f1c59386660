#pragma once

#include <vector>

class StateChangeListener
{
public:
    virtual void stateChanged() = 0;

protected:
    ~StateChangeListener() = default;
};

// A plain list of listeners told that some state changed. Message thread only; no lock.
class StateChangeNotifier
{
public:
    StateChangeNotifier() = default;
    virtual ~StateChangeNotifier() = default;

    // A pointer already in the list is not added again.
    void addListener (StateChangeListener* listener);
    void removeListener (StateChangeListener* listener);
    void notifyStateChanged();

private:
    std::vector<StateChangeListener*> m_apListeners;
};
