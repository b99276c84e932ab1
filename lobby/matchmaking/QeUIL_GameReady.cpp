/*
 * Drives the screen where a player picks a mode, sets up a loadout and enters a match. CheckMode
 * writes the chosen mode to QePlayerInfo::p_PlayMode, and UpdateData then fits the loadout panel
 * and the start buttons to it. Apart from the observer room, a click on a start button passes
 * through BeginStart, which settles boosters, supply boxes, potential skill and perk before the
 * click's own step runs. That step ends in a request on MatchingSocket or Ingame_Socket. Several
 * steps wait for a server answer, so their callbacks hold a Ref to the screen.
 */
#include "lobby/matchmaking/QeUIL_GameReady.h"

#include "lobby/live/QeBroadcastManager.h"
#include "lobby/matchmaking/MatchingSocket.h"
#include "lobby/matchmaking/NormalMatchingModeExt.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_MultiPlay.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_SinglePlay.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_TeamRoom.h"
#include "lobby/matchmaking/QeUIL_GameReadySetting.h"
#include "lobby/matchmaking/QeUIL_GameReady_Booster.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "match/GuideSeams.h"
#include "match/presentation/SkinRenderer.h"
#include "match/session/Ingame_Socket.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "model/records/Character.h"
#include "model/records/LeagueExtension.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "ui/screens/QeUIG_MessageBox_Input.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace M = Varnholt::Model;

