/*
 * Runs the inventory manager against a test server and recording doubles for screens, tournament
 * and sound. Goods reach the manager either through an inventory request, whose reply is taken
 * over by Replace, or through Own, which calls Replace directly; both ways add client-made default
 * goods behind the given ones. Changing a goods flips the held flags first, then saves the
 * server's goods of that kind, and the reply replaces the list again before the result is checked.
 * The answers arrive during pumped frames, so a test must wait with PumpUntil before it looks at
 * them.
 */
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "model/TextRows.h"
#include "model/state/AccountSeams.h"
#include "model/state/ClientGoods.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiFixture.h"
#include "net/api/InvenApi.h"
#include "resources/sound/QeAnnounceSettings.h"
#include "support/SoundRig.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Varnholt::Model;

namespace
{

// Stores what the manager shows so a test can compare it. The close callbacks are dropped and
// never run, so nothing that waits for a box to close goes on in these tests.
class RecordingScreens final : public IAccountScreens
{
public:
    void ShowGameTextBox(const std::string& messageKey, std::function<void()>) override
    {
        // Both kinds of box land in the same list, but titles and types are filled by ShowTextBox
        // alone; the three lists line up by index as long as no game text box is shown.
        boxes.push_back(messageKey);
    }
    void ShowTextBox(const std::string& message, const std::string& title, QeE_MESSAGE_BOX_TYPE type,
                     std::function<void()>) override
    {
        boxes.push_back(message);
        titles.push_back(title);
        types.push_back(type);
    }
    bool IsLobbyScreenShown() const override { return true; }
    void UpdateLobbyEventPopup() override {}
    void RefreshLobbyRedDots() override {}

    std::vector<std::string> boxes;
    std::vector<std::string> titles;
    std::vector<QeE_MESSAGE_BOX_TYPE> types;
};

// Keeps each start time it is handed, an absent one included, so an empty list means the setter
// was not called at all.
class RecordingTournament final : public IAccountTournament
{
public:
    void SetStartDtm(std::optional<engine::json::Instant> startDtm) override { starts.push_back(startDtm); }
    std::vector<std::optional<engine::json::Instant>> starts;
};

// The default skin has to be among the skins too: a voice finds its character through the skin
// list, and the character's default voice is then found through the default skin.
CharacterClassData ClassRow(int32_t number, int32_t defaultSkin, std::vector<int32_t> skins)
{
    CharacterClassData row;
    row.characterNum = number;
    row.defaultSkinCode = defaultSkin;
    row.skins = std::move(skins);
    return row;
}

// An owned goods as the server lists it.
nlohmann::json Owned(const std::string& code, int64_t num, bool active)
{
    // The code joins the type's number and the subtype, so 19-RED is the lantern RED. The owner is
    // fixed to 42, the user that SetUp signs in.
    return {{"c", code}, {"a", 1}, {"n", num}, {"un", 42}, {"ia", active}, {"ed", nullptr}};
}

// MakeInvenGoods builds a client-made goods; setting a number of its own turns it into one that
// looks as if the server had listed it, since client-made defaults carry number 0.
InvenGoods Held(GoodsType type, const std::string& subType, int64_t num, bool active)
{
    InvenGoods goods = ClientGoods::MakeInvenGoods(type, subType, 1);
    goods.num = num;
    goods.isActivated = active;
    return goods;
}

// Two characters with two voices each and a voice whose skin belongs to no character; the music
// table knows one track. The signed-in user is 42.
class QeInvenManagerTest : public api_test::ApiFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the later steps use what it provides, such as the
        // world that the sound rig is built on.
        ApiFixture::SetUp();
        GameDB::Clear();
        auto characters = std::make_shared<CharacterDB>();
        characters->characterClasses.push_back(ClassRow(1, 101, {101, 102}));
        characters->characterClasses.push_back(ClassRow(2, 201, {201, 202}));
        GameDB::character = characters;
        auto products = std::make_shared<ProductDB>();
        // The last column is the skin that links a voice to a character. ARDEN_PIRATE has skin
        // 102, which belongs to character 1, whose default skin 101 leads to ARDEN_BASE. Skin 999
        // is in no class row, so LOST_VOICE ends without a character.
        products->characterVoices = {{"ARDEN_BASE", "Arden", 101},
                                     {"ARDEN_PIRATE", "Arden_Pirate", 102},
                                     {"BRISA_BASE", "Brisa", 201},
                                     {"BRISA_NIGHT", "Brisa_Night", 202},
                                     {"LOST_VOICE", "Lost", 999}};
        products->bgms = {{"NIGHT", "Bgm_Night"}};
        GameDB::product = products;

