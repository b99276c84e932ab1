// The game-ready screen's loadout panel on its shipped layouts: the booster and supply-box pickers
// with their gem checks, locks and registration into the queue's body, the mode title and
// buttons, the perk-set and potential blocks, and the two choice popups. The game clock is virtual.
#include "match/session/LobbyRoomFixture.h"
#include "model/state/ClientGoods.h"

#include "core/QeXml.h"
#include "data/GameDB.h"
#include "data/XmlTable.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/SkillDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/json/RecordWrite.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/matchmaking/GameReadyComponents.h"
#include "lobby/matchmaking/NormalMatchingModeExt.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "lobby/matchmaking/QeUIL_GameReadySetting.h"
#include "lobby/matchmaking/QeUIL_GameReadySetting_Popups.h"
#include "lobby/matchmaking/QeUIL_GameReady_Booster.h"
#include "lobby/matchmaking/QeUIL_GameReady_Perk.h"
#include "lobby/matchmaking/RoomPartComponents.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_GoodsItem.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/shop/ShopComponents.h"
#include "model/TextRows.h"
#include "model/records/BattleOptionParam.h"
#include "model/records/Character.h"
#include "model/records/UpgradeLeagueInfo.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "services/QeGameManager.h"
#include "support/BoxRecorder.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;
using Row = QeUIL_GameReady_Booster_Item;

// The one account number of the fixture: SetUp gives it to the user and to the identity, and the
// perk presets built in the tests pass it as well, so all of them belong to the same player.
constexpr int64_t kMe = 501;

// Reads a shipped layout from the source tree instead of a copy kept with the test, so renaming an
// object in the layout shows up here. An absent or malformed file makes json::parse throw, which
// stops SetUp before any panel exists.
json ContentTemplate(const std::string& name)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
    return json::parse(in);
}

// Builds one owned potential. The tests give 14090 the value 40 and expect it in the team modes
// alone, while skills given 20 are expected in the other modes too. A remainTime of 0, used for
// 6001, does not keep a skill from being shown or listed.
M::UserPotentialSkill Potential(int32_t skillId, int64_t remainTime, int32_t battleMode)
{
    M::UserPotentialSkill skill;
    skill.skillId = skillId;
    skill.remainTime = remainTime;
    skill.getBattleMode = battleMode;
    return skill;
}

// A product priced in gems. The price is a float, so a test can pass 30.7 and check how the
// fraction is handled; the amount defaults to the single piece that the pickers list.
M::Product GemProduct(const std::string& id, M::GoodsType type, const std::string& subType, float price,
                      int32_t amount = 1)
{
    M::Product product;
    product.productId = id;
    product.purchaseMethod = M::PurchaseMethod::GEM;
    product.price = price;
    product.goods = M::Goods(type, subType, amount);
    return product;
}

// A null view and a view without a list both come back as an empty vector, so a comparison fails
// on its contents instead of on a null access.
template <class T> std::vector<T*> Cells(QeUIScrollView* view)
{
    return view != nullptr ? view->GetItemList<T>().value_or(std::vector<T*>()) : std::vector<T*>();
}

// Prices are given by position, so the order of the fields matters: Prices{30, 60, 45} sets gold,
// point and exp, and leaves rank at 30 and the three boxes at 50, 50 and 40.
struct Prices
{
    float gold = 30, point = 30, exp = 30, rank = 30;
    float offensive = 50, defensive = 50, ice = 40;
};

