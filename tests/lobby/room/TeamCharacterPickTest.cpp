// The team character pick of a queued team match against the test server: the matched room opens
// on the pick, the character list comes from the game API and the choices, ready marks and
// team-mates' picks go over the match socket. The game clock is virtual.
#include "../../match/session/MatchRoadFixture.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Character_Item.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Player_Item.h"
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Skin_Item.h"
#include "model/state/QeProductManager.h"
#include "ui/kit/TessTextureHelper.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/WidgetComponents.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;
using Slot = QeUIL_GameWaiting_TeamRoom_Player_Item;

constexpr int32_t kPotential = 6001;
// Differs from the player's own potential, so a slot that takes over the one sent in a change
// notice can be told from one that kept the old.
constexpr int32_t kBriskPotential = 9004;

// A roster entry of the matched room as the match socket sends it. The skin is worked out from the
// class: class 3 wears 3 * 10000 + 101 = 30101.
json Player(int64_t userNum, const std::string& nickname, int32_t team, int32_t cls)
{
    return {{"unm", userNum}, {"unn", nickname},          {"tnm", team},
            {"cls", cls},     {"ast", cls * 10000 + 101}, {"hst", false}};
}

// A character of the pick's list: class, purchase type, grade and status as the API writes them.
json Listed(int32_t cls, M::CharacterPurchaseType purchase, int32_t grade, bool dead = false)
{
    // The entries belong to the local player, 501. The status is 3 for a dead character and 1 for
    // a living one, and the skin is the class's first, so class 6 comes with 60101.
    return {{"unm", 501},
            {"cls", cls},
            {"ast", cls * 10000 + 101},
            {"cpt", static_cast<int32_t>(purchase)},
            {"crd", grade},
            {"ctt", dead ? 3 : 1}};
}

// The same player as a model record, always on side 1, the local player's side. Its skin follows
// the class as in the roster: Corvo's class 7 gives 70101.
M::Character Character(int64_t userNum, const std::string& nickname, int32_t cls)
{
    M::Character character;
    character.userNum = userNum;
    character.userNickname = nickname;
    character.teamNumber = 1;
    character.characterClass = cls;
    character.activeCharacterSkinType = cls * 10000 + 101;
    return character;
}

// A bought character of the local player in the class's first skin. The caller changes the skin
// where the entered one has to differ.
M::Character Owned(int32_t cls, M::CharacterGrade grade)
{
    M::Character character;
    character.userNum = 501;
    character.characterClass = cls;
    character.characterGrade = grade;
    character.activeCharacterSkinType = cls * 10000 + 101;
    character.characterPurchaseType = M::CharacterPurchaseType::PURCHASED;
    return character;
}

M::CharacterSkin OwnedSkin(int32_t cls, int32_t skin, bool live2D = false)
{
    M::CharacterSkin owned;
    owned.userNum = 501;
    owned.characterClass = cls;
    owned.characterSkinType = skin;
    owned.owned = true;
    owned.activeLive2D = live2D;
    return owned;
}

