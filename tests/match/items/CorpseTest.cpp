// The corpse panel on its shipped template, against the test server's match socket: names, slots,
// selection and its buttons, the take and the abandon, the warning, and play without a socket.
#include "ItemPanelsFixture.h"
#include "data/lookups/FieldCharacterLookups.h"

#include "data/tables/MonsterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "match/hud/UpDownEffect.h"

#include <gtest/gtest.h>

namespace
{

using match_test::ItemPanelsFixture;
namespace M = Varnholt::Model;
using json = nlohmann::json;

constexpr int32_t kKnife = 21001;
constexpr int32_t kBandage = 31001;
constexpr int32_t kWolf = 3;

// Builds one piece for a corpse or a bag. The string code tells this piece from others of its
// kind, while the number picks its row in the item table.
M::FieldItem Item(const std::string& fieldItemCode, int32_t code, int32_t quantity = 1)
{
    M::FieldItem item;
    item.fieldItemCode = fieldItemCode;
    item.item = code;
    item.quantity = quantity;
    return item;
}

// Codes count from 1 while slots count from 0, so slot 1 holds "c-2" and slot 11 holds "c-12". The
// tests below rely on that shift.
std::vector<M::FieldItem> Items(size_t count)
{
    std::vector<M::FieldItem> items;
    for (size_t i = 0; i < count; ++i)
        items.push_back(Item("c-" + std::to_string(i + 1), kKnife));
    return items;
}

// The reply of a request that went through, in contrast to the code and message pair that the full
// bag test scripts as a refusal.
json Applied()
{
    return {{"result", {{"me", {{"unn", "Ansel"}, {"mfi", json::array()}}}}}};
}

class CorpseTest : public ItemPanelsFixture
{
protected:
    void SetUp() override
    {
        ItemPanelsFixture::SetUp();
        UseItems({{kKnife, ItemType::WEAPON, ItemGrade::RARE}, {kBandage, ItemType::HEALTH_FOOD, ItemGrade::COMMON}});
        // The monster table is global. The old one is kept alive here and swapped for a table
        // holding just the wolf, whose name is left unset; the name test depends on that.
        savedMonsters = GameDB::monster;
        MonsterDB::Model monsters;
        MonsterData wolf;
        wolf.monsterClass = kWolf;
        wolf.mapType = MapType::TARSK;
        monsters.monsters.push_back(wolf);
        GameDB::monster = std::make_shared<const MonsterDB>(std::move(monsters));
        corpse = FromTemplate(corpse, "UIB_Corpse");
        ASSERT_NE(corpse, nullptr);
    }
    void TearDown() override
    {
        // Put back before the base class tears down, so that later tests do not see the one-wolf
        // table.
        GameDB::monster = savedMonsters;
        ItemPanelsFixture::TearDown();
    }

