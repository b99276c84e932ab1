/*
 * Supplies tests with the tables, wire records and event log needed to follow a watched match.
 * Table text is parsed and placed in GameDB's shared pointers, which keep their value from one
 * test to the next until they are reset, so filling them has to be paired with dropping them.
 * Match records are built as JSON and go through the same text reader as the tables. A journal
 * then subscribes to an event hub and turns each notification into a short line, letting a test
 * compare the whole order of events at once.
 */
#pragma once

#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "engine/json/Record.h"
#include "model/records/BattleActionSet.h"
#include "model/records/MatchStartRecords.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace observer_test
{

namespace M = Varnholt::Model;
namespace S = Varnholt::Model::Spectator;

// The tables a watched match reads: four areas of the first map and the camp, two traps of two
// grades and one of the lower grade, an EFFECT skill, a field skill with two status effects.
inline void UseSpectatorTables()
{
    auto areas = engine::json::ReadText<FieldTypeDB::Model>(
        R"({"fields": [{"cod": 1, "mtp": 1}, {"cod": 3, "mtp": 1}, {"cod": 5, "mtp": 1}, {"cod": 11, "mtp": 1},
                       {"cod": 23, "mtp": 0}, {"cod": 101, "mtp": 2}]})");
    // A failed ASSERT returns from this helper only, not from the calling test, and the tables
    // further down then keep whatever they held before.
    ASSERT_TRUE(areas.HasValue()) << areas.ErrorMessage();
    GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(areas.Value()));
    auto items = engine::json::ReadText<ItemDB::Model>(
        R"({"items": [{"cod": 61001, "mtp": 10, "itp": 12, "igd": 1}, {"cod": 61002, "mtp": 10, "itp": 12, "igd": 3},
                      {"cod": 61003, "mtp": 10, "itp": 12, "igd": 1}, {"cod": 31007, "mtp": 10, "itp": 6, "igd": 1}]})");
    ASSERT_TRUE(items.HasValue()) << items.ErrorMessage();
    GameDB::item = std::make_shared<const ItemDB>(std::move(items.Value()));
    auto skills = engine::json::ReadText<SkillDB::Model>(
        R"({"skillData": [{"rid": 13510, "sid": 13510, "stp": 4}, {"rid": 1102, "sid": 1102, "stp": 2, "shd": 1},
                          {"rid": 2501, "sid": 2501, "stp": 2, "shd": 2, "sei": [10008, 10009]},
                          {"rid": 10008, "sid": 10008, "stp": 4}, {"rid": 10009, "sid": 10009, "stp": 4}]})");
    ASSERT_TRUE(skills.HasValue()) << skills.ErrorMessage();
    GameDB::skill = std::make_shared<const SkillDB>(std::move(skills.Value()));
}

// Resets just the three tables filled above; another GameDB table set by a test stays in place.
inline void DropSpectatorTables()
{
    GameDB::fieldType.reset();
    GameDB::item.reset();
    GameDB::skill.reset();
}

// An action from its wire form.
inline S::BattleActionSet Action(const nlohmann::json& wire)
{
    auto read = engine::json::ReadText<S::BattleActionSet>(wire.dump());
    // EXPECT instead of ASSERT because a fatal assertion needs a void function; a failed read is
    // reported and the caller goes on with a default record.
    EXPECT_TRUE(read.HasValue()) << read.ErrorMessage();
    return read.HasValue() ? read.Value() : S::BattleActionSet{};
}

inline M::MyInfoData StartData(const nlohmann::json& wire)
{
    auto read = engine::json::ReadText<M::MyInfoData>(wire.dump());
    EXPECT_TRUE(read.HasValue()) << read.ErrorMessage();
    return read.HasValue() ? read.Value() : M::MyInfoData{};
}

// Three players in area 3 and 5; Ash is watched first.
inline nlohmann::json ThreePlayers(nlohmann::json extra = nlohmann::json::object())
{
    nlohmann::json data = {{"mode", 10},
                           {"fieldRestrictRemainSec", 90},
                           {"isNight", false},
                           {"observerPlayers",
                            {{{"unm", 11}, {"unn", "Ash"}, {"ast", 10101}, {"cft", 3}},
                             {{"unm", 12}, {"unn", "Birch"}, {"ast", 40101}, {"cft", 3}},
                             {{"unm", 13}, {"unn", "Cedar"}, {"ast", 20101}, {"cft", 5}}}}};
    // The update replaces whole top-level keys: {"mode": 11} changes the mode alone, while an
    // "observerPlayers" entry replaces all three players instead of merging with them.
    data.update(extra);
    return data;
}

// What the session's hub raised, in order.
struct EventJournal
{
    std::vector<std::string> events;
    std::vector<S::BattleActionType> logs;
    std::vector<int32_t> fields;
    std::vector<engine::Subscription> tokens;

    // The handlers capture this, so the journal must stay at its address while subscribed; a
    // copy's vectors would receive nothing. Listening twice to one hub would record each event
    // twice.
    void Listen(SpectateEventManager& hub)
    {
        tokens.push_back(hub.OnUpdate.Subscribe([this] { events.push_back("update"); }));
        tokens.push_back(hub.OnFieldUpdate.Subscribe(
            [this](int32_t field)
            {
                // Area 3 gives "field 3" here and a plain 3 in fields.
                events.push_back("field " + std::to_string(field));
                fields.push_back(field);
            }));
        tokens.push_back(hub.OnReceiveLog.Subscribe(
            [this](const S::BattleActionSet& set)
            {
                // The line carries no action type; the nth "log" line belongs to the nth entry of
                // logs.
                events.push_back("log");
                logs.push_back(set.battleActionType);
            }));
        tokens.push_back(hub.OnUpdatePlayerSkillStatus.Subscribe(
            [this](int64_t userNum, const PlayerSkillContext& context) {
                // Player 11 with skill 2501 reads "skill 11 2501", and its removal "removed 11
                // 2501".
                events.push_back("skill " + std::to_string(userNum) + " " + std::to_string(context.skillId));
            }));
        tokens.push_back(hub.OnRemovePlayerSkillStatus.Subscribe(
            [this](int64_t userNum, int32_t skillId)
            { events.push_back("removed " + std::to_string(userNum) + " " + std::to_string(skillId)); }));
    }
};

} // namespace observer_test
