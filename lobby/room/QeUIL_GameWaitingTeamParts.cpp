/*
 * Runs the editing of sides in a team private room and the character pick of a three-player team.
 * An edit caches the sides, flips them in the roster's shared records, and then either sends them
 * to the match socket or restores them from the cache. The pick keeps its state in _teamPlayers,
 * and ShowSlot paints a slot from it, so a change to what a slot shows is followed by ShowSlot.
 * SetTime starts the countdown, which leads to StartGame when time runs out or when the reply to
 * the player's own ready request says the match has started.
 */
#include "lobby/room/QeUIL_GameWaitingTeamParts.h"

#include "core/QeLogger.h"
#include "lobby/room/QeUIL_Chat.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"
#include "engine/runtime/SceneObject.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Routine.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/TeamFormationInfo.h"
#include "model/state/QePlayerInfo.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <utility>

namespace M = Varnholt::Model;

namespace
{

constexpr int32_t kRed = 1;
constexpr int32_t kBlue = 2;

// Accepts a null parent, so a lookup inside an object that may be missing can be chained without a
// test in between.
engine::ui::UILabel* LabelUnder(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* object = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr;
    return object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
}

void SetActiveUnder(engine::SceneObject* parent, std::string_view name, bool active)
{
    if (engine::SceneObject* object = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr)
        object->SetActive(active);
}

// Gives 0 when no user is loaded. SlotOf compares filled slots only, so that 0 does not match a
// slot merely because it is empty.
int64_t MyUserNum()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr ? user->userNum : 0;
}

// A pattern text with one value; a broken row shows as it is.
std::string Filled(std::string_view key, const auto& value)
{
    const std::string pattern = LocalizationDB::Dynamic(key);
    return engine::TryFormat(pattern, value).value_or(pattern);
}

} // namespace

// ---- The two-team part ----

QeUIL_GameWaiting* QeUIL_GameWaitingPart_Team::Screen() const
{
    return dynamic_cast<QeUIL_GameWaiting*>(p_scene());
}

void QeUIL_GameWaitingPart_Team::ShowButtons(bool swapShown, bool completeShown)
{
    _isSwapButtonShown = swapShown;
    // The buttons are looked up by name on each call and no reference is kept; one that is missing
    // is skipped.
    SetActiveUnder(Owner(), "Button_TeamSwap", swapShown);
    SetActiveUnder(Owner(), "Button_TeamSwapComplete", completeShown);
}

void QeUIL_GameWaitingPart_Team::ActiveTeamSwapBtn(bool isActive)
{
    ShowButtons(isActive, false);
}

void QeUIL_GameWaitingPart_Team::OnClick_Btn_TeamSwap()
{
    QeUIL_GameWaiting* screen = Screen();
    // Without a screen there is no roster to cache, so the edit does not begin and the buttons
    // stay as they are.
    if (screen == nullptr)
        return;
    // Starting from an empty cache keeps players of an earlier edit out of this one.
    _cachedJoinedUserList = {};
    for (const auto& player : screen->p_joinedUserCharacters())
        _cachedJoinedUserList.Set(player->userNum, player->teamNumber);
    _isEditing = true;
    ShowButtons(false, true);
}

void QeUIL_GameWaitingPart_Team::ChangeUserTeam(int64_t userNum)
{
    QeUIL_GameWaiting* screen = Screen();
    // Sides can be flipped only between the swap click and the complete click, while the cache
    // holds the values to go back to.
    if (!_isEditing || screen == nullptr)
        return;
    for (const auto& player : screen->p_joinedUserCharacters())
    {
        if (player->userNum == userNum)
        {
            // Red becomes blue and everything else becomes red, so a player with neither number
            // lands on red at the first flip. The change is written to the roster's record, which
            // is where the complete button reads the sides from.
            player->teamNumber = player->teamNumber == kRed ? kBlue : kRed;
            // Fills the cards again from the same roster so that the new side shows. Nothing goes
            // to the socket yet.
            screen->InitUserListAtJoinRoom(screen->p_joinedUserCharacters(), p_joinedUserItems());
            return;
        }
    }
}

