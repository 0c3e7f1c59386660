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

// An effect program: its information copied into the current program, saved as a new library
// program, or uploaded from the current program or from the library.
class ItemInfoEffectView : public ItemInfoView
{
public:
    ItemInfoEffectView (CRFItemData* item, int owner, int action, juce::Component* parent, const juce::Uuid& instanceId)
        : ItemInfoView (item, owner, action, parent, instanceId)
    {
    }

    void update() override {}
    void editInfo() override;
    void saveAs() override;
    void upload() override;
    void uploadFromLibrary() override;
    void uploadFromEditBuffer() override;
};

// The same for a part-extraction program.
class ItemInfoPSRView : public ItemInfoView
{
public:
    ItemInfoPSRView (CRFItemData* item, int owner, int action, juce::Component* parent, const juce::Uuid& instanceId)
        : ItemInfoView (item, owner, action, parent, instanceId)
    {
    }

    void update() override {}
    void editInfo() override;
    void saveAs() override;
    void upload() override;
    void uploadFromLibrary() override;
    void uploadFromEditBuffer() override;
};