// SetUp prepares the tables, the player's belongings and the server's default answers. A test that
// needs other answers calls Script next, before EnterThePick; the rest start with EnterThePick.
// Its asserts leave only the helper itself, so each test wraps the call in ASSERT_NO_FATAL_FAILURE
// to stop as well. Pick, SlotAt and CellOf look the screen up afresh on each call.
class TeamCharacterPick : public match_test::MatchRoadFixture
{
protected:
    void SetUp() override
    {
        MatchRoadFixture::SetUp();
        RegisterWidgetComponents();
        // The lobby bundle's cell templates (the rest of the bundle stays out: the fixture has its
        // own lobby screens).
        auto cells = std::make_shared<engine::MemoryAssetSource>("lobbyCells");
        for (const char* name : {"UIL_GameWaiting_TeamRoom_Character_Item",
                                 "UIL_GameWaiting_TeamRoom_Skin_Item", "UIL_Chat_Item"})
        {
            std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
            // The extra parentheses around the first iterator are needed: without them the line
            // would declare a function instead of reading the file.
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            cells->AddAsset(std::string("UI/") + name + ".prefab",
                            engine::ParseObjectTemplate(std::string(name) + ".prefab", bytes));
        }
        // The pictures the slots and cells show, so that each is known by its name.
        for (int32_t skin : {30101, 30102, 60101, 80101, 80102, 90101, 10101, 20101, 40101, 50101, 70101})
            for (const std::string& name : {engine::Format("CharFull_{0:00000}", skin),
                                            engine::Format("GoodsTex_CharProfile_{0:00000}", skin)})
                cells->AddAsset("Char/" + name + ".png", MakeTexture(name));
        // Each skin above now has two pictures: 30102, for instance, has CharFull_30102 for the
        // full view and GoodsTex_CharProfile_30102 for the profile. The bundle is in place before
        // the lobby opens.
        Resources().AddBundle(cells);
        TessTextureHelper::ResetForTests();
        EnterLobby();
        QePlayerInfo& info = QePlayerInfo::Instance();
        info.p_PlayMode = PlayMode::TEAM;
        // This potential is shown in the player's own slot and sent along with every character
        // change.
        info.p_user()->activatedPotentialSkillId = kPotential;

        // Perk sets: the player's "Night" (main perk 2101, group 2) and a team-mate's 2201 (group 3).
        PerkDB::Model perks;
        // Category 20000 leads to the icon PerkIcon_02 and 30000 to PerkIcon_03. Perks 2202 and
        // 2203 have no rows although the notices name them, as a slot's icon needs only the main
        // perk.
        for (const auto& [id, category, level] :
             {std::tuple{2101, 20000, 1}, {2102, 20000, 100}, {2103, 20000, 200}, {2201, 30000, 1}})
            perks.perkData.push_back(PerkData{.id = id, .category = category, .level = level, .skill_id = 0});
        // The tables are global, so TearDown has to drop both again or the next test would find
        // these rows.
        GameDB::perk = std::make_shared<const PerkDB>(std::move(perks));
        auto skills = std::make_shared<SkillDB>();
        for (int32_t id : {kPotential, kBriskPotential})
        {
            SkillData row;
            row.id = id;
            row.skillId = id;
            skills->skillData.push_back(row);
        }
        GameDB::skill = skills;
        PerkApi::PerkPreset night(77, 501, "Night", 2101, 2102, 2103);
        night.activated = true;
        // The set is in the player's list before it is chosen. Its three perks are the ones a
        // character change sends to the server.
        info.p_perkPresetList = std::vector<PerkApi::PerkPreset>{night};
        ASSERT_TRUE(info.SetSelectPerkPreset(night));

        // The player enters with class 3 in skin 30102; owns classes 3 and 6 (6 on trial in the
        // list) and their skins.
        M::Character entered = Owned(3, M::CharacterGrade::ONE_STAR);
        // The entered skin differs from the 30101 that the API lists for class 3, so a check can
        // tell which source was used. The grades differ likewise: one star as entered, three stars
        // among the player's own characters.
        entered.activeCharacterSkinType = 30102;
        info.p_enterCharacter = entered;
        info.p_characters = std::vector<M::Character>{Owned(3, M::CharacterGrade::THREE_STAR),
                                                      Owned(6, M::CharacterGrade::FIVE_STAR)};
        // Ownership of skins is separate from ownership of characters. No skin of class 9 is held
        // here, which makes it unselectable even though the API lists it as purchased.
        QeProductManager::Instance().UpdateAllProduct(
            {}, {}, {}, {}, {Owned(3, M::CharacterGrade::THREE_STAR), Owned(6, M::CharacterGrade::FIVE_STAR)},
            {OwnedSkin(3, 30101), OwnedSkin(3, 30102, true), OwnedSkin(6, 60101)}, std::nullopt);

        // The characters are sent out of display order, so the pick has to sort them itself. Of
        // the skins, 30103 is listed but not owned, and 60101 belongs to another class, so it must
        // stay out of class 3's tab.
        server->Control(
            "POST", "game/lobby",
            {{"prefix", "/api"},
             {"characters",
              {Listed(8, M::CharacterPurchaseType::NONE, 5), Listed(6, M::CharacterPurchaseType::TRIAL, 5),
               Listed(9, M::CharacterPurchaseType::PURCHASED, 2),
               Listed(4, M::CharacterPurchaseType::FREE, 2), Listed(3, M::CharacterPurchaseType::TRIAL, 1),
               Listed(1, M::CharacterPurchaseType::PURCHASED, 2, true),
               Listed(2, M::CharacterPurchaseType::FREE, 4)}},
             {"skins",
              {{{"unm", 501}, {"cls", 3}, {"ckt", 30101}, {"own", true}},
               {{"unm", 501}, {"cls", 3}, {"ckt", 30102}, {"own", true}, {"live", true}},
               {{"unm", 501}, {"cls", 3}, {"ckt", 30103}, {"own", false}},
               {{"unm", 501}, {"cls", 6}, {"ckt", 60101}, {"own", true}}}}});
        // With nothing passed in, the room keeps its default answers; a test may call Script again
        // to replace some of them.
        Script({});
    }
    void TearDown() override
    {
        // The tables go before the base class takes the rest down.
        GameDB::perk.reset();
        GameDB::skill.reset();
        MatchRoadFixture::TearDown();
    }

