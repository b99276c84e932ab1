/*
 * Runs the map reveal operations of a running match and reads the marks they leave on each area's
 * entry, together with the number of redraw events they raise. Reveal data goes through Game()
 * into the entries that Entry() returns, while handlers on the bus count the icon and field
 * updates. Much of the file pins down which reveals add to earlier marks, which replace them and
 * which leave unnamed areas alone. The last two tests check how an entry's marks answer for an
 * icon kind, and how one combined reply is split among the reveals. Some cases add a map panel,
 * because part of the data is kept there and not in the entries.
 */
#include "GameContextFixture.h"

#include "engine/runtime/SceneObject.h"
#include "match/hud/Ingame_MiniMap.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

namespace M = Varnholt::Model;
using M::MiniMapData;
using M::TimeTrailStatus;
template <class K, class V> using Map = engine::OrderedMap<K, V>;

// A solo match on areas 1, 2, 11 and 23 whose player "Me" stands in area 1; area 9 has no entry.
class GameContextMiniMapTest : public match_test::GameContextFixture
{
protected:
    // Reveals may name an area that the match has no entry for. Such a part is dropped while the
    // rest of the same reveal still applies.
    static constexpr int32_t kUnknownArea = 9;

    // The base set-up has to run first and the match has to be initialised before the handlers are
    // added. Updates raised while the match starts are therefore not counted, and both counters
    // begin at zero.
    void SetUp() override
    {
        GameContextFixture::SetUp();
        Ingame::Init(Solo());
        subscriptions.push_back(Bus().OnFieldUpdateIcons.Subscribe([this](float) { ++iconUpdates; }));
        subscriptions.push_back(Bus().OnFieldUpdate.Subscribe([this] { ++fieldUpdates; }));
    }
    // The panel is made on request, so a case can run the same operation first without a map panel
    // and then with one.
    Ingame_MiniMap* AddMiniMap() { return engine::SceneObject::Create("Hud")->AddComponent<Ingame_MiniMap>(); }

