/*
 * Drives the in-match list of living and dead players through its real layout, from match records
 * in to row texts, icons and server requests out. SetUp fills the static tables and texts and
 * connects the socket, then StartMatch builds the match state, instantiates the layout and opens
 * it, so a test calls StartMatch before it touches the list or the row helpers. The tests then
 * read the rows in list order, press buttons or keys, let the scripted server reply, and compare
 * what is shown with what was sent.
 */
#include "../session/MatchActionFixture.h"
#include "MatchTemplates.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/AliveListItem.h"
#include "match/hud/AliveListStateKeyController.h"
#include "input/KeyFrames.h"
#include "match/hud/HudComponents.h"
#include "match/hud/Ingame_AliveList.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/TextRows.h"
#include "model/records/EnemyInfomation.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessTweenButton.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;
using nlohmann::json;

// The only area code the field table gets in SetUp. A record with this code is expected to show
// the place as "Church", while area 0 stands for no place at all.
constexpr int32_t kArea = 7;

// The alive list from its template on a match of "Ansel", connected to the test server.
class AliveListTest : public match_test::MatchActionFixture
{
protected:
    // The tables and texts are in place before any test builds the list, because the rows turn
    // area codes and meeting times into localized text.
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        match_test::UseMatchTemplates();
        // The factory's registrations outlast a single test, so the kind is registered only when
        // no earlier test in the same process has done it.
        if (!engine::ComponentFactory::Contains("Ingame_AliveList"))
            (void)engine::ComponentFactory::Register<Ingame_AliveList>("Ingame_AliveList");
        FieldTypeDB::Model fields;
        FieldTypeData field;
        field.code = kArea;
        fields.fields.push_back(field);
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(fields));
        // Each pair is the key that gets looked up and the text shown for it. In the meeting texts
        // {0} takes the minutes and {1} the place, so 70 seconds in the known area reads "1 min
        // ago [Church]".
        LoadTexts({{"Concept/Map_Name/CHURCH", "Church"},
                   {"만난적없음", "Never met"},
                   {"조금전 [{1}]", "Just now [{1}]"},
                   {"{0}분전 [{1}]", "{0} min ago [{1}]"},
                   {"정찰", "Recon"},
                   {"{0}명 생존", "{0} alive"}});
        ConnectMatch();
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    }
    // Undoes the static state that SetUp and StartMatch filled, since it would otherwise leak into
    // the next test. The screen goes before the match and the tables, because the list on it reads
    // both.
    void TearDown() override
    {
        // Stays null in a test that never reached the point in StartMatch where the screen is
        // made.
        if (screen != nullptr)
            engine::Destroy(screen);
        // A zero-length step lets the engine process the destruction before the match state is
        // dropped.
        Step(0.0);
        Ingame::inst.reset();
        GameDB::Clear();
        LocalizationDB::ResetForTests();
        MatchActionFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
    }

    static void LoadTexts(const std::vector<std::pair<std::string, std::string>>& rows)
    {
        LoadTextRows(rows);
    }

    // A match of that mode for Ansel (user 1, on team 2 in team modes) knowing `others`, and the
    // list made and opened.
    void StartMatch(PlayMode mode, std::vector<M::EnemyInfomation> others, int32_t reconCount = 2)
    {
        // The function returns void because the ASSERT macros below need that. The same facts go
        // in twice, once as the join data for Init and once as updates to the live contexts.
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.userNum = 1;
        data.userNick = "Ansel";
        data.teamNumber = 2;
        // Ansel plays on team 2, so the team header is expected to show blue's 5 as the own score
        // and red's 3 as the other one.
        data.scoreRed = 3;
        data.scoreBlue = 5;
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        me.reconCount = reconCount;
        data.fieldCharacter = me;
        // The own record carries a meeting 0 seconds ago in the known area. Solo mode must still
        // leave it out, and team modes must put it first.
        M::EnemyInfomation own = Known("Ansel", 0, kArea);
        own.userNumber = 1;
        own.teamNumber = 2;
        // Appended last, so that Ansel heading the list in team modes comes from the sorting and
        // not from the input order.
        others.push_back(own);
        data.allInformations = others;
        // Init has to come first, as the lines below reach the player and the game through
        // Ingame::inst.
        Ingame::Init(data);
        Ingame::inst->player().UpdateFieldCharacter(&me);
        // The list's names and its alive count follow these records, which is why a test can empty
        // them and expect "0 alive".
        for (const M::EnemyInfomation& info : others)
            Ingame::inst->game().allEnemyInfomation.SetEnemyInfomation(&info);
        screen = engine::SceneObject::Create("Screen");
        auto layout = QeResourceManager::Instance().LoadPrefab("UIB_AliveList", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(layout, nullptr);
        list = layout->Instantiate(screen)->GetComponent<Ingame_AliveList>();
        ASSERT_NE(list, nullptr);
        // One step passes between instantiating and opening, so the new components get a frame
        // before they are used. The half second after opening gives the list time to finish before
        // a test reads it.
        Step(0.0);
        list->open();
        Step(0.0);
        Step(0.5);
    }

    // A player met `secondsAgo` seconds ago (never, for a negative value) in that area (0: none).
    M::EnemyInfomation Known(const std::string& nickname, int32_t secondsAgo, int32_t area, bool dead = false,
                             int32_t team = 0)
    {
        // Level 3 is the same for everybody, so a later "Lv. 9" can only come from a server reply.
        M::EnemyInfomation info;
        info.userNickname = nickname;
        info.level = 3;
        info.Dead = dead;
        info.teamNumber = team;
        info.lastEncounteredFieldType = area;
        // The time is counted back from the fake wall clock and not from the machine's. A negative
        // value leaves the field unset, which is what the list takes as never met.
        if (secondsAgo >= 0)
            info.lastEncounteredAt = services.WallClock().UtcNow() - std::chrono::seconds(secondsAgo);
        return info;
    }

    // The list keeps its row objects and hides the spare ones, so only active rows count as shown.
    // They come back in the order of p_rows, which the tests compare as the order of the list.
    std::vector<AliveListItem*> ShownRows() const
    {
        std::vector<AliveListItem*> rows;
        for (const auto& row : list->p_rows())
            if (row.Get() != nullptr && row->Owner()->ActiveSelf())
                rows.push_back(row.Get());
        return rows;
    }
    std::vector<std::string> ShownNames() const
    {
        std::vector<std::string> names;
        for (AliveListItem* row : ShownRows())
            names.push_back(row->GetNickName());
        return names;
    }
    // Returns null for a player who has no active row, so a test that goes on using the row should
    // assert on it first.
    AliveListItem* RowOf(const std::string& nickname) const
    {
        for (AliveListItem* row : ShownRows())
            if (row->GetNickName() == nickname)
                return row;
        return nullptr;
    }
    // A wrong path yields a marker with the path in it, so the failed comparison names the missing
    // object instead of crashing. An object that is found must carry a UILabel.
    std::string Text(const std::string& path) const
    {
        engine::SceneObject* found = list->Owner()->Find(path);
        return found != nullptr ? found->GetComponent<engine::ui::UILabel>()->Text()
                                : "<missing " + path + ">";
    }
    TessTweenButton* ReconButton() const
    {
        return list->Owner()->Find("Btn_Reconnoiter")->GetComponent<TessTweenButton>();
    }
    // Picks the silence types out of everything the server received, in order of arrival. A
    // request without the field shows up as -1 and so fails the comparison instead of vanishing.
    static std::vector<int32_t> SilenceTypesSent()
    {
        std::vector<int32_t> types;
        for (const auto& envelope : Received())
            if (envelope.value("method", "") == "silenceChat")
                types.push_back(envelope["param"].value("silenceType", -1));
        return types;
    }

    // Holds the fake services, including the clock that Known counts back from, for as long as the
    // fixture lives.
    engine::ScopedFakeServices services;
    // The scene owns the screen and the list is part of it, so neither pointer is freed through
    // the list. Both are null until StartMatch has run.
    engine::SceneObject* screen = nullptr;
    Ingame_AliveList* list = nullptr;
};

