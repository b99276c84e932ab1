// The item popup's icon, craft list and item skill, its property rows and mastery warning, on its
// shipped template: the list's order, colours, focus and "new" badges, the preview computed
// once ahead of time, the skill icon's rules, the warning before equipping a weapon of low
// mastery, and the found-item frames bound to their numbers.
#include "ItemPopupFixture.h"
#include "data/lookups/FieldCharacterLookups.h"

#include "core/QeGameConfig.h"
#include "core/QeUserConfig.h"
#include "data/GlobalConfig.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/TweenPlayer.h"
#include "engine/text/Format.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/items/FindedItemFrame.h"
#include "match/items/Item_Properties.h"
#include "match/items/Item_PropertyItem.h"
#include "match/items/Item_VeteranAlertPopup.h"
#include "match/items/ItempopupSkillTooptip.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessUIRecyclePool.h"

#include <gtest/gtest.h>

namespace
{

using match_test::ItemPopupFixture;
namespace M = Varnholt::Model;
using Status = Ingame_ItemPopup::Status;
using Type = Ingame_ItemPopup::PopupType;

// The shown material and what it makes, each result with another material, in table order.
constexpr int32_t kStone = 61001;
constexpr int32_t kStick = 61002;
constexpr int32_t kIron = 61003;
constexpr int32_t kRope = 61004;
constexpr int32_t kCloth = 61005;
constexpr int32_t kGlass = 61006;
constexpr int32_t kBone = 61007;
constexpr int32_t kSpear = 21101;   // stone + stick
constexpr int32_t kAxe = 21102;     // stone + iron
constexpr int32_t kSling = 21103;   // stone + rope
constexpr int32_t kBag = 21104;     // stone + cloth
constexpr int32_t kLens = 21105;    // stone + glass
constexpr int32_t kCharm = 21106;   // stone + bone
constexpr int32_t kSword = 21001;   // a blade with a skill, stats AP 12 and DP 3
constexpr int32_t kBread = 31001;   // makes nothing
constexpr int32_t kLaptop = 53009;  // the network PC, with a skill
// The sword and the laptop share this one skill, so when their icons differ the cause is the item
// or the mode, not the skill data.
constexpr int32_t kSkill = 70001;

// Full is for what can be crafted now, half for the rest, and quater only for the point label of
// the rest.
const engine::Color kFull = GlobalConfig::color_Full;
const engine::Color kHalf = GlobalConfig::color_Half;
const engine::Color kQuater = GlobalConfig::color_Quater;

// Puts small item and skill tables in place of the loaded ones, so every recipe, stat and skill
// that the tests expect is set up here. A test usually fills the bag with Hold, fills the popup
// with Show, and reads the widgets back through Basic, Entry and ExpectEntry. The badges come from
// a shared pool, so the tests also count the ones at rest there to see that none is lost or added
// twice.
class ItemPopupCraftListTest : public ItemPopupFixture
{
protected:
    // The base fixture is set up first and the tables are replaced after it, so that these rows
    // are the ones in force when a test starts.
    void SetUp() override
    {
        ItemPopupFixture::SetUp();
        savedSkills = GameDB::skill;
        ItemDB::Model model;
        // Adds a row and returns a pointer to it for further filling. Use the pointer before the
        // next call, as the callers below do, since adding another row may move the earlier ones.
        const auto row = [&](int32_t code, ItemType type, ItemGrade grade)
        {
            ItemData item;
            item.code = code;
            item.itemTypeCode = static_cast<int32_t>(type);
            item.itemGrade = grade;
            model.items.push_back(item);
            return &model.items.back();
        };
        for (int32_t material : {kStone, kStick, kIron, kRope, kCloth, kGlass, kBone})
            row(material, ItemType::MATERIAL, ItemGrade::COMMON);
        // Serves as the recipe's code and also sets the result's AP to 10 + recipe: the spear gets
        // 11, the axe 12, and so on up to 16 for the charm. Each result therefore has a different
        // stat.
        int32_t recipe = 1;
        for (const auto& [result, other] : std::vector<std::pair<int32_t, int32_t>>{
                 {kSpear, kStick}, {kAxe, kIron}, {kSling, kRope}, {kBag, kCloth}, {kLens, kGlass}, {kCharm, kBone}})
        {
            // The axe alone is RARE, so the name colours are checked for two different grades
            // within one list.
            ItemData* made = row(result, ItemType::WEAPON, result == kAxe ? ItemGrade::RARE : ItemGrade::UNCOMMON);
            made->properties = {ItemBaseStat(ItemBaseAbility::ITEM_AP, 10.0f + static_cast<float>(recipe))};
            ItemCombinationData combination;
            combination.code = recipe++;
            // The stone is one half of every recipe, so showing it lists all six results, and the
            // other material held decides which of them can be made.
            combination.augend = kStone;
            combination.addend = other;
            combination.result = result;
            combination.mapType = MapType::ALL;
            model.itemCombination.push_back(combination);
        }
        ItemData* sword = row(kSword, ItemType::WEAPON, ItemGrade::RARE);
        sword->weaponType = QeE_WEAPON_TYPE::BLADE;
        sword->skillId = kSkill;
        sword->properties = {ItemBaseStat(ItemBaseAbility::ITEM_AP, 12.0f), ItemBaseStat(ItemBaseAbility::ITEM_DP, 3.0f)};
        row(kBread, ItemType::HEALTH_FOOD, ItemGrade::COMMON);
        row(kLaptop, ItemType::SPECIAL, ItemGrade::RARE)->skillId = kSkill;
        for (ItemBaseAbility ability : {ItemBaseAbility::ITEM_AP, ItemBaseAbility::ITEM_DP})
        {
            ItemOptionData option;
            option.itemBaseAbility = ability;
            option.itemOptionColor = ItemOptionColor::ADVANTAGE;
            model.itemOptionColor.push_back(option);
        }
        // The model is moved into a const table, so all rows must be complete by now.
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));

