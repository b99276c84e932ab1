/*
 * Builds the waiting room's player cards and shows who sits where, either in one shared grid or in
 * a red and a blue grid. Cards are made once, on first use, through EnsureCreated, Create and
 * CreateItems, and are then matched to players by index. In the two-team layout SortTeamList moves
 * cards between the grids. An edit of the sides starts by caching them, and ends by sending the
 * roster's sides to the match socket or by writing the cached ones back. Scene objects are held
 * through weak references, so a missing one is skipped at the point of use.
 */
#include "lobby/room/QeUIL_GameWaitingParts.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/TransformTweens.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/Character.h"
#include "model/records/TeamFormationInfo.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <string>

namespace M = Varnholt::Model;

namespace
{

// A player with neither number is laid out on the blue side by SortTeamList but is left out of the
// formation that gets sent.
constexpr int32_t kRed = 1;
constexpr int32_t kBlue = 2;

// A missing child is logged and returned as null, which the callers pass on: GridOf gives null,
// CreateItems returns at once and the reference stays empty. The parent must exist, because its
// name goes into the log.
engine::SceneObject* Child(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* object = QeObjectFinder::FindChild(parent, name);
    if (object == nullptr)
        QeLogger::LogError("Not found child in {0} : {1}", parent->Name(), name);
    return object;
}

engine::ui::UIGrid* GridOf(engine::SceneObject* object)
{
    return object != nullptr ? object->GetComponent<engine::ui::UIGrid>() : nullptr;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

void Reposition(const engine::Ref<engine::ui::UIGrid>& grid)
{
    if (engine::ui::UIGrid* target = grid.Get())
        target->Reposition();
}

} // namespace

// ---- Shared by both parts ----

QeUIL_GameWaiting* QeUIL_GameWaitingPart::Screen() const
{
    // Null when the part's scene is not a waiting room screen, so callers test the result before
    // using it.
    return dynamic_cast<QeUIL_GameWaiting*>(p_scene());
}

void QeUIL_GameWaitingPart::HideItem(QeUIL_GameWaiting_Item& item)
{
    item.Clear();
    item.Owner()->SetActive(false);
}

void QeUIL_GameWaitingPart::EnsureCreated()
{
    if (_isCreated)
        return;
    // Set before Create runs, because Create itself calls p_joinedUserItems, which comes back
    // here. Set afterwards, the two would call each other without end.
    _isCreated = true;
    Create();
}

std::vector<QeUIL_GameWaiting_Item*> QeUIL_GameWaitingPart::p_joinedUserItems()
{
    // Lets the screen ask for cards before the part has woken. A card that has been destroyed is
    // left out of the result, so the cards behind it move up one index.
    EnsureCreated();
    std::vector<QeUIL_GameWaiting_Item*> items;
    items.reserve(_joinedUserItems.size());
    for (const engine::Ref<QeUIL_GameWaiting_Item>& item : _joinedUserItems)
        if (QeUIL_GameWaiting_Item* live = item.Get())
            items.push_back(live);
    return items;
}

void QeUIL_GameWaitingPart::CreateItems(engine::SceneObject* grid, size_t count)
{
    if (grid == nullptr)
        return;
    // Cards already placed under the grid count towards the total. With 1 present and 3 wanted,
    // two copies are made; with 3 present the template is not even loaded.
    size_t held = 0;
    for (engine::SceneObject* child : grid->Children())
        held += child->GetComponent<QeUIL_GameWaiting_Item>() != nullptr ? 1 : 0;
    std::shared_ptr<engine::ObjectTemplate> itemTemplate;
    if (held < count)
    {
        itemTemplate = QeResourceManager::Instance().LoadPrefab(kItemTemplate, QeE_PRELOAD_TYPE::None);
        if (itemTemplate == nullptr)
            QeLogger::LogError("[QeUIL_GameWaitingPart] no template {0}: the part has {1} cards", kItemTemplate,
                               _joinedUserItems.size() + held);
    }
    // Existing cards are adopted before copies are made, so they take the lower indexes and no
    // copy is picked up twice. All of them are adopted, even if there are more than the count
    // asked for.
    for (engine::SceneObject* child : grid->Children())
        if (auto* item = child->GetComponent<QeUIL_GameWaiting_Item>())
            _joinedUserItems.emplace_back(item);
    for (; held < count && itemTemplate != nullptr; ++held)
    {
        // The name uses the size of the whole list, not of this grid. With two empty grids of
        // three, red gets Item_0 to Item_2 and blue goes on with Item_3 to Item_5.
        engine::SceneObject* copy =
            itemTemplate->Instantiate(grid, {.name = "Item_" + std::to_string(_joinedUserItems.size())});
        auto* item = copy->GetComponent<QeUIL_GameWaiting_Item>();
        // The template may already carry the component; adding it without this test would put two
        // on one card.
        if (item == nullptr)
            item = copy->AddComponent<QeUIL_GameWaiting_Item>();
        _joinedUserItems.emplace_back(item);
    }
}

void QeUIL_GameWaitingPart::SetData(const std::vector<std::shared_ptr<M::Character>>* characters)
{
    if (characters == nullptr)
        return;
    const std::vector<QeUIL_GameWaiting_Item*> items = p_joinedUserItems();
    // This settles visibility and nothing else. The records are not read, so a null entry inside
    // the list still shows its card; filling the cards is left to the screen.
    for (size_t index = 0; index < items.size(); ++index)
    {
        if (index < characters->size())
            items[index]->Owner()->SetActive(true);
        else
            HideItem(*items[index]);
    }
}

void QeUIL_GameWaitingPart::Clear()
{
    for (QeUIL_GameWaiting_Item* item : p_joinedUserItems())
        HideItem(*item);
}

// ---- The list part ----

void QeUIL_GameWaitingPart_Normal::Create()
{
    engine::SceneObject* grid = Child(Owner(), "Grid_User");
    _userGrid = engine::Ref<engine::ui::UIGrid>(GridOf(grid));
    // An empty seat keeps its place: the players do not close up.
    if (engine::ui::UIGrid* layout = _userGrid.Get())
        layout->SetHideInactive(false);
    CreateItems(grid, kItemCount);
    for (QeUIL_GameWaiting_Item* item : p_joinedUserItems())
    {
        item->Init();
        HideItem(*item);
    }
    // SetData later shows and hides cards without another layout pass, which works because hidden
    // cards keep their cells.
    Reposition(_userGrid);
}

// ---- The two-team part ----

engine::ui::UIGrid* QeUIL_GameWaitingPart_Team::p_redTeamGrid()
{
    // Creating first means a caller that arrives before the part wakes still gets the grid.
    EnsureCreated();
    return _redTeamGrid.Get();
}

engine::ui::UIGrid* QeUIL_GameWaitingPart_Team::p_blueTeamGrid()
{
    EnsureCreated();
    return _blueTeamGrid.Get();
}

void QeUIL_GameWaitingPart_Team::Create()
{
    engine::SceneObject* red = Child(Owner(), "Grid_RedTeam");
    engine::SceneObject* blue = Child(Owner(), "Grid_BlueTeam");
    _redTeamGrid = engine::Ref<engine::ui::UIGrid>(GridOf(red));
    _blueTeamGrid = engine::Ref<engine::ui::UIGrid>(GridOf(blue));
    _versusObj = engine::Ref<engine::SceneObject>(Child(Owner(), "Sprite_Versus"));
    _versusLineObj = engine::Ref<engine::SceneObject>(Child(Owner(), "Sprite_VersusLine"));
    // The click handlers hold a weak reference instead of the bare pointer, so a click that comes
    // after the part is gone does nothing.
    engine::Ref<QeUIL_GameWaitingPart_Team> self(this);
    _teamSwapBtnObj = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(Owner(), "Button_TeamSwap", [self] {
        if (QeUIL_GameWaitingPart_Team* part = self.Get())
            part->OnClick_Btn_TeamSwap();
    }));
    _teamSwapCompleteBtnObj =
        engine::Ref<engine::SceneObject>(QeUIButton::EventClick(Owner(), "Button_TeamSwapComplete", [self] {
            if (QeUIL_GameWaitingPart_Team* part = self.Get())
                part->OnClick_Btn_TeamSwapComplete();
        }));
    if (engine::SceneObject* complete = _teamSwapCompleteBtnObj.Get())
        if (engine::SceneObject* label = QeObjectFinder::FindChild(complete, "Label"))
            if (auto* text = label->GetComponent<engine::ui::UILabel>())
                text->SetText(LocalizationDB::Dynamic("완료"));
    // The first three cards start on the red side, the other three on the blue side.
    CreateItems(red, kItemsPerSide);
    CreateItems(blue, kItemsPerSide);
    for (QeUIL_GameWaiting_Item* item : p_joinedUserItems())
    {
        item->Init();
        HideItem(*item);
    }
    Reposition(_redTeamGrid);
    Reposition(_blueTeamGrid);
    // The cards are already hidden by the loop above; what this adds is hiding the emblem and its
    // line. The created flag is already set, so the call does not start Create again.
    Clear();
}

