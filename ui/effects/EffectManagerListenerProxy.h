#pragma once

#include "engine/CRFEffectListener.h"

class CRFEffectManager;

namespace Riffolo
{
// Turns the twelve effect events that change what the edit view shows into one call of its
// delegate. Threads: the events arrive on whatever thread changed the effect manager; the delegate
// must only post from there.
class EffectManagerListenerProxy : public CRFEffectListener
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void updateRequired (CRFEffectManager*) = 0;
    };

    explicit EffectManagerListenerProxy (CRFEffectManager* manager) : m_pEffectManager (manager) {}
    ~EffectManagerListenerProxy() override;

    Delegate* delegate = nullptr;

    void OnRFEffectGuitarProgramChanged (CRFEffectManager* m) override { tell (m); }
    void OnRFEffectSelectedModuleChanged (CRFEffectManager* m, int, int) override { tell (m); }
    void OnRFEffectSelectedModelChanged (CRFEffectManager* m, int, int) override { tell (m); }
    void OnRFEffectModulePassed (CRFEffectManager* m, int) override { tell (m); }
    void OnRFEffectModuleBypassed (CRFEffectManager* m, int) override { tell (m); }
    void OnRFEffectCompareStarted (CRFEffectManager* m) override { tell (m); }
    void OnRFEffectCompareStopped (CRFEffectManager* m) override { tell (m); }
    void OnRFEffectParamEditStarted (CRFEffectManager* m) override { tell (m); }
    void OnRFEffectParamEditStopped (CRFEffectManager* m) override { tell (m); }
    void OnRFEffectExpPedalValueChanged (CRFEffectManager* m) override { tell (m); }
    void OnRFEffectFootSWStateChanged (CRFEffectManager* m) override { tell (m); }
    void OnRFEffectFootSWTapStopped (CRFEffectManager* m, int) override { tell (m); }

private:
    void tell (CRFEffectManager* manager)
    {
        if (delegate != nullptr)
            delegate->updateRequired (manager);
    }

    CRFEffectManager* m_pEffectManager;
};
} // namespace Riffolo