// Each test starts on the multi-play game-ready screen with 100 gems, league FOX1 and the default
// prices. A test first changes the player, inventory or tables, then calls Choose so that the
// panel is refreshed from them, and then clicks rows or buttons and reads ticks, labels, recorded
// boxes or log lines.
class LoadoutPanelTest : public LobbyServerFixture
{
protected:
    // The order matters: component types are registered before the layouts that name them are
    // turned into objects, and the player and tables are in place before the scene changes. The
    // closing ASSERTs are fatal, so gtest skips the test body when one fails, and the tests can
    // use the panel and its four blocks without checking them again.
    void SetUp() override
    {
        EnterLobby(presenter);
        engine::RegisterAnimComponents();
        RegisterGameReadyComponents();
        RegisterRoomPartComponents();
        RegisterLobbyShellComponents();
        RegisterWidgetComponents();
        auto layouts = std::make_shared<engine::MemoryAssetSource>("loadoutLayouts");
        // Each name serves twice: ContentTemplate finds the file by it, and the bundle stores the
        // template under the same name with the .prefab ending.
        for (const char* name :
             {"UIL_GameReady", "UIL_TrainingRoom", "UIL_GameReady_SinglePlay", "UIL_GameReady_TeamRoom",
              "UIL_GameReady_Booster_Item", "UIL_GameReady_Help", "UIL_GameReadySetting_Perk_Popup",
              "UIL_GameReadySetting_Perk_Item", "UIL_GameReadySetting_Potential_Popup",
              "UIL_GameReadySetting_Potential_Item", "UIL_LobbyGlobalUI"})
            layouts->AddAsset(std::string(name) + ".prefab",
                              engine::ObjectTemplateFromJson(std::string(name) + ".prefab", ContentTemplate(name)));
        Resources().AddBundle(layouts);

        // FOX1 is a league where supply boxes are bought and rank point boosters are not listed,
        // so tests that need the other behaviour change the league before Choose. The 100 gems are
        // the limit that most of the price sums in the tests are built around.
        auto user = std::make_shared<M::User>();
        user->userNum = kMe;
        user->nickname = "Wren";
        user->gem = 100;
        user->league = M::League::FOX1;
        UserApi::UserIdentity identity;
        identity.userNum = kMe;
        QePlayerInfo::Instance().Initialize(identity, user);
        SetTables(Prices{});

        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_MultiPlay);
        ready = QeUIManager::Instance().p_gameReadyUI<QeUIL_GameReady>();
        ASSERT_NE(ready, nullptr) << logs->Text();
        panel = ready->p_gameReadySetting();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->p_booster(), nullptr);
        ASSERT_NE(panel->p_supplyBox(), nullptr);
        ASSERT_NE(panel->p_perk(), nullptr);
        ASSERT_NE(panel->p_potential(), nullptr);
    }
    // The GameDB tables are static and would outlive the fixture, so they are cleared here and the
    // next test starts from its own SetTables.
    void TearDown() override
    {
        GameDB::Clear();
        LeaveLobby();
    }
    // These managers are process-wide singletons. Dropping them keeps one test's gems, ticked
    // products, choices and scene from reaching the next; the popup manager is emptied instead of
    // being recreated.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeBroadcastManager::ResetInstanceForTests();
        QeUIPopupManager::Instance().Clear();
    }

    // Replaces the product, skill, perk and character tables as a whole, so it can be called again
    // within a test. Tests with their own prices call it before Choose, because rows already drawn
    // came from the earlier tables.
    static void SetTables(const Prices& prices)
    {
        auto products = std::make_shared<ProductDB>();
        products->products = {
            // A pack of three comes first: only single pieces are listed.
            GemProduct("booster_gold_3", M::GoodsType::BOOSTER, "GOLD", 80, 3),
            GemProduct("booster_gold", M::GoodsType::BOOSTER, "GOLD", prices.gold),
            GemProduct("booster_point", M::GoodsType::BOOSTER, "GORRINPOINT", prices.point),
            GemProduct("booster_exp", M::GoodsType::BOOSTER, "CHARACTER_EXP", prices.exp),
            GemProduct("booster_rank", M::GoodsType::BOOSTER, "RANKPOINT", prices.rank),
            GemProduct("supply_offensive", M::GoodsType::SUPPLY_BOX, "OFFENSIVE_BOX", prices.offensive),
            GemProduct("supply_defensive", M::GoodsType::SUPPLY_BOX, "DEFENSIVE_BOX", prices.defensive),
            GemProduct("ice_box", M::GoodsType::SUPPLY_BOX, "ICE_BOX", prices.ice),
        };
        GameDB::product = products;

        // The potentials used by the tests need a skill row each. id and skillId are equal here,
        // so a lookup by either one finds the same row.
        auto skills = std::make_shared<SkillDB>();
        for (int32_t id : {6001, 14050, 14090, 14200})
        {
            SkillData skill;
            skill.id = id;
            skill.skillId = id;
            skill.holder = SkillHolder::POTENTIAL;
            skills->skillData.push_back(skill);
        }
        GameDB::skill = skills;

        // The columns are id, category, level and skill. Each perk's skill differs from its id, so
        // an icon drawn from the wrong column is noticed: perk 30101 has to show SkillIcon_30120,
        // not SkillIcon_30101.
        auto perks = std::make_shared<PerkDB>();
        for (auto [id, category, level, skill] : std::vector<std::array<int32_t, 4>>{
                 {30000, 30000, 1, 7031}, {30101, 30000, 100, 30120}, {30102, 30000, 100, 30110},
                 {10000, 10000, 1, 7011}, {10101, 10000, 100, 10120}, {10102, 10000, 100, 10110}})
        {
            PerkData row;
            row.id = id;
            row.category = category;
            row.level = level;
            row.skill_id = skill;
            perks->data_list.push_back(row);
        }
        GameDB::perk = perks;

        // Grade 1 alone has data, with its gauge full at 100. The experience booster test relies
        // on both halves of this: the limit for ONE_STAR, and the lack of a row for TWO_STAR.
        QeXml xml;
        xml.LoadXml(R"(<CharacterGradeData><Grade_1 Code="1" MaxExp="100"/></CharacterGradeData>)");
        auto characters = std::make_shared<CharacterDB>();
        for (const QeXmlNode& node : xml.GetAllChildData("CharacterGradeData"))
            characters->characterGradeDatas.emplace_back(XmlRow(node, "CharacterGradeData"));
        GameDB::character = characters;
    }

    static QePlayerInfo& Player() { return QePlayerInfo::Instance(); }
    // Adds straight to the inventory list, without merging and without a redraw, so Choose has to
    // follow before a row shows the stock. The entry number is fixed at 1, which is enough because
    // no test holds more than one owned entry at a time.
    static void Own(M::GoodsType type, const std::string& subType, int32_t amount)
    {
        M::InvenGoods goods = M::ClientGoods::MakeInvenGoods(type, subType, amount);
        goods.num = 1;
        Player().p_invenManager()->GetInvenGoodsList().push_back(goods);
    }
    // The mode taken as the mode gate takes it, then the screen's refresh that shows the panel.
    void Choose(PlayMode mode)
    {
        // The mode has to be set before UpdateData, which redraws the panel for it, and the
        // zero-length step lets a frame run without moving the clock. Calling this again with the
        // same mode is still a full refresh of the pickers, but it is not a new visit to the
        // screen: for that, a test calls ready->Clear() first.
        Player().p_PlayMode = mode;
        ready->UpdateData();
        Step(0.0);
    }

    std::vector<Row*> Rows(QeUIL_GameReady_ItemPicker* picker) const { return picker->Rows(); }
    // The product row of the subtype; a missing one fails the test at once.
    Row* RowOf(QeUIL_GameReady_ItemPicker* picker, const std::string& subType) const
    {
        // The select-all row sits in the same list as the products, so it is passed over by its
        // flag and cannot be returned as a product row.
        for (Row* row : picker->Rows())
            if (row->SubType() == subType && !row->p_itemData()->isSelectableAllProduct)
                return row;
        // ADD_FAILURE records the failure but does not stop the test, and a fatal ASSERT cannot be
        // used in a function that returns a value. The throw ends the test before a null row is
        // clicked.
        ADD_FAILURE() << "no row " << subType << "\n" << logs->Text();
        throw std::runtime_error("no row " + subType);
    }
    // The label is looked up in two steps, because a row holds several objects named Label and the
    // price has one of its own. This one carries the stock, "Free" or "All", depending on the row.
    static std::string OnlyLabel(Row* row)
    {
        return row->Owner()->FindDescendant("OnlyLabel")->FindDescendant("Label")->GetComponent<engine::ui::UILabel>()->Text();
    }
    static std::string PriceLabel(Row* row)
    {
        return row->Owner()->FindDescendant("Table_Price")->FindDescendant("Label")->GetComponent<engine::ui::UILabel>()->Text();
    }
    // A name that is not found gives "(none)" instead of an empty string, so a test that expects
    // an empty label still fails when the label object itself is gone.
    static std::string LabelIn(engine::SceneObject* root, const char* name)
    {
        engine::SceneObject* found = root->FindDescendant(name);
        return found != nullptr ? found->GetComponent<engine::ui::UILabel>()->Text() : std::string("(none)");
    }
    // Counts by message text, so lock notices and other boxes recorded in the same test do not add
    // to it. The recorder keeps growing, which is why tests that loop over cases clear it first.
    size_t ShortageBoxes() const
    {
        size_t count = 0;
        for (const ApiBox& box : presenter->boxes)
            if (box.message == "보석부족")
                ++count;
        return count;
    }
    // An empty result means that no box was recorded since the last clear, and the lock test
    // relies on this for the modes where a click has to stay silent.
    std::string LastBoxMessage() const
    {
        return presenter->boxes.empty() ? std::string() : presenter->boxes.back().message;
    }

    engine::ScopedFakeServices services;
    // These rows translate a few texts into English. A text without a row comes back as its own
    // key, which is why many expectations are written as keys, such as "Skill_Name/14050" or
    // "LOBBY_START_STATUS_02".
    ScopedTextRows texts{{"보유 {0}", "Owned {0}"}, {"전체", "All"}, {"무료", "Free"},
                         {"Skill_Desc/14050", "Finds items"}, {"Skill_Cooldown/14050", "Once a match"}};
    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
    // Both pointers are borrowed from the UI manager's scene and are filled in by SetUp. They
    // remain usable after a change to another scene, and several tests read the panel from there.
    QeUIL_GameReady* ready = nullptr;
    QeUIL_GameReadySetting* panel = nullptr;
};

