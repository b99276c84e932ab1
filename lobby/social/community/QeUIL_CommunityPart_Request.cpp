/*
 * Shows the friend requests and game invitations a player has received and sends the player's
 * answers to the server. The list in QePlayerInfo::p_listReceiveRequests is the shared state:
 * server answers are written there first, and UpdateList then copies it into the scroll view. Each
 * row keeps its own copy of one request, and its buttons choose the call to send by request type.
 * Successful rejections and friend acceptances rewrite the stored list and bind the view again,
 * while an accepted invitation leads on to the game-ready screen. Answers arrive later, so their
 * handlers carry copied values instead of relying on the row.
 */
#include "lobby/social/community/QeUIL_CommunityPart_Request.h"

#include "data/text/lookups/PlayModeLookups.h"
#include "engine/ui/UIBoxCollider.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "lobby/social/community/CommunitySend.h"
#include "lobby/social/community/CommunityWidgets.h"
#include "lobby/social/community/QeUIL_Community.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CommunityApi.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>

using namespace community;
using RequestListResult = CommunityApi::RequestListResult;

namespace
{

// Looks the part up through the UI manager on each call, so answer handlers need no pointer to it.
// Gives null when there is no community screen.
QeUIL_CommunityPart_Request* RequestPart()
{
    QeUIL_Community* screen = QeUIManager::Instance().p_communityUI();
    return screen != nullptr ? screen->p_partRequest() : nullptr;
}

// Call this after changing the stored list, since the changes alone do not redraw anything.
// Without a community screen it does nothing, and the stored list keeps the change.
void UpdateRequestPart()
{
    if (QeUIL_CommunityPart_Request* part = RequestPart())
        part->UpdateList();
}

// Changes the stored list only. An index that is no longer there is harmless, so a request may
// already have gone by the time this runs.
void RemoveIndex(int64_t index)
{
    std::vector<RequestInformation>& list = QePlayerInfo::Instance().p_listReceiveRequests;
    std::erase_if(list, [index](const RequestInformation& r) { return r.index == index; });
}

// The received list becomes the answer's, newest first, without the answered request.
void ReplaceWithout(const std::shared_ptr<RequestListResult>& result, int64_t index)
{
    // The replacement has to come first: the answer may still hold the answered request, and
    // removing it beforehand would let the new list bring it back.
    ReplaceSorted(QePlayerInfo::Instance().p_listReceiveRequests, &result->userRequestList);
    RemoveIndex(index);
}

// None means that no particular multiplayer view fits; OpenReadyView then stops after the scene
// change.
QeUIL_GameReady::MultiPlayMode MultiPlayModeOf(PlayMode mode)
{
    switch (mode)
    {
    case PlayMode::HIDDEN:
        return QeUIL_GameReady::MultiPlayMode::Private;
    case PlayMode::TEAM:
        return QeUIL_GameReady::MultiPlayMode::Team_Together;
    case PlayMode::TEAM_PRIVATE:
        return QeUIL_GameReady::MultiPlayMode::Team_Private;
    default:
        return QeUIL_GameReady::MultiPlayMode::None;
    }
}

} // namespace

// ---- Texts ----

std::string RequestTypeExtension::GetTitle(RequestType type)
{
    switch (type)
    {
    case RequestType::GAME_INVITE:
        return LocalizationDB::Dynamic("HV_CM_008");
    case RequestType::FRIEND_ADD:
        return LocalizationDB::Dynamic("HV_CM_009");
    default:
        return {};
    }
}

// The param text is used for invitations only; a friend request ignores it. Other types give an
// empty label, as GetTitle does for the tag.
std::string RequestTypeExtension::GetLabel(RequestType type, const std::string& nickName,
                                           const std::string& param)
{
    switch (type)
    {
    case RequestType::GAME_INVITE:
        return LocalizationDB::StringFormat("HV_CM_010", nickName, param);
    case RequestType::FRIEND_ADD:
        return LocalizationDB::StringFormat("HV_CM_011", nickName);
    default:
        return {};
    }
}

// ---- One request ----

void QeUIL_Community_RequestItem::_Init()
{
    // A bound _desc marks the row as set up. SetData calls _Init on every bind, so this check
    // keeps the lookups and click handlers from being repeated.
    if (_desc.Get() != nullptr)
        return;
    engine::SceneObject* root = Owner();
    _desc = ComponentAt<engine::ui::UILabel>(root, "Label_Desc");
    _tag = ComponentAt<engine::ui::UILabel>(root, "Label_Tag");
    _time = ComponentAt<engine::ui::UILabel>(root, "Label_Time");
    const engine::Ref<QeUIL_Community_RequestItem> self(this);
    engine::SceneObject* yes = QeUIButton::EventClick(root, "Btn_Y",
                                                      [self]
                                                      {
                                                          if (auto* row = self.Get())
                                                              row->OnClick_Btn_Y();
                                                      });
    SetKeyText(yes, "Label", "HV_CM_003");
    engine::SceneObject* no = QeUIButton::EventClick(root, "Btn_N",
                                                     [self]
                                                     {
                                                         if (auto* row = self.Get())
                                                             row->OnClick_Btn_N();
                                                     });
    SetKeyText(no, "Label", "HV_CM_004");
}

