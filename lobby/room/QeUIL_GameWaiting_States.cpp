/*
 * Drives the waiting room through its states, from waiting through the countdown to the change of
 * scene. p_waitRoomStatus stores the state and starts its entry work. COUNT_DOWN reaches the
 * CountDown routine directly in a room that is not queued, or after the MatchingEffect arrival in
 * a queued match; CountDown then sets START, and EnterStart logs the wait, stops the routines and
 * leaves for the match. Cells and parts are fetched again after each wait in a routine, because
 * the screen may have changed meanwhile.
 */
#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/LeagueLookups.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/LeagueExtension.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <cmath>

namespace M = Varnholt::Model;

namespace
{

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(shown);
}

// A pattern that cannot take the value is shown unformatted instead of leaving the line blank.
std::string FormatText(const std::string& key, int32_t value)
{
    const std::string pattern = LocalizationDB::Dynamic(key);
    return engine::TryFormat(pattern, value).value_or(pattern);
}

} // namespace

int32_t QeUIL_GameWaiting::p_countDownMaxCount() const
{
    // Queued matches count from 8, other rooms from 3.
    return IsQueuedMatch() ? 8 : 3;
}

bool QeUIL_GameWaiting::IsQueuedMatch() const
{
    return PlayModeExtension::IsQueueMatch(p_currentPlayMode());
}

// Leaving is closed from the countdown on; ActiveOnCloseBtnAfterConnectedSocket asks this before
// it brings the close button back.
bool QeUIL_GameWaiting::IsPossibleLeft() const
{
    return _waitRoomStatus != QeE_STATE::COUNT_DOWN && _waitRoomStatus != QeE_STATE::EXIT_BAN &&
           _waitRoomStatus != QeE_STATE::START;
}

void QeUIL_GameWaiting::p_waitRoomStatus(QeE_STATE state)
{
    // Stored before the entry work, so whatever that work calls already sees the new state. There
    // is no test for an unchanged state: setting the same one again repeats its entry work.
    _waitRoomStatus = state;
    switch (state)
    {
    case QeE_STATE::NONE:
        break;
    case QeE_STATE::WAIT:
        if (!IsQueuedMatch())
        {
            // Marks the start of the wait that EnterStart measures. A queued match does not set it
            // here.
            _waitStartTime = engine::Time::RealtimeSinceStartup();
            SetAvgLeague(M::League::NONE);
        }
        break;
    case QeE_STATE::COUNT_DOWN:
        EnterCountDown();
        break;
    case QeE_STATE::SELECT_CHARACTER:
        StartTeamPick();
        break;
    case QeE_STATE::EXIT_BAN:
        // The line's visibility stays as it is; a queued match says nothing here.
        if (!IsQueuedMatch())
        {
            _stateText = LocalizationDB::Dynamic("곧 게임이 시작됩니다. 조금만 기다려주세요");
            if (engine::ui::UILabel* label = _waitRoomStateLabel.Get())
                label->SetText(_stateText);
        }
        break;
    case QeE_STATE::START:
        EnterStart();
        break;
    }
}

// Locks the screen down and picks one of three ways on: a room that is not queued counts down at
// once, a queued match without teams plays the arrival first, and a queued team match goes through
// ReloadTeamsThenArrive.
void QeUIL_GameWaiting::EnterCountDown()
{
    CloseOpenMessageBox();
    ShowRoomInfo(false);
    ShowCloseButton(false);
    // Spends one of each chosen item per entry into this state, before any branch, so it applies
    // to all three ways.
    ConsumeReadyItem();
    if (!IsQueuedMatch())
    {
        ShowRoomInfo(false);
        StartCountDown();
        return;
    }
    if (!PlayModeExtension::IsTeamMode(p_currentPlayMode()))
    {
        // A tournament hides the average league and leaves the room buttons alone; the other modes
        // here do the opposite.
        if (p_currentPlayMode() == PlayMode::TOURNURMENT)
        {
            _isAvgLeagueShown = false;
            SetShown(_averageLeagueObj, false);
        }
        else
            ShowRoomButtons(false);
        ShowChat(false);
        StartMatchingEffect();
        return;
    }
    ShowCloseButton(false);
    ReloadTeamsThenArrive();
}

void QeUIL_GameWaiting::EnterStart()
{
    ShowChat(false);
    const double now = engine::Time::RealtimeSinceStartup();
    // A negative start time means that no wait is being measured. It is put back to -1 after
    // logging, so one wait is logged once.
    if (_waitStartTime >= 0.0)
    {
        const auto& user = QePlayerInfo::Instance().p_user();
        // Seconds are rounded to whole milliseconds: a wait of 12.3456 s is logged as 12346.
        const auto waited = static_cast<int64_t>(std::llround((now - _waitStartTime) * 1000.0));
        EventLogger::Instance().LogWaitingTime(waited, user != nullptr ? user->league : M::League::NONE, p_currentPlayMode());
        _waitStartTime = -1.0;
    }
    ShowStateLine(_isStateLineShown, LocalizationDB::Dynamic("게임이 시작됩니다"));
    QeGameManager& game = QeGameManager::Instance();
    game.p_modeStatus(QeE_GAME_MODE::PLAYING);
    CloseOpenMessageBox();
    // A MatchingEffect stopped here never reaches its own reset, which is why _isArriving and
    // _countDown are cleared by hand below.
    StopAllRoutines();
    _isArriving = false;
    _countDown = 0;
    // The host who watches goes to the observer scene, everyone else into the match.
    game.ChangeScene(IsObservingHost() ? QeE_GAMESCENE_TYPE::Observer : QeE_GAMESCENE_TYPE::Ingame);
}