    // The room of three on each side, the player's side red; `methods` adds to or replaces the
    // room's answers.
    static void Script(const json& methods)
    {
        // The defaults cover several cases at once: player 601 is on the other side, Corvo (503)
        // has a title but no perks, and only Brisk (502) is ready from the start.
        json all = {{"joinMatchedRoom",
                     {{"result",
                       {{"battleMode", 40},
                        {"myTeamNumber", 1},
                        {"characters",
                         {Player(501, "Wren", 1, 3), Player(502, "Brisk", 1, 5), Player(503, "Corvo", 1, 7),
                          Player(601, "Dace", 2, 2)}},
                        {"userPerkListMap", {{"501", {2101, 2102, 2103}}, {"502", {2101, 2102, 2103}}}},
                        {"userTitleListMap", {{"503", 7}}}}}}},
                    {"teamReadyStatus",
                     {{"result", {{"teamReadyStatus", {{"501", false}, {"502", true}, {"503", false}}}}}}},
                    {"ready2Start", {{"result", {{"wasStarted", false}}}}},
                    {"changeCharacter", {{"result", {{"isChanged", true}}}}}};
        // A method passed in replaces the whole default answer and isn't merged with it, so the
        // caller has to give the answer in full. A list stands for several answers given in turn.
        for (const auto& [method, answer] : methods.items())
            all[method] = answer;
        server->Control("POST", "match/scenario", {{"methods", all}});
    }

    // The match-making found the room; the pick shows once its character list has arrived.
    void EnterThePick()
    {
        indicatorObject = engine::SceneObject::Create("Lobby_WaitingMatch");
        indicatorObject->AddComponent<QeUIL_MatchingUI>()->StartWaiting(PlayMode::TEAM);
        socket =
            engine::Ref<Ingame_Socket>(QeNetworkManager::Instance().CreateSocket("Ingame_Socket_Matched"));
        ASSERT_TRUE(socket);
        const std::string url = "ws://127.0.0.1:" + std::to_string(server->port()) + "/match/room";
        ASSERT_TRUE(Ingame_Socket::JoinMatchedRoom(false, 501, "ROOM-T", url, "seat-team"));
        // The room screen and its part may not exist during the first rounds, so Pick() is checked
        // for null before the list. A list that is set means the game API has answered.
        ASSERT_TRUE(PumpUntil([&] { return Pick() != nullptr && Pick()->p_characters() != nullptr; }))
            << AllLogs();
        // The team as the room's roster hands it on: full records, the player first.
        M::Character wren = Character(501, "Wren", 3);
        M::Character brisk = Character(502, "Brisk", 5);
        M::Character corvo = Character(503, "Corvo", 7);
        engine::OrderedMap<int64_t, std::vector<int32_t>> perkTable;
        // Perk ids are in the order main, first, second. Corvo has no entry, so his slot shows no
        // perk.
        perkTable.Set(501, {2101, 2102, 2103});
        perkTable.Set(502, {2101, 2102, 2103});
        engine::OrderedMap<int64_t, int32_t> titleTable;
        titleTable.Set(503, 7);
        // Side 1 is the local player's. Slots follow the order given here: Wren is at 0, Brisk at
        // 1 and Corvo at 2, and the tests rely on those indexes.
        Pick()->SetData({wren, brisk, corvo}, 1, perkTable, titleTable);
        // Brisk's mark comes from the server's ready status, so waiting for it means that answer
        // has arrived and can't change the marks in the middle of a test.
        ASSERT_TRUE(PumpUntil([&] { return SlotAt(1)->p_isReadyShown(); })) << "Brisk is ready on the server";
        // One cell for each of the seven characters the server lists.
        ASSERT_EQ(Pick()->p_characterItems().size(), 7u) << AllLogs();
    }
    // Null until the room screen exists, which lets the waiting conditions call it from the first
    // frame.
    static QeUIL_GameWaitingPart_TeamRoom* Pick()
    {
        QeUIL_GameWaiting* room = Waiting();
        return room != nullptr ? room->p_partTeamRoom() : nullptr;
    }
    // Doesn't check for a missing pick, so it may be called only once EnterThePick has succeeded.
    static Slot* SlotAt(size_t index) { return Pick()->p_teamPlayer(index); }
    // Null for a class that isn't listed. The tests that tap a cell use the result unchecked, so
    // they must ask for one of the seven listed classes.
    static QeUIL_GameWaiting_TeamRoom_Character_Item* CellOf(int32_t cls)
    {
        for (auto* cell : Pick()->p_characterItems())
            if (cell->GetChracterClass() == cls)
                return cell;
        return nullptr;
    }
    // The requests the server has logged whose address contains the part, in the order of the log.
    // An empty result shows that a tap asked the game API for nothing.
    static std::vector<std::string> UrlsWith(const std::string& part)
    {
        std::vector<std::string> urls;
        const json log = server->Control("GET", "requests");
        for (const json& request : log["requests"])
            if (request["url"].get<std::string>().find(part) != std::string::npos)
                urls.push_back(request["url"].get<std::string>());
        return urls;
    }
    static std::string Texture(const Slot* slot) { return slot->p_chracterTexture()->TextureName(); }
    static std::string Text(const engine::ui::UILabel* label)
    {
        return label != nullptr ? label->Text() : "<none>";
    }

    engine::SceneObject* indicatorObject = nullptr;
    engine::Ref<Ingame_Socket> socket;
};

