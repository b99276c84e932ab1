/*
 * Keeps the observer's picture of the watched match: the players with their wounds, equipment and
 * skills, the map, and which player is being watched. SpectatorContext::Update fills it from the
 * start data, and UpdateStatus then applies one logged action at a time, first to the players,
 * then to the map, before it raises the general events. Between actions each skill context counts
 * its own duration and cooldown down on the session's tick. Skill contexts and players reach the
 * event hub through the current session, so without one their values still change but nothing is
 * raised.
 */
#include "observer/session/WatchContext.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/Time.h"
#include "match/presentation/result/PlayerInformation.h"
#include "match/state/IngameProgress.h"
#include "model/records/BattleActionSet.h"
#include "model/records/FightInfo.h"
#include "model/records/MatchStartRecords.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"

#include <algorithm>
#include <string>

namespace M = Varnholt::Model;
namespace S = Varnholt::Model::Spectator;

namespace
{
// A click changes the watched player at most once a second.
constexpr double kClickGuardSeconds = 1.0;
} // namespace

// ---- PlayerSkillContext ----

PlayerSkillContext::PlayerSkillContext(int64_t userNum_, const SkillData* data_)
    : userNum(userNum_), data(data_)
{
    // A skill missing from the table gives 0 here; AddSkillContext then writes the id from the
    // status, so that the context can still be found.
    skillId = data_ != nullptr ? data_->id : 0;
}

void PlayerSkillContext::Activate()
{
    // The handler keeps the context alive for the length of its own call: an EFFECT skill that
    // runs out removes itself from its player inside Progress.
    std::weak_ptr<PlayerSkillContext> weak = weak_from_this();
    // The context must already be held by a shared_ptr, or the weak handle is empty and the tick
    // does nothing. A strong handle here would form a cycle, with the context owning the
    // subscription that owns the context.
    _tick = IngameProgress::SubscribeTick(
        [weak](float tick)
        {
            if (std::shared_ptr<PlayerSkillContext> self = weak.lock())
                self->Progress(tick);
        });
}

void PlayerSkillContext::UpdateStatus(const M::SkillStatus& status)
{
    stackCount = status.stackCount;
    maxStackCount = status.maxStack;
    // The two remaining times are what Progress counts down; the initial ones stay as sent until
    // the next status.
    duration = status.remainDuration();
    cooltime = status.remainCoolTime();
    initialDuration = status.initialDuration;
    initialCooltime = status.initialCoolTime;
}

void PlayerSkillContext::Update(const M::SkillStatus& status)
{
    UpdateStatus(status);
    if (SpectateEventManager* events = Spectator::Events())
        events->UpdatePlayerSkillStatus(userNum, *this);
}

void PlayerSkillContext::SetStack(int32_t stack, int32_t max)
{
    stackCount = stack;
    maxStackCount = max;
}

void PlayerSkillContext::Deactivate()
{
    // The remaining times stay frozen at their last values; the context itself is still in its
    // player's list.
    _tick = engine::Subscription();
}

void PlayerSkillContext::Progress(float tick)
{
    // A skill that came without a duration does not enter here, so it does not run out by itself;
    // it stays until RemoveSkillContext is called for it.
    if (duration > 0.0f)
    {
        duration -= tick;
        // Reaching 0 exactly counts as running out too: the frame times may sum to the duration.
        if (duration <= 0.0f)
        {
            duration = 0.0f;
            // Other skill types stay in the list with duration 0, since their cooldown may still
            // be running.
            if (data != nullptr && data->skillType == SkillType::EFFECT)
            {
                SpectatorContext* context = Spectator::Context();
                SpectatorPlayer* player =
                    context != nullptr ? context->AllPlayer().GetPlayer(userNum) : nullptr;
                if (player != nullptr)
                {
                    Deactivate();
                    player->RemoveSkillContext(skillId);
                    // The context is out of the player's list now and lives only as long as the
                    // tick handler's handle, so nothing more is counted.
                    return;
                }
            }
        }
    }
    // Clamped, so that a long frame cannot leave a negative cooldown: 0.01 left and a frame of
    // 0.03 gives 0.
    if (cooltime > 0.0f)
        cooltime = std::max(0.0f, cooltime - tick);
}

// ---- SpectatorPlayer ----

void SpectatorPlayer::AddSkillContext(const M::SkillStatus& status)
{
    const SkillData* data = GameDB::TableOf(GameDB::skill).Find(status.skillId);
    auto context = std::make_shared<PlayerSkillContext>(info.userNum, data);
    context->skillId = status.skillId;
    context->Activate();
    // Listed before Update raises its event, so that a listener looking for the skill finds it.
    skillContexts.push_back(context);
    context->Update(status);
}

