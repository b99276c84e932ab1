/*
 * Runs the two folding groups of mode buttons, classic and team, and passes the chosen mode to the
 * game-ready screen. Awake finds the widgets and binds the taps; each visit starts from the folded
 * state that Clear sets, after which _ChangePart fills in the rank button. A tap on a group, or
 * ShowMode, goes through Fold, which turns the arrow, shows the grid when the turn ends and then
 * picks a mode as if its button had been tapped. Each pick ends in ChooseMode, where the screen's
 * gate decides whether the mark moves and the start buttons are rebuilt. Whether a group is open
 * is read from its grid's active flag.
 */
#include "lobby/matchmaking/QeUIL_GameReadyPart_MultiPlay.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/TransformTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "lobby/matchmaking/PartChildren.h"
#include "model/records/LeagueExtension.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "ui/screens/QeUIScene.h"
#include "ui/widgets/QeUIButton.h"

#include <utility>

namespace M = Varnholt::Model;

namespace
{

using part_children::Child;
using part_children::ComponentIn;

// An empty reference is skipped, so a child that was not found in Awake costs only its own
// display.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

bool IsOpen(const engine::Ref<engine::SceneObject>& grid)
{
    return grid && grid->ActiveSelf();
}

// With no user loaded the league counts as NONE, and the answer is whatever IsHerbivoreLeague
// gives for that.
bool PlayerInHerbivoreLeague()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return M::LeagueExtension::IsHerbivoreLeague(user ? user->league : M::League::NONE);
}

} // namespace

void QeUIL_GameReadyPart_MultiPlay::Awake()
{
    engine::SceneObject* root = Owner();
    _modeTable = ComponentIn<engine::ui::UITable>(root, "Table_MultiPlay");
    engine::SceneObject* classic = Child(root, "Btn_ClassicGame");
    engine::SceneObject* team = Child(root, "Btn_TeamGame");
    const std::pair<engine::SceneObject*, const char*> groups[] = {{classic, "LOBBY_START_MULTI_NAME_01"},
                                                                  {team, "LOBBY_START_MULTI_NAME_02"}};
    for (const auto& [group, key] : groups)
    {
        if (engine::ui::UILabel* label = ComponentIn<engine::ui::UILabel>(group, "Label"))
            label->SetText(LocalizationDB::Dynamic(key));
    }
    // The grids must be found before the button table below is built, because its rows look their
    // buttons up inside them.
    _classic.gridObj = Child(classic, "Grid_Btns");
    _team.gridObj = Child(team, "Grid_Btns");
    _classic.arrow = ComponentIn<engine::TweenRotation>(classic, "Sprite_Arrow");
    _team.arrow = ComponentIn<engine::TweenRotation>(team, "Sprite_Arrow");

    engine::Ref<QeUIL_GameReadyPart_MultiPlay> self(this);
    // Wraps a member function in a closure that holds a reference to the part and looks it up
    // again at the tap, so a tap after the part is gone does nothing.
    auto bind = [self](void (QeUIL_GameReadyPart_MultiPlay::*handler)())
    {
        return [self, handler]
        {
            if (QeUIL_GameReadyPart_MultiPlay* part = self.Get())
                (part->*handler)();
        };
    };
    // The group button is the group's own object; its grid is a child, so a tap on a mode button
    // reaches the mode button, not the group.
    if (classic != nullptr)
        (void)QeUIButton::EventClick(classic, bind(&QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_ClassicGame));
    if (team != nullptr)
        (void)QeUIButton::EventClick(team, bind(&QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_TeamGame));

    // One row per mode button: where it sits, what a tap runs, and which member receives its
    // selection mark. A null titleKey leaves the title alone; the rank button has one because
    // _ChangePart words its title by promotion state.
    struct ModeButton
    {
        engine::SceneObject* grid;
        const char* name;
        const char* titleKey;
        void (QeUIL_GameReadyPart_MultiPlay::*handler)();
        engine::Ref<engine::SceneObject>* selected;
    };
    const ModeButton buttons[] = {
        {_classic.gridObj.Get(), "Btn_RankMode", nullptr, &QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_ClassicRankMode,
         &_classicGameRankModeSelectedObj},
        {_classic.gridObj.Get(), "Btn_NomalMode", "LOBBY_START_MODE_02",
         &QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_ClassicNormalMode, &_classicGameNormalModeSelectedObj},
        {_classic.gridObj.Get(), "Btn_PrivateMode", "LOBBY_START_MODE_04",
         &QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_ClassicPrivateMode, &_classicGamePrivateModeSelectedObj},
        {_team.gridObj.Get(), "Btn_NormalMode", "LOBBY_START_MODE_02",
         &QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_TeamNormalMode, &_teamGameNormalModeSelectedObj},
        {_team.gridObj.Get(), "Btn_TogetherMode", "LOBBY_START_MODE_03",
         &QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_TeamTogetherMode, &_teamGameTogetherModeSelectedObj},
        {_team.gridObj.Get(), "Btn_PrivateMode", "LOBBY_START_MODE_04",
         &QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_TeamPrivateMode, &_teamGamePrivateModeSelectedObj},
    };
    for (const ModeButton& button : buttons)
    {
        // A button missing from the layout is skipped and its mark reference stays empty; the
        // remaining rows are still bound.
        engine::SceneObject* object = Child(button.grid, button.name);
        if (object == nullptr)
            continue;
        (void)QeUIButton::EventClick(object, bind(button.handler));
        *button.selected = Child(object, "Sprite_Selected_Bg");
        if (button.titleKey != nullptr)
        {
            if (engine::ui::UILabel* title = ComponentIn<engine::ui::UILabel>(object, "Label_Title"))
                title->SetText(LocalizationDB::Dynamic(button.titleKey));
        }
    }

    engine::SceneObject* rank = _classic.gridObj ? Child(_classic.gridObj.Get(), "Btn_RankMode") : nullptr;
    if (rank != nullptr)
    {
        _classicGameRankModeIconSprite = ComponentIn<engine::ui::UISprite>(rank, "Sprite_Icon");
        _classicGameRankModeLabel = ComponentIn<engine::ui::UILabel>(rank, "Label_Title");
        _classicGameRankModeLockObj = Child(rank, "Sprite_LockIcon");
        _classicGameRankModePromotionObj = Child(rank, "Promotion");
        // The round sprites are numbered from 01 while the array starts at 0, so index 0 takes
        // Sprite_Round_01. The one-digit suffix after the fixed 0 holds for up to nine rounds.
        for (size_t index = 0; index < _classicGameRankModePromotionIconObjs.size(); ++index)
            _classicGameRankModePromotionIconObjs[index] = QeObjectFinder::FindChildByPath(
                _classicGameRankModePromotionObj.Get(),
                "PromotionIcons/Sprite_Round_0" + std::to_string(index + 1) + "/Sprite_Selected");
        _classicGameRankModePromotionGoalRpLabel = ComponentIn<engine::ui::UILabel>(rank, "Label_RP");
        _classicGameRankModePromotionCurrentRpLabel = ComponentIn<engine::ui::UILabel>(rank, "Label_PromotionRP");
    }
}