TEST_F(TeamCharacterPick, ThePickCountsFromThirtyAndEndsWithEveryoneReadyAndTheStartNotice)
{
    ASSERT_NO_FATAL_FAILURE(EnterThePick());
    // The 40 at the end is the battle mode from the room's join answer. A single entry also shows
    // that the list was asked for once.
    EXPECT_EQ(UrlsWith("/characters/mode/"), (std::vector<std::string>{"/api/characters/mode/40"}));
    EXPECT_EQ(Pick()->p_readyButtonText(), "준비");
    EXPECT_FALSE(Pick()->p_isReadyButtonGrey());

    // Collects each text of the count once, in order, starting with the one already on screen.
    std::vector<std::string> shown{Pick()->p_remainTimeText()};
    double elapsed = 0.0;
    // The limit of 40 s makes a pick that doesn't end fail the checks below instead of running
    // forever.
    while (!Pick()->p_isReady() && elapsed < 40.0)
    {
        // Steps of a quarter second look at each one-second text several times, so none can slip
        // by unseen.
        Step(0.25);
        elapsed += 0.25;
        if (shown.back() != Pick()->p_remainTimeText())
            shown.push_back(Pick()->p_remainTimeText());
    }
    // The end is noticed up to one step late, and the tolerance of 0.3 s covers a step of 0.25 s.
    EXPECT_NEAR(elapsed, 30.0, 0.3) << "the pick ends 30 s after its list arrived";
    // Thirty texts for the seconds from 30 down to 1, and then the notice.
    ASSERT_EQ(shown.size(), 31u);
    // The text for 30 seconds is at index 0 and the one for 1 second at index 29, which leaves
    // index 30 for the notice.
    for (int left = 30; left >= 1; --left)
        EXPECT_EQ(shown[static_cast<size_t>(30 - left)], "게임시작 " + std::to_string(left) + "초 전");
    EXPECT_EQ(shown.back(), "[FF0000FF]곧 게임이 시작됩니다.[-]");
    for (size_t index = 0; index < 3; ++index)
        EXPECT_TRUE(SlotAt(index)->p_isReadyShown()) << index;
    EXPECT_EQ(Pick()->p_readyButtonText(), "준비완료");
    EXPECT_TRUE(Pick()->p_isReadyButtonGrey());
    EXPECT_FALSE(Received("ready2Start")) << "the server ends the pick; the time running out sends nothing";

    // Ready now, taps change nothing more.
    Pick()->OnClick_Btn_Ready();
    Pick()->OnClick_Tab_Skin();
    CellOf(6)->OnClick_Btn();
    // A few frames give a request time to reach the server, so the checks below would catch one
    // that was sent by mistake.
    RunFrames(5);
    EXPECT_FALSE(Received("ready2Start"));
    EXPECT_FALSE(Received("changeCharacter"));
    EXPECT_TRUE(UrlsWith("/skins").empty());
}

// The entered character leads whatever its grade. Then come living or dead characters that are
// owned or free, by falling grade and then by rising class; trial ones follow, and those not owned
// are last.
TEST_F(TeamCharacterPick, TheListPutsTheEnteredCharacterFirstThenUsableOnesByGradeAndClass)
{
    ASSERT_NO_FATAL_FAILURE(EnterThePick());
    std::vector<int32_t> order;
    for (const M::Character& character : *Pick()->p_characters())
        order.push_back(character.characterClass);
    // 3 is entered; 2, 1, 4, 9 are owned or free (grade 4, then grade 2 by class); 6 is on trial;
    // 8 is not owned.
    EXPECT_EQ(order, (std::vector<int32_t>{3, 2, 1, 4, 9, 6, 8}));
    // The server lists class 3 with 30101; the pick puts the skin the player entered with in its
    // place.
    EXPECT_EQ(Pick()->p_characters()->front().activeCharacterSkinType, 30102) << "the entered skin";

    struct Case
    {
        int32_t cls;
        bool focused;
        bool grey;
        bool deadMark;
        int32_t stars;
    };
    // Four kinds of cell: the entered character is focused; a dead one is grey with the mark; a
    // trial one looks usable; one not owned is grey without the mark. Being dead doesn't change
    // the place in the order, only the look.
    for (const Case& c : {Case{3, true, false, false, 1}, Case{1, false, true, true, 2},
                          Case{6, false, false, false, 5}, Case{8, false, true, false, 5}})
    {
        SCOPED_TRACE(c.cls);
        QeUIL_GameWaiting_TeamRoom_Character_Item* cell = CellOf(c.cls);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->p_isFocused(), c.focused);
        EXPECT_EQ(cell->p_isGrey(), c.grey);
        EXPECT_EQ(cell->p_isDeadMarkShown(), c.deadMark);
        EXPECT_EQ(cell->p_shownGrade(), c.stars);
    }
    // The picture is cut to the team view through the cell's own masked material.
    engine::ui::UITexture* picture = CellOf(3)->p_skinTexture();
    ASSERT_NE(picture->GetMaterial(), nullptr);
    EXPECT_EQ(picture->GetMaterial()->ShaderName(), TessTextureHelper::kMaskShader);
    EXPECT_EQ(picture->TextureName(), "CharFull_30102");
    // The expected crop is that of the entered skin 30102, in keeping with the picture's name
    // above.
    const CharacterCropRect crop = CharacterDB::GetRectCharacterTeamView(30102);
    EXPECT_FLOAT_EQ(picture->GetMaterial()->GetFloat("_UVRectX"), crop.x);
    EXPECT_FLOAT_EQ(picture->GetMaterial()->GetFloat("_UVRectHeight"), crop.height);
    EXPECT_NE(picture->GetMaterial(), CellOf(2)->p_skinTexture()->GetMaterial()) << "one material per cell";
}

