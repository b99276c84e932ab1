/*
 * Decides what the signed-in player may do in a waiting room: whether they own it, which of the
 * invite, AI and start buttons show or react, and what the room information says.
 * AwakeRoomControls comes first, since it finds the objects and ties presses to the click
 * handlers; ClearRoomControls resets them for the next room. Ownership arrives through SetObserver
 * for a host who watches, or through CheckOwnerBtn from the roster's host flag, and both settle
 * the buttons in ActiveOwner. Presses on the AI and start buttons go to Ingame_Socket, whose
 * answer comes later, so the buttons are locked in the meantime.
 */
#include "lobby/room/QeUIL_GameWaiting.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/room/QeUIL_Chat.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"
#include "lobby/room/QeUIL_InviteFriend_Popup.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/MatchEnums.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{

constexpr double kLoadingSeconds = 10.0;

// User number 0 counts as nobody, so an unset number never matches, not even a signed-in record
// that itself holds 0. With no user record the answer is false.
bool IsSignedIn(int64_t userNum)
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return userNum != 0 && user != nullptr && user->userNum == userNum;
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(shown);
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* target = label.Get())
        target->SetText(text);
}

// Tolerates a null parent and a missing child, so callers can chain lookups without checks; the
// result is null in both cases, and SetText then does nothing.
engine::ui::UILabel* LabelUnder(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* object = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr;
    return object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
}

// A text row with a broken pattern shows as it is rather than not at all.
std::string RoomCodeText(const std::string& code)
{
    const std::string pattern = LocalizationDB::Dynamic("방 코드 : {0}");
    // With the key itself as the pattern, code "AB12" gives "방 코드 : AB12".
    return engine::TryFormat(pattern, code).value_or(pattern);
}

bool IsBroadcastReadyRoomInProgress()
{
    return static_cast<bool>(QeBroadcastManager::IsReadyRoomProgress);
}

// Applies `apply(index, cell)` to every cell of the list the mode shows: the two-team part's in
// team modes, else the list part's.
template <class Apply> void ForEachShownCell(QeUIL_GameWaiting& screen, PlayMode mode, Apply apply)
{
    // The lambda is generic so that one body serves both kinds of part; a null part means no calls
    // at all.
    auto visit = [&](auto* part)
    {
        if (part == nullptr)
            return;
        size_t index = 0;
        for (const auto& cell : part->p_joinedUserItems())
        {
            if (cell)
                apply(index, *cell);
            // The index counts empty slots too, so it stays the cell's position in the part: for
            // {a, empty, b} the calls get 0 and 2.
            ++index;
        }
    };
    if (PlayModeExtension::IsTeamMode(mode))
        visit(screen.p_partTeam());
    else
        visit(screen.p_partNormal());
}

} // namespace

// ---- Set-up ----

void QeUIL_GameWaiting::AwakeRoomControls()
{
    engine::SceneObject* root = Owner();
    // Objects that are not found stay as empty references. The helpers check for that, so a layout
    // without one of them loses that element and the rest of the screen goes on working.
    _observerOwnerObj = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "Sprite_ObserverOwner"));
    if (_observerOwnerObj.Get() == nullptr)
        QeLogger::LogError("Not found child in " + Name() + " : Sprite_ObserverOwner");
    _observerOwenerNicknameLabel = LabelUnder(_observerOwnerObj.Get(), "Label_Nickname");
    engine::SceneObject* roomInfo = QeObjectFinder::FindChild(root, "RoomInfo");
    if (roomInfo == nullptr)
        QeLogger::LogError("Not found child in " + Name() + " : RoomInfo");
    // A missing RoomInfo is logged once above; both labels then come out null through LabelUnder.
    _roomInfoDescLabel = LabelUnder(roomInfo, "Label_Desc");
    _roomInfoRoomCodeLabel = LabelUnder(roomInfo, "Label_RoomCode");
    _broadcastRewardObj = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "BroadcastReward"));

    const engine::Ref<QeUIL_GameWaiting> self(this);
    // Finds one button by name, binds its press, stores the object and widget in the slot and sets
    // the caption. The object is kept for showing and hiding, the widget for enabling.
    auto wire = [&](RoomButton& slot, const char* name, const char* labelKey, void (QeUIL_GameWaiting::*press)())
    {
        engine::SceneObject* object = QeUIButton::EventClick(
            root, name,
            [self, press]
            {
                // The handler holds a reference rather than a bare pointer, so a press that
                // arrives when the screen can no longer be resolved is dropped.
                if (QeUIL_GameWaiting* screen = self.Get())
                    (screen->*press)();
            },
            QeE_SOUND_FX_TYPE::UI_BTN);
        slot.object = engine::Ref<engine::SceneObject>(object);
        slot.button = engine::Ref<QeUIButton>(object != nullptr ? object->GetComponent<QeUIButton>() : nullptr);
        if (engine::ui::UILabel* label = LabelUnder(object, "Label"))
            label->SetText(LocalizationDB::Dynamic(labelKey));
    };
    wire(_inviteBtn, "Button_Invite", "초대", &QeUIL_GameWaiting::OnClick_Btn_Invite);
    wire(_inviteAIBtn, "Button_InviteAI", "AI초대", &QeUIL_GameWaiting::OnClick_Btn_InviteAI);
    wire(_startBtn, "Button_Start", "시작", &QeUIL_GameWaiting::OnClick_Btn_Start);
}

