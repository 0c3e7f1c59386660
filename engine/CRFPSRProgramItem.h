#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

// The part-extraction side of a program item: parameters 0-8 of the part-extraction unit, the
// instrument and position chosen for extraction and the loudness boost, all attributes of the item
// element. The library's part-extraction node derives from it; the effect manager works through it.
//
// Threads: not locked by itself; the effect manager calls it under its own lock or on the message
// thread.
class CRFPSRProgramItem
{
public:
    static constexpr int kNumParams = 9;
    enum ItemType { kTypePSR = 0, kTypePSR200 = 1, kTypePSR300 = 2 };

    virtual ~CRFPSRProgramItem() = default;

    virtual juce::XmlElement* GetProgramXml() const noexcept = 0;
    virtual void RetainProgramItem() noexcept = 0;
    virtual void ReleaseProgramItem() = 0;

    // Reads the program once; false when it was read before or there is no element.
    bool Extract();
    // Writes the program into the element; nothing before the first Extract.
    void SyncData();

    // Compares the parameters with those read; remembers the previous answer in previousEdited.
    bool isProgramEdited();

    void setItemType (int code);
    // 1 for "PSR_200", 2 for "PSR_300", 0 for anything else.
    int getItemType() const;

    void setInstrument (int value) noexcept { instrument = value; }
    int getInstrument() const noexcept { return instrument; }
    void setPosition (int value) noexcept { position = value; }
    int getPosition() const noexcept { return position; }
    void setLoHiBoost (double value) noexcept { loHiBoost = value; }
    double getLoHiBoost() const noexcept { return loHiBoost; }

    std::vector<double> params;      // nine values once read
    std::vector<double> savedParams; // as read; the basis of the edited test
    bool extracted = false;
    bool edited = false;
    bool previousEdited = false;
    int instrument = 0;
    int position = 0;
    double loHiBoost = 0.0;

protected:
    CRFPSRProgramItem() = default;
};

// A part-extraction program that owns its element: the manager's built-in default.
class CRFStandalonePSRProgramItem final : public CRFPSRProgramItem
{
public:
    explicit CRFStandalonePSRProgramItem (const juce::XmlElement& element)
        : m_pXml (std::make_unique<juce::XmlElement> (element))
    {
    }

    juce::XmlElement* GetProgramXml() const noexcept override { return m_pXml.get(); }
    void RetainProgramItem() noexcept override { m_iRefCount.fetch_add (1); }
    void ReleaseProgramItem() override
    {
        if (m_iRefCount.fetch_sub (1) == 1)
            delete this;
    }

private:
    std::unique_ptr<juce::XmlElement> m_pXml;
    std::atomic<int> m_iRefCount { 1 };
};