        SkillDB::Model skills;
        SkillData skill;
        skill.id = kSkill;
        skill.skillId = kSkill;
        skill.coolTime = 30;
        skills.skillData = {skill};
        GameDB::skill = std::make_shared<const SkillDB>(std::move(skills));
    }
    // Puts back the global skill table and removes the warning setting that the mastery test
    // writes, since either would otherwise reach later tests. The base fixture is torn down last.
    void TearDown() override
    {
        GameDB::skill = savedSkills;
        QeGameConfig::Delete("VeteranAlert");
        ItemPopupFixture::TearDown();
    }

    // The string names this one find or bag entry and is what a request sends; the number picks
    // the row in the item table. Two items may share a number and still be told apart by their
    // strings.
    static M::FieldItem Item(const std::string& code, int32_t item)
    {
        M::FieldItem made;
        made.fieldItemCode = code;
        made.item = item;
        return made;
    }
    // Replaces the whole bag rather than adding to it. Entries are named bag-1, bag-2 and so on,
    // so a repeated number gives separate entries, and an empty list empties the bag.
    void Hold(const std::vector<int32_t>& codes)
    {
        M::Inventory bag;
        bag.capacity = Ingame_Basic::maxInventoryCount;
        int32_t n = 0;
        for (int32_t code : codes)
            bag.FieldItems.push_back(Item("bag-" + std::to_string(++n), code));
        player().UpdateInventory(bag);
    }
    // Fills the popup without opening it. The shown item is not put in the bag, so a test that
    // wants the stone held must also name it in Hold.
    void Show(int32_t code)
    {
        const M::FieldItem item = Item("shown", code);
        popup->SetItemBasic(item, true);
        popup->SetItemBtnStatus(Type::Inventory, item);
    }
    // Starts the match data again in the given mode, with a character whose bag is empty. Call it
    // before Show, because the popup is filled for the mode in force at that time.
    void UseMode(PlayMode mode)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        data.fieldType = kStartArea;
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        M::Inventory bag;
        bag.capacity = Ingame_Basic::maxInventoryCount;
        me.inventory = bag;
        data.fieldCharacter = me;
        Ingame::Init(data);
    }

    engine::SceneObject* Basic(const std::string& path) const
    {
        return popup->Owner()->Find("ItemFrameBasic/BasicInfo/" + path);
    }
    // Counts from 0 while the template's names count from 1 with two digits: Entry(0) is Item_01
    // and Entry(4) is Item_05.
    engine::SceneObject* Entry(int index) const
    {
        return Basic(engine::Format("MakeList/Scroll/Item_{0:00}", index + 1));
    }
    // Returns null when the entry has no badge. All direct children are searched instead of
    // stopping at the first match, so that a badge added twice is reported.
    static TessUIRecycle_NewIcon* Badge(engine::SceneObject* entry)
    {
        TessUIRecycle_NewIcon* found = nullptr;
        int count = 0;
        for (engine::SceneObject* child : entry->Children())
            if (auto* badge = child->GetComponent<TessUIRecycle_NewIcon>())
            {
                found = badge;
                ++count;
            }
        EXPECT_LE(count, 1) << entry->Name() << " has more than one badge";
        return found;
    }
    // What entry i shows: hidden, or its name, point, focus, colours, grey icon and badge.
    struct EntryLook
    {
        int32_t code;
        // Decides every expected value in ExpectEntry: colours, focus, grey icon and badge must
        // all agree with it.
        bool craftable;
    };
    // The ASSERT checks leave only this helper, not the test that called it, so the remaining
    // entries are still checked after one is found hidden.
    void ExpectEntry(int index, const EntryLook& look)
    {
        SCOPED_TRACE(engine::Format("entry {0}, item {1}", index, look.code));
        engine::SceneObject* entry = Entry(index);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->ActiveSelf());
        const ItemData& row = GameDB::TableOf(GameDB::item).Find(look.code);
        const auto* name = entry->Find("Name")->GetComponent<engine::ui::UILabel>();
        const auto* point = entry->Find("Point")->GetComponent<engine::ui::UILabel>();
        const auto* icon = entry->Find("Icon")->GetComponent<engine::ui::UITexture>();
        const auto* background = entry->Find("Background")->GetComponent<engine::ui::UISprite>();
        // The arguments are swapped in the pattern: the grade colour comes first in brackets and
        // the name follows. GetGradeColor is asked for the other variant when the item cannot be
        // crafted, hence the negation.
        EXPECT_EQ(name->Text(), engine::Format("[{1}]{0}", row.GetItemName(), row.GetGradeColor(!look.craftable)));
        EXPECT_EQ(point->Text(), row.GetCompletePoint());
        EXPECT_EQ(entry->Find("Background/Focus")->ActiveSelf(), look.craftable);
        EXPECT_EQ(icon->IsGrey(), !look.craftable);
        const engine::Color& tint = look.craftable ? kFull : kHalf;
        EXPECT_EQ(icon->GetColor(), tint);
        EXPECT_EQ(background->GetColor(), tint);
        EXPECT_EQ(name->GetColor(), tint);
        // The one label that dims to quater where the icon, background and name dim to half.
        EXPECT_EQ(point->GetColor(), look.craftable ? kFull : kQuater);
        TessUIRecycle_NewIcon* badge = Badge(entry);
        EXPECT_EQ(badge != nullptr, look.craftable);
        if (badge != nullptr)
        {
            EXPECT_EQ(badge->Owner()->LocalPosition(), (engine::Vector3{-7.5f, 18.5f, 0.0f}));
            EXPECT_TRUE(badge->Owner()->ActiveSelf());
        }
    }
    // Counts the badges resting in the pool, not those on entries. Without a pool nothing can have
    // been returned, so the count is 0.
    size_t Pooled() const
    {
        TessUIRecyclePool* pool = TessUIRecyclePool::instance();
        return pool != nullptr ? pool->PooledCount(typeid(TessUIRecycle_NewIcon)) : 0u;
    }

    std::shared_ptr<const SkillDB> savedSkills;
};

