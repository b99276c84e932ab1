// The item popup on its shipped template: titles and buttons per type and mode, the dispatch,
// the use refusals in order, the guards of a request in flight, auto-abandon and bad input.
#include "ItemPopupFixture.h"
#include "data/lookups/FieldCharacterLookups.h"

#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/Ingame.h"
#include "services/QeGameManager.h"

#include <gtest/gtest.h>

namespace
{

using match_test::ItemPopupFixture;
namespace M = Varnholt::Model;
using Status = Ingame_ItemPopup::Status;
using Type = Ingame_ItemPopup::PopupType;

// Checks the popup's titles, buttons, tags and refusals, and the requests its actions send to the
// test server. A test usually sets up the player and mode first, since the popup reads them while
// it is being filled, then sets the item and the buttons, opens the popup and presses a slot
// through OnClickExcute. The status links the steps: CALL marks a request in flight and blocks
// most actions, and a refusal returns to OPENED. Requests are read back with ParamsOf, and a check
// that nothing was sent comes after the test has let time or messages pass. Tests that need more
// than code, type and grade replace the whole item table.
constexpr int32_t kSword = 21001;
constexpr int32_t kBread = 31001;
constexpr int32_t kWater = 32001;
constexpr int32_t kArrows = 41001;
constexpr int32_t kTrap = 51001;
constexpr int32_t kStone = 61001;
constexpr int32_t kSilencer = 53001;
constexpr int32_t kLaptop = 53009;
constexpr int32_t kPole = 53011;

class ItemPopupTest : public ItemPopupFixture
{
protected:
    void SetUp() override
    {
        ItemPopupFixture::SetUp();
        // The rows cover the item types whose first button differs. Three special items are needed
        // because the silencer, the laptop and the fishing pole each have a rule of their own,
        // which the shared type cannot tell apart.
        UseItems({{kSword, ItemType::WEAPON, ItemGrade::RARE},
                  {kBread, ItemType::HEALTH_FOOD, ItemGrade::COMMON},
                  {kWater, ItemType::STAMINA_FOOD, ItemGrade::COMMON},
                  {kArrows, ItemType::AMMO, ItemGrade::COMMON},
                  {kTrap, ItemType::TRAP, ItemGrade::COMMON},
                  {kStone, ItemType::MATERIAL, ItemGrade::COMMON},
                  {kSilencer, ItemType::SPECIAL, ItemGrade::RARE},
                  {kLaptop, ItemType::SPECIAL, ItemGrade::RARE},
                  {kPole, ItemType::SPECIAL, ItemGrade::RARE}});
    }
    static M::FieldItem Item(const std::string& code, int32_t item)
    {
        M::FieldItem made;
        made.fieldItemCode = code;
        made.item = item;
        return made;
    }
    // Fills and opens the popup as the inventory tap does.
    void OpenInventory(const M::FieldItem& item)
    {
        popup->SetItemBasic(item, true);
        popup->SetItemBtnStatus(Type::Inventory, item);
        popup->openPopup();
        Step(0.0);
    }
    void OpenFind(const std::vector<M::FieldItem>& items)
    {
        // One item gives the single-find type, and so would an empty list; two or more give the
        // multiple-find type, whatever the items are.
        popup->SetItemBtnStatus(items.size() > 1 ? Type::FindMultipleItem : Type::FindItem, std::nullopt);
        popup->SetItems(items, false);
        popup->openPopup();
        Step(0.0);
    }
    // Starts the match data afresh with an empty bag of the usual size. Call it before filling the
    // popup, because the buttons depend on the mode and, for the laptop, on the character class.
    void UseMode(PlayMode mode, int32_t characterClass = 0)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.fieldType = kStartArea;
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        me.characterClass = characterClass;
        M::Inventory bag;
        bag.capacity = Ingame_Basic::maxInventoryCount;
        me.inventory = bag;
        data.fieldCharacter = me;
        Ingame::Init(data);
    }
    // The blade mastery of the player's record.
    void SetBladeMastery(float mastery)
    {
        M::FamiliarityStatus blade;
        blade.weaponType = QeE_WEAPON_TYPE::BLADE;
        // The player's record is optional, so it is created when absent; writing through an empty
        // optional would be undefined.
        if (!player().fieldCharacter)
            player().fieldCharacter.emplace();
        // Replaces the whole list with a single blade entry, which the next call then gives its
        // mastery. Entries for other weapon types are lost.
        player().fieldCharacter->weaponVeteranGrades = std::vector<M::FamiliarityStatus>{blade};
        player().UpdateFamiliarity(QeE_WEAPON_TYPE::BLADE, mastery);
    }
    void FillBag()
    {
        M::Inventory bag;
        // A capacity of 2 with two stones is the shortest way to a full bag, and it ties the
        // refusal to the bag's own capacity here.
        bag.capacity = 2;
        bag.FieldItems = {Item("b-1", kStone), Item("b-2", kStone)};
        player().UpdateInventory(bag);
    }
};