namespace
{

// ---- The start-button table ----

using Action = QeUIL_GameReady::ButtonAction;

// Which button grid a row opens. Normal is filled from the row's own specs, Limited from the tiers
// of the player's league, and None leaves both grids hidden as ClearButton left them.
enum class Grid
{
    None,
    Limited,
    Normal,
};

// Which row of the table holds for the player's mode and the screen's situation.
enum class Situation
{
    PrivateReadyRoom, // HIDDEN or TEAM_PRIVATE while a streamer ready room is created or entered
    PrivateInvited,
    Hidden,
    TeamPrivate,
    Ai,
    Normal, // the league's tiers, built apart
    Rank,
    TeamNormal,
    TeamInvitedInRoom,
    TeamInvited,
    TeamTogether,
    TeamRoomOwner,
    TeamRoomMember,
    Tutorial,
    Other,
};

// One button of a row. A slot left at its defaults has the action None and is passed over, so its
// null label is never looked up.
struct ButtonSpec
{
    Action action = Action::None;
    // Handed to LocalizationDB::Dynamic when the button is filled; the table uses both identifiers
    // and Korean texts as the key.
    const char* label = nullptr;
};

// One situation's start buttons, in the order of the grid's slots: buttons[0] goes to Btn_Main_01,
// buttons[2] to Btn_Main_03.
struct ButtonRow
{
    Situation situation;
    Grid grid;
    std::array<ButtonSpec, 3> buttons;
};

// Rows are found by their situation, not by position, except that Other must stay last because
// RowOf falls back to the last row. A row that names fewer than three buttons gets empty ones for
// the rest: TeamTogether fills slots 0 and 1 and leaves slot 2 at None. A Normal grid without
// buttons, as for a room member who isn't the owner, opens but shows nothing to press.
constexpr std::array kStartButtons{
    ButtonRow{Situation::PrivateReadyRoom, Grid::Normal, {{{Action::EnterRoom, "입장하기"}}}},
    ButtonRow{Situation::PrivateInvited, Grid::Normal, {{{Action::Start, "HV_FM_015"}}}},
    ButtonRow{Situation::Hidden,
              Grid::Normal,
              {{{Action::EnterRoom, "입장하기"},
                {Action::CreateRoom, "HV_FM_001"},
                {Action::CreateObserverRoom, "LOBBY_START_READY_PRIVATE_01"}}}},
    ButtonRow{Situation::TeamPrivate,
              Grid::Normal,
              {{{Action::EnterRoom, "입장하기"}, {Action::CreateRoom, "HV_FM_001"}}}},
    ButtonRow{Situation::Ai, Grid::Normal, {{{Action::CreateRoom, "HV_FM_001"}}}},
    ButtonRow{Situation::Normal, Grid::Limited, {}},
    ButtonRow{Situation::Rank, Grid::Normal, {{{Action::Start, "LOBBY_START_READY_03"}}}},
    ButtonRow{Situation::TeamNormal, Grid::Normal, {{{Action::Start, "HV_FM_031"}}}},
    ButtonRow{Situation::TeamInvitedInRoom, Grid::Normal, {}},
    ButtonRow{Situation::TeamInvited, Grid::Normal, {{{Action::Start, "HV_FM_015"}}}},
    ButtonRow{Situation::TeamTogether,
              Grid::Normal,
              {{{Action::CreateRoom, "HV_FM_001"}, {Action::EnterRoom, "HV_FM_026"}}}},
    ButtonRow{Situation::TeamRoomOwner, Grid::Normal, {{{Action::Start, "HV_FM_031"}}}},
    ButtonRow{Situation::TeamRoomMember, Grid::Normal, {}},
    ButtonRow{Situation::Tutorial, Grid::Normal, {{{Action::Start, "출전하기"}}}},
    ButtonRow{Situation::Other, Grid::None, {}},
};

const ButtonRow& RowOf(Situation situation)
{
    // A situation without a row of its own ends up at the last row, Other, which opens no grid; a
    // new Situation therefore shows no start button until it gets a row.
    for (const ButtonRow& row : kStartButtons)
    {
        if (row.situation == situation)
            return row;
    }
    return kStartButtons.back();
}

// ---- Small helpers ----

void ShowBox(std::string message, std::optional<std::string> title, ApiBoxKind kind,
             std::function<void(ApiBoxAnswer)> handler = {})
{
    // Boxes go through the current error presenter, not through the UI manager. A caller that
    // gives no handler passes on an empty function, so nothing on this screen reacts to the
    // answer.
    ApiBox box;
    box.message = std::move(message);
    box.title = std::move(title);
    box.kind = kind;
    box.handler = std::move(handler);
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

engine::SceneObject* Child(engine::SceneObject* parent, std::string_view name)
{
    // Logs a missing child and returns null, also for a null parent, so a failed lookup can be
    // handed to the next one. SetActive and SetLabel accept that null and do nothing.
    engine::SceneObject* child = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr;
    if (child == nullptr)
        QeLogger::LogError("Not found child in " + (parent != nullptr ? parent->Name() : std::string("(none)")) +
                           " : " + std::string(name));
    return child;
}

void SetLabel(engine::SceneObject* parent, std::string_view name, const std::string& text)
{
    // Unlike Child, this stays silent when the object or its UILabel is missing: the text is
    // dropped.
    engine::SceneObject* object = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr;
    if (engine::ui::UILabel* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr)
        label->SetText(text);
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

std::string ButtonName(size_t index)
{
    // Names count from 1 and have two digits: index 0 gives Btn_Main_01, index 8 Btn_Main_09 and
    // index 9 Btn_Main_10. The layout's objects must carry these names to be found.
    return (index + 1 < 10 ? "Btn_Main_0" : "Btn_Main_") + std::to_string(index + 1);
}

bool IsSelectedCharacterDead()
{
    // Without a chosen character the answer is false, so the death checks let such a player pass.
    const auto& character = QePlayerInfo::Instance().p_enterCharacter;
    return character.has_value() && character->IsDead();
}

} // namespace

// ---- Registration ----

void QeUIL_GameReady::Register()
{
    QeUIManager& ui = QeUIManager::Instance();
    ui.RegisterSceneUI<QeUIL_GameReady>(QeE_UI_SCENE::L_GameReady, "UIL_GameReady");
    // The hook puts a coming scene change to this screen; true reports that the leave guard has
    // stepped in with a box. The screen is looked up at each call, so the hook may be set before
    // the screen exists and then answers false. Being one assigned function, it replaces a hook
    // set earlier.
    ui.Hooks().checkChangeScene = [](QeE_UI_SCENE target)
    {
        QeUIL_GameReady* screen = QeUIManager::Instance().p_gameReadyUI<QeUIL_GameReady>();
        return screen != nullptr && screen->CheckLeaveTeamRoom(target);
    };
}

// ---- Life ----

void QeUIL_GameReady::_Awake()
{
    engine::SceneObject* root = Owner();
    _tabObj = Child(root, "Tab");
    if (engine::SceneObject* tab = _tabObj.Get())
    {
        const std::pair<const char*, const char*> tabs[] = {{"UIL_Tab_01", "LOBBY_START_TAB_01"},
                                                            {"UIL_Tab_02", "LOBBY_START_TAB_02"}};
        for (const auto& [name, key] : tabs)
        {
            // The name decides which tab handler the button gets, so a rename of UIL_Tab_01 has to
            // be made here too, and in _ChangeScene, which activates the tabs by the same names.
            const bool multi = std::string_view(name) == "UIL_Tab_01";
            // The click handler outlives this call, so it holds a Ref and tests it at each click
            // instead of capturing this.
            engine::Ref<QeUIL_GameReady> self(this);
            engine::SceneObject* tabButton = QeUITabButton::EventClick(
                QeE_TOOGLE_GROUP::L_GameReady, tab, name,
                [self, multi]
                {
                    if (QeUIL_GameReady* screen = self.Get())
                        multi ? screen->OnClick_Tab_MultiPlay() : screen->OnClick_Tab_SinglePlay();
                });
            const std::string text = LocalizationDB::Dynamic(key);
            // Both labels get the text, as a tab has one label object for the selected look and
            // one for the unselected.
            SetLabel(tabButton, "Label_Selected", text);
            SetLabel(tabButton, "Label_UnSelected", text);
        }
    }
    _defaultInfoObj = Child(root, "Info");
    SetLabel(_defaultInfoObj.Get(), "Label", LocalizationDB::Dynamic("LOBBY_START_DESC_01"));
    if (engine::SceneObject* skin = Child(root, "UIL_SkinRenderer"))
        _skinRenderer = skin->GetComponent<SkinRenderer>();

    _matchingSettingLimitedBtnGridObj = Child(root, "Grid_Btn_Limited");
    // The slots are filled by position, so index n of the array is the object numbered n + 1. A
    // slot may end up empty; SetButton and ClearButton test for that.
    for (size_t index = 0; index < kLimitedButtonCount; ++index)
        _matchingSettingLimitedBtns[index] =
            QeUIButton::AddComponent(_matchingSettingLimitedBtnGridObj.Get(), ButtonName(index));
    _matchingSettingNormalBtnGridObj = Child(root, "Grid_Btn_Normal");
    for (size_t index = 0; index < kNormalButtonCount; ++index)
        _matchingSettingNormalBtns[index] =
            QeUIButton::AddComponent(_matchingSettingNormalBtnGridObj.Get(), ButtonName(index));

    if (engine::SceneObject* setting = Child(root, "UIL_GameReadySetting"))
    {
        // A panel component already on the object is reused, so the object doesn't end up with
        // two; otherwise one is added. Init runs for either.
        QeUIL_GameReadySetting* panel = setting->GetComponent<QeUIL_GameReadySetting>();
        _gameReadySetting = panel != nullptr ? panel : setting->AddComponent<QeUIL_GameReadySetting>();
        _gameReadySetting->Init(QeE_UI_SCENE::L_GameReady);
    }

    // A layout may bring a part as a template of its own ("parts"); it is registered already.
    auto part = [this]<class T>(QeE_UI_PART key, std::string_view name, T*) -> T*
    {
        // An entry in UIPartList wins over a search in the layout. The cast gives null when the
        // registered part is of another type, so the part fields have to be tested before use. The
        // last parameter carries no object: its null pointer only tells the template which type T
        // to take.
        auto found = UIPartList.find(static_cast<int>(key));
        if (found != UIPartList.end() && found->second)
            return dynamic_cast<T*>(found->second.Get());
        return FindPart<T>(key, name);
    };
    _partMultiPlay = part(QeE_UI_PART::L_GameReady_MultiPlay, "Part_MultiPlay",
                          static_cast<QeUIL_GameReadyPart_MultiPlay*>(nullptr));
    _partSinglePlay = part(QeE_UI_PART::L_GameReady_SinglePlay, "Part_SinglePlay",
                           static_cast<QeUIL_GameReadyPart_SinglePlay*>(nullptr));
    _partTeamRoom = part(QeE_UI_PART::L_GameReady_TeamRoom, "Part_TeamRoom",
                         static_cast<QeUIL_GameReadyPart_TeamRoom*>(nullptr));
}

// Starts with the empty page: tabs and info text shown, panel and buttons hidden, until a mode is
// shown.
void QeUIL_GameReady::_Start() { Clear(); }

void QeUIL_GameReady::_ChangeScene(QeE_UI_PART partType)
{
    // The skin is set again at each change of part, so it follows a character chosen in the
    // meantime; without a character the renderer gets no new skin.
    if (SkinRenderer* skin = _skinRenderer.Get())
    {
        if (const auto& character = QePlayerInfo::Instance().p_enterCharacter)
            skin->SetSkin(character->activeCharacterSkinType, false, false, true);
    }
    switch (partType)
    {
    // Both tabbed parts switch the tab bar on first, because the team room switches it off and
    // coming back from there would otherwise leave the player without tabs.
    case QeE_UI_PART::L_GameReady_MultiPlay:
        SetActive(_tabObj, true);
        (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_GameReady, "UIL_Tab_01");
        break;
    case QeE_UI_PART::L_GameReady_SinglePlay:
        SetActive(_tabObj, true);
        (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_GameReady, "UIL_Tab_02");
        break;
    // No tabs in the team room. A tab click stays within L_GameReady, and CheckLeaveTeamRoom lets
    // such a change pass, so a visible tab would lead out of the room without the question.
    case QeE_UI_PART::L_GameReady_TeamRoom:
        SetActive(_tabObj, false);
        break;
    default:
        break;
    }
}

void QeUIL_GameReady::_CloseScene()
{
    Clear();
    QePlayerInfo& player = QePlayerInfo::Instance();
    // The invitation ends with the visit. UpdateButton and the start handler branch on p_Invited,
    // so a flag left standing would offer the join button for an old invitation the next time the
    // screen opens.
    player.p_Invited = false;
    player.p_invitationRegion.reset();
    // The tooltip is a global box that could outlast this screen, so it is closed along with it,
    // but only when it is on display. The cast gives null when there is no such box, which skips
    // the step.
    if (auto* tooltip = dynamic_cast<QeUIG_ToolTipBox*>(
            QeUIManager::Instance().FindGlobalUI(QeE_UI_SCENE::G_TooltipBox)))
    {
        if (tooltip->Owner()->ActiveInHierarchy())
            tooltip->Close();
    }
}

bool QeUIL_GameReady::_OnBack() { return false; }

void QeUIL_GameReady::Clear()
{
    // Back to the state without a mode: tabs and info text on, loadout panel and start buttons
    // off. UpdateData is the counterpart that turns the info text off and brings panel and buttons
    // back.
    SetActive(_tabObj, true);
    SetActive(_defaultInfoObj, true);
    ShowLoadoutPanel(false);
    ClearButton();
}

void QeUIL_GameReady::ClearButton()
{
    // Hiding the grids is not enough: opening a grid would bring back the buttons left active in
    // it. After Hidden with its three buttons, Ai sets only the first, and the other two must
    // already be off.
    SetActive(_matchingSettingLimitedBtnGridObj, false);
    SetActive(_matchingSettingNormalBtnGridObj, false);
    for (auto& button : _matchingSettingLimitedBtns)
        if (QeUIButton* target = button.Get())
            target->Owner()->SetActive(false);
    for (auto& button : _matchingSettingNormalBtns)
        if (QeUIButton* target = button.Get())
            target->Owner()->SetActive(false);
}

void QeUIL_GameReady::ShowLoadoutPanel(bool show)
{
    if (QeUIL_GameReadySetting* panel = _gameReadySetting.Get())
        panel->Owner()->SetActive(show);
}

// ---- Parts' calls ----

void QeUIL_GameReady::UpdateData()
{
    // Call it after p_PlayMode is set, as the panel and the buttons follow that value. For the
    // tutorial the panel is hidden and not refreshed, but the start button still appears.
    SetActive(_defaultInfoObj, false);
    const bool showPanel = QePlayerInfo::Instance().p_PlayMode != PlayMode::TUTORIAL;
    ShowLoadoutPanel(showPanel);
    if (showPanel)
    {
        if (QeUIL_GameReadySetting* panel = _gameReadySetting.Get())
            panel->UpdateData();
    }
    UpdateButton();
}

void QeUIL_GameReady::ActiveTabObj(bool isActive)
{
    SetActive(_tabObj, isActive);
    // The panel is shown for either value of isActive, and the buttons are rebuilt because their
    // row may depend on whether the team room is on display.
    ShowLoadoutPanel(true);
    UpdateButton();
}

void QeUIL_GameReady::ShowMultyPlayMode(MultiPlayMode mode)
{
    // Cleared first, so the buttons of the previous mode are gone before the part shows the new
    // one.
    Clear();
    if (_partMultiPlay)
        _partMultiPlay->ShowMode(mode);
}

bool QeUIL_GameReady::IsTeamRoomShown() const
{
    // Being found isn't enough: the part can exist while hidden, so the test is whether it is
    // active in the scene. A missing part counts as not shown, which lets a caller use
    // _partTeamRoom without a test of its own after a true answer.
    const QeUIL_GameReadyPart_TeamRoom* room = _partTeamRoom.Get();
    return room != nullptr && room->Owner()->ActiveInHierarchy();
}

void QeUIL_GameReady::CheckMode(PlayMode playMode, std::function<void()> callback)
{
    // The local test comes before the two server requests for maintenance and for the mode.
    // p_PlayMode changes only at the very end, so a refusal at any point leaves the former mode in
    // place.
    if (IsSelectedCharacterDead())
    {
        ShowBox(LocalizationDB::Dynamic("회복 단계부터\\n출전이 가능합니다."), std::nullopt, ApiBoxKind::OK);
        return;
    }
    engine::Ref<QeUIL_GameReady> self(this);
    QeNetworkManager::Instance().CheckServerEnable(
        [self, playMode, callback = std::move(callback)]() mutable
        {
            if (self.Get() == nullptr)
                return;
            // Kept as one step, so the caller's callback finds the new mode already set; an empty
            // callback just sets the mode.
            auto take = [playMode, callback = std::move(callback)]
            {
                QePlayerInfo::Instance().p_PlayMode = playMode;
                if (callback)
                    callback();
            };
            // HIDDEN is taken without asking here. The request follows later, when CreateRoom
            // makes such a room or OnClick_Btn_EnterRoom is about to ask for a code.
            if (playMode == PlayMode::HIDDEN)
            {
                take();
                return;
            }
            QeNetworkManager::Instance().CheckModeEnable(
                playMode,
                [self, take = std::move(take)](bool enterable)
                {
                    if (!enterable)
                    {
                        QeLogger::Log("[LobbyNormalPanel.OnClick] is not enterable.");
                        return;
                    }
                    // The answer may arrive after the screen is gone; then the mode isn't taken
                    // either.
                    if (self.Get() != nullptr)
                        take();
                });
        });
}

// ---- Start buttons ----

void QeUIL_GameReady::SetButton(engine::Ref<QeUIButton>& button, const std::string& label,
                                std::function<void()> action)
{
    // Expects a text that is already localized. An empty slot is skipped, so a layout that lacks a
    // button simply doesn't offer it.
    QeUIButton* target = button.Get();
    if (target == nullptr)
        return;
    target->Owner()->SetActive(true);
    target->EventClick(std::move(action));
    SetLabel(target->Owner(), "Label", label);
}

void QeUIL_GameReady::SetNormalButton(size_t index, ButtonAction action, const char* labelKey)
{
    // The index is not checked here: it comes from the three slots of a table row, and the button
    // array has to be long enough for the highest one in use, slot 2 of Hidden.
    engine::Ref<QeUIL_GameReady> self(this);
    std::function<void()> onClick;
    switch (action)
    {
    case ButtonAction::EnterRoom:
        onClick = [self]
        {
            if (QeUIL_GameReady* screen = self.Get())
                screen->OnClick_Btn_EnterRoom();
        };
        break;
    case ButtonAction::CreateRoom:
        onClick = [self]
        {
            if (QeUIL_GameReady* screen = self.Get())
                screen->OnClick_Btn_CreateRoom();
        };
        break;
    case ButtonAction::CreateObserverRoom:
        onClick = [self]
        {
            if (QeUIL_GameReady* screen = self.Get())
                screen->OnClick_Btn_CreateObserverRoom();
        };
        break;
    case ButtonAction::Start:
    {
        ButtonInfo info;
        const PlayMode mode = QePlayerInfo::Instance().p_PlayMode;
        if (mode == PlayMode::TEAM)
            info.normalMatchingMode = M::NormalMatchingMode::Normal5;
        onClick = [self, info]
        {
            if (QeUIL_GameReady* screen = self.Get())
                screen->OnClick_Btn_StartMatching(info);
        };
        break;
    }
    case ButtonAction::None:
        return;
    }
    SetButton(_matchingSettingNormalBtns[index], LocalizationDB::Dynamic(labelKey), std::move(onClick));
}

void QeUIL_GameReady::UpdateButton()
{
    // All start buttons are hidden first and then one row is switched on, so the early returns
    // below leave no button over from the previous mode.
    ClearButton();
    const QePlayerInfo& player = QePlayerInfo::Instance();
    const PlayMode mode = player.p_PlayMode;

    Situation situation = Situation::Other;
    switch (mode)
    {
    case PlayMode::HIDDEN:
    case PlayMode::TEAM_PRIVATE:
        // The ready room is tested before the invitation, so with both flags set the button leads
        // to OnClick_Btn_EnterRoom, which handles the ready-room requests, and not to the plain
        // join.
        if (QeBroadcastManager::IsReadyRoomProgress)
            situation = Situation::PrivateReadyRoom;
        else if (player.p_Invited)
            situation = Situation::PrivateInvited;
        else
            situation = mode == PlayMode::HIDDEN ? Situation::Hidden : Situation::TeamPrivate;
        break;
    case PlayMode::AI:
        situation = Situation::Ai;
        break;
    case PlayMode::NORMAL:
        situation = Situation::Normal;
        break;
    case PlayMode::RANK:
        situation = Situation::Rank;
        break;
    case PlayMode::TEAM:
    {
        // The order of the tests matters. Without the together mode the answer is TeamNormal,
        // whatever room is shown. With it, an invited player with the room on display gets a grid
        // without buttons, even as owner; without an invitation the same room gives the owner the
        // start button and another member none.
        const bool roomShown = IsTeamRoomShown();
        const bool owner = _partTeamRoom && _partTeamRoom->p_isOwner;
        if (!p_selectedTeamTogetherMode)
            situation = Situation::TeamNormal;
        else if (player.p_Invited)
            situation = roomShown ? Situation::TeamInvitedInRoom : Situation::TeamInvited;
        else if (!roomShown)
            situation = Situation::TeamTogether;
        else
            situation = owner ? Situation::TeamRoomOwner : Situation::TeamRoomMember;
        break;
    }
    case PlayMode::TUTORIAL:
        situation = Situation::Tutorial;
        break;
    default:
        break;
    }

    const ButtonRow& row = RowOf(situation);
    if (row.grid == Grid::None)
        return;
    if (row.grid == Grid::Normal)
    {
        SetActive(_matchingSettingNormalBtnGridObj, true);
        for (size_t index = 0; index < row.buttons.size(); ++index)
        {
            if (row.buttons[index].action != ButtonAction::None)
                SetNormalButton(index, row.buttons[index].action, row.buttons[index].label);
        }
        return;
    }

    // The normal tiers of the league: the higher first when there are two.
    SetActive(_matchingSettingLimitedBtnGridObj, true);
    const M::League league = player.p_user() ? player.p_user()->league : M::League::NONE;
    std::vector<M::NormalMatchingMode> tiers = M::LeagueExtension::GetDifficulty(league);
    // An empty list and one that is too long both leave the grid open without a button, since
    // ClearButton hid them. More tiers than buttons shows none at all rather than the first few,
    // and the size test keeps the index below inside the array.
    if (tiers.empty())
    {
        QeLogger::Log("[QeUIL_GameREady] UpdateButton :  does not exist difficulties");
        return;
    }
    if (tiers.size() > kLimitedButtonCount)
        return;
    // With the tiers A, B from GetDifficulty, the reversed list puts B on Btn_Main_01 and A on
    // Btn_Main_02.
    std::reverse(tiers.begin(), tiers.end());
    engine::Ref<QeUIL_GameReady> self(this);
    for (size_t index = 0; index < tiers.size(); ++index)
    {
        // Each button carries its own tier by value, so a click starts the tier the button showed,
        // even when the league has changed since.
        ButtonInfo info;
        info.normalMatchingMode = tiers[index];
        SetButton(_matchingSettingLimitedBtns[index],
                  LocalizationDB::StringFormat("{0} 시작", NormalMatchingModeExt::GetName(tiers[index])),
                  [self, info]
                  {
                      if (QeUIL_GameReady* screen = self.Get())
                          screen->OnClick_Btn_StartMatching(info);
                  });
        // SetButton writes the main label only, so the tier's star text goes separately into the
        // button's second label.
        if (QeUIButton* button = _matchingSettingLimitedBtns[index].Get())
            SetLabel(button->Owner(), "Label_Limited", NormalMatchingModeExt::GetLimitedStar(tiers[index]));
    }
}

// ---- Tabs ----

void QeUIL_GameReady::OnClick_Tab_MultiPlay()
{
    // A click on the open tab ends here; otherwise Clear would wipe the page it already shows.
    if (curPart == QeE_UI_PART::L_GameReady_MultiPlay)
        return;
    Clear();
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_MultiPlay);
}

void QeUIL_GameReady::OnClick_Tab_SinglePlay()
{
    if (curPart == QeE_UI_PART::L_GameReady_SinglePlay)
        return;
    Clear();
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_SinglePlay);
}