TEST_F(ItemPopupCraftListTest, CraftableNowComesFirstInFullColoursWithItsBadgeAndFiveShowOfMore)
{
    // Both materials of the axe and the lens are held: craftable now. The spear's other
    // material is held too, once the stick is in the bag.
    Hold({kStone, kIron, kGlass});
    Show(kStone);
    // Iron and glass are held, so the axe and the lens lead, in table order between themselves.
    // The other four follow in table order too.
    EXPECT_EQ(popup->p_resultList(), (std::vector<int32_t>{kAxe, kLens, kSpear, kSling, kBag, kCharm}));
    // Six results but only five entries: the charm is in the list and never shown.
    EXPECT_EQ(popup->p_makeItemListmaxIndex(), 5);
    ExpectEntry(0, {kAxe, true});
    ExpectEntry(1, {kLens, true});
    ExpectEntry(2, {kSpear, false});
    ExpectEntry(3, {kSling, false});
    ExpectEntry(4, {kBag, false});
    EXPECT_FALSE(Basic("MakeList/Spr_Empty")->ActiveSelf());
    EXPECT_TRUE(Basic("MakeList/Scroll")->ActiveSelf());

    // Filled again: the badges stay, none is added twice.
    Show(kStone);
    ExpectEntry(0, {kAxe, true});
    ExpectEntry(1, {kLens, true});
    EXPECT_EQ(Pooled(), 0u);

    // The iron goes and the stick comes: the axe falls back among the others in table order,
    // the spear (other material held) moves up; the badge of the entry that stops being
    // craftable goes back to the pool.
    Hold({kStone, kGlass, kStick});
    Show(kStone);
    EXPECT_EQ(popup->p_resultList(), (std::vector<int32_t>{kSpear, kLens, kAxe, kSling, kBag, kCharm}));
    ExpectEntry(0, {kSpear, true});
    ExpectEntry(1, {kLens, true});
    ExpectEntry(2, {kAxe, false});
    Hold({kStone});
    Show(kStone);
    // With the stone alone no recipe has its other material, so the badges of entries 0 and 1 both
    // return, which makes the two counted below.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Badge(Entry(i)), nullptr) << i;
    EXPECT_EQ(Pooled(), 2u);

    // Closing gives back what the list still holds.
    Hold({kStone, kIron});
    // The axe can be made again and takes one badge from the pool, leaving one there; closing then
    // brings the count back to two.
    Show(kStone);
    popup->openPopup();
    Step(0.0);
    ASSERT_NE(Badge(Entry(0)), nullptr);
    EXPECT_EQ(Pooled(), 1u);
    popup->close();
    EXPECT_EQ(Badge(Entry(0)), nullptr);
    EXPECT_EQ(Pooled(), 2u);
}

