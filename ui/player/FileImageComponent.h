#pragma once

#include "base/CHVLListenerOwner.h"
#include "ui/player/SimpleImageButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Tessaro
{
class FileImageComponentListener
{
public:
    virtual ~FileImageComponentListener() = default;
    // A copy of the picture now shown (the placeholder when the file has none).
    virtual void fileImageComponentChanged (juce::Image image) = 0;
};

// The file kinds an image box accepts when a file is dragged over it.
class ImportRestriction : public juce::DeletedAtShutdown
{
public:
    struct AudioFormatInfo
    {
        const char* name;
        const char* extensions[4];
        bool artwork;
    };

    ImportRestriction();
    ~ImportRestriction() override;
    const juce::StringArray& getArtworkExtensions() const noexcept { return m_asArtworkExtensions; }

    JUCE_DECLARE_SINGLETON (ImportRestriction, false)

private:
    juce::StringArray m_asArtworkExtensions;
};

// An image box given a file path: it loads the file's picture (an audio file's embedded cover, or
// a JPEG or PNG file itself) on a thread of its own and cross-fades between the placeholder and
// the loaded picture, telling its listeners which one it shows.
//
// Threads: the loading thread reads the path and writes the picture, both under the component's
// lock; everything else on the message thread. The thread is stopped before any member goes.
class FileImageComponent : public juce::Component,
                           public CHVLListenerOwner<FileImageComponentListener>,
                           public juce::FileDragAndDropTarget,
                           public juce::Button::Listener,
                           public juce::Timer,
                           public juce::Thread,
                           public juce::AsyncUpdater
{
public:
    static constexpr int kStartDelayMs = 100;
    static constexpr int kFadeMs = 1000;

    FileImageComponent();
    ~FileImageComponent() override;

    juce::CriticalSection& ObtainCriticalSection() override { return m_lock; }

    void setFilePath (const juce::String& path);
    juce::String getFilePath() const;
    // The picture loaded last (null when none).
    juce::Image getLoadedImage() const;
    bool isShowingPicture() const noexcept { return m_bShowingPicture; }

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray&, int, int) override {}
    void fileDragExit (const juce::StringArray&) override {}
    // Nothing is done with a drop yet, so none is accepted.
    void filesDropped (const juce::StringArray&, int, int) override {}

    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void buttonClicked (juce::Button*) override;
    void timerCallback() override;
    void run() override;
    void handleAsyncUpdate() override;

private:
    void fade (juce::Component& out, juce::Component& in);
    void tellListeners (const juce::Image& image);

    juce::CriticalSection m_lock;
    juce::String m_sPath;
    juce::Image m_imgLoaded;
    juce::Image m_imgPlaceholder, m_imgPlaceholderForListeners;
    juce::ImageButton m_picture, m_placeholder;
    std::unique_ptr<Riffolo::SimpleImageButton> m_pRemove;
    bool m_bShowingPicture = false;

    // One existing file of an accepted artwork kind.
    bool isAcceptableArtworkDrag (const juce::StringArray& files) const;

    friend struct FileImageComponentTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileImageComponent)
};
} // namespace Tessaro