// ---- Pickers ----

TEST_F(LoadoutPanelTest, ASingleTickNeedsGemsForEveryRowBoughtWithIt)
{
    // One row of the table: the world before the clicks, the clicks in order, and the ticks and
    // shortage boxes expected after them.
    struct Case
    {
        const char* name;
        Prices prices;
        int32_t gems;
        bool ownGold; // a gold booster in the inventory
        std::vector<std::string> clicks;
        std::vector<bool> ticked; // gold, point, exp after the clicks
        size_t shortages;
    };
    // With 100 gems, 30 + 30 + 30 = 90 fits. At 50 each, two rows use up the 100 and the third
    // would need 150, so it is refused with one box. 60 + 45 = 105 fails although only two rows
    // are involved, while 40 + 60 = 100 passes because spending exactly the balance is allowed. In
    // the last case unticking GOLD frees 50, and 50 + 50 fits again.
    const std::vector<Case> cases{
        {"three rows of 30 within 100", {30, 30, 30}, 100, false, {"GOLD", "GORRINPOINT", "CHARACTER_EXP"},
         {true, true, true}, 0},
        {"rows of 50: the third is refused", {50, 50, 50}, 100, false, {"GOLD", "GORRINPOINT", "CHARACTER_EXP"},
         {true, true, false}, 1},
        {"an owned row costs nothing", {30, 60, 30}, 100, true, {"GOLD", "GORRINPOINT"}, {true, true, false}, 0},
        {"the ticked price counts, not the count", {30, 60, 45}, 100, false, {"GORRINPOINT", "CHARACTER_EXP"},
         {false, true, false}, 1},
        {"exactly the gems", {40, 60, 30}, 100, false, {"GOLD", "GORRINPOINT"}, {true, true, false}, 0},
        {"unticking gives the room back", {50, 50, 50}, 100, false,
         {"GOLD", "GORRINPOINT", "GOLD", "CHARACTER_EXP"}, {false, true, true}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Everything a case can change is put back before Choose. The ticks need this too: the
        // third case ends with GOLD ticked, and the fourth expects it unticked without a click on
        // it, so the refresh has to clear ticks even though the mode stays NORMAL.
        presenter->boxes.clear();
        Player().p_invenManager()->GetInvenGoodsList().clear();
        if (c.ownGold)
            Own(M::GoodsType::BOOSTER, "GOLD", 1);
        Player().p_user()->gem = c.gems;
        SetTables(c.prices);
        Choose(PlayMode::NORMAL);
        QeUIL_GameReady_Booster* booster = panel->p_booster();
        for (const std::string& subType : c.clicks)
            RowOf(booster, subType)->OnClick_Btn();
        EXPECT_EQ((std::vector<bool>{RowOf(booster, "GOLD")->IsSelected(), RowOf(booster, "GORRINPOINT")->IsSelected(),
                                     RowOf(booster, "CHARACTER_EXP")->IsSelected()}),
                  c.ticked);
        EXPECT_EQ(ShortageBoxes(), c.shortages);
    }
}

TEST_F(LoadoutPanelTest, TheShortageBoxOffersTheShopAndCancel)
{
    // 10 gems are less than the 30 that GOLD costs, so the first click is already refused.
    Player().p_user()->gem = 10;
    Choose(PlayMode::NORMAL);
    RowOf(panel->p_booster(), "GOLD")->OnClick_Btn();
    ASSERT_EQ(ShortageBoxes(), 1u);
    const ApiBox& box = presenter->boxes.back();
    EXPECT_EQ(box.kind, ApiBoxKind::YES_NO);
    EXPECT_EQ(box.title, std::optional<std::string>("알림"));
    EXPECT_EQ(box.textOK, "구매하기");
    EXPECT_EQ(box.textCancel, "취소");
    ASSERT_TRUE(box.handler);
    // SetUp does not register the shop's components, and answering OK opens the shop, so they have
    // to be known before the handler runs.
    RegisterShopComponents();
    box.handler(ApiBoxAnswer::OK);
    Step(0.0);
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Shop) << logs->Text();
    EXPECT_EQ(QeUIManager::Instance().p_curUIPart(), QeE_UI_PART::L_Shop_IAP) << "the gem tab";
    // Going to the shop does not complete the refused click: the row stays unticked, and the
    // player has to tick it again after buying gems.
    EXPECT_FALSE(RowOf(panel->p_booster(), "GOLD")->IsSelected());
}

