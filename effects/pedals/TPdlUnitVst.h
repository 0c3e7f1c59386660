#pragma once

#include "effects/framework/CDWFXIntParamVst.h"
#include "effects/pedals/CPdlPostEqualisers.h"
#include "effects/pedals/PdlDspRamBlock.h"

#include <memory>

// A pedal unit that owns one DSP RAM block: a struct with the common words (afCommon) first
// and the unit's own area (area) behind them, by default a TPdlDspRamBlock. The constructor
// allocates the block, sets the channel counts, copies the common words and points m_pArea at
// the own area; the unit's constructor goes on with its unique id, image, table and defaults.
template <typename Area, typename Block = TPdlDspRamBlock<Area, kPdlSpareWords>>
class TPdlUnitVst : public CDWFXIntParamVst
{
protected:
    TPdlUnitVst (audioMasterCallback audioMaster, int numChannels, const char* effectName,
                 const char* productString = nullptr)
        : CDWFXIntParamVst (audioMaster, effectName, productString),
          m_pBlock (std::make_unique<Block>())
    {
        setNumInputs (numChannels);
        setNumOutputs (numChannels);
        m_pDspRam = m_pBlock->afCommon;
        InitializeCommonRam();
        UpdateParamIntCoef();
        m_pArea = &m_pBlock->area;
    }

    ~TPdlUnitVst() override
    {
        m_pDspRam = nullptr;
        m_pArea = nullptr;
        m_pBlock.reset();
    }

    // The model part of construction: unique id, the own area from its initial image (kept for
    // InitializeDspRam) and the parameter table.
    void StartModel (std::int32_t uniqueId, const Area& initImage, const tagParamDesc* table, int numRows,
                     int numPanelRows)
    {
        setUniqueID (uniqueId);
        m_pInitImage = &initImage;
        *m_pArea = initImage;
        SetParamTable (table, numRows, numPanelRows);
    }

    // Designs post-equaliser `section` from its settings and stores its coefficients whole.
    void StorePostEqSection (SPdlPostEqRam& ram, const SPdlPostEqSettings& settings, int section)
    {
        SEQCoefficients c;
        CalculatePEqCoeffs (static_cast<float> (settings.aiFc[section]), settings.afGain[section],
                            settings.afQ[section], &c);
        CPdlPostEqualisers::StoreSection (ram, section, c);
    }

    std::unique_ptr<Block> m_pBlock;
    Area* m_pArea = nullptr;
    const Area* m_pInitImage = nullptr;
};