        QeAnnounceSettings settings;
        // This subtype comes back in the tests as the default announcer goods, 18-HOUSE_ANNOUNCER.
        settings.defaultAnnounceSubType = "HOUSE_ANNOUNCER";
        QeAnnounceSettings::Configure(settings);

        auto user = std::make_shared<User>();
        user->userNum = 42;
        UserApi::UserIdentity identity;
        identity.userNum = 42;
        // Creates the inventory manager. Manager() dereferences it without a check, so nothing may
        // call Manager() before this point.
        QePlayerInfo::Instance().Initialize(identity, user);
        AccountSeams::InstallScreens(screens);
        AccountSeams::InstallTournament(tournament);
        sound = std::make_unique<SoundRig>(world);
    }
    void TearDown() override
    {
        // Taken down in reverse: the rig has to go while the base fixture's world still exists,
        // and the doubles and tables are cleared before the base fixture ends, so nothing leaks
        // into the next test.
        sound.reset();
        AccountSeams::Reset();
        QeAnnounceSettings::Reset();
        GameDB::Clear();
        ApiFixture::TearDown();
    }

    QeInvenManager& Manager() { return *QePlayerInfo::Instance().p_invenManager(); }

    // The store of the test server's inventory and shop routes.
    static void Shop(nlohmann::json store)
    {
        // The store is taken by value, so the route prefix can be added without touching the
        // caller's object.
        store["prefix"] = "/api";
        server().Control("POST", "game/shop", store);
    }
    static nlohmann::json ShopState() { return server().Control("GET", "game/shop"); }

    // Replaces the owned goods with a list made here (no server).
    void Own(std::vector<InvenGoods> goods) { Manager().Replace(std::move(goods)); }

    // Reduces goods to code and active flag, which keeps comparisons readable. A goods without a
    // code becomes an empty string instead of throwing.
    static std::vector<std::pair<std::string, bool>> Flags(const std::vector<InvenGoods>& goods)
    {
        std::vector<std::pair<std::string, bool>> out;
        for (const InvenGoods& g : goods)
            out.emplace_back(g.goodsCode.value_or(""), g.isActivated);
        return out;
    }

    // The two line texts of the confirmation box, in Korean so the particles are chosen.
    ScopedTextRows texts{{
        {"{0}(이)가 {1}(으)로 변경되었습니다.", "{0}(이)가 {1}(으)로 변경되었습니다."},
        {"{0}의 목소리가 {1}(으)로 변경되었습니다.", "{0}의 목소리가 {1}(으)로 변경되었습니다."},
        {"GoodsType/Name/LANTERN", "랜턴"},
        {"GoodsName/LANTERN/RED", "하나"},
        {"GoodsName/CHARACTER_VOICE/ARDEN_PIRATE", "해적"},
        {"Character/Name/001", "아든"},
        {"Lobby_LUI/Shop_Item_PopUp_Desc/EffectItem", "Applied at once."},
    }};
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
    std::shared_ptr<RecordingTournament> tournament = std::make_shared<RecordingTournament>();
    std::unique_ptr<SoundRig> sound;
};