void QeUIL_GameWaiting::ClearRoomControls()
{
    SetShown(_observerOwnerObj, false);
    SetShown(_broadcastRewardObj, false);
    // The buttons go back to enabled but are not shown or hidden here; visibility waits for
    // ActiveOwner.
    for (RoomButton* button : {&_inviteBtn, &_inviteAIBtn, &_startBtn})
        EnableButton(*button, true);
    // Without this reset a start pressed in the last room would block the start and AI buttons in
    // the next, since both handlers return while the flag is set.
    _isClickedStart = false;
    _isOwner = false;
    // The observing host's number and nickname stay until the next room settles its host.
    _isObserverMode = false;
}

void QeUIL_GameWaiting::ShowButton(RoomButton& button, bool shown)
{
    SetShown(button.object, shown);
}

void QeUIL_GameWaiting::EnableButton(RoomButton& button, bool enabled)
{
    // The flag is stored even when the widget is missing, so button.enabled always tells the last
    // wanted state.
    button.enabled = enabled;
    if (QeUIButton* widget = button.button.Get())
        widget->Enable(enabled);
}

// ---- Owner and observing host ----

bool QeUIL_GameWaiting::IsObservingHost() const
{
    // Both halves are needed: _observerUserNum survives ClearRoomControls, so the number alone
    // could still match in a later room where the same player takes part as a normal host.
    return _isObserverMode && IsSignedIn(_observerUserNum);
}

// Shows or hides the observing host's panel. Without an owner it stops after hiding the panel, so
// _isOwner and the buttons keep their state; with one, ActiveOwner settles them by whether the
// number is the signed-in player's.
void QeUIL_GameWaiting::SetOwner(bool existOwner, const std::string& ownerNickName, int64_t ownerUserNum)
{
    SetShown(_observerOwnerObj, existOwner);
    if (!existOwner)
        return;
    SetText(_observerOwenerNicknameLabel, ownerNickName);
    ActiveOwner(IsSignedIn(ownerUserNum));
}

// With isObserver false this ends observer mode and hides the panel, but does not decide who owns
// the room; CheckOwnerBtn finds that from the roster.
void QeUIL_GameWaiting::SetObserver(bool isObserver, const std::string& observerNickName, int64_t observerUserNum)
{
    _isObserverMode = isObserver;
    _observerNickName = observerNickName;
    _observerUserNum = observerUserNum;
    SetOwner(isObserver, observerNickName, observerUserNum);
}

// Sets _isOwner and brings the buttons in line with it. Showing and enabling are separate steps:
// in a full room the owner sees the AI button, but EnableInviteAIButton keeps it disabled.
void QeUIL_GameWaiting::ActiveOwner(bool isOwner)
{
    const PlayMode mode = p_playMode();
    _isOwner = isOwner;
    // Tutorial and AI rooms take no friends, so the invite button stays hidden there even for the
    // owner.
    ShowButton(_inviteBtn, _isOwner && mode != PlayMode::TUTORIAL && mode != PlayMode::AI);
    EnableInviteAIButton(_isOwner);
    ShowButton(_inviteAIBtn, isOwner);
    ShowButton(_startBtn, _isOwner);
    _isObserverPlayer = _isOwner;
    QeUIL_GameWaitingPart_Team* teams = p_teamPart();
    // The team swap button is on just for the owner of a TEAM_PRIVATE room. The other branch
    // switches it off, so a player who stops being the owner loses it as well.
    if (mode == PlayMode::TEAM_PRIVATE && _isOwner)
    {
        EnableButton(_inviteAIBtn, false);
        if (teams != nullptr)
            teams->ActiveTeamSwapBtn(true);
    }
    else if (teams != nullptr)
        teams->ActiveTeamSwapBtn(false);
    SetShown(_broadcastRewardObj, QeBroadcastManager::Instance().IsBindRoomPrize());
}

