#pragma once

#include "effects/framework/CDWFXVst.h"

#include <atomic>

// What the integer- and float-parameter bases share: the unit's effect name and product
// string, the vendor version, and ClearDspRam as a request the audio thread takes at the start
// of its next block, so that a clear never races the sample loop.
//
// Threads: the names and version from any thread. ClearDspRam and RequestClear from control
// threads; TakeClearRequest on the audio thread.
class CDWFXParamTableVst : public CDWFXVst
{
public:
    ~CDWFXParamTableVst() override;

    void ClearDspRam() override;
    bool GetEffectName (char* name) override;
    bool GetProductString (char* text) override;
    int GetVendorVersion() override;

protected:
    // productString null: the same as the effect name. Both texts must outlive the unit.
    CDWFXParamTableVst (audioMasterCallback audioMaster, const char* effectName, const char* productString = nullptr);

    void RequestClear() noexcept { m_bClearPending.store (true, std::memory_order_release); }
    // Audio thread, at the start of a block: true once for each request since the last call.
    bool TakeClearRequest() noexcept
    {
        return m_bClearPending.load (std::memory_order_relaxed)
               && m_bClearPending.exchange (false, std::memory_order_acquire);
    }

private:
    const char* m_pszEffectName;
    const char* m_pszProductString;
    std::atomic<bool> m_bClearPending { false };
};