// Null when the part has no scene or sits on a screen of another type; callers have to check
// before use.
QeUIL_GameReady* QeUIL_GameReadyPart_MultiPlay::Screen() const { return dynamic_cast<QeUIL_GameReady*>(p_scene()); }

bool QeUIL_GameReadyPart_MultiPlay::IsClassicOpen() const { return IsOpen(_classic.gridObj); }
bool QeUIL_GameReadyPart_MultiPlay::IsTeamOpen() const { return IsOpen(_team.gridObj); }

// Needed after a grid is shown or hidden, since that changes how much room its group takes in the
// table.
void QeUIL_GameReadyPart_MultiPlay::Relayout()
{
    if (engine::ui::UITable* table = _modeTable.Get())
        table->Reposition();
}

void QeUIL_GameReadyPart_MultiPlay::ClearClassicButton()
{
    SetActive(_classicGameRankModeSelectedObj, false);
    SetActive(_classicGameNormalModeSelectedObj, false);
    SetActive(_classicGamePrivateModeSelectedObj, false);
}

void QeUIL_GameReadyPart_MultiPlay::ClearTeamButton()
{
    SetActive(_teamGameNormalModeSelectedObj, false);
    SetActive(_teamGameTogetherModeSelectedObj, false);
    SetActive(_teamGamePrivateModeSelectedObj, false);
}