// ---- Starting ----

bool QeUIL_GameReady::CheckEnterableStatus()
{
    // CheckMode makes this test too, but the character may have been changed or have died since
    // the mode was taken, so BeginStart has it repeated.
    if (IsSelectedCharacterDead())
    {
        ShowBox(LocalizationDB::Dynamic("사망 상태인 캐릭터는\\n출전할 수 없습니다."), std::nullopt, ApiBoxKind::OK);
        return false;
    }
    const auto& user = QePlayerInfo::Instance().p_user();
    // A missing user passes this test; the request methods further down stop when the user or the
    // battle option is missing.
    if (user != nullptr && user->nickname.empty())
    {
        // Any answer to this box leads to the start scene, so a player without a nickname can't go
        // on to a match from here.
        ShowBox(LocalizationDB::Dynamic(
                    "닉네임이 정상적으로 생성되지 않았습니다. \\n 튜토리얼 1막 1장을 다시 시작합니다."),
                LocalizationDB::Dynamic("알림"), ApiBoxKind::OK,
                [](ApiBoxAnswer) { IApiErrorPresenter::Current().ChangeToStartScene(); });
        return false;
    }
    return true;
}

void QeUIL_GameReady::BeginStart(std::function<void()> next)
{
    if (!CheckEnterableStatus())
        return;
    // Boosters and supply boxes are registered before next runs, because the steps in next build
    // the battle option from the chosen ones. A start refused above leaves them untouched.
    if (QeUIL_GameReadySetting* panel = _gameReadySetting.Get())
    {
        if (QeUIL_GameReady_Booster* booster = panel->p_booster())
            booster->RegisterBoosters();
        if (QeUIL_GameReady_SupplyBox* supplyBox = panel->p_supplyBox())
            supplyBox->RegisterSupplyBoxs();
    }
    engine::Ref<QeUIL_GameReady> self(this);
    // The skill change may need a server answer, so next can run well after the click; a refusal
    // there ends the start without calling it. The perk is switched after it and still before
    // next, because the battle option lists the active perks.
    QeNetworkManager::Instance().ChangeActivatedPotentialSkill(
        [self, next = std::move(next)]
        {
            // This test covers next as well: it runs in the same call, so the handlers passed in
            // use self.Get() without testing it again.
            if (self.Get() == nullptr)
                return;
            QePlayerInfo::Instance().ChangeActivatedPerk();
            next();
        });
}