void QeUIL_GameWaitingPart_Team::Clear()
{
    EnsureCreated();
    QeUIL_GameWaitingPart::Clear();
    SetActive(_versusObj, false);
    SetActive(_versusLineObj, false);
}

void QeUIL_GameWaitingPart_Team::SortTeamList(const std::vector<std::shared_ptr<M::Character>>& players)
{
    EnsureCreated();
    engine::ui::UIGrid* redGrid = _redTeamGrid.Get();
    engine::ui::UIGrid* blueGrid = _blueTeamGrid.Get();
    QeUIL_GameWaiting* screen = Screen();
    // An empty list leaves the last layout standing; hiding everyone is the job of Clear.
    if (players.empty() || redGrid == nullptr || blueGrid == nullptr)
        return;
    // A side of more than three moves its grid further out by one cell, so that the fourth card
    // (put first) still shows beside the others.
    const float width = redGrid->CellWidth();
    // The near offset works out as minus one cell at the grid's scale. With a width of 100 and a
    // scale of 0.8 it is 100 * 0.2 - 100 = -80, and the far offset is -160. Both sides use the red
    // grid's measures.
    const float scale = redGrid->Owner()->LocalScale().x;
    const float nearOffset = width * (1.0f - scale) - width;
    const float farOffset = 2.0f * nearOffset;
    int32_t redCount = 0;
    int32_t blueCount = 0;
    const std::vector<QeUIL_GameWaiting_Item*> items = p_joinedUserItems();
    for (size_t index = 0; index < items.size() && index < kItemCount; ++index)
    {
        QeUIL_GameWaiting_Item& item = *items[index];
        if (index >= players.size())
        {
            HideItem(item);
            continue;
        }
        if (players[index] == nullptr)
        {
            HideItem(item);
            continue;
        }
        const M::Character& player = *players[index];
        const bool red = player.teamNumber == kRed;
        engine::ui::UIGrid* target = red ? redGrid : blueGrid;
        engine::SceneObject* grid = target->Owner();
        // The parent is changed only when the player's side differs from the grid the card is
        // under now.
        if (item.Owner()->Parent() != grid)
            item.Owner()->SetParent(grid, false);
        // The count includes this card, and the grid is placed again for each card, so the last
        // one decides. Four reds give near, near, near, far; a side that shrinks to three goes
        // back to near.
        const int32_t count = red ? ++redCount : ++blueCount;
        engine::Vector3 position = grid->LocalPosition();
        position.x = count < 4 ? nearOffset : farOffset;
        grid->SetLocalPosition(position);
        // Players A, B, C and D of one side end up as D, A, B, C. A fifth would go to the end
        // again.
        if (count == 4)
            item.Owner()->SetAsFirstSibling();
        else
            item.Owner()->SetAsLastSibling();
        item.SetTeam(player.teamNumber);
        if (screen != nullptr)
            screen->SetJoinUserInfoAndActiveOn(&item, players[index]);
    }
    // Done after the loop, since a card that changes sides alters both grids.
    redGrid->Reposition();
    blueGrid->Reposition();
}