TEST_F(AliveListTest, ElevenPlayersFillTheTenRowsAndNoneHidesThemAll)
{
    // The names run from P10, met 0 seconds ago, to P20, met 10 seconds ago. With ten rows, P20 is
    // the one that has to drop out.
    std::vector<M::EnemyInfomation> others;
    for (int32_t i = 0; i < 11; ++i)
        others.push_back(Known("P" + std::to_string(10 + i), i, kArea));
    StartMatch(PlayMode::NORMAL, others);
    EXPECT_EQ(list->p_rows().size(), 10u);
    const auto names = ShownNames();
    ASSERT_EQ(names.size(), 10u);
    // The most recently met first; the one met longest ago is left out, and Ansel never shows.
    EXPECT_EQ(names.front(), "P10");
    EXPECT_EQ(names.back(), "P19");
    // The count comes from the living records and not from the rows: 11 others plus Ansel give 12,
    // although only 10 rows show.
    EXPECT_EQ(Text("bg_top/classic/aliveCount"), "12 alive") << "the eleven and Ansel";
    EXPECT_TRUE(list->Owner()->Find("bg_top/classic")->ActiveSelf());
    EXPECT_FALSE(list->Owner()->Find("bg_top/team")->ActiveSelf());

    // Emptying the records alone redraws nothing here, so the refresh is called by hand. Ansel's
    // record is gone too, hence 0 and not 1.
    Ingame::inst->game().allEnemyInfomation = {};
    list->AutoUpdateUI();
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(Text("bg_top/classic/aliveCount"), "0 alive");
}