void QeUIL_GameReady::OnClick_Btn_StartMatching(ButtonInfo buttonInfo)
{
    engine::Ref<QeUIL_GameReady> self(this);
    BeginStart(
        [self, buttonInfo]
        {
            // Not null here, as BeginStart tested it just before. The mode is read now rather than
            // at the click, so it is the one in force once the skill request has been answered.
            QeUIL_GameReady* screen = self.Get();
            QePlayerInfo& player = QePlayerInfo::Instance();
            QeNetworkManager& network = QeNetworkManager::Instance();
            switch (player.p_PlayMode)
            {
            case PlayMode::HIDDEN:
            case PlayMode::TEAM_PRIVATE:
                // Only an invited player starts a private match here, with the key held in
                // secretRoomKey; without the invitation this step does nothing.
                if (player.p_Invited)
                    screen->JoinPrivateRoom(network.secretRoomKey, player.p_PlayMode);
                break;
            case PlayMode::NORMAL:
                // A team skill is refused for NORMAL and RANK, and the check shows its own notice.
                // TEAM below goes without it.
                if (network.IsActivatedTeamPotential())
                    return;
                // Kept beyond this match: a later invited or code join of a team room sends this
                // field as its tier.
                screen->_selectedNormalMatchingMode = buttonInfo.normalMatchingMode;
                screen->WithGradeNotice(buttonInfo.normalMatchingMode,
                                        [self, mode = buttonInfo.normalMatchingMode]
                                        {
                                            // The grade notice may stand open for a while, so the
                                            // screen is looked up again when it is answered.
                                            if (QeUIL_GameReady* ready = self.Get())
                                                ready->EnterNormalMatching(mode);
                                        });
                break;
            case PlayMode::RANK:
                if (network.IsActivatedTeamPotential())
                    return;
                screen->EnterRankMatching();
                break;
            case PlayMode::TEAM:
                // One button serves three cases, tested in this order: a room on display starts
                // matching, an invited player joins the room of the key, and otherwise a room is
                // made.
                if (screen->IsTeamRoomShown())
                    screen->_partTeamRoom->MatchingStart();
                else if (player.p_Invited)
                    screen->JoinTeamMatchingPrepareRoom(screen->_selectedNormalMatchingMode, network.secretRoomKey);
                else
                {
                    // Team normal: the prepare room starts team matching as soon as it opens.
                    SetActive(screen->_tabObj, false);
                    // Set before CreateRoom, so the part already has it when the new room opens.
                    if (QeUIL_GameReadyPart_TeamRoom* room = screen->_partTeamRoom.Get())
                        room->p_isImmediatelyStart = true;
                    screen->CreateRoom(PlayMode::TEAM, false);
                }
                break;
            case PlayMode::TUTORIAL:
                screen->StartGame_Tutorial();
                break;
            default:
                break;
            }
        });
}