void QeUIL_GameWaitingPart_Team::ShowButtons(bool swapShown, bool completeShown)
{
    EnsureCreated();
    // Remembered for p_isSwapButtonShown; it is set even when the button object is missing.
    _isSwapButtonShown = swapShown;
    SetActive(_teamSwapBtnObj, swapShown);
    SetActive(_teamSwapCompleteBtnObj, completeShown);
}

void QeUIL_GameWaitingPart_Team::ActiveTeamSwapBtn(bool isActive)
{
    ShowButtons(isActive, false);
}

void QeUIL_GameWaitingPart_Team::SetCardsEditing(bool editing)
{
    for (QeUIL_GameWaiting_Item* item : p_joinedUserItems())
    {
        // Arrows and taps exclude each other: while the arrows show, the card's own button is off.
        item->ActiveChangeTeamBtn(editing);
        item->EnableBtn(!editing);
    }
}

void QeUIL_GameWaitingPart_Team::OnClick_Btn_TeamSwap()
{
    QeUIL_GameWaiting* screen = Screen();
    // Emptied first, so players from an earlier edit who have since left do not linger in the
    // cache.
    _cachedJoinedUserList = {};
    if (screen != nullptr)
        for (const auto& player : screen->p_joinedUserCharacters())
            if (player != nullptr)
                _cachedJoinedUserList.Set(player->userNum, player->teamNumber);
    _isEditing = true;
    ShowButtons(false, true);
    if (screen != nullptr)
        screen->ActiveObjsForTeamSwap();
    SetCardsEditing(true);
}

