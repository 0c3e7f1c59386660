#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class CRFItemData;

namespace Riffolo
{
// Every modal question and notice of the application, built for the call and answered before it
// returns (through the DialogPresenter). Results of the three-button alerts come from one
// numbering; Escape or closing without a button gives kCancel. Message thread only; no state.
class DialogManager
{
public:
    enum Result
    {
        kConfirm = 1,
        kCancel = 2,
        kSave = 4,
        kOverwriteAndUpload = 6,
        kSaveAsAndUpload = 7,
        kDontSave = 8,
        kOverwrite = 12,
        kDuplicate = 13,
        kKeep = 14,
        kClear = 15
    };

    // The online user; the online client's unless another source is installed (tests).
    struct OnlineUser
    {
        bool valid = false;
        juce::String username;
    };
    using OnlineUserSource = std::function<OnlineUser()>;
    static void SetOnlineUserSource (OnlineUserSource source);
    // The online user's name from that source; empty when nobody is logged in.
    static juce::String getOnlineUserName();
    // The login window, installed by the view layer (the online client's) or a test; 0 when logged in.
    // Without one, asking to log in logs it and answers no.
    using LoginDialog = std::function<int (const juce::String& registrationPage)>;
    static void SetLoginDialog (LoginDialog dialog);

    static bool alertLogin();
    // The login window itself (Log In of the menu); true when the user is logged in after it.
    static bool showLoginDialog();
    static int alertBeforeUpload();
    static void alertCannotUpload (const juce::String& itemName);
    static bool alertItemRemove();
    static void alertItemNotCompatible();
    static int alertItemOverwrite (const juce::String& itemType);
    static bool alertiTunesSync();
    static bool alertYesNo (const juce::String& title, const juce::String& message);
    static bool alertAudioDeviceSelect();
    static bool alertClearSong();
    static bool alertAutoChangeReplacement();
    static bool checkLogin (bool askToLogin);
    static bool checkUpload (CRFItemData* item, bool showAlert, bool fromEditBuffer);
    static int alertRequireRivEzaSave();
    static bool alertRequireSongSelect();
    static bool alertAutoChangeSnapEffect();
    static bool alertAutoChangeSnapPSR();
    static bool alertAudioFileSelect();
    static int alertAutoChangeTakeover();
    static int alertDownloadItem();
    static bool alertLibraryConvert();
    static bool alertRivEzaFolderOpen();
    static void alertNoOldLibrary();
    static void alertNoAutoChangeSongsInOldLibrary();

    // A notice with one OK button (the application's other warnings use it too).
    static void alertMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message);

    // The overwrite question's text: the text before the first "*", the name, a space, the text after
    // the first "***", and room for the box below.
    static juce::String ComposeOverwriteMessage (const juce::String& text, const juce::String& name);

private:
    static int askThree (juce::MessageBoxIconType icon, const char* titleKey, const char* messageKey,
                         const char* first, int firstResult, const char* second, int secondResult, bool lineBreaks);
    static int askWithDontAskAgain (const char* attribute, juce::MessageBoxIconType icon, const juce::String& title,
                                    const juce::String& message);
    static bool askYesNo (const char* titleKey, const char* messageKey, bool lineBreaks);
};
} // namespace Riffolo