// Folds both groups at once, without animation. It also forgets the mode requested through
// ShowMode, so a request has to be made after this call, not before.
void QeUIL_GameReadyPart_MultiPlay::Clear()
{
    SetActive(_classic.gridObj, false);
    SetActive(_team.gridObj, false);
    SetActive(_classicGameRankModeLockObj, false);
    SetActive(_classicGameRankModePromotionObj, false);
    ClearClassicButton();
    ClearTeamButton();
    // An arrow left turned by an earlier visit points closed again.
    for (Group* group : {&_classic, &_team})
    {
        if (engine::TweenRotation* arrow = group->arrow.Get())
        {
            // Dropping the finish handler matters as much as resetting the angle: a turn cut short
            // here must not show a grid or choose a mode later.
            arrow->ClearOnFinished();
            arrow->SetEnabled(false);
            arrow->SetFactor(0.0f);
        }
    }
    Relayout();
    _needShowPlayMode = QeE_PLAY_MODE::None;
}

// Clear runs first and hides the lock and the promotion block, so the code below only has to turn
// on what applies to this player.
void QeUIL_GameReadyPart_MultiPlay::_ChangePart()
{
    Clear();
    QePlayerInfo& player = QePlayerInfo::Instance();
    const bool herbivore = PlayerInHerbivoreLeague();
    SetActive(_classicGameRankModeLockObj, herbivore);
    // Written on every visit, for both outcomes, so a rank button dimmed earlier returns to full
    // strength once the player has left the herbivore league.
    const float alpha = herbivore ? 0.1f : 1.0f;
    if (engine::ui::UISprite* icon = _classicGameRankModeIconSprite.Get())
        icon->SetAlpha(alpha);
    if (engine::ui::UILabel* title = _classicGameRankModeLabel.Get())
        title->SetAlpha(alpha);

    // No promotion under way: the icon and the usual title are put back, because an earlier visit
    // during a promotion hides the one and replaces the other.
    if (!player.p_upgradeLeagueInfo)
    {
        if (engine::ui::UISprite* icon = _classicGameRankModeIconSprite.Get())
            icon->Owner()->SetActive(true);
        if (engine::ui::UILabel* title = _classicGameRankModeLabel.Get())
            title->SetText(LocalizationDB::Dynamic("LOBBY_START_MODE_01"));
        return;
    }
    if (engine::ui::UISprite* icon = _classicGameRankModeIconSprite.Get())
        icon->Owner()->SetActive(false);
    if (engine::ui::UILabel* title = _classicGameRankModeLabel.Get())
        title->SetText(LocalizationDB::Dynamic("Promotion_System_01"));
    SetActive(_classicGameRankModePromotionObj, true);
    // Marks light from the left, one per game played: with a playCount of 2, indexes 0 and 1 are
    // on and the rest off. A count above the number of marks lights them all.
    const int32_t played = player.p_upgradeLeagueInfo->playCount;
    for (size_t index = 0; index < _classicGameRankModePromotionIconObjs.size(); ++index)
        SetActive(_classicGameRankModePromotionIconObjs[index], static_cast<int32_t>(index) < played);

    // The goal comes from the row of the league being promoted to, not the player's current one.
    // If the table or the row is missing, the error is logged and the label shows 0.
    int32_t goal = 0;
    const auto& user = player.p_user();
    const M::League next = M::LeagueExtension::NextPromotionLeague(user ? user->league : M::League::NONE);
    if (const LeagueData* row = GameDB::league ? GameDB::league->Find(next) : nullptr)
        goal = row->p_needUpgradePoint();
    else
        QeLogger::LogError("[QeUIL_GameReadyPart_MultiPlay] no league row for the promotion goal");
    if (engine::ui::UILabel* label = _classicGameRankModePromotionGoalRpLabel.Get())
        label->SetText(engine::Format("{0} : {1}", LocalizationDB::Dynamic("Promotion_Carnovire_Quest_RP"), goal));
    if (engine::ui::UILabel* label = _classicGameRankModePromotionCurrentRpLabel.Get())
        label->SetText(engine::Format("RP : {0}", player.p_upgradeLeagueInfo->getTotalGainPoint));
}

void QeUIL_GameReadyPart_MultiPlay::_ClosePart() { Clear(); }

bool QeUIL_GameReadyPart_MultiPlay::_OnBack() { return false; }

// ---- Folding ----

void QeUIL_GameReadyPart_MultiPlay::PlayArrow(Group& group, bool forward, std::function<void()> done)
{
    // Without an arrow there is no turn to wait for, so done runs at once, inside this call.
    // Callers must therefore have their state ready beforehand and cope with both an immediate and
    // a delayed finish.
    engine::TweenRotation* arrow = group.arrow.Get();
    if (arrow == nullptr)
    {
        done();
        return;
    }
    arrow->SetOnFinished({engine::TweenFinish::Call(std::move(done))});
    arrow->Play(forward);
}