TEST_F(ItemPopupTest, TitleAndButtonsFollowTheTypeAndTheMode)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        int32_t characterClass;
        Type type;
        M::FieldItem item;
        // The expected line has the format that Shows builds: a button in brackets is visible,
        // "off" marks one that is visible but disabled, and a button that is not listed is hidden.
        std::string shows;
    };
    M::FieldItem almostBroken = Item("w-2", kSword);
    almostBroken.weaponAlmostBroken = true;
    // Neighbouring rows differ in one condition at a time. Team modes add the share button, which
    // a find and a worn weapon show disabled. The laptop can be used alone by class 0, but in a
    // team class 3 gets it disabled and class 8 enabled. The team's bag offers a single button,
    // and an almost broken weapon changes the title there too.
    const std::vector<Case> cases = {
        {"a find, solo", PlayMode::NORMAL, 0, Type::FindItem, Item("f-1", kSword),
         "title=아이템을 발견했다 [획득] [제작 off] [버림]"},
        {"a find, team", PlayMode::TEAM, 0, Type::FindMultipleItem, Item("f-1", kSword),
         "title=아이템을 발견했다 [획득] [제작 off] [버림] [공유 off]"},
        {"a weapon in the bag", PlayMode::NORMAL, 0, Type::Inventory, Item("w-1", kSword),
         "title=가지고 있는 아이템을... [장착] [제작] [버림]"},
        {"an almost broken weapon", PlayMode::NORMAL, 0, Type::Inventory, almostBroken,
         "title=무기가 부서질지도 모르겠어... [장착] [제작] [버림]"},
        {"food, team", PlayMode::TEAM_PRIVATE, 0, Type::Inventory, Item("b-1", kBread),
         "title=가지고 있는 아이템을... [사용] [제작] [버림] [공유]"},
        {"a trap", PlayMode::NORMAL, 0, Type::Inventory, Item("t-1", kTrap),
         "title=가지고 있는 아이템을... [설치] [제작] [버림]"},
        {"a material", PlayMode::NORMAL, 0, Type::Inventory, Item("s-1", kStone),
         "title=가지고 있는 아이템을... [사용 off] [제작] [버림]"},
        {"a special item", PlayMode::NORMAL, 0, Type::Inventory, Item("x-1", kSilencer),
         "title=가지고 있는 아이템을... [사용] [제작] [버림]"},
        {"the fishing pole away from water", PlayMode::NORMAL, 0, Type::Inventory, Item("p-1", kPole),
         "title=가지고 있는 아이템을... [사용 off] [제작] [버림]"},
        {"the laptop, solo", PlayMode::NORMAL, 0, Type::Inventory, Item("n-1", kLaptop),
         "title=가지고 있는 아이템을... [사용] [제작] [버림]"},
        {"the laptop, team, not a hacker", PlayMode::TEAM, 3, Type::Inventory, Item("n-1", kLaptop),
         "title=가지고 있는 아이템을... [사용 off] [제작] [버림] [공유]"},
        {"the laptop, team, the hacker", PlayMode::TEAM, 8, Type::Inventory, Item("n-1", kLaptop),
         "title=가지고 있는 아이템을... [사용] [제작] [버림] [공유]"},
        {"the team's bag", PlayMode::TEAM, 0, Type::TeamInventory, Item("t-1", kBread),
         "title=가지고 있는 아이템을... [가지기]"},
        {"the team's broken weapon", PlayMode::TEAM, 0, Type::TeamInventory, almostBroken,
         "title=무기가 부서질지도 모르겠어... [가지기]"},
        {"an equipped weapon, solo", PlayMode::NORMAL, 0, Type::CharacterEquipment, Item("w-1", kSword),
         "title=가지고 있는 아이템을... [해제] [제작] [버림 off]"},
        {"an equipped weapon, team", PlayMode::TEAM, 0, Type::CharacterEquipment, Item("w-1", kSword),
         "title=가지고 있는 아이템을... [해제] [제작] [버림 off] [공유 off]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseMode(c.mode, c.characterClass);
        popup->SetItemBasic(c.item, true);
        popup->SetItemBtnStatus(c.type, c.item);
        EXPECT_EQ(Shows(), c.shows);
        // openPopup is not called in this test, so a filled popup has to be at OPENED without it.
        EXPECT_EQ(popup->GetItemPopUpStatus(), Status::OPENED);
    }
}

