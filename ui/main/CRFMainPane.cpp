/*
 * Builds four child views, places them edge to edge and reacts to idle ticks, drags, overlay
 * changes and finished uploads. The views live in one array, and both the layout and the
 * dispatcher hand-over find them by position through the Get...View accessors. An upload result
 * travels as a number: the status is mapped, posted, and picked up by handleMessage, which opens
 * the matching alert. The pane is a listener of the view manager and the search manager from the
 * end of initialize until its destructor.
 */
#include "ui/main/CRFMainPane.h"

#include "base/CHVLMessage.h"
#include "engine/CRFAudioProcessor.h"
#include "engine/CRFEffectManager.h"
#include "library/CRFSearchManager.h"
#include "library/import/CRFAudioSuspension.h"
#include "ui/core/DialogManager.h"
#include "ui/core/GuiManager.h"
#include "ui/main/EditorView.h"
#include "ui/main/LocalizedText.h"
#include "ui/core/PlaceholderView.h"
#include "ui/main/SidebarView.h"
#include "ui/sidebar/HeaderView.h"
#include "ui/player/PlayerView.h"
#include "ui/toolkit/WindowRepaint.h"

namespace
{
using Riffolo::LocalizedText;
auto text = [] (const char* key) { return LocalizedText (key); };
} // namespace

CRFMainPane::CRFMainPane() : juce::Component (juce::String())
{
    initialize();
}

CRFMainPane::~CRFMainPane()
{
    // Either manager may not exist at this point, so each is looked up again and skipped when
    // null.
    if (auto* views = GuiManager::GetInstance())
        views->RemoveListener (this);
    if (auto* search = CRFSearchManager::GetInstance())
        search->RemoveListener (this);
    // The desktop's animator outlives this pane, so a fade still running on the sheet is dropped
    // where it stands, not moved to its end.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&m_sheet, false);
}

void CRFMainPane::initialize()
{
    setOpaque (true);
    juce::Component* header = nullptr;
    if (CRFEffectManager::GetInstance() != nullptr)
        header = new Riffolo::HeaderView();
    else
        header = new Riffolo::PlaceholderView ("HeaderView", "Header and level meters", 970, kHeaderHeight);
    // The order of the add calls is a contract: GetHeaderView to GetPlayerView read indexes 0 to
    // 3. The array owns the views and deletes them.
    m_apViews.add (header);
    m_apViews.add (new Riffolo::SidebarView());
    auto* editor = new Riffolo::EditorView();
    m_apViews.add (editor);
    auto* player = new Riffolo::PlayerView();
    m_apViews.add (player);
    player->initialize();
    editor->initialize();
    // The placeholder used without an effect manager is no HeaderView, so the cast gives null and
    // the step is skipped.
    if (auto* headerView = dynamic_cast<Riffolo::HeaderView*> (header))
        headerView->initialize();
    for (auto* view : m_apViews)
        addAndMakeVisible (view);

    m_sheet.setVisible (false);
    m_sheet.setAlpha (0.0f);
    addChildComponent (m_sheet);

    if (auto* views = GuiManager::GetInstance())
        views->AddListener (this);
    if (auto* search = CRFSearchManager::GetInstance())
        search->AddListener (this);
}

// Header, sidebar and editor supply their own height or width; the player takes what remains. For
// example, in 1200 by 800 with a header 40 high, a sidebar 250 wide and an editor 500 high, the
// editor starts at x 250 and is 950 wide, and the player starts at y 540 and is 260 high. All four
// views must exist before this runs.
void CRFMainPane::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int header = GetHeaderView()->getHeight();
    const int sidebar = GetSidebarView()->getWidth();
    const int editor = GetEditorView()->getHeight();

    GetHeaderView()->setBounds (0, 0, w, header);
    GetSidebarView()->setBounds (0, header, sidebar, editor);
    GetEditorView()->setBounds (sidebar, header, w - sidebar, editor);
    GetPlayerView()->setBounds (0, header + editor, w, h - header - editor);
    if (m_bOverlayShown)
        m_sheet.setBounds (0, 0, w, h);

    if (auto* views = GuiManager::GetInstance())
        views->setMainViewSize (w, h);
}

// Of the child views only the player is handed the dispatcher.
void CRFMainPane::setDispatcher (Riffolo::TaskDispatcher* dispatcher)
{
    Riffolo::TaskFirer::setDispatcher (dispatcher);
    if (auto* player = dynamic_cast<Riffolo::PlayerView*> (GetPlayerView()))
        player->setDispatcher (dispatcher);
}

