// The map popup end to end against the test server ("hud-map.json"): the HUD's move button asks
// for "everythingLocation" and opens the map, which shows the pushed restriction and the reveal
// icons; a tap on the own area sends nothing, a tap on another sends "shiftField" once, and after
// the move effect the HUD names the new area.
#include "../ShippedFieldTable.h"
#include "MatchRoadFixture.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/json/RecordRead.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/MiniMapParts.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "ui/kit/TessTweenButton.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr int32_t kHarbor = 1;
constexpr int32_t kSlum = 3;
constexpr int32_t kFireStation = 5;
constexpr int32_t kLaboratory = 11;

class MiniMapRoad : public match_test::MatchRoadFixture
{
protected:
    // The shipped field table, as the lobby's table download would give it, and the Korean texts.
    void SetUp() override
    {
        MatchRoadFixture::SetUp();
        savedFields = GameDB::fieldType;
        auto table = match_test::ShippedFieldTable();
        ASSERT_TRUE(table.has_value());
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(*table));
        LoadGameTexts();
    }
    void TearDown() override
    {
        GameDB::fieldType = savedFields;
        MatchRoadFixture::TearDown();
    }
    static void Tap(engine::SceneObject* object)
    {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->ActiveInHierarchy()) << object->Name() << " is not shown";
        auto* button = object->GetComponent<TessTweenButton>();
        ASSERT_NE(button, nullptr) << object->Name();
        ASSERT_FALSE(button->onClick.empty()) << object->Name();
        for (const auto& handler : std::vector<TessTweenButton::ClickHandler>(button->onClick))
            handler();
    }
    void OpenWithTheMoveButton(size_t locationRequests)
    {
        Tap(Ingame_Basic::Instance()->Owner()->Find("FieldCommand/Button_01"));
        ASSERT_TRUE(PlayUntil([&] { return ReceivedOf("everythingLocation").size() == locationRequests; }))
            << AllLogs();
        ASSERT_TRUE(PlayUntil([&] { return map->IsOpened() && !map->IsFading(); })) << AllLogs();
    }
    engine::SceneObject* Area(int32_t code) const
    {
        return map->Owner()->Find("Map/" + std::to_string(code));
    }
    const Ingame_MiniMap::FieldObject& Entry(int32_t code) const { return *map->p_entry(code); }

    std::shared_ptr<const FieldTypeDB> savedFields;
    Ingame_MiniMap* map = nullptr;
};

TEST_F(MiniMapRoad, TheMoveButtonOpensTheMapAndATapOnAnotherAreaMovesThereOnce)
{
    ASSERT_NO_FATAL_FAILURE(UseScenarios({"items-road.json", "hud-map.json"}));
    ASSERT_NO_FATAL_FAILURE(JoinSoloMatch("seat-map"));
    map = Ingame_MiniMap::Instance();
    ASSERT_NE(map, nullptr) << "the screen registers the map before it ever opened";
    ASSERT_NE(Area(kFireStation), nullptr) << "made from its template";
    ASSERT_EQ(Ingame::inst->player().currentFieldType, kFireStation);

    ASSERT_NO_FATAL_FAILURE(OpenWithTheMoveButton(1));
    // The reply's push: 11 restricted for good, 3 about to be.
    ASSERT_TRUE(PlayUntil([] { return Ingame::inst->game().IsRestrictedField(kLaboratory); })) << AllLogs();
    ASSERT_EQ(map->p_CurrentFieldStatus().size(), GameDB::fieldType->FindAll(MapType::TARSK, true).size());
    const std::string dump = engine::ui::DumpUI({.under = map->Owner()});
    for (int32_t code : {kHarbor, kSlum, kFireStation, kLaboratory})
    {
        SCOPED_TRACE(code);
        const std::string name = GameDB::fieldType->Find(code)->Name();
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(Entry(code).mapName->Text(), name);
        EXPECT_NE(dump.find(name), std::string::npos) << "the dump names every area";
    }
    EXPECT_TRUE(Entry(kLaboratory).MapImg->IsGrey());
    EXPECT_TRUE(Entry(kLaboratory).Ban->ActiveSelf());
    EXPECT_TRUE(Entry(kSlum).Warning->ActiveSelf());
    EXPECT_NEAR(Entry(kSlum).mapName->GetColor().g, 175.0f / 255.0f, 1e-4)
        << "warned areas are named in orange";
    EXPECT_EQ(Entry(kFireStation).PositionMark->SpriteName(), "Ingame_Map_Icon_Me");
    EXPECT_NE(dump.find("Ingame_Map_Icon_Me"), std::string::npos);
    // The reveal parts: the corpse, the torso and the doll on the harbour, the peace zone, the
    // hiding place and a monster on the slum, the burning, the filming and a monster on the
    // laboratory; the computer player met alone on the slum shows its face there.
    const auto has = [&](int32_t code, MapIconType type)
    {
        const Ingame_MiniMap::MinimapIcons* list = map->p_icons(code);
        return list != nullptr && list->Exists(type);
    };
    for (const auto& [code, type] :
         {std::pair{kHarbor, MapIconType::Azael}, std::pair{kHarbor, MapIconType::Torso},
          std::pair{kHarbor, MapIconType::Marionette}, std::pair{kSlum, MapIconType::PeaceZone},
          std::pair{kSlum, MapIconType::HieAndSeek}, std::pair{kSlum, MapIconType::SuperEye},
          std::pair{kLaboratory, MapIconType::BurnZone}, std::pair{kLaboratory, MapIconType::TimeTrail},
          std::pair{kLaboratory, MapIconType::SuperEye}})
        EXPECT_TRUE(has(code, type)) << code << " " << static_cast<int>(type);
    EXPECT_NE(dump.find("Ingame_Char_Abil_Icon_001"), std::string::npos);
    ASSERT_GE(map->p_aiCharacters().size(), 3u);
    ASSERT_TRUE(map->p_aiCharacters()[kSlum - 1]);
    EXPECT_FLOAT_EQ(map->p_aiCharacters()[kSlum - 1]->Alpha(), 1.0f);
    EXPECT_EQ(Entry(kHarbor).UserCount->Text(), "2") << "the radar's count";

    // A restricted area keeps the map open; the own area closes it; neither sends a move.
    Tap(Area(kLaboratory));
    RunFor(0.3);
    EXPECT_TRUE(map->IsOpened());
    Tap(Area(kFireStation));
    ASSERT_TRUE(PlayUntil([&] { return !map->IsOpened() && !map->IsFading(); }));
    EXPECT_FALSE(Ingame::inst->game().fieldInformation.isRader()) << "the close turns the radar off";
    EXPECT_EQ(map->p_icons(kSlum)->icons.size(), 2u) << "the hiding place left with the close";

    // Again, and to the harbour: one move request, then the HUD names the harbour.
    ASSERT_NO_FATAL_FAILURE(OpenWithTheMoveButton(2));
    Tap(Area(kHarbor));
    const std::string harbor = GameDB::fieldType->Find(kHarbor)->Name();
    ASSERT_TRUE(PlayUntil([&] { return Ingame_Basic::Instance()->p_placeText() == harbor; })) << AllLogs();
    const std::vector<nlohmann::json> moves = ReceivedOf("shiftField");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves.front().value("param", nlohmann::json::object()).value("typeCode", 0), kHarbor);
    EXPECT_EQ(Ingame::inst->player().currentFieldType, kHarbor);
    EXPECT_FALSE(map->IsOpened());
    EXPECT_TRUE(Ingame_Basic::Instance()->IsRemianMoveCoolDown()) << "the reply's cool-down";
}

} // namespace