TEST_F(LoadoutPanelTest, SelectAllShortOfGemsTicksOnlyTheOwnedRows)
{
    // The three owned pieces make GOLD free to tick. The other two rows cost 60 + 60 = 120, more
    // than the 100 gems, so select-all cannot afford its whole list.
    Own(M::GoodsType::BOOSTER, "GOLD", 3);
    SetTables(Prices{30, 60, 60});
    Choose(PlayMode::NORMAL);
    QeUIL_GameReady_Booster* booster = panel->p_booster();
    Row* gold = RowOf(booster, "GOLD");
    EXPECT_EQ(gold->p_stateType(), Row::QeE_STATE_TYPE::HasInven);
    EXPECT_EQ(OnlyLabel(gold), "Owned 3");
    EXPECT_EQ(PriceLabel(RowOf(booster, "GORRINPOINT")), "60");

    // One click on select-all gives one shortage box, not one for each row that cannot be bought.
    // The owned row is still ticked, and its label falls from 3 to 2 because it counts the piece
    // this match would use.
    booster->SelectAllRow()->OnClick_Btn();
    EXPECT_EQ(ShortageBoxes(), 1u);
    EXPECT_TRUE(gold->IsSelected());
    EXPECT_EQ(OnlyLabel(gold), "Owned 2") << "the stock left after this match";
    EXPECT_FALSE(RowOf(booster, "GORRINPOINT")->IsSelected());
    EXPECT_FALSE(RowOf(booster, "CHARACTER_EXP")->IsSelected());
    EXPECT_FALSE(booster->SelectAllRow()->IsSelected());

    // Enough gems: everything ticks; the select-all row again unticks everything.
    Player().p_user()->gem = 120;
    // 120 gems match the 120 needed exactly. GOLD is already ticked from the earlier attempt and
    // must stay ticked, since this click completes the list instead of reversing each row.
    booster->SelectAllRow()->OnClick_Btn();
    for (Row* row : booster->Rows())
        EXPECT_TRUE(row->IsSelected()) << row->SubType();
    booster->SelectAllRow()->OnClick_Btn();
    for (Row* row : booster->Rows())
        EXPECT_FALSE(row->IsSelected()) << row->SubType();
    EXPECT_EQ(OnlyLabel(gold), "Owned 3");

    // Unticking one row unticks the select-all row.
    booster->SelectAllRow()->OnClick_Btn();
    // The select-all row stands for "every row is ticked", so it has to drop as soon as one row
    // does, without touching the others.
    RowOf(booster, "GORRINPOINT")->OnClick_Btn();
    EXPECT_FALSE(booster->SelectAllRow()->IsSelected());
    EXPECT_TRUE(gold->IsSelected());
}

TEST_F(LoadoutPanelTest, HerbivoreLeaguesListRankPointsAndGetFreeBoxes)
{
    // With no gems at all, any box that went through the gem check would be refused, so the ticks
    // below show that the check is left out for free boxes.
    Player().p_user()->league = M::League::MOUSE1;
    Player().p_user()->gem = 0;
    Choose(PlayMode::NORMAL);
    std::vector<std::string> boosters;
    for (Row* row : panel->p_booster()->Rows())
        boosters.push_back(row->p_itemData()->isSelectableAllProduct ? "all" : row->SubType());
    // The list order is part of the expectation: select-all first, then the boosters, with rank
    // points last.
    EXPECT_EQ(boosters, (std::vector<std::string>{"all", "GOLD", "GORRINPOINT", "CHARACTER_EXP", "RANKPOINT"}));

    QeUIL_GameReady_SupplyBox* boxes = panel->p_supplyBox();
    ASSERT_EQ(boxes->Rows().size(), 4u);
    EXPECT_EQ(OnlyLabel(boxes->SelectAllRow()), "All");
    for (const char* subType : {"OFFENSIVE_BOX", "DEFENSIVE_BOX", "ICE_BOX"})
        EXPECT_EQ(OnlyLabel(RowOf(boxes, subType)), "Free") << subType;

    boxes->SelectAllRow()->OnClick_Btn();
    for (Row* row : boxes->Rows())
        EXPECT_TRUE(row->IsSelected());
    EXPECT_EQ(ShortageBoxes(), 0u) << "free boxes take no gem check";
    // Registration writes the product ids of the ticked rows in row order. The select-all row is
    // ticked as well but has no product, so three ids come out of four rows.
    boxes->RegisterSupplyBoxs();
    EXPECT_EQ(Player().p_SupplyIdList,
              (std::optional<std::vector<std::string>>{{"supply_offensive", "supply_defensive", "ice_box"}}));

    // One unticked: the select-all row ticks everything again rather than unticking.
    RowOf(boxes, "ICE_BOX")->OnClick_Btn();
    EXPECT_FALSE(boxes->SelectAllRow()->IsSelected());
    boxes->SelectAllRow()->OnClick_Btn();
    EXPECT_TRUE(RowOf(boxes, "ICE_BOX")->IsSelected());
    boxes->SelectAllRow()->OnClick_Btn();
    EXPECT_FALSE(RowOf(boxes, "ICE_BOX")->IsSelected());

    // A carnivore league: boxes are bought.
    Player().p_user()->league = M::League::FOX1;
    Choose(PlayMode::NORMAL);
    EXPECT_EQ(RowOf(panel->p_supplyBox(), "ICE_BOX")->p_stateType(), Row::QeE_STATE_TYPE::Purchase);
    EXPECT_EQ(panel->p_booster()->Rows().size(), 4u) << "no rank points outside the herbivore leagues";
}

TEST_F(LoadoutPanelTest, TheLocksFollowTheMode)
{
    // An empty boosterLockBox means that the booster's lock button shows nothing in that mode. The
    // two pickers lock independently: TEAM locks the boxes alone, HIDDEN and AI the boosters
    // alone.
    struct Case
    {
        PlayMode mode;
        bool boosterLocked;
        bool supplyLocked;
        std::string boosterLockBox;
    };
    const std::vector<Case> cases{
        {PlayMode::NORMAL, false, false, ""},
        {PlayMode::RANK, false, false, ""},
        {PlayMode::TEAM, false, true, ""},
        {PlayMode::TEAM_PRIVATE, true, true, "LOBBY_START_READY_PRIVATE_SP_BOOSTER"},
        {PlayMode::HIDDEN, true, false, "LOBBY_START_READY_PRIVATE_SP_BOOSTER"},
        {PlayMode::AI, true, false, "LOBBY_START_READY_SINGLE_SP_BOOSTER"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine::Enum<PlayMode>::Name(c.mode));
        presenter->boxes.clear();
        Choose(c.mode);
        EXPECT_EQ(panel->p_booster()->IsLocked(), c.boosterLocked);
        EXPECT_EQ(panel->p_supplyBox()->IsLocked(), c.supplyLocked);
        panel->p_booster()->OnClick_Btn_Lock();
        EXPECT_EQ(LastBoxMessage(), c.boosterLockBox);
        // Under the lock nothing is ticked.
        RowOf(panel->p_booster(), "GOLD")->OnClick_Btn();
        EXPECT_EQ(RowOf(panel->p_booster(), "GOLD")->IsSelected(), !c.boosterLocked);
    }
    // The loop ends in AI, where the supply boxes are not locked, and the notice is still
    // expected. This button therefore answers without regard to the lock there, unlike the
    // booster's, which stays silent when unlocked.
    presenter->boxes.clear();
    panel->p_supplyBox()->OnClick_Btn_Lock();
    EXPECT_EQ(LastBoxMessage(), "LOBBY_START_READY_TEAM_SP_SUPPLYBOX");
}

