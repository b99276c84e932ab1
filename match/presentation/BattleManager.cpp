#include "match/presentation/BattleManager.h"

#include "core/QeLogger.h"
#include "data/lookups/FightInfoLookups.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_EnemyInfo.h"
#include "match/items/Ingame_Corpse.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/BattleCharacter.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/NotificationsQueueMananger.h"
#include "match/state/PlayerContext.h"
#include "model/records/PlayMode.h"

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

// A caller's fight list and lines, copied: the copies outlive what ending an open fight may
// replace. The lines point into the copied list where they were entries of the caller's.
struct CopiedLines
{
    CopiedLines(const BattleManager::FightList& fightInfoList, const M::FightInfo* myFightResult,
                const M::FightInfo* enemyFightResult, const BattleManager::ItemList& itemList)
        : list(fightInfoList), myIndex(IndexIn(fightInfoList, myFightResult)),
          enemyIndex(IndexIn(fightInfoList, enemyFightResult)),
          own(myFightResult != nullptr ? std::optional<M::FightInfo>(*myFightResult) : std::nullopt),
          theirs(enemyFightResult != nullptr ? std::optional<M::FightInfo>(*enemyFightResult) : std::nullopt),
          items(itemList)
    {
    }
    [[nodiscard]] const M::FightInfo* Own() const { return Line(myIndex, own); }
    [[nodiscard]] const M::FightInfo* Theirs() const { return Line(enemyIndex, theirs); }

    BattleManager::FightList list;
    std::ptrdiff_t myIndex;
    std::ptrdiff_t enemyIndex;
    std::optional<M::FightInfo> own;
    std::optional<M::FightInfo> theirs;
    BattleManager::ItemList items;

private:
    [[nodiscard]] const M::FightInfo* Line(std::ptrdiff_t index,
                                           const std::optional<M::FightInfo>& copy) const
    {
        if (index >= 0 && list)
            return &(*list)[static_cast<size_t>(index)];
        return copy ? &*copy : nullptr;
    }
};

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
    // A view whose strikes have played keeps its own opponent for its end: the reply's opponent is
    // that of the fight StartBattle opens next.
    if (_fight != nullptr && !_fight->ended && !_fight->closing && !_fight->sequence.IsValid())
        _fight->enemy = enemy;
}

void BattleManager::StopRoutines(Fight& fight)
{
    for (engine::Routine* routine : {&fight.sequence, &fight.strike, &fight.slideOut})
        if (routine->IsRunning())
            StopRoutine(*routine);
}

void BattleManager::FinishOpenFight()
{
    const FightRef fight = _fight;
    if (fight == nullptr || fight->ended)
        return;
    StopRoutines(*fight);
    if (fight->savedMyResult || fight->savedEnemyResult)
        CheckAdditionalEffect(*fight);
    EndBattle(fight);
}

void BattleManager::OpenFight(BattleMode mode)
{
    FinishOpenFight();
    _fight = std::make_shared<Fight>();
    _fight->mode = mode;
    _fight->enemy = _enemyInfo;
    _sequence = Sequence::Encounter;
    _battleMode = mode;
}

void BattleManager::SaveLines(Fight& fight, const FightList& fightInfoList, const M::FightInfo* myFightResult,
                              const M::FightInfo* enemyFightResult, const ItemList& items)
{
    // Copy the lines before the list: they may point into the list being replaced.
    fight.savedMyResult =
        myFightResult != nullptr ? std::optional<M::FightInfo>(*myFightResult) : std::nullopt;
    fight.savedEnemyResult =
        enemyFightResult != nullptr ? std::optional<M::FightInfo>(*enemyFightResult) : std::nullopt;
    fight.fightInfoList = fightInfoList;
    fight.items = items;
}

void BattleManager::PrepareBattle()
{
    SetGameStatus(IngameStatus::Battle);
    SetBlur(true);
    if (EffectManager* effects = EffectManager::Instance())
        effects->OnStartBattleAppear(_battleMode == BattleMode::SurpriseAttack);
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->OnStartBattle(_battleMode, _enemyInfo ? *_enemyInfo : BattleUserInfo());
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().StartBattle(_battleMode, _enemyInfo ? &*_enemyInfo : nullptr);
}

