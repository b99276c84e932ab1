// The map popup on its shipped template: the entries built at the first refresh and the states of
// the next, long names, counts with and without the radar, team-mate markers on the second map,
// the restriction-step line, the safety blink and the taps of scripted play.
#include "MiniMapFixture.h"
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "match/state/TeamGameContext.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>

namespace
{

namespace M = Varnholt::Model;
using match_test::MiniMapFixture;

class MiniMapTest : public MiniMapFixture
{
protected:
    // The restriction state the server would send: 1 restricted but reopening, 11 restricted for
    // good, 3 about to be restricted, 5 normal.
    void Restrict(int32_t step = 3)
    {
        game().SetFieldInfo(std::vector<int32_t>{kHarbor, kLaboratory}, std::vector<int32_t>{kSlum},
                            engine::OrderedMap<int32_t, int32_t>{{kHarbor, 1}, {kLaboratory, 0}, {kSlum, 1}},
                            step);
    }
    void Tap(int32_t code)
    {
        engine::SceneObject* node = Entry(code).gameObj.Get();
        ASSERT_NE(node, nullptr);
        auto* button = node->GetComponent<TessTweenButton>();
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->onClick.size(), 1u) << "the area button is bound once";
        for (const auto& handler : std::vector<TessTweenButton::ClickHandler>(button->onClick))
            handler();
    }
    std::string Text(const engine::Ref<engine::ui::UILabel>& label) const
    {
        return label.Get() != nullptr ? label.Get()->Text() : std::string("<none>");
    }
};

TEST_F(MiniMapTest, TheFirstRefreshBuildsNormalEntriesAndTheNextShowsEachState)
{
    StartMatch(PlayMode::NORMAL, kFireStation);
    Restrict();
    ASSERT_NE(MakeMap(), nullptr);
    Open();
    ASSERT_TRUE(map->IsOpened());
    EXPECT_EQ(LogsWith("[Ingame_MiniMap.Start] socket is null"), 1) << "no connection at the first frame";
    ASSERT_EQ(map->p_CurrentFieldStatus().size(), GameDB::fieldType->FindAll(MapType::TARSK, true).size())
        << "the first map's areas; no POW camp";
    EXPECT_TRUE(Shown(map->Owner()->Find("Map")));
    EXPECT_FALSE(Shown(map->Owner()->Find("Map_Rovev")));
    for (int32_t code : {kHarbor, kSlum, kFireStation, kLaboratory})
    {
        SCOPED_TRACE(code);
        const auto& entry = Entry(code);
        EXPECT_FALSE(Shown(entry.Warning));
        EXPECT_FALSE(Shown(entry.Ban));
        EXPECT_FALSE(Shown(entry.PositionMark));
        EXPECT_FALSE(entry.MapImg->IsGrey());
        ExpectColor(entry.mapName->GetColor(), Rgba(252, 255, 255, 255));
        EXPECT_EQ(entry.mapName->Effect(), engine::ui::LabelEffect::Outline8);
        EXPECT_FALSE(Shown(entry.teamCountView)) << "the team-mate marker belongs to the second map";
    }
    EXPECT_EQ(Entry(kHarbor).mapName->Text(), "항구");
    EXPECT_EQ(Entry(kLaboratory).mapName->Text(), "연구소");

    Restrict();
    struct Case
    {
        int32_t code;
        bool warning, ban, grey, hover;
        engine::Color picture, name;
    };
    const engine::Color white = engine::Color::White();
    for (const Case& c :
         {Case{kHarbor, false, false, true, false, white, Rgba(120, 114, 114, 255)},
          Case{kLaboratory, false, true, true, false, Rgba(70, 70, 70, 255), Rgba(120, 114, 114, 255)},
          Case{kSlum, true, false, false, true, white, Rgba(252, 175, 42, 220)},
          Case{kFireStation, false, false, false, true, white, Rgba(252, 255, 255, 255)}})
    {
        SCOPED_TRACE(c.code);
        const auto& entry = Entry(c.code);
        EXPECT_EQ(Shown(entry.Warning), c.warning);
        EXPECT_EQ(Shown(entry.Ban), c.ban);
        EXPECT_EQ(entry.MapImg->IsGrey(), c.grey);
        EXPECT_EQ(entry.hoverAnimation->Enabled(), c.hover);
        ExpectColor(entry.MapImg->GetColor(), c.picture);
        ExpectColor(entry.mapName->GetColor(), c.name);
        EXPECT_EQ(Shown(entry.SafetyEffect), c.code == kFireStation)
            << "only normal areas carry the highlight";
    }
    // The own area: the "Me" mark with the player counted.
    EXPECT_TRUE(Shown(Entry(kFireStation).PositionMark));
    EXPECT_EQ(Entry(kFireStation).PositionMark->SpriteName(), "Ingame_Map_Icon_Me");
    EXPECT_EQ(Text(Entry(kFireStation).UserCount), "1");
    EXPECT_FALSE(Shown(Entry(kSlum).PositionMark));
}