TEST_F(ItemPopupCraftListTest, AnItemThatMakesNothingShowsTheEmptyMarkAndHidesTheList)
{
    Hold({kStone, kIron});
    Show(kStone);
    // Makes sure there is a badge to lose; otherwise the checks below would also pass on a list
    // that was never filled.
    ASSERT_NE(Badge(Entry(0)), nullptr);
    Show(kBread);
    EXPECT_TRUE(popup->p_resultList().empty());
    EXPECT_EQ(popup->p_makeItemListmaxIndex(), 0);
    EXPECT_TRUE(Basic("MakeList/Spr_Empty")->ActiveSelf());
    EXPECT_FALSE(Basic("MakeList/Scroll")->ActiveSelf());
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FALSE(Entry(i)->ActiveSelf()) << i;
        EXPECT_EQ(Badge(Entry(i)), nullptr) << i;
        // Hiding an entry is not enough: its texture must be let go as well.
        EXPECT_EQ(Entry(i)->Find("Icon")->GetComponent<engine::ui::UITexture>()->MainTexture(), nullptr) << i;
    }
    // The icon shows for the item itself; forgetting the held item clears it.
    auto* icon = Basic("Tx_ItemIcon");
    EXPECT_TRUE(icon->ActiveSelf());
    popup->ClearOneHandItem();
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_EQ(icon->GetComponent<engine::ui::UITexture>()->MainTexture(), nullptr);
}

