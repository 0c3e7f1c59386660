#pragma once

#include "engine/CRFGuitarProgram.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <array>
#include <memory>
#include <vector>

// The effect-program side of a program item: reads the guitar program out of the item's element,
// writes it back, and keeps the stored and saved copies that edit tracking and compare mode need.
// The library's effect-program node derives from it (the element lives in the node); the effect
// manager works on items only through this class, so the engine stays free of library types.
//
// Threads: not locked by itself; the effect manager calls it on its current item under its own
// lock or on the message thread.
class CRFFXProgramItem
{
public:
    enum ItemType { kTypeEffect = 0, kTypeEffectEx = 1, kTypeEffect300 = 2 };

    virtual ~CRFFXProgramItem() = default;

    // The item's element, or null.
    virtual juce::XmlElement* GetProgramXml() const noexcept = 0;
    // Reference counting of the item that carries this program.
    virtual void RetainProgramItem() noexcept = 0;
    virtual void ReleaseProgramItem() = 0;

    // Reads the program once; false when it was read before or there is no element.
    bool extract();
    // Writes the current program into the element; nothing before the first extract.
    void syncData();

    void setProgram (const CRFGuitarProgram& newProgram, const juce::XmlElement* info);
    // Copies the info attributes of `info` into the element; absent ones become empty text.
    void setInfo (const juce::XmlElement* info);
    void setSavedProgram (const CRFGuitarProgram& newProgram, const juce::XmlElement& info);

    bool compareProgram() const;
    bool compareInfo() const;
    bool compareAll() const { return compareProgram() && compareInfo(); }

    // "Effect", "EffectEx", "Effect_300"; any other code writes an empty Type.
    void setItemType (int code);

    // The info attributes that are compared and copied, in their order.
    static const juce::StringArray& GetInfoAttributeNames();

    // The programs are made on first use, with their defaults: a library holds many items that
    // are never played. The const forms never allocate; before first use they give the defaults.
    CRFGuitarProgram& program() { return programs().current; }       // current, edited in place by the effect manager
    CRFGuitarProgram& storedProgram() { return programs().stored; }  // as read; the basis of the edited test
    CRFGuitarProgram& savedProgram() { return programs().saved; }    // the edited program while compare mode shows the stored one
    const CRFGuitarProgram& program() const noexcept { return m_pPrograms != nullptr ? m_pPrograms->current : defaults(); }
    const CRFGuitarProgram& storedProgram() const noexcept { return m_pPrograms != nullptr ? m_pPrograms->stored : defaults(); }
    const CRFGuitarProgram& savedProgram() const noexcept { return m_pPrograms != nullptr ? m_pPrograms->saved : defaults(); }
    std::unique_ptr<juce::XmlElement> storedInfo;
    std::unique_ptr<juce::XmlElement> savedInfo;
    bool compareEnabled = false;
    bool edited = false;
    bool extracted = false;

protected:
    CRFFXProgramItem() = default;
    // Takes the stored and saved info copies; the derived class calls it once its element exists.
    // Only the info attributes are ever read from them, so only those are copied.
    void TakeInfoCopies()
    {
        const auto* xml = GetProgramXml();
        if (xml == nullptr)
            return;

        // One pass over the element's attributes. Attribute names are pooled, so a name is one of
        // the info names when it shares their text's storage.
        static const auto pooled = []
        {
            std::vector<juce::Identifier> ids;
            for (const auto& name : GetInfoAttributeNames())
                ids.emplace_back (name);
            return ids;
        }();

        std::array<const juce::String*, 32> values {};
        jassert (pooled.size() <= values.size());
        for (int a = 0, count = xml->getNumAttributes(); a < count; ++a)
        {
            const auto text = xml->getAttributeName (a).getCharPointer();
            for (size_t n = 0; n < pooled.size() && n < values.size(); ++n)
                if (pooled[n].getCharPointer() == text)
                    values[n] = &xml->getAttributeValue (a);
        }

        // Items are "Item" elements; a pooled name is looked up only for another tag.
        static const juce::Identifier item ("Item");
        storedInfo = std::make_unique<juce::XmlElement> (xml->hasTagName (item) ? item : juce::Identifier (xml->getTagName()));
        for (size_t n = 0; n < pooled.size() && n < values.size(); ++n)
            if (values[n] != nullptr)
                storedInfo->setAttribute (pooled[n], *values[n]);
        savedInfo = std::make_unique<juce::XmlElement> (*storedInfo);
    }

private:
    struct Programs
    {
        CRFGuitarProgram current, stored, saved;
    };

    Programs& programs()
    {
        if (m_pPrograms == nullptr)
            m_pPrograms = std::make_unique<Programs>();
        return *m_pPrograms;
    }

    static const CRFGuitarProgram& defaults() noexcept
    {
        static const CRFGuitarProgram program;
        return program;
    }

    std::unique_ptr<Programs> m_pPrograms;
};

// A program item that owns its element: the effect manager's built-in default program, used when
// no library is attached or the bundle template cannot be read.
class CRFStandaloneFXProgramItem final : public CRFFXProgramItem
{
public:
    explicit CRFStandaloneFXProgramItem (const juce::XmlElement& element);

    juce::XmlElement* GetProgramXml() const noexcept override { return m_pXml.get(); }
    void RetainProgramItem() noexcept override { m_iRefCount.fetch_add (1); }
    void ReleaseProgramItem() override;

private:
    std::unique_ptr<juce::XmlElement> m_pXml;
    std::atomic<int> m_iRefCount { 1 };
};
