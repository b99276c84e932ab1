/*
 * Plays a team match against the test server and checks the status strip, the team panel, the
 * score board and the shared boxes. StartMatch comes first in each test: it creates the match and
 * then the views that read it. From there changes go into the TeamGameContext, through Status,
 * UpdateTeamScore or UpdateTeamInventory, and the tests read the widgets that follow. Taps go the
 * other way and end as requests to the server, which ParamsOf picks out by method.
 */
#include "../session/MatchActionFixture.h"
#include "MatchTemplates.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/PanelAllTeamPlayers.h"
#include "match/hud/PanelTeamStatus.h"
#include "match/hud/TeamInventory.h"
#include "match/hud/TeamPlayerViewEntry.h"
#include "match/hud/TeamPlayerWidgets.h"
#include "match/hud/TeamScore.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/session/TeamStatusSender.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/TextRows.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchEnumExtensions.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

constexpr int32_t kChurch = 7;
constexpr int32_t kHotel = 8;
// Above 2^32 = 4,294,967,296, so a user number cut to 32 bits on its way would come out different.
constexpr int64_t kBriskNumber = 5'000'000'001;
constexpr int32_t kSword = 1101;
constexpr int32_t kPotion = 2101;

// A team match of "Ansel" (user 1, blue team, in the church) with the team-mates given, the
// status strip and the team panel made from their templates, connected to the test server.
class TeamViewsTest : public match_test::MatchActionFixture
{
protected:
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        match_test::UseMatchTemplates();
        // Registrations outlive a single test, and one test calls SetUp a second time itself, so
        // each name is registered only if it is not there yet.
        if (!engine::ComponentFactory::Contains("PanelTeamStatus"))
            (void)engine::ComponentFactory::Register<PanelTeamStatus>("PanelTeamStatus");
        if (!engine::ComponentFactory::Contains("PanelAllTeamPlayers"))
            (void)engine::ComponentFactory::Register<PanelAllTeamPlayers>("PanelAllTeamPlayers");
        if (!engine::ComponentFactory::Contains("Ingame_ItemPopup"))
            (void)engine::ComponentFactory::Register<Ingame_ItemPopup>("Ingame_ItemPopup");
        FieldTypeDB::Model fields;
        // The third code, 23, serves the move test as an area that a tap must not lead to.
        for (int32_t code : {kChurch, kHotel, 23})
        {
            FieldTypeData field;
            field.code = code;
            fields.fields.push_back(field);
        }
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(fields));
        ItemDB::Model items;
        // The sword's grade gives the colour in the equipment test. The potion is a second,
        // different item for the boxes.
        for (auto [code, type, grade] : {std::tuple{kSword, ItemType::WEAPON, ItemGrade::RARE},
                                         std::tuple{kPotion, ItemType::HEALTH_FOOD, ItemGrade::COMMON}})
        {
            ItemData row;
            row.code = code;
            row.itemTypeCode = static_cast<int32_t>(type);
            row.itemGrade = grade;
            items.items.push_back(row);
        }
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));
        // The last row gives the text that the player's own box shows as its owner.
        LoadTextRows({{"Concept/Map_Name/CHURCH", "Church"}, {"Concept/Map_Name/HOTEL", "Hotel"}, {"나", "Me"}});
        ConnectMatch();
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    }
    void TearDown() override
    {
        // Both stay null when a test ends before StartMatch has made them.
        for (engine::SceneObject* object : {screen, sender})
            if (object != nullptr)
                engine::Destroy(object);
        // A frame of no length lets the destroyed objects be dealt with while the match and the
        // tables are still there; both are dropped right after.
        Step(0.0);
        Ingame::inst.reset();
        GameDB::Clear();
        LocalizationDB::ResetForTests();
        MatchActionFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
    }

    // The team is Ansel's own, which makes the record a team-mate. The maximum health is fixed at
    // 100, so a health of 80 reads as a ratio of 0.8.
    static M::EnemyInfomation Mate(const std::string& nickname, int64_t number, float hp, int32_t area)
    {
        M::EnemyInfomation info;
        info.userNickname = nickname;
        info.userNumber = number;
        info.teamNumber = TeamGameContext::kBlue;
        info.health = hp;
        info.maxHealth = 100.0f;
        info.lastEncounteredFieldType = area;
        return info;
    }

    // Fills the match data, starts the match and then makes the views, since these read the
    // running match. The strip and panel pointers are valid only after this call.
    void StartMatch(std::vector<M::EnemyInfomation> mates, PlayMode mode = PlayMode::TEAM,
                    std::vector<M::TeamInvenBox> boxes = {})
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.userNum = 1;
        data.userNick = "Ansel";
        data.teamNumber = TeamGameContext::kBlue;
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        M::Inventory bag;
        bag.capacity = Ingame_Basic::maxInventoryCount;
        me.inventory = bag;
        data.fieldCharacter = me;
        data.allInformations = mates;
        // Without boxes the match data carries no team inventory at all, which is not the same as
        // an empty one.
        if (!boxes.empty())
        {
            M::TeamInventory inventory;
            inventory.items = boxes;
            data.teamInventory = inventory;
        }
        // Sets up Ingame::inst, which the next lines dereference. The own area is then set to the
        // church; the views colour a team-mate's area by comparing it with this one.
        Ingame::Init(data);
        Ingame::inst->player().UpdateFieldCharacter(&me);
        Ingame::inst->player().currentFieldType = kChurch;
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
        // Made before the strip, because the strip starts the sender's reports and needs it to
        // exist.
        sender = engine::SceneObject::Create("TeamStatusSender");
        sender->AddComponent<TeamStatusSender>();
        screen = engine::SceneObject::Create("Screen");
        for (const char* name : {"UIB_TeamStatus", "UIB_AllTeamPlayers"})
        {
            auto layout = QeResourceManager::Instance().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
            ASSERT_NE(layout, nullptr) << name;
            layout->Instantiate(screen);
        }
        // One frame without time passing lets the new components start before their instances are
        // read.
        Step(0.0);
        strip = PanelTeamStatus::Instance();
        panel = PanelAllTeamPlayers::Instance();
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(panel, nullptr);
    }

    // Dereferences the result of the cast, so it is for team matches. The solo test calls it only
    // before it starts its solo match.
    TeamGameContext& Team() const { return *Ingame::inst->game().Casting<TeamGameContext>(); }

    // The team status lists of the server, one record per team-mate.
    void Status(const std::string& nickname, float hp, float maxHp, int32_t level = 3, int32_t area = kHotel)
    {
        // Starts from a copy of the current record, so the fields not given here keep their
        // values. The nickname must belong to a team-mate, as the pointer is dereferenced. The
        // default area is the hotel, so a call without an area also moves the team-mate there.
        TeamPlayer member = *Team().GetTeamPlayer(nickname);
        member.hp = hp;
        member.totalHp = maxHp;
        member.level = level;
        member.fieldType = area;
        Team().UpdateTeamPlayer(std::vector<TeamPlayer>{member});
    }

    TeamPlayerStatusViewEntry* StripEntry(size_t i) const { return strip->GetView().p_playerViewEntries()[i].Get(); }
    TeamPlayerViewEntry* PanelEntry(size_t i) const
    {
        // An unchecked cast: the panel's entries are of the derived kind, which adds the move tap,
        // the revive view and the slayer tag used below.
        return static_cast<TeamPlayerViewEntry*>(panel->GetView().p_playerViewEntries()[i].Get());
    }
    // The fallback text makes an absent label fail a comparison readably instead of dereferencing
    // null.
    static std::string Text(const engine::ui::UILabel* label) { return label != nullptr ? label->Text() : "<none>"; }

    // Keeps the order in which the server received the requests. One without parameters adds a
    // null value, so the size of the list is still the number of requests.
    static std::vector<nlohmann::json> ParamsOf(const std::string& method)
    {
        std::vector<nlohmann::json> params;
        for (const auto& envelope : Received())
            if (envelope.value("method", "") == method)
                params.push_back(envelope.contains("param") ? envelope["param"] : nlohmann::json());
        return params;
    }

    // Fixed steps of the virtual clock for that long.
    void Advance(double seconds)
    {
        // 0.3 s makes 15 steps of 0.02. Adding up 0.02 is not exact, and the small margin keeps a
        // sum just short of the end from causing a sixteenth step.
        for (double run = 0.0; run < seconds - 1e-9; run += 0.02)
            Step(0.02);
    }

    engine::SceneObject* screen = nullptr;
    engine::SceneObject* sender = nullptr;
    PanelTeamStatus* strip = nullptr;
    PanelAllTeamPlayers* panel = nullptr;
};