void QeUIL_GameWaitingPart_Team::OnClick_Btn_TeamSwapComplete()
{
    QeUIL_GameWaiting* screen = Screen();
    // The edit ends locally before the screen is tested, so the cache, flag and buttons are reset
    // even when nothing can be sent.
    _cachedJoinedUserList = {};
    _isEditing = false;
    ShowButtons(true, false);
    if (screen == nullptr)
        return;
    M::TeamFormationInfo formation;
    for (const auto& player : screen->p_joinedUserCharacters())
    {
        // Roster order is kept within each list. Players 11 red, 12 blue and 13 red give red 11,
        // 13 and blue 12; a player with another number goes into neither.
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
    // A cached player who has left matches nobody, and a newcomer is not in the cache and keeps
    // their side. Outside an edit that was completed before, the cache is empty and no side
    // changes.
    for (const auto& [userNum, teamNumber] : _cachedJoinedUserList)
        for (const auto& player : screen->p_joinedUserCharacters())
            if (player->userNum == userNum)
                player->teamNumber = teamNumber;
    _isEditing = false;
    ShowButtons(true, false);
}

void QeUIL_GameWaitingPart_Team::SortTeamList(const std::vector<std::shared_ptr<M::Character>>& players)
{
    QeUIL_GameWaiting* screen = Screen();
    if (players.empty() || screen == nullptr)
        return;
    const std::vector<engine::Ref<QeUIL_GameWaiting_Item>>& cells = p_joinedUserItems();
    for (size_t index = 0; index < cells.size(); ++index)
    {
        // A destroyed cell is passed over but keeps its index, so the cells after it still belong
        // to the same players.
        QeUIL_GameWaiting_Item* cell = cells[index].Get();
        if (cell == nullptr)
            continue;
        if (index >= players.size())
        {
            // Cells beyond the last player are emptied as well as hidden, so an old player's
            // details do not reappear when the cell is used again.
            cell->Clear();
            cell->Owner()->SetActive(false);
            continue;
        }
        cell->SetTeam(players[index]->teamNumber);
        screen->SetJoinUserInfoAndActiveOn(cell, players[index]);
    }
}

void QeUIL_GameWaitingPart_Team::ShowMatchingEffect()
{
    if (QeUIL_GameWaiting* screen = Screen())
        screen->PlaySound(QeE_SOUND_FX_TYPE::WAITROOM_STAMP);
}

// ---- The team character pick ----

void QeUIL_GameWaitingPart_TeamRoom::Awake()
{
    static constexpr std::array<std::string_view, kSlotCount> kSlotNames{"Player_01", "Player_02", "Player_03"};
    for (size_t slot = 0; slot < kSlotCount; ++slot)
    {
        engine::SceneObject* object = QeObjectFinder::FindChild(Owner(), kSlotNames[slot]);
        if (object == nullptr)
            QeLogger::LogError("Not found child in " + Owner()->Name() + " : " + std::string(kSlotNames[slot]));
        // A slot that was not found is stored as an empty reference. ShowSlot then returns early
        // for it, and the other slots go on working.
        _slotObjects[slot] = engine::Ref<engine::SceneObject>(object);
        // Paints what the slot's data already holds. If SetData ran before this point, ShowSlot
        // had no object to paint, and the players appear now.
        ShowSlot(slot);
    }
    _remainTimeLabel = engine::Ref<engine::ui::UILabel>(LabelUnder(Owner(), "Label_RemainTime"));
    (void)QeUIButton::EventClick(Owner(), "Button_Ready", [this] { OnClick_Btn_Ready(); });
}

void QeUIL_GameWaitingPart_TeamRoom::SetRemainTimeText(std::string text)
{
    // The text is kept in the member even when there is no label to show it.
    _remainTimeText = std::move(text);
    if (engine::ui::UILabel* label = _remainTimeLabel.Get())
        label->SetText(_remainTimeText);
}

void QeUIL_GameWaitingPart_TeamRoom::ShowSlot(size_t slot)
{
    engine::SceneObject* object = _slotObjects[slot].Get();
    if (object == nullptr)
        return;
    const PlayerData& data = _teamPlayers[slot];
    // An empty slot gets blank texts instead of being skipped; otherwise the name of a player who
    // left would stay on screen.
    if (engine::ui::UILabel* nickname = LabelUnder(object, "Label_Nickname"))
        nickname->SetText(data.filled ? data.nickname : std::string());
    if (engine::ui::UILabel* pick = LabelUnder(object, "Label_Character"))
        pick->SetText(data.filled ? GameDB::TableOf(GameDB::character).GetCharacterName(data.characterClass)
                                  : std::string());
    // Both conditions are needed, so an empty slot shows no ready mark whatever its flag says.
    SetActiveUnder(object, "Sprite_Ready", data.filled && data.ready);
}

// The pointer leads into _teamPlayers, so callers can change the slot through it and get its index
// by subtracting the start of the array: the third entry gives 2. Null means the user has no slot.
QeUIL_GameWaitingPart_TeamRoom::PlayerData* QeUIL_GameWaitingPart_TeamRoom::SlotOf(int64_t userNum)
{
    auto found = std::find_if(_teamPlayers.begin(), _teamPlayers.end(),
                              [&](const PlayerData& data) { return data.filled && data.userNumber == userNum; });
    return found != _teamPlayers.end() ? &*found : nullptr;
}

void QeUIL_GameWaitingPart_TeamRoom::SetTime(int32_t remainTime)
{
    _isReady = false;
    _isStarting = false;
    ShowReadyButton(false);
    for (size_t slot = 0; slot < kSlotCount; ++slot)
    {
        // Ready marks start over with each new countdown, so marks that are to be kept must be
        // applied after this call.
        _teamPlayers[slot].ready = false;
        ShowSlot(slot);
    }
    // The old countdown has to stop first, or two of them would write to the same label and each
    // would run to its own start.
    if (_remainTimeRoutine.IsRunning())
        StopRoutine(_remainTimeRoutine);
    // With zero or less no countdown runs, and this call leaves the time text alone.
    if (remainTime > 0)
        _remainTimeRoutine = StartRoutine(RemainTime(remainTime));
}

engine::Routine QeUIL_GameWaitingPart_TeamRoom::RemainTime(int32_t remainTime)
{
    engine::Ref<QeUIL_GameWaitingPart_TeamRoom> self(this);
    for (int32_t left = remainTime;; --left)
    {
        // Fetched again on every pass, because the part may be destroyed during the one-second
        // wait.
        QeUIL_GameWaitingPart_TeamRoom* part = self.Get();
        if (part == nullptr)
            co_return;
        // A start value of 3 shows 3, 2 and 1, and the pass with 0 left ends the pick. When
        // _isAllReady cuts it short, that is noticed on the next pass, up to a second later;
        // repeating the calls below then sets the same values again.
        if (left < 1 || part->_isAllReady)
        {
            part->ShowAllReady();
            part->ReadyGame();
            part->StartGame();
            co_return;
        }
        // Once the start notice shows it stays: the seconds left of the pick no longer matter.
        if (!part->_isStarting)
            part->SetRemainTimeText(Filled("게임시작 {0}초 전", left));
        co_await engine::WaitForSeconds{1.0f};
    }
}

void QeUIL_GameWaitingPart_TeamRoom::SetData(const std::vector<M::Character>& myTeam, int32_t myTeamNumber,
                                             const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
                                             const engine::OrderedMap<int64_t, int32_t>& titleList)
{
    _myTeamNumber = myTeamNumber;
    if (const auto& entered = QePlayerInfo::Instance().p_enterCharacter)
    {
        p_enterCharacterClass = entered->characterClass;
        p_enterSkinCode = entered->activeCharacterSkinType;
    }
    for (size_t slot = 0; slot < kSlotCount; ++slot)
    {
        if (slot < myTeam.size())
        {
            const M::Character& player = myTeam[slot];
            const std::vector<int32_t>* perks = perkList.Find(player.userNum);
            const int32_t* title = titleList.Find(player.userNum);
            // A player without a perk entry is passed as having no list, which leaves the new
            // record's perks at their default; a missing title becomes 0.
            SetData_Player(slot, player, perks != nullptr ? std::optional(*perks) : std::nullopt,
                           title != nullptr ? *title : 0);
        }
        else
        {
            // Slots beyond the team's size are reset, so a smaller team does not keep players of
            // the one before.
            _teamPlayers[slot] = PlayerData{};
            ShowSlot(slot);
        }
    }
    engine::Ref<QeUIL_GameWaitingPart_TeamRoom> self(this);
    // Teammates may have pressed ready before this list was filled, so their state is asked for.
    // The answer can come late, hence the weak reference.
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
        socket->TeamReadyStatus(
            [self](const engine::OrderedMap<int64_t, bool>& status)
            {
                QeUIL_GameWaitingPart_TeamRoom* part = self.Get();
                if (part == nullptr)
                    return;
                for (const auto& [userNum, ready] : status)
                    if (ready)
                        part->ReadyPlayer(userNum, true);
            });
}

void QeUIL_GameWaitingPart_TeamRoom::SetData_Player(size_t slot, const M::Character& character,
                                                    const std::optional<std::vector<int32_t>>& perkIdList,
                                                    int32_t title)
{
    if (slot >= kSlotCount)
        return;
    // The slot is replaced by a whole new record, so nothing of its previous occupant is carried
    // over.
    PlayerData data;
    data.filled = true;
    data.userNumber = character.userNum;
    data.nickname = character.userNickname;
    data.characterClass = character.characterClass;
    data.skinType = character.activeCharacterSkinType;
    data.potentialSkillId = character.potentialSkillId;
    const auto& user = QePlayerInfo::Instance().p_user();
    // For the player's own slot the skill comes from the local user's data and overrides the one
    // in the roster record.
    if (user != nullptr && character.userNum == user->userNum)
        data.potentialSkillId = user->activatedPotentialSkillId;
    if (perkIdList)
        data.perkIdList = *perkIdList;
    data.titleId = title;
    _teamPlayers[slot] = std::move(data);
    ShowSlot(slot);
}

void QeUIL_GameWaitingPart_TeamRoom::SetData_Player(int64_t userNum, int32_t characterClass, int32_t activeSkinType,
                                                    int32_t /*grade*/, int32_t potentialSkillId,
                                                    const std::optional<std::vector<int32_t>>& perkIdList)
{
    PlayerData* data = SlotOf(userNum);
    if (data == nullptr)
        return;
    // Nickname, title and ready mark stay as they were; a notification for a user without a slot
    // has already been dropped.
    data->characterClass = characterClass;
    data->skinType = activeSkinType;
    data->potentialSkillId = potentialSkillId;
    // The player's own perks show from the chosen set, never from a notification.
    if (perkIdList && !perkIdList->empty() && userNum != MyUserNum())
        data->perkIdList = *perkIdList;
    ShowSlot(static_cast<size_t>(data - _teamPlayers.data()));
}

void QeUIL_GameWaitingPart_TeamRoom::JoinTeamPlayer(const M::Character& character,
                                                    const std::optional<std::vector<int32_t>>& perkIdList, int32_t title)
{
    if (character.teamNumber != _myTeamNumber)
        return;
    // Takes the first free slot: with slots 0 and 2 filled, the newcomer goes to 1. When all are
    // filled the player is not shown.
    auto empty = std::find_if(_teamPlayers.begin(), _teamPlayers.end(), [](const PlayerData& data) { return !data.filled; });
    if (empty != _teamPlayers.end())
        SetData_Player(static_cast<size_t>(empty - _teamPlayers.begin()), character, perkIdList, title);
}

void QeUIL_GameWaitingPart_TeamRoom::ExitPlayer(const M::Character& character)
{
    PlayerData* data = SlotOf(character.userNum);
    if (data == nullptr)
        return;
    *data = PlayerData{};
    // The other players do not move up. The gap stays blank until JoinTeamPlayer fills it.
    ShowSlot(static_cast<size_t>(data - _teamPlayers.data()));
}

void QeUIL_GameWaitingPart_TeamRoom::ReadyPlayer(int64_t userNum, bool /*isReady*/)
{
    PlayerData* data = SlotOf(userNum);
    if (data == nullptr)
        return;
    // Being ready goes one way here; the mark goes away through SetTime or when the slot's record
    // is replaced.
    data->ready = true;
    ShowSlot(static_cast<size_t>(data - _teamPlayers.data()));
}

void QeUIL_GameWaitingPart_TeamRoom::ShowAllReady()
{
    for (size_t slot = 0; slot < kSlotCount; ++slot)
    {
        // Empty slots are left alone, so a player who takes one later does not find it marked
        // ready.
        if (_teamPlayers[slot].filled)
            _teamPlayers[slot].ready = true;
        ShowSlot(slot);
    }
}

void QeUIL_GameWaitingPart_TeamRoom::OnClick_Btn_Ready()
{
    // A player who is already ready sends nothing more; SetTime makes the button usable again.
    if (_isReady)
        return;
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
        return;
    engine::Ref<QeUIL_GameWaitingPart_TeamRoom> self(this);
    socket->TeamReady(
        [self](bool wasStarted)
        {
            QeUIL_GameWaitingPart_TeamRoom* part = self.Get();
            if (part == nullptr)
                return;
            part->ReadyGame();
            // Stops the running countdown at its next pass. The notice below does not wait for
            // that and shows at once.
            part->_isAllReady = wasStarted;
            if (wasStarted)
            {
                part->ShowAllReady();
                part->StartGame();
            }
        });
}

void QeUIL_GameWaitingPart_TeamRoom::ShowReadyButton(bool ready)
{
    engine::SceneObject* button = QeObjectFinder::FindChild(Owner(), "Button_Ready");
    if (engine::ui::UILabel* label = LabelUnder(button, "Label_Ready"))
        label->SetText(LocalizationDB::Dynamic(ready ? "준비완료" : "준비"));
}

void QeUIL_GameWaitingPart_TeamRoom::ReadyGame()
{
    _isReady = true;
    ShowReadyButton(true);
}

QeUIL_Chat* QeUIL_GameWaitingPart_TeamRoom::p_chat() const
{
    engine::SceneObject* chat = QeObjectFinder::FindChild(Owner(), "UIL_Chat");
    return chat != nullptr ? chat->GetComponent<QeUIL_Chat>() : nullptr;
}

void QeUIL_GameWaitingPart_TeamRoom::SetPerk_My(const PerkApi::PerkPreset& preset)
{
    // Replaces the whole list in the order category, first, second. This is how the player's own
    // perks change after SetData, as SetData_Player ignores them in notifications. ShowSlot draws
    // no perks, so no repaint follows.
    if (PlayerData* mine = SlotOf(MyUserNum()))
        mine->perkIdList = {preset.category, preset.baseFirst, preset.baseSecond};
}

void QeUIL_GameWaitingPart_TeamRoom::StartGame()
{
    // While this is set, RemainTime no longer writes the seconds, which would otherwise replace
    // the notice on its next pass.
    _isStarting = true;
    const std::string notice = LocalizationDB::Dynamic("곧 게임이 시작됩니다.");
    // The bracketed code colours the notice red and [-] ends the colour. If formatting fails, the
    // plain notice is shown.
    SetRemainTimeText(engine::TryFormat("[FF0000FF]{0}[-]", notice).value_or(notice));
}