    // A dead player's corpse with those items, open and faded in.
    void OpenPlayerCorpse(const std::vector<M::FieldItem>& items)
    {
        corpse->SetupCorpseName("Ola", "Brute");
        corpse->SetupCorpsePlayer(1201);
        corpse->SetupCorpseItems(items);
        corpse->openPopup();
        Advance(0.3);
    }
    void OpenMonsterCorpse(const std::vector<M::FieldItem>& items)
    {
        // The class is passed twice on purpose: once to word the name, once to set the kind that
        // decides which requests are sent.
        corpse->SetupCorpseName(kWolf, "Ansel");
        corpse->SetupCorpseMonster(kWolf);
        corpse->SetupCorpseItems(items);
        corpse->openPopup();
        Advance(0.3);
    }
    // Closes the panel, lets the fade run and settles the traffic, so a caller can read the
    // requests right after. A failed assertion here leaves just this helper; the calling test goes
    // on.
    void CloseCorpse()
    {
        corpse->close();
        Advance(0.3);
        ASSERT_TRUE(Settle());
    }
    // The bag full of knives, which do not stack.
    void FillBag()
    {
        // One knife per place up to the capacity, so no room is left. The "b-" codes keep them
        // apart from the corpse's "c-" items.
        M::Inventory bag;
        bag.capacity = Ingame_Basic::maxInventoryCount;
        for (int32_t i = 0; i < bag.capacity; ++i)
            bag.FieldItems.push_back(Item("b-" + std::to_string(i), kKnife));
        player().UpdateInventory(bag);
    }
    // Null counts as hidden, so asserting that a button is shown also guards the code that then
    // dereferences it.
    static bool Shown(const engine::SceneObject* object) { return object != nullptr && object->ActiveSelf(); }
    const std::string& Text(engine::ui::UILabel* label) const { return label->Text(); }
    engine::Vector3 SlotPosition(size_t index) const { return corpse->p_slot(index).GetTransform()->LocalPosition(); }
    // The corpse requests the server received since `from` of them had arrived.
    std::vector<std::string> CorpseRequests(size_t from = 0) const
    {
        // Keeps the methods with "Enemy" or "Monster" in their name, in order of arrival. Other
        // traffic is dropped first, so `from` counts corpse requests and not everything received.
        std::vector<std::string> sent;
        for (const std::string& method : ReceivedMethods())
            if (method.find("Enemy") != std::string::npos || method.find("Monster") != std::string::npos)
                sent.push_back(method);
        // Capped at the list's size: with two requests and a `from` of five, both are erased and
        // the result is empty instead of the erase running past the end.
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(std::min(from, sent.size())));
        return sent;
    }

    std::shared_ptr<const MonsterDB> savedMonsters;
};

TEST_F(CorpseTest, TheNameSaysWhoDiedAndWhoKilledThem)
{
    const std::string wolfName = GameDB::monster->GetName(kWolf);
    // Victim and killer can each be given as a name or as a monster class, so a case holds the
    // call itself and not its arguments.
    struct Case
    {
        const char* what;
        std::function<void(Ingame_Corpse&)> name;
        std::string expected;
    };
    // The test tables give the animal no name, so an animal killer reads as none.
    ASSERT_TRUE(wolfName.empty());
    // An empty name reads differently by role. As the victim it leaves a gap before "의 시체"; as the
    // killer it gives the same wording as a player who gave up. Class 99 is not in the table and
    // ends the same way.
    const std::vector<Case> cases{
        {"killed by a player", [](Ingame_Corpse& c) { c.SetupCorpseName("Ola", "Brute"); }, "Brute가 죽인 Ola의 시체"},
        {"gave up", [](Ingame_Corpse& c) { c.SetupCorpseName("Ola", ""); }, "삶을 포기한 Ola의 시체"},
        {"an animal killed by a player", [](Ingame_Corpse& c) { c.SetupCorpseName(kWolf, "Ansel"); },
         "Ansel가 죽인 의 시체"},
        {"a player killed by an animal without a name", [](Ingame_Corpse& c) { c.SetupCorpseName("Ola", kWolf); },
         "삶을 포기한 Ola의 시체"},
        {"a player killed by an animal of no known class", [](Ingame_Corpse& c) { c.SetupCorpseName("Ola", 99); },
         "삶을 포기한 Ola의 시체"},
    };
    engine::ui::UILabel* label = corpse->Owner()->Find("CorpseName")->GetComponent<engine::ui::UILabel>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.name(*corpse);
        EXPECT_EQ(corpse->p_corpseName(), c.expected);
        EXPECT_EQ(label->Text(), c.expected);
    }
    EXPECT_NE(corpse->p_corpseName().find("Ola"), std::string::npos);
}

