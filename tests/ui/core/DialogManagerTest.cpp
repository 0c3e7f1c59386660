// The information alerts of the old-library conversion, over a presenter that records what is shown.
#include "base/CHVLResource.h"
#include "ui/core/DialogManager.h"
#include "ui/core/DialogPresenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using Riffolo::DialogManager;
using Riffolo::DialogPresenter;
using Riffolo::DialogRequest;

namespace
{
// Stands in for the screen: it keeps each request and answers at once, so an alert can be shown
// without a window or a user.
class RecordingPresenter : public DialogPresenter
{
public:
    int Present (DialogRequest& request) override
    {
        requests.push_back (request);
        // Answers as if the dialog had been dismissed.
        return request.dismissResult;
    }

    std::vector<DialogRequest> requests;
};
} // namespace

TEST (DialogManagerOldLibrary, InformationAlertsShowTheirTextsWithOneOkButton)
{
    // The expected texts are looked up through this same instance, so the test follows the wording
    // of the resources instead of repeating it.
    auto* resources = CHVLResource::CreateInstance();
    RecordingPresenter presenter;
    DialogPresenter::Set (&presenter);
    struct Case
    {
        std::function<void()> show;
        const char* titleKey;
        const char* messageKey;
    };
    const Case cases[] {
        { DialogManager::alertNoOldLibrary, "AlertNoOldLibraryTitle", "AlertNoOldLibraryMsg" },
        { DialogManager::alertNoAutoChangeSongsInOldLibrary, "AlertNoAutoChangeSongsInOldLibraryTitle",
          "AlertNoAutoChangeSongsInOldLibraryMsg" },
    };
    for (const auto& c : cases)
    {
        // Starts each case from nothing, so the count of one below belongs to this alert alone.
        presenter.requests.clear();
        c.show();
        ASSERT_EQ (presenter.requests.size(), 1u) << c.titleKey;
        const auto& shown = presenter.requests.front();
        EXPECT_EQ (shown.icon, juce::MessageBoxIconType::InfoIcon) << c.titleKey;
        // The resources write a line break as ##, so "A##B" has to arrive as two lines.
        EXPECT_EQ (shown.title, resources->GetLocalizedString (c.titleKey).replace ("##", "\n"));
        // Two empty strings would compare equal above, so the title must also have some text.
        EXPECT_TRUE (shown.title.isNotEmpty()) << c.titleKey << " has no text";
        EXPECT_EQ (shown.message, resources->GetLocalizedString (c.messageKey).replace ("##", "\n"));
        ASSERT_EQ (shown.buttons.size(), 1u) << c.titleKey;
        EXPECT_EQ (shown.buttons[0].text, resources->GetLocalizedString ("Common_Action_OK"));
        EXPECT_EQ (shown.buttons[0].key, juce::KeyPress (juce::KeyPress::returnKey));
    }
    // The presenter is a local variable, so its pointer is withdrawn before it goes out of scope.
    DialogPresenter::Set (nullptr);
    CHVLResource::DestroyInstance();
}