void BattleManager::ShowOpponent()
{
    if (!_enemyInfo)
        return;
    // The stage brings the opponent in: picture, battle word, meet voice, slide-in and the card.
    if (BattleCharacter* stage = BattleCharacter::Instance())
    {
        const PlayMode mode = Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
        stage->EncounterEnemy(*_enemyInfo, _battleMode, PlayModeExtension::GetAttackTimeScale(mode));
        return;
    }
    // A screen without the stage still shows whom the player fights.
    Ingame_EnemyInfo* card = Ingame_EnemyInfo::Instance();
    if (card == nullptr)
        return;
    if (_enemyInfo->isMonster && _enemyInfo->monsterInfo)
        card->SetupMonster(*_enemyInfo->monsterInfo);
    else if (!_enemyInfo->isMonster && _enemyInfo->enemyInfo)
        card->SetupEnemy(*_enemyInfo->enemyInfo);
    card->AppearUI();
}

void BattleManager::Encounter(const FightList& fightInfoList, const M::FightInfo* myFightResult,
                              const M::FightInfo* enemyFightResult, const ItemList& items,
                              const BattleUserInfo& enemy)
{
    // Copied before the open fight ends: its end may run handlers of its own.
    const CopiedLines lines(fightInfoList, myFightResult, enemyFightResult, items);
    _enemyInfo = enemy;
    OpenFight(lines.theirs ? BattleMode::SurpriseAttack : BattleMode::NormalAttack);
    SaveLines(*_fight, lines.list, lines.Own(), lines.Theirs(), lines.items);
    PrepareBattle();
    ShowOpponent();
    if (_battleMode == BattleMode::SurpriseAttack)
        StartBattle(lines.list, lines.Own(), lines.Theirs(), lines.items, QeE_WEAPON_TYPE::NONE);
}

void BattleManager::Counter(const FightList& fightInfoList, const M::FightInfo* myFightResult,
                            const M::FightInfo* enemyFightResult, const ItemList& items,
                            const BattleUserInfo& enemy)
{
    const CopiedLines lines(fightInfoList, myFightResult, enemyFightResult, items);
    _enemyInfo = enemy;
    OpenFight(BattleMode::CounterAttack);
    SaveLines(*_fight, lines.list, lines.Own(), lines.Theirs(), lines.items);
    PrepareBattle();
    ShowOpponent();
    StartBattle(lines.list, lines.Own(), lines.Theirs(), lines.items, QeE_WEAPON_TYPE::NONE);
}

void BattleManager::StartBattle(const FightList& fightInfoList, const M::FightInfo* myFightResult,
                                const M::FightInfo* enemyFightResult, const ItemList& items,
                                QeE_WEAPON_TYPE /*weaponType*/)
{
    // Copied before anything else runs: ending an open fight may run handlers that replace the
    // caller's records. Who strikes first is read from the list's order.
    const CopiedLines lines(fightInfoList, myFightResult, enemyFightResult, items);
    bool myFirst = lines.own.has_value();
    if (lines.own && lines.theirs)
        myFirst = lines.myIndex >= 0 && lines.enemyIndex >= 0 ? lines.myIndex < lines.enemyIndex : true;

    // An attack reply without an open view (a fight started by the reply alone), or over a view
    // whose strikes have already played, gets a view of its own.
    const bool open = _fight != nullptr && !_fight->ended && !_fight->closing &&
                      !_fight->sequence.IsValid() && _sequence == Sequence::Encounter;
    if (!open)
    {
        OpenFight(BattleMode::NormalAttack);
        PrepareBattle();
        ShowOpponent();
    }
    const FightRef fight = _fight;
    SaveLines(*fight, lines.list, lines.Own(), lines.Theirs(), lines.items);

    const std::optional<M::FightInfo>& own = lines.own;
    const bool myUsesSkill = own && own->useCombatSkill();
    _lastCombatSkill = myUsesSkill ? M::FightInfoLookups::CombatSkillCode(*own) : 0;
    if (myUsesSkill)
        Ingame_Socket::ShowSkillEffect(M::FightInfoLookups::CombatSkillName(*own));

    fight->sequence = StartRoutine(BattleSequence(FightWeak(fight), myFirst, myUsesSkill));

    if (own)
    {
        if (Ingame_EnemyInfo* card = Ingame_EnemyInfo::Instance())
        {
            const BattleUserInfo opponent = fight->enemy ? *fight->enemy : BattleUserInfo();
            card->PlayDamageEffect(opponent.GetSignedHealth(), opponent.GetMaxHealth(), own->totalDamage,
                                   myFirst ? 0.0f : kEnemyStrikeSeconds);
        }
    }
}

