#include "match/presentation/BattleManager.h"

#include "core/QeLogger.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/NotificationsQueueMananger.h"
#include "match/state/PlayerContext.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/EventEffect.h"
#include "match/session/Ingame_Socket.h"

#include <utility>

namespace M = Varnholt::Model;

namespace
{

// The index of a line inside its list, or -1 when it is not one of its entries.
std::ptrdiff_t IndexIn(const BattleManager::FightList& list, const M::FightInfo* line)
{
    if (!list || line == nullptr || list->empty())
        return -1;
    const M::FightInfo* first = list->data();
    if (line < first || line >= first + list->size())
        return -1;
    return line - first;
}

void SetBlur(bool blurred)
{
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->SetBlurEffect(blurred);
}

void AddBanner(EventEffectType type)
{
    if (EventEffect* banners = EventEffect::Instance())
        banners->AddNewEventEffect(type);
}

void SetGameStatus(IngameStatus status)
{
    if (Ingame::inst != nullptr)
        Ingame::inst->game().gameStatus = status;
}

} // namespace

void BattleManager::UpdateEnemy(const BattleUserInfo& enemy)
{
    _enemyInfo = enemy;
}

void BattleManager::SaveLines(const FightList& fightInfoList, const M::FightInfo* myFightResult,
                              const M::FightInfo* enemyFightResult, const ItemList& items)
{
    // Copy the lines before the list: they may point into the list being replaced.
    savedMyResult = myFightResult != nullptr ? std::optional<M::FightInfo>(*myFightResult) : std::nullopt;
    savedEnemyResult =
        enemyFightResult != nullptr ? std::optional<M::FightInfo>(*enemyFightResult) : std::nullopt;
    _fightInfoList = fightInfoList;
    _items = items;
    _effectsApplied = false;
}

void BattleManager::PrepareBattle()
{
    SetGameStatus(IngameStatus::Battle);
    SetBlur(true);
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->OnStartBattle(_battleMode, _enemyInfo ? *_enemyInfo : BattleUserInfo());
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().StartBattle(_battleMode, _enemyInfo ? &*_enemyInfo : nullptr);
}

void BattleManager::Encounter(const FightList& fightInfoList, const M::FightInfo* myFightResult,
                              const M::FightInfo* enemyFightResult, const ItemList& items,
                              const BattleUserInfo& enemy)
{
    _sequence = Sequence::Encounter;
    _battleMode = enemyFightResult != nullptr ? BattleMode::SurpriseAttack : BattleMode::NormalAttack;
    _enemyInfo = enemy;
    SaveLines(fightInfoList, myFightResult, enemyFightResult, items);
    PrepareBattle();
    if (_battleMode == BattleMode::SurpriseAttack)
        StartBattle(fightInfoList, myFightResult, enemyFightResult, items, QeE_WEAPON_TYPE::NONE);
}

void BattleManager::Counter(const FightList& fightInfoList, const M::FightInfo* myFightResult,
                            const M::FightInfo* enemyFightResult, const ItemList& items,
                            const BattleUserInfo& enemy)
{
    _sequence = Sequence::Encounter;
    _battleMode = BattleMode::CounterAttack;
    _enemyInfo = enemy;
    SaveLines(fightInfoList, myFightResult, enemyFightResult, items);
    PrepareBattle();
    StartBattle(fightInfoList, myFightResult, enemyFightResult, items, QeE_WEAPON_TYPE::NONE);
}

void BattleManager::StartBattle(const FightList& fightInfoList, const M::FightInfo* myFightResult,
                                const M::FightInfo* enemyFightResult, const ItemList& items,
                                QeE_WEAPON_TYPE /*weaponType*/)
{
    // Who strikes first is read from the caller's list, before the lines are copied.
    const std::ptrdiff_t myIndex = IndexIn(fightInfoList, myFightResult);
    const std::ptrdiff_t enemyIndex = IndexIn(fightInfoList, enemyFightResult);
    bool myFirst = myFightResult != nullptr;
    if (myFightResult != nullptr && enemyFightResult != nullptr)
        myFirst = myIndex >= 0 && enemyIndex >= 0 ? myIndex < enemyIndex : true;

    // An attack reply without an open view (a fight started by the reply alone) opens one.
    if (_sequence == Sequence::None)
    {
        _sequence = Sequence::Encounter;
        _battleMode = BattleMode::NormalAttack;
        PrepareBattle();
    }
    SaveLines(fightInfoList, myFightResult, enemyFightResult, items);

    const bool myUsesSkill = savedMyResult && savedMyResult->useCombatSkill();
    _lastCombatSkill = myUsesSkill ? savedMyResult->CombatSkillCode() : 0;
    if (_routine.IsRunning())
        StopRoutine(_routine);
    _routine = StartRoutine(BattleSequence(myFirst, myUsesSkill));
}