TEST_F(MiniMapTest, OwnCountWithAndWithoutTheRadar)
{
    StartMatch(PlayMode::NORMAL, kFireStation);
    ASSERT_NE(MakeMap(), nullptr);
    Open();
    game().UseFieldRader(engine::OrderedMap<int32_t, int32_t>{{kFireStation, 3}, {kSlum, 2}});
    // With the radar the own area shows the server's count as it is (the panel adds the player,
    // the mark takes one off); other counted areas show theirs on the enemy mark.
    EXPECT_EQ(Text(Entry(kFireStation).UserCount), "3");
    EXPECT_EQ(Entry(kFireStation).PositionMark->SpriteName(), "Ingame_Map_Icon_Me");
    EXPECT_TRUE(Shown(Entry(kSlum).PositionMark));
    EXPECT_EQ(Text(Entry(kSlum).UserCount), "2");
    EXPECT_EQ(Entry(kSlum).PositionMark->SpriteName(), "Ingame_Map_Icon_Enemy");
    EXPECT_FALSE(Shown(Entry(kHarbor).PositionMark)) << "a count of 0 shows no mark";

    // Closing turns the radar off: the own area counts the player alone, the others show nothing.
    map->close();
    RunFor(0.3);
    EXPECT_FALSE(game().fieldInformation.isRader());
    EXPECT_EQ(Text(Entry(kFireStation).UserCount), "1");
    EXPECT_TRUE(Shown(Entry(kFireStation).PositionMark));
    EXPECT_EQ(Entry(kFireStation).PositionMark->SpriteName(), "Ingame_Map_Icon_Me");
    EXPECT_FALSE(Shown(Entry(kSlum).PositionMark));
}

TEST_F(MiniMapTest, ALongNameWidensItsPlateAndMovesTheMarksOnTheSecondMap)
{
    M::MyInfoData data;
    data.teamNumber = 2;
    StartMatch(PlayMode::TEAM, kStation, data);
    ASSERT_EQ(game().GetMapType(), MapType::ROVEV);
    ASSERT_NE(MakeMap(), nullptr);
    Open();
    ASSERT_EQ(map->p_CurrentFieldStatus().size(), 2u);
    EXPECT_FALSE(Shown(map->Owner()->Find("Map")));
    EXPECT_TRUE(Shown(map->Owner()->Find("Map_Rovev")));

    // "기차역" is 84 wide at the plate's font (half 42): the plate stays.
    const auto& station = Entry(kStation);
    EXPECT_EQ(station.panelAppend, 24);
    EXPECT_EQ(station.nameback->Width(), 130);
    EXPECT_FLOAT_EQ(station.Ban->LocalPosition().x, -78.0f);
    // "군사기지" is 112 wide (half 56): 16 more on each side.
    const auto& base = Entry(kMilitaryBase);
    EXPECT_EQ(base.panelAppend, 16);
    EXPECT_EQ(base.nameback->Width(), 162);
    EXPECT_EQ(base.warningback->Width(), 162);
    EXPECT_EQ(base.redEffect->Width(), 162);
    EXPECT_EQ(base.redEffect->Height(), base.nameback->Height());
    EXPECT_FLOAT_EQ(base.Ban->LocalPosition().x, -94.0f);
    EXPECT_FLOAT_EQ(base.WarningTransform->LocalPosition().x, -94.0f);
    EXPECT_TRUE(Shown(station.teamCountView) && Shown(base.teamCountView))
        << "team-mate markers on the second map";

    // About to be restricted, then restricted for good: the name sits 0.3 x 16 to the right.
    for (const bool forever : {false, true})
    {
        SCOPED_TRACE(forever);
        if (forever)
            game().SetFieldInfo(std::vector<int32_t>{kMilitaryBase}, std::vector<int32_t>{},
                                engine::OrderedMap<int32_t, int32_t>{{kMilitaryBase, 0}}, 2);
        else
            game().SetFieldInfo(std::vector<int32_t>{}, std::vector<int32_t>{kMilitaryBase},
                                engine::OrderedMap<int32_t, int32_t>{{kMilitaryBase, 1}}, 1);
        const engine::Vector3 at = base.mapName->Owner()->LocalPosition();
        EXPECT_FLOAT_EQ(at.x, base.namePosition.x + 4.8f);
        EXPECT_FLOAT_EQ(at.y, base.namePosition.y);
    }
    // Reopened: back at its resting place.
    game().SetFieldInfo(std::vector<int32_t>{}, std::vector<int32_t>{}, {}, 2);
    EXPECT_FLOAT_EQ(base.mapName->Owner()->LocalPosition().x, base.namePosition.x);
}

