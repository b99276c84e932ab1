/*
 * Lists the friends who can still be invited into the current room, sends the invitations and
 * shares the room code. Opening the popup requests the friend list; the answer leads to Fill,
 * which drops friends already in the room and hands the rest to the scroll view, whose rows bind
 * one friend each. Rows and popup meet in QePlayerInfo: Fill reads the friends there, and a row
 * records and reads sent invitations there, so the marker survives rebinding. Clicks and request
 * answers go through Refs, since a row or the popup may be gone by then.
 */
#include "lobby/room/QeUIL_InviteFriend_Popup.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/TessAndroidLibsBridge.h"
#include "data/GameDB.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "model/records/LeagueExtension.h"
#include "model/records/PlayMode.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CommunityApi.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>
#include <unordered_set>

namespace M = Varnholt::Model;

namespace
{

// Accepts a null parent, logged as "?", so a lookup under an object that was itself not found ends
// in an empty Ref.
template <class T> engine::Ref<T> ComponentUnder(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* object = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr;
    if (object == nullptr)
    {
        QeLogger::LogError("Not found child in " + (parent != nullptr ? parent->Name() : std::string("?")) + " : " +
                           std::string(name));
        return {};
    }
    return engine::Ref<T>(object->GetComponent<T>());
}

void SetShown(engine::SceneObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

void SetLabelUnder(engine::SceneObject* parent, std::string_view name, const std::string& text)
{
    if (engine::ui::UILabel* label = ComponentUnder<engine::ui::UILabel>(parent, name).Get())
        label->SetText(text);
}

// Who is in the room already: the team room's members in a queued team match's prepare room,
// else the players of the waiting room.
std::unordered_set<int64_t> UsersInRoom(PlayMode mode)
{
    // Stays empty when the mode is not TEAM and there is no waiting screen; Fill then lists every
    // friend.
    std::unordered_set<int64_t> users;
    if (mode == PlayMode::TEAM)
    {
        for (const M::MatchingUser& member : QeNetworkManager::Instance().p_teamRoomUserList)
            users.insert(member.userNum);
    }
    else if (QeUIL_GameWaiting* waiting = QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>())
    {
        for (const auto& character : waiting->p_joinedUserCharacters())
            if (character != nullptr)
                users.insert(character->userNum);
    }
    return users;
}

bool IsInvited(int64_t friendUserNum)
{
    const std::vector<int64_t>& invited = QePlayerInfo::Instance().p_listInvitedFriends;
    return std::find(invited.begin(), invited.end(), friendUserNum) != invited.end();
}

} // namespace

// ---- One friend ----

void QeUIL_InviteFrined_Item::_Init()
{
    engine::SceneObject* root = Owner();
    // Rows are initialised again before each binding; the widgets are found once.
    if (_nicknameLabel.Get() != nullptr)
        return;
    _tournamentTitleSprite = ComponentUnder<engine::ui::UISprite>(root, "Sprite_TournamentTitle");
    // The guard above tests this handle, so once it is bound a later _Init neither searches again
    // nor attaches the click handler a second time.
    _nicknameLabel = ComponentUnder<engine::ui::UILabel>(root, "Label_Nickname");
    _leagueIconSprite = ComponentUnder<engine::ui::UISprite>(root, "Sprite_League");
    _leagueNumberSprite = ComponentUnder<engine::ui::UISprite>(root, "Sprite_LeagueNumber");
    _invitingObj = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "Sprite_Inviting"));
    const engine::Ref<QeUIL_InviteFrined_Item> self(this);
    engine::SceneObject* invite = QeUIButton::EventClick(
        root, "Btn_Invite",
        [self]
        {
            if (QeUIL_InviteFrined_Item* row = self.Get())
                row->OnClick_Btn_Invite();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
    SetLabelUnder(invite, "Label", LocalizationDB::Dynamic("초대"));
    SetLabelUnder(_invitingObj.Get(), "Label", LocalizationDB::Dynamic("HV_FM_008"));
}

void QeUIL_InviteFrined_Item::ShowInviting(bool shown)
{
    SetShown(_invitingObj.Get(), shown);
}

// Clears the whole row before looking at the data, because rows are reused: a friend without a
// title must not inherit the previous friend's, and data of another type must leave no old friend
// to invite.
void QeUIL_InviteFrined_Item::SetData(const std::any& data)
{
    engine::ui::UISprite* title = _tournamentTitleSprite.Get();
    SetShown(title != nullptr ? title->Owner() : nullptr, false);
    ShowInviting(false);
    if (engine::ui::UILabel* nickname = _nicknameLabel.Get())
        nickname->SetText(std::string());
    for (engine::ui::UISprite* sprite : {_leagueIconSprite.Get(), _leagueNumberSprite.Get()})
        if (sprite != nullptr)
            sprite->SetSpriteName(std::string());
    _friendInformation.reset();
    const FriendInformation* info = DataAs<FriendInformation>(data);
    if (info == nullptr)
        return;
    _friendInformation = *info;

    const ResearcherTitleType* researcherTitle =
        GameDB::product != nullptr ? GameDB::product->FindResearcherTitle(info->researcherTitleCode) : nullptr;
    // Needs a title with code 1 or higher; code 0 or an unknown code leaves the sprite hidden, as
    // set above.
    if (title != nullptr && researcherTitle != nullptr && researcherTitle->p_code >= 1)
    {
        title->SetSpriteName(researcherTitle->p_texture);
        SetShown(title->Owner(), true);
    }
    if (engine::ui::UILabel* nickname = _nicknameLabel.Get())
        nickname->SetText(info->nickname);
    // A friend still in placement shows the league-0 icon; the tier mark keeps the league value.
    if (engine::ui::UISprite* icon = _leagueIconSprite.Get())
        icon->SetSpriteName(M::LeagueExtension::GetIconName(info->isBatch ? M::League::NONE : info->league));
    if (engine::ui::UISprite* tier = _leagueNumberSprite.Get())
        tier->SetSpriteName(GameDB::league != nullptr ? GameDB::league->GetLevelMarkSprite(info->league)
                                                      : std::string());
    // Read from the shared list, not from the row, so a friend who is bound to another row later
    // still shows the marker.
    ShowInviting(IsInvited(info->friendUserNum));
}

void QeUIL_InviteFrined_Item::OnClick_Btn_Invite()
{
    if (!_friendInformation)
        return;
    // Copied now because the row can be bound to another friend before the answer comes.
    const int64_t friendUserNum = _friendInformation->friendUserNum;
    const engine::Ref<QeUIL_InviteFrined_Item> self(this);
    // The request answers a repeated invitation with its own box and calls back once it is closed.
    CommunityApi::RequestInviteRoom(friendUserNum,
                                    [self, friendUserNum](const engine::json::Value&)
                                    {
                                        // Recorded even when the row is gone, so the next binding
                                        // of this friend shows the marker.
                                        std::vector<int64_t>& invited = QePlayerInfo::Instance().p_listInvitedFriends;
                                        // Keeps one entry per friend when the same invitation is
                                        // answered twice.
                                        if (!IsInvited(friendUserNum))
                                            invited.push_back(friendUserNum);
                                        // The row may show another friend by now.
                                        QeUIL_InviteFrined_Item* row = self.Get();
                                        // If the invitation went to friend 7 and the row shows
                                        // friend 9 when the answer arrives, 7 is in the list but
                                        // this row's marker is left alone.
                                        if (row != nullptr && row->_friendInformation &&
                                            row->_friendInformation->friendUserNum == friendUserNum)
                                            row->ShowInviting(true);
                                    });
}

// ---- The popup ----

void QeUIL_InviteFriend_Popup::_Awake()
{
    engine::SceneObject* root = Owner();
    SetLabelUnder(root, "Label_Title", LocalizationDB::Dynamic("HV_FM_004"));
    SetLabelUnder(root, "Lable_Title_RoomInfo", LocalizationDB::Dynamic("HV_FM_005"));
    _roomCodeLabel = ComponentUnder<engine::ui::UILabel>(root, "Label_RoomCode");
    _friendListTitleLabel = ComponentUnder<engine::ui::UILabel>(root, "Label_Title_FriendList");
    const engine::Ref<QeUIL_InviteFriend_Popup> self(this);
    (void)QeUIButton::EventClick(
        root, "Btn_Share",
        [self]
        {
            if (QeUIL_InviteFriend_Popup* popup = self.Get())
                popup->OnClick_Btn_Share();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
    // Kept as the object rather than its label, since ShowEmptyMessage switches the whole object
    // on and off.
    _emptyMsgObj = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "Label_EmptyMsg"));
    SetLabelUnder(root, "Label_EmptyMsg", LocalizationDB::Dynamic("HV_FM_012"));
    _scrollView = ComponentUnder<QeUIScrollView>(root, "ScrollView");
}

void QeUIL_InviteFriend_Popup::Start()
{
    // The rows come from "UIL_InviteFriend_Item", which the layout names as the view's row template.
    if (QeUIScrollView* view = _scrollView.Get(); view != nullptr && view->ItemTemplate() == nullptr)
        QeLogger::LogError("[QeUIL_InviteFriend_Popup] the friend list has no row template");
    // Shown until Fill has a list to judge by.
    ShowEmptyMessage(true);
}

void QeUIL_InviteFriend_Popup::ShowEmptyMessage(bool shown)
{
    SetShown(_emptyMsgObj.Get(), shown);
}

void QeUIL_InviteFriend_Popup::_SetData(const std::any&)
{
    // The result passed to the callback is ignored: Fill reads p_listFriends from QePlayerInfo,
    // which therefore has to be up to date when the callback runs.
    const engine::Ref<QeUIL_InviteFriend_Popup> self(this);
    // A failed request shows its own box and leaves the popup as it was.
    CommunityApi::RequestAllFriends(
        [self](std::shared_ptr<CommunityApi::FriendListResult>)
        {
            if (QeUIL_InviteFriend_Popup* popup = self.Get())
                popup->Fill();
        });
}

// Rebuilds the room code, title, empty message and rows from the current state. With five friends
// of whom two are in the room, three are listed, the title is given 3 and the empty message is
// hidden; with all five in the room the count is 0 and the message shows.
void QeUIL_InviteFriend_Popup::Fill()
{
    if (engine::ui::UILabel* code = _roomCodeLabel.Get())
        code->SetText(LocalizationDB::StringFormat("HV_FM_006", QeNetworkManager::Instance().secretRoomKey));
    const std::unordered_set<int64_t> inRoom = UsersInRoom(QePlayerInfo::Instance().p_PlayMode);
    // A new vector each time, as the scroll view may still hold the previous one and would
    // otherwise see it change underneath its rows.
    auto shown = std::make_shared<std::vector<FriendInformation>>();
    for (const FriendInformation& info : QePlayerInfo::Instance().p_listFriends)
        if (!inRoom.contains(info.friendUserNum))
            shown->push_back(info);
    _friendInformationList = shown;
    if (engine::ui::UILabel* title = _friendListTitleLabel.Get())
        title->SetText(LocalizationDB::StringFormat("HV_CM_016", static_cast<int64_t>(shown->size())));
    ShowEmptyMessage(shown->empty());
    // Handed over as a shared pointer to const, so the view shares ownership of the list but
    // cannot alter it through this pointer.
    if (QeUIScrollView* view = _scrollView.Get())
        view->SetData(std::shared_ptr<const std::vector<FriendInformation>>(shown), false);
}

void QeUIL_InviteFriend_Popup::_Close()
{
    // The popup is reused, so its next opening starts with the message up until Fill decides anew.
    ShowEmptyMessage(true);
}

void QeUIL_InviteFriend_Popup::OnClick_Btn_Share()
{
    // Stays empty for modes not listed below; they share with an empty subject, and no text is
    // looked up for them.
    std::string subjectKey;
    switch (QePlayerInfo::Instance().p_PlayMode)
    {
    case PlayMode::HIDDEN:
    case PlayMode::TEAM_PRIVATE:
        subjectKey = "HV_FM_011_1";
        break;
    case PlayMode::TEAM:
        subjectKey = "HV_FM_010_1";
        break;
    default:
        break;
    }
    const std::string subject = subjectKey.empty() ? std::string() : LocalizationDB::Dynamic(subjectKey);
    TessAndroidLibsBridge* bridge = TessAndroidLibsBridge::Instance();
    // Without a bridge the tap is logged and has no further effect.
    if (bridge == nullptr)
    {
        QeLogger::LogError("[QeUIL_InviteFriend_Popup] no platform bridge: the room code is not shared");
        return;
    }
    bridge->Share(LocalizationDB::Dynamic("친구에게 방코드 전송"), subject,
                  LocalizationDB::StringFormat("입장코드: {0}", QeNetworkManager::Instance().secretRoomKey));
}