TEST_F(LoadoutPanelTest, TheExperienceBoosterStaysOffWhenTheGaugeIsFull)
{
    // ONE_STAR uses the grade row with a limit of 100, and 100 points reach it exactly, so the
    // gauge counts as full at the limit and not just beyond it.
    M::Character character;
    character.characterGrade = M::CharacterGrade::ONE_STAR;
    character.enhanceExp = 100;
    Player().p_enterCharacter = character;
    // 1000 gems rule out a gem shortage, so the refusal below can only come from the full gauge.
    Player().p_user()->gem = 1000;
    Choose(PlayMode::NORMAL);
    QeUIL_GameReady_Booster* booster = panel->p_booster();
    EXPECT_TRUE(booster->IsMaxExp());
    RowOf(booster, "CHARACTER_EXP")->OnClick_Btn();
    EXPECT_EQ(LastBoxMessage(), "적응도 게이지가 가득 찼습니다.");
    EXPECT_FALSE(RowOf(booster, "CHARACTER_EXP")->IsSelected());
    booster->SelectAllRow()->OnClick_Btn();
    EXPECT_TRUE(RowOf(booster, "GOLD")->IsSelected());
    EXPECT_FALSE(RowOf(booster, "CHARACTER_EXP")->IsSelected()) << "select-all skips it";

    // No Choose is called here: IsMaxExp looks at the entered character on each call, so a change
    // in the character counts at once.
    Player().p_enterCharacter->enhanceExp = 99;
    EXPECT_FALSE(booster->IsMaxExp());
    Player().p_enterCharacter->characterGrade = M::CharacterGrade::TWO_STAR;
    Player().p_enterCharacter->enhanceExp = 100000;
    EXPECT_FALSE(booster->IsMaxExp()) << "a grade without data is never full";
}

TEST_F(LoadoutPanelTest, TheTicksReachTheQueuesBodyAndAModeChangeClearsThem)
{
    // GOLD is owned and CHARACTER_EXP is not, so the same ticked list has to split into goods
    // taken from the inventory and products to buy.
    Own(M::GoodsType::BOOSTER, "GOLD", 2);
    Player().p_user()->gem = 500;
    Choose(PlayMode::NORMAL);
    RowOf(panel->p_booster(), "GOLD")->OnClick_Btn();
    RowOf(panel->p_booster(), "CHARACTER_EXP")->OnClick_Btn();
    RowOf(panel->p_supplyBox(), "ICE_BOX")->OnClick_Btn();
    // Ticks live in the rows until they are registered. Both calls have to come before
    // GetBattleOption, which builds the body from the lists kept in the player info.
    panel->p_booster()->RegisterBoosters();
    panel->p_supplyBox()->RegisterSupplyBoxs();
    EXPECT_EQ(Player().p_BoosterIdList,
              (std::optional<std::vector<std::string>>{{"booster_gold", "booster_exp"}}));
    EXPECT_EQ(Player().p_SupplyIdList, (std::optional<std::vector<std::string>>{{"ice_box"}}));

    const auto option = QeNetworkManager::Instance().GetBattleOption();
    ASSERT_TRUE(option.has_value());
    // Written to text and parsed again, so the checks run on the field names and values that the
    // queue would be sent rather than on the record's members.
    const json body = json::parse(engine::json::WriteText(*option));
    std::vector<std::string> bought;
    // The bought products come with the supply box first and the booster after it, the reverse of
    // the registration order. booster_gold is in the registered list but not here, because the
    // owned piece covers it.
    for (const json& product : body.at("pds"))
        bought.push_back(product.at("pid").get<std::string>());
    EXPECT_EQ(bought, (std::vector<std::string>{"ice_box", "booster_exp"})) << body.dump();
    ASSERT_EQ(body.at("gsl").size(), 1u) << "the owned booster is sent as goods";
    EXPECT_EQ(body.at("gsl")[0].at("c"), "8-GOLD");

    // Another mode choice empties both lists and every tick.
    Choose(PlayMode::HIDDEN);
    // The lists are expected to be present and empty, which is different from having no value at
    // all.
    EXPECT_EQ(Player().p_BoosterIdList, (std::optional<std::vector<std::string>>{std::vector<std::string>{}}));
    EXPECT_EQ(Player().p_SupplyIdList, (std::optional<std::vector<std::string>>{std::vector<std::string>{}}));
    for (Row* row : panel->p_supplyBox()->Rows())
        EXPECT_FALSE(row->IsSelected());
}

TEST_F(LoadoutPanelTest, AMissingProductLeavesItsRowOut)
{
    auto products = std::make_shared<ProductDB>();
    // With GOLD as the sole product, the booster list is select-all plus one row and the supply
    // list is select-all alone. Each subtype without a product is logged and skipped, and the rest
    // of the list is still built.
    products->products = {GemProduct("booster_gold", M::GoodsType::BOOSTER, "GOLD", 30)};
    GameDB::product = products;
    Choose(PlayMode::NORMAL);
    ASSERT_EQ(panel->p_booster()->Rows().size(), 2u);
    EXPECT_EQ(panel->p_supplyBox()->Rows().size(), 1u) << "the select-all row alone";
    EXPECT_TRUE(logs->Contains("no product for 8-GORRINPOINT"));
    // The rows kept from the longer list are not registered.
    panel->p_supplyBox()->SelectAllRow()->OnClick_Btn();
    panel->p_supplyBox()->RegisterSupplyBoxs();
    EXPECT_TRUE(Player().p_SupplyIdList->empty());
}

