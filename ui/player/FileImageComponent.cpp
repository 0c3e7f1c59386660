/*
 * Shows the picture found in a file, loading it off the message thread. setFilePath stores the
 * path, fades to the placeholder and starts a timer; the timer starts the thread, and run reads
 * and decodes the file and leaves the result for handleAsyncUpdate, which shows it on the message
 * thread and tells the listeners. The path and the loaded image are shared between the two threads
 * and guarded by m_lock. ImportRestriction collects the file extensions that may supply artwork.
 */
#include "ui/player/FileImageComponent.h"

#include "audio/file/CImageFileReadBase.h"
#include "audio/file/CorvalleFileUtil.h"
#include "base/CHVLResource.h"
#include "base/CImageUtil.h"
#include "ui/toolkit/RFPicture.h"

namespace Tessaro
{
namespace
{
const char* const ImageFileExtensions[] { "jpg", "jpeg", "png" };

const ImportRestriction::AudioFormatInfo AudioFormatInfoList[] {
    { "WAV", { "wav" }, false },           { "BWF", { "wav" }, false },   { "AIFF", { "aif", "aiff" }, true },
    { "DSDIFF", { "dff" }, false },        { "DSF", { "dsf" }, true },    { "WSD", { "wsd" }, false },
    { "MP3", { "mp3" }, true },            { "MPEG", { "mp2" }, false },  { "WMA", { "wma" }, false },
    { "AAC", { "m4a" }, true },            { "ALAC", { "m4a" }, true },   { "FLAC", { "fla", "flac" }, true },
    { "CD", { nullptr }, false },
};

// One image serves the normal, over and down states, so the button does not react visibly to the
// mouse. It is scaled to the button with its proportions kept, which the corner computed in
// handleAsyncUpdate depends on.
void setButtonImage (juce::ImageButton& button, const juce::Image& image)
{
    button.setImages (false, true, true, image, 1.0f, {}, image, 1.0f, {}, image, 1.0f, {});
}
} // namespace

JUCE_IMPLEMENT_SINGLETON (ImportRestriction)

ImportRestriction::ImportRestriction()
{
    for (auto* ext : ImageFileExtensions)
        m_asArtworkExtensions.add (ext);
    // A row counts when it is both named here and flagged for artwork. The result is jpg, jpeg,
    // png, aif, aiff, dsf, m4a, fla, flac; m4a comes from AAC and ALAC but is added once.
    for (const char* name : { "WAV", "BWF", "AIFF", "DSDIFF", "DSF", "WSD", "AAC", "ALAC", "FLAC", "CD" })
        for (const auto& info : AudioFormatInfoList)
            if (juce::String (info.name) == name && info.artwork)
                for (auto* ext : info.extensions)
                {
                    // A null ends a row's extensions.
                    if (ext == nullptr)
                        break;
                    m_asArtworkExtensions.addIfNotAlreadyThere (ext);
                }
}

ImportRestriction::~ImportRestriction() { clearSingletonInstance(); }

FileImageComponent::FileImageComponent() : juce::Thread ("image loading thread")
{
    m_imgPlaceholder = Riffolo::Picture::Load ("ArtworkCommon");
    m_imgPlaceholderForListeners = Riffolo::Picture::Load ("ArtworkCommon");

    for (auto* button : { &m_picture, &m_placeholder })
    {
        button->setWantsKeyboardFocus (false);
        button->addListener (this);
        addAndMakeVisible (button);
    }
    setButtonImage (m_placeholder, m_imgPlaceholder);
    m_picture.setAlpha (0.0f);
    m_picture.setVisible (false);

    m_pRemove = std::make_unique<Riffolo::SimpleImageButton> ("ArtworkButtonRemove", Riffolo::Picture::Load ("ArtworkButtonRemove"), 3, 1, 2, 0,
                                                              0, 1.0f);
    m_pRemove->addListener (this);
    // As a child of the picture the remove button fades along with it.
    m_picture.addChildComponent (*m_pRemove);
    // Mouse events on a child do not reach this component by themselves. The false leaves out
    // nested children, so the remove button is registered separately.
    m_picture.addMouseListener (this, false);
    m_pRemove->addMouseListener (this, false);
}

FileImageComponent::~FileImageComponent()
{
    // The order matters: the timer could start another run, and the thread could trigger another
    // update, so each is stopped before what it sets off.
    stopTimer();
    stopThread (5000);
    cancelPendingUpdate();
    auto& animator = juce::Desktop::getInstance().getAnimator();
    animator.cancelAnimation (&m_picture, false);
    animator.cancelAnimation (&m_placeholder, false);
    m_picture.removeMouseListener (this);
    m_pRemove->removeMouseListener (this);
}

juce::String FileImageComponent::getFilePath() const
{
    const juce::ScopedLock lock (m_lock);
    return m_sPath;
}

juce::Image FileImageComponent::getLoadedImage() const
{
    const juce::ScopedLock lock (m_lock);
    return m_imgLoaded;
}

void FileImageComponent::fade (juce::Component& out, juce::Component& in)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    animator.fadeOut (&out, kFadeMs);
    animator.fadeIn (&in, kFadeMs);
}