void QeUIL_GameWaiting::StartCountDown()
{
    ShowStateLine(true, std::string());
    if (Owner() == nullptr || !Owner()->ActiveInHierarchy())
    {
        // The countdown runs on the shown screen; a hidden one cannot start the match.
        QeLogger::LogError("[QeUIL_GameWaiting] the countdown cannot run while the room is hidden");
        return;
    }
    StartRoutine(CountDown(p_countDownMaxCount()));
}

// Shows each number for one second and then starts the match: from 3 the line reads 3, 2, 1 and
// START follows after three seconds, so 0 is never shown. A count below 1 ends at once without
// starting anything.
engine::Routine QeUIL_GameWaiting::CountDown(int32_t count)
{
    if (count < 1)
        co_return;
    const engine::WaitForSeconds second{1.0f};
    while (true)
    {
        _countDown = count;
        ShowStateLine(true, FormatText("게임이 시작됩니다... {0}", count));
        co_await second;
        --count;
        if (count < 1)
        {
            // Cleared before the state changes, because START stops this screen's routines, this
            // one included; nothing but the return may follow it.
            _countDown = 0;
            p_waitRoomStatus(QeE_STATE::START);
            co_return;
        }
    }
}

void QeUIL_GameWaiting::StartMatchingEffect()
{
    if (Owner() == nullptr || !Owner()->ActiveInHierarchy())
    {
        QeLogger::LogError("[QeUIL_GameWaiting] the arrival cannot run while the room is hidden");
        return;
    }
    const bool team = PlayModeExtension::IsTeamMode(p_currentPlayMode());
    // The switch to the team view comes before the cells are collected and cleared, so the
    // clearing applies to the view in which the players will arrive.
    if (team && QeUIManager::Instance().p_curUIPart() == QeE_UI_PART::L_GameWaiting_TeamRoom)
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameWaiting, QeE_UI_PART::L_GameWaiting_Team);
    for (const engine::Ref<QeUIL_GameWaiting_Item>& cell : ShownCells())
        if (cell && cell->Owner()->ActiveSelf())
        {
            cell->Clear();
            cell->Owner()->SetActive(false);
        }
    _isArriving = true;
    StartRoutine(MatchingEffect());
}

engine::Routine QeUIL_GameWaiting::MatchingEffect()
{
    QeSoundManager::Instance().StopBgm();
    const engine::WaitForSeconds perPlayer{0.2f};
    const engine::WaitForSeconds perEmptyCell{0.1f};
    // The routine is the screen's: it stops with the screen, so `this` outlives every wait.
    if (p_currentPlayMode() == PlayMode::TEAM)
    {
        QeUIL_GameWaitingPart_Team* teams = p_teamPart();
        if (teams != nullptr)
            teams->ActiveTeamSwapBtn(false);
        // A copy, since the roster may change during the waits and would break a loop running over
        // it.
        const std::vector<CharacterRecord> roster = _joinedUserCharacters;
        std::vector<CharacterRecord> arrived;
        for (const CharacterRecord& player : roster)
        {
            arrived.push_back(player);
            // The growing list is laid out again for each arrival, so the teams fill up step by
            // step.
            if ((teams = p_teamPart()) != nullptr)
                teams->SortTeamList(arrived);
            // The effect waits until the frame after SortTeamList has placed the player.
            co_await engine::NextFrame{};
            const std::vector<engine::Ref<QeUIL_GameWaiting_Item>>& cells = ShownCells();
            if (arrived.size() <= cells.size())
                if (QeUIL_GameWaiting_Item* cell = cells[arrived.size() - 1].Get())
                    cell->ShowJoinEffect(true);
            co_await perPlayer;
        }
        if ((teams = p_teamPart()) != nullptr)
            teams->ShowMatchingEffect();
        const engine::WaitForSeconds versus{0.35f};
        co_await versus;
    }
    else
    {
        for (size_t index = 0; index < static_cast<size_t>(MAX_JOINED_USER_COUNT); ++index)
        {
            const std::vector<engine::Ref<QeUIL_GameWaiting_Item>>& cells = ShownCells();
            // Reads the live roster on each turn, so its size is checked again after each wait. A
            // slot with neither a player nor a cell costs no time.
            if (index < _joinedUserCharacters.size())
            {
                if (index < cells.size())
                    if (QeUIL_GameWaiting_Item* cell = cells[index].Get())
                    {
                        SetJoinUserInfoAndActiveOn(cell, _joinedUserCharacters[index]);
                        cell->ShowJoinEffect(true);
                    }
                co_await perPlayer;
            }
            else if (index < cells.size())
            {
                HideCell(cells[index].Get());
                co_await perEmptyCell;
            }
        }
    }
    _isArriving = false;
    StartCountDown();
}