TEST_F(ItemPopupTest, AMasteryOfFiftyFiveCutToAWholeNumberTitlesTheWeaponUnusable)
{
    // The table is rebuilt because the mastery is looked up by weapon type, and the rows passed to
    // UseItems give just code, type and grade.
    ItemDB::Model model;
    ItemData sword;
    sword.code = kSword;
    sword.itemTypeCode = static_cast<int32_t>(ItemType::WEAPON);
    sword.weaponType = QeE_WEAPON_TYPE::BLADE;
    model.items.push_back(sword);
    GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    // The mastery is cut, not rounded: 55.9 and 55.0 both become 55 and count as low, while 54.99
    // becomes 54 and 56.0 stays 56, and neither does. The values sit on both sides of 55 to hold
    // that edge.
    for (const auto& [mastery, low] :
         std::vector<std::pair<float, bool>>{{55.9f, true}, {55.0f, true}, {54.99f, false}, {56.0f, false}})
    {
        SCOPED_TRACE(mastery);
        SetBladeMastery(mastery);
        // Confirms that the arranged value reached the player, so a wrong title below points at
        // the popup and not at the set-up.
        ASSERT_FLOAT_EQ(player().GetFamiliarity(QeE_WEAPON_TYPE::BLADE), mastery);
        OpenInventory(Item("w-1", kSword));
        EXPECT_EQ(popup->p_lowVeteran(), low);
        EXPECT_EQ(popup->p_title(), low ? "팝업타이틀_\"이건 써먹을 수 없어.\"" : "가지고 있는 아이템을...");
        popup->close();
    }
}