TEST_F(TeamViewsTest, TheViewsShowTheTeamMatesInOrderAndHideOutsideTheTeamModes)
{
    StartMatch({Mate("Brisk", kBriskNumber, 80.0f, kChurch), Mate("Corvo", 3, 60.0f, kHotel)});
    EXPECT_TRUE(strip->IsStaticPanel());
    ASSERT_NE(TeamStatusSender::Instance(), nullptr);
    EXPECT_TRUE(TeamStatusSender::Instance()->IsListening()) << "the strip starts the team status reports";
    // Strip and panel share a base class, so one loop holds both to the same order, names and
    // colours.
    for (TeamViewParent* view : {static_cast<TeamViewParent*>(&strip->GetView()),
                                 static_cast<TeamViewParent*>(&panel->GetView())})
    {
        const auto& entries = view->p_playerViewEntries();
        // Three entries exist even with two team-mates; the third is the unused one checked below.
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0]->p_userNickName(), "Brisk");
        EXPECT_EQ(entries[0]->p_userNumber(), kBriskNumber) << "user numbers keep all 64 bits";
        EXPECT_EQ(entries[1]->p_userNickName(), "Corvo");
        EXPECT_TRUE(entries[1]->Owner()->ActiveSelf());
        EXPECT_FALSE(entries[2]->p_isdirty());
        EXPECT_FALSE(entries[2]->Owner()->ActiveSelf()) << "entries beyond the team-mates stay hidden";
        // The own area is green, another area plain.
        EXPECT_EQ(Text(entries[0]->p_fieldName()), "[00DD13FF]Church[-]");
        EXPECT_EQ(Text(entries[1]->p_fieldName()), "Hotel");
        EXPECT_FLOAT_EQ(entries[0]->p_currentHP(), 0.8f);
    }
}