// Closes a group: the arrow turns back first, and only then are the screen reset, the grid hidden
// and the table laid out. `then` comes last, so a group opened by it starts from a settled layout;
// it may be empty.
void QeUIL_GameReadyPart_MultiPlay::FoldIn(Group& group, std::function<void()> then)
{
    engine::Ref<QeUIL_GameReadyPart_MultiPlay> self(this);
    Group* target = &group;
    PlayArrow(group, false,
              [self, target, then = std::move(then)]
              {
                  QeUIL_GameReadyPart_MultiPlay* part = self.Get();
                  // The group pointer captured here points into the part, so it may be used only
                  // after this check.
                  if (part == nullptr)
                      return;
                  if (QeUIL_GameReady* screen = part->Screen())
                      screen->Clear();
                  SetActive(target->gridObj, false);
                  part->Relayout();
                  if (then)
                      then();
              });
}

// Toggles one group and keeps the two from being open together. Tapping team while classic is open
// turns the classic arrow back, hides the classic grid, turns the team arrow forward, shows the
// team grid and then picks a team mode.
void QeUIL_GameReadyPart_MultiPlay::Fold(bool classic)
{
    Group& group = classic ? _classic : _team;
    Group& other = classic ? _team : _classic;
    // The grid's flag changes only when a turn finishes, so a group whose arrow is still moving is
    // judged by the state it had before.
    if (IsOpen(group.gridObj))
    {
        FoldIn(group, {});
        return;
    }
    engine::Ref<QeUIL_GameReadyPart_MultiPlay> self(this);
    // Kept as a closure because it runs either right away or as the last step of folding the other
    // group; the part is looked up again at each stage since time may pass between them.
    auto open = [self, classic]
    {
        QeUIL_GameReadyPart_MultiPlay* part = self.Get();
        if (part == nullptr)
            return;
        Group& opening = classic ? part->_classic : part->_team;
        part->PlayArrow(opening, true,
                        [self, classic]
                        {
                            if (QeUIL_GameReadyPart_MultiPlay* opened = self.Get())
                                classic ? opened->AfterClassicOpened() : opened->AfterTeamOpened();
                        });
    };
    if (IsOpen(other.gridObj))
        FoldIn(other, std::move(open));
    else
        open();
}

// Private is tested first, so that request is honoured in any league. Otherwise a herbivore player
// gets normal mode even when Rank was requested, which avoids the refusal box in the rank handler.
// Everyone else gets rank unless Normal was asked for.
void QeUIL_GameReadyPart_MultiPlay::AfterClassicOpened()
{
    SetActive(_classic.gridObj, true);
    if (_needShowPlayMode == QeE_PLAY_MODE::Private)
        OnClick_Btn_ClassicPrivateMode();
    else if (PlayerInHerbivoreLeague() || _needShowPlayMode == QeE_PLAY_MODE::Normal)
        OnClick_Btn_ClassicNormalMode();
    else
        OnClick_Btn_ClassicRankMode();
    Relayout();
    // A request counts for one opening only; the next plain tap on the group gets the default mode
    // again.
    _needShowPlayMode = QeE_PLAY_MODE::None;
}

// Normal is the default here: it is taken for a Team request and also for a plain tap, which
// leaves no request.
void QeUIL_GameReadyPart_MultiPlay::AfterTeamOpened()
{
    SetActive(_team.gridObj, true);
    if (_needShowPlayMode == QeE_PLAY_MODE::Team_Private)
        OnClick_Btn_TeamPrivateMode();
    else if (_needShowPlayMode == QeE_PLAY_MODE::Team_Together)
        OnClick_Btn_TeamTogetherMode();
    else
        OnClick_Btn_TeamNormalMode();
    Relayout();
    _needShowPlayMode = QeE_PLAY_MODE::None;
}