TEST_F(LoadoutPanelTest, TheGemCounterPreviewsTheSpending)
{
    auto* overlay = QeUIManager::Instance().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
    ASSERT_NE(overlay, nullptr) << logs->Text();
    overlay->Show(true);
    QeUIL_LobbyGlobalUI_NaviBar* bar = overlay->p_lobbyNaviBar();
    ASSERT_NE(bar, nullptr);
    // The bar is told which scene it serves, because it is shown here after the screen was already
    // open and its goods cells depend on the scene.
    bar->ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_MultiPlay);
    // Finds the gem cell among the goods cells, some of which may be null. The fallback is a value
    // that no expectation uses, so a bar without a gem cell cannot pass for a change of 0.
    auto gemChange = [bar]
    {
        for (const auto& cell : bar->p_listGoods())
            if (cell && cell->p_type() == QeUIL_LobbyGlobalUI_NaviBar::GoodsType::Gem)
                return cell->p_changedGoodsCount();
        return -99999;
    };
    // GORRINPOINT is owned, so its price of 60 must not appear in any sum. The fraction on GOLD
    // shows which way the price goes to whole gems: 30.7 has to become 30, where rounding would
    // give 31.
    Own(M::GoodsType::BOOSTER, "GORRINPOINT", 1);
    SetTables(Prices{30.7f, 60, 45});
    Choose(PlayMode::NORMAL);
    EXPECT_EQ(gemChange(), 0);
    RowOf(panel->p_booster(), "GOLD")->OnClick_Btn();
    EXPECT_EQ(gemChange(), -30) << "the price in whole gems";
    RowOf(panel->p_booster(), "GORRINPOINT")->OnClick_Btn();
    EXPECT_EQ(gemChange(), -30) << "an owned row costs nothing";
    // Unticking everything gives back only what was ticked.
    panel->p_booster()->SelectAllRow()->OnClick_Btn();
    // GOLD and GORRINPOINT are already ticked, so select-all adds only CHARACTER_EXP: 30 + 45 =
    // 75. Charging GOLD again would give 105. The second click returns the whole 75 and ends at 0.
    EXPECT_EQ(gemChange(), -75);
    panel->p_booster()->SelectAllRow()->OnClick_Btn();
    EXPECT_EQ(gemChange(), 0);
    RowOf(panel->p_booster(), "GOLD")->OnClick_Btn();
    // GOLD is left ticked on purpose, so the refresh has a pending 30 to drop from the preview.
    Choose(PlayMode::RANK);
    EXPECT_EQ(gemChange(), 0) << "the refresh shows the account again";
}

// ---- Panel ----

TEST_F(LoadoutPanelTest, TheTitleAndButtonsFollowTheMode)
{
    // The help button belongs to the two team modes and the tip button to NORMAL; the remaining
    // modes show neither.
    struct Case
    {
        PlayMode mode;
        bool help;
        bool tip;
        const char* title;
    };
    const std::vector<Case> cases{
        {PlayMode::HIDDEN, false, false, "LOBBY_START_STATUS_03"},
        {PlayMode::AI, false, false, "LOBBY_START_STATUS_06"},
        {PlayMode::NORMAL, false, true, "LOBBY_START_STATUS_02"},
        {PlayMode::RANK, false, false, "LOBBY_START_STATUS_01"},
        {PlayMode::TEAM, true, false, "LOBBY_START_STATUS_04"},
        {PlayMode::TEAM_PRIVATE, true, false, "LOBBY_START_STATUS_05"},
    };
    engine::SceneObject* title = panel->Owner()->FindDescendant("Title");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine::Enum<PlayMode>::Name(c.mode));
        Choose(c.mode);
        EXPECT_EQ(panel->p_helpBtnObj()->ActiveSelf(), c.help);
        EXPECT_EQ(panel->p_tipBtnObj()->ActiveSelf(), c.tip);
        EXPECT_EQ(LabelIn(title, "Label_Title"), c.title);
    }

    // A promotion series: the division title from league 45, the previous title from league 33.
    Player().p_upgradeLeagueInfo = M::UpgradeLeagueInfo{};
    Player().p_user()->league = M::League::BEAR1;
    Choose(PlayMode::RANK);
    EXPECT_EQ(LabelIn(title, "Label_Title"), "Promotion_System_Division_Dragon");
    // NORMAL puts its own title, LOBBY_START_STATUS_02, on the label first. The RANK refresh for
    // league 33 then leaves that text standing, which is what the last check reads; without this
    // step the Dragon title would still be there.
    Choose(PlayMode::NORMAL);
    Player().p_user()->league = static_cast<M::League>(33);
    Choose(PlayMode::RANK);
    EXPECT_EQ(LabelIn(title, "Label_Title"), "LOBBY_START_STATUS_02");
}

TEST_F(LoadoutPanelTest, ThePotentialBlockStartsFromTheActivatedOne)
{
    // The activated potential, 14090, is usable in the team modes but not in NORMAL or RANK. There
    // the block has to fall back to 6001, the other owned one.
    Player().p_potentialList = std::vector<M::UserPotentialSkill>{Potential(6001, 0, 20), Potential(14090, 3600000, 40)};
    Player().p_user()->activatedPotentialSkillId = 14090;
    struct Case
    {
        PlayMode mode;
        int32_t shown;
    };
    for (const Case& c : {Case{PlayMode::NORMAL, 6001}, Case{PlayMode::TEAM, 14090}, Case{PlayMode::TEAM_PRIVATE, 14090},
                          Case{PlayMode::RANK, 6001}})
    {
        SCOPED_TRACE(engine::Enum<PlayMode>::Name(c.mode));
        // Clear ends the visit, so the next refresh picks the starting potential anew. Without it
        // the first case's 6001 would be kept and the TEAM case would never reach 14090.
        ready->Clear();
        Choose(c.mode);
        EXPECT_EQ(Player().p_selectPotentialSkillId, c.shown);
        EXPECT_EQ(LabelIn(panel->p_potential()->Owner(), "Label_Name"), "Skill_Name/" + std::to_string(c.shown));
    }
    // A choice made while the panel shows stays through a refresh of the same visit.
    Player().p_selectPotentialSkillId = 14050;
    Choose(PlayMode::TEAM);
    EXPECT_EQ(Player().p_selectPotentialSkillId, 14050);
}

TEST_F(LoadoutPanelTest, ThePerkBlockShowsTheActivatedSet)
{
    // A preset carries its number, owner, name and three perks, the first being the main one. The
    // second preset is the activated one, so taking the first in the list would fail.
    Player().p_perkPresetList = std::vector<PerkApi::PerkPreset>{PerkApi::PerkPreset(1, kMe, "A", 10000, 10101, 10102),
                                                                 PerkApi::PerkPreset(2, kMe, "B", 30000, 30101, 30102)};
    (*Player().p_perkPresetList)[1].activated = true;
    Choose(PlayMode::NORMAL);
    ASSERT_TRUE(Player().p_selectPerkPreset().has_value());
    EXPECT_EQ(Player().p_selectPerkPreset()->num, 2);
    EXPECT_EQ(Player().p_perkList(), (std::vector<int32_t>{30000, 30101, 30102}));
    engine::SceneObject* block = panel->p_perk()->Owner();
    // The first small tab shows the preset's second perk: 30101 leads to skill 30120 in the perk
    // table, and the icon is named after that skill.
    EXPECT_EQ(block->FindDescendant("Tab_Perk_Normal_01")->GetComponent<engine::ui::UISprite>()->SpriteName(),
              "SkillIcon_30120");
    EXPECT_EQ(LabelIn(block, "Label_Name"), "Research_Perk_3_Specialty_Title");

    // No activated set: the previous choice stays.
    (*Player().p_perkPresetList)[1].activated = false;
    // Clear starts a new visit, as it does for the potential, but the perk choice is kept when no
    // preset is activated to replace it.
    ready->Clear();
    Choose(PlayMode::NORMAL);
    EXPECT_EQ(Player().p_selectPerkPreset()->num, 2);
}