void CRFMainPane::refresh()
{
    repaint();
    // Called directly because the layout must also be redone when the pane's own size has not
    // changed, for instance after a child took a new height.
    resized();
}

void CRFMainPane::setOverlayShown (bool shown)
{
    // Repeating the current state must not restart the fade.
    if (shown == m_bOverlayShown)
        return;
    // Set before refresh, whose resized call reads it to decide whether the sheet follows the
    // pane's size.
    m_bOverlayShown = shown;
    auto& animator = juce::Desktop::getInstance().getAnimator();
    if (shown)
    {
        m_sheet.setBounds (getLocalBounds());
        m_sheet.toFront (false);
        animator.fadeIn (&m_sheet, kOverlayFadeMs);
    }
    else
    {
        animator.fadeOut (&m_sheet, kOverlayFadeMs);
    }
    refresh();
}

// Code that clears m_bProcessEnabled without holding a CRFAudioSuspension finds it set again after
// the next call.
void CRFMainPane::guiIdle200()
{
    // An import or a rip that holds the audio silent keeps it so until it lets go.
    if (auto* processor = CRFAudioProcessor::GetInstance())
        if (! processor->m_bProcessEnabled.load() && ! CRFAudioSuspension::IsAnyHeld())
            processor->m_bProcessEnabled = true;
}

void CRFMainPane::dragOperationEnded (const juce::DragAndDropTarget::SourceDetails&)
{
    // Runs after the current callback has returned; the lambda captures nothing, so it does not
    // depend on this pane still existing.
    juce::MessageManager::callAsync ([] { Riffolo::RepaintWindowsWhenStill(); });
}

int CRFMainPane::GetUploadMessage (int status) noexcept
{
    switch (status)
    {
        case 201: return kUploadOK;
        case 401: return kUploadUnauthorized;
        case 400: return kUploadBadRequest;
        default: return kUploadServerNotFound;
    }
}

void CRFMainPane::OnRFUploadFinished (CRFSearchManager*, int status)
{
    // The message queue takes ownership of the message. A status of 401, for example, arrives in
    // handleMessage as kUploadUnauthorized.
    postMessage (new CHVLMessage (GetUploadMessage (status), 0, 0, nullptr));
}

void CRFMainPane::handleMessage (const juce::Message& message)
{
    const auto* posted = dynamic_cast<const CHVLMessage*> (&message);
    if (posted == nullptr)
        return;
    switch (posted->m_iID)
    {
        case kUploadOK: ShowAlertDialogUploadOK(); break;
        case kUploadUnauthorized: ShowAlertDialogUploadUnauthorized(); break;
        case kUploadServerNotFound: ShowAlertDialogUploadSeverNotFound(); break;
        case kUploadBadRequest: ShowAlertDialogUploadBadRequest(); break;
        default: break;
    }
}

void CRFMainPane::ShowAlertDialogUploadOK()
{
    Riffolo::DialogManager::alertMessage (juce::MessageBoxIconType::InfoIcon,
                                          text ("AlertDialogWindow_ProgramUploadedOnRiffoloNET_Title"),
                                          text ("AlertDialogWindow_ProgramUploadedOnRiffoloNET_Message"));
}

void CRFMainPane::ShowAlertDialogUploadUnauthorized()
{
    Riffolo::DialogManager::alertMessage (juce::MessageBoxIconType::WarningIcon,
                                          text ("AlertDialogWindow_RiffoloNETUnauthorized_Title"),
                                          text ("AlertDialogWindow_RiffoloNETUnauthorized_Message"));
}

// A server that did answer, say with 500, also ends in this alert, because GetUploadMessage has no
// case for it.
void CRFMainPane::ShowAlertDialogUploadSeverNotFound()
{
    Riffolo::DialogManager::alertMessage (juce::MessageBoxIconType::WarningIcon,
                                          text ("AlertDialogWindow_RiffoloNETConnectionProblem_Title"),
                                          text ("AlertDialogWindow_RiffoloNETConnectionProblem_Message"));
}

void CRFMainPane::ShowAlertDialogUploadBadRequest()
{
    Riffolo::DialogManager::alertMessage (juce::MessageBoxIconType::WarningIcon,
                                          text ("AlertDialogWindow_RiffoloNETBadRequest_Title"),
                                          text ("AlertDialogWindow_RiffoloNETBadRequest_Message"));
}