engine::Routine QeUIL_GameWaiting::ActiveOnCloseBtnAfterConnectedSocket()
{
    co_await engine::WaitForSeconds{kCloseButtonDelay};
    // Asked after the delay, not before: a countdown may have begun in between and hidden the
    // button, and this must not bring it back.
    if (!IsPossibleLeft())
        co_return;
    ShowCloseButton(p_currentPlayMode() != PlayMode::TEAM);
}

// Takes one off the inventory amounts for the chosen boosters and supplies. Without the product
// table or an inventory nothing is taken. An id listed twice is taken twice.
void QeUIL_GameWaiting::ConsumeReadyItem()
{
    QePlayerInfo& info = QePlayerInfo::Instance();
    const std::shared_ptr<const ProductDB> products = GameDB::product;
    const std::shared_ptr<QeInvenManager>& inventory = info.p_invenManager();
    if (products == nullptr || inventory == nullptr)
        return;
    auto consume = [&](const std::optional<std::vector<std::string>>& ids)
    {
        if (!ids)
            return;
        for (const std::string& id : *ids)
        {
            const M::Product* product = products->Find(id);
            if (product == nullptr || product->goods.goodsType() == M::GoodsType::NONE)
                continue;
            for (M::InvenGoods& goods : inventory->GetInvenGoodsList())
            {
                // Goods are matched by type and subtype, and the search ends at the first match.
                // An amount of 0 stays 0 and never goes negative.
                if (goods.goodsType() != product->goods.goodsType() ||
                    goods.subType() != product->goods.subType())
                    continue;
                if (goods.amount > 0)
                    goods.amount -= 1;
                break;
            }
        }
    };
    consume(info.p_BoosterIdList);
    const auto& user = info.p_user();
    // Boosters are always spent; supplies are not in a herbivore league. With no user record the
    // supplies are spent too.
    if (user == nullptr || !M::LeagueExtension::IsHerbivoreLeague(user->league))
        consume(info.p_SupplyIdList);
}

void QeUIL_GameWaiting::SetAvgLeague(M::League league)
{
    // A league whose underlying number is below 1 hides the average league and empties its text.
    _isAvgLeagueShown = engine::Enum<M::League>::ToUnderlying(league) >= 1;
    _avgLeagueText = _isAvgLeagueShown ? M::LeagueLookups::GetLocalizationName(league) : std::string();
    SetShown(_averageLeagueObj, _isAvgLeagueShown);
    if (engine::ui::UILabel* label = _averageLeagueLabel.Get())
        label->SetText(_avgLeagueText);
}

// Brings the lobby music back before leaving; without an inventory the music step is skipped, but
// the socket is still told.
void QeUIL_GameWaiting::LeftRoom()
{
    if (const std::shared_ptr<QeInvenManager>& inventory = QePlayerInfo::Instance().p_invenManager())
        QeSoundManager::Instance().PlayBgm(inventory->LobbyBGM());
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
        socket->LeftRoom(true);
}

void QeUIL_GameWaiting::ShowStateLine(bool shown, const std::string& text)
{
    // Flag and text are kept even when there is no label. Callers that want to change the text
    // alone pass _isStateLineShown back in.
    _isStateLineShown = shown;
    _stateText = text;
    if (engine::ui::UILabel* label = _waitRoomStateLabel.Get())
    {
        label->SetText(text);
        label->Owner()->SetActive(shown);
    }
}

void QeUIL_GameWaiting::ShowRoomInfo(bool shown)
{
    _isRoomInfoShown = shown;
    SetShown(_roomInfoObj, shown);
}

void QeUIL_GameWaiting::ShowCloseButton(bool shown)
{
    _isCloseButtonShown = shown;
    SetShown(_closeBtnObj, shown);
}

void QeUIL_GameWaiting::ShowChat(bool shown)
{
    _isChatShown = shown;
    SetShown(_chatObj, shown);
}

void QeUIL_GameWaiting::ShowRoomButtons(bool shown)
{
    _isRoomButtonsShown = shown;
    // One flag covers the whole row; hiding a single button, such as the invite button, is done
    // afterwards through ShowButton and does not change it.
    for (const engine::Ref<engine::SceneObject>& button : _roomButtons)
        SetShown(button, shown);
}

// A box left open from the lobby would otherwise still cover the screen during the countdown or
// the change of scene.
void QeUIL_GameWaiting::CloseOpenMessageBox()
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox(); box != nullptr && box->IsShown())
        box->Close();
}