TEST_F(ItemPopupCraftListTest, APreviewOfTheSingleFindIsUsedOnceByTheNextFillOfThatItem)
{
    // Computed while the walk goes on, with the iron in the bag.
    Hold({kIron});
    popup->SetPreviewItemData(std::vector<M::FieldItem>{Item("f-1", kStone)});
    EXPECT_TRUE(popup->p_preApply());
    // The preview has already written the entries, before the popup is told to show the item.
    ExpectEntry(0, {kAxe, true});

    // The bag changes before the result is shown: the find shows the list computed ahead.
    Hold({});
    // With the bag now empty a fresh list would begin with the spear. The axe in first place,
    // still marked craftable, shows that the list computed ahead was used.
    popup->SetItemBtnStatus(Type::FindItem, std::nullopt);
    popup->SetItems({Item("f-1", kStone)}, false);
    EXPECT_FALSE(popup->p_preApply());
    ExpectEntry(0, {kAxe, true});

    // Only once: the next fill computes afresh.
    popup->SetItemBasic(Item("f-1", kStone), true);
    // Computed with the empty bag: nothing can be made, so plain table order returns, with the
    // spear before the axe.
    ExpectEntry(0, {kSpear, false});
    ExpectEntry(1, {kAxe, false});

    // A preview of one row is never another row's list.
    Hold({kIron});
    popup->SetPreviewItemData(std::vector<M::FieldItem>{Item("f-2", kStone)});
    popup->SetItemBasic(Item("b-1", kBread), true);
    // Filling another item uses up the preview as well, so it cannot turn up later under the
    // stone.
    EXPECT_FALSE(popup->p_preApply());
    EXPECT_TRUE(popup->p_resultList().empty());
    EXPECT_TRUE(Basic("MakeList/Spr_Empty")->ActiveSelf());

    // Several finds are no preview.
    popup->SetPreviewItemData(std::vector<M::FieldItem>{Item("f-3", kStone), Item("f-4", kBread)});
    EXPECT_FALSE(popup->p_preApply());
}

TEST_F(ItemPopupCraftListTest, TheSkillIconShowsForAnItemSkillButNeverForTheNetworkPcInTeamModes)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        int32_t item;
        bool shown;
    };
    // The sword keeps its icon in a team, and the laptop keeps it when playing solo. Only the
    // laptop together with a team mode, private or not, hides it.
    for (const Case& c : std::vector<Case>{{"a blade's skill, solo", PlayMode::NORMAL, kSword, true},
                                           {"a blade's skill, team", PlayMode::TEAM, kSword, true},
                                           {"no skill", PlayMode::NORMAL, kStone, false},
                                           {"the network PC, solo", PlayMode::NORMAL, kLaptop, true},
                                           {"the network PC, team", PlayMode::TEAM, kLaptop, false},
                                           {"the network PC, private team", PlayMode::TEAM_PRIVATE, kLaptop, false}})
    {
        SCOPED_TRACE(c.name);
        UseMode(c.mode);
        Show(c.item);
        engine::SceneObject* icon = Basic("Spr_SkillIcon");
        engine::SceneObject* tooltip = Basic("SkillTooltip");
        EXPECT_EQ(icon->ActiveSelf(), c.shown);
        EXPECT_EQ(tooltip->ActiveSelf(), c.shown);
        // A hidden icon has no contents worth comparing, as the widgets may still hold those of an
        // earlier case.
        if (!c.shown)
            continue;
        const ItemData& row = GameDB::TableOf(GameDB::item).Find(c.item);
        EXPECT_EQ(icon->GetComponent<engine::ui::UISprite>()->SpriteName(), row.GetItemSkillIcon());
        auto* labels = tooltip->GetComponent<ItempopupSkillTooptip>();
        ASSERT_NE(labels, nullptr);
        EXPECT_EQ(labels->p_name()->Text(), row.GetItemSkillName());
        EXPECT_EQ(labels->p_condition()->Text(), row.GetItemSpecialtyCooltime());
        EXPECT_FALSE(row.GetItemSpecialtyCooltime().empty());
    }
}