// The whole path of a successful request: the server's goods stay in front in their order, the
// defaults follow, and listeners, tournament and loading indicator are each told.
TEST_F(QeInvenManagerTest, TheInventoryRequestAddsTheDefaultsAfterTheServersGoodsAndTakesTheTournamentStart)
{
    Shop({{"inven", {Owned("17-GARDEN", 11, true), Owned("19-RED", 12, false)}},
          {"tournamentStartDtm", 1700000000000}});
    int updates = 0;
    engine::Subscription subscription = Manager().AddOnUpdateInven([&] { ++updates; });
    bool called = false;
    InvenApi::RequestInven([&](std::shared_ptr<InvenApi::InvenResult>) { called = true; });
    ASSERT_TRUE(PumpUntil([&] { return called; }));

    // A default is active when no other goods of its type is. 17-BASIC is inactive because
    // 17-GARDEN is active, while 19-DEFAULT_LANTERN is active because 19-RED is not.
    const std::vector<std::pair<std::string, bool>> expected{
        {"17-GARDEN", true},           {"19-RED", false},           {"17-BASIC", false},
        {"34-BASIC", true},            {"26-DEFAULT_BGM", true},    {"19-DEFAULT_LANTERN", true},
        {"18-HOUSE_ANNOUNCER", true}, {"21-DEFAULT", true},
    };
    EXPECT_EQ(Flags(Manager().GetInvenGoodsList()), expected);
    // The first two entries came from the server. From index 2 on the goods are client-made:
    // number 0, but still owned by the signed-in user.
    for (size_t i = 2; i < Manager().GetInvenGoodsList().size(); ++i)
    {
        EXPECT_EQ(Manager().GetInvenGoodsList()[i].num, 0);
        EXPECT_EQ(Manager().GetInvenGoodsList()[i].userNum, 42);
    }
    // One notification for the whole reply, not one for each goods or default added.
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(tournament->starts.size(), 1u);
    EXPECT_EQ(tournament->starts[0], engine::json::FromEpochMilliseconds(1700000000000));
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));
}

TEST_F(QeInvenManagerTest, AnAnswerWithoutAGoodsListLeavesTheOwnedGoodsAsTheyAre)
{
    Own({ClientGoods::MakeInvenGoods(GoodsType::LANTERN, "RED", 1)});
    // Taken after Own, so the comparison covers the defaults as well as the lantern.
    const std::vector<std::pair<std::string, bool>> before = Flags(Manager().GetInvenGoodsList());
    Shop({{"inven", nullptr}});
    int updates = 0;
    engine::Subscription subscription = Manager().AddOnUpdateInven([&] { ++updates; });
    std::shared_ptr<InvenApi::InvenResult> answer;
    InvenApi::RequestInven([&](std::shared_ptr<InvenApi::InvenResult> result) { answer = std::move(result); });
    ASSERT_TRUE(PumpUntil([&] { return answer != nullptr; }));

    // A null list is read as absent, which differs from an empty one: an empty list would replace
    // the goods, an absent one leaves them and raises no update.
    EXPECT_FALSE(answer->invenGoodsList.has_value());
    EXPECT_EQ(Flags(Manager().GetInvenGoodsList()), before);
    EXPECT_EQ(updates, 0);
}