void QeUIL_Community_RequestItem::SetData(const std::any& data)
{
    _Init();
    // Cleared before the type check, so data that is not a RequestInformation leaves the row
    // without a request. Both buttons then do nothing, and p_rows leaves the row out.
    _info.reset();
    const RequestInformation* info = DataAs<RequestInformation>(data);
    if (info == nullptr)
        return;
    _info = *info;
    // The mode name is worked out for friend requests too, but GetLabel drops it for them.
    SetText(_desc,
            RequestTypeExtension::GetLabel(info->requestType, info->senderNickname,
                                           PlayModeLookups::GetName(static_cast<PlayMode>(info->mode))));
    SetText(_time, ElapsedText(info->addDtm));
    SetText(_tag, RequestTypeExtension::GetTitle(info->requestType));
}

void QeUIL_Community_RequestItem::OnClick_Btn_Y()
{
    // _info is dereferenced unchecked in the four Request methods, so this check and the one in
    // OnClick_Btn_N are what make calling them valid. A request type other than the two below
    // sends nothing.
    if (!_info)
        return;
    if (_info->requestType == RequestType::FRIEND_ADD)
        RequestAcceptFriend();
    else if (_info->requestType == RequestType::GAME_INVITE)
        RequestAcceptInvite();
}

void QeUIL_Community_RequestItem::OnClick_Btn_N()
{
    if (!_info)
        return;
    if (_info->requestType == RequestType::FRIEND_ADD)
        RequestRejectFriend();
    else if (_info->requestType == RequestType::GAME_INVITE)
        RequestRejectInvite();
}

// Tells the player why accepting failed and takes the request out of the stored list once the box
// is answered, whichever button that was. With no message box the request stays. It works from the
// index alone, because the error handlers that call it do not capture the row.
void QeUIL_Community_RequestItem::AcceptErrorPopup(int64_t index, const std::string& msg)
{
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        return;
    box->ShowMessage(msg, QeE_MESSAGE_BOX_TYPE::OK,
                     [index](QeE_MESSAGE_BOX_CONFIRM_TYPE) { RemoveIndex(index); });
}

void QeUIL_Community_RequestItem::RequestAcceptFriend()
{
    // Copied now because the row may show another request when the answer comes; reading _info in
    // the handlers could then remove the wrong entry.
    const int64_t index = _info->index;
    Send<RequestListResult>(
        CommunityApi::AcceptAddFriend(OwnUserNum(), _info->sendUserNum),
        "QeUIL_Community_RequestItem.RequestAcceptFriend",
        [index](std::shared_ptr<RequestListResult> result)
        {
            ReplaceWithout(result, index);
            UpdateRequestPart();
        },
        [index](const RequestDelegateError& error)
        {
            const int32_t code = error.errorType;
            // This message needs the sender's nickname, which the handler did not capture, so it
            // is looked up in the stored list by index. If the entry has gone meanwhile, a text
            // that takes no name is used.
            if (code == 10155)
            {
                const std::vector<RequestInformation>& list = QePlayerInfo::Instance().p_listReceiveRequests;
                const auto found =
                    std::find_if(list.begin(), list.end(),
                                 [index](const RequestInformation& r) { return r.index == index; });
                AcceptErrorPopup(index, found != list.end() ? CodeText(10155, found->senderNickname)
                                                            : LocalizationDB::Dynamic("HV_CM_013"));
            }
            else if (code == 10152 || code == 10154 || code == 10156 || code == 10158)
                AcceptErrorPopup(index, CodeText(code));
            // Codes other than the five above get here without a popup, and the request stays in
            // the stored list.
            return ErrorLog::Logged;
        });
}

void QeUIL_Community_RequestItem::RequestRejectFriend()
{
    const int64_t index = _info->index;
    Send<RequestListResult>(
        CommunityApi::RejectAddFriend(OwnUserNum(), _info->sendUserNum),
        "QeUIL_Community_RequestItem.RequestRejectFriend",
        [index](std::shared_ptr<RequestListResult> result)
        {
            ReplaceWithout(result, index);
            UpdateRequestPart();
        },
        // Kept as the server's refusals have always been taken: the request leaves the stored
        // list only, and the row stays until the list is next bound.
        [index](const RequestDelegateError&)
        {
            RemoveIndex(index);
            return ErrorLog::Logged;
        });
}