TEST_F(MiniMapTest, TeamMarkersShowALoneFaceElsewhereAndTheTeamCountWithThePlayer)
{
    M::MyInfoData data;
    data.userNum = 1;
    data.teamNumber = 2;
    M::EnemyInfomation brisk;
    brisk.userNickname = "Brisk";
    brisk.userNumber = 2;
    brisk.teamNumber = 2;
    brisk.lastEncounteredFieldType = kMilitaryBase;
    brisk.activeCharacterSkinType = 102;
    M::EnemyInfomation me;
    me.userNickname = "Ansel";
    me.userNumber = 1;
    me.teamNumber = 2;
    data.allInformations = std::vector<M::EnemyInfomation>{me, brisk};
    StartMatch(PlayMode::TEAM, kStation, data);
    auto* team = dynamic_cast<TeamGameContext*>(&game());
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(team->getTeamPlayerInField(kMilitaryBase).size(), 1u);
    ASSERT_NE(MakeMap(), nullptr);
    Open();
    map->UpdateAllTeamPlayers();

    const MiniMapTeamCountView* there = Entry(kMilitaryBase).teamCountView.Get();
    const MiniMapTeamCountView* here = Entry(kStation).teamCountView.Get();
    ASSERT_TRUE(there != nullptr && here != nullptr);
    EXPECT_TRUE(Shown(there->p_teamPlayerAlone())) << "a lone team-mate elsewhere shows as a face";
    EXPECT_FALSE(Shown(there->p_teamPlayers()));
    EXPECT_FALSE(Shown(there->p_deadMark()));
    EXPECT_FALSE(Shown(here->p_teamPlayerAlone()));
    EXPECT_TRUE(Shown(here->p_teamPlayers())) << "the own area alone";
    EXPECT_EQ(here->p_playersCount()->Text(), "1");

    // Brisk comes over: the own area counts both, the other shows nothing.
    TeamPlayer moved = *team->GetTeamPlayer("Brisk");
    moved.fieldType = kStation;
    team->UpdateTeamPlayer(std::vector<TeamPlayer>{moved});
    map->UpdateAllTeamPlayers();
    EXPECT_TRUE(Shown(here->p_teamPlayers()));
    EXPECT_EQ(here->p_playersCount()->Text(), "팀2");
    EXPECT_FALSE(Shown(there->p_teamPlayerAlone()));
    EXPECT_FALSE(Shown(there->p_teamPlayers()));

    // In team matches the position mark shows only radar counts other than the player alone.
    game().UseFieldRader(engine::OrderedMap<int32_t, int32_t>{{kStation, 1}, {kMilitaryBase, 2}});
    EXPECT_FALSE(Shown(Entry(kStation).PositionMark));
    EXPECT_TRUE(Shown(Entry(kMilitaryBase).PositionMark));
    EXPECT_EQ(Text(Entry(kMilitaryBase).UserCount), "2");
    EXPECT_EQ(Entry(kMilitaryBase).PositionMark->SpriteName(), "Ingame_Map_Icon_Enemy");
}