// A default voice is added once for a character with at least one owned voice, and is active when
// none of that character's owned voices is.
TEST_F(QeInvenManagerTest, DefaultVoicesOnePerCharacterThatOwnsAVoice)
{
    struct Case
    {
        const char* name;
        std::vector<InvenGoods> owned;
        // The default voices appended after the six fixed defaults.
        std::vector<std::pair<std::string, bool>> defaults;
    };
    // Two inactive copies of ARDEN_PIRATE give a single ARDEN_BASE, active. In the mixed case
    // BRISA_NIGHT is active and ARDEN_PIRATE is not, so BRISA_BASE comes first and inactive, then
    // ARDEN_BASE active.
    const std::vector<Case> cases{
        {"no voice, no default voice", {}, {}},
        {"two voices of one character, neither active",
         {Held(GoodsType::CHARACTER_VOICE, "ARDEN_PIRATE", 1, false),
          Held(GoodsType::CHARACTER_VOICE, "ARDEN_PIRATE", 2, false)},
         {{"20-ARDEN_BASE", true}}},
        {"an active voice of the character",
         {Held(GoodsType::CHARACTER_VOICE, "ARDEN_PIRATE", 1, true)},
         {{"20-ARDEN_BASE", false}}},
        {"characters in the order first met, each judged on its own voices",
         {Held(GoodsType::CHARACTER_VOICE, "BRISA_NIGHT", 1, true),
          Held(GoodsType::CHARACTER_VOICE, "ARDEN_PIRATE", 2, false)},
         {{"20-BRISA_BASE", false}, {"20-ARDEN_BASE", true}}},
        {"a voice without a character is skipped", {Held(GoodsType::CHARACTER_VOICE, "LOST_VOICE", 1, true)}, {}},
        {"a voice without a voice row is skipped", {Held(GoodsType::CHARACTER_VOICE, "NO_ROW", 1, false)}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Own(c.owned);
        const std::vector<InvenGoods>& list = Manager().GetInvenGoodsList();
        // Must stop the test on a mismatch, because the iterator arithmetic below would step past
        // the end of a shorter list.
        ASSERT_EQ(list.size(), c.owned.size() + 6 + c.defaults.size());
        const std::vector<InvenGoods> tail(list.begin() + static_cast<std::ptrdiff_t>(c.owned.size() + 6), list.end());
        EXPECT_EQ(Flags(tail), c.defaults);
    }
}

TEST_F(QeInvenManagerTest, VoicePackAndLobbyMusicReadTheActiveGoods)
{
    // LOST_VOICE is active but belongs to no character, so it must not disturb the lookup for
    // character 1. BRISA_NIGHT is inactive, which makes the added BRISA_BASE the active voice of
    // character 2.
    Own({Held(GoodsType::CHARACTER_VOICE, "ARDEN_BASE", 1, true),
         Held(GoodsType::CHARACTER_VOICE, "LOST_VOICE", 2, true),
         Held(GoodsType::CHARACTER_VOICE, "ARDEN_PIRATE", 3, true),
         Held(GoodsType::CHARACTER_VOICE, "BRISA_NIGHT", 4, false), Held(GoodsType::BGM, "NIGHT", 5, true)});
    EXPECT_EQ(Manager().GetVoicePack(1), "Arden_Pirate"); // the last active one wins
    EXPECT_EQ(Manager().GetVoicePack(2), "Brisa");        // its default voice, active
    EXPECT_EQ(Manager().GetVoicePack(0), "");
    EXPECT_EQ(Manager().GetVoicePack(7), "");
    EXPECT_EQ(Manager().LobbyBGM(), "Bgm_Night");

    // An active track without a row in the music table falls back to the standard lobby music
    // instead of giving an empty name.
    Own({Held(GoodsType::BGM, "UNKNOWN_TRACK", 5, true)});
    EXPECT_EQ(Manager().LobbyBGM(), "Lobby_Bgm");
    Own({});
    EXPECT_EQ(Manager().LobbyBGM(), "Lobby_Bgm"); // the default music has no row of its own
}

TEST_F(QeInvenManagerTest, MergesReplaceEveryEntryOfTheSameTypeAndSubtype)
{
    // T1 is held twice on purpose. The merge removes both entries and appends the new one, so the
    // list goes from T1, T2, T1 to T2, T1 with number 9.
    Own({Held(GoodsType::TICKET, "T1", 1, false), Held(GoodsType::TICKET, "T2", 2, false),
         Held(GoodsType::TICKET, "T1", 3, false)});
    int updates = 0;
    engine::Subscription subscription = Manager().AddOnUpdateInven([&] { ++updates; });

    // The second argument decides whether listeners are told; with false the list changes
    // silently.
    Manager().Update(Held(GoodsType::TICKET, "T1", 9, false), false);
    std::vector<InvenGoods> tickets = Manager().GetInvenGoodsList(GoodsType::TICKET);
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_EQ(tickets[0].subType(), "T2");
    EXPECT_EQ(tickets[1].num, 9);
    EXPECT_EQ(updates, 0);

    Manager().Update(Held(GoodsType::TICKET, "T3", 10, false), true);
    EXPECT_EQ(updates, 1);
    // Two goods, one of them replacing T2 and one new, raise a single notification. An empty list
    // raises none.
    Manager().UpdateByList({Held(GoodsType::TICKET, "T2", 11, false), Held(GoodsType::TICKET, "T4", 12, false)});
    EXPECT_EQ(updates, 2);
    Manager().UpdateByList({});
    EXPECT_EQ(updates, 2);
    // What remains is T1, T3, T2 and T4: the merges replaced entries with the same subtype and
    // left no duplicates.
    EXPECT_EQ(Manager().GetInvenGoodsList(GoodsType::TICKET).size(), 4u);
}

TEST_F(QeInvenManagerTest, MembershipsSubtypesAndTheReadOnceFlag)
{
    // REVIVE is held as a ticket, not as a membership. HasMembership looks at the type too,
    // whereas ExistsItem goes by the subtype alone and is case-sensitive. The membership counts
    // although its active flag is off.
    Own({Held(GoodsType::TICKET, "REVIVE", 1, false), Held(GoodsType::MEMBERSHIP, "RESEARCH_SUPPORT", 2, false)});
    EXPECT_FALSE(Manager().HasMembership(MembershipType::REVIVE));
    EXPECT_TRUE(Manager().HasMembership(MembershipType::RESEARCH_SUPPORT));
    EXPECT_TRUE(Manager().ExistsItem("REVIVE"));
    EXPECT_FALSE(Manager().ExistsItem("revive"));
    EXPECT_EQ(Manager().GetInvenGoods(GoodsType::TICKET, "REVIVE")->num, 1);
    EXPECT_EQ(Manager().GetInvenGoods(GoodsType::MEMBERSHIP, "REVIVE"), nullptr);

    Own({Held(GoodsType::CHANGE_TICKET, "NICKNAME_CHANGE_TICKET", 3, false)});
    EXPECT_EQ(Manager().GetInvenGoods(GoodsType::CHANGE_TICKET, ProductName::NICKNAME_CHANGE_TICKET)->num, 3);
    EXPECT_TRUE(Manager().ExistsItem(ProductName::NICKNAME_CHANGE_TICKET));
    EXPECT_FALSE(Manager().ExistsItem(ProductName::NICKNAME_CHANGE));

    Manager().SetInstantForceRefresh(true);
    // Reading the flag clears it, so the second read gives false. A caller that needs the value
    // twice has to keep it.
    EXPECT_TRUE(Manager().p_isInstantForceRefresh());
    EXPECT_FALSE(Manager().p_isInstantForceRefresh());
}

// Adding and updating treat a known room number differently: AddLab ignores it, UpdateLab removes
// the held room and appends the new one.
TEST_F(QeInvenManagerTest, RoomsAddKeepTheHeldOneAndUpdatesMoveToTheEnd)
{
    auto lab = [](int64_t num, LabType type, const std::string& bg)
    {
        LabGoods room;
        room.labNum = num;
        room.labType = type;
        room.bgSubType = bg;
        return room;
    };
    Manager().Labs() = {lab(1, LabType::AVATAR, "A"), lab(2, LabType::NORMAL, "B"), lab(3, LabType::AVATAR, "C")};
    Manager().AddLab(lab(1, LabType::AVATAR, "NEW"));
    EXPECT_EQ(Manager().GetLab(1)->bgSubType, "A");
    Manager().AddLab(lab(4, LabType::NORMAL, "D"));
    EXPECT_EQ(Manager().Labs().back().labNum, 4);

    Manager().UpdateLab(lab(1, LabType::AVATAR, "NEW"));
    EXPECT_EQ(Manager().Labs().back().labNum, 1);
    EXPECT_EQ(Manager().GetLab(1)->bgSubType, "NEW");
    // The order is now 2, 3, 4, 1. Room 2 is at the front and is also the first of the NORMAL
    // type, ahead of room 4.
    EXPECT_EQ(Manager().GetThemeLab()->labNum, 2);
    const std::vector<LabGoods> avatars = Manager().GetLabsByLabType(LabType::AVATAR);
    ASSERT_EQ(avatars.size(), 2u);
    // Filtering keeps the list's order, so room 3 comes before the updated room 1.
    EXPECT_EQ(avatars[0].labNum, 3);
    EXPECT_EQ(Manager().GetLab(99), nullptr);
}

TEST_F(QeInvenManagerTest, SavingOnlyClientMadeGoodsSendsAnEmptyListAndKeepsTheTournamentStart)
{
    Shop({{"inven", {Owned("19-RED", 12, true)}}, {"tournamentStartDtm", 1700000000000}});
    std::vector<InvenGoods> onlyDefaults{ClientGoods::MakeInvenGoods(GoodsType::LANTERN, "DEFAULT_LANTERN", 1),
                                         ClientGoods::MakeInvenGoods(GoodsType::BGM, "DEFAULT_BGM", 1)};
    bool called = false;
    InvenApi::RequestSaveInven(onlyDefaults, [&](std::shared_ptr<InvenApi::InvenResult>) { called = true; });
    // Checked before any frame is pumped: the client-made goods are taken out of the caller's own
    // list during the call, not when the reply comes.
    EXPECT_TRUE(onlyDefaults.empty());
    ASSERT_TRUE(PumpUntil([&] { return called; }));

    // One save was received and its list was empty, so the request is sent even when nothing is
    // left to save.
    EXPECT_EQ(ShopState().at("saved"), nlohmann::json::array({nlohmann::json::array()}));
    // The store does hold a start time, but the save reply must not hand it on; that is left to
    // the inventory request.
    EXPECT_TRUE(tournament->starts.empty());
    EXPECT_EQ(Manager().GetInvenGoodsList().front().goodsCode, "19-RED");
}

TEST_F(QeInvenManagerTest, ChangingACosmeticSavesTheServersGoodsOfItsKindThenConfirms)
{
    // BLUE is the active lantern and GARDEN is active in another type, so the test can tell goods
    // that must change from goods that must be left out.
    Shop({{"inven", {Owned("19-RED", 5, false), Owned("19-BLUE", 6, true), Owned("17-GARDEN", 7, true)}}});
    bool loaded = false;
    InvenApi::RequestInven([&](std::shared_ptr<InvenApi::InvenResult>) { loaded = true; });
    ASSERT_TRUE(PumpUntil([&] { return loaded; }));
    // Drops what was logged so far, so that only sounds from the change are compared below.
    sound->ClearLog();

    // As the purchase manager hands on a just-bought lantern.
    ProductApi::PurchaseResult bought;
    bought.provideResult.emplace().invenGoods = Held(GoodsType::LANTERN, "RED", 5, false);
    Manager().OnChange(bought);
    // The held goods change at once, the client-made default lantern included.
    EXPECT_EQ(Flags(Manager().GetInvenGoodsList(GoodsType::LANTERN)),
              (std::vector<std::pair<std::string, bool>>{
                  {"19-RED", true}, {"19-BLUE", false}, {"19-DEFAULT_LANTERN", false}}));
    ASSERT_TRUE(PumpUntil([&] { return !screens->boxes.empty(); }));

    // The save carries both server lanterns with their new flags, RED on and BLUE off. The default
    // lantern is left out as client-made, and GARDEN because it is of another type.
    const nlohmann::json saved = ShopState().at("saved");
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_EQ(saved[0].size(), 2u);
    EXPECT_EQ(saved[0][0].at("n"), 5);
    EXPECT_EQ(saved[0][0].at("ia"), true);
    EXPECT_EQ(saved[0][1].at("n"), 6);
    EXPECT_EQ(saved[0][1].at("ia"), false);

    // The particles follow the last syllable: 랜턴 ends in a consonant and takes 이, 하나 ends in a
    // vowel and takes 로. The effect text comes after a blank line.
    EXPECT_EQ(screens->boxes, (std::vector<std::string>{"랜턴이 하나로 변경되었습니다.\n\nApplied at once."}));
    EXPECT_EQ(screens->types, (std::vector<QeE_MESSAGE_BOX_TYPE>{QeE_MESSAGE_BOX_TYPE::OK}));
    EXPECT_EQ(sound->StartedEffects(), (std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::ITEM_EQUIP}));
    // The reply went through Replace: the server's own flags, the default lantern inactive again.
    EXPECT_EQ(Flags(Manager().GetInvenGoodsList(GoodsType::LANTERN)),
              (std::vector<std::pair<std::string, bool>>{
                  {"19-RED", true}, {"19-BLUE", false}, {"19-DEFAULT_LANTERN", false}}));
}