// A tap has to pass three conditions: the character is alive, it is usable (bought, free or on
// trial), and the player holds its skin. A refused tap sends nothing and leaves the entered class
// as it was.
TEST_F(TeamCharacterPick, OnlyALivingUsableCharacterWithItsSkinOwnedIsChosen)
{
    // Class 9 is listed as bought but the player holds none of its skins.
    ASSERT_NO_FATAL_FAILURE(EnterThePick());
    // One class fails each condition: 1 is dead, 8 isn't owned, and 9 has no skin held by the
    // player.
    for (int32_t refused : {1, 8, 9})
    {
        SCOPED_TRACE(refused);
        CellOf(refused)->OnClick_Btn();
        RunFrames(3);
        EXPECT_FALSE(Received("changeCharacter"));
        EXPECT_EQ(Pick()->p_enterCharacterClass, 3);
    }

    // A trial character can be chosen: it is sent, focused, and the player's slot shows it.
    CellOf(6)->OnClick_Btn();
    // The slot changes once the server has answered, so the test waits for the picture before it
    // reads anything else.
    ASSERT_TRUE(PumpUntil([] { return Texture(SlotAt(0)) == "CharFull_60101"; })) << AllLogs();
    const std::vector<json> sent = ReceivedOf("changeCharacter");
    ASSERT_EQ(sent.size(), 1u);
    // The request joins several sources: class, skin and grade come from the tapped character, the
    // potential is the player's activated one, and the perks are those of the chosen set "Night".
    // The Live2D flag is false because skin 60101 is held without it.
    EXPECT_EQ(sent[0]["param"], (json{{"characterClass", 6},
                                      {"skinType", 60101},
                                      {"grade", 5},
                                      {"potentialSkillId", kPotential},
                                      {"isActiveLive2d", false},
                                      {"perkMain", 2101},
                                      {"perkFirst", 2102},
                                      {"perkSecond", 2103}}));
    EXPECT_EQ(Pick()->p_enterCharacterClass, 6);
    EXPECT_EQ(Pick()->p_enterSkinCode, 60101);
    EXPECT_TRUE(CellOf(6)->p_isFocused());
    EXPECT_FALSE(CellOf(3)->p_isFocused());
    EXPECT_TRUE(presenter->boxes.empty());
}

// A refusal is reported, but it doesn't undo the choice: slot and entered class move to the new
// character just as they do after an accepted change.
TEST_F(TeamCharacterPick, ARefusedChangeShowsItsBoxAndStillChangesThePlayersSlot)
{
    Script({{"changeCharacter", {{"code", 9100}, {"msg", "refused"}}}});
    ASSERT_NO_FATAL_FAILURE(EnterThePick());
    CellOf(6)->OnClick_Btn();
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); }));
    // The box carries the client's own text, not the "refused" that the server sent.
    EXPECT_EQ(presenter->boxes[0].message, "캐릭터 변경에 실패했습니다.");
    EXPECT_EQ(Texture(SlotAt(0)), "CharFull_60101");
    EXPECT_EQ(Pick()->p_enterCharacterClass, 6);
}

// When the answer says that the match has already started, the pick doesn't wait for the other
// players' marks. All slots are marked and the notice replaces the count, with most of the 30 s
// still left.
TEST_F(TeamCharacterPick, ReadyWhenTheMatchHadStartedMarksEveryoneAndShowsTheNoticeAtOnce)
{
    Script({{"ready2Start", {{"result", {{"wasStarted", true}}}}}});
    ASSERT_NO_FATAL_FAILURE(EnterThePick());
    Pick()->OnClick_Btn_Ready();
    ASSERT_TRUE(PumpUntil([] { return Pick()->p_isReady(); }));
    EXPECT_TRUE(Pick()->p_isAllReady());
    for (size_t index = 0; index < 3; ++index)
        EXPECT_TRUE(SlotAt(index)->p_isReadyShown()) << index;
    EXPECT_EQ(Pick()->p_remainTimeText(), "[FF0000FF]곧 게임이 시작됩니다.[-]");
    EXPECT_EQ(Pick()->p_readyButtonText(), "준비완료");
    // The next tick of the count ends it; the notice stays.
    RunFor(3.0, 0.25);
    EXPECT_EQ(Pick()->p_remainTimeText(), "[FF0000FF]곧 게임이 시작됩니다.[-]");
    Pick()->OnClick_Btn_Ready();
    RunFrames(3);
    // The one request is from the first tap; once ready, the pick ignores the button.
    EXPECT_EQ(ReceivedOf("ready2Start").size(), 1u) << "a second tap sends nothing";
}

