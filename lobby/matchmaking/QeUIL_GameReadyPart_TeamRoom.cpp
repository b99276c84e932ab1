/*
 * Draws the team prepare room, lets its owner invite or remove members, starts team matching and
 * holds the player back from leaving by accident. The network manager's room key and member list
 * are the shared state: UpdateData reads both and gives each slot a copy of one member, or
 * nothing. Awake binds the widgets that UpdateData later fills and installs the leave guard. Steps
 * that need consent go through Ask, whose callback runs once the player answers, so those
 * callbacks look up the socket, the part or the slot again at that moment.
 */
#include "lobby/matchmaking/QeUIL_GameReadyPart_TeamRoom.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "lobby/matchmaking/MatchingSocket.h"
#include "lobby/matchmaking/MatchingUserLeague.h"
#include "lobby/matchmaking/PartChildren.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_Chat_Matching.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/room/QeUIL_InviteFriend_Popup.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <utility>

namespace M = Varnholt::Model;

namespace
{

using part_children::Find;
using part_children::FindObject;
using part_children::SetActive;
using part_children::MyUserNum;

// Returns a pointer into the live member list, or null when the player is not in it. Use it at
// once and do not keep it: adding or erasing a member can leave it dangling.
const M::MatchingUser* MyEntry()
{
    const auto& members = QeNetworkManager::Instance().p_teamRoomUserList;
    const int64_t me = MyUserNum();
    const auto found = std::find_if(members.begin(), members.end(), [me](const auto& user) { return user.userNum == me; });
    return found != members.end() ? &*found : nullptr;
}

// Puts the value into the localized pattern. With the text "방 코드 : {0}" and the value "AB12" the
// result is "방 코드 : AB12". If formatting fails, the pattern itself is returned, so a bad
// translation still shows some text.
std::string Filled(std::string_view key, const std::string& value)
{
    const std::string pattern = LocalizationDB::Dynamic(key);
    return engine::TryFormat(pattern, value).value_or(pattern);
}

// Shows an OK/Cancel box and returns without waiting for the answer. Any answer other than OK runs
// nothing, and an empty callback is allowed.
void Ask(std::string message, std::optional<std::string> title, std::function<void()> onConfirm)
{
    ApiBox box;
    box.message = std::move(message);
    box.title = std::move(title);
    box.kind = ApiBoxKind::OK_CANCEL;
    box.handler = [onConfirm = std::move(onConfirm)](ApiBoxAnswer answer)
    {
        if (answer == ApiBoxAnswer::OK && onConfirm)
            onConfirm();
    };
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

void Tell(std::string message)
{
    ApiBox box;
    box.message = std::move(message);
    box.kind = ApiBoxKind::OK;
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

void CancelWaitingMatch()
{
    QeUIL_MatchingUI* indicator = QeUIL_MatchingUI::Current();
    if (indicator != nullptr && indicator->IsWaiting(false))
        indicator->CancelMatch();
}

} // namespace

// ---- One member slot ----

void QeUIL_GameReady_TeamRoom_Player_Item::Init(QeUIL_GameReadyPart_TeamRoom* part)
{
    _part = engine::Ref<QeUIL_GameReadyPart_TeamRoom>(part);
    engine::SceneObject* root = Owner();
    _infoTable = Find<engine::ui::UITable>(root, "Table_Info");
    // The title sprite and the nickname are looked up under the info table, and the rank number
    // under the rank icon, so these names have to stay nested that way in the layout.
    engine::SceneObject* table = _infoTable.Get() != nullptr ? _infoTable->Owner() : nullptr;
    _tournamentTitleSprite = FindObject(table, "Sprite_TournamentTitle");
    _nicknameLabel = Find<engine::ui::UILabel>(table, "Label");
    _crownObj = FindObject(root, "Sprite_Icon_Crown");
    _inviteIconObj = FindObject(root, "Sprite_Icon_Plus");
    _rankIconSprite = Find<engine::ui::UISprite>(root, "Sprite_Icon_Rank");
    _rankNumberIconSprite = Find<engine::ui::UISprite>(
        _rankIconSprite.Get() != nullptr ? _rankIconSprite->Owner() : nullptr, "Sprite_Icon_RankNumber");
    (void)QeUIButton::EventClick(root, [this] { OnClick_Btn(); });
}

// Returns the slot to its empty look with the "+" showing. Resetting the stored member matters as
// much as the widgets, because OnClick_Btn tells an invitation from a removal by that value alone.
void QeUIL_GameReady_TeamRoom_Player_Item::Clear()
{
    SetActive(_tournamentTitleSprite, false);
    if (engine::ui::UILabel* label = _nicknameLabel.Get())
        label->SetText("");
    if (engine::ui::UISprite* icon = _rankIconSprite.Get())
        icon->Owner()->SetActive(false);
    SetActive(_crownObj, false);
    SetActive(_inviteIconObj, true);
    _matchingUser.reset();
}

void QeUIL_GameReady_TeamRoom_Player_Item::SetData(const std::optional<M::MatchingUser>& user)
{
    // Clearing first means a slot that goes from one member to none, or to another, keeps nothing
    // of the previous one.
    Clear();
    if (!user)
        return;
    _matchingUser = user;
    if (engine::ui::UILabel* label = _nicknameLabel.Get())
        label->SetText(user->nickname);
    // The nickname label sits inside this table, so the layout is redone after the text has
    // changed.
    if (engine::ui::UITable* table = _infoTable.Get())
        table->Reposition();
    ShowMatchingUserLeague(_rankIconSprite.Get(), _rankNumberIconSprite.Get(), *user);
    SetActive(_crownObj, user->isHost);
    SetActive(_inviteIconObj, false);
}

void QeUIL_GameReady_TeamRoom_Player_Item::OnClick_Btn()
{
    QeUIL_GameReadyPart_TeamRoom* part = _part.Get();
    if (part == nullptr || !part->p_isOwner)
        return;
    if (!_matchingUser)
    {
        if (QeUIL_InviteFriend_Popup* popup = QeUIPopupManager::Instance().p_inviteFriend())
            popup->SetData();
        else
            QeLogger::LogError("[QeUIL_GameReady_TeamRoom_Player_Item] the friend invitation popup could not be made");
        return;
    }
    // The name is copied because the box stays open for a while and the slot may show somebody
    // else by the time the owner answers.
    const std::string nickname = _matchingUser->nickname;
    Ask(Filled("{0}(을)를 강퇴하시겠습니까?", nickname), LocalizationDB::Dynamic("알림"),
        [self = engine::Ref<QeUIL_GameReady_TeamRoom_Player_Item>(this), nickname]
        {
            MatchingSocket* socket = MatchingSocket::inst();
            if (socket == nullptr)
                return;
            // The removal callback finds the member by nickname and erases the entry from the
            // shared list before emptying the slot. If the name has already left the list, the
            // slot is not touched. The list is corrected even when the slot object no longer
            // exists.
            socket->UserBan(nickname,
                            [self, nickname]
                            {
                                auto& members = QeNetworkManager::Instance().p_teamRoomUserList;
                                const auto found = std::find_if(members.begin(), members.end(),
                                                                [&](const auto& user) { return user.nickname == nickname; });
                                if (found == members.end())
                                    return;
                                members.erase(found);
                                if (QeUIL_GameReady_TeamRoom_Player_Item* item = self.Get())
                                    item->Clear();
                            });
        });
}

// ---- The room ----

QeUIL_GameReadyPart_TeamRoom* QeUIL_GameReadyPart_TeamRoom::Current()
{
    // Both the current screen and the current part must match; a room part that exists but is not
    // shown gives null. The part is then taken from the screen's part list, keyed by the enum's
    // integer value.
    QeUIManager& ui = QeUIManager::Instance();
    if (ui.p_curUIScene() != QeE_UI_SCENE::L_GameReady || ui.p_curUIPart() != QeE_UI_PART::L_GameReady_TeamRoom)
        return nullptr;
    QeUIScene* screen = ui.GetSceneUI(QeE_UI_SCENE::L_GameReady);
    if (screen == nullptr)
        return nullptr;
    const auto found = screen->UIPartList.find(static_cast<int>(QeE_UI_PART::L_GameReady_TeamRoom));
    return found != screen->UIPartList.end() ? dynamic_cast<QeUIL_GameReadyPart_TeamRoom*>(found->second.Get())
                                             : nullptr;
}

void QeUIL_GameReadyPart_TeamRoom::Awake()
{
    engine::SceneObject* root = Owner();
    _roomCodeLabel = Find<engine::ui::UILabel>(root, "Label_RoomCode");
    _chat = Find<QeUIL_Chat_Matching>(root, "Chat");
    if (QeUIL_Chat_Matching* chat = _chat.Get())
        chat->Init();
    else
        QeLogger::LogError("[QeUIL_GameReadyPart_TeamRoom] no room chat \"Chat\" under {0}", root->Name());
    static constexpr std::array<std::string_view, kPlayerSlots> kSlotNames{"User_01", "User_02"};
    for (size_t i = 0; i < kPlayerSlots; ++i)
    {
        engine::SceneObject* slot = QeObjectFinder::FindChild(root, kSlotNames[i]);
        if (slot == nullptr)
        {
            // A missing slot is logged and its entry stays empty; UpdateData skips empty entries,
            // so the other slot still works.
            QeLogger::LogError("[QeUIL_GameReadyPart_TeamRoom] no member slot \"{0}\"", kSlotNames[i]);
            continue;
        }
        auto* item = slot->GetComponent<QeUIL_GameReady_TeamRoom_Player_Item>();
        if (item == nullptr)
            item = slot->AddComponent<QeUIL_GameReady_TeamRoom_Player_Item>();
        // Init has to come before Clear, since Clear works on the widgets that Init binds.
        item->Init(this);
        item->Clear();
        _playerItems[i] = engine::Ref<QeUIL_GameReady_TeamRoom_Player_Item>(item);
    }
    (void)QeUIButton::EventClick(root, "Btn_Close", [this] { OnClick_Btn_Close(); });
    InstallLeaveGuard();
}

QeUIL_GameReady* QeUIL_GameReadyPart_TeamRoom::Screen() const
{
    return dynamic_cast<QeUIL_GameReady*>(p_scene());
}

void QeUIL_GameReadyPart_TeamRoom::UpdateData()
{
    QeNetworkManager& network = QeNetworkManager::Instance();
    if (engine::ui::UILabel* label = _roomCodeLabel.Get())
        label->SetText(Filled("방 코드 : {0}", network.secretRoomKey));
    const M::MatchingUser* me = MyEntry();
    // The role is worked out again on each redraw and is false while the player has no entry. It
    // is set before UpdateButton runs, so anything reached from there sees the current role.
    p_isOwner = me != nullptr && me->isHost;
    if (QeUIL_GameReady* screen = Screen())
        screen->UpdateButton();
    // The slots show the other members, so the player's own entry is left out. With the list {me,
    // A}, others is {A}: User_01 shows A and User_02 gets nullopt and becomes an invite slot.
    // Entries beyond kPlayerSlots are not drawn.
    std::vector<M::MatchingUser> others;
    const int64_t myNum = MyUserNum();
    for (const M::MatchingUser& user : network.p_teamRoomUserList)
        if (user.userNum != myNum)
            others.push_back(user);
    for (size_t i = 0; i < kPlayerSlots; ++i)
        if (QeUIL_GameReady_TeamRoom_Player_Item* item = _playerItems[i].Get())
            item->SetData(i < others.size() ? std::optional<M::MatchingUser>(others[i]) : std::nullopt);
}

bool QeUIL_GameReadyPart_TeamRoom::IsAvailableStart() const
{
    return !QeNetworkManager::Instance().secretRoomKey.empty() && MatchingSocket::inst() != nullptr;
}

void QeUIL_GameReadyPart_TeamRoom::MatchingStart()
{
    if (!IsAvailableStart())
        return;
    // Socket and room key are read when this runs, not when it is created, because it may run
    // after a box has been open for some time.
    const auto start = []
    {
        if (MatchingSocket* socket = MatchingSocket::inst())
            socket->StartTeamMatching(QeNetworkManager::Instance().secretRoomKey);
    };
    // The confirmation is asked just when the list holds exactly one member and an immediate start
    // was not requested. With two members, matching starts straight away.
    if (p_isImmediatelyStart || QeNetworkManager::Instance().p_teamRoomUserList.size() != 1)
    {
        start();
        return;
    }
    Ask(LocalizationDB::Dynamic("LOBBY_START_READY_TEAM_SP_03"), std::nullopt, start);
}

void QeUIL_GameReadyPart_TeamRoom::OnClick_Btn_Close()
{
    // A player without an entry in the list has no room to leave, so no box appears. Otherwise the
    // owner and the other members are asked with different texts.
    const M::MatchingUser* me = MyEntry();
    if (me == nullptr)
        return;
    Ask(LocalizationDB::Dynamic(p_isOwner ? "HV_FM_022" : "HV_FM_021"), LocalizationDB::Dynamic("나가기"),
        [self = engine::Ref<QeUIL_GameReadyPart_TeamRoom>(this)]
        {
            if (QeUIL_GameReadyPart_TeamRoom* part = self.Get())
                part->Exit();
        });
}

void QeUIL_GameReadyPart_TeamRoom::Exit()
{
    // The flag is raised before the cancel, so a waiting notice that arrives while the cancel is
    // under way already finds it set.
    p_isExit = true;
    CancelWaitingMatch();
}

bool QeUIL_GameReadyPart_TeamRoom::CheckChangeScene(QeE_UI_SCENE target)
{
    // False lets the screen change go ahead. That covers staying on the game-ready screen, not
    // being in the room, the room part not being shown and team matching having been started. The
    // guard stays installed after the part closes, and the Current() check makes it let changes
    // through then.
    if (target == QeE_UI_SCENE::L_GameReady || MyEntry() == nullptr)
        return false;
    QeUIL_GameReadyPart_TeamRoom* part = Current();
    if (part == nullptr)
        return false;
    const MatchingSocket* socket = MatchingSocket::inst();
    if (socket != nullptr && socket->p_startTeamMatching)
        return false;
    // Going to the lobby offers to leave the room, while other targets just get a notice. Either
    // way the change is refused at once; confirming runs Exit and does not repeat the change here.
    if (target == QeE_UI_SCENE::L_Lobby)
        Ask(LocalizationDB::Dynamic("LOBBY_START_READY_TEAM_SP_01"), std::nullopt,
            [self = engine::Ref<QeUIL_GameReadyPart_TeamRoom>(part)]
            {
                if (QeUIL_GameReadyPart_TeamRoom* room = self.Get())
                    room->Exit();
            });
    else
        Tell(LocalizationDB::Dynamic("LOBBY_START_READY_TEAM_SP_02"));
    return true;
}

void QeUIL_GameReadyPart_TeamRoom::InstallLeaveGuard()
{
    QeUIManager::Instance().Hooks().checkChangeScene = [](QeE_UI_SCENE target) { return CheckChangeScene(target); };
}

void QeUIL_GameReadyPart_TeamRoom::_ChangePart()
{
    // Clears the mark of an earlier leave before matching can start, since the part may be shown
    // again after Exit.
    p_isExit = false;
    if (p_isImmediatelyStart)
        MatchingStart();
    if (QeUIL_GameReady* screen = Screen())
        screen->ActiveTabObj(false);
}

void QeUIL_GameReadyPart_TeamRoom::_ClosePart()
{
    // The immediate start lasts for one showing. Without this reset, the next _ChangePart would
    // start matching by itself.
    p_isImmediatelyStart = false;
    p_isOwner = false;
}

bool QeUIL_GameReadyPart_TeamRoom::_OnBack()
{
    // Back takes the same route as the close button, and true is returned even if no box was
    // shown.
    OnClick_Btn_Close();
    return true;
}