TEST_F(ItemPopupCraftListTest, ATapOnTheSkillIconUnfoldsTheTooltipAndATapOnTheBackdropFoldsItAway)
{
    Show(kSword);
    // The tooltip counts as active in the hierarchy only while its parents are, so filling the
    // popup without opening it would not do.
    popup->openPopup();
    Step(0.0);
    engine::SceneObject* tooltip = Basic("SkillTooltip");
    ASSERT_TRUE(tooltip->ActiveInHierarchy());
    EXPECT_EQ(tooltip->LocalScale().x, 0.0f) << "folded until asked for";
    auto* player = Basic("Spr_SkillIcon")->GetComponent<engine::TweenPlayer>();
    ASSERT_NE(player, nullptr);
    // The icon carries the tween but the tooltip is what it scales; a tween bound to the icon
    // itself would fail here.
    EXPECT_EQ(player->Target(), tooltip);
    player->OnClick();
    // Long enough for the tween to end, which the exact comparison with 1 relies on.
    Advance(0.3);
    EXPECT_EQ(tooltip->LocalScale().x, 1.0f);
    ASSERT_TRUE(backdrop->IsShown());
    // One tap has two effects: the popup closes at once, while the tooltip needs the following
    // time to fold back to 0.
    engine::ui::UIEventTrigger::Get(backdrop->Owner())->onClick.Raise();
    EXPECT_FALSE(popup->IsOpened()) << "the tap still closes the popup";
    Advance(0.3);
    EXPECT_EQ(tooltip->LocalScale().x, 0.0f);
}

TEST_F(ItemPopupCraftListTest, ThePropertyRowsShowTheItemsStatsWithItsBonuses)
{
    M::FieldItem sword = Item("w-1", kSword);
    // Bonuses are rounded down, not towards zero: 4.7 shows as +4 and -2.2 as -3. The two values
    // therefore cover both signs.
    sword.offenceAdd = 4.7f;
    sword.defenceAdd = -2.2f;
    popup->SetItemBasic(sword, true);
    auto* properties = Basic("Properties")->GetComponent<Item_Properties>();
    ASSERT_NE(properties, nullptr);
    const std::vector<Item_PropertyItem*> rows = properties->p_items();
    // Guards the use of rows[2] below. The sword has two stats, so the third row exists in the
    // template but must be hidden.
    ASSERT_GE(rows.size(), 3u);
    const auto value = [](Item_PropertyItem* row) { return row->p_valueLabel()->Text(); };
    EXPECT_NE(value(rows[0]).find("[54CA58]+4[-]"), std::string::npos) << value(rows[0]);
    EXPECT_NE(value(rows[1]).find("[F22613]-3[-]"), std::string::npos) << value(rows[1]);
    EXPECT_TRUE(rows[0]->Owner()->ActiveSelf());
    EXPECT_FALSE(rows[2]->Owner()->ActiveSelf());

    // No bonus: the plain values; a defence bonus of less than one whole point is none.
    sword.offenceAdd = 0.0f;
    // Rounded down this is 0, so it has to look the same as no bonus at all.
    sword.defenceAdd = 0.6f;
    popup->SetItemBasic(sword, true);
    EXPECT_EQ(value(rows[0]).find("[FFFFFF]"), std::string::npos) << value(rows[0]);
    EXPECT_EQ(value(rows[1]).find("[FFFFFF]"), std::string::npos) << value(rows[1]);
}