void FileImageComponent::setFilePath (const juce::String& path)
{
    {
        const juce::ScopedLock lock (m_lock);
        // Setting the same path again does not reload the file. An empty path passes, so clearing
        // twice tells the listeners twice.
        if (m_sPath.isNotEmpty() && m_sPath == path)
            return;
        m_sPath = path;
    }
    m_bShowingPicture = false;
    fade (m_picture, m_placeholder);
    if (path.isNotEmpty())
    {
        // Setting another path restarts the delay, so a path replaced before it runs out is never
        // read.
        startTimer (kStartDelayMs);
    }
    else
    {
        m_pRemove->setVisible (false);
        // Listeners showing the last picture go back to the placeholder too.
        tellListeners (m_imgPlaceholderForListeners);
    }
}

bool FileImageComponent::isInterestedInFileDrag (const juce::StringArray&)
{
    // Nothing is done with a dropped file yet.
    return false;
}

bool FileImageComponent::isAcceptableArtworkDrag (const juce::StringArray& files) const
{
    if (files.size() != 1 || ! isEnabled())
        return false;
    const juce::File file (files[0]);
    if (! file.existsAsFile())
        return false;
    for (const auto& ext : ImportRestriction::getInstance()->getArtworkExtensions())
        if (file.hasFileExtension (ext))
            return true;
    return false;
}

void FileImageComponent::resized()
{
    m_picture.setBounds (getLocalBounds());
    m_placeholder.setBounds (getLocalBounds());
}

void FileImageComponent::mouseEnter (const juce::MouseEvent& e)
{
    // The remove button shows while the mouse is over a loaded picture.
    if (m_bShowingPicture && (e.eventComponent == &m_picture || e.eventComponent == m_pRemove.get()))
        m_pRemove->setVisible (true);
}

void FileImageComponent::mouseExit (const juce::MouseEvent& e)
{
    // Moving between the picture and the button on top of it also counts as leaving one of them.
    // The button is hidden only when the mouse has gone to neither, otherwise it would vanish on
    // the way to being clicked.
    const auto position = e.getEventRelativeTo (this).getPosition();
    auto* target = getComponentAt (position);
    const bool fromPicture = e.eventComponent == &m_picture && target != m_pRemove.get();
    const bool fromRemove = e.eventComponent == m_pRemove.get() && target != &m_picture;
    if (fromPicture || fromRemove)
        m_pRemove->setVisible (false);
}

void FileImageComponent::buttonClicked (juce::Button* button)
{
    if (button == m_pRemove.get())
    {
        m_pRemove->setVisible (false);
        setFilePath ({});
    }
}

void FileImageComponent::timerCallback()
{
    // The timer keeps running while an earlier load is busy and tries again at the next tick.
    // Stopping it here would lose the new path, since starting a running thread has no effect.
    if (isThreadRunning())
        return;
    stopTimer();
    startThread();
}

void FileImageComponent::run()
{
    // Works on one copy of the path, compared with the current one after decoding, so a picture is
    // not stored for a path that has been replaced.
    const auto path = getFilePath();
    juce::Image loaded;
    if (path.isNotEmpty())
    {
        std::unique_ptr<CImageFileReadBase> reader (CorvalleFileUtil::CreateImageFileReadObject (path.toWideCharPointer()));
        // A picture too large to decode safely shows as the placeholder, like one that fails to decode.
        if (reader != nullptr && reader->LoadImage() > 0 && reader->GetImagePtr() != nullptr)
            loaded = CImageUtil::DecodePicture (reader->GetImagePtr(), (size_t) reader->GetImageSize());
    }
    {
        const juce::ScopedLock lock (m_lock);
        // A path changed meanwhile is loaded by the next run.
        m_imgLoaded = path == m_sPath ? loaded : juce::Image();
    }
    // Components may be touched only on the message thread, so showing the result is left to
    // handleAsyncUpdate.
    triggerAsyncUpdate();
}

void FileImageComponent::handleAsyncUpdate()
{
    const auto picture = getLoadedImage();
    // The path is checked as well because it may have been cleared after the load finished.
    if (picture.isValid() && getFilePath().isNotEmpty())
    {
        setButtonImage (m_picture, picture);
        const float bw = (float) getWidth(), bh = (float) getHeight();
        const float w = (float) picture.getWidth(), h = (float) picture.getHeight();
        juce::Point<int> corner;
        // Finds the top right corner of the picture as fitted into the box. In a 200 x 200 box, a
        // 100 x 200 picture is narrower (20000 < 40000), has margins of 50 and gives (149, 0); a
        // 200 x 100 picture gives (200, 50).
        if (w * bh < bw * h)
            corner = { (int) (bw - (bw - w * bh / h) * 0.5f - 0.5f), 0 };
        else
            corner = { (int) bw, (int) ((bh - h * bw / w) * 0.5f + 0.5f) };
        m_pRemove->setTopRightPosition (corner.x, corner.y);
        m_bShowingPicture = true;
        fade (m_placeholder, m_picture);
        tellListeners (picture);
    }
    else
    {
        m_bShowingPicture = false;
        fade (m_picture, m_placeholder);
        tellListeners (m_imgPlaceholderForListeners);
        m_pRemove->setVisible (false);
    }
}

void FileImageComponent::tellListeners (const juce::Image& image)
{
    // Copies of a juce::Image share their pixels, so each listener gets a real duplicate and can
    // draw into it without changing the picture held here.
    CallListeners ([&image] (FileImageComponentListener& l) { l.fileImageComponentChanged (image.createCopy()); });
}
} // namespace Tessaro
