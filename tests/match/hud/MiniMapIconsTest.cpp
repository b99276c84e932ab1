// The reveal icons on the map's name plates and the faces of lone enemies, on the shipped
// templates: icons follow the game context's area information type by type, are made or
// destroyed only when that changes, and the close drops the temporary ones.
#include "MiniMapFixture.h"
#include "match/state/IngameEventManager.h"

#include <gtest/gtest.h>
#include <map>

namespace
{

namespace M = Varnholt::Model;
using match_test::MiniMapFixture;

// Drives a live map by editing the game context's data for an area, raising the icon event and
// then reading the result from two sides. IconOf, SpriteOf and Snapshot read the map's own icon
// list, while Plate reads the scene objects under the plate's grid, so a list and a scene that
// drift apart show up. Each test opens the map first, changes areas through Data and calls Update
// before it checks icons. Icon component pointers kept across updates tell a reused icon from a
// rebuilt one.
class MiniMapIconsTest : public MiniMapFixture
{
protected:
    // The assertion here only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test when no map was made.
    void OpenMap(PlayMode mode = PlayMode::NORMAL, int32_t area = kFireStation, M::MyInfoData data = {})
    {
        StartMatch(mode, area, data);
        ASSERT_NE(MakeMap(), nullptr);
        Open();
    }
    // Returns the context's own record, not a copy, so assigning to a field changes what the next
    // update reads. An unknown area fails the test but still yields a usable object.
    M::MiniMapData& Data(int32_t area)
    {
        M::MiniMapData* data = game().fieldInformation.GetFieldData(area);
        EXPECT_NE(data, nullptr) << area;
        // Static because a reference to it leaves the function. It is shared by later calls, so
        // anything written to it stays there.
        static M::MiniMapData none;
        return data != nullptr ? *data : none;
    }
    void Update()
    {
        Ingame::inst->eventManager().OnFieldUpdateIcons.Invoke(0.0f);
        Step(0.0); // destroyed icons leave at the end of the frame
    }
    // The icons an area's plate holds, by object name (the depth), from the scene itself.
    std::vector<std::string> Plate(int32_t code) const
    {
        std::vector<std::string> names;
        const engine::ui::UIGrid* grid = Entry(code).skillGrid.Get();
        // An entry without a grid reads the same as a plate with no icons.
        if (grid != nullptr)
            for (const engine::SceneObject* child : grid->Owner()->Children())
                names.push_back(child->Name());
        return names;
    }
    // The first icon of the type, or null when the area has no list or no match. A negative class
    // accepts any class: with monsters 3 and 1 shown, asking for class 1 skips the icon of class
    // 3. The result points into the map's list, so look it up again after an update and keep only
    // the component pointer.
    const Ingame_MiniMap::MinimapIcon* IconOf(int32_t code, MapIconType type, int32_t monsterClass = -1) const
    {
        const Ingame_MiniMap::MinimapIcons* list = map->p_icons(code);
        if (list == nullptr)
            return nullptr;
        for (const auto& icon : list->icons)
            if (icon.skilltype == type && (monsterClass < 0 || icon.monsterClass == monsterClass))
                return &icon;
        return nullptr;
    }
    std::string SpriteOf(int32_t code, MapIconType type, int32_t monsterClass = -1) const
    {
        const auto* icon = IconOf(code, type, monsterClass);
        return icon != nullptr && icon->icon ? icon->icon->SkillIcon()->SpriteName() : std::string("<none>");
    }
    // Icon addresses by area, in list order. Equal snapshots mean the same objects, not just the
    // same pictures. An area whose list is empty gets no key.
    std::map<int32_t, std::vector<const FieldMapSkillIcon*>> Snapshot() const
    {
        std::map<int32_t, std::vector<const FieldMapSkillIcon*>> shown;
        for (const auto& [code, list] : map->p_SkillObjects())
            for (const auto& icon : list.icons)
                shown[code].push_back(icon.icon.Get());
        return shown;
    }
};

TEST_F(MiniMapIconsTest, EveryMarkMakesItsIconOnceAndAnEmptiedAreaLosesThemAll)
{
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    M::MiniMapData& slum = Data(kSlum);
    // Twelve marks are set on this one area, one for each row of the table below.
    slum.corpse = {9000000001};
    slum.slayers = {77};
    slum.peaceZone = slum.noItemSearchZone = slum.burnZone = slum.octagon = true;
    slum.seekPlace = slum.torsoPlace = slum.dolls = true;
    slum.mob = {1};
    slum.trailStatus = M::TimeTrailStatus::FILMING_COMPLETE;
    slum.mob_team = 7;
    // A single mark on a second area shows that the updates keep areas apart.
    Data(kHarbor).peaceZone = true;
    Update();

    struct Case
    {
        MapIconType type;
        const char* sprite;
        // Text because it is compared with the object's name; the sprite's numeric depth must
        // agree with it, "17" with 17.
        const char* depth;
    };
    for (const Case& c : {Case{MapIconType::Azael, "Ingame_Char_Abil_Icon_001", "17"},
                          Case{MapIconType::Azael_Team, "Ingame_Char_Abil_Icon_010", "18"},
                          Case{MapIconType::PeaceZone, "Ingame_Char_Abil_Icon_004", "19"},
                          Case{MapIconType::NoItemSearchZone, "Ingame_Char_Abil_Icon_005", "20"},
                          Case{MapIconType::BurnZone, "Ingame_Char_Abil_Icon_006", "21"},
                          Case{MapIconType::HieAndSeek, "Ingame_Char_Abil_Icon_003", "22"},
                          Case{MapIconType::SuperEye, "Ingame_Mob_Abil_Icon_001", "23"},
                          Case{MapIconType::TimeTrail, "Ingame_Char_Abil_Icon_009", "25"},
                          Case{MapIconType::Torso, "Ingame_Char_Abil_Icon_011", "26"},
                          Case{MapIconType::Octagon, "Ingame_Char_Abil_Icon_012", "27"},
                          Case{MapIconType::Marionette, "Ingame_Char_Abil_Icon_013", "28"},
                          // Outside team matches the team monster keeps the template's picture.
                          Case{MapIconType::TEAM_Monster, "Ingame_Abil_Icon_skill_backlight", "16"}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        const auto* icon = IconOf(kSlum, c.type);
        // Ends the whole test, since the checks below dereference the icon.
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(SpriteOf(kSlum, c.type), c.sprite);
        EXPECT_EQ(icon->icon->Owner()->Name(), c.depth);
        EXPECT_EQ(icon->icon->SkillIcon()->Depth(), std::stoi(c.depth));
        const float scale = icon->icon->Owner()->LocalScale().x;
        if (c.type == MapIconType::HieAndSeek || c.type == MapIconType::TimeTrail)
            EXPECT_FLOAT_EQ(scale, 1.0f) << "keeps the template's scale";
        else
            EXPECT_FLOAT_EQ(scale, 0.8f);
    }
    // Equal to the number of rows, so no icon outside the table was made.
    EXPECT_EQ(Plate(kSlum).size(), 12u);
    EXPECT_EQ(Plate(kHarbor), std::vector<std::string>{"19"});
    EXPECT_TRUE(Plate(kFireStation).empty());

    // The same data again makes and destroys nothing.
    const auto before = Snapshot();
    Update();
    EXPECT_EQ(Snapshot(), before);
    // The snapshot covers only the map's list; this count would catch an extra object left under
    // the grid.
    EXPECT_EQ(Plate(kSlum).size(), 12u);

    // Everything gone from the area's information: every icon type leaves in one update.
    slum = M::MiniMapData(slum.status, slum.restrictionRemainCount);
    ASSERT_TRUE(slum.IsEmpty());
    Update();
    // The area keeps its list, now without icons, which is why it can be dereferenced here.
    EXPECT_TRUE(map->p_icons(kSlum)->icons.empty());
    EXPECT_TRUE(Plate(kSlum).empty());
    EXPECT_EQ(Plate(kHarbor), std::vector<std::string>{"19"}) << "other areas keep theirs";
}

TEST_F(MiniMapIconsTest, MonsterIconsFollowTheClassListOneIconPerClass)
{
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    Data(kSlum).mob = {3, 0};
    Update();
    ASSERT_EQ(map->p_icons(kSlum)->icons.size(), 1u) << "class 0 gets no icon";
    EXPECT_EQ(SpriteOf(kSlum, MapIconType::SuperEye, 3), "Ingame_Mob_Abil_Icon_003");
    // Kept to prove identity after the next update, where class 3 is still listed.
    const FieldMapSkillIcon* three = IconOf(kSlum, MapIconType::SuperEye, 3)->icon.Get();

    Data(kSlum).mob = {3, 1};
    Update();
    EXPECT_EQ(IconOf(kSlum, MapIconType::SuperEye, 3)->icon.Get(), three) << "the class-3 icon stays";
    EXPECT_EQ(SpriteOf(kSlum, MapIconType::SuperEye, 1), "Ingame_Mob_Abil_Icon_001");

    // Neither earlier class is listed any more, so one update has to remove two icons and make a
    // third.
    Data(kSlum).mob = {5};
    Update();
    EXPECT_EQ(IconOf(kSlum, MapIconType::SuperEye, 3), nullptr);
    EXPECT_EQ(IconOf(kSlum, MapIconType::SuperEye, 1), nullptr);
    EXPECT_EQ(SpriteOf(kSlum, MapIconType::SuperEye, 5), "Ingame_Mob_Abil_Icon_005");
    // Monster icons are named by depth, not class, so the name "23" says nothing about which
    // monster it is; the sprite does.
    EXPECT_EQ(Plate(kSlum), std::vector<std::string>{"23"});
}

TEST_F(MiniMapIconsTest, InTeamMatchesATeamMonsterBlocksTheMonsterIconOfItsClass)
{
    M::MyInfoData data;
    data.teamNumber = 2;
    ASSERT_NO_FATAL_FAILURE(OpenMap(PlayMode::TEAM, kStation, data));
    Data(kMilitaryBase).mob_team = 7;
    // Class 7 is both the team monster and in the monster list and must appear once, as the team
    // icon. Class 1 has no such clash and keeps its monster icon.
    Data(kMilitaryBase).mob = {7, 1};
    Update();
    EXPECT_EQ(SpriteOf(kMilitaryBase, MapIconType::TEAM_Monster, 7), "Ingame_Mob_Abil_Icon_007");
    EXPECT_EQ(IconOf(kMilitaryBase, MapIconType::SuperEye, 7), nullptr);
    EXPECT_NE(IconOf(kMilitaryBase, MapIconType::SuperEye, 1), nullptr);
    EXPECT_EQ(IconOf(kMilitaryBase, MapIconType::TEAM_Monster)->icon->Owner()->Name(), "16");

    // A new class adds its icon beside the old; class 0 takes them all away.
    Data(kMilitaryBase).mob_team = 1;
    Update();
    EXPECT_NE(IconOf(kMilitaryBase, MapIconType::TEAM_Monster, 7), nullptr);
    EXPECT_EQ(IconOf(kMilitaryBase, MapIconType::TEAM_Monster, 1), nullptr)
        << "the monster icon of class 1 blocks it";
    Data(kMilitaryBase).mob_team = 0;
    Update();
    // No class is given, so this covers team icons of any class.
    EXPECT_EQ(IconOf(kMilitaryBase, MapIconType::TEAM_Monster), nullptr);
}

TEST_F(MiniMapIconsTest, AFilmingSpotShowsBesideAZoneAndSwitchesItsPictureWithTheState)
{
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    Data(kFireStation).peaceZone = true;
    Data(kFireStation).trailStatus = M::TimeTrailStatus::FILMING;
    Update();
    // The zone icon's record carries the area's filming state as well.
    EXPECT_EQ(IconOf(kFireStation, MapIconType::PeaceZone)->timeTrailStatus, M::TimeTrailStatus::FILMING);
    EXPECT_EQ(SpriteOf(kFireStation, MapIconType::TimeTrail), "Ingame_Char_Abil_Icon_007");
    const FieldMapSkillIcon* filming = IconOf(kFireStation, MapIconType::TimeTrail)->icon.Get();

    for (const auto& [state, sprite] :
         {std::pair{M::TimeTrailStatus::FILMING_READY, "Ingame_Char_Abil_Icon_008"},
          // Back to the state it was made with: the picture follows (it would stay at 008 if the
          // icon compared with its first state only).
          std::pair{M::TimeTrailStatus::FILMING, "Ingame_Char_Abil_Icon_007"},
          std::pair{M::TimeTrailStatus::FILMING_COMPLETE, "Ingame_Char_Abil_Icon_009"}})
    {
        SCOPED_TRACE(sprite);
        Data(kFireStation).trailStatus = state;
        Update();
        EXPECT_EQ(IconOf(kFireStation, MapIconType::TimeTrail)->icon.Get(), filming)
            << "the same icon, repainted";
        EXPECT_EQ(SpriteOf(kFireStation, MapIconType::TimeTrail), sprite);
    }
    // The zone and the filming spot: three repaints have added no object.
    EXPECT_EQ(Plate(kFireStation).size(), 2u);
}

TEST_F(MiniMapIconsTest, TheCloseDropsHidingPlacesCorpsesAndTeamMonstersAndZonesStay)
{
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    M::MiniMapData& slum = Data(kSlum);
    slum.seekPlace = true;
    slum.corpse = {9000000001};
    slum.mob_team = 4;
    slum.burnZone = true;
    slum.dolls = true;
    Update();
    // One icon for each of the five marks, so the losses below are measured from a full plate.
    ASSERT_EQ(map->p_icons(kSlum)->icons.size(), 5u);

    map->close();
    RunFor(0.3);
    // The test raises no icon update between the close and these checks, so the removals come from
    // the close itself.
    EXPECT_EQ(IconOf(kSlum, MapIconType::HieAndSeek), nullptr);
    EXPECT_EQ(IconOf(kSlum, MapIconType::Azael), nullptr);
    EXPECT_EQ(IconOf(kSlum, MapIconType::TEAM_Monster), nullptr);
    EXPECT_NE(IconOf(kSlum, MapIconType::BurnZone), nullptr);
    EXPECT_NE(IconOf(kSlum, MapIconType::Marionette), nullptr)
        << "its mark is gone; its icon waits for the update";
    EXPECT_EQ(Plate(kSlum).size(), 2u);

    // The next update: the hiding place and the doll were cleared with the map; the corpse and
    // the team monster are still known and come back.
    Update();
    EXPECT_EQ(IconOf(kSlum, MapIconType::HieAndSeek), nullptr);
    EXPECT_EQ(IconOf(kSlum, MapIconType::Marionette), nullptr);
    EXPECT_NE(IconOf(kSlum, MapIconType::Azael), nullptr);
    EXPECT_NE(IconOf(kSlum, MapIconType::TEAM_Monster), nullptr);
}

TEST_F(MiniMapIconsTest, DeadMonstersGreyTheFirstMonsterIconOfTheirArea)
{
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    Data(kHarbor).mob = {1, 7};
    Data(kSlum).mob = {7};
    Update();
    // The argument names the areas whose icon keeps its colour. An empty list greys both areas;
    // {kSlum} leaves the harbor grey and gives the slum its colour back.
    map->SetGrayScaleDeadMonster({});
    EXPECT_TRUE(IconOf(kHarbor, MapIconType::SuperEye, 1)->icon->SkillIcon()->IsGrey());
    EXPECT_FALSE(IconOf(kHarbor, MapIconType::SuperEye, 7)->icon->SkillIcon()->IsGrey()) << "only the first";
    EXPECT_TRUE(IconOf(kSlum, MapIconType::SuperEye, 7)->icon->SkillIcon()->IsGrey());

    map->SetGrayScaleDeadMonster({kSlum});
    EXPECT_TRUE(IconOf(kHarbor, MapIconType::SuperEye, 1)->icon->SkillIcon()->IsGrey());
    EXPECT_FALSE(IconOf(kSlum, MapIconType::SuperEye, 7)->icon->SkillIcon()->IsGrey());
}

// Areas 1 to 6 of one map over the shipped layout, which has nodes for 1, 3, 4 and 5 only.
TEST_F(MiniMapIconsTest, FacesShowOnlyWhereOneEnemyStandsAloneAndTheRestGoesToTheRadar)
{
    FieldTypeDB::Model model;
    for (int32_t code = 1; code <= 6; ++code)
    {
        FieldTypeData& row = model.fields.emplace_back();
        row.code = code;
        row.mapType = MapType::TARSK;
    }
    // The table is replaced before the match starts, so the map is built from these six rows.
    UseFields(std::move(model));
    ASSERT_NO_FATAL_FAILURE(OpenMap(PlayMode::NORMAL, 6));
    // Six areas less the two without a node, 2 and 6.
    ASSERT_EQ(map->p_CurrentFieldStatus().size(), 4u);

    const auto enemy = [](const char* name, int32_t area)
    {
        M::EnemyInfomation info;
        info.userNickname = name;
        info.lastEncounteredFieldType = area;
        info.activeCharacterSkinType = 102;
        return info;
    };
    // Nobody is alone here: A and B share area 4, and C stands in the player's own area 6. So no
    // face shows and all three go into the counts.
    map->SetAiPosition({enemy("A", 4), enemy("B", 4), enemy("C", 6)});
    ASSERT_EQ(map->p_aiCharacters().size(), 6u) << "one place per area, index = area - 1";
    EXPECT_EQ(LogsWith("[Ingame_MiniMap.CreateUserMark] no node Map/"), 2) << "one line for each of 2 and 6";
    for (const auto& mark : map->p_aiCharacters())
    {
        // A place can be null, as areas 2 and 6 have no node to carry a mark. Keeping the place
        // preserves the index rule.
        if (mark)
        {
            EXPECT_FLOAT_EQ(mark->Alpha(), 0.0f);
        }
    }
    EXPECT_TRUE(game().fieldInformation.isRader());
    EXPECT_EQ(Data(4).userCount, 2);
    EXPECT_EQ(Data(6).userCount, 2) << "the enemy met there and the player";

    // One enemy alone in area 3: its face shows there and no count; the player's area counts one.
    map->SetAiPosition({enemy("D", 3), enemy("Far", 30)});
    // Index 2 is area 3.
    const engine::ui::UISprite* three = map->p_aiCharacters()[2].Get();
    ASSERT_NE(three, nullptr);
    EXPECT_FLOAT_EQ(three->Alpha(), 1.0f);
    EXPECT_EQ(three->SpriteName(), "Ingame_tutorial_Mark_AI");
    EXPECT_EQ(three->Owner()->Name(), "ai");
    EXPECT_NE(three->Owner()->Find("face"), nullptr);
    // The lone enemy is shown by its face and left out of the count, so it does not appear twice.
    EXPECT_EQ(Data(3).userCount, 0);
    // Down from 2, because C is not in the new list: a call replaces the earlier positions instead
    // of adding to them.
    EXPECT_EQ(Data(6).userCount, 1);
    EXPECT_FALSE(Shown(Entry(3).PositionMark));
    // Building the marks again would log areas 2 and 6 once more and make this 4.
    EXPECT_EQ(LogsWith("[Ingame_MiniMap.CreateUserMark] no node Map/"), 2) << "the marks are built once";

    // An icon update for an area without an entry makes nothing and says so once.
    Data(2).corpse = {9000000002};
    Update();
    Update();
    // Either no list or an empty one is accepted; what matters is that no icon was made.
    EXPECT_TRUE(map->p_icons(2) == nullptr || map->p_icons(2)->icons.empty());
    EXPECT_EQ(LogsWith("[Ingame_MiniMap.ViewIconBySkill] area 2 has no entry on the map"), 1);
}

} // namespace