// Adds a blade mastery and an opened sword to the craft list fixture, whose tables already hold a
// sword that is a BLADE.
class ItemPopupMasteryWarningTest : public ItemPopupCraftListTest
{
protected:
    // Makes a character if there is none and replaces its mastery list by a single blade row, then
    // sets the value through the player's own update. No grade from an earlier case remains.
    void SetBladeMastery(float mastery)
    {
        M::FamiliarityStatus blade;
        blade.weaponType = QeE_WEAPON_TYPE::BLADE;
        if (!player().fieldCharacter)
            player().fieldCharacter.emplace();
        player().fieldCharacter->weaponVeteranGrades = std::vector<M::FamiliarityStatus>{blade};
        player().UpdateFamiliarity(QeE_WEAPON_TYPE::BLADE, mastery);
    }
    // The previous case leaves the popup in CALL, because its request is never answered. The
    // status is therefore set back to NONE before the sword is filled in and the popup opened.
    void OpenSword()
    {
        popup->SetItemPopUpStatus(Status::NONE);
        const M::FieldItem sword = Item("w-1", kSword);
        popup->SetItemBasic(sword, true);
        popup->SetItemBtnStatus(Type::Inventory, sword);
        popup->openPopup();
        Step(0.0);
    }
};

TEST_F(ItemPopupMasteryWarningTest, EquippingAWeaponOfMasteryFiftyFiveWarnsFirstWhileTheSettingIsOn)
{
    // The request gets no reply, so the popup stays in CALL and the status can be checked without
    // a race against an answer.
    Scenario({{"useInventoryItem", {{"noReply", true}}}});
    struct Case
    {
        const char* name;
        float mastery;
        int setting; // -1: never set
        bool warns;
    };
    // Requests add up over the whole test, so each case compares with a running count instead of
    // expecting one.
    size_t sent = 0;
    // The warning needs a whole mastery of 55 and a setting that is not off. 55.0 and 55.9 both
    // count as 55; 56 is above and 54.99 counts as 54. A setting that was never stored behaves as
    // on.
    for (const Case& c : std::vector<Case>{{"55.9, setting never set", 55.9f, -1, true},
                                           {"55.9, setting on", 55.9f, 1, true},
                                           {"55.0, setting on", 55.0f, 1, true},
                                           {"55.9, setting off", 55.9f, 0, false},
                                           {"56, setting on", 56.0f, 1, false},
                                           {"54.99, setting on", 54.99f, 1, false}})
    {
        SCOPED_TRACE(c.name);
        SetBladeMastery(c.mastery);
        // Removing the key is the only way to get the never-set state back once a case has stored
        // a value.
        if (c.setting < 0)
            QeGameConfig::Delete("VeteranAlert");
        else
            QeUserConfig::Instance().SetIngameVeteranPopupOption(c.setting == 1);
        OpenSword();
        ASSERT_EQ(popup->p_buttonType(0), ItemUseType::Equip);
        Tap(popup->GetItemButton(0));
        Item_VeteranAlertPopup* alert = popup->p_veteranAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->Owner()->ActiveSelf(), c.warns);
        if (c.warns)
        {
            // Nothing is sent until the player confirms.
            Advance(0.1);
            // The count has not been raised for this case yet, so a request sent behind the open
            // warning would show up here.
            EXPECT_EQ(ParamsOf("useInventoryItem").size(), sent);
            EXPECT_EQ(popup->GetItemPopUpStatus(), Status::OPENED);
            EXPECT_EQ(alert->p_topText(),
                      LocalizationDB::StringFormat(Item_VeteranAlertPopup::TOP_KEY,
                                                   "[" + GameDB::TableOf(GameDB::item).Find(kSword).GetItemTypeName() + "]"));
            Tap(alert->Owner()->Find("Btn_Apply"));
            EXPECT_FALSE(alert->Owner()->ActiveSelf());
        }
        // Both ways meet here: straight from the equip button without a warning, or after the
        // confirming tap with one.
        EXPECT_EQ(popup->GetItemPopUpStatus(), Status::CALL);
        ++sent;
        ASSERT_TRUE(PumpUntil([&] { return ParamsOf("useInventoryItem").size() == sent; }));
        EXPECT_EQ(ParamsOf("useInventoryItem").back().value("fieldItemCode", ""), "w-1");
        popup->close();
    }
    // Cancelling sends nothing.
    SetBladeMastery(55.5f);
    QeUserConfig::Instance().SetIngameVeteranPopupOption(true);
    OpenSword();
    Tap(popup->GetItemButton(0));
    Tap(popup->p_veteranAlert()->Owner()->Find("Btn_Cancel"));
    Advance(0.2);
    EXPECT_EQ(ParamsOf("useInventoryItem").size(), sent);
    EXPECT_EQ(popup->GetItemPopUpStatus(), Status::OPENED);
}

