#pragma once

#include "ui/toolkit/ScaledPaintCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Riffolo
{
// The base of the song player's sub-views: built once (initialize), then updated, laid out and
// painted; one background picture that also gives the default size; refreshes deferred to the
// message thread through the view's own command messages. refresh (true) and invokeUpdateByMessage
// only post and may be called from any thread; everything else runs on the message thread.
class TemplateView : public juce::Component
{
public:
    static constexpr int kUpdateMessage = 2013184921;
    static constexpr int kRefreshMessage = 1784981345;

    TemplateView() = default;
    ~TemplateView() override = default;

    // Pulls the managers' state into the children.
    virtual void update() = 0;
    // Builds the children and registers the listeners; runs once.
    virtual void customize() = 0;
    // Places the children that never move; runs once, after the first sizing.
    virtual void staticPlacement() {}
    // Drawing of the subclass over the background.
    virtual void paintChildren (juce::Graphics&) {}
    // Command messages of the subclass's own numbering.
    virtual void commandMessageReceived (int) {}
    // The background's logical size times the desktop scale; 1 without a background (or its picture).
    virtual int getDefaultWidth();
    virtual int getDefaultHeight();
    // The bundle picture drawn as the background; empty for none.
    virtual juce::String getBackgroundName() { return {}; }

    // Loads the background, builds, updates, sizes and places; called once by the creator.
    void initialize();
    // Later (posted) or at once: repaint, lay out again and update.
    void refresh (bool byMessage);
    void invokeUpdateByMessage();

    void paint (juce::Graphics& g) override;
    // The background alone, as paint draws it; an opaque child draws the part behind it through
    // this, with the graphics' origin moved to the view's, and lands on the same pixels.
    void paintBackground (juce::Graphics& g);
    void handleCommandMessage (int commandId) override;

    // Containers read their children's backgrounds for layout (the ruler's and the lanes' heights).
    const juce::Image& getBackgroundImage() const noexcept { return m_background; }

protected:
    // The background drawn straight from its picture, then paintChildren: for a view that keeps
    // its whole drawing in a cache of its own.
    void paintUncached (juce::Graphics& g);

private:
    juce::Image m_background;
    juce::Rectangle<int> m_backgroundBounds;
    // The stretched background at the screen's pixel size, so that the repaints of small parts over
    // it (the play head, the time) copy it instead of resampling the picture.
    ScaledPaintCache<const juce::ImagePixelData*> m_backgroundCache;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemplateView)
};

// An empty spacer of the song status column.
class BlankView : public TemplateView
{
public:
    void update() override {}
    void customize() override {}
    int getDefaultWidth() override { return 200; }
};
} // namespace Riffolo