engine::Routine BattleManager::BattleSequence(FightWeak weak, bool myFirst, bool myUsesSkill)
{
    engine::Ref<BattleManager> self(this);
    AttackResultAttributes mine;
    AttackResultAttributes theirs;
    {
        // The routine holds its fight weakly: the fight holds the routine.
        const FightRef fight = weak.lock();
        if (fight == nullptr)
            co_return;
        const PlayerContext* player = Ingame::inst != nullptr ? &Ingame::inst->player() : nullptr;
        mine = AttackResultAttributes(fight->savedMyResult ? &*fight->savedMyResult : nullptr, true,
                                      myUsesSkill, player);
        theirs = AttackResultAttributes(fight->savedEnemyResult ? &*fight->savedEnemyResult : nullptr, false,
                                        false, player);
        if (fight->mode != BattleMode::CounterAttack && fight->fightInfoList && Ingame::inst != nullptr)
        {
            for (const M::FightInfo& line : *fight->fightInfoList)
            {
                if (!M::FightInfoLookups::IsMyAttack(line) && !M::FightInfoLookups::IsMyDefence(line))
                    continue;
                Ingame::inst->eventManager().MakeActionLog(
                    AllLogType::LOG,
                    engine::Format("[C9C9C9]{0}[-]", M::FightInfoLookups::GetActionLog(line)), "");
            }
        }
    }
    _sequence = Sequence::Fighting;

    const AttackResultAttributes& first = myFirst ? mine : theirs;
    const AttackResultAttributes& second = myFirst ? theirs : mine;
    // Player first: a pause between the strikes and a short one after the enemy's. Enemy first:
    // the player answers at once, and the pause follows the player's strike.
    const engine::WaitForSeconds between{myFirst ? kStrikePause : 0.0f};
    const engine::WaitForSeconds after{myFirst ? kEnemyStrikeTail : kStrikePause};

    const engine::Routine firstStrike = StartStrike(weak, first);
    if (!firstStrike.IsValid())
        co_return;
    co_await firstStrike;
    if (myFirst)
        co_await between;
    if (self.Get() == nullptr)
        co_return;
    const engine::Routine secondStrike = StartStrike(weak, second);
    if (!secondStrike.IsValid())
        co_return;
    co_await secondStrike;
    if (second.isShowAttack)
        co_await after;
    if (self.Get() == nullptr)
        co_return;

    const FightRef fight = weak.lock();
    if (fight == nullptr || fight->ended)
        co_return;
    _sequence = Sequence::PostProcess;
    if (fight->savedMyResult || fight->savedEnemyResult)
        CheckAdditionalEffect(*fight);
    fight->slideOut = SlideOut(
        [self, weak]
        {
            BattleManager* battle = self.Get();
            if (const FightRef ending = weak.lock(); battle != nullptr && ending != nullptr)
                battle->FinishSequence(ending);
        });
}

engine::Routine BattleManager::StartStrike(const FightWeak& weak, const AttackResultAttributes& attributes)
{
    const FightRef fight = weak.lock();
    if (fight == nullptr)
        return {};
    fight->strike = StartRoutine(Strike(weak, attributes));
    return fight->strike;
}