TEST_F(ItemPopupTest, EachUseRefusalShowsItsTextAndSendsNothing)
{
    struct Case
    {
        const char* name;
        // The test object is passed in as an argument, so the functions in the table need no
        // captures and can still change the player.
        std::function<void(ItemPopupTest&)> arrange;
        M::FieldItem item;
        std::string text;
    };
    // Each row meets exactly one reason to refuse. The silencer needs no preparation because the
    // player wears no gun, and the food and water rows fill the gauge that their item would raise.
    const std::vector<Case> cases = {
        {"a silencer without a gun", [](ItemPopupTest&) {}, Item("x-1", kSilencer), "소음기는 총에만 장착할 수 있어."},
        {"the laptop in the camp", [](ItemPopupTest& t) { t.player().currentFieldType = 23; }, Item("n-1", kLaptop),
         "지금 그 아이템은 사용할 수 없어"},
        {"food at full health",
         [](ItemPopupTest& t) { t.player().UpdateCharacterHealth(100.0f, 100.0f); }, Item("b-1", kBread),
         "배불러서 더 먹을수 없어"},
        {"water at full stamina", [](ItemPopupTest& t) { t.player().SetStamina(80.0f, 80.0f); }, Item("d-1", kWater),
         "목마르지 않아"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        // The count keeps growing over the cases, so each one compares with the value read just
        // before it and expects one more.
        const int32_t before = popup->p_warningCount();
        OpenInventory(c.item);
        popup->OnClickExcute(0);
        EXPECT_EQ(popup->p_warningCount(), before + 1);
        EXPECT_EQ(popup->p_lastWarning(), "[DD5817FF]" + c.text + "[-]");
        EXPECT_EQ(popup->GetItemPopUpStatus(), Status::OPENED);
        EXPECT_TRUE(popup->IsOpened());
        popup->close();
        // The laptop case changes the field type; without putting it back, the food and water
        // cases would run in the camp as well.
        player().currentFieldType = kStartArea;
    }
    // Everything outstanding is allowed to finish first, so a request sent by mistake in any of
    // the four cases would have been recorded by now.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ParamsOf("useInventoryItem").empty());
}

TEST_F(ItemPopupTest, AnActionWaitsForTheReplyOfTheRequestInFlight)
{
    // The drop has a scripted entry without a reply and the take-off is answered with 200, so a
    // drop that slipped past the status check would show up as a recorded request.
    Scenario({{"discardInventoryItem", {{"noReply", true}}}, {"unequip", {{"code", 200}}}});
    OpenInventory(Item("b-1", kBread));
    // Stands in for a request in flight without sending one. Both presses must leave CALL as it is
    // and the popup open.
    popup->SetItemPopUpStatus(Status::CALL);
    popup->OnClickExcute(2); // drop
    popup->OnClickExcute(0); // use
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::CALL);
    EXPECT_TRUE(popup->IsOpened());

    // Taking off skips the status check.
    popup->SetItemBtnStatus(Type::CharacterEquipment, std::nullopt);
    // CALL is set again because choosing the buttons puts the status back to OPENED. Passing no
    // item there leaves the held b-1 in place, and that is the code the take-off sends.
    popup->SetItemPopUpStatus(Status::CALL);
    popup->OnClickExcute(0);
    ASSERT_TRUE(PumpUntil([] { return !ParamsOf("unequip").empty(); }));
    EXPECT_EQ(ParamsOf("unequip")[0].value("fieldItemCode", ""), "b-1");
    // The absence of the drop and the use is read after the later take-off has arrived, not
    // straight after the presses.
    EXPECT_TRUE(ParamsOf("discardInventoryItem").empty());
    EXPECT_TRUE(ParamsOf("useInventoryItem").empty());
    EXPECT_FALSE(popup->IsOpened());
}

TEST_F(ItemPopupTest, ClosingAFindAbandonsOnlyWhileTheMatchGoesOn)
{
    Scenario({{"abandonFieldItem", {{"code", 200}}}});
    // ParamsOf returns the requests of the whole test, so the expected total is carried forward: 1
    // after the first case, then 1 + 0 for the win and again for the play end.
    size_t sent = 0;
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        size_t abandons;
    };
    const std::vector<Case> cases = {
        {"the match goes on", [] {}, 1},
        {"after a win", [] { QeNetworkManager::Instance().isGameWin = true; }, 0},
        {"at the play end", [] { QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND); }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenFind({Item("f-1", kSword), Item("f-2", kBread)});
        // The state changes after the popup has opened, so it is the closing alone that meets the
        // win or the play end.
        c.arrange();
        // A tap on the backdrop.
        backdrop->OnClickCloseCollider();
        EXPECT_FALSE(popup->IsOpened());
        ASSERT_TRUE(Settle());
        const auto abandons = ParamsOf("abandonFieldItem");
        ASSERT_EQ(abandons.size(), sent + c.abandons);
        if (c.abandons == 1)
        {
            // Two items were found, but closing leaves one request, and it names the first of
            // them.
            EXPECT_EQ(abandons.back().value("fieldItemCode", ""), "f-1");
        }
        sent = abandons.size();
        // Both managers are shared instances that keep their state, so the win and the play end
        // are undone before the next case. The popup's status is reset too, since the closing may
        // have moved it on.
        QeNetworkManager::Instance().isGameWin = false;
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::NONE);
        popup->SetItemPopUpStatus(Status::NONE);
    }
}