TEST_F(MiniMapTest, TheStepLineCountsReopeningsUntilTheLastReopeningStep)
{
    struct Case
    {
        PlayMode mode;
        int32_t step;
        const char* line;
    };
    for (const Case& c : {Case{PlayMode::NORMAL, 3, "금지구역 재개방 (2/4)"},
                          Case{PlayMode::NORMAL, 1, "금지구역 재개방 (0/4)"},
                          // Before the first restriction no reopening has been used either.
                          Case{PlayMode::NORMAL, 0, "금지구역 재개방 (0/4)"},
                          Case{PlayMode::NORMAL, 6, "금지구역이 이제 재개방 되지 않습니다."},
                          Case{PlayMode::NORMAL, 7, "금지구역이 이제 재개방 되지 않습니다."},
                          Case{PlayMode::TEAM, 3, "금지구역 재개방 (2/2)"},
                          Case{PlayMode::TEAM, 4, "금지구역이 이제 재개방 되지 않습니다."}})
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " step " << c.step);
        if (map == nullptr ||
            (c.mode == PlayMode::TEAM) != PlayModeExtension::IsTeamMode(game().p_PlayMode()))
        {
            if (map != nullptr)
                engine::DestroyImmediate(map->Owner());
            StartMatch(c.mode, c.mode == PlayMode::TEAM ? kStation : kFireStation);
            ASSERT_NE(MakeMap(), nullptr);
            Open();
        }
        game().SetFieldInfo(std::vector<int32_t>{}, std::vector<int32_t>{}, {}, c.step);
        ASSERT_NE(map->p_desc(), nullptr);
        EXPECT_EQ(map->p_desc()->p_desc()->Text(), c.line);
    }
}

TEST_F(MiniMapTest, TheSafetyHighlightBlinksFromTenSecondsOnNormalAreasOnly)
{
    StartMatch(PlayMode::NORMAL, kFireStation);
    Restrict();
    ASSERT_NE(MakeMap(), nullptr);
    Open();
    Restrict();
    map->SetSafetyEffect(11);
    for (int32_t code : {kHarbor, kSlum, kFireStation, kLaboratory})
        EXPECT_FALSE(Entry(code).SafetyEffect->Enabled()) << code;

    map->SetSafetyEffect(10);
    for (int32_t code : {kHarbor, kSlum, kFireStation, kLaboratory})
    {
        SCOPED_TRACE(code);
        const auto& entry = Entry(code);
        EXPECT_TRUE(entry.SafetyEffect->Enabled());
        EXPECT_TRUE(entry.SafetyTweenAlpha->Enabled());
        // What blinks is what shows: the highlight object of normal areas only.
        EXPECT_EQ(entry.SafetyEffect->Owner()->ActiveInHierarchy(), code == kFireStation);
    }
    // Each second restarts the blink.
    engine::TweenAlpha* blink = Entry(kFireStation).SafetyTweenAlpha.Get();
    RunFor(0.3);
    EXPECT_GT(blink->Factor(), 0.0f);
    map->SetSafetyEffect(9);
    EXPECT_FLOAT_EQ(blink->Factor(), 0.0f);
    EXPECT_TRUE(blink->IsForward());
}

TEST_F(MiniMapTest, ScriptedTapsMoveToOpenAreasOnlyAndCloseTheMap)
{
    StartMatch(PlayMode::NORMAL, kFireStation);
    Restrict();
    ASSERT_NE(MakeMap(), nullptr);
    Open();
    Restrict();

    // Restricted (for good or not): nothing happens and the map stays open.
    for (int32_t code : {kHarbor, kLaboratory})
    {
        SCOPED_TRACE(code);
        Tap(code);
        RunFor(0.3);
        EXPECT_TRUE(map->IsOpened());
        EXPECT_EQ(player().currentFieldType, kFireStation);
    }
    // The own area: the map closes and the player stays.
    Tap(kFireStation);
    RunFor(0.3);
    EXPECT_FALSE(map->IsOpened());
    EXPECT_EQ(player().currentFieldType, kFireStation);

    // About to be restricted is still open to enter; the next refresh shows the player there.
    Open();
    Tap(kSlum);
    RunFor(0.3);
    EXPECT_FALSE(map->IsOpened());
    EXPECT_EQ(player().currentFieldType, kSlum);
    EXPECT_EQ(Entry(kSlum).PositionMark->SpriteName(), "Ingame_Map_Icon_Me");
    EXPECT_TRUE(Shown(Entry(kSlum).PositionMark));
    EXPECT_FALSE(Shown(Entry(kFireStation).PositionMark));

    // An area button the table does not know is logged and ignored.
    Open();
    ButtonProperty unknown;
    unknown.optionNumber = 77;
    map->OnClickPlace(unknown);
    EXPECT_EQ(LogsWith("[Ingame_MiniMap.OnClickPalce] fieldData is Null  / optionNumber = 77"), 1);
    EXPECT_TRUE(map->IsOpened());
}

} // namespace