// The server is told which invitation is meant by its matching key, whereas friend requests go by
// the sender's user number. The index serves only to find the entry in the local list.
void QeUIL_Community_RequestItem::RequestRejectInvite()
{
    const int64_t index = _info->index;
    Send<RequestListResult>(
        CommunityApi::RejectRoom(OwnUserNum(), _info->requestMatchingkey),
        "QeUIL_Community_RequestItem.RequestRejectInvite",
        [index](std::shared_ptr<RequestListResult> result)
        {
            ReplaceWithout(result, index);
            UpdateRequestPart();
        },
        [index](const RequestDelegateError&)
        {
            RemoveIndex(index);
            return ErrorLog::Logged;
        });
}

void QeUIL_Community_RequestItem::RequestAcceptInvite()
{
    // The whole request is copied, since the success handler still needs its matching key, region
    // and mode after the row may have been bound to something else.
    const RequestInformation request = *_info;
    Send<RequestListResult>(
        CommunityApi::AcceptRoom(OwnUserNum(), request.requestMatchingkey),
        "QeUIL_Community_RequestItem.RequestAcceptInvite",
        [request](std::shared_ptr<RequestListResult> result)
        {
            // The accepted entry stays in the stored list, and the list is not bound again: the
            // screen is left for the game-ready screen.
            ReplaceSorted(QePlayerInfo::Instance().p_listReceiveRequests, &result->userRequestList);
            // The room key, the invited flag and the region are stored before OpenReadyView, so
            // they are in place when the scene changes.
            QeNetworkManager::Instance().secretRoomKey = request.requestMatchingkey;
            QePlayerInfo& player = QePlayerInfo::Instance();
            player.p_Invited = true;
            player.p_invitationRegion = request.region;
            OpenReadyView(static_cast<PlayMode>(request.mode));
        },
        [index = request.index](const RequestDelegateError& error)
        {
            const int32_t code = error.errorType;
            // This case must be tested before the shared one below, which also takes 10161. While
            // IsReadyRoomProgress is set, 10161 only shows a message and the invitation is kept;
            // otherwise 10161 is handled like 10160, and the invitation is removed once the popup
            // is answered.
            if (code == 10161 && QeBroadcastManager::IsReadyRoomProgress)
            {
                if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
                    box->ShowMessageFromGameText("대기방이 가득 찼습니다", QeE_MESSAGE_BOX_TYPE::OK);
                return ErrorLog::Quiet;
            }
            if (code == 10160 || code == 10161)
                AcceptErrorPopup(index, LocalizationDB::Dynamic("HV_CM_012"));
            return ErrorLog::Logged;
        });
}

void QeUIL_Community_RequestItem::OpenReadyView(PlayMode playMode)
{
    // A dead character stops here, before the mode is checked or the scene changed. Having no
    // entered character at all does not stop the player.
    const std::optional<Varnholt::Model::Character>& entry = QePlayerInfo::Instance().p_enterCharacter;
    if (entry && entry->IsDead())
    {
        if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
            // The key holds a backslash and an "n", not a line break.
            box->ShowMessageFromGameText("회복 단계부터\\n출전이 가능합니다.", QeE_MESSAGE_BOX_TYPE::OK);
        return;
    }
    // The rest runs in the callback and captures only the mode, so it does not depend on the row
    // that started it.
    QeNetworkManager::Instance().CheckModeEnable(
        playMode,
        [playMode](bool enterable)
        {
            if (!enterable)
            {
                QeLogger::Log("[LobbyNormalPanel.OnClick] is not enterable.");
                return;
            }
            // Set only once the mode is known to be enterable, and before the scene change, so a
            // refused mode leaves the player's current one untouched.
            QePlayerInfo::Instance().p_PlayMode = playMode;
            QeUIManager& ui = QeUIManager::Instance();
            ui.ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_MultiPlay);
            // For example, PlayMode::TEAM gives Team_Together, which is passed to
            // ShowMultyPlayMode. A mode without a mapping gives None, and the player stays on the
            // multiplayer part just opened.
            const QeUIL_GameReady::MultiPlayMode mode = MultiPlayModeOf(playMode);
            if (mode == QeUIL_GameReady::MultiPlayMode::None)
                return;
            if (QeUIL_GameReady* ready = ui.p_gameReadyUI())
                ready->ShowMultyPlayMode(mode);
        });
}

// ---- The part ----