    int32_t iconUpdates = 0;
    int32_t fieldUpdates = 0;
    // Holds the tokens for as long as the fixture lives, so the counters stay subscribed through
    // the whole test.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(GameContextMiniMapTest, CorpsesAccumulateOncePerCorpseAndSlayersAsOftenAsSeen)
{
    // The corpse ids lie above 2147483647, so they would not fit the 32-bit type used for areas
    // and monster classes. Corpse 9000000001 comes in both calls but is stored once, and
    // 9000000003 is appended behind it.
    Game().EnableMinimapAzael(Map<int64_t, int32_t>{{9000000001, 2}, {9000000002, kUnknownArea}});
    Game().EnableMinimapAzael(Map<int64_t, int32_t>{{9000000001, 2}, {9000000003, 2}});
    EXPECT_EQ(Entry(2).corpse, (std::vector<int64_t>{9000000001, 9000000003}));
    EXPECT_EQ(Game().GetFieldData(kUnknownArea), nullptr) << "no entry is made for an unknown area";
    EXPECT_EQ(iconUpdates, 0);

    // Slayers have no such duplicate check: 77 is named by two calls and is listed twice. The
    // third call names nobody, adds nothing and still raises the icon update, which makes three
    // updates for two stored ids.
    Game().EnableMinimapAzaelTeam(Map<int64_t, int32_t>{{77, 11}});
    Game().EnableMinimapAzaelTeam(Map<int64_t, int32_t>{{77, 11}});
    Game().EnableMinimapAzaelTeam({});
    EXPECT_EQ(Entry(11).slayers, (std::vector<int64_t>{77, 77}));
    EXPECT_EQ(iconUpdates, 3) << "the team result redraws the icons even when empty";

    // Closing the map clears the slayers, the hiding places and the own dolls only.
    Game().EnableMinimapHideAndSeek({1, 2});
    // A second list of hiding places adds to the first. Areas 1 and 2 keep their mark when 11
    // arrives, unlike the torso places, where a new list replaces the old one.
    Game().EnableMinimapHideAndSeek({11});
    Game().EnabledMinimapInstalledDoll(Map<int32_t, M::InstalledDoll>{{2, {"Me"}}});
    Game().EnableTorso({1});
    Game().EnablePublicIcon(std::vector<M::FieldTypeStatus>{{1, MiniMapData::kPeaceZoneSkill}});
    Game().EnableMinimapSuperEye(Map<int32_t, int32_t>{{5, 1}});
    EXPECT_TRUE(Entry(1).seekPlace && Entry(2).seekPlace && Entry(11).seekPlace);
    // Before this call some area holds a mark of each sort that is checked below, so both the
    // clearing and the keeping are really exercised.
    Game().RemoveMapskill();
    for (int32_t area : {1, 2, 11, 23})
    {
        EXPECT_FALSE(Entry(area).seekPlace) << area;
        EXPECT_FALSE(Entry(area).dolls) << area;
        EXPECT_TRUE(Entry(area).slayers.empty()) << area;
    }
    EXPECT_EQ(Entry(2).corpse.size(), 2u);
    EXPECT_TRUE(Entry(1).torsoPlace);
    EXPECT_TRUE(Entry(1).peaceZone);
    EXPECT_EQ(Entry(1).mob, (std::vector<int32_t>{5}));
}

TEST_F(GameContextMiniMapTest, ThePublicListSetsTheZoneOfEachKnownSkillAndClearsTheRest)
{
    const struct Case
    {
        int32_t skill;
        // Pointer to the zone member that the skill should set, or null when the skill should set
        // none of the four zones.
        bool MiniMapData::*flag;
    } cases[] = {
        {MiniMapData::kPeaceZoneSkill, &MiniMapData::peaceZone},
        {MiniMapData::kNoItemSearchSkill, &MiniMapData::noItemSearchZone},
        {MiniMapData::kBurnSkill, &MiniMapData::burnZone},
        {MiniMapData::kOctagonSkill, &MiniMapData::octagon},
        // Filming is an area effect of the start data, not a public mark.
        {MiniMapData::kFilmingSkill, nullptr},
        {13520, nullptr},
    };
    bool MiniMapData::*const zones[] = {&MiniMapData::peaceZone, &MiniMapData::noItemSearchZone,
                                        &MiniMapData::burnZone, &MiniMapData::octagon};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skill);
        // Every zone stands on area 1 before the list arrives.
        Game().EnablePublicIcon(std::vector<M::FieldTypeStatus>{{1, MiniMapData::kPeaceZoneSkill},
                                                                {1, MiniMapData::kNoItemSearchSkill},
                                                                {1, MiniMapData::kBurnSkill},
                                                                {1, MiniMapData::kOctagonSkill}});
        // Area 1 is absent from this second list, so its four zones must go. The unknown area is
        // named as well and must not disturb the mark for area 2.
        Game().EnablePublicIcon(std::vector<M::FieldTypeStatus>{{2, c.skill}, {kUnknownArea, c.skill}});
        for (bool MiniMapData::*zone : zones)
        {
            EXPECT_FALSE(Entry(1).*zone) << "the previous list's zones are gone";
            // For the burn skill this expects true for burnZone and false for the other three.
            // With a null flag no zone pointer matches, so all four are expected to be false.
            EXPECT_EQ(Entry(2).*zone, zone == c.flag);
        }
        // Even the filming skill leaves the trail status untouched when it arrives through the
        // public list.
        EXPECT_EQ(Entry(2).trailStatus, TimeTrailStatus::NONE);
    }

    // A reply without a public list keeps the zones.
    Game().EnablePublicIcon(std::vector<M::FieldTypeStatus>{{2, MiniMapData::kBurnSkill}});
    // No list and an empty list mean different things: nullopt leaves the zones standing, while an
    // empty list clears them, as the last test shows.
    Game().EnablePublicIcon(std::nullopt);
    EXPECT_TRUE(Entry(2).burnZone);
}