PlayerSkillContext*
SpectatorPlayer::FindSkillContext(int32_t skillId, const std::function<void(PlayerSkillContext&)>& callback)
{
    for (const auto& context : skillContexts)
    {
        if (context->skillId != skillId)
            continue;
        if (callback)
            callback(*context);
        // The first match wins. The pointer is borrowed from the list and is good only while the
        // context stays in it.
        return context.get();
    }
    return nullptr;
}

void SpectatorPlayer::RemoveSkillContext(int32_t skillId)
{
    // Raised before the erase, so that listeners can still look the context up, and raised even
    // when the player has no such skill.
    if (SpectateEventManager* events = Spectator::Events())
        events->RemovePlayerSkillStatus(info.userNum, skillId);
    std::erase_if(skillContexts, [skillId](const auto& context) { return context->skillId == skillId; });
}

void SpectatorPlayer::AddWound(M::FightAddtionalEffect effect)
{
    const WoundType wound = M::FightAddtionalEffectExtension::GetWoundType(effect);
    if (wound == WoundType::NONE)
        return;
    // The list holds each wound once, so a second identical effect changes nothing.
    if (std::find(info.wounds.begin(), info.wounds.end(), wound) == info.wounds.end())
        info.wounds.push_back(wound);
}

void SpectatorPlayer::RemoveWound(WoundType w1, WoundType w2)
{
    // The arguments name the wounds that stay, and everything else goes. With wounds A, B and C,
    // the pair B and NONE leaves B, and NONE twice empties the list.
    std::erase_if(info.wounds,
                  [w1, w2](WoundType wound)
                  {
                      const bool kept =
                          (w1 != WoundType::NONE && wound == w1) || (w2 != WoundType::NONE && wound == w2);
                      return !kept;
                  });
}

void SpectatorPlayer::UpdateEquipments(const std::vector<M::FieldItem>& items)
{
    if (!info.equipments.has_value())
        info.equipments.emplace();
    const ItemDB& table = GameDB::TableOf(GameDB::item);
    // Built aside and moved in at the end, so that two items of one type leave the former
    // equipment and its count as they were.
    engine::OrderedMap<int32_t, M::FieldItem> equips;
    for (const M::FieldItem& item : items)
    {
        const int32_t type = table.Find(item.item).itemTypeCode;
        if (equips.Contains(type))
        {
            QeLogger::LogError("[PlayerInformation.UpdateEquipments] two equipped items of type {0} ({1})",
                               std::to_string(type), std::to_string(item.item));
            return;
        }
        equips.Set(type, item);
    }
    info.equipments->equips = std::move(equips);
    // Equal to the number of entries in the map, because a repeated type has already returned
    // above. An empty list clears the equipment.
    info.equipments->itemCount = static_cast<int32_t>(items.size());
}

// ---- AllPlayerInformation ----

void AllPlayerInformation::Filed(SpectatorPlayerRecord record)
{
    auto player = std::make_shared<SpectatorPlayer>();
    player->info = std::move(record);
    // The weapon type is filled in first, because the grade is worked out from the same record.
    player->info.weaponType = ObserverPlayer::InitializeWeaponType(player->info);
    player->info.veteranGrade = ObserverPlayer::GetVeteranGradeByWeaponType(player->info);
    // Read from the stored copy, since the record passed in has been moved from.
    const int64_t userNum = player->info.userNum;
    // Filed before the skills are added: each of them raises an event, and a listener may ask for
    // this player.
    _players.Set(userNum, player);
    if (player->info.skillStatusList.has_value())
        for (const M::SkillStatus& status : *player->info.skillStatusList)
            player->AddSkillContext(status);
}

void AllPlayerInformation::InitPlayers(const std::optional<std::vector<SpectatorPlayerRecord>>& players)
{
    if (!players.has_value())
    {
        QeLogger::LogError("[AllPlayerInformation.InitPlayers] players is null");
        return;
    }
    for (const SpectatorPlayerRecord& record : *players)
    {
        // The first record wins. Start data applied again therefore keeps the state that the log
        // has built up for known players.
        if (_players.Contains(record.userNum))
        {
            QeLogger::LogWarning("[AllPlayerInformation.InitPlayers] <userNum " +
                                 std::to_string(record.userNum) + "> player is already exist");
            continue;
        }
        Filed(record);
    }
}

SpectatorPlayer* AllPlayerInformation::GetPlayer(int64_t userNum)
{
    // The pointer is borrowed from the map. A miss is logged, so callers that expect misses ask
    // Knows first.
    if (std::shared_ptr<SpectatorPlayer>* player = _players.Find(userNum))
        return player->get();
    QeLogger::LogWarning("[AllPlayerInformation.GetPlayer] <userNum " + std::to_string(userNum) +
                         "> player is null");
    return nullptr;
}