TEST_F(TeamCharacterPick, ReadyMarksOnlyThePlayerUntilTheTeamMatesAreReadyAndARefusalKeepsPicking)
{
    // The two answers are used in turn: the first tap is refused with an error, the second
    // accepted for a match that hasn't started.
    Script({{"ready2Start", {{{"code", 9200}, {"msg", "not now"}}, {{"result", {{"wasStarted", false}}}}}}});
    ASSERT_NO_FATAL_FAILURE(EnterThePick());
    Pick()->OnClick_Btn_Ready();
    // This wait ends when the server has the request, which is before the refusal is back. The
    // frames that follow give the answer time to arrive, so the check doesn't pass merely by being
    // early.
    ASSERT_TRUE(PumpUntil([] { return !ReceivedOf("ready2Start").empty(); }));
    RunFrames(10);
    EXPECT_FALSE(Pick()->p_isReady()) << "a refused ready leaves the pick picking";

    Pick()->OnClick_Btn_Ready();
    ASSERT_TRUE(PumpUntil([] { return Pick()->p_isReady(); }));
    // Wren and Brisk are ready now and Corvo isn't, so the team as a whole is still picking.
    EXPECT_FALSE(Pick()->p_isAllReady());
    EXPECT_TRUE(Pick()->p_isReadyButtonGrey());
    EXPECT_FALSE(SlotAt(2)->p_isReadyShown());
    EXPECT_NE(Pick()->p_remainTimeText().find("초 전"), std::string::npos) << "the count goes on";

    // A team-mate's mark shows whatever it says.
    Notify("updateTeamReady", {{"userNumber", 503}, {"isReady", false}});
    ASSERT_TRUE(PumpUntil([] { return SlotAt(2)->p_isReadyShown(); }));
}

// Change notices come for every player of the side, the local one included. A team-mate's slot
// takes over picture, potential and perk; the local slot takes picture and potential but keeps the
// perk set chosen on this client.
TEST_F(TeamCharacterPick, ATeamMatesChangeShowsEverythingAndTheLocalOneLeavesThePerkToTheChosenSet)
{
    ASSERT_NO_FATAL_FAILURE(EnterThePick());
    const SkillData* brisk = GameDB::skill->Find(kBriskPotential);
    Notify("changedTeamCharacter", {{"userNumber", 502},
                                    {"characterClass", 8},
                                    {"skinType", 80102},
                                    {"grade", 2},
                                    {"potentialSkillId", kBriskPotential},
                                    {"isActiveLive2d", false},
                                    {"perkList", {2201, 2202, 2203}}});
    // Team-mates are drawn with the profile picture and the local player with the full one, so the
    // same kind of notice leads to differently named textures.
    ASSERT_TRUE(PumpUntil([] { return Texture(SlotAt(1)) == "GoodsTex_CharProfile_80102"; }));
    EXPECT_EQ(SlotAt(1)->p_potentialIconSprite()->SpriteName(), brisk->GetIconSprite());
    // The main perk 2201 has category 30000, hence icon 03; before the notice Brisk showed 02 from
    // perk 2101.
    EXPECT_EQ(SlotAt(1)->p_perkIconSprite()->SpriteName(), "PerkIcon_03");
    EXPECT_EQ(SlotAt(1)->p_potentialNameLabel(), nullptr) << "a team-mate's slot shows no names";
    const std::vector<int32_t>* perks = Waiting()->p_perkDic().Find(502);
    ASSERT_NE(perks, nullptr);
    EXPECT_EQ(*perks, (std::vector<int32_t>{2201, 2202, 2203})) << "the room's perk table follows";

    Notify("changedTeamCharacter", {{"userNumber", 501},
                                    {"characterClass", 6},
                                    {"skinType", 60101},
                                    {"grade", 5},
                                    {"potentialSkillId", kBriskPotential},
                                    {"isActiveLive2d", false},
                                    {"perkList", {2201, 2202, 2203}}});
    ASSERT_TRUE(PumpUntil([] { return Texture(SlotAt(0)) == "CharFull_60101"; }));
    EXPECT_EQ(SlotAt(0)->p_potentialIconSprite()->SpriteName(), brisk->GetIconSprite());
    EXPECT_EQ(Text(SlotAt(0)->p_potentialNameLabel()), brisk->GetName());
    // The notice carries 2201, which would give icon 03. The 02 comes from main perk 2101 of the
    // set "Night".
    EXPECT_EQ(SlotAt(0)->p_perkIconSprite()->SpriteName(), "PerkIcon_02")
        << "the local perk stays the chosen set's";
    EXPECT_EQ(Text(SlotAt(0)->p_perkNameLabel()), "Night");

    // A change without perks hides the slot's perk.
    Notify("changedTeamCharacter", {{"userNumber", 502},
                                    {"characterClass", 8},
                                    {"skinType", 80101},
                                    {"grade", 2},
                                    {"potentialSkillId", kBriskPotential},
                                    {"isActiveLive2d", false},
                                    {"perkList", json::array()}});
    // The skin differs from the one in the earlier notice, so the new picture shows that this
    // notice has been handled before the perk is checked.
    ASSERT_TRUE(PumpUntil([] { return Texture(SlotAt(1)) == "GoodsTex_CharProfile_80101"; }));
    EXPECT_FALSE(SlotAt(1)->p_isPerkShown());
}