void QeUIL_GameReady::OnClick_Btn_CreateRoom()
{
    engine::Ref<QeUIL_GameReady> self(this);
    BeginStart(
        [self]
        {
            QeUIL_GameReady* screen = self.Get();
            QeNetworkManager& network = QeNetworkManager::Instance();
            switch (QePlayerInfo::Instance().p_PlayMode)
            {
            case PlayMode::HIDDEN:
                // HIDDEN and AI refuse a team skill before making a room; the two team modes don't
                // ask.
                if (!network.IsActivatedTeamPotential())
                    screen->CreateRoom(PlayMode::HIDDEN, false);
                break;
            case PlayMode::TEAM_PRIVATE:
                screen->CreateRoom(PlayMode::TEAM_PRIVATE, false);
                break;
            case PlayMode::AI:
                if (network.IsActivatedTeamPotential())
                    return;
                // A key left from an earlier room is dropped, so it can't pass for the key of this
                // one.
                network.secretRoomKey.clear();
                screen->CreateRoom(PlayMode::AI, false);
                break;
            case PlayMode::TEAM:
                screen->CreateRoom(PlayMode::TEAM, false);
                break;
            default:
                break;
            }
        });
}

void QeUIL_GameReady::OnClick_Btn_CreateObserverRoom()
{
    // The table offers this button for Hidden alone. Should the mode be TEAM_PRIVATE by the time
    // of the click, a notice takes the place of the observer room.
    const PlayMode mode = QePlayerInfo::Instance().p_PlayMode;
    if (mode == PlayMode::TEAM_PRIVATE)
    {
        ShowBox(LocalizationDB::Dynamic("HV_FM_016"), std::nullopt, ApiBoxKind::OK);
        return;
    }
    CreateRoom(mode, true);
}

