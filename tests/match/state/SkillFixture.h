#pragma once

#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchSeams.h"
#include "support/TestWorld.h"

#include <memory>
#include <optional>

namespace skilltest
{

// A connection delay, as the match socket would answer it.
class FixedLatency : public IMatchLatency
{
public:
    explicit FixedLatency(float seconds) : _seconds(seconds) {}
    [[nodiscard]] std::optional<float> GetLatency() const override { return _seconds; }

private:
    float _seconds;
};

inline SkillData Row(int32_t skillId, SkillType type = SkillType::FIELD,
                     SkillHolder holder = SkillHolder::CHARACTER)
{
    SkillData row;
    row.id = skillId;
    row.skillId = skillId;
    row.skillType = type;
    row.holder = holder;
    return row;
}

inline Varnholt::Model::SkillStatus Status(int32_t skillId, float duration, float coolTime, int32_t stack = 0,
                                           int32_t maxStack = 0)
{
    Varnholt::Model::SkillStatus status;
    status.skillId = skillId;
    status._duration = duration;
    status._coolTime = coolTime;
    status.initialDuration = duration;
    status.initialCoolTime = coolTime;
    status.stackCount = stack;
    status.maxStack = maxStack;
    return status;
}

// A player context on its own bus with a skill table, on the virtual clock, as if a match socket
// with no delay existed (so the sent remaining times count).
class SkillWorld : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        GameDB::Clear();
        skills = std::make_shared<SkillDB>();
        MatchSeams::InstallLatency(std::make_shared<FixedLatency>(0.0f));
        bus = std::make_shared<IngameEventManager>();
    }
    void TearDown() override
    {
        player.reset();
        bus.reset();
        MatchSeams::Reset();
        GameDB::Clear();
        EngineFixture::TearDown();
    }
    // Publishes the rows added to `skills` and makes the player (an empty character).
    PlayerContext& MakePlayer(const Varnholt::Model::MyInfoData* data = nullptr)
    {
        GameDB::skill = skills;
        player = data != nullptr ? std::make_unique<PlayerContext>(bus, *data)
                                 : std::make_unique<PlayerContext>(bus);
        return *player;
    }

    std::shared_ptr<SkillDB> skills;
    std::shared_ptr<IngameEventManager> bus;
    std::unique_ptr<PlayerContext> player;
};

} // namespace skilltest