engine::Routine BattleManager::Strike(FightWeak weak, AttackResultAttributes attributes)
{
    if (!attributes.isShowAttack)
        co_return;
    engine::Ref<BattleManager> self(this);
    _playedStrikes.push_back({attributes, engine::Time::GameTime()});
    co_await PlayStrike(attributes);
    if (self.Get() == nullptr)
        co_return;
    {
        // Let go of the fight before waiting: the fight holds this routine.
        const FightRef fight = weak.lock();
        if (fight == nullptr || fight->ended)
            co_return;
        if (attributes.isMyAttack && attributes.isDead)
        {
            if (EffectManager* effects = EffectManager::Instance())
            {
                const int32_t kills = Ingame::inst != nullptr ? Ingame::inst->player().GetTotalKill() : 0;
                effects->OnStartKillEffect(kills, fight->enemy && fight->enemy->isMonster);
            }
        }
    }
    const engine::NextFrame frame;
    co_await frame;
}

engine::Routine BattleManager::PlayStrike(const AttackResultAttributes& attributes)
{
    BattleCharacter* stage = BattleCharacter::Instance();
    if (stage == nullptr)
    {
        // Without the stage the strike still takes its time, so the fight keeps its rhythm.
        const engine::WaitForSeconds motion{attributes.isMyAttack ? kMyStrikeSeconds : kEnemyStrikeSeconds};
        co_await motion;
        co_return;
    }
    // A picture not shown plays nothing; the strike then only waits its frame.
    const engine::Routine motion = stage->PlayAttack(attributes, _battleMode);
    if (!motion.IsValid())
        co_return;
    // Polled rather than awaited: a motion stopped with its picture never resumes its waiters,
    // and the fight must not hang on it.
    const engine::WaitWhile playing{[motion] { return motion.IsRunning(); }};
    co_await playing;
}

engine::Routine BattleManager::SlideOut(std::function<void()> callback)
{
    return StartRoutine(SlideOutRoutine(std::move(callback)));
}

engine::Routine BattleManager::SlideOutRoutine(std::function<void()> callback)
{
    if (BattleCharacter* stage = BattleCharacter::Instance())
    {
        // The stage's own callback only marks the picture hidden: a fight whose routines were
        // stopped meanwhile (a forced end, a new fight) must not end a second time through it.
        auto hidden = std::make_shared<bool>(false);
        stage->EndBattle([hidden] { *hidden = true; });
        const engine::WaitUntil gone{[hidden] { return *hidden; }};
        co_await gone;
    }
    else
    {
        const engine::WaitForSeconds slide{kSlideOutSeconds};
        co_await slide;
    }
    if (callback)
        callback();
}

void BattleManager::FinishSequence(const FightRef& fight)
{
    if (fight->ended)
        return;
    const bool killed = fight->savedMyResult && fight->savedMyResult->IsDead();
    EndBattle(fight);
    // In team modes the corpse shows only when its items came with the fight.
    if (killed && (!Ingame_Socket::isTeamMode() || fight->items.has_value()))
        ShowCorpseItems(*fight);
}

void BattleManager::CheckAdditionalEffect(Fight& fight)
{
    if (fight.effectsApplied || !fight.savedMyResult)
        return;
    fight.effectsApplied = true;
    const M::FightInfo& own = *fight.savedMyResult;
    if (Ingame::inst != nullptr)
    {
        for (WoundType wound : M::FightInfoLookups::woundList(own))
            Ingame::inst->player().AddWound(wound);
        if (M::FightInfoLookups::weaponDestroyed(own))
            Ingame::inst->player().RemoveEquipment(ItemType::WEAPON);
    }
    if (M::FightInfoLookups::weaponDestroyed(own))
        AddBanner(EventEffectType::BROKEN_WEAPON);
    if (M::FightInfoLookups::weaponAlmostBroken(own))
        AddBanner(EventEffectType::HALF_BROKEN_WEAPON);
}