TEST_F(CorpseTest, TwelveOfThirteenItemsFillTheSlotsAndAShorterListEmptiesTheRest)
{
    // One more than there are slots: "c-13" finds no place and must not disturb the twelve before
    // it. Slots 1 and 2 get the special items, a nearly broken weapon and a stack of three.
    std::vector<M::FieldItem> items = Items(13);
    items[1].weaponAlmostBroken = true;
    items[2] = Item("c-3", kBandage, 3);
    OpenPlayerCorpse(items);
    EXPECT_EQ(corpse->p_filledSlots(), 12u);
    EXPECT_EQ(corpse->p_slot(11).GetItemInfo().fieldItemCode, "c-12");
    EXPECT_EQ(corpse->p_title(), LocalizationDB::Dynamic("시체를 찾았다"));
    const CorpseInvenItem& bandage = corpse->p_slot(2);
    EXPECT_EQ(bandage.p_name()->Text(), GameDB::item->Find(kBandage).GetItemName() + " x3");
    EXPECT_EQ(bandage.p_point()->Text(), M::FieldItemLookups::GetFieldCompletePoint(items[2]));
    EXPECT_FALSE(Shown(bandage.p_labelNone()));
    EXPECT_TRUE(bandage.p_icon()->Enabled());
    EXPECT_TRUE(Shown(corpse->p_slot(1).p_brokenMark()));
    EXPECT_FALSE(Shown(corpse->p_slot(0).p_brokenMark()));

    // A missing list changes nothing; a shorter one empties the slots past it.
    corpse->SetupCorpseItems(std::nullopt);
    EXPECT_EQ(corpse->p_filledSlots(), 12u);
    corpse->SetupCorpseItems(std::vector<M::FieldItem>{Item("c-9", kKnife)});
    EXPECT_EQ(corpse->p_filledSlots(), 1u);
    // Slot 1 held the nearly broken weapon, so this also proves that emptying clears a mark that
    // was showing, not just one that was never set.
    const CorpseInvenItem& emptied = corpse->p_slot(1);
    EXPECT_TRUE(emptied.IsEmpty());
    EXPECT_TRUE(Shown(emptied.p_labelNone()));
    EXPECT_FALSE(Shown(emptied.p_brokenMark())) << "an emptied slot never shows the broken mark";
    EXPECT_FALSE(emptied.p_icon()->Enabled());
    EXPECT_EQ(emptied.p_icon()->MainTexture(), nullptr);
    EXPECT_TRUE(emptied.p_name()->Text().empty());
    EXPECT_TRUE(emptied.p_point()->Text().empty());
}

TEST_F(CorpseTest, ASelectedSlotIsFocusedAndItsTakeButtonSitsBelowOrAboveOnTheLastRow)
{
    OpenPlayerCorpse(Items(12));
    struct Case
    {
        int32_t slot;
        float offset;
    };
    // Slots 8 and 9 sit on either side of the change: up to 8 the button goes 100 below its slot,
    // from 9 on it goes 100 above.
    for (const Case c : {Case{0, -100.0f}, Case{8, -100.0f}, Case{9, 100.0f}, Case{11, 100.0f}})
    {
        SCOPED_TRACE(c.slot);
        corpse->OnClickHaveItem(c.slot);
        EXPECT_EQ(corpse->GetSelectedIndex(), c.slot);
        ASSERT_TRUE(Shown(corpse->p_buttonGet()));
        EXPECT_FALSE(Shown(corpse->p_buttonMemory()));
        EXPECT_FALSE(Shown(corpse->p_arrow()));
        const engine::Vector3 slot = SlotPosition(static_cast<size_t>(c.slot));
        EXPECT_FLOAT_EQ(corpse->p_buttonGet()->LocalPosition().x, slot.x);
        EXPECT_FLOAT_EQ(corpse->p_buttonGet()->LocalPosition().y, slot.y + c.offset);
        // The whole grid is checked after each click, so the slot focused in the previous round
        // must have gone back to scale 1.0, alpha 0.8 and depth 6.
        for (size_t i = 0; i < 12; ++i)
        {
            const bool focused = static_cast<int32_t>(i) == c.slot;
            engine::SceneObject* object = corpse->p_slot(i).GetTransform();
            EXPECT_FLOAT_EQ(object->LocalScale().x, focused ? 1.2f : 1.0f) << i;
            EXPECT_FLOAT_EQ(object->GetComponent<engine::ui::UIWidget>()->Alpha(), focused ? 1.0f : 0.8f) << i;
            EXPECT_EQ(object->Find("MainBG")->GetComponent<engine::ui::UISprite>()->Depth(), focused ? 9 : 6) << i;
        }
    }
}