void QeUIL_GameReady::OnClick_Btn_EnterRoom()
{
    engine::Ref<QeUIL_GameReady> self(this);
    BeginStart(
        [self]
        {
            QeUIL_GameReady* screen = self.Get();
            QeNetworkManager& network = QeNetworkManager::Instance();
            QeBroadcastManager& broadcast = QeBroadcastManager::Instance();
            const PlayMode mode = QePlayerInfo::Instance().p_PlayMode;
            // The old key goes first, because in the private modes a held key makes the enter
            // button join at once without asking. The input box opens only after the server says
            // that the mode may be entered.
            auto askCode = [self](PlayMode playMode)
            {
                QeNetworkManager::Instance().secretRoomKey.clear();
                QeNetworkManager::Instance().CheckModeEnable(playMode,
                                                             [self](bool enterable)
                                                             {
                                                                 if (QeUIL_GameReady* ready = self.Get();
                                                                     ready != nullptr && enterable)
                                                                     ready->ShowPopUpInputRoomKey();
                                                             });
            };
            switch (mode)
            {
            case PlayMode::HIDDEN:
            case PlayMode::TEAM_PRIVATE:
                if (mode == PlayMode::HIDDEN && network.IsActivatedTeamPotential())
                    return;
                // Four ways, by what is known. A key and an entered ready room: join through the
                // broadcast manager with its pass. A key alone: join the private room directly. No
                // key but a created ready room: request that room. Neither: ask for a code.
                if (!network.secretRoomKey.empty())
                {
                    if (broadcast.p_enterReadyRoom())
                        broadcast.RequestJoinReadyRoom(mode, network.secretRoomKey, broadcast.p_joinRoomPass());
                    else
                        screen->JoinPrivateRoom(network.secretRoomKey, mode);
                }
                else if (broadcast.p_createReadyRoom())
                    broadcast.RequestCreateReadyRoom();
                else
                    askCode(mode);
                break;
            case PlayMode::TEAM:
                // For a team room the code is asked for each time, even with a key in hand.
                askCode(PlayMode::TEAM);
                break;
            default:
                break;
            }
        });
}

void QeUIL_GameReady::WithGradeNotice(M::NormalMatchingMode mode, std::function<void()> enter)
{
    const auto& character = QePlayerInfo::Instance().p_enterCharacter;
    // The text doubles as the verdict: when it is empty there is nothing to tell, and enter runs
    // at once, inside this call. A missing character is judged as grade NONE.
    const std::string notice =
        NormalMatchingModeExt::IsSublatedToEnter(
            mode, static_cast<int32_t>(character ? character->characterGrade : M::CharacterGrade::NONE));
    if (notice.empty())
    {
        enter();
        return;
    }
    // The notice informs and doesn't refuse: the handler ignores which answer was given and
    // enters.
    ShowBox(notice, LocalizationDB::Dynamic("출전 등급제한 안내"), ApiBoxKind::ERROR_OK,
            [enter = std::move(enter)](ApiBoxAnswer) { enter(); });
}

