/*
 * Sets up the area table that match tests run against and offers short builders for start data,
 * enemy records and items. SetUp fills GameDB but starts no match, so a test calls Ingame::Init or
 * InitScenario before it uses Game(), Bus() or the helpers built on them. TearDown drops the match
 * first and the tables after it.
 */
#pragma once

#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace match_test
{

// A match root over a small area table: the first map's areas 1, 2, 11 (the laboratory) and the
// POW camp 23, the team map's 101 and 102, and two restriction steps. The item kPlacedItem lies
// in areas 2 (3 of them), 11 (2) and 1 (1), so the table lists them in that order.
class GameContextFixture : public engine::EngineFixture
{
protected:
    using Areas = std::optional<std::vector<int32_t>>;
    static constexpr int32_t kPlacedItem = 30001;
    static constexpr int32_t kNowhereItem = 30002;

    void SetUp() override
    {
        EngineFixture::SetUp();
        FieldTypeDB::Model model;
        for (const auto& [code, map] : {std::pair{1, MapType::TARSK}, std::pair{2, MapType::TARSK},
                                        std::pair{11, MapType::TARSK}, std::pair{23, MapType::TARSK},
                                        std::pair{101, MapType::ROVEV}, std::pair{102, MapType::ROVEV}})
        {
            FieldTypeData row;
            row.code = code;
            row.mapType = map;
            model.fields.push_back(row);
        }
        // Indexes follow the order of the list above: 0 is area 1, 1 is area 2, 2 is area 11.
        // Changing that order moves the items.
        model.fields[0].fixedItems.Set(kPlacedItem, 1);
        model.fields[1].fixedItems.Set(kPlacedItem, 3);
        model.fields[2].fixedItems.Set(kPlacedItem, 2);
        // Each row is a step, its duration on the solo map and its duration on the team map.
        model.restrictFieldTimes = {{2, 150, 90}, {3, 130, 80}};
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(model));
    }
    void TearDown() override
    {
        // The match goes before the tables it was built on, and the base class, set up first, is
        // torn down last.
        Ingame::inst.reset();
        GameDB::Clear();
        EngineFixture::TearDown();
    }

    static Varnholt::Model::MyInfoData Data(PlayMode mode)
    {
        Varnholt::Model::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        return data;
    }
    // Start data of a solo match whose player is "Me", standing in `area`.
    static Varnholt::Model::MyInfoData Solo(int32_t area = 1)
    {
        Varnholt::Model::MyInfoData data = Data(PlayMode::NORMAL);
        data.fieldType = area;
        data.fieldCharacter.emplace();
        data.fieldCharacter->userNickname = "Me";
        return data;
    }
    static Varnholt::Model::EnemyInfomation Enemy(const std::string& nickname, int32_t level, bool dead = false)
    {
        Varnholt::Model::EnemyInfomation record;
        record.userNickname = nickname;
        record.level = level;
        record.Dead = dead;
        return record;
    }
    static ItemData Item(int32_t code)
    {
        ItemData item;
        item.code = code;
        return item;
    }
    GameContext& Game() const { return Ingame::inst->game(); }
    IngameEventManager& Bus() const { return Ingame::inst->eventManager(); }
    const Varnholt::Model::MiniMapData& Entry(int32_t area) const
    {
        const Varnholt::Model::MiniMapData* entry = Game().GetFieldData(area);
        // EXPECT records the failure without stopping, so a blank entry that lives for the whole
        // run is returned where there is nothing to refer to.
        EXPECT_NE(entry, nullptr) << "no entry for area " << area;
        static const Varnholt::Model::MiniMapData none;
        return entry != nullptr ? *entry : none;
    }
    Varnholt::Model::FieldStatus StatusOf(int32_t area) const
    {
        const auto* entry = Game().GetFieldData(area);
        // None marks a missing entry, which keeps it distinct from an existing area that is
        // Normal.
        return entry != nullptr ? entry->status : Varnholt::Model::FieldStatus::None;
    }
    int32_t CountOf(int32_t area) const
    {
        const auto* entry = Game().GetFieldData(area);
        // -1 cannot be mistaken for an existing entry with zero left.
        return entry != nullptr ? entry->restrictionRemainCount : -1;
    }
};

} // namespace match_test