TEST_F(GameContextMiniMapTest, MonsterRevealsReplaceTheirMarks)
{
    // The map goes from monster class to area, so several classes can share one area: 3 and 4 both
    // land in area 1. The next call empties area 1 and turns the list of area 2 from {6} into {7}.
    Game().EnableMinimapSuperEye(Map<int32_t, int32_t>{{3, 1}, {4, 1}, {6, 2}});
    Game().EnableMinimapSuperEye(Map<int32_t, int32_t>{{7, 2}, {8, kUnknownArea}});
    EXPECT_TRUE(Entry(1).mob.empty());
    EXPECT_EQ(Entry(2).mob, (std::vector<int32_t>{7}));
    EXPECT_EQ(iconUpdates, 0);

    // An observation replaces the same marks and, with a map panel, greys the dead out.
    Game().EnableMonsterObserve(Map<int32_t, int32_t>{{9, 11}}, {11});
    // There is no panel yet, so the list of living areas has nowhere to go. The marks are replaced
    // and the icons redrawn all the same.
    EXPECT_TRUE(Entry(2).mob.empty());
    EXPECT_EQ(Entry(11).mob, (std::vector<int32_t>{9}));
    EXPECT_EQ(iconUpdates, 1);
    Ingame_MiniMap* miniMap = AddMiniMap();
    // The alive list is read from this panel below, so the test stops here if the shared instance
    // is another one.
    ASSERT_EQ(Ingame_MiniMap::Instance(), miniMap);
    Game().EnableMonsterObserve(Map<int32_t, int32_t>{{9, 11}, {10, 2}}, {2});
    EXPECT_EQ(miniMap->p_aliveMonsterMap(), (std::vector<int32_t>{2}));
    EXPECT_EQ(iconUpdates, 2);

    // Team monsters: one class per area, the last one written for it stays.
    Game().ViewMonsterLocationByTeam(Map<int32_t, int32_t>{{31, 1}, {32, 2}, {33, 2}});
    EXPECT_EQ(Entry(1).mob_team, 31);
    EXPECT_EQ(Entry(2).mob_team, 33);
    Game().ViewMonsterLocationByTeam(Map<int32_t, int32_t>{{34, 11}});
    // Zero stands for no team monster. A new reveal resets the areas it does not name before it
    // writes its own.
    EXPECT_EQ(Entry(1).mob_team, 0);
    EXPECT_EQ(Entry(2).mob_team, 0);
    EXPECT_EQ(Entry(11).mob_team, 34);
}

TEST_F(GameContextMiniMapTest, RadarCountsLastUntilTheRadarIsSwitchedOff)
{
    Game().UseFieldRader(Map<int32_t, int32_t>{{1, 3}, {2, 1}, {kUnknownArea, 4}});
    // The count for area 2 is replaced and not summed: 1 followed by 5 gives 5. This differs from
    // the monster reveals, since area 1 keeps its 3 although the second call leaves it out.
    Game().UseFieldRader(Map<int32_t, int32_t>{{2, 5}});
    EXPECT_TRUE(Game().fieldInformation.isRader());
    EXPECT_EQ(Entry(1).userCount, 3) << "an area the radar does not name keeps its count";
    EXPECT_EQ(Entry(2).userCount, 5);
    EXPECT_EQ(fieldUpdates, 2);

    // Closing the map switches the radar off: no count stays for the next opening.
    Game().UseFieldRader(nullptr);
    EXPECT_FALSE(Game().fieldInformation.isRader());
    for (int32_t area : {1, 2, 11, 23})
        EXPECT_EQ(Entry(area).userCount, 0) << area;
    // Switching off raises the field update as well, so the three radar calls give three updates.
    EXPECT_EQ(fieldUpdates, 3);
}

TEST_F(GameContextMiniMapTest, PlacesOfTrailsMaterialHidingAndDolls)
{
    // A null trail map is reported in the log and the call returns without setting a status.
    Game().SetMinimapTimeTrail(nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "TimeTrailData is Null"));
    const Map<int32_t, TimeTrailStatus> filming{{1, TimeTrailStatus::FILMING}, {2, TimeTrailStatus::FILMING_READY}};
    Game().SetMinimapTimeTrail(&filming);
    const Map<int32_t, TimeTrailStatus> done{{1, TimeTrailStatus::FILMING_COMPLETE}};
    // The update merges into what is there: area 1 goes from FILMING to FILMING_COMPLETE, and area
    // 2 is not named.
    Game().UpdateTimeTrail(&done);
    EXPECT_EQ(Entry(1).trailStatus, TimeTrailStatus::FILMING_COMPLETE);
    EXPECT_EQ(Entry(2).trailStatus, TimeTrailStatus::FILMING_READY) << "an area not named keeps its state";
    // Of the three trail calls above, the null one included, just one raised the icon update.
    EXPECT_EQ(iconUpdates, 1);

    Game().EnableTorso({1, 2});
    Game().EnableTorso({11});
    EXPECT_FALSE(Entry(1).torsoPlace);
    EXPECT_FALSE(Entry(2).torsoPlace);
    EXPECT_TRUE(Entry(11).torsoPlace);

    // Only the player's own dolls are marked.
    Game().EnabledMinimapInstalledDoll(
        Map<int32_t, M::InstalledDoll>{{1, {"Me"}}, {2, {"Ida"}}, {11, {""}}, {kUnknownArea, {"Me"}}});
    // The installer's name must equal the name of the player. "Ida" fails and so does the empty
    // name in area 11.
    EXPECT_TRUE(Entry(1).dolls);
    EXPECT_FALSE(Entry(2).dolls);
    EXPECT_FALSE(Entry(11).dolls);
}