void QeUIL_GameReady::CreateRoom(PlayMode playMode, bool useObserver)
{
    QeNetworkManager& network = QeNetworkManager::Instance();
    // A waiting room ends this call; CheckMatching has shown its notice by then, so nothing more
    // is said here.
    if (network.CheckMatching())
        return;
    std::optional<M::BattleOptionParam> option = network.GetBattleOption();
    if (!option)
    {
        QeLogger::LogError("[QeUIL_GameReady] CreateRoom : no battle option before sign-in");
        return;
    }
    // The maker of a room is its host; JoinPrivateRoom sends false instead.
    option->SetUseObserver(useObserver);
    option->SetHost(true);
    // CreateRoom, QueueSocket and JoinPrivateRoom all clear this flag, so a scripted match from
    // before doesn't mark the one now entered.
    GuidedMatch::isScripted = false;

    // Captures copies, because the server may answer after CreateRoom has returned and its option
    // is gone. The socket name is kept as a bare pointer, so pass string literals only.
    auto createChecked = [option = *option](PlayMode mode, const char* socketName)
    {
        QeNetworkManager::Instance().CheckModeEnable(
            mode,
            [option, mode, socketName](bool enterable)
            {
                if (!enterable)
                    return;
                // CreateSocket destroys the previous match socket, which is why it waits until the
                // mode is known to be open. When it fails it logs the reason itself, and no room
                // is requested.
                if (QeNetworkManager::Instance().CreateSocket(socketName) != nullptr)
                    (void)Ingame_Socket::CreatePrivateRoom(option, mode);
            });
    };
    switch (playMode)
    {
    case PlayMode::HIDDEN:
        createChecked(PlayMode::HIDDEN, "Ingame_Socket_PrivateRoom");
        break;
    case PlayMode::AI:
        // No second mode question for AI: CheckMode already asks it before this mode is taken.
        if (network.CreateSocket("Ingame_Socket_PrivateRoom") != nullptr)
            (void)Ingame_Socket::CreatePrivateRoom(*option, PlayMode::AI);
        break;
    case PlayMode::TEAM:
    {
        // A created team room has the tier Normal5, which stays in the field for later joins. The
        // option prepared above isn't handed on: CreateTeamMatchingPrepareRoom builds its own, so
        // useObserver plays no part for TEAM.
        _selectedNormalMatchingMode = M::NormalMatchingMode::Normal5;
        engine::Ref<QeUIL_GameReady> self(this);
        WithGradeNotice(M::NormalMatchingMode::Normal5,
                        [self]
                        {
                            if (QeUIL_GameReady* screen = self.Get())
                                screen->CreateTeamMatchingPrepareRoom(M::NormalMatchingMode::Normal5);
                        });
        break;
    }
    case PlayMode::TEAM_PRIVATE:
        createChecked(PlayMode::TEAM_PRIVATE, "Ingame_Socket_TeamPrivateRoom");
        break;
    default:
        break;
    }
}

// ---- Room code ----

void QeUIL_GameReady::ShowPopUpInputRoomKey()
{
    auto* box = QeUIManager::Instance().p_messageBox_input<QeUIG_MessageBox_Input>();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIL_GameReady] ShowPopUpInputRoomKey : no input box");
        return;
    }
    auto info = std::make_shared<QeMessageBoxInfo_Input>();
    info->message = LocalizationDB::Dynamic("입장하실 방 코드를 입력하세요");
    // The input box looks its button texts up itself.
    info->textOK = "입장";
    info->textCancel = "취소";
    info->type = QeE_MESSAGE_BOX_TYPE::OK_CANCEL;
    info->keyboardType = engine::ui::KeyboardType::NumberPad;
    engine::Ref<QeUIL_GameReady> self(this);
    // The text that comes back is treated as a finished code, not as one in progress:
    // ValidationRoomKey joins a room with it at once.
    info->onChangeCallback = [self](const std::string& text)
    {
        if (QeUIL_GameReady* screen = self.Get())
            screen->ValidationRoomKey(text);
    };
    box->ShowMessage(std::move(info));
}

void QeUIL_GameReady::ShowRoomKeyError(const std::string& message, const std::string& filtered)
{
    // The key is emptied so that a rejected code can't be used by the next press of the enter
    // button. After any answer the input opens again, so the player goes round until a code passes
    // or the input is given up.
    QeNetworkManager::Instance().secretRoomKey.clear();
    engine::Ref<QeUIL_GameReady> self(this);
    ShowBox(LocalizationDB::Dynamic(message), "RoomKey : " + filtered, ApiBoxKind::ERROR_OK,
            [self](ApiBoxAnswer)
            {
                if (QeUIL_GameReady* screen = self.Get())
                    screen->ShowPopUpInputRoomKey();
            });
}

void QeUIL_GameReady::ValidationRoomKey(const std::string& roomKey)
{
    // Everything but the digits 0 to 9 is dropped and the rest stays text, so leading zeros
    // survive: "12a-3" becomes "123" and "007" stays "007". "abc" leaves nothing and is refused,
    // and a single "0" is refused without a request, while "00" is tried as a code.
    std::string code;
    for (const char c : roomKey)
    {
        if (c >= '0' && c <= '9')
            code.push_back(c);
    }
    if (code.empty())
    {
        ShowRoomKeyError("최소 1글자 이상의 숫자 코드가 필요합니다.", code);
        return;
    }
    if (code == "0")
    {
        ShowRoomKeyError("방을 찾을 수 없습니다.", code);
        return;
    }
    // A message box still on display is closed before the join, so it doesn't cover the loading
    // display or the room that follows.
    if (auto* box = dynamic_cast<QeUIG_MessageBox*>(QeUIManager::Instance().FindGlobalUI(QeE_UI_SCENE::G_MessageBox)))
    {
        if (box->Owner()->ActiveInHierarchy())
            box->Close();
    }
    // Stored as well as passed on, because secretRoomKey is where the current room's key is looked
    // up afterwards.
    QeNetworkManager::Instance().secretRoomKey = code;
    if (QePlayerInfo::Instance().p_PlayMode == PlayMode::TEAM)
        JoinTeamMatchingPrepareRoom(_selectedNormalMatchingMode, code);
    else
        JoinPrivateRoom(code, QePlayerInfo::Instance().p_PlayMode);
}

// ---- Requests ----

MatchingSocket* QeUIL_GameReady::QueueSocket()
{
    // Gives null when a room is already waiting or no socket could be had; the four callers then
    // send nothing. The scripted flag is cleared only after both tests, so a refused entry leaves
    // it alone.
    QeNetworkManager& network = QeNetworkManager::Instance();
    if (network.CheckMatching())
        return nullptr;
    MatchingSocket* socket = network.CreateMatchingSocket();
    if (socket == nullptr)
        return nullptr;
    GuidedMatch::isScripted = false;
    return socket;
}