TEST_F(AliveListTest, SoloListsTheLivingByLastMeetingAboveTheDeadWithTheirTexts)
{
    // Bram has the most recent real meeting, 2 seconds ago, but is dead and must still come last.
    // Esk has a time of 30 seconds but no area, so time decides the position while the missing
    // area decides the text.
    StartMatch(PlayMode::NORMAL, {Known("Bram", 2, kArea, true), Known("Cole", 70, kArea),
                                  Known("Dara", 5, kArea), Known("Esk", 30, 0), Known("Fynn", -1, 0)});
    // Fynn was never met: 0 seconds, the top of the living.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Fynn", "Dara", "Esk", "Cole", "Bram"}));
    const std::string place = "Church";
    const struct
    {
        const char* nick;
        std::string text;
    } cases[] = {
        {"Fynn", "Never met"},          {"Esk", "Never met"}, {"Dara", "Just now [Church]"},
        {"Cole", "1 min ago [Church]"}, {"Bram", ""},
    };
    // Dara's 5 seconds stay under a minute and read "Just now", Cole's 70 seconds make one full
    // minute, and the dead Bram gets no text at all.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nick);
        AliveListItem* row = RowOf(c.nick);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->lbLastTime->Text(), c.text);
        // Solo rows can mute the living; the dead row's icon hides.
        EXPECT_EQ(row->muteIcon->Owner()->ActiveSelf(), std::string(c.nick) != "Bram");
    }
}

TEST_F(AliveListTest, TeamModesListTheOwnTeamFirstWithoutMuteButtons)
{
    // The last argument is the team. Corvo and Dace, on team 1, were met more recently than Eyre
    // and Brisk, so sorting by time alone would put them above the team-mates.
    StartMatch(PlayMode::TEAM, {Known("Corvo", 3, kArea, false, 1), Known("Brisk", 40, kArea, false, 2),
                                Known("Dace", 1, kArea, true, 1), Known("Eyre", 20, kArea, false, 2)});
    // Inside the own team the order is 0, 20 and 40 seconds. Among the opponents Dace's 1 second
    // does not help, as the dead go below the living.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Ansel", "Eyre", "Brisk", "Corvo", "Dace"}));
    const std::string place = "Church";
    for (AliveListItem* row : ShownRows())
    {
        SCOPED_TRACE(row->GetNickName());
        // The icon must be switched off itself, while for the button it is enough that it or one
        // of its parents is off.
        EXPECT_FALSE(row->muteIcon->Owner()->ActiveSelf());
        EXPECT_FALSE(row->muteButton->Owner()->ActiveInHierarchy());
    }
    // Team-mates and the own player show only the place; an opponent how long ago.
    EXPECT_EQ(RowOf("Ansel")->lbLastTime->Text(), place);
    EXPECT_EQ(RowOf("Brisk")->lbLastTime->Text(), place);
    EXPECT_EQ(RowOf("Corvo")->lbLastTime->Text(), "Just now [Church]");
    EXPECT_TRUE(list->Owner()->Find("bg_top/team")->ActiveSelf());
    EXPECT_FALSE(list->Owner()->Find("bg_top/classic")->ActiveSelf());
    EXPECT_EQ(Text("bg_top/team/myTeamScore"), "5");
    EXPECT_EQ(Text("bg_top/team/otherTeamScore"), "3");
}

TEST_F(AliveListTest, ReconnaissanceCountsDownToZeroOfTwoAndThenCannotBePressed)
{
    // Starts with one reconnaissance left instead of the default two, so a single successful one
    // reaches zero.
    StartMatch(PlayMode::NORMAL, {Known("Mira", 10, kArea)}, 1);
    const auto label = [&] { return Text("Btn_Reconnoiter/Label"); };
    const auto expected = [](int32_t count) { return "Recon\n(" + std::to_string(count) + "/2)"; };
    EXPECT_EQ(label(), expected(1));
    EXPECT_TRUE(ReconButton()->isColliderEnabled());

    // A reply that saw nobody changes nothing.
    Scenario({{"reconnoiter",
               json::array({{{"result", {{"reconCount", 0}, {"enemyInformations", json::array()}}}},
                            {{"result",
                              {{"reconCount", 0},
                               {"enemyInformations", json::array({{{"unn", "Mira"}, {"lvl", 9}}})},
                               {"silenceSet", json::array({{{"nnm", "Mira"}, {"ban", true}}})}}}}})}});
    // The replies are used in turn. The first already says 0 left but lists no enemies, so the
    // label has to stay at 1.
    list->OnClickReconnoiter();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(label(), expected(1));

    list->OnClickReconnoiter();
    ASSERT_TRUE(Settle());
    // Two requests prove that the empty reply left the button's action usable.
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"reconnoiter", "reconnoiter"}));
    EXPECT_EQ(label(), expected(0));
    EXPECT_FALSE(ReconButton()->isColliderEnabled());
    // The open list shows the refreshed record and the mute list the reply carried.
    EXPECT_EQ(RowOf("Mira")->UserLevel->Text(), "Lv. 9");
    EXPECT_EQ(RowOf("Mira")->muteIcon->SpriteName(), AliveListItem::kChatOffSprite);
}