// Works out from the roster whether the signed-in player owns the room, and marks the host's cell.
// It reads the roster as it stands, so callers change the roster first. Modes for which
// IsNecessaryRoomKey is false are left untouched.
void QeUIL_GameWaiting::CheckOwnerBtn()
{
    const PlayMode mode = p_playMode();
    if (!PlayModeExtension::IsNecessaryRoomKey(mode))
        return;
    if (_isObserverMode)
    {
        // The observing host is no player: no cell is the owner's.
        ForEachShownCell(*this, mode, [](size_t, QeUIL_GameWaiting_Item& cell) { cell.SetOwner(false); });
        return;
    }
    if (!PlayModeExtension::IsNecessaryCheckingOwner(mode))
    {
        // AI and tutorial rooms are the player's own.
        ActiveOwner(true);
        EnableInviteAIButton(true);
        return;
    }
    const auto& players = p_joinedUserCharacters();
    // An empty roster does not say who hosts, so the buttons and marks stay as they were.
    if (players.empty())
        return;
    // When no entry carries the host flag, ActiveOwner is not called and the last known ownership
    // stands.
    const auto host = std::find_if(players.begin(), players.end(), [](const auto& c) { return c != nullptr && c->host; });
    if (host != players.end())
        ActiveOwner(IsSignedIn((*host)->userNum));
    ForEachShownCell(*this, mode,
                     [&](size_t index, QeUIL_GameWaiting_Item& cell)
                     {
                         // Entries and cells are paired by index: with two players and the second
                         // as host, cell 0 gets false and cell 1 true. Cells past the roster's end
                         // are not touched.
                         if (index < players.size() && players[index] != nullptr)
                             cell.SetOwner(players[index]->host);
                     });
}

// ---- Room information ----

void QeUIL_GameWaiting::UpdateObserverUI()
{
    const PlayMode mode = p_playMode();
    const std::string hostKind = LocalizationDB::Dynamic(_isObserverMode ? "방장 관전" : "방장 참가");
    const std::string roomKind = LocalizationDB::Dynamic(mode == PlayMode::TEAM_PRIVATE ? "HV_FM_014" : "HV_FM_013");
    // Three parts joined by slashes: closed room, host watching or playing, and the kind of room.
    // A failed format leaves the line empty.
    SetText(_roomInfoDescLabel, engine::TryFormat("{0}/{1}/{2}", LocalizationDB::Dynamic("비공개"), hostKind, roomKind)
                                    .value_or(std::string()));

    // The chat line is added on each call, so calling this twice puts the hint in the chat twice.
    QeUIL_Chat* chat = _chatObj.Get() != nullptr ? _chatObj->GetComponent<QeUIL_Chat>() : nullptr;
    if (chat == nullptr)
        return;
    // The observing host's number outlives its room, so the kick hint also asks that this room has
    // an observing host.
    if (IsObservingHost())
    {
        const std::string hint = LocalizationDB::Dynamic("캐릭터 슬롯을 터치하면 해당 유저를 강퇴할 수 있습니다.");
        chat->CreateChat(engine::TryFormat("[DBA107]{0}[-]", hint).value_or(hint));
    }
    else
        chat->CreateChat(LocalizationDB::Dynamic("대화를 할 수 있습니다."));
}

void QeUIL_GameWaiting::SetRoomCode(const std::string& code)
{
    // Hidden room keys are tested first, so in those modes the dash wins over a broadcast title as
    // well.
    if (PlayModeExtension::IsHideRoomKey(p_playMode()))
    {
        SetText(_roomInfoRoomCodeLabel, RoomCodeText("-"));
        return;
    }
    // During a broadcast ready room the bound room's title takes the place of the code. If none is
    // bound, the error is logged and control falls through to the plain code below.
    if (IsBroadcastReadyRoomInProgress())
    {
        const auto& bound = QeBroadcastManager::Instance().p_bindJoinReadyRoom();
        if (bound)
        {
            SetText(_roomInfoRoomCodeLabel, bound->title);
            return;
        }
        QeLogger::LogError("[QeUIL_GameWaiting] a broadcast ready room is being set up but none is bound; "
                           "the room code shows instead");
    }
    SetText(_roomInfoRoomCodeLabel, RoomCodeText(code));
}

// ---- The buttons ----

void QeUIL_GameWaiting::UpdateButtonAI()
{
    // Works the button out again from the current roster and ownership.
    // CheckJoinUserListAndUIUpdate calls it after a join or leave, which also brings the button
    // back after an AI request that was accepted.
    EnableInviteAIButton(!IsFullUser() && !_isObserverMode && _isOwner);
}