void QeUIL_GameReady::EnterNormalMatching(M::NormalMatchingMode mode)
{
    MatchingSocket* socket = QueueSocket();
    const auto& user = QePlayerInfo::Instance().p_user();
    const auto option = QeNetworkManager::Instance().GetBattleOption();
    if (socket == nullptr || user == nullptr || !option)
        return;
    // Recorded only once the request is certain to go out, so a stopped entry keeps the former
    // tier.
    QePlayerInfo::Instance().p_SelectedNormalMatching = mode;
    socket->EnterNormalMatching(user->userNum, user->leaguePoint, *option, mode);
}

void QeUIL_GameReady::EnterRankMatching()
{
    MatchingSocket* socket = QueueSocket();
    const auto& user = QePlayerInfo::Instance().p_user();
    const auto option = QeNetworkManager::Instance().GetBattleOption();
    if (socket == nullptr || user == nullptr || !option)
        return;
    // Rank matching takes no tier, so unlike the normal queue it neither records nor sends one.
    socket->EnterRankMatching(user->userNum, user->leaguePoint, *option);
}

void QeUIL_GameReady::CreateTeamMatchingPrepareRoom(M::NormalMatchingMode mode)
{
    MatchingSocket* socket = QueueSocket();
    const auto& user = QePlayerInfo::Instance().p_user();
    const auto option = QeNetworkManager::Instance().GetBattleOption();
    if (socket == nullptr || user == nullptr || !option)
        return;
    // The nickname goes along when a room is made or joined; the two queue requests do without it.
    socket->CreateTeamMatchingPrepareRoom(user->userNum, user->nickname, user->leaguePoint, *option, mode);
}

void QeUIL_GameReady::JoinTeamMatchingPrepareRoom(M::NormalMatchingMode mode, const std::string& roomKey)
{
    MatchingSocket* socket = QueueSocket();
    const auto& user = QePlayerInfo::Instance().p_user();
    const auto option = QeNetworkManager::Instance().GetBattleOption();
    if (socket == nullptr || user == nullptr || !option)
        return;
    // An invited join sends the tier this screen holds: None (0) when the player never chose one.
    socket->JoinTeamMatchingPrepareRoom(user->userNum, user->nickname, user->leaguePoint, *option, mode, roomKey);
}

void QeUIL_GameReady::JoinPrivateRoom(const std::string& roomKey, PlayMode playMode)
{
    QeNetworkManager& network = QeNetworkManager::Instance();
    if (network.CheckMatching())
        return;
    std::optional<M::BattleOptionParam> option = network.GetBattleOption();
    if (!option)
    {
        QeLogger::LogError("[QeUIL_GameReady] JoinPrivateRoom : no battle option before sign-in");
        return;
    }
    GuidedMatch::isScripted = false;
    // Loading covers the wait for the room's answer. When no socket can be made, no answer will
    // come, so it is taken down again here; on success this function leaves it up.
    IApiErrorPresenter::Current().ShowLoading(10);
    if (network.CreateSocket("Ingame_Socket_PrivateRoom") == nullptr)
    {
        IApiErrorPresenter::Current().HideLoading();
        return;
    }
    option->SetHost(false);
    (void)Ingame_Socket::JoinPrivateRoom(*option, roomKey, playMode);
}

// ---- Leave guard ----

bool QeUIL_GameReady::CheckLeaveTeamRoom(QeE_UI_SCENE target)
{
    QeUIManager& ui = QeUIManager::Instance();
    // Guards just the way out of the team room: a change within L_GameReady, or one begun in
    // another scene or part, passes at once.
    if (target == QeE_UI_SCENE::L_GameReady || ui.p_curUIScene() != QeE_UI_SCENE::L_GameReady ||
        ui.p_curUIPart() != QeE_UI_PART::L_GameReady_TeamRoom)
        return false;
    const auto& me = QePlayerInfo::Instance().p_user();
    const auto& members = QeNetworkManager::Instance().p_teamRoomUserList;
    // Membership is read from the last member list, by user number. A player who isn't in it, as
    // with an empty list, has no room to leave, so the change goes on.
    if (me == nullptr || std::none_of(members.begin(), members.end(),
                                      [&](const M::MatchingUser& member) { return member.userNum == me->userNum; }))
        return false;
    // Once team matching has started, the player may move to other scenes; the question is only
    // for a room that is still preparing.
    if (const MatchingSocket* socket = MatchingSocket::inst(); socket != nullptr && socket->p_startTeamMatching)
        return false;

    // Either way the guard answers true for the change asked for now. For the lobby the player may
    // confirm and leave the room; for other scenes the box only explains, and the room is kept.
    if (target == QeE_UI_SCENE::L_Lobby)
    {
        engine::Ref<QeUIL_GameReady> self(this);
        ShowBox(LocalizationDB::Dynamic("LOBBY_START_READY_TEAM_SP_01"), std::nullopt, ApiBoxKind::OK_CANCEL,
                [self](ApiBoxAnswer answer)
                {
                    // The answer comes after the guard has returned, so confirming doesn't resume
                    // the scene change by itself: it marks the exit and cancels the waiting. The
                    // mark is set before CancelMatch, so the part already holds it when the
                    // cancelling takes effect.
                    if (answer != ApiBoxAnswer::OK)
                        return;
                    QeUIL_GameReady* screen = self.Get();
                    if (QeUIL_GameReadyPart_TeamRoom* room = screen != nullptr ? screen->_partTeamRoom.Get() : nullptr)
                        room->p_isExit = true;
                    if (QeUIL_MatchingUI* indicator = QeUIL_MatchingUI::Current();
                        indicator != nullptr && indicator->IsWaiting(false))
                        indicator->CancelMatch();
                });
    }
    else
    {
        ShowBox(LocalizationDB::Dynamic("LOBBY_START_READY_TEAM_SP_02"), std::nullopt, ApiBoxKind::OK);
    }
    return true;
}