TEST_F(TeamViewsTest, WithoutTeamMatesNothingShowsAndASoloMatchHidesBothViews)
{
    StartMatch({});
    EXPECT_TRUE(Team().GetTeamPlayers().empty());
    for (const auto& entry : strip->GetView().p_playerViewEntries())
        EXPECT_FALSE(entry->Owner()->ActiveSelf());
    // Ends the first match and prepares a fresh one within the same test. The framework still runs
    // its own TearDown afterwards.
    TearDown();
    SetUp();
    // A team-mate is in the data on purpose: the mode alone must hide the views and leave the
    // strip without entries.
    StartMatch({Mate("Brisk", 2, 80.0f, kChurch)}, PlayMode::NORMAL);
    EXPECT_FALSE(strip->Owner()->ActiveSelf());
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
    EXPECT_TRUE(strip->GetView().p_playerViewEntries().empty());
}

// The picture flickers while the ratio is above 0 and at most 0.3, and it turns grey at 0. Strip
// and panel must agree in every case.
TEST_F(TeamViewsTest, HealthDecidesTheFlickerAndTheGreyPicture)
{
    StartMatch({Mate("Brisk", 2, 80.0f, kChurch)});
    struct Case
    {
        float hp;
        float maxHp;
        float ratio;
        bool flicker;
        bool grey;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 30 of 100 is exactly the limit and flickers, 31 does not. 150 of 100 is held at 1. A maximum
    // of zero or less, or a health that is not a number, gives a ratio of 0 and so the grey
    // picture. The cases run on the same entries, so 5 followed by 0 also shows that a running
    // flicker stops when the picture goes grey.
    for (const Case& c : {Case{30.0f, 100.0f, 0.3f, true, false}, Case{31.0f, 100.0f, 0.31f, false, false},
                          Case{5.0f, 100.0f, 0.05f, true, false}, Case{0.0f, 100.0f, 0.0f, false, true},
                          Case{150.0f, 100.0f, 1.0f, false, false}, Case{30.0f, 0.0f, 0.0f, false, true},
                          Case{30.0f, -5.0f, 0.0f, false, true}, Case{nan, 100.0f, 0.0f, false, true}})
    {
        Status("Brisk", c.hp, c.maxHp);
        for (TeamPlayerStatusViewEntry* entry : {StripEntry(0), static_cast<TeamPlayerStatusViewEntry*>(PanelEntry(0))})
        {
            const std::string where = std::to_string(c.hp) + " of " + std::to_string(c.maxHp);
            EXPECT_FALSE(std::isnan(entry->p_currentHP())) << where;
            EXPECT_NEAR(entry->p_currentHP(), c.ratio, 1e-6) << where;
            EXPECT_NEAR(entry->p_hp()->Value(), c.ratio, 1e-6) << where;
            EXPECT_EQ(entry->p_isPlaying(), c.flicker) << where;
            EXPECT_EQ(entry->p_profile()->IsGrey(), c.grey) << where;
        }
    }
}

TEST_F(TeamViewsTest, TheFlickerTurnsThePictureRedOnFixedStepsAndStopsAtOnceAbove30)
{
    StartMatch({Mate("Brisk", 2, 80.0f, kChurch)});
    Status("Brisk", 30.0f, 100.0f);
    TeamPlayerStatusViewEntry* entry = StripEntry(0);
    ASSERT_TRUE(entry->p_isPlaying());
    engine::ui::UIWidget* bar = entry->p_hp()->Foreground();
    // Held at normal for half a second, then red within a few steps, held, and back.
    Advance(0.3);
    // The green channel measures the flicker: it is 1 in the normal white and 0 in red.
    EXPECT_FLOAT_EQ(entry->p_profile()->GetColor().g, 1.0f);
    // Brings the time to 0.7 s, past the half second of hold and the short change to red.
    Advance(0.4);
    EXPECT_NEAR(entry->p_profile()->GetColor().g, 0.0f, 1e-6) << "red after the hold";
    EXPECT_NEAR(bar->GetColor().a, 1.0f, 1e-6);
    // The sum is the half second held at red and then 1.6 s for the way back.
    Advance(0.5 + 1.6);
    EXPECT_NEAR(entry->p_profile()->GetColor().g, 1.0f, 1e-6) << "back to normal after the fade";

    // Lets the flicker go on into its next round, so that the recovery comes while it is still at
    // work.
    Advance(0.6);
    Status("Brisk", 31.0f, 100.0f);
    EXPECT_FALSE(entry->p_isPlaying());
    // Compared exactly and without a step in between: the colours are put back at once, not faded.
    EXPECT_EQ(entry->p_profile()->GetColor(), engine::Color::White());
    EXPECT_EQ(bar->GetColor(), TeamPlayerStatusViewEntry::safeColor);
    Advance(1.0);
    EXPECT_EQ(entry->p_profile()->GetColor(), engine::Color::White()) << "the stopped routine changes nothing later";
}

TEST_F(TeamViewsTest, LevelsBelowTwoShowAsOne)
{
    StartMatch({Mate("Brisk", 2, 80.0f, kChurch)});
    // 2 and then -3 come after the first two, so the label has to change away from "Lv.1" and back
    // to it; a label left unchanged would fail.
    for (auto [level, shown] : {std::pair{0, "Lv.1"}, std::pair{1, "Lv.1"}, std::pair{2, "Lv.2"}, std::pair{-3, "Lv.1"},
                                std::pair{17, "Lv.17"}})
    {
        Status("Brisk", 50.0f, 100.0f, level);
        EXPECT_EQ(Text(StripEntry(0)->p_level()), shown) << level;
        EXPECT_EQ(Text(PanelEntry(0)->p_level()), shown) << level;
    }
}

TEST_F(TeamViewsTest, AMoveToATeamMateTurnsThePanelGreenAndTheStripAtItsNextUpdate)
{
    StartMatch({Mate("Brisk", 2, 80.0f, kHotel)});
    // Scripted before any tap: the server's answer to the move puts Ansel in the hotel.
    Scenario({{"shiftField", {{"result", {{"me", {{"unn", "Ansel"}, {"cft", kHotel}}}}}}}});
    EXPECT_EQ(Text(PanelEntry(0)->p_fieldName()), "Hotel");
    // Refused taps send nothing.
    Ingame::inst->game().gameStatus = IngameStatus::Searching;
    // The area is a good one here, so the Searching status alone refuses the tap.
    PanelEntry(0)->OnClickMoveMap();
    EXPECT_TRUE(LogHas("[TeamPlayerStatusViewEntry.OnClickMoveMap] gameStatus is Searching"));
    Ingame::inst->game().gameStatus = IngameStatus::Idle;
    // Now the status allows a move and the area is what refuses it. Both codes must send nothing.
    for (int32_t area : {0, 23})
    {
        Status("Brisk", 80.0f, 100.0f, 3, area);
        PanelEntry(0)->OnClickMoveMap();
    }
    EXPECT_TRUE(LogHas("[TeamPlayerStatusViewEntry.OnClickMoveMap] field type is zero"));
    // Gives a request sent by mistake the time to reach the server before the list is checked for
    // being empty.
    Settle();
    EXPECT_TRUE(ParamsOf("shiftField").empty());

    Status("Brisk", 80.0f, 100.0f, 3, kHotel);
    PanelEntry(0)->OnClickMoveMap();
    // Two waits, as two things must happen in turn: the request reaches the server, and the answer
    // then changes the player's area.
    ASSERT_TRUE(PumpUntil([] { return !ParamsOf("shiftField").empty(); }));
    ASSERT_TRUE(PumpUntil([&] { return Ingame::inst->player().currentFieldType == kHotel; }));
    Settle();
    // No team status has come since the move, so the panel has coloured the name because of the
    // player's own new area.
    EXPECT_EQ(Text(PanelEntry(0)->p_fieldName()), "[00DD13FF]Hotel[-]");
    // The strip follows at its next status update.
    Status("Brisk", 70.0f, 100.0f, 3, kHotel);
    EXPECT_EQ(Text(StripEntry(0)->p_fieldName()), "[00DD13FF]Hotel[-]");
}

// The alert goes to the entry whose nickname matches the sender, and its text carries the seconds.
// 7.2 is rounded up to "8", and the view hides when the time is over without showing a 0.
TEST_F(TeamViewsTest, AReviveCountdownShowsWholeSecondsRoundedUpThenHides)
{
    StartMatch({Mate("Brisk", 2, 80.0f, kChurch), Mate("Corvo", 3, 60.0f, kHotel)});
    M::TeamPlayerLog log;
    log.alertType = M::TeamAlertType::ReviveStart;
    log.nickName = "Brisk";
    log.desc = "7.2";
    panel->ShowLog(log);
    TeamReviveView* view = PanelEntry(0)->p_reviveView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->Owner()->ActiveSelf());
    // Starts with the text shown before any frame has run; without it the "8" would depend on the
    // first step.
    std::vector<std::string> shown{view->p_descText()};
    // 400 frames of 0.02 s are 8 s, enough for 7.2 s and still a limit if the view did not hide.
    for (int frame = 0; frame < 400 && view->Owner()->ActiveSelf(); ++frame)
    {
        Step(0.02);
        // The step may just have hidden the view, so it is asked again before its text is taken.
        if (view->Owner()->ActiveSelf() && view->p_descText() != shown.back())
            shown.push_back(view->p_descText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_FALSE(view->Owner()->ActiveSelf());

    // Zero seconds hides on the next frame; a text that is no time starts nothing.
    log.desc = "0";
    panel->ShowLog(log);
    // Zero is a valid time, so the view does appear, with an empty text, and lasts until the next
    // frame.
    EXPECT_TRUE(view->Owner()->ActiveSelf());
    EXPECT_EQ(view->p_descText(), "");
    Step(0.02);
    EXPECT_FALSE(view->Owner()->ActiveSelf());
    // The view is hidden at this point, so staying hidden shows that no countdown was started.
    for (const char* bad : {"abc", "7,2", "-1", "nan", "inf", ""})
    {
        log.desc = bad;
        panel->ShowLog(log);
        EXPECT_FALSE(view->Owner()->ActiveSelf()) << bad;
    }
    EXPECT_TRUE(LogHas("not a revive time: \"7,2\""));
    EXPECT_FALSE(PanelEntry(1)->p_reviveView()->Owner()->ActiveSelf()) << "only the sender's entry counts";
}

TEST_F(TeamViewsTest, TheScoreBoardShowsTheGoalAndFollowsScoresOnlyWhileEnabled)
{
    StartMatch({});
    auto layout = QeResourceManager::Instance().LoadPrefab("UIB_TeamScore", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(layout, nullptr);
    TeamScore* board = layout->Instantiate(screen)->GetComponent<TeamScore>();
    ASSERT_NE(board, nullptr);
    Step(0.0);
    // The arguments are the own team, the other team, the goal, and then the own and the other
    // score.
    board->Init(TeamGameContext::kBlue, TeamGameContext::kRed, 20, 3, 5);
    auto label = [&](const char* name) { return Text(board->Owner()->Find(name)->GetComponent<engine::ui::UILabel>()); };
    auto mark = [&](const char* name) { return board->Owner()->Find(name)->GetComponent<engine::ui::UISprite>()->GetColor(); };
    EXPECT_EQ(label("GoalScore"), "20");
    EXPECT_EQ(label("MyTeamScore"), "3");
    EXPECT_EQ(label("OtherTeamScore"), "5");
    EXPECT_EQ(mark("MyTeamMark"), engine::Color::FromRgba32(engine::Rgba32{13, 122, 143, 255}));
    EXPECT_EQ(mark("OtherTeamMark"), engine::Color::FromRgba32(engine::Rgba32{178, 65, 66, 255}));

    // The order differs from Init: here red's score comes first and blue's second. Ansel is blue,
    // so 9 belongs on the own side.
    Team().UpdateTeamScore(4, 9);
    EXPECT_EQ(label("MyTeamScore"), "9") << "the own (blue) team's score first";
    EXPECT_EQ(label("OtherTeamScore"), "4");
    board->SetEnabled(false);
    Team().UpdateTeamScore(6, 10);
    EXPECT_EQ(label("MyTeamScore"), "9") << "not shown while disabled";
    board->SetEnabled(true);
    // The new scores differ from the ones missed while disabled, so an 11 can only come from this
    // update.
    Team().UpdateTeamScore(7, 11);
    EXPECT_EQ(label("MyTeamScore"), "11");
}

TEST_F(TeamViewsTest, EquipmentIconsTakeGradeColoursAndAnEmptyWeaponSlotShowsBareHands)
{
    M::EnemyInfomation brisk = Mate("Brisk", 2, 80.0f, kChurch);
    M::Equipments armour;
    // The weapon's picture follows the weapon type set below, while its colour follows the grade
    // of this item.
    M::EquipmentsLookups::AddEquipItem(armour, static_cast<int32_t>(ItemType::WEAPON), kSword);
    brisk.equipments = armour;
    brisk.weaponType = static_cast<int32_t>(QeE_WEAPON_TYPE::BLADE);
    StartMatch({brisk});
    TeamPlayerEquipments* row = StripEntry(0)->p_equipments();
    ASSERT_NE(row, nullptr);
    engine::ui::UISprite* weapon = row->IconOf(static_cast<int32_t>(ItemType::WEAPON))->p_itemIcon();
    EXPECT_EQ(weapon->SpriteName(), WeaponTypeExtension::GetIconName(QeE_WEAPON_TYPE::BLADE));
    EXPECT_EQ(weapon->GetColor(), GameDB::TableOf(GameDB::item).Find(kSword).GetEquipColor());
    // Nothing was put into the head slot, so it keeps the colour of an empty one.
    EXPECT_EQ(row->IconOf(static_cast<int32_t>(ItemType::HEAD_PROTECTOR))->p_itemIcon()->GetColor(),
              TeamPlayerEquipIcon::color_off);

    // The copy changes nothing but the equipment. The picture must turn to bare hands because the
    // slot is empty, though no new weapon type is given.
    TeamPlayer member = *Team().GetTeamPlayer("Brisk");
    member.equipments = M::Equipments{};
    Team().UpdateTeamPlayer(std::vector<TeamPlayer>{member});
    EXPECT_EQ(weapon->SpriteName(), WeaponTypeExtension::GetIconName(QeE_WEAPON_TYPE::PUNCH));
    EXPECT_EQ(weapon->GetColor(), (engine::Color{90.0f / 255.0f, 90.0f / 255.0f, 90.0f / 255.0f, 1.0f}));
}

TEST_F(TeamViewsTest, ThePanelFollowsSlayerTagsAndLeavingTheTabHidesItsEntriesUntilShownAgain)
{
    StartMatch({Mate("Brisk", 2, 80.0f, kChurch)});
    EXPECT_FALSE(PanelEntry(0)->p_tagSlayer()->ActiveSelf());
    // Raised on the team context itself. The panel listens to this event and the strip does not.
    Team().EnemySlayerUpdated("Brisk", true, "");
    EXPECT_TRUE(PanelEntry(0)->p_tagSlayer()->ActiveSelf());
    EXPECT_FALSE(StripEntry(0)->p_tagSlayer()->ActiveSelf()) << "the strip shows no slayer tags from that event";

    panel->ClearLog();
    EXPECT_FALSE(PanelEntry(0)->Owner()->ActiveSelf());
    // Activating the object again is what brings the entries back. No status update comes in
    // between, so the name is filled from the team data already held.
    panel->Owner()->SetActive(false);
    panel->Owner()->SetActive(true);
    EXPECT_TRUE(PanelEntry(0)->Owner()->ActiveSelf());
    EXPECT_EQ(PanelEntry(0)->p_userNickName(), "Brisk");
}

// ---- The team boxes ----

M::TeamInvenBox Box(int64_t owner, int32_t item = 0, const std::string& code = "", bool broken = false)
{
    // With item 0 the box has an owner and nothing else, which is how an empty box looks.
    // Otherwise the code goes into the held item and into the box itself, so the two agree.
    M::TeamInvenBox box(owner);
    if (item != 0)
    {
        M::FieldItem held;
        held.fieldItemCode = code;
        held.item = item;
        held.weaponAlmostBroken = broken;
        box.fieldItem = held;
        box.itemCode = item;
    }
    return box;
}

TEST_F(TeamViewsTest, ANewItemFlashesOnceAndBoxesFollowTheirOwners)
{
    StartMatch({Mate("Brisk", kBriskNumber, 80.0f, kChurch)});
    TeamInventory* boxes = panel->p_teamInventory();
    ASSERT_NE(boxes, nullptr);
    // The first box belongs to the player, and the others are for team-mates.
    ASSERT_EQ(boxes->p_entries().size(), 4u);
    TeamInventoryEntry* mine = boxes->p_entries()[0].Get();
    TeamInventoryEntry* brisk = boxes->p_entries()[1].Get();
    auto label = [](TeamInventoryEntry* box, const char* name) {
        return Text(box->Owner()->Find(name)->GetComponent<engine::ui::UILabel>());
    };
    auto shown = [](TeamInventoryEntry* box, const char* name) { return box->Owner()->Find(name)->ActiveSelf(); };
    auto tappable = [](TeamInventoryEntry* box) {
        return box->Owner()->Find("BG")->GetComponent<engine::ui::UIBoxCollider>()->Enabled();
    };

    // Brisk's box listed first still lands in a team-mate box; empty boxes are locked.
    Team().UpdateTeamInventory({Box(kBriskNumber), Box(1)});
    EXPECT_EQ(label(mine, "Owner"), "Me");
    EXPECT_EQ(label(brisk, "Owner"), "Brisk");
    EXPECT_TRUE(shown(brisk, "Empty"));
    EXPECT_FALSE(tappable(brisk));
    // Showing an empty box for the first time is not a new item, so nothing has flashed yet.
    EXPECT_EQ(brisk->p_findEffects(), 0);

    // Empty to a rare sword: shown and flashed once; the same sword again flashes nothing.
    Team().UpdateTeamInventory({Box(1), Box(kBriskNumber, kSword, "s-1", true)});
    EXPECT_FALSE(shown(brisk, "Empty"));
    EXPECT_TRUE(tappable(brisk));
    EXPECT_TRUE(shown(brisk, "IconBroken"));
    EXPECT_EQ(brisk->p_findEffects(), 1);
    // The same item code as before: an update that changes nothing must not flash again.
    Team().UpdateTeamInventory({Box(1), Box(kBriskNumber, kSword, "s-1", true)});
    EXPECT_EQ(brisk->p_findEffects(), 1);
    // Replaced by a potion: the broken mark goes, the new item flashes.
    Team().UpdateTeamInventory({Box(1), Box(kBriskNumber, kPotion, "p-1")});
    EXPECT_FALSE(shown(brisk, "IconBroken"));
    EXPECT_EQ(brisk->p_findEffects(), 2);
    // A box whose owner is no team-mate is skipped; a null list changes nothing.
    Team().UpdateTeamInventory({Box(77, kSword, "x-1")});
    // User 77 is neither Ansel nor Brisk. Brisk is not in that list at all, and his box keeps the
    // potion it had.
    EXPECT_EQ(brisk->p_fieldItem()->fieldItemCode, "p-1");
    // Called on the widget directly, as the context's update takes a list.
    boxes->UpdateInventory(nullptr);
    EXPECT_TRUE(LogHas("TeamInventory] items is null"));

    // The own box empties: still "Me", locked, a tap does nothing.
    Team().UpdateTeamInventory({Box(1, kPotion, "p-2")});
    Team().UpdateTeamInventory({Box(1)});
    EXPECT_EQ(label(mine, "Owner"), "Me");
    EXPECT_TRUE(shown(mine, "Empty"));
    // The empty box's collider is off, so a real tap would not get this far; the direct call
    // reaches the check behind it.
    mine->OnClickItem();
    EXPECT_TRUE(LogHas("[TeamInvetory] field item is null"));
}

TEST_F(TeamViewsTest, ABoxTapOpensTheTakePopupUnlessAGaugeBlocksItAndTakingSendsTheRequest)
{
    // Serves the built-in resources from the source tree, before the first template of this test
    // is loaded.
    QeResourceManager::Instance().SetBuiltInResources(
        std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
    StartMatch({Mate("Brisk", kBriskNumber, 80.0f, kChurch)}, PlayMode::TEAM,
               {Box(1), Box(kBriskNumber, kPotion, "t-9")});
    auto popupLayout = QeResourceManager::Instance().LoadPrefab("UIB_ItemPopup", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(popupLayout, nullptr);
    popupLayout->Instantiate(screen);
    engine::SceneObject* gauge = engine::SceneObject::Create("CastingUI", screen);
    CastingUI* casting = gauge->AddComponent<CastingUI>();
    Step(0.0);
    Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
    ASSERT_NE(popup, nullptr);
    // The match data's boxes reach the panel as the HUD's set-up hands them over.
    panel->UpdateTeamInventory(Team().GetTeamInventory());
    TeamInventoryEntry* brisk = panel->p_teamInventory()->p_entries()[1].Get();
    // An empty box would not open the popup either, so an item must be there for the cases below
    // to say anything about the gauge.
    ASSERT_TRUE(brisk->p_fieldItem().has_value());

    struct Case
    {
        CastingType gauge;
        bool opens;
    };
    // The blocking gauges come first. The popup is not closed between the cases, so after the
    // opening one it would count as open whatever the gauge.
    for (const Case& c : {Case{CastingType::BULLET_LOAD, false}, Case{CastingType::TRAP, false},
                          Case{CastingType::BANDAGE, true}})
    {
        casting->ShowUI(c.gauge, 30.0f, nullptr);
        Step(0.0);
        brisk->OnClickItem();
        Step(0.0);
        // Either sign counts as open, so a blocked tap must leave both false.
        EXPECT_EQ(popup->IsOpened() || popup->Owner()->ActiveSelf(), c.opens) << static_cast<int>(c.gauge);
        casting->Close();
        Step(0.0);
    }
    EXPECT_TRUE(LogHas("when opened castingUI, can't open itemPopUp"));
    // The tap has set the popup to the team boxes, which makes its button send the take request
    // below.
    ASSERT_EQ(popup->GetItemPopupType(), Ingame_ItemPopup::PopupType::TeamInventory);

    // The server takes the request but does not answer, so what is checked is what was sent and
    // not its effect.
    Scenario({{"downloadTeamItem", {{"noReply", true}}}});
    popup->OnClickExcute(0);
    popup->OnClickExcute(0);
    ASSERT_TRUE(PumpUntil([] { return !ParamsOf("downloadTeamItem").empty(); }));
    EXPECT_EQ(ParamsOf("downloadTeamItem")[0].value("fieldItemCode", ""), "t-9");

    // Putting in goes from the own inventory's popup while the own box is free; the boxes then
    // follow the server's next list.
    Scenario({{"uploadTeamItem", {{"noReply", true}}}});
    // No reply has ended the take, so the popup's status is put back by hand before it is used for
    // the next request.
    popup->SetItemPopUpStatus(Ingame_ItemPopup::Status::NONE);
    M::FieldItem mine;
    mine.fieldItemCode = "i-4";
    mine.item = kSword;
    // The popup needs the item and then the inventory type before the upload tap, as both describe
    // what is to be sent.
    popup->SetItemBasic(mine, true);
    popup->SetItemBtnStatus(Ingame_ItemPopup::PopupType::Inventory, mine);
    popup->OnClickUploadItem();
    ASSERT_TRUE(PumpUntil([] { return !ParamsOf("uploadTeamItem").empty(); }));
    EXPECT_EQ(ParamsOf("uploadTeamItem")[0].value("fieldItemCode", ""), "i-4");
    // The request alone has moved nothing. This list puts the sword into the own box and empties
    // Brisk's, and both boxes must follow it.
    Team().UpdateTeamInventory({Box(1, kSword, "i-4"), Box(kBriskNumber)});
    TeamInventoryEntry* own = panel->p_teamInventory()->p_entries()[0].Get();
    ASSERT_TRUE(own->p_fieldItem().has_value());
    EXPECT_EQ(own->p_fieldItem()->fieldItemCode, "i-4");
    EXPECT_FALSE(brisk->p_fieldItem().has_value());
}

} // namespace