TEST_F(GameContextMiniMapTest, ADollOfNoNameIsNotTheOwnWhenThePlayerIsUnknown)
{
    M::MyInfoData data = Data(PlayMode::NORMAL);
    // Starts the match again from data to which no player is added here, replacing the solo match
    // from SetUp. A plain comparison of two empty names would match, so an empty name must be
    // ruled out on its own.
    Ingame::Init(data);
    Game().EnabledMinimapInstalledDoll(Map<int32_t, M::InstalledDoll>{{1, {""}}});
    EXPECT_FALSE(Entry(1).dolls);
}

TEST_F(GameContextMiniMapTest, EachIconKindReadsItsOwnMark)
{
    // Builds a fresh entry and lets the caller's function change it, so each row below differs
    // from a blank entry by exactly one mark.
    const auto with = [](auto set)
    {
        MiniMapData entry(M::FieldStatus::Normal, 0);
        set(entry);
        return entry;
    };
    const struct Case
    {
        MapIconType type;
        MiniMapData marked;
    } cases[] = {
        {MapIconType::TEAM_Monster, with([](MiniMapData& e) { e.mob_team = 12; })},
        {MapIconType::Azael, with([](MiniMapData& e) { e.corpse = {9000000001}; })},
        {MapIconType::Azael_Team, with([](MiniMapData& e) { e.slayers = {77}; })},
        {MapIconType::PeaceZone, with([](MiniMapData& e) { e.peaceZone = true; })},
        {MapIconType::NoItemSearchZone, with([](MiniMapData& e) { e.noItemSearchZone = true; })},
        {MapIconType::BurnZone, with([](MiniMapData& e) { e.burnZone = true; })},
        {MapIconType::HieAndSeek, with([](MiniMapData& e) { e.seekPlace = true; })},
        {MapIconType::SuperEye, with([](MiniMapData& e) { e.mob = {3}; })},
        {MapIconType::TimeTrail, with([](MiniMapData& e) { e.trailStatus = TimeTrailStatus::FILMING_READY; })},
        {MapIconType::Torso, with([](MiniMapData& e) { e.torsoPlace = true; })},
        {MapIconType::Octagon, with([](MiniMapData& e) { e.octagon = true; })},
        {MapIconType::Marionette, with([](MiniMapData& e) { e.dolls = true; })},
    };
    // An entry with every mark set.
    const MiniMapData all = with(
        [](MiniMapData& e)
        {
            // Sets the mark of each kind in the table at once, so a kind that still answers false
            // depends on none of them.
            e.mob_team = 12;
            e.corpse = {9000000001};
            e.slayers = {77};
            e.peaceZone = e.noItemSearchZone = e.burnZone = e.seekPlace = e.torsoPlace = e.octagon = e.dolls = true;
            e.mob = {3};
            e.trailStatus = TimeTrailStatus::FILMING;
        });
    const MiniMapData blank(M::FieldStatus::Normal, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine::Enum<MapIconType>::Name(c.type, "?"));
        EXPECT_TRUE(Game().IsEnableIcon(c.type, &c.marked));
        EXPECT_FALSE(Game().IsEnableIcon(c.type, &blank));
        // Each kind answers for its own mark only.
        for (const Case& other : cases)
        {
            // The kind's own mark was checked above. The twelve rows give 132 cross checks, which
            // would catch a kind that reads its neighbour's field, such as corpse for slayers.
            if (other.type == c.type)
                continue;
            EXPECT_FALSE(Game().IsEnableIcon(other.type, &c.marked)) << engine::Enum<MapIconType>::Name(other.type, "?");
        }
    }
    for (MapIconType never : {MapIconType::None, MapIconType::Observer_Wickline, MapIconType::RandomBox})
        EXPECT_FALSE(Game().IsEnableIcon(never, &all)) << static_cast<int>(never);

    // A missing entry answers false and logs an error; it is not dereferenced.
    EXPECT_FALSE(Game().IsEnableIcon(MapIconType::Azael, nullptr));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[GameContext.IsEnableIcon] MiniMapData is NULL!!"));
}