// The one place where the mode's rules for the AI button are applied. isEnable is a wish: a full
// room, a TEAM_PRIVATE room or a HIDDEN room during a broadcast ready room turns it down.
void QeUIL_GameWaiting::EnableInviteAIButton(bool isEnable)
{
    const PlayMode mode = p_playMode();
    bool enabled = isEnable && !IsFullUser();
    if (mode == PlayMode::TEAM_PRIVATE || (mode == PlayMode::HIDDEN && IsBroadcastReadyRoomInProgress()))
        enabled = false;
    EnableButton(_inviteAIBtn, enabled);
}

// Locks the three buttons once a start is requested and unlocks them with false. Unlocking still
// goes through EnableInviteAIButton, so a room that filled up in the meantime keeps its AI button
// disabled.
void QeUIL_GameWaiting::EnableBtnsForMatchingStart(bool isClicked)
{
    _isClickedStart = isClicked;
    EnableButton(_startBtn, !isClicked);
    EnableButton(_inviteBtn, !isClicked);
    EnableInviteAIButton(!isClicked);
}

void QeUIL_GameWaiting::OnClick_Btn_Invite()
{
    if (QeUIL_InviteFriend_Popup* popup = QeUIPopupManager::Instance().p_inviteFriend())
        popup->SetData();
    else
        QeLogger::LogError("[QeUIL_GameWaiting] the friend invitation popup could not be made");
}

void QeUIL_GameWaiting::OnClick_Btn_InviteAI()
{
    // The state is tested here as well as on the button, because a countdown can begin without the
    // button having been disabled.
    if (_isClickedStart || _waitRoomStatus == QeE_STATE::COUNT_DOWN || _waitRoomStatus == QeE_STATE::START ||
        IsFullUser())
        return;
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::LogError("[QeUIL_GameWaiting] no match socket: no AI player can be asked for");
        return;
    }
    // Disabled before the request goes out, so a second press cannot ask for another AI player
    // while the first is pending.
    EnableButton(_inviteAIBtn, false);
    IApiErrorPresenter::Current().ShowLoading(kLoadingSeconds);
    const engine::Ref<QeUIL_GameWaiting> self(this);
    socket->JoinAi(
        [self](bool joined)
        {
            // The AI player itself arrives as a join; a refusal gives the button back when the
            // rules allow it.
            if (QeUIL_GameWaiting* screen = self.Get(); screen != nullptr && !joined)
                screen->UpdateButtonAI();
            // Runs whether the player joined or not and even if the screen is gone; otherwise the
            // loading overlay would stay up.
            IApiErrorPresenter::Current().HideLoading();
        });
}

void QeUIL_GameWaiting::OnClick_Btn_Start()
{
    const PlayMode mode = p_playMode();
    const auto& players = p_joinedUserCharacters();
    if (mode == PlayMode::TEAM_PRIVATE)
    {
        const auto red = std::count_if(players.begin(), players.end(), [](const auto& c)
                                       { return c != nullptr && c->teamNumber == static_cast<int32_t>(TeamNumber::RED); });
        // Needs six entries with exactly three on RED. Six players with four on RED get the
        // message box, and so do five players with three on RED.
        if (players.size() != 6 || red != 3)
        {
            ApiBox box;
            box.message = LocalizationDB::Dynamic("HV_FM_020");
            box.kind = ApiBoxKind::OK;
            IApiErrorPresenter::Current().ShowBox(std::move(box));
            return;
        }
    }
    const std::string roomKey = QeNetworkManager::Instance().secretRoomKey;
    Ingame_Socket* socket = Ingame_Socket::Instance();
    // A repeated press, a missing room key or a missing socket ends the attempt without a message.
    if (_isClickedStart || roomKey.empty() || socket == nullptr)
        return;
    // This comes after the silent checks, so the "not alone" box appears only when a start could
    // otherwise have been requested.
    if (players.size() < 2)
    {
        ApiBox box;
        box.message = LocalizationDB::Dynamic("혼자서는 시작할 수 없습니다.");
        box.title = LocalizationDB::Dynamic("시작 불가");
        box.kind = ApiBoxKind::ERROR_OK;
        IApiErrorPresenter::Current().ShowBox(std::move(box));
        return;
    }
    if (_waitRoomStatus == QeE_STATE::COUNT_DOWN || _waitRoomStatus == QeE_STATE::START)
        return;
    // The buttons are locked before the request, so that an answer which unlocks them cannot be
    // overtaken by this lock.
    EnableBtnsForMatchingStart(true);
    // The socket shows the loading overlay for the request and gives the buttons back when the
    // start is refused; the match itself starts with the server's "startGame".
    socket->StartRoom(roomKey);
}