void QeUIL_GameWaitingPart_Team::OnClick_Btn_TeamSwapComplete()
{
    QeUIL_GameWaiting* screen = Screen();
    // From here on the edited sides stand. With the cache empty, a later CoveringJoinUserList has
    // nothing to put back.
    _cachedJoinedUserList = {};
    _isEditing = false;
    ShowButtons(true, false);
    if (screen != nullptr)
        screen->ActiveObjsForCoveringJoinUserList();
    SetCardsEditing(false);
    // Tested this late so that the flag, the buttons and the cards leave editing even without a
    // screen; just the sending needs the roster.
    if (screen == nullptr)
        return;
    M::TeamFormationInfo formation;
    for (const auto& player : screen->p_joinedUserCharacters())
    {
        if (player == nullptr)
            continue;
        if (player->teamNumber == kRed)
            formation.redUserNum.push_back(player->userNum);
        else if (player->teamNumber == kBlue)
            formation.blueUserNum.push_back(player->userNum);
    }
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
        socket->ChangeTeam(formation);
    else
        QeLogger::LogError("[QeUIL_GameWaitingPart_Team] no match socket: the sides are not sent");
}

void QeUIL_GameWaitingPart_Team::CoveringJoinUserList()
{
    QeUIL_GameWaiting* screen = Screen();
    if (screen == nullptr || screen->p_playMode() != PlayMode::TEAM_PRIVATE)
        return;
    // The records are shared with the cards: the sides go back to what they were before the edit.
    for (const auto& player : screen->p_joinedUserCharacters())
        if (player != nullptr)
            if (const int32_t* cached = _cachedJoinedUserList.Find(player->userNum))
                player->teamNumber = *cached;
    ShowButtons(true, false);
    for (QeUIL_GameWaiting_Item* item : p_joinedUserItems())
        item->ActiveChangeTeamBtn(false);
    // An edit cut short by a join or leave gives the room its controls and the cards their taps
    // back, as the complete button would; the owner check that follows settles who sees what.
    if (_isEditing)
    {
        _isEditing = false;
        screen->ActiveObjsForCoveringJoinUserList();
        SetCardsEditing(false);
    }
}

void QeUIL_GameWaitingPart_Team::ShowMatchingEffect()
{
    EnsureCreated();
    SetActive(_versusLineObj, true);
    SetActive(_versusObj, true);
    engine::SceneObject* emblem = _versusObj.Get();
    if (emblem == nullptr)
        return;
    // Set to double size before the tween starts, so the emblem shrinks onto its place at normal
    // scale.
    emblem->SetLocalScale(engine::Vector3{2.0f, 2.0f, 2.0f});
    engine::TweenScale* tween = engine::TweenScale::Begin(*emblem, 0.2, engine::Vector3::One());
    if (tween == nullptr)
        return;
    engine::Ref<QeUIL_GameWaitingPart_Team> self(this);
    // Clearing first leaves a single finish handler however often the effect is shown, so the
    // stamp sounds once per run.
    tween->ClearOnFinished();
    tween->AddOnFinished(engine::TweenFinish::Call([self] {
        if (QeUIL_GameWaitingPart_Team* part = self.Get())
            if (QeUIL_GameWaiting* screen = part->Screen())
                screen->PlaySound(QeE_SOUND_FX_TYPE::WAITROOM_STAMP);
    }));
}