TEST_F(CorpseTest, AnEmptySlotResetsTheViewAndASlotOutsideTheTwelveIsRefused)
{
    OpenPlayerCorpse(Items(3));
    corpse->OnClickHaveItem(1);
    ASSERT_EQ(corpse->GetSelectedIndex(), 1);
    // Three items fill slots 0 to 2, so slot 5 is empty. Clicking it drops the selection and
    // brings the slots back to full alpha, not to the 0.8 they have beside a focused one.
    corpse->OnClickHaveItem(5);
    EXPECT_EQ(corpse->GetSelectedIndex(), -1);
    for (size_t i = 0; i < 12; ++i)
    {
        EXPECT_FLOAT_EQ(corpse->p_slot(i).GetTransform()->LocalScale().x, 1.0f) << i;
        EXPECT_FLOAT_EQ(corpse->p_slot(i).GetTransform()->GetComponent<engine::ui::UIWidget>()->Alpha(), 1.0f) << i;
    }

    // Gives the refused clicks a selection to preserve; with none, a wrong reset would go
    // unnoticed.
    corpse->OnClickHaveItem(2);
    for (int32_t index : {-1, 12, 1000})
    {
        SCOPED_TRACE(index);
        // Compared with a count taken just before, so every refused index has to log exactly one
        // warning of its own.
        const int32_t before = WarningsWith("[Ingame_Corpse.OnClickHaveItem] no slot");
        corpse->OnClickHaveItem(index);
        EXPECT_EQ(WarningsWith("[Ingame_Corpse.OnClickHaveItem] no slot"), before + 1);
        EXPECT_EQ(corpse->GetSelectedIndex(), 2);
        EXPECT_TRUE(Shown(corpse->p_buttonGet()));
    }
    // The setter keeps the same upper bound as the click: 12 is one past the last slot and leaves
    // the selection at 2.
    corpse->setSelectedIndex(12);
    EXPECT_EQ(corpse->GetSelectedIndex(), 2);
}

TEST_F(CorpseTest, WithAFullBagTheRememberButtonAndItsArrowShowAndOpenTheRememberedItems)
{
    Scenario({});
    // The bag is full before the first click, since the choice between the take and the remember
    // button is checked straight after it.
    FillBag();
    OpenPlayerCorpse(Items(12));
    // `offset` is the button's distance from its slot, `arrowAt` the origin the arrow swings
    // around. For slot 4 the button lies 150 below and the arrow points up; for slot 10 it lies
    // 150 above and the arrow points down.
    struct Case
    {
        int32_t slot;
        float offset;
        UpDownEffect::Direction direction;
        engine::Vector2 arrowAt;
    };
    for (const Case& c : {Case{4, -150.0f, UpDownEffect::Direction::UP, {0.0f, 100.0f}},
                          Case{10, 150.0f, UpDownEffect::Direction::DOWN, {0.0f, -78.5f}}})
    {
        SCOPED_TRACE(c.slot);
        corpse->OnClickHaveItem(c.slot);
        EXPECT_FALSE(Shown(corpse->p_buttonGet()));
        ASSERT_TRUE(Shown(corpse->p_buttonMemory()));
        EXPECT_TRUE(Shown(corpse->p_arrow()));
        EXPECT_FLOAT_EQ(corpse->p_buttonMemory()->LocalPosition().y, SlotPosition(static_cast<size_t>(c.slot)).y + c.offset);
        EXPECT_EQ(corpse->p_arrowEffect()->GetDirection(), c.direction);
        EXPECT_FLOAT_EQ(corpse->p_arrowEffect()->OriginPos().y, c.arrowAt.y);
    }
    // Raised through the button's trigger and not by calling the panel, so the wiring of the
    // button is covered too.
    engine::ui::UIEventTrigger::Get(corpse->p_buttonMemory())->onClick.Raise();
    EXPECT_TRUE(remember->IsOpened()) << "the remembered items open over the corpse";
    EXPECT_TRUE(corpse->IsOpened());
    // Settled before looking, so that a request still on its way would be counted.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(CorpseRequests().empty()) << "remembering sends nothing";
}