TEST_F(QeInvenManagerTest, ChangingAVoiceTouchesOnlyThatCharactersVoices)
{
    Shop({{"inven", {Owned("20-ARDEN_PIRATE", 7, false), Owned("20-BRISA_NIGHT", 8, true)}}});
    bool loaded = false;
    InvenApi::RequestInven([&](std::shared_ptr<InvenApi::InvenResult>) { loaded = true; });
    ASSERT_TRUE(PumpUntil([&] { return loaded; }));
    ASSERT_EQ(Manager().GetVoicePack(1), "Arden"); // the default voice, before the change

    Manager().OnChange(Goods(GoodsType::CHARACTER_VOICE, "ARDEN_PIRATE", 1));
    ASSERT_TRUE(PumpUntil([&] { return !screens->boxes.empty(); }));

    // Only number 7 is sent. BRISA_NIGHT is a voice too but belongs to another character, and the
    // default ARDEN_BASE is client-made.
    const nlohmann::json saved = ShopState().at("saved");
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_EQ(saved[0].size(), 1u);
    EXPECT_EQ(saved[0][0].at("n"), 7);
    // 해적 ends in a consonant other than ㄹ, so the particle here is 으로, unlike 로 in the lantern's
    // box.
    EXPECT_EQ(screens->boxes[0], "아든의 목소리가 해적으로 변경되었습니다.\n\nApplied at once.");
    EXPECT_EQ(Manager().GetVoicePack(1), "Arden_Pirate");
    EXPECT_EQ(Manager().GetVoicePack(2), "Brisa_Night");
}