const SpectatorPlayer* AllPlayerInformation::GetPlayer(int64_t userNum) const
{
    // The lookup changes nothing in the map, so the const overload can share it.
    return const_cast<AllPlayerInformation*>(this)->GetPlayer(userNum);
}

std::vector<const SpectatorPlayer*> AllPlayerInformation::GetPlayers(int32_t fieldType) const
{
    std::vector<const SpectatorPlayer*> found;
    GetPlayers(fieldType, found);
    return found;
}

std::vector<const SpectatorPlayer*> AllPlayerInformation::playerList() const
{
    std::vector<const SpectatorPlayer*> list;
    // Borrowed pointers in the map's order; they do not keep the players alive.
    list.reserve(_players.Size());
    for (const auto& [userNum, player] : _players)
        list.push_back(player.get());
    return list;
}

void AllPlayerInformation::UpdatePlayer(const SpectatorPlayerRecord& record)
{
    // A known player gets the record as it stands and keeps the skill contexts. An unknown one
    // goes through Filed, which derives weapon type and grade and makes the contexts.
    if (std::shared_ptr<SpectatorPlayer>* player = _players.Find(record.userNum))
    {
        (*player)->info = record;
        return;
    }
    Filed(record);
}

void AllPlayerInformation::UpdatePlayer(const S::BattleActionSet& set, const SpectateEventManager& events,
                                        int32_t watchedField)
{
    if (_players.Empty())
        return;
    const S::BattleActionType type = set.battleActionType;
    // Done before the actor is looked up, since targets are updated even when the action names no
    // known actor. A kill marks them dead; the other rival actions mark them alive.
    if (S::BattleActionTypeExtension::IsRival(type))
    {
        for (const S::UnitInfo& unit : set.Targets())
            if (std::shared_ptr<SpectatorPlayer>* target = _players.Find(unit.userNum))
                (*target)->info.isDead = type == S::BattleActionType::KILL_CHARACTER;
    }
    if (!set.myInfo.has_value())
        return;
    std::shared_ptr<SpectatorPlayer>* found = _players.Find(set.myInfo->userNum);
    if (found == nullptr)
        return;
    // Held by value: a raise below may reach code that reads the players again.
    const std::shared_ptr<SpectatorPlayer> actor = *found;
    SpectatorPlayerRecord& info = actor->info;

    if (type == S::BattleActionType::SKILL_DEACTIVE)
        DeleteSkillContext(info.userNum, set.skillId);
    if (type == S::BattleActionType::KILL_CHARACTER)
    {
        // With a list the actor is the killer, and entries with userNum 0 do not count: 7, 0 and 9
        // add 2. Without a list the actor is the one who died.
        if (set.enemyInfoList.has_value())
            info.characterKillCount +=
                static_cast<int32_t>(std::count_if(set.enemyInfoList->begin(), set.enemyInfoList->end(),
                                                   [](const S::UnitInfo& u) { return u.userNum != 0; }));
        else
            info.isDead = true;
    }
    if (type == S::BattleActionType::FIRST_AID)
        actor->RemoveWound(static_cast<WoundType>(set.Param1()), static_cast<WoundType>(set.Param2()));
    else if (type == S::BattleActionType::FIGHT_ADDITIONAL_EFFECT)
        actor->AddWound(static_cast<M::FightAddtionalEffect>(set.Param1()));
    // A fieldType of 0 is no move. The new area is stored before the raise, so that listeners read
    // it.
    if (type == S::BattleActionType::SHIFT_FIELD && set.fieldType != 0)
    {
        info.currentFieldType = set.fieldType;
        // The watched player's area, whoever moved.
        events.UpdateFiled(watchedField);
    }
    if (set.updateInfoSet.has_value())
    {
        // Equipment, inventory and values are replaced as a whole, not merged. Weapon type and
        // grade are taken as sent, unlike in Filed, which derives them.
        const S::UpdateInfoSet& update = *set.updateInfoSet;
        actor->UpdateEquipments(update.equipmentItems);
        if (!info.inventory.has_value())
            info.inventory.emplace();
        info.inventory->FieldItems = update.inventoryItems;
        if (!info.characterAbility.has_value())
            info.characterAbility.emplace();
        info.characterAbility->UpdateAbility(&update);
        info.CharacterOffence = update.offence;
        info.CharacterDefence = update.defence;
        info.weaponType = update.weaponType;
        info.veteranGrade = update.veteranGrade;
    }
    if (type == S::BattleActionType::CHANGE_STANCE)
        info.characterStance = static_cast<CharacterStance>(set.Param1());
    // Comes last, so that listeners of the skill event see the actor with the rest of this action
    // applied.
    if (set.skillStatus.has_value())
        UpdateSkillStatus(info.userNum, set.skillStatus);
}