// ---- Choice popups ----

TEST_F(LoadoutPanelTest, ThePotentialPopupListsWhatTheModeTakesBySkillId)
{
    // The owned list is deliberately out of order, so the expected ascending ids show that the
    // popup sorts. 14090 is left out for NORMAL and takes its place between 14050 and 14200 for
    // TEAM_PRIVATE.
    Player().p_potentialList = std::vector<M::UserPotentialSkill>{
        Potential(14200, 1000, 20), Potential(14090, 1000, 40), Potential(6001, 0, 20), Potential(14050, 1000, 20)};
    Player().p_user()->activatedPotentialSkillId = 6001;
    struct Case
    {
        PlayMode mode;
        std::vector<int32_t> listed;
    };
    for (const Case& c : {Case{PlayMode::NORMAL, {6001, 14050, 14200}}, Case{PlayMode::TEAM_PRIVATE, {6001, 14050, 14090, 14200}}})
    {
        SCOPED_TRACE(engine::Enum<PlayMode>::Name(c.mode));
        Choose(c.mode);
        panel->p_potential()->OnClick_Btn_Change();
        auto* popup = QeUIPopupManager::Instance().p_gameReadySettingPotential();
        ASSERT_NE(popup, nullptr) << logs->Text();
        std::vector<int32_t> listed;
        // Inactive cells are skipped because the view can hold cells that the current list does
        // not use; what counts is what the player sees.
        for (auto* cell : Cells<QeUIL_GameReadySetting_Potential_Item>(popup->p_scrollView()))
            if (cell->Owner()->ActiveSelf())
                listed.push_back(cell->p_potential()->skillId);
        EXPECT_EQ(listed, c.listed);
        popup->Close();
    }

    // A choice marks the new cell, keeps the popup open and redraws the panel's block.
    panel->p_potential()->OnClick_Btn_Change();
    auto* popup = QeUIPopupManager::Instance().p_gameReadySettingPotential();
    auto cells = Cells<QeUIL_GameReadySetting_Potential_Item>(popup->p_scrollView());
    EXPECT_TRUE(cells[0]->IsSelected());
    cells[1]->OnClick_Btn();
    EXPECT_EQ(Player().p_selectPotentialSkillId, 14050);
    EXPECT_FALSE(cells[0]->IsSelected());
    EXPECT_TRUE(cells[1]->IsSelected());
    EXPECT_TRUE(popup->Owner()->ActiveSelf());
    EXPECT_EQ(LabelIn(popup->Owner(), "Label_Desc"), "Finds items\nOnce a match");
    EXPECT_EQ(LabelIn(panel->p_potential()->Owner(), "Label_Name"), "Skill_Name/14050");
}

TEST_F(LoadoutPanelTest, APerkSetChoiceRedrawsTheShownScreensPanel)
{
    // The first preset is activated, so choosing the second is a real change in the popup, in the
    // player's perk list and in the panel.
    Player().p_perkPresetList = std::vector<PerkApi::PerkPreset>{PerkApi::PerkPreset(1, kMe, "A", 10000, 10101, 10102),
                                                                 PerkApi::PerkPreset(2, kMe, "B", 30000, 30101, 30102)};
    (*Player().p_perkPresetList)[0].activated = true;
    Choose(PlayMode::NORMAL);
    panel->p_perk()->OnClick_Btn_Change();
    auto* popup = QeUIPopupManager::Instance().p_gameReadySettingPerk();
    ASSERT_NE(popup, nullptr) << logs->Text();
    auto cells = Cells<QeUIL_GameReadySetting_Perk_Item>(popup->p_scrollView());
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(cells[0]->IsSelected());
    EXPECT_FALSE(cells[1]->IsSelected());
    EXPECT_EQ(LabelIn(cells[1]->Owner(), "Label_Name"), "B");

    // One click has three effects: it stores the preset as the player's perk list, closes the
    // popup, unlike a click in the potential popup, and redraws the block of the screen behind it.
    cells[1]->OnClick_Btn();
    EXPECT_FALSE(popup->Owner()->ActiveSelf() && QeUIPopupManager::Instance().GetActivePopup())
        << "the choice closes the popup";
    EXPECT_EQ(Player().p_perkList(), (std::vector<int32_t>{30000, 30101, 30102}));
    // The second small tab shows the preset's third perk: 30102 leads to skill 30110.
    EXPECT_EQ(panel->p_perk()->Owner()->FindDescendant("Tab_Perk_Normal_02")->GetComponent<engine::ui::UISprite>()->SpriteName(),
              "SkillIcon_30110");
}

TEST_F(LoadoutPanelTest, TheTournamentBranchFindsNoScreenAndLogs)
{
    // Choose is never called in this test, so the game-ready panel has not been filled with a perk
    // set. That is what makes its empty label a usable sign at the end.
    Player().p_perkPresetList = std::vector<PerkApi::PerkPreset>{PerkApi::PerkPreset(1, kMe, "A", 10000, 10101, 10102)};
    Player().p_selectPotentialSkillId = 6001;
    // A bare stand-in for the tournament screen, which has no loadout panel yet.
    AddTemplate("UIL_TournamentStandIn.prefab", {{"components", {{{"type", "QeUIScene"}}}}});
    QeUIManager::Instance().RegisterSceneUI<QeUIScene>(QeE_UI_SCENE::L_Tournament, "UIL_TournamentStandIn");
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Tournament);
    Step(0.0);
    ASSERT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Tournament) << logs->Text();
    // The list is copied before Apply, so the comparison shows that the branch without a panel
    // changes nothing besides writing the log line.
    const auto before = Player().p_perkList();
    loadout_choice::Apply(loadout_choice::Path::Perk);
    EXPECT_TRUE(logs->Contains("has no loadout panel to redraw"));
    EXPECT_EQ(Player().p_perkList(), before);
    // The game-ready screen's panel is not the one redrawn.
    EXPECT_EQ(LabelIn(panel->p_perk()->Owner(), "Label_Name"), "");
}