TEST_F(CorpseTest, ClosingUntakenAbandonsOnceAndATakeIsSentOncePerCorpse)
{
    // `sent` is the full list of corpse requests expected from one case, so an extra request fails
    // it as surely as a missing one.
    struct Case
    {
        const char* what;
        bool monster;
        bool take;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases{
        {"a player's corpse closed untaken", false, false, {"abandonDeadEnemy"}},
        {"an animal's corpse closed untaken", true, false, {"abandonDeadMonster"}},
        {"a player's corpse taken from", false, true, {"takeEnemyItem"}},
        {"an animal's corpse taken from", true, true, {"takeMonsterItem"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Replies are scripted for all four methods in every case, so a request of the wrong kind
        // is answered too and shows up in the comparison of the lists.
        Scenario({{"takeEnemyItem", Applied()}, {"takeMonsterItem", Applied()}, {"abandonDeadEnemy", Applied()},
                  {"abandonDeadMonster", Applied()}});
        // Taken before the corpse opens, so that the comparison at the end covers this case alone.
        const size_t before = CorpseRequests().size();
        if (c.monster)
            OpenMonsterCorpse(Items(3));
        else
            OpenPlayerCorpse(Items(3));
        if (c.take)
        {
            corpse->OnClickHaveItem(1);
            engine::ui::UIEventTrigger::Get(corpse->p_buttonGet())->onClick.Raise();
            // Checked before any settling: the take is marked, the button hidden and the selection
            // dropped at once, without waiting for the reply.
            EXPECT_TRUE(corpse->p_isGetItem());
            EXPECT_FALSE(Shown(corpse->p_buttonGet()));
            EXPECT_EQ(corpse->GetSelectedIndex(), -1);
            // A second take, before the reply, finds the corpse's kind cleared.
            corpse->setSelectedIndex(2);
            // Slot 2 was selected again first, so a missing selection is not what stops this take.
            // It holds "c-3"; the single recorded request with "c-2" shows that the second one was
            // never sent.
            corpse->GetSelectedItem();
            ASSERT_TRUE(Settle());
            Advance(0.3);
            const std::string method = c.monster ? "takeMonsterItem" : "takeEnemyItem";
            ASSERT_EQ(ParamsOf(method).size(), 1u);
            EXPECT_EQ(ParamsOf(method)[0], (json{{"fieldItemCode", "c-2"}}));
            EXPECT_FALSE(corpse->IsOpened()) << "the reply closes the panel";
            EXPECT_EQ(corpse->p_filledSlots(), 0u);
        }
        else
        {
            CloseCorpse();
        }
        // Closes once more in both branches. An abandoned corpse must not be abandoned twice, and
        // one that was taken from must not be abandoned at all.
        CloseCorpse();
        EXPECT_EQ(CorpseRequests(before), c.sent);
        EXPECT_EQ(corpse->p_enemySkin(), 0);
        EXPECT_EQ(corpse->p_monsterType(), 0);
    }
}

TEST_F(CorpseTest, AFullBagRefusalWarnsInRedAndTheClosingThenSendsNothing)
{
    // The abandon has a reply ready although it must not be sent. The title checked below comes
    // from the localized text, not from the "full" in this message.
    Scenario({{"takeEnemyItem", {{"code", 4008}, {"msg", "full"}}}, {"abandonDeadEnemy", Applied()}});
    OpenPlayerCorpse(Items(2));
    // Read once the panel is open and at rest, as the place the shake has to return it to.
    const engine::Vector3 home = corpse->Owner()->LocalPosition();
    corpse->OnClickHaveItem(0);
    corpse->GetSelectedItem();
    ASSERT_TRUE(Settle());
    engine::ui::UILabel* title = corpse->Owner()->Find("Title")->GetComponent<engine::ui::UILabel>();
    EXPECT_EQ(title->Text(), "[FF0000]" + LocalizationDB::Dynamic("인벤토리가 가득 찼어") + "[-]");
    EXPECT_TRUE(corpse->p_isShaking());
    EXPECT_FALSE(corpse->p_isGetItem()) << "the warning clears the take";
    EXPECT_TRUE(corpse->IsOpened());
    // Longer than the shake, so the panel must have stopped and be back at its starting place.
    Advance(0.6);
    EXPECT_FALSE(corpse->p_isShaking());
    EXPECT_FLOAT_EQ(corpse->Owner()->LocalPosition().x, home.x);
    EXPECT_FLOAT_EQ(corpse->Owner()->LocalPosition().y, home.y);

    CloseCorpse();
    EXPECT_EQ(CorpseRequests(), std::vector<std::string>{"takeEnemyItem"}) << "the failed take already cleared the kind";
}

TEST_F(CorpseTest, AWarningShowsOnlyWhileThePanelIsFullyVisible)
{
    engine::ui::UILabel* title = corpse->Owner()->Find("Title")->GetComponent<engine::ui::UILabel>();
    // Not opened yet: the call is counted but not shown. Of the four calls in this test two are
    // shown, which gives the 2 and the 4 checked further down.
    corpse->Vibration("hidden");
    EXPECT_EQ(corpse->p_shownWarningCount(), 0);

    corpse->SetupCorpsePlayer(1201);
    corpse->openPopup();
    // Part of the 0.3 s fade, which the two alpha checks confirm before the warning is tried.
    Advance(0.1);
    ASSERT_GT(corpse->getAlpha(), 0.0f);
    ASSERT_LT(corpse->getAlpha(), 1.0f);
    corpse->Vibration("fading in");
    EXPECT_EQ(corpse->p_shownWarningCount(), 0);
    EXPECT_FALSE(corpse->p_isShaking());
    EXPECT_EQ(title->Text(), LocalizationDB::Dynamic("시체를 찾았다"));

    Advance(0.2);
    ASSERT_EQ(corpse->getAlpha(), 1.0f);
    corpse->Vibration("first");
    Advance(0.2);
    // A second warning in the middle of the shake ends where the first started.
    const engine::Vector3 home{0.0f, 0.0f, 0.0f};
    // The panel is off its place at this moment. Taking the current position as home would leave
    // it displaced after the second shake.
    corpse->Vibration("second");
    EXPECT_EQ(corpse->p_shownWarningCount(), 2);
    EXPECT_EQ(title->Text(), "[FF0000]second[-]");
    Advance(0.6);
    EXPECT_FLOAT_EQ(corpse->Owner()->LocalPosition().x, home.x);
    EXPECT_FLOAT_EQ(corpse->Owner()->LocalPosition().y, home.y);
    EXPECT_EQ(corpse->p_warningCount(), 4);
}

TEST_F(CorpseTest, WithoutASocketTheTakeGoesToTheScriptedBag)
{
    // Destroys the socket's owner at once and clears the fixture's pointer, which would otherwise
    // dangle. The scenario is set up after that, so it starts with no socket present.
    engine::DestroyImmediate(facade->Owner());
    facade = nullptr;
    Ingame::InitScenario();
    // Room for eight and nothing inside, so the take cannot fail for lack of space and the one
    // item found later must come from the corpse.
    Ingame::inst->player().UpdateInventory(M::Inventory{.capacity = 8, .FieldItems = {}});
    OpenPlayerCorpse(Items(3));
    backdrop->SetActiveMainCollider(true);
    corpse->OnClickHaveItem(2);
    corpse->GetSelectedItem();
    // No settling here: there is no reply to wait for, just the panel's fade.
    Advance(0.3);
    const M::Inventory* bag = Ingame::inst->player().GetInventory();
    // Both assertions stop the test before a null bag or an empty list would be read. Slot 2 held
    // "c-3", which is the piece expected in the bag.
    ASSERT_NE(bag, nullptr);
    ASSERT_EQ(bag->FieldItems.size(), 1u);
    EXPECT_EQ(bag->FieldItems[0].fieldItemCode, "c-3");
    EXPECT_FALSE(corpse->IsOpened());
    EXPECT_EQ(corpse->p_filledSlots(), 0u);
    EXPECT_EQ(corpse->GetSelectedIndex(), -1);
}

} // namespace
