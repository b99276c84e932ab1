#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/runtime/Subscription.h"
#include "model/records/FightInfo.h"
#include "model/records/PlayerInformation.h"
#include "observer/session/AllMapInformation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SkillData;
class SpectateEventManager;
namespace Varnholt::Model
{
struct MyInfoData;
namespace Spectator
{
struct BattleActionSet;
}
} // namespace Varnholt::Model

using SpectatorPlayerRecord = Varnholt::Model::Spectator::PlayerInformation;

// One running skill of one watched player, counted down on the session's tick while it exists.
class PlayerSkillContext : public std::enable_shared_from_this<PlayerSkillContext>
{
public:
    PlayerSkillContext(int64_t userNum, const SkillData* data);

    int64_t userNum = 0;
    // The skill's row; null for a skill the table does not know.
    const SkillData* data = nullptr;
    int32_t skillId = 0;
    float cooltime = 0.0f;
    float initialCooltime = 0.0f;
    float duration = 0.0f;
    float initialDuration = 0.0f;
    int32_t stackCount = 0;
    int32_t maxStackCount = 0;

    // Subscribes Progress to the tick; called once the context is held by its player.
    void Activate();
    void UpdateStatus(const Varnholt::Model::SkillStatus& status);
    // UpdateStatus, then OnUpdatePlayerSkillStatus.
    void Update(const Varnholt::Model::SkillStatus& status);
    void SetStack(int32_t stack, int32_t max);
    // Leaves the tick.
    void Deactivate();
    [[nodiscard]] bool IsActive() const { return _tick.IsConnected(); }
    // One frame of `tick` seconds: an EFFECT skill whose duration runs out is removed from its
    // player.
    void Progress(float tick);

private:
    engine::Subscription _tick;
};

// One watched player: the start data's record, kept up to date, and the skills it runs.
struct SpectatorPlayer
{
    SpectatorPlayerRecord info;
    std::vector<std::shared_ptr<PlayerSkillContext>> skillContexts;

    void AddSkillContext(const Varnholt::Model::SkillStatus& status);
    // The first context of the skill; the callback is called with it when there is one.
    PlayerSkillContext* FindSkillContext(int32_t skillId,
                                         const std::function<void(PlayerSkillContext&)>& callback = {});
    // Raises OnRemovePlayerSkillStatus (while a session exists, also without such a context),
    // then drops every context of the skill.
    void RemoveSkillContext(int32_t skillId);
    void AddWound(Varnholt::Model::FightAddtionalEffect effect);
    // Keeps only the wounds equal to a non-zero w1 or w2.
    void RemoveWound(WoundType w1, WoundType w2);
    // Replaces the equipped map by one built from the items; two items of one type keep the old map.
    void UpdateEquipments(const std::vector<Varnholt::Model::FieldItem>& items);
};

// Every player of the watched match, in the order they were added. Records are never removed.
class AllPlayerInformation
{
public:
    void InitPlayers(const std::optional<std::vector<SpectatorPlayerRecord>>& players);
    // The player, or null with a logged line.
    [[nodiscard]] SpectatorPlayer* GetPlayer(int64_t userNum);
    [[nodiscard]] const SpectatorPlayer* GetPlayer(int64_t userNum) const;
    [[nodiscard]] bool Knows(int64_t userNum) const { return _players.Contains(userNum); }
    // The players whose area is `fieldType`, dead and alive.
    [[nodiscard]] std::vector<const SpectatorPlayer*> GetPlayers(int32_t fieldType) const;
    // The same into `out` (emptied first, its room kept), for a caller that asks for every area in
    // turn on every frame.
    template <class List> void GetPlayers(int32_t fieldType, List& out) const
    {
        out.clear();
        for (const auto& [userNum, player] : _players)
            if (player->info.currentFieldType == fieldType)
                out.push_back(player.get());
    }
    [[nodiscard]] std::vector<const SpectatorPlayer*> playerList() const;
    [[nodiscard]] size_t Count() const { return _players.Size(); }
    void UpdatePlayer(const SpectatorPlayerRecord& record);
    void UpdatePlayer(const Varnholt::Model::Spectator::BattleActionSet& set,
                      const SpectateEventManager& events, int32_t watchedField);
    void UpdateSkillStatus(int64_t userNum, const std::optional<Varnholt::Model::SkillStatus>& status);
    void DeleteSkillContext(int64_t userNum, int32_t skillId);

private:
    void Filed(SpectatorPlayerRecord record);

    engine::OrderedMap<int64_t, std::shared_ptr<SpectatorPlayer>> _players;
};

// The observer's copy of the watched match: the players, the areas and who is watched. Changed
// by the start data and by the replayed actions that pass through it, raising the hub's events
// after each change. Main thread only.
class SpectatorContext
{
public:
    explicit SpectatorContext(SpectateEventManager& events) : _events(events) {}

    [[nodiscard]] AllPlayerInformation& AllPlayer() { return _players; }
    [[nodiscard]] const AllPlayerInformation& AllPlayer() const { return _players; }
    [[nodiscard]] AllMapInformation& MapInformation() { return _map; }
    [[nodiscard]] const AllMapInformation& MapInformation() const { return _map; }

    // The watched player; null when unknown.
    [[nodiscard]] const SpectatorPlayer* current() const;
    [[nodiscard]] int64_t currentUserNum() const { return _currentUserNum; }
    [[nodiscard]] const SpectatorPlayer* GetPlayerInfo(int64_t userNum) const;
    [[nodiscard]] bool IsTargetedPlayer(int64_t userNum) const;
    [[nodiscard]] int32_t GetAliveCount() const;
    // Watches another player: false for the same one, and with `onClick` within a second of the
    // previous accepted click. Raises OnUpdate, then OnFieldUpdate with the new player's area.
    bool ChangeTarget(int64_t userNum, bool onClick);
    void Update(const Varnholt::Model::MyInfoData& data);
    // One replayed action: players, then areas, then OnUpdate and OnReceiveLog.
    void UpdateStatus(const Varnholt::Model::Spectator::BattleActionSet& set);
    void UpdatePlayerSkillStatus(int64_t userNum, const Varnholt::Model::SkillStatus& status);

private:
    [[nodiscard]] int32_t WatchedField() const;

    SpectateEventManager& _events;
    AllPlayerInformation _players;
    AllMapInformation _map;
    int64_t _currentUserNum = 0;
    // Real seconds since start-up before which a click changes nothing.
    double _onClickTime = -1.0;
};