void QeUIL_CommunityPart_Request::Bind()
{
    // Both _ChangePart and UpdateList call Bind, so either may come first; the flag keeps the
    // lookups and the click handler to a single run.
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    _scrollView = ComponentAt<QeUIScrollView>(root, "ScrollView");
    _noData = engine::Ref<engine::SceneObject>(Child(root, "Label_NoData"));
    SetKeyText(root, "Label_NoData", "HV_CM_014");
    SetKeyText(root, "Label_Title", "HV_CM_007");
    const engine::Ref<QeUIL_CommunityPart_Request> self(this);
    _rejectAll = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(root, "Button_Delete",
                                                                         [self]
                                                                         {
                                                                             if (auto* part = self.Get())
                                                                                 part->OnClick_Btn_Delete();
                                                                         }));
    SetKeyText(_rejectAll.Get(), "Label", "HV_CM_054");
}

// Switches the button's collider, not the object, so the button itself is not hidden.
void QeUIL_CommunityPart_Request::EnableRejectAll(bool enabled)
{
    if (engine::SceneObject* button = _rejectAll.Get())
        if (auto* collider = button->GetComponent<engine::ui::UIBoxCollider>())
            collider->SetEnabled(enabled);
}

bool QeUIL_CommunityPart_Request::p_rejectAllEnabled() const
{
    const engine::SceneObject* button = _rejectAll.Get();
    const auto* collider = button != nullptr ? button->GetComponent<engine::ui::UIBoxCollider>() : nullptr;
    return collider != nullptr && collider->Enabled();
}

void QeUIL_CommunityPart_Request::_ChangePart()
{
    Bind();
    // The waiting state is set before sending, because doing it afterwards could overwrite what
    // UpdateList shows. If the request fails, the label stays on and the reject-all button stays
    // off.
    SetShown(_noData.Get(), true);
    EnableRejectAll(false);
    const engine::Ref<QeUIL_CommunityPart_Request> self(this);
    Send<RequestListResult>(
        CommunityApi::AllReceiveRequests(OwnUserNum()), "QeUIL_CommunityPart_Request._ChangePart",
        [self](std::shared_ptr<RequestListResult> result)
        {
            // The stored list is updated even if the part no longer exists; only the redraw
            // depends on it.
            ReplaceSorted(QePlayerInfo::Instance().p_listReceiveRequests, &result->userRequestList);
            if (auto* part = self.Get())
                part->UpdateList();
        },
        [](const RequestDelegateError&)
        {
            ShowListFailure();
            return ErrorLog::Logged;
        });
}

// Makes the view match the stored list. With no requests, the scroll view is hidden, reject-all is
// disabled and the no-data label appears; with three, all of that is reversed and three entries
// are handed to the view.
void QeUIL_CommunityPart_Request::UpdateList()
{
    Bind();
    const std::vector<RequestInformation>& requests = QePlayerInfo::Instance().p_listReceiveRequests;
    const bool any = !requests.empty();
    SetShown(_scrollView, any);
    EnableRejectAll(any);
    SetShown(_noData.Get(), !any);
    if (!any)
        return;
    // The view gets a fresh copy, so a later RemoveIndex on the stored list does not alter the
    // entries being displayed. They change only when UpdateList runs again.
    _shown = std::make_shared<std::vector<RequestInformation>>(requests);
    if (QeUIScrollView* view = _scrollView.Get())
        view->SetData(_shown, false);
}

// Nothing is sent until the player confirms with OK, and without a message box there is no way to
// confirm, so the click has no effect.
void QeUIL_CommunityPart_Request::OnClick_Btn_Delete()
{
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        return;
    const engine::Ref<QeUIL_CommunityPart_Request> self(this);
    box->ShowMessageFromGameText("HV_CM_055", QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                                 [self](QeE_MESSAGE_BOX_CONFIRM_TYPE confirm)
                                 {
                                     if (confirm != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                                         return;
                                     Send<RequestListResult>(
                                         CommunityApi::RejectAll(OwnUserNum()),
                                         "QeUIL_CommunityPart_Request.OnClick_Btn_Delete",
                                         [self](std::shared_ptr<RequestListResult>)
                                         {
                                             // The answer's list is not used: the player rejected them all.
                                             QePlayerInfo::Instance().p_listReceiveRequests.clear();
                                             // With the stored list now empty, this takes the
                                             // empty branch of UpdateList, which hides the rows
                                             // and disables the button.
                                             UpdateRequestPart();
                                         });
                                 });
}

// Inactive rows and rows without a request are skipped, so the result can be shorter than the
// view's item list. It is empty when there is no scroll view or the view gives no list.
std::vector<QeUIL_Community_RequestItem*> QeUIL_CommunityPart_Request::p_rows() const
{
    std::vector<QeUIL_Community_RequestItem*> rows;
    if (const QeUIScrollView* view = _scrollView.Get())
        for (QeUIL_Community_RequestItem* row : view->GetItemList<QeUIL_Community_RequestItem>().value_or(
                 std::vector<QeUIL_Community_RequestItem*>{}))
            if (row->Owner()->ActiveSelf() && row->p_info())
                rows.push_back(row);
    return rows;
}