TEST_F(GameContextMiniMapTest, ALocationReplyGoesToEachRevealItCarries)
{
    // The panel must exist before the reply is handled, because the positions of the computer
    // players are stored in it.
    Ingame_MiniMap* miniMap = AddMiniMap();
    // Marks of earlier reveals that this reply does not speak of.
    Game().EnablePublicIcon(std::vector<M::FieldTypeStatus>{{11, MiniMapData::kBurnSkill}});
    Game().EnableMinimapSuperEye(Map<int32_t, int32_t>{{5, 11}});
    Game().UseFieldRader(Map<int32_t, int32_t>{{11, 2}});
    // The radar call above raised one field update, so the counter starts over to count the reply
    // alone. The icon counter is not reset and still reads 1 later, so the earlier reveals added
    // nothing to it.
    fieldUpdates = 0;

    M::EverythingLocation reply;
    reply.corpseLocation.Set(9000000001, 2);
    reply.enemyInformations = std::vector<M::EnemyInfomation>{Enemy("Bot", 1)};
    reply.fieldTypeAndTimeTrailStatus.Set(1, TimeTrailStatus::FILMING);
    reply.monsterClassAndFieldType.Set(40, 2);
    reply.artisticMaterial = std::vector<int32_t>{2};
    reply.hideAndSeekPlaces = std::vector<int32_t>{1};
    reply.installedDoll.Set(2, M::InstalledDoll{"Me"});
    Game().UpdateEverythingLocations(reply);

    EXPECT_EQ(Entry(2).corpse, (std::vector<int64_t>{9000000001}));
    EXPECT_EQ(Entry(1).trailStatus, TimeTrailStatus::FILMING);
    EXPECT_EQ(Entry(2).mob_team, 40);
    EXPECT_TRUE(Entry(2).torsoPlace);
    EXPECT_TRUE(Entry(1).seekPlace);
    EXPECT_TRUE(Entry(2).dolls);
    // These two assertions stop the test before the optional is read or front() is called on an
    // empty list.
    ASSERT_TRUE(miniMap->p_aiPositions().has_value());
    ASSERT_EQ(miniMap->p_aiPositions()->size(), 1u);
    EXPECT_EQ(miniMap->p_aiPositions()->front().userNickname, "Bot");
    // What the reply left out stays as it was.
    EXPECT_TRUE(Entry(11).burnZone);
    EXPECT_EQ(Entry(11).mob, (std::vector<int32_t>{5}));
    EXPECT_EQ(Entry(11).userCount, 2);
    // No radar part, but the map placing the computer players counts the player's area on the
    // radar.
    EXPECT_EQ(fieldUpdates, 1);
    EXPECT_TRUE(Game().fieldInformation.isRader());
    // The reply carries several kinds of mark, yet the icons are redrawn once for the whole reply.
    EXPECT_EQ(iconUpdates, 1);
    // The reply holds no monster observation, so the panel's alive list remains unset, which is
    // not the same as empty.
    EXPECT_FALSE(miniMap->p_aliveMonsterMap().has_value());

    // A reply with the public list and the radar: the zones start over, the counts come in.
    M::EverythingLocation radar;
    // A list that is present but empty still counts as sent, so the burn zone of area 11 is
    // cleared.
    radar.publicLocation = std::vector<M::FieldTypeStatus>{};
    radar.fieldTypeAndCharacterCount.Set(1, 4);
    Game().UpdateEverythingLocations(radar);
    EXPECT_FALSE(Entry(11).burnZone);
    EXPECT_EQ(Entry(1).userCount, 4);
    // With the radar part present the second reply adds one field update, which makes two since
    // the reset.
    EXPECT_EQ(fieldUpdates, 2);
    EXPECT_EQ(iconUpdates, 2);
}

} // namespace