void BattleManager::ShowCorpseItems(const Fight& fight)
{
    _corpseItems = fight.items;
    ++_corpseCount;
    Ingame_Corpse* corpse = Ingame_Corpse::Instance();
    if (corpse == nullptr)
    {
        QeLogger::LogWarning("[BattleManager.ShowCorpseItems] no corpse panel");
        return;
    }
    const std::string killer = Ingame::inst != nullptr && Ingame::inst->player().fieldCharacter
                                   ? Ingame::inst->player().fieldCharacter->userNickname
                                   : std::string();
    const BattleUserInfo opponent = fight.enemy ? *fight.enemy : BattleUserInfo();
    if (opponent.isMonster)
    {
        corpse->SetupCorpseName(opponent.monsterClass, killer);
        corpse->SetupCorpseMonster(opponent.monsterClass);
    }
    else
    {
        corpse->SetupCorpseName(opponent.nickname, killer);
        corpse->SetupCorpsePlayer(opponent.skinType);
    }
    // The panel keeps its slots when given no list: a kill without items must not show the last
    // corpse's items, which could be taken again.
    if (fight.items)
        corpse->SetupCorpseItems(fight.items);
    else
        corpse->ClearCorpseItem();
    corpse->openPopup();
}

void BattleManager::ForceEndBattle()
{
    const FightRef fight = _fight;
    if (_sequence == Sequence::None || fight == nullptr || fight->ended || fight->closing)
        return;
    ++_forceEndCount;
    StopRoutines(*fight);
    if ((_sequence == Sequence::Encounter || _sequence == Sequence::Fighting) &&
        (fight->savedMyResult || fight->savedEnemyResult))
        CheckAdditionalEffect(*fight);
    fight->closing = true;
    fight->slideOut = SlideOutThenEnd(fight);
}

void BattleManager::CancelEncounterSequence()
{
    const FightRef fight = _fight;
    if (_sequence != Sequence::Encounter || fight == nullptr || fight->ended || fight->closing)
        return;
    StopRoutines(*fight);
    fight->closing = true;
    fight->slideOut = SlideOutThenEnd(fight);
}

engine::Routine BattleManager::SlideOutThenEnd(const FightRef& fight)
{
    engine::Ref<BattleManager> self(this);
    const FightWeak weak(fight);
    return SlideOut(
        [self, weak]
        {
            BattleManager* battle = self.Get();
            if (const FightRef ending = weak.lock(); battle != nullptr && ending != nullptr)
                battle->EndBattle(ending);
        });
}

void BattleManager::SetBattle(bool running, bool holdsNotifications)
{
    if (!running)
    {
        if (_sequence != Sequence::None && _fight != nullptr)
        {
            StopRoutines(*_fight);
            EndBattle(_fight);
        }
        return;
    }
    if (_fight == nullptr || _fight->ended)
    {
        _fight = std::make_shared<Fight>();
        _fight->mode = _battleMode;
        _fight->enemy = _enemyInfo;
    }
    _sequence = holdsNotifications ? Sequence::Fighting : Sequence::Encounter;
}

void BattleManager::EndBattle(const FightRef& fight)
{
    if (fight == nullptr || fight->ended)
        return;
    fight->ended = true;
    fight->closing = false;
    fight->savedMyResult.reset();
    fight->savedEnemyResult.reset();
    // A fight ended after another took the stage leaves the stage to that one.
    if (fight != _fight)
        return;
    _sequence = Sequence::None;
    ++_endCount;
    SetGameStatus(IngameStatus::Idle);
    SetBlur(false);
    if (Ingame_EnemyInfo* card = Ingame_EnemyInfo::Instance())
        card->DisappearUI();
    // The status is Idle before the HUD leaves its fight buttons: hiding the casting bar there
    // must not end this fight again.
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->OnEndBattle();
    if (NotificationsQueueMananger* queue = NotificationsQueueMananger::Existing())
        queue->ExecuteNotification();
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().EndBattle(fight->mode, fight->enemy ? &*fight->enemy : nullptr);
}