engine::Routine BattleManager::BattleSequence(bool myFirst, bool /*myUsesSkill*/)
{
    engine::Ref<BattleManager> self(this);
    if (_battleMode != BattleMode::CounterAttack && _fightInfoList && Ingame::inst != nullptr)
    {
        for (const M::FightInfo& line : *_fightInfoList)
        {
            if (!line.IsMyAttack() && !line.IsMyDefence())
                continue;
            Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG,
                                                       engine::Format("[C9C9C9]{0}[-]", line.GetActionLog()), "");
        }
    }
    _sequence = Sequence::Fighting;

    const bool mine = savedMyResult.has_value();
    const bool theirs = savedEnemyResult.has_value();
    const engine::WaitForSeconds myStrike{kMyStrikeSeconds};
    const engine::WaitForSeconds enemyStrike{kEnemyStrikeSeconds};
    const engine::WaitForSeconds pause{kStrikePause};
    const engine::WaitForSeconds tail{kEnemyStrikeTail};
    if (myFirst)
    {
        if (mine)
        {
            ++_strikeCount;
            co_await myStrike;
        }
        co_await pause;
        if (self.Get() == nullptr)
            co_return;
        if (theirs)
        {
            ++_strikeCount;
            co_await enemyStrike;
            co_await tail;
        }
    }
    else
    {
        if (theirs)
        {
            ++_strikeCount;
            co_await enemyStrike;
        }
        if (self.Get() == nullptr)
            co_return;
        if (mine)
        {
            ++_strikeCount;
            co_await myStrike;
            co_await pause;
        }
    }
    if (self.Get() == nullptr)
        co_return;
    _sequence = Sequence::PostProcess;
    if (mine || theirs)
        CheckAdditionalEffect();

    const engine::WaitForSeconds slideOut{kSlideOutSeconds};
    co_await slideOut;
    if (self.Get() == nullptr)
        co_return;
    const std::optional<M::FightInfo> own = savedMyResult;
    const ItemList items = _items;
    EndBattle();
    if (own && own->IsDead())
    {
        // In team modes the corpse shows only when its items came with the fight.
        const bool team = Ingame_Socket::isTeamMode();
        if (!team || items.has_value())
            _corpseItems = items;
    }
}

void BattleManager::CheckAdditionalEffect()
{
    if (_effectsApplied || !savedMyResult)
        return;
    _effectsApplied = true;
    const M::FightInfo& own = *savedMyResult;
    if (Ingame::inst != nullptr)
    {
        for (WoundType wound : own.woundList())
            Ingame::inst->player().AddWound(wound);
        if (own.weaponDestroyed())
            Ingame::inst->player().RemoveEquipment(ItemType::WEAPON);
    }
    if (own.weaponDestroyed())
        AddBanner(EventEffectType::BROKEN_WEAPON);
    if (own.weaponAlmostBroken())
        AddBanner(EventEffectType::HALF_BROKEN_WEAPON);
}

void BattleManager::ForceEndBattle()
{
    if (_sequence == Sequence::None)
        return;
    ++_forceEndCount;
    if ((_sequence == Sequence::Encounter || _sequence == Sequence::Fighting) && (savedMyResult || savedEnemyResult))
        CheckAdditionalEffect();
    if (_routine.IsRunning())
        StopRoutine(_routine);
    EndBattle();
}

void BattleManager::CancelEncounterSequence()
{
    if (_sequence != Sequence::Encounter)
        return;
    if (_routine.IsRunning())
        StopRoutine(_routine);
    EndBattle();
}

void BattleManager::SetBattle(bool running, bool holdsNotifications)
{
    if (!running)
    {
        if (_sequence != Sequence::None)
            EndBattle();
        return;
    }
    _sequence = holdsNotifications ? Sequence::Fighting : Sequence::Encounter;
}

void BattleManager::EndBattle()
{
    _sequence = Sequence::None;
    savedMyResult.reset();
    savedEnemyResult.reset();
    ++_endCount;
    SetGameStatus(IngameStatus::Idle);
    SetBlur(false);
    // The status is Idle before the HUD leaves its fight buttons: hiding the casting bar there
    // must not end this fight again.
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->OnEndBattle();
    if (NotificationsQueueMananger* queue = NotificationsQueueMananger::Existing())
        queue->ExecuteNotification();
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().EndBattle(_battleMode, _enemyInfo ? &*_enemyInfo : nullptr);
}