TEST_F(ItemPopupCraftListTest, TheShippedTemplateBindsEveryDetailWidgetAndTheFoundFramesByNumber)
{
    // The popup as the match screen makes it, from the bundle's template with its includes.
    engine::DestroyImmediate(popup->Owner());
    auto source = QeResourceManager::Instance().LoadPrefab("UIB_ItemPopup", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(source, nullptr);
    // Cleared just before the popup is made, so the records checked below come from its making and
    // first step alone.
    logs->Clear();
    source->Instantiate(uiRoot, engine::InstantiateOptions{.name = "Ingame_ItemPopup"});
    Step(0.0);
    popup = Ingame_ItemPopup::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(Basic("Properties")->GetComponent<Item_Properties>(), nullptr);
    EXPECT_NE(Basic("SkillTooltip")->GetComponent<ItempopupSkillTooptip>(), nullptr);
    EXPECT_NE(popup->p_veteranAlert(), nullptr);
    // Frames are counted from 0 but their option numbers from 1: frame 2 and its take button both
    // carry 3. A wrong number in the template would focus or take a neighbouring item.
    for (int i = 0; i < Ingame_ItemPopup::kFoundFrameCount; ++i)
    {
        SCOPED_TRACE(i);
        engine::SceneObject* frame = FoundFrame(i);
        ASSERT_NE(frame, nullptr);
        EXPECT_NE(frame->GetComponent<FindedItemFrame>(), nullptr);
        EXPECT_EQ(frame->GetComponent<ButtonProperty>()->optionNumber, i + 1);
        EXPECT_EQ(TakeButton(i)->GetComponent<ButtonProperty>()->optionNumber, i + 1);
    }
    // Done before the popup is filled, so that only the template's own bindings are judged.
    for (const auto& record : logs->Records())
        EXPECT_LT(record.level, engine::LogLevel::Warning) << record.text;

    // Filled as a find of three: each frame shows its item; the third frame's tap focuses it and
    // its take button takes the third item.
    Scenario({{"takeFieldItem", {{"noReply", true}}}});
    popup->SetItemBtnStatus(Type::FindMultipleItem, std::nullopt);
    popup->SetItems({Item("f-1", kSword), Item("f-2", kStone), Item("f-3", kBread)}, false);
    popup->openPopup();
    Step(0.0);
    EXPECT_FALSE(popup->p_veteranAlert()->Owner()->ActiveSelf()) << "the warning waits hidden";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FoundFrame(i)->GetComponent<FindedItemFrame>()->p_name()->Text(),
                  M::FieldItemLookups::GetFieldCompleteName(popup->p_handItems()[static_cast<size_t>(i)]));
    // The tap carries option number 3, which becomes focus index 2. Only the focused frame shows
    // its take button, so this tap must come before the one on TakeButton(2).
    Tap(FoundFrame(2));
    EXPECT_EQ(popup->GetFocusIndex(), 2);
    EXPECT_TRUE(TakeButton(2)->ActiveSelf());
    EXPECT_FALSE(TakeButton(0)->ActiveSelf());
    Tap(TakeButton(2));
    ASSERT_TRUE(PumpUntil([] { return !ParamsOf("takeFieldItem").empty(); }));
    EXPECT_EQ(ParamsOf("takeFieldItem")[0].value("fieldItemCode", ""), "f-3");
    // Taking an item drops the focus, and -1 stands for no frame. No reply is needed for this, as
    // the scenario sends none.
    EXPECT_EQ(popup->GetFocusIndex(), -1);
}

} // namespace