TEST_F(TeamCharacterPick, SlotsShowTheLocalPlayerInFullAndTeamMatesAsProfilesAndAClearedSlotKeepsItsPictures)
{
    ASSERT_NO_FATAL_FAILURE(EnterThePick());
    const SkillData* potential = GameDB::skill->Find(kPotential);
    Slot* me = SlotAt(0);
    EXPECT_EQ(me->p_playerData()->nickname, "Wren");
    EXPECT_TRUE(me->p_isFullPicture());
    // The slot shows the skin of the record handed to SetData, 30101 for class 3, and not the
    // 30102 the player entered with.
    EXPECT_EQ(Texture(me), "CharFull_30101");
    EXPECT_EQ(Text(me->p_potentialNameLabel()), potential->GetName()) << "the player's activated potential";
    EXPECT_EQ(me->p_potentialIconSprite()->SpriteName(), potential->GetIconSprite());
    EXPECT_EQ(Text(me->p_perkNameLabel()), "Night");
    EXPECT_EQ(me->p_perkIconSprite()->SpriteName(), "PerkIcon_02");

    Slot* brisk = SlotAt(1);
    EXPECT_FALSE(brisk->p_isFullPicture());
    EXPECT_EQ(Texture(brisk), "GoodsTex_CharProfile_50101");
    EXPECT_EQ(brisk->p_perkIconSprite()->SpriteName(), "PerkIcon_02");
    EXPECT_EQ(brisk->p_potentialNameLabel(), nullptr);
    EXPECT_EQ(brisk->p_perkNameLabel(), nullptr);
    EXPECT_FALSE(SlotAt(2)->p_isPerkShown()) << "Corvo has no perk set in the room";
    // The title comes from the table given to SetData, which has an entry for Corvo alone.
    EXPECT_EQ(SlotAt(2)->p_playerData()->titleId, 7);

    // Brisk leaves: the names and the mark go, the pictures stay.
    M::Character leaver;
    // The number alone is enough: the leaving player's slot is found by it, and the other fields
    // of the record stay empty.
    leaver.userNum = 502;
    Pick()->ExitPlayer(leaver);
    // A slot that isn't dirty is free, and this is what lets a joining player take it.
    EXPECT_FALSE(brisk->IsDirty());
    EXPECT_EQ(Text(brisk->p_nickNameLabel()), "");
    EXPECT_EQ(Text(brisk->p_characterNameLabel()), "");
    EXPECT_FALSE(brisk->p_isReadyShown());
    EXPECT_EQ(Texture(brisk), "GoodsTex_CharProfile_50101");
    EXPECT_EQ(brisk->p_perkIconSprite()->SpriteName(), "PerkIcon_02");

    // A joining player of the other side is not shown; one of this side takes the empty slot.
    M::Character other;
    other.userNum = 602;
    other.userNickname = "Eyre";
    other.teamNumber = 2;
    // The slot is free, so staying empty here can only be due to the other side number.
    Pick()->JoinTeamPlayer(other, std::nullopt, 0);
    EXPECT_FALSE(brisk->IsDirty());
    other.teamNumber = 1;
    other.activeCharacterSkinType = 40101;
    Pick()->JoinTeamPlayer(other, std::nullopt, 0);
    // The same record with side 1 lands in the slot Brisk left. It comes without perks, so the
    // perk picture kept from Brisk has to be hidden as well.
    EXPECT_TRUE(brisk->IsSamePlayer(602));
    EXPECT_EQ(Texture(brisk), "GoodsTex_CharProfile_40101");
    EXPECT_FALSE(brisk->p_isPerkShown());
}

