#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <vector>

class CRFLibData;

// The originals a running load has built, by identifier, with whether each (an item) switches
// programs: one flat table, no allocation per entry. An empty ID text is a key of its own, apart
// from the null identifier's text. The first node added under a key keeps it.
class CRFLoadIndex
{
public:
    struct Slot
    {
        juce::Uuid id;
        bool emptyText = false;
        bool autoChange = false;
        CRFLibData* node = nullptr;
    };

    void add (const juce::Uuid& id, bool emptyText, CRFLibData* node, bool autoChange)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();

        auto& slot = m_slots[slotOf (id, emptyText)];

        if (slot.node == nullptr)
        {
            slot = { id, emptyText, autoChange, node };
            ++m_count;
        }
    }

    // The entry under the key, or null.
    const Slot* find (const juce::Uuid& id, bool emptyText) const noexcept
    {
        if (m_slots.empty())
            return nullptr;

        const auto& slot = m_slots[slotOf (id, emptyText)];
        return slot.node != nullptr ? &slot : nullptr;
    }

    void clear()
    {
        m_slots = {};
        m_count = 0;
    }

private:
    static size_t hash (const juce::Uuid& id, bool emptyText) noexcept
    {
        std::uint64_t a, b;
        std::memcpy (&a, id.getRawData(), 8);
        std::memcpy (&b, id.getRawData() + 8, 8);
        auto h = (a ^ (b * 0x9e3779b97f4a7c15ull)) + (emptyText ? 1u : 0u);
        h ^= h >> 31;
        h *= 0xbf58476d1ce4e5b9ull;
        return (size_t) (h ^ (h >> 29));
    }

    // The slot holding the key, or the empty one where it would go.
    size_t slotOf (const juce::Uuid& id, bool emptyText) const noexcept
    {
        const auto mask = m_slots.size() - 1;

        for (auto i = hash (id, emptyText) & mask;; i = (i + 1) & mask)
        {
            const auto& slot = m_slots[i];

            if (slot.node == nullptr || (slot.emptyText == emptyText && slot.id == id))
                return i;
        }
    }

    void grow()
    {
        auto old = std::move (m_slots);
        m_slots.assign (old.empty() ? 1024 : old.size() * 2, Slot {});

        for (const auto& slot : old)
            if (slot.node != nullptr)
                m_slots[slotOf (slot.id, slot.emptyText)] = slot;
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};