TEST_F(ItemPopupTest, BadIndicesAreLoggedAndChangeNothing)
{
    OpenFind({Item("f-1", kSword), Item("f-2", kBread), Item("f-3", kWater)});
    // FocusControl counts frames from 1 and GetFocusIndex from 0, so selecting 2 gives index 1.
    // Starting from a real focus lets the loop show that a bad number keeps it.
    popup->FocusControl(2);
    ASSERT_EQ(popup->GetFocusIndex(), 1);
    for (int32_t select : {-1, 4, 99})
    {
        SCOPED_TRACE(select);
        popup->FocusControl(select);
        EXPECT_EQ(popup->GetFocusIndex(), 1);
    }
    // At least one line per bad number is required; the exact count is left open.
    EXPECT_GE(WarningsWith("[Ingame_ItemPopup.FocusControl] no frame"), 3);
    EXPECT_EQ(popup->GetItemButton(-1), nullptr);
    EXPECT_EQ(WarningsWith("[Ingame_ItemPopup.GetItemButton] negative index"), 1);
    // An index past the end gives null just as a negative one does; the log line counted above
    // belongs to the negative index.
    EXPECT_EQ(popup->GetItemButton(4), nullptr);
    EXPECT_NE(popup->GetItemButton(0), nullptr);
    popup->OnClickExcute(-1);
    popup->OnClickExcute(4);
    // GetFocusItem also counts from 1, so 0 lies just below its range and 4 just above it. Both
    // are logged, and the status stays OPENED because no take was started.
    popup->GetFocusItem(0);
    popup->GetFocusItem(4);
    EXPECT_EQ(WarningsWith("[OnClickGetFocusItem] error index"), 2);
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::OPENED);
    EXPECT_EQ(popup->GetFindItemCount(), 3);
    // Zero is not a bad number here: it removes the focus, which reads back as -1.
    popup->FocusControl(0);
    EXPECT_EQ(popup->GetFocusIndex(), -1);
}

TEST_F(ItemPopupTest, AFullBagRefusesTheTakeWithItsWarning)
{
    FillBag();
    OpenFind({Item("f-1", kSword), Item("f-2", kBread)});
    // Two ways to take an item are tried, the focused frame's and the popup's own first button.
    // Each shows the warning once, which makes 2, and the second can run because the first refusal
    // returned the status to OPENED.
    popup->GetFocusItem(1);
    popup->OnClickExcute(0);
    EXPECT_EQ(popup->p_warningCount(), 2);
    EXPECT_EQ(popup->p_lastWarning(), "[DD5817FF]인벤토리가 가득 찼어[-]");
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::OPENED);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ParamsOf("takeFieldItem").empty());
}

TEST_F(ItemPopupTest, LeavingASupplyItemSkipsTheStatusAndSendsNothing)
{
    // The server is given an answer for the request that must not come, so a mistaken one would be
    // served normally and still be caught by the final check.
    Scenario({{"takeSupplyItem", {{"code", 200}}}});
    OpenInventory(Item("s-1", kBread));
    // With CALL set, an action that checks the status would stop here. Reaching SUCCESS and a
    // closed popup shows that this one does not.
    popup->SetItemPopUpStatus(Status::CALL);
    popup->OnCickDropSupplyItem();
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::SUCCESS);
    EXPECT_FALSE(popup->IsOpened());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ParamsOf("takeSupplyItem").empty());
}