TEST_F(QeInvenManagerTest, ChangingToAGoodsThePlayerLacksChangesNothingAndSendsNothing)
{
    Own({Held(GoodsType::LANTERN, "RED", 5, false), Held(GoodsType::LANTERN, "BLUE", 6, true)});
    const auto before = Flags(Manager().GetInvenGoodsList());

    Manager().OnChange(Goods(GoodsType::LANTERN, "GREEN", 1));
    Manager().OnChange(Goods(GoodsType::AVATAR, "CAT", 1)); // no goods of the kind at all
    // Gives a request or a box a few frames to appear, since the checks below are for things that
    // must not happen.
    RunFrames(3);

    EXPECT_EQ(Flags(Manager().GetInvenGoodsList()), before);
    EXPECT_TRUE(presenter->calls.empty());
    EXPECT_TRUE(screens->boxes.empty());
}

TEST_F(QeInvenManagerTest, AFailedSaveLeavesTheNewFlagsWithoutABoxOrSound)
{
    Shop({{"inven", {Owned("19-RED", 5, false), Owned("19-BLUE", 6, true)}}});
    // Makes just the save route answer with an error; the goods are then set locally with Own, so
    // no inventory request is needed.
    server().Control("POST", "game/shop/fail", {{"route", "updateActive"}, {"cod", 500}});
    Own({Held(GoodsType::LANTERN, "RED", 5, false), Held(GoodsType::LANTERN, "BLUE", 6, true)});
    sound->ClearLog();

    Manager().OnChange(Goods(GoodsType::LANTERN, "RED", 1));
    // Two calls are the loading indicator shown and hidden again, which marks the end of the
    // failed request. The extra frames would let a late box or sound show up.
    ASSERT_TRUE(PumpUntil([&] { return presenter->calls.size() == 2; }));
    RunFrames(2);

    EXPECT_EQ(presenter->calls.back(), "HideLoading");
    EXPECT_TRUE(screens->boxes.empty());
    EXPECT_TRUE(sound->StartedEffects().empty());
    // The flags were flipped before the request went out and are not rolled back when it fails; no
    // reply replaces the list either.
    EXPECT_TRUE(Manager().GetInvenGoods(GoodsType::LANTERN, "RED")->isActivated);
    EXPECT_FALSE(Manager().GetInvenGoods(GoodsType::LANTERN, "BLUE")->isActivated);
}

} // namespace