TEST_F(LoadoutPanelTest, TheWaitingRoomResendNeedsTheEnteredSkin)
{
    // The character is entered and names skin type 101, but the test gives the player no such
    // skin. The resend therefore gets past the character and stops at the skin.
    M::Character character;
    character.characterClass = 1;
    character.activeCharacterSkinType = 101;
    Player().p_enterCharacter = character;
    AddTemplate("UIL_WaitingStandIn.prefab", {{"components", {{{"type", "QeUIScene"}}}}});
    QeUIManager::Instance().RegisterSceneUI<QeUIScene>(QeE_UI_SCENE::L_GameWaiting, "UIL_WaitingStandIn");
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameWaiting);
    Step(0.0);
    ASSERT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_GameWaiting) << logs->Text();
    // Both paths go through the same check. The path decides which class name the log line starts
    // with, so each one is checked for its own text.
    loadout_choice::Apply(loadout_choice::Path::Potential);
    EXPECT_TRUE(logs->Contains("[QeUIL_GameReadySetting_Potential_Item.OnClick_Btn] enter character skin is null"));
    loadout_choice::Apply(loadout_choice::Path::Perk);
    EXPECT_TRUE(logs->Contains("[QeUIL_GameReadySetting_Perk_Item.OnClick_Btn] enter character skin is null"));
}

} // namespace

namespace
{

// Clicking the tip button for league 8 has to show the name, mode description and league
// description of Normal3, put together in the tooltip's message label.
TEST_F(LoadoutPanelTest, TheTipNamesTheLastNormalTierOfTheLeague)
{
    RegisterOverlayComponents();
    // A hand-built tooltip with just the objects needed here: a box, a table and the two labels.
    // Names and nesting matter, since the message is read back by the name Label_Message.
    const json box{{"components", {{{"type", "UIPanel"}}, {{"type", "QeUIG_ToolTipBox"}}}},
                 {"children",
                  {{{"name", "Box"},
                    {"components", {{{"type", "UISprite"}}}},
                    {"children",
                     {{{"name", "Table"},
                       {"components", {{{"type", "UITable"}}}},
                       {"children",
                        {{{"name", "Label_TitleMessage"}, {"components", {{{"type", "UILabel"}}}}},
                         {{"name", "Label_Message"}, {"components", {{{"type", "UILabel"}}}}}}}}}}}}}};
    auto bundle = std::make_shared<engine::MemoryAssetSource>("tooltip");
    bundle->AddAsset("UIG_TooltipBox.prefab", engine::ObjectTemplateFromJson("UIG_TooltipBox.prefab", box));
    // The overlay components are registered and the bundle is added before the click, because the
    // tooltip box is created from this template when the tip is first asked for.
    Resources().AddBundle(bundle);
    Player().p_user()->league = static_cast<M::League>(8);
    Choose(PlayMode::NORMAL);
    ASSERT_TRUE(panel->p_tipBtnObj()->ActiveSelf());
    panel->OnClick_Btn_Tip();
    auto* tooltip = QeUIManager::Instance().p_tooltipBox();
    ASSERT_NE(tooltip, nullptr) << logs->Text();
    const std::string shown = LabelIn(tooltip->Owner(), "Label_Message");
    const std::string expected = engine::Format("{0}: {1}\n[4BAFEFFF]{2}[-]",
                                                NormalMatchingModeExt::GetName(M::NormalMatchingMode::Normal3),
                                                NormalMatchingModeExt::GetModeDesc(M::NormalMatchingMode::Normal3),
                                                NormalMatchingModeExt::GetLeagueDesc(M::NormalMatchingMode::Normal3));
    EXPECT_EQ(shown, expected);
    // Guards the check above. If both tiers produced the same text, the tooltip could name the
    // wrong one and still match, so the Normal2 text has to differ.
    EXPECT_NE(expected, engine::Format("{0}: {1}\n[4BAFEFFF]{2}[-]",
                                       NormalMatchingModeExt::GetName(M::NormalMatchingMode::Normal2),
                                       NormalMatchingModeExt::GetModeDesc(M::NormalMatchingMode::Normal2),
                                       NormalMatchingModeExt::GetLeagueDesc(M::NormalMatchingMode::Normal2)))
        << "the two tiers read apart";
}

} // namespace

namespace
{

// The popup is opened from the supply box picker, yet it has to explain all four boosters and all
// three boxes, so its contents do not depend on which picker asked.
TEST_F(LoadoutPanelTest, TheHelpPopupExplainsTheSevenKinds)
{
    Choose(PlayMode::NORMAL);
    panel->p_supplyBox()->OnClick_Btn_Help();
    auto* help = QeUIPopupManager::Instance().p_gameReadyHelp();
    ASSERT_NE(help, nullptr) << logs->Text();
    EXPECT_TRUE(help->Owner()->ActiveSelf());
    engine::SceneObject* root = help->Owner();
    EXPECT_EQ(root->FindDescendant("Label_Title")->GetComponent<engine::ui::UILabel>()->Text(),
              "LOBBY_START_READY_HELP_TITLE_01");
    // Each pair joins an object name in the layout to the goods key of its texts. The two do not
    // follow one pattern, for example Item_SupplyBox_A stands for OFFENSIVE_BOX, so the pairs are
    // spelled out.
    const std::pair<const char*, const char*> entries[] = {
        {"Item_Booster_Gold", "BOOSTER/GOLD"},
        {"Item_Booster_Exp", "BOOSTER/CHARACTER_EXP"},
        {"Item_Booster_GorrinPoint", "BOOSTER/GORRINPOINT"},
        {"Item_Booster_RankPoint", "BOOSTER/RANKPOINT"},
        {"Item_SupplyBox_A", "SUPPLY_BOX/OFFENSIVE_BOX"},
        {"Item_SupplyBox_D", "SUPPLY_BOX/DEFENSIVE_BOX"},
        {"Item_SupplyBox_IceBox", "SUPPLY_BOX/ICE_BOX"},
    };
    for (const auto& [name, goods] : entries)
    {
        // Label_Title also exists at the popup's top level, so each entry's labels are looked up
        // inside that entry. The texts have no rows in this fixture and come back as their keys.
        engine::SceneObject* entry = root->FindDescendant(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(LabelIn(entry, "Label_Title"), std::string("GoodsName/") + goods);
        EXPECT_EQ(LabelIn(entry, "Label_Info"), std::string("GoodsDesc/") + goods);
    }
    EXPECT_FALSE(help->_OnBack()) << "the back key closes it";
}

} // namespace