void AllPlayerInformation::UpdateSkillStatus(int64_t userNum, const std::optional<M::SkillStatus>& status)
{
    if (!status.has_value())
        return;
    std::shared_ptr<SpectatorPlayer>* found = _players.Find(userNum);
    if (found == nullptr)
        return;
    const std::shared_ptr<SpectatorPlayer> player = *found;
    // Either way the status is stored and one skill event is raised, because AddSkillContext ends
    // in the same Update.
    if (PlayerSkillContext* context = player->FindSkillContext(status->skillId))
        context->Update(*status);
    else
        player->AddSkillContext(*status);
}

void AllPlayerInformation::DeleteSkillContext(int64_t userNum, int32_t skillId)
{
    std::shared_ptr<SpectatorPlayer>* found = _players.Find(userNum);
    if (found == nullptr)
        return;
    const std::shared_ptr<SpectatorPlayer> player = *found;
    // Stops the countdown even if something else still holds the context. The removal below then
    // runs whether or not one was found, so its event is raised in both cases.
    if (PlayerSkillContext* context = player->FindSkillContext(skillId))
        context->Deactivate();
    player->RemoveSkillContext(skillId);
}

// ---- SpectatorContext ----

const SpectatorPlayer* SpectatorContext::current() const
{
    // Knows is asked first because GetPlayer logs a warning for an unknown number, and having
    // nobody to watch is a normal state here.
    return _players.Knows(_currentUserNum) ? _players.GetPlayer(_currentUserNum) : nullptr;
}

const SpectatorPlayer* SpectatorContext::GetPlayerInfo(int64_t userNum) const
{
    return _players.Knows(userNum) ? _players.GetPlayer(userNum) : nullptr;
}

bool SpectatorContext::IsTargetedPlayer(int64_t userNum) const
{
    const SpectatorPlayer* watched = current();
    return watched != nullptr && watched->info.userNum == userNum;
}

int32_t SpectatorContext::GetAliveCount() const
{
    int32_t alive = 0;
    for (const SpectatorPlayer* player : _players.playerList())
        if (!player->info.isDead)
            ++alive;
    return alive;
}

int32_t SpectatorContext::WatchedField() const
{
    const SpectatorPlayer* watched = current();
    // 0 stands for no area when nobody is watched.
    return watched != nullptr ? watched->info.currentFieldType : 0;
}

bool SpectatorContext::ChangeTarget(int64_t userNum, bool onClick)
{
    // Choosing the player already watched raises nothing and does not start the click guard.
    if (userNum == _currentUserNum)
        return false;
    if (onClick)
    {
        const double now = engine::Time::RealtimeSinceStartup();
        // A click accepted at 10.0 sets the limit to 11.0: one at 10.6 is refused without moving
        // the limit, one at 11.0 passes. Changes made by code neither check nor set it.
        if (_onClickTime > now)
            return false;
        _onClickTime = now + kClickGuardSeconds;
    }
    // Set before the raises, so that listeners read the new player. The number is not checked
    // against the players; an unknown one makes current() null and the reported area 0.
    _currentUserNum = userNum;
    _events.UpdateAll();
    _events.UpdateFiled(WatchedField());
    return true;
}

void SpectatorContext::Update(const M::MyInfoData& data)
{
    if (data.observerPlayers.has_value() && !data.observerPlayers->empty())
    {
        // The players go in first, since ChangeTarget reports the area of the one it selects.
        _players.InitPlayers(data.observerPlayers);
        (void)ChangeTarget(data.observerPlayers->front().userNum, false);
    }
    _map.InitMap(data);
    // Needed even after ChangeTarget, which ran before the map was set up and raises nothing when
    // the first player is already watched.
    _events.UpdateAll();
}

void SpectatorContext::UpdateStatus(const S::BattleActionSet& set)
{
    // The watched player's area is read after the move, so that a move of the watched player
    // reports the new area.
    const bool watchedMoves = set.battleActionType == S::BattleActionType::SHIFT_FIELD &&
                              set.myInfo.has_value() && set.myInfo->userNum == _currentUserNum &&
                              set.fieldType != 0;
    // UpdatePlayer raises the area event itself, but its argument is worked out before the move is
    // applied. If the watched player goes from area 3 to 5, WatchedField() would still give 3, so
    // the action's 5 is passed; when someone else moves, 3 is right.
    _players.UpdatePlayer(set, _events, watchedMoves ? set.fieldType : WatchedField());
    _map.UpdateMap(set);
    _events.UpdateAll();
    // Comes last, so that a listener handling the action finds players and map already changed by
    // it.
    _events.ReceiveLog(set);
}

void SpectatorContext::UpdatePlayerSkillStatus(int64_t userNum, const M::SkillStatus& status)
{
    _players.UpdateSkillStatus(userNum, status);
}