TEST_F(ItemPopupTest, TagsTakeTwoPlacesInTheirOrder)
{
    constexpr int32_t kAxe = 22001;
    constexpr int32_t kStew = 33001;
    constexpr int32_t kSoup = 33002;
    constexpr int32_t kCrumb = 33003;
    ItemDB::Model model;
    // Weapons get the blade type so that both the mastery and the worn axe apply to them; other
    // items get no weapon type.
    const auto row = [&model](int32_t code, ItemType type, int32_t value, int32_t bundle)
    {
        ItemData made;
        made.code = code;
        made.itemTypeCode = static_cast<int32_t>(type);
        made.valueScore = value;
        made.initialBundleQty = bundle;
        made.weaponType = type == ItemType::WEAPON ? QeE_WEAPON_TYPE::BLADE : QeE_WEAPON_TYPE::NONE;
        model.items.push_back(made);
    };
    row(kSword, ItemType::WEAPON, 10, 1);
    row(kAxe, ItemType::WEAPON, 20, 1);
    row(kArrows, ItemType::AMMO, 5, 10);
    row(kStew, ItemType::HEALTH_FOOD, 30, 2);
    // The soup's value of 40 is above the stew's 30, but its bundle is 0. A bag with five soups
    // still leaves the stew recommended, so a food without a bundle size must not win the
    // comparison.
    row(kSoup, ItemType::HEALTH_FOOD, 40, 0);
    row(kCrumb, ItemType::HEALTH_FOOD, 10, 1);
    GameDB::item = std::make_shared<const ItemDB>(std::move(model));

    // Each pair becomes its own entry, so a code given twice makes two stacks, as in the bag with
    // 2 and 3 crumbs. The two stacks then share one instance code as well.
    const auto held = [](std::vector<std::pair<int32_t, int32_t>> items)
    {
        M::Inventory bag;
        bag.capacity = 8;
        for (const auto& [code, quantity] : items)
        {
            M::FieldItem item = Item("b-" + std::to_string(code), code);
            item.quantity = quantity;
            bag.FieldItems.push_back(item);
        }
        return bag;
    };
    M::FieldItem broken = Item("w-1", kSword);
    broken.weaponAlmostBroken = true;
    struct Case
    {
        const char* name;
        M::FieldItem item;
        M::Inventory bag;
        bool axeWorn;
        float mastery;
        ItemOption first;
        ItemOption second;
    };
    // With no axe worn the sword is recommended, and against the axe, 20 to its 10, it is not. Low
    // mastery takes the place of the broken tag instead of joining it. Holding the same item adds
    // the second tag except for ammunition, and a held stew does not count as a rival to the
    // offered one.
    const std::vector<Case> cases = {
        {"a better weapon than the worn one", Item("w-1", kSword), held({}), false, 0.0f, ItemOption::RECOMMAND,
         ItemOption::NONE},
        {"a worse weapon than the worn one", Item("w-1", kSword), held({}), true, 0.0f, ItemOption::NONE,
         ItemOption::NONE},
        {"an almost broken weapon", broken, held({}), true, 0.0f, ItemOption::BROKEN, ItemOption::NONE},
        {"low mastery before broken", broken, held({}), false, 55.9f, ItemOption::LOW_VETERAN_GRADE,
         ItemOption::NONE},
        {"a weapon already held", Item("w-1", kSword), held({{kSword, 1}}), false, 0.0f, ItemOption::RECOMMAND,
         ItemOption::HAVE},
        {"ammunition held is not had", Item("a-1", kArrows), held({{kArrows, 10}}), false, 0.0f, ItemOption::NONE,
         ItemOption::NONE},
        {"food better than the best other", Item("f-1", kStew), held({{kCrumb, 2}}), false, 0.0f,
         ItemOption::RECOMMAND, ItemOption::NONE},
        {"food against a bundle of 0", Item("f-1", kStew), held({{kSoup, 5}}), false, 0.0f, ItemOption::RECOMMAND,
         ItemOption::NONE},
        {"food no better than the best other", Item("f-1", kStew), held({{kCrumb, 2}, {kCrumb, 3}}), false, 0.0f,
         ItemOption::NONE, ItemOption::NONE},
        {"food already held", Item("f-1", kStew), held({{kStew, 1}}), false, 0.0f, ItemOption::RECOMMAND,
         ItemOption::HAVE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        player().UpdateInventory(c.bag);
        M::Equipments worn;
        if (c.axeWorn)
            M::EquipmentsLookups::AddEquipItem(worn, static_cast<int32_t>(ItemType::WEAPON), kAxe);
        // The equipment is written in every case, even when empty, so an axe worn in the case
        // before comes off. The mastery below is rewritten for the same reason.
        player().UpdateEquipments(worn);
        SetBladeMastery(c.mastery);
        // The tags are worked out while the item is being set, so the bag, the equipment and the
        // mastery must be in place before this call. The popup need not be open.
        popup->SetItemBasic(c.item, true);
        EXPECT_EQ(popup->p_tag(0), c.first);
        EXPECT_EQ(popup->p_tag(1), c.second);
    }

    // A third tag is dropped; a place outside the two changes nothing.
    popup->RefreshOption();
    // Tags take the free places in the order they are added: the first two land in 0 and 1, and
    // the third finds none left.
    popup->AddOption(ItemOption::NAVI_MATERIAL);
    popup->AddOption(ItemOption::RECOMMAND);
    popup->AddOption(ItemOption::HAVE);
    popup->SetTag(2, ItemOption::TRASH);
    popup->SetTag(-1, ItemOption::TRASH);
    EXPECT_EQ(popup->p_tag(0), ItemOption::NAVI_MATERIAL);
    EXPECT_EQ(popup->p_tag(1), ItemOption::RECOMMAND);
    // One line each for 2 and -1. The dropped third tag adds no line of this kind, or the count
    // would be 3.
    EXPECT_EQ(WarningsWith("[Ingame_ItemPopup.SetTag] no tag place"), 2);
    popup->RefreshOption();
    EXPECT_EQ(popup->p_tag(0), ItemOption::NONE);
    EXPECT_EQ(popup->p_tag(1), ItemOption::NONE);
}

TEST_F(ItemPopupTest, TheInventoryActionsSendACopyOfTheHeldItemOnce)
{
    // Neither request gets a reply, so the status stays at CALL after the first press and the
    // second press meets a request still in flight.
    Scenario({{"discardInventoryItem", {{"noReply", true}}}, {"downloadTeamItem", {{"noReply", true}}}});
    // Drop: the request, the held item forgotten, the popup closed; a second tap sends nothing.
    M::FieldItem held = Item("b-1", kBread);
    held.defence = 3.0f;
    OpenInventory(held);
    popup->OnClickExcute(2);
    EXPECT_FALSE(popup->IsOpened());
    // The popup forgets the item at once, without waiting for the server, yet the request below
    // still carries b-1.
    EXPECT_FALSE(popup->p_handOneItem().has_value());
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::CALL);
    popup->OnClickDropItem();
    ASSERT_TRUE(PumpUntil([] { return !ParamsOf("discardInventoryItem").empty(); }));
    // Extra time lets a second request show up if there was one; the wait above ends as soon as
    // the first is seen.
    Advance(0.1);
    ASSERT_EQ(ParamsOf("discardInventoryItem").size(), 1u);
    EXPECT_EQ(ParamsOf("discardInventoryItem")[0].value("fieldItemCode", ""), "b-1");

    // Sharing outside the team modes is only logged.
    popup->SetItemPopUpStatus(Status::NONE);
    OpenInventory(held);
    popup->OnClickUploadItem();
    EXPECT_EQ(WarningsWith("[OnClickUploadItem] PlayMode is Not Team"), 1);
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::OPENED);

    // Taking from the team in a team mode.
    UseMode(PlayMode::TEAM);
    popup->SetItemBasic(Item("t-1", kWater), true);
    popup->SetItemBtnStatus(Type::TeamInventory, Item("t-1", kWater));
    popup->OnClickExcute(0);
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::CALL);
    // The popup is still at CALL from the press before, so this one must add no request.
    popup->OnClickExcute(0);
    ASSERT_TRUE(PumpUntil([] { return !ParamsOf("downloadTeamItem").empty(); }));
    Advance(0.1);
    ASSERT_EQ(ParamsOf("downloadTeamItem").size(), 1u);
    EXPECT_EQ(ParamsOf("downloadTeamItem")[0].value("fieldItemCode", ""), "t-1");
    // The share refused earlier, outside the team mode, must not have reached the server either.
    EXPECT_TRUE(ParamsOf("uploadTeamItem").empty());
}

TEST_F(ItemPopupTest, CraftingFromAHeldItemClosesThePopupForTheBook)
{
    OpenInventory(Item("s-1", kStone));
    // Slot 1 is the craft button. The popup gives way to the book, so the two are not open
    // together.
    popup->OnClickExcute(1);
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_TRUE(book->IsOpened());

    // Without a held item the book stays shut.
    book->close();
    Advance(0.2);
    popup->SetItemPopUpStatus(Status::NONE);
    OpenInventory(Item("s-1", kStone));
    // The item is cleared after the popup has opened, because opening through OpenInventory sets
    // it. The handler is then called directly and finds nothing to craft from.
    popup->ClearOneHandItem();
    popup->OnClickMakeItemPopup();
    EXPECT_EQ(WarningsWith("[OnClickMakeItemPopup] handItem is null"), 1);
    EXPECT_FALSE(book->IsOpened());
}

} // namespace
