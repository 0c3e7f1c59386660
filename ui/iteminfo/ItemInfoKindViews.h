#pragma once

#include "ui/iteminfo/ItemInfoView.h"

// The information of the loaded song: edited in its library item, uploaded as a copy.
class ItemInfoSongView : public ItemInfoView
{
public:
    ItemInfoSongView (CRFItemData* item, int owner, int action, juce::Component* parent, const juce::Uuid& instanceId)
        : ItemInfoView (item, owner, action, parent, instanceId)
    {
    }

    void update() override {}
    void editInfo() override;
    void saveAs() override {}
    void upload() override;
    void uploadFromLibrary() override {}
    void uploadFromEditBuffer() override {}
};

// A program's information, an effect program's or a part-extraction program's: copied into the
// current program, saved as a new library program, or uploaded from the current program or from the
// library.
class ItemInfoProgramView : public ItemInfoView
{
public:
    void update() override {}
    void editInfo() override;
    void saveAs() override;
    void upload() override;
    void uploadFromLibrary() override;
    void uploadFromEditBuffer() override;

protected:
    ItemInfoProgramView (bool effect, CRFItemData* item, int owner, int action, juce::Component* parent,
                         const juce::Uuid& instanceId)
        : ItemInfoView (item, owner, action, parent, instanceId), m_bEffect (effect)
    {
    }

private:
    const bool m_bEffect;
};

class ItemInfoEffectView : public ItemInfoProgramView
{
public:
    ItemInfoEffectView (CRFItemData* item, int owner, int action, juce::Component* parent, const juce::Uuid& instanceId)
        : ItemInfoProgramView (true, item, owner, action, parent, instanceId)
    {
    }
};

class ItemInfoPSRView : public ItemInfoProgramView
{
public:
    ItemInfoPSRView (CRFItemData* item, int owner, int action, juce::Component* parent, const juce::Uuid& instanceId)
        : ItemInfoProgramView (false, item, owner, action, parent, instanceId)
    {
    }
};