// Asking for the list again must not touch the running count, which would otherwise start over or
// run twice as fast.
TEST_F(TeamCharacterPick, TheCharacterTabAsksForTheListAgainAndClearsTheReadyMarksShownHere)
{
    ASSERT_NO_FATAL_FAILURE(EnterThePick());
    // Two seconds off the 30 give the 28 in the text below.
    RunFor(2.0, 0.25);
    const std::string before = Pick()->p_remainTimeText();
    EXPECT_EQ(before, "게임시작 28초 전");
    Pick()->OnClick_Tab_Character();
    // The marks are cleared on this client as soon as the tab is tapped, even Brisk's, whose ready
    // status came from the server.
    EXPECT_FALSE(SlotAt(1)->p_isReadyShown());
    // The first of the two requests was made when the pick opened.
    ASSERT_TRUE(PumpUntil([] { return UrlsWith("/characters/mode/40").size() == 2; }));
    RunFor(1.0, 0.25);
    // One second after 28 the count reads 27; a second count running beside the first would have
    // taken more off.
    EXPECT_EQ(Pick()->p_remainTimeText(), "게임시작 27초 전") << "one count goes on, none is added";
    EXPECT_TRUE(Pick()->p_characterScrollView()->Owner()->ActiveSelf());
}

TEST_F(TeamCharacterPick, TheSkinTabShowsTheEnteredCharactersSkinsAndOnlyAnOwnedOneIsChosen)
{
    ASSERT_NO_FATAL_FAILURE(EnterThePick());
    Pick()->OnClick_Tab_Skin();
    // The server knows four skins, but 60101 belongs to class 6, so three cells remain for the
    // entered class 3.
    ASSERT_TRUE(PumpUntil([] { return Pick()->p_skinItems().size() == 3; }));
    EXPECT_EQ(UrlsWith("/skins"), (std::vector<std::string>{"/api/characters/3/skins"}));
    EXPECT_FALSE(Pick()->p_characterScrollView()->Owner()->ActiveSelf());
    EXPECT_TRUE(Pick()->p_skinScrollView()->Owner()->ActiveSelf());
    // The cell pointers are kept for the rest of the test. That works because choosing a skin
    // moves the focus between the existing cells and doesn't build new ones.
    std::vector<QeUIL_GameWaiting_TeamRoom_Skin_Item*> cells = Pick()->p_skinItems();
    // The result of the search is used without a check, so the code passed in must be one of the
    // three skins shown.
    const auto cellOf = [&](int32_t skin)
    {
        return *std::find_if(cells.begin(), cells.end(),
                             [&](auto* cell) { return cell->GetSkinCode() == skin; });
    };
    EXPECT_TRUE(cellOf(30102)->p_isFocused()) << "the entered skin";
    EXPECT_FALSE(cellOf(30101)->p_isFocused());
    EXPECT_TRUE(cellOf(30103)->p_isGrey());
    EXPECT_FALSE(cellOf(30101)->p_isGrey());

    cellOf(30103)->OnClick_Btn();
    RunFrames(3);
    EXPECT_FALSE(Received("changeCharacter")) << "a skin not owned takes no tap";

    cellOf(30101)->OnClick_Btn();
    ASSERT_TRUE(PumpUntil([] { return Received("changeCharacter"); }));
    const json sent = ReceivedOf("changeCharacter")[0]["param"];
    EXPECT_EQ(sent["characterClass"], 3);
    EXPECT_EQ(sent["skinType"], 30101);
    // The three stars come from the player's own characters. The entered record and the API's list
    // both say one star, so neither of them is the source.
    EXPECT_EQ(sent["grade"], 3) << "the grade of the player's own character of the class";
    // The flag belongs to the chosen skin: 30101 is held without Live2D, while the skin worn until
    // now, 30102, has it on.
    EXPECT_EQ(sent["isActiveLive2d"], false);
    EXPECT_EQ(Pick()->p_enterSkinCode, 30101);
    EXPECT_TRUE(cellOf(30101)->p_isFocused());
    EXPECT_FALSE(cellOf(30102)->p_isFocused());
    ASSERT_TRUE(PumpUntil([] { return Texture(SlotAt(0)) == "CharFull_30101"; }));

    // Choosing a character again takes the character tab.
    Pick()->OnClick_Tab_Character();
    // The two lists take turns on the screen, so each tab has to hide the other's list as well as
    // show its own.
    EXPECT_TRUE(Pick()->p_characterScrollView()->Owner()->ActiveSelf());
    EXPECT_FALSE(Pick()->p_skinScrollView()->Owner()->ActiveSelf());
}

TEST_F(TeamCharacterPick, TheLoadoutButtonsSayThePopupsAreMissingUntilThePlayerIsReady)
{
    ASSERT_NO_FATAL_FAILURE(EnterThePick());
    SlotAt(0)->OnClick_Btn_Potential();
    SlotAt(0)->OnClick_Btn_Perk();
    EXPECT_TRUE(logs->Contains("the potential choice popup is missing"));
    EXPECT_TRUE(logs->Contains("the perk-set choice popup is missing"));
    // The lines from the first two taps are dropped, so the last check sees only what the tap
    // after ReadyGame writes.
    logs->Clear();
    // From here the pick counts as ready, and the perk button must return without asking for its
    // popup.
    Pick()->ReadyGame();
    SlotAt(0)->OnClick_Btn_Perk();
    EXPECT_FALSE(logs->Contains("popup is missing"));
}

} // namespace