TEST_F(AliveListTest, MutingAndMutingAgainSendsOneThenTwoAndTheIconFollowsTheReplies)
{
    // Olm is never muted and serves as the control: a reply for Mira must not touch another row's
    // icon.
    StartMatch(PlayMode::NORMAL, {Known("Mira", 10, kArea), Known("Olm", 12, kArea)});
    // One scripted reply answers both requests below.
    Scenario({{"silenceChat", {{"result", json::object()}}}});
    AliveListItem* mira = RowOf("Mira");
    ASSERT_NE(mira, nullptr);
    EXPECT_EQ(mira->muteIcon->SpriteName(), AliveListItem::kChatOnSprite);

    mira->OnClickMute();
    EXPECT_EQ(mira->muteIcon->SpriteName(), AliveListItem::kChatOnSprite) << "no change before the reply";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(mira->muteIcon->SpriteName(), AliveListItem::kChatOffSprite);
    // The muted state also turns the button by half a circle, and unmuting turns it back.
    EXPECT_FLOAT_EQ(mira->muteButton->Owner()->LocalEulerAngles().z, 180.0f);
    EXPECT_EQ(RowOf("Olm")->muteIcon->SpriteName(), AliveListItem::kChatOnSprite);

    mira->OnClickMute();
    ASSERT_TRUE(Settle());
    // Type 1 mutes and type 2 lifts the mute again, so the second press has to know the state that
    // the first reply set.
    EXPECT_EQ(SilenceTypesSent(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(mira->muteIcon->SpriteName(), AliveListItem::kChatOnSprite);
    // Compared with a tolerance, since an angle turned back to zero may keep a small rounding
    // error.
    EXPECT_NEAR(mira->muteButton->Owner()->LocalEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(AliveListTest, TheKeysScrollWhileHeldAndCloseOnKeyDown)
{
    std::vector<M::EnemyInfomation> others;
    for (int32_t i = 0; i < 10; ++i)
        others.push_back(Known("P" + std::to_string(10 + i), i, kArea));
    StartMatch(PlayMode::NORMAL, others);
    // The controller reacts to named actions, so the test binds them to keys itself: the arrows
    // are the two signs of the scroll axis, and Tab closes.
    ASSERT_TRUE(TessInputManager::Instance()->ParseSettingFile("ALIVELIST_SCROLL_VERTICAL=-DownArrow,+UpArrow,\n"
                                                               "ALIVELIST_CLOSE=Tab,\n"));
    AliveListStateKeyController keys;
    EXPECT_EQ(keys.CheckState(), IngameState::ALIVE_LIST);
    // Scrolling is measured on the object that moves, and only as a change, so the test does not
    // depend on direction or speed.
    engine::SceneObject* content = list->p_scroll()->Owner();
    const float before = content->LocalPosition().y;
    key_frames::Press(engine::KeyCode::UpArrow);
    keys.ProcessInput();
    const float scrolled = content->LocalPosition().y;
    EXPECT_NE(scrolled, before);
    // Moves the key state on without a new press, so the second scroll can only come from the key
    // being held.
    key_frames::Refresh();
    keys.ProcessInput();
    EXPECT_NE(content->LocalPosition().y, scrolled) << "it scrolls while held";
    EXPECT_TRUE(list->IsOpened());

    // The arrow is let go first, so that the Tab frame tests closing alone.
    key_frames::Release(engine::KeyCode::UpArrow);
    key_frames::Press(engine::KeyCode::Tab);
    keys.ProcessInput();
    // Closing gets half a second to finish before the list is asked whether it is open. CheckState
    // must then fall back to the basic state.
    Step(0.5);
    EXPECT_FALSE(list->IsOpened());
    EXPECT_EQ(keys.CheckState(), IngameState::BASIC);
}

} // namespace