void QeUIL_GameReadyPart_MultiPlay::ShowMode(QeE_PLAY_MODE mode)
{
    // Stored before Fold, because without arrows the whole opening, including the read of this
    // field, finishes inside that call. Fold toggles, so the wanted group has to be closed at this
    // point.
    _needShowPlayMode = mode;
    switch (mode)
    {
    case QeE_PLAY_MODE::Rank:
    case QeE_PLAY_MODE::Normal:
    case QeE_PLAY_MODE::Private:
        Fold(true);
        break;
    case QeE_PLAY_MODE::Team:
    case QeE_PLAY_MODE::Team_Together:
    case QeE_PLAY_MODE::Team_Private:
        Fold(false);
        break;
    case QeE_PLAY_MODE::None:
        break;
    }
}

void QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_ClassicGame() { Fold(true); }
void QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_TeamGame() { Fold(false); }
void QeUIL_GameReadyPart_MultiPlay::ClickPrivateMode() { Fold(false); }

// ---- Modes ----

void QeUIL_GameReadyPart_MultiPlay::ChooseMode(PlayMode mode, bool classic, engine::SceneObject* selected,
                                               std::function<void()> extra)
{
    QeUIL_GameReady* screen = Screen();
    if (screen == nullptr)
    {
        QeLogger::LogError("[QeUIL_GameReadyPart_MultiPlay] the part has no game-ready screen");
        return;
    }
    engine::Ref<QeUIL_GameReadyPart_MultiPlay> self(this);
    engine::Ref<engine::SceneObject> mark(selected);
    // The callback may run after this function has returned, hence references instead of raw
    // pointers. If the gate refuses, nothing in it runs and the previous mark stays.
    screen->CheckMode(mode,
                      [self, classic, mark, extra = std::move(extra)]
                      {
                          QeUIL_GameReadyPart_MultiPlay* part = self.Get();
                          QeUIL_GameReady* ready = part != nullptr ? part->Screen() : nullptr;
                          if (ready == nullptr)
                              return;
                          // Clearing the group's marks before setting the new one keeps at most
                          // one mode marked in it.
                          classic ? part->ClearClassicButton() : part->ClearTeamButton();
                          SetActive(mark, true);
                          // The extra step runs before UpdateData, so what it sets on the screen
                          // is already in place when the loadout panel and start buttons are
                          // refreshed.
                          if (extra)
                              extra();
                          ready->UpdateData();
                      });
}

void QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_ClassicRankMode()
{
    // Refused before the gate is asked, so the current choice and its mark stay as they are.
    if (PlayerInHerbivoreLeague())
    {
        ApiBox box;
        box.message = LocalizationDB::Dynamic("Lobby_LUI/Common/Rank_Not_Available");
        box.kind = ApiBoxKind::OK;
        IApiErrorPresenter::Current().ShowBox(std::move(box));
        return;
    }
    ChooseMode(PlayMode::RANK, true, _classicGameRankModeSelectedObj.Get(), {});
}

void QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_ClassicNormalMode()
{
    ChooseMode(PlayMode::NORMAL, true, _classicGameNormalModeSelectedObj.Get(), {});
}

void QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_ClassicPrivateMode()
{
    // The classic private mode is passed on as PlayMode::HIDDEN, while the team one has its own
    // value, TEAM_PRIVATE.
    ChooseMode(PlayMode::HIDDEN, true, _classicGamePrivateModeSelectedObj.Get(), {});
}

// Normal and together both pass PlayMode::TEAM; only p_selectedTeamTogetherMode tells them apart.
// Each handler must therefore write the flag, or the value from the previous choice would remain.
// It is written inside the callback, so a refused tap leaves it untouched.
void QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_TeamNormalMode()
{
    engine::Ref<QeUIL_GameReadyPart_MultiPlay> self(this);
    ChooseMode(PlayMode::TEAM, false, _teamGameNormalModeSelectedObj.Get(),
               [self]
               {
                   if (QeUIL_GameReady* screen = self ? self->Screen() : nullptr)
                       screen->p_selectedTeamTogetherMode = false;
               });
}

void QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_TeamTogetherMode()
{
    engine::Ref<QeUIL_GameReadyPart_MultiPlay> self(this);
    ChooseMode(PlayMode::TEAM, false, _teamGameTogetherModeSelectedObj.Get(),
               [self]
               {
                   if (QeUIL_GameReady* screen = self ? self->Screen() : nullptr)
                       screen->p_selectedTeamTogetherMode = true;
               });
}

void QeUIL_GameReadyPart_MultiPlay::OnClick_Btn_TeamPrivateMode()
{
    ChooseMode(PlayMode::TEAM_PRIVATE, false, _teamGamePrivateModeSelectedObj.Get(), {});
}
