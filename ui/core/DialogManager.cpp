/*
 * Turns each question or notice into a DialogRequest with texts looked up by key, hands it to the
 * presenter and maps the number that comes back to a bool or a Result. Most alerts differ only in
 * their keys and go through askYesNo, askThree or alertMessage, while askWithDontAskAgain adds a
 * stored preference that can answer without showing a window. The login and upload checks combine
 * these alerts with the current online user. That user and the login window come from two
 * replaceable functions held at file level, so the view layer has to install the login window
 * before a login can succeed.
 */
#include "ui/core/DialogManager.h"

#include "app/CRFUtilities.h"
#include "app/Preferences.h"
#include "base/CHVLResource.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFItemData.h"
#include "library/CRFLibUtilities.h"
#include "online/RiffoloOnlineAPI.h"
#include "ui/core/DialogPresenter.h"

namespace Riffolo
{
namespace
{
// While this is empty, onlineUser() asks the online client instead.
DialogManager::OnlineUserSource g_onlineUser;
DialogManager::LoginDialog g_loginDialog;

const char* const kConfirmation = "Confirmation";
const char* const kSettings = "Settings";

juce::String text (const char* key)
{
    return CHVLResource::Text (key);
}

// For texts whose line feeds are stored in a form that TranslateLinefeed has to convert before
// display.
juce::String textWithBreaks (const char* key)
{
    return CRFUtilities::TranslateLinefeed (text (key));
}

const juce::KeyPress kReturn (juce::KeyPress::returnKey);
const juce::KeyPress kEscape (juce::KeyPress::escapeKey);

// Takes the request by value, so the toggle state the presenter writes back is lost here. A caller
// that needs it must call the presenter directly with its own request.
int present (DialogRequest request)
{
    return DialogPresenter::Get().Present (request);
}

DialogManager::OnlineUser onlineUser()
{
    // An installed source replaces the client completely: even when it reports an invalid user,
    // the client is not asked.
    if (g_onlineUser)
        return g_onlineUser();
    auto* api = RiffoloOnlineAPI::get();
    auto* user = api != nullptr ? api->getUser() : nullptr;
    // No client and no user both give the default: not valid, with an empty name.
    if (user == nullptr)
        return {};
    return { user->isValid(), user->getUsername() };
}

bool isEffectType (const juce::String& type)
{
    return type == CRFLibUtilities::kTypeEffect || type == CRFLibUtilities::kTypeEffectEx
           || type == CRFLibUtilities::kTypeEffect300;
}

// The Vusk type counts as PSR here, so it shares the PSR overwrite question and its preference.
bool isPSRType (const juce::String& type)
{
    return type == CRFLibUtilities::kTypePSR || type == CRFLibUtilities::kTypePSR200
           || type == CRFLibUtilities::kTypePSR300 || type == CRFLibUtilities::kTypeVusk;
}

// A template because the current guitar and PSR items may have different pointer types. The cast
// is checked at run time, so a null item, or one that is not a CRFLibData, gives an empty name.
template <typename Item>
juce::String nameOf (Item* item)
{
    if (auto* node = dynamic_cast<CRFLibData*> (item))
        return node->GetName (true);
    return {};
}
} // namespace

void DialogManager::SetOnlineUserSource (OnlineUserSource source) { g_onlineUser = std::move (source); }

juce::String DialogManager::getOnlineUserName() { return onlineUser().username; }
void DialogManager::SetLoginDialog (LoginDialog dialog) { g_loginDialog = std::move (dialog); }

void DialogManager::alertMessage (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message)
{
    present ({ icon, title, message, { { text ("Common_Action_OK"), kConfirm, kReturn } }, {}, false, kConfirm });
}

// The results 1 and 2 are local to this call. Closing the window gives 2 as well, so only a press
// of Yes, or Return, answers true.
bool DialogManager::alertYesNo (const juce::String& title, const juce::String& message)
{
    return present ({ juce::MessageBoxIconType::QuestionIcon, title, message,
                      { { text ("Common_Action_Yes"), 1, kReturn }, { text ("Common_Action_No"), 2, kEscape } },
                      {}, false, 2 })
           == 1;
}

// The line-feed conversion applies to the message only; the title is shown as looked up.
bool DialogManager::askYesNo (const char* titleKey, const char* messageKey, bool lineBreaks)
{
    return alertYesNo (text (titleKey), lineBreaks ? textWithBreaks (messageKey) : text (messageKey));
}

// The two results passed in must differ from each other, from kCancel and from 0, or the caller
// can't tell the answers apart. For example, alertRequireRivEzaSave gets 4 for save, 8 for don't
// save and 2 for cancel or closing.
int DialogManager::askThree (juce::MessageBoxIconType icon, const char* titleKey, const char* messageKey,
                             const char* first, int firstResult, const char* second, int secondResult, bool lineBreaks)
{
    // As the framework's yes/no/cancel box: Return on the first button, Escape on the third.
    return present ({ icon, text (titleKey), lineBreaks ? textWithBreaks (messageKey) : text (messageKey),
                      { { text (first), firstResult, kReturn },
                        { text (second), secondResult, {} },
                        { text ("Common_Action_Cancel"), kCancel, kEscape } },
                      {}, false, kCancel });
}

// The preference holds 1 for "keep asking" and 0 for "don't ask". It defaults to true, so the
// question appears until the user turns it off.
int DialogManager::askWithDontAskAgain (const char* attribute, juce::MessageBoxIconType icon, const juce::String& title,
                                        const juce::String& message)
{
    auto* preferences = Preferences::GetInstance();
    // A question that is turned off counts as answered with OK, so callers go ahead exactly as if
    // the user had confirmed. Without preferences the question is always shown.
    if (preferences != nullptr && ! preferences->GetBoolAttribute (kConfirmation, kSettings, attribute, true))
        return kConfirm;

    DialogRequest request { icon, title, message,
                            { { text ("Common_Action_OK"), kConfirm, kReturn }, { text ("Common_Action_Cancel"), kCancel, kEscape } },
                            text ("AlertDialogWindow_DeletingItemOnList_DontAskMeAgainButton"), false, kCancel };
    // Goes to the presenter directly, not through present(), because the box's final state comes
    // back in this request.
    const int result = DialogPresenter::Get().Present (request);
    // The box is stored whatever button was pressed, so a ticked box turns the question off after
    // Cancel too.
    if (preferences != nullptr)
        preferences->SetAttribute (kConfirmation, kSettings, attribute, request.toggleTicked ? 0 : 1);
    return result == kConfirm ? kConfirm : kCancel;
}

// Button results here are 1 for registration, 2 for login and 3 for cancel, and they stay inside
// this method. Callers only learn whether the user ended up logged in.
bool DialogManager::alertLogin()
{
    // Removes every period from the label, so a text such as "Register..." appears on the button
    // as "Register".
    const auto registration = text ("Common_Action_UserRegistration").removeCharacters (".");
    const int result = present ({ juce::MessageBoxIconType::InfoIcon, {},
                                  textWithBreaks ("AlertDialogWindow_RequireUserRegistrationThenLogin_Message"),
                                  { { registration, 1, {} },
                                    { text ("Common_Action_Login"), 2, kReturn },
                                    { text ("Common_Action_Cancel"), 3, kEscape } },
                                  {}, false, 3 });
    if (result != 1 && result != 2)
        return false;
    // Both choices open the same login window. Registration passes the address of its page, while
    // plain login passes an empty string.
    const auto page = result == 1 ? text ("URL_RiffoloOnline_UserRegistrationPage") : juce::String();
    if (! g_loginDialog)
    {
        juce::Logger::writeToLog ("Riffolo: no login dialog installed");
        return false;
    }
    // The login window reports success as 0, so the comparison turns it into true; any other
    // number means not logged in.
    return g_loginDialog (page) == 0;
}

// Returns kOverwriteAndUpload (6), kSaveAsAndUpload (7) or kCancel (2). It only asks; the saving
// and uploading are left to the caller.
int DialogManager::alertBeforeUpload()
{
    return askThree (juce::MessageBoxIconType::InfoIcon, "AlertDialogWindow_SaveGuitarProgramBeforeUploadingOnRiffoloNET_Title",
                     "AlertDialogWindow_SaveGuitarProgramBeforeUploadingOnRiffoloNET_Message",
                     "AlertDialogWindow_SaveGuitarProgramBeforeUploadingOnRiffoloNET_OverwirteUploadButton",
                     kOverwriteAndUpload, "AlertDialogWindow_SaveGuitarProgramBeforeUploadingOnRiffoloNET_SaveAsUploadButton",
                     kSaveAsAndUpload, false);
}

void DialogManager::alertCannotUpload (const juce::String& itemName)
{
    alertMessage (juce::MessageBoxIconType::WarningIcon, itemName,
                  textWithBreaks ("AlertDialogWindow_ProgramIsCreatedByOtherUser_Message"));
}

// Also true, without a window, once the user has turned this warning off.
bool DialogManager::alertItemRemove()
{
    return askWithDontAskAgain ("ListItemDeleteWarning", juce::MessageBoxIconType::QuestionIcon,
                                text ("AlertDialogWindow_DeletingItemOnList_Title"),
                                text ("AlertDialogWindow_DeletingItemOnList_Message"))
           == kConfirm;
}

void DialogManager::alertItemNotCompatible()
{
    alertMessage (juce::MessageBoxIconType::WarningIcon, text ("AlertDialogWindow_IncompatibleProgram_Title"),
                  text ("AlertDialogWindow_IncompatibleProgram_Message"));
}

// With "Replace ***now?" and the name "Lead", the marker is at 8, the text after it is "now?" and
// the result is "Replace Lead now?" plus three line feeds. Without any "*" the whole message is
// kept and the name follows it. A single "*" with no "***" drops everything from that star on.
juce::String DialogManager::ComposeOverwriteMessage (const juce::String& message, const juce::String& name)
{
    const int marker = message.indexOf ("***");
    const auto after = marker >= 0 ? message.substring (marker + 3) : juce::String();
    return message.upToFirstOccurrenceOf ("*", false, false) + name + " " + after + "\n\n\n";
}

int DialogManager::alertItemOverwrite (const juce::String& itemType)
{
    // Only the two program kinds have a question to turn off; any other type is always asked.
    const char* attribute = nullptr;
    // Stays empty for other types, or when there is no effect manager or current program; the
    // message is then composed without a name.
    juce::String name;
    auto* effects = CRFEffectManager::GetInstance();
    // The item type selects the preference and which current program is named. The name is that of
    // the program now loaded, not of an item passed in.
    if (isEffectType (itemType))
    {
        attribute = "GuitarProgramOverwriteWarning";
        if (effects != nullptr)
            name = nameOf (effects->GetCurrentGuitarProgramItem());
    }
    else if (isPSRType (itemType))
    {
        attribute = "PSRProgramOverwriteWarning";
        if (effects != nullptr)
            name = nameOf (effects->GetCurrentPSRProgramItem());
    }

    const auto title = text ("AlertDialogWindow_OverwriteSaveConfirmation_Title");
    const auto message = ComposeOverwriteMessage (text ("AlertDialogWindow_OverwriteSaveConfirmation_Message"), name);
    // Both paths return only kConfirm or kCancel, so callers need not know which one ran.
    if (attribute != nullptr)
        return askWithDontAskAgain (attribute, juce::MessageBoxIconType::QuestionIcon, title, message);

    return present ({ juce::MessageBoxIconType::QuestionIcon, title, message,
                      { { text ("Common_Action_OK"), kConfirm, kReturn }, { text ("Common_Action_Cancel"), kCancel, kEscape } },
                      {}, false, kCancel })
                   == kConfirm
               ? kConfirm
               : kCancel;
}

// These yes/no questions return true only for Yes. The last argument says whether the message
// needs its line feeds converted, so it must match how that text is stored.
bool DialogManager::alertiTunesSync() { return askYesNo ("AlertiTunesSyncTitle", "AlertiTunesSyncMsg", true); }
bool DialogManager::alertAudioDeviceSelect() { return askYesNo ("DeviceAlertTitle", "DeviceAlertMsg", false); }
bool DialogManager::alertClearSong() { return askYesNo ("AlertClearSongTitle", "AlertClearSongMsg", false); }
bool DialogManager::alertAutoChangeReplacement()
{
    return askYesNo ("AlertAutoChangeReplaceTitle", "AlertAutoChangeReplaceMsg", false);
}
bool DialogManager::alertRequireSongSelect()
{
    return askYesNo ("alertRequireSongSelectTitle", "alertRequireSongSelectMsg", true);
}
bool DialogManager::alertAutoChangeSnapEffect()
{
    return askYesNo ("AlertAutoChangeSnapEffectTitle", "AlertAutoChangeSnapEffectMsg", true);
}
bool DialogManager::alertAutoChangeSnapPSR()
{
    return askYesNo ("AlertAutoChangeSnapPSRTitle", "AlertAutoChangeSnapPSRMsg", true);
}
bool DialogManager::alertAudioFileSelect()
{
    return askYesNo ("AlertDialogWindow_SongNotFound_Title", "AlertDialogWindow_SongNotFound_Message", false);
}
bool DialogManager::alertLibraryConvert() { return askYesNo ("AlertLibraryConvertTitle", "AlertLibraryConvertMsg", true); }
bool DialogManager::alertRivEzaFolderOpen()
{
    return askYesNo ("AlertRivEzaFolderOpenTitle", "AlertRivEzaFolderOpenMsg", true);
}

int DialogManager::alertRequireRivEzaSave()
{
    return askThree (juce::MessageBoxIconType::InfoIcon, "AlertRequireRivEzaSaveTitle", "AlertRequireRivEzaSaveMsg",
                     "Common_Action_Save", kSave, "DontSave", kDontSave, false);
}

// Returns kKeep (14), kClear (15) or kCancel (2). Test for each value, since all three are
// non-zero and would count as true.
int DialogManager::alertAutoChangeTakeover()
{
    return askThree (juce::MessageBoxIconType::InfoIcon, "AlertDeleteSeqDataTitle", "AlertDeleteSeqDataMsg", "Keep", kKeep,
                     "Clear", kClear, false);
}

// Returns kOverwrite (12), kDuplicate (13) or kCancel (2).
int DialogManager::alertDownloadItem()
{
    return askThree (juce::MessageBoxIconType::InfoIcon, "AlertDownloadItemTitle", "AlertDownloadItemMsg",
                     "AlertDialogWindow_DownloadFromRiffoloNET_Duplicate_OverwriteButton", kOverwrite,
                     "Common_Action_Duplicate", kDuplicate, false);
}

// Unlike in askYesNo, the title gets its line feeds converted too.
void DialogManager::alertNoOldLibrary()
{
    alertMessage (juce::MessageBoxIconType::InfoIcon, textWithBreaks ("AlertNoOldLibraryTitle"),
                  textWithBreaks ("AlertNoOldLibraryMsg"));
}

void DialogManager::alertNoAutoChangeSongsInOldLibrary()
{
    alertMessage (juce::MessageBoxIconType::InfoIcon, textWithBreaks ("AlertNoAutoChangeSongsInOldLibraryTitle"),
                  textWithBreaks ("AlertNoAutoChangeSongsInOldLibraryMsg"));
}

// Opens the login window straight away, without the question alertLogin asks first, and with no
// registration page.
bool DialogManager::showLoginDialog()
{
    // Calling an empty std::function throws, so this test has to come before the call.
    if (! g_loginDialog)
    {
        juce::Logger::writeToLog ("Riffolo: no login dialog installed");
        return false;
    }
    return g_loginDialog ({}) == 0;
}

// A user who is already valid never sees a window. With askToLogin false the check is silent,
// which suits callers that only want the state. After a login the window's own result is trusted
// and the user is not read again.
bool DialogManager::checkLogin (bool askToLogin)
{
    if (onlineUser().valid)
        return true;
    return askToLogin && alertLogin();
}

// The tests run in order: library item, valid user, edited buffer, author. Only a refusal because
// of the author can show an alert; the earlier refusals are silent even with showAlert, so callers
// who want a login prompt should use checkLogin first.
bool DialogManager::checkUpload (CRFItemData* item, bool showAlert, bool fromEditBuffer)
{
    auto* node = dynamic_cast<CRFLibData*> (item);
    if (node == nullptr)
        return false;
    const auto user = onlineUser();
    if (! user.valid)
        return false;

    // An edited buffer is the user's own work, but only when the item is the program being edited.
    if (fromEditBuffer)
        if (auto* effects = CRFEffectManager::GetInstance())
            if (auto* current = effects->GetCurrentGuitarProgramItem();
                current != nullptr && current->edited && dynamic_cast<CRFLibData*> (current) != nullptr
                && dynamic_cast<CRFLibData*> (current)->GetID() == node->GetID())
                return true;

    // An item without XML is treated like one without an author.
    const auto* xml = node->GetXml();
    const auto author = xml != nullptr ? xml->getStringAttribute ("Author") : juce::String();
    // Items with no author may be uploaded by any valid user. Otherwise the names must match
    // exactly, including case: "UserA" and "usera" count as different people.
    if (author.isEmpty() || author == user.username)
        return true;
    if (showAlert)
        alertCannotUpload (node->GetName (true));
    return false;
}
} // namespace Riffolo
