/*
 * Exercises the records of the player's character and what belongs to it: items, worn equipment,
 * bag, team boxes, skills, weapon familiarity and perks. The records mostly hold codes and
 * amounts, and the Lookups functions join them with the rows in GameDB, so many tests depend on
 * the small item table that SetUp builds. Facts about the running match, namely the connection
 * delay and the enemies, come in through MatchSeams, where FixedLatency and EnemyBook supply them.
 * GameDB and MatchSeams outlive a test and are therefore cleared on both sides of it. A test
 * changes a table by installing a new one.
 */
#include "model/records/FieldCharacter.h"

#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/BattleDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "model/TextRows.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchSeams.h"
#include "model/records/UpdateInfoSet.h"

#include <gtest/gtest.h>
#include <map>

using namespace Varnholt::Model;

namespace
{

constexpr int32_t kBlade = 11001;
constexpr int32_t kBow = 16001;
constexpr int32_t kQuiver = 24003;
constexpr int32_t kGun = 15001;
constexpr int32_t kMagazine = 24004;
constexpr int32_t kKnives = 18001;
constexpr int32_t kArrows = 30001;
constexpr int32_t kBullets = 30002;
constexpr int32_t kBandage = 60001;
constexpr int32_t kHelmet = 23001;
// The one code in this group that SetUp gives no row, so the silencer test works with the number
// alone.
constexpr int32_t kSilencer = 53001;

// Builds a row with a bundle of one and a stack limit of one. An item that should stack must have
// its limit raised after the push, or a single piece already fills its slot.
ItemData Row(int32_t code, ItemType type, QeE_WEAPON_TYPE weapon = QeE_WEAPON_TYPE::NONE,
             LoadableType loadable = LoadableType::NONE)
{
    ItemData row;
    row.code = code;
    row.mapType = MapType::ALL;
    row.itemTypeCode = static_cast<int32_t>(type);
    row.weaponType = weapon;
    row.loadableType = loadable;
    row.itemGrade = ItemGrade::RARE;
    row.initialBundleQty = 1;
    row.maxInventorOverlapQty = 1;
    return row;
}

class MatchRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameDB::Clear();
        MatchSeams::Reset();
        ItemDB::Model model;
        model.items.push_back(Row(kBlade, ItemType::WEAPON, QeE_WEAPON_TYPE::BLADE));
        // back() is the row pushed just before, so each adjustment has to stand between its own
        // push and the next one. AddEquipItem later copies this offence into the worn item.
        model.items.back().baseOffence = 20.5f;
        model.items.push_back(Row(kBow, ItemType::WEAPON, QeE_WEAPON_TYPE::BOW, LoadableType::ARROW));
        // The capacities add up by loadable type: bow 5 and quiver 10 make 15 arrows, gun 6 and
        // magazine 4 make 10 bullets. EquipmentWeaponsAndAmmunition expects these sums.
        model.items.back().loadingCapacity = 5;
        model.items.push_back(Row(kQuiver, ItemType::TRINKET, QeE_WEAPON_TYPE::NONE, LoadableType::ARROW));
        model.items.back().loadingCapacity = 10;
        model.items.push_back(Row(kGun, ItemType::WEAPON, QeE_WEAPON_TYPE::GUN, LoadableType::BULLET));
        model.items.back().loadingCapacity = 6;
        model.items.push_back(Row(kMagazine, ItemType::TRINKET, QeE_WEAPON_TYPE::NONE, LoadableType::BULLET));
        model.items.back().loadingCapacity = 4;
        model.items.push_back(Row(kKnives, ItemType::WEAPON, QeE_WEAPON_TYPE::THROW));
        model.items.back().maxInventorOverlapQty = 5;
        model.items.push_back(Row(kArrows, ItemType::AMMO, QeE_WEAPON_TYPE::NONE, LoadableType::ARROW));
        // The stack limit of 20 and the first bundle of 8 feed the bag test: one fresh bundle
        // leaves room for 12 more.
        model.items.back().maxInventorOverlapQty = 20;
        model.items.back().initialBundleQty = 8;
        model.items.push_back(Row(kBullets, ItemType::AMMO, QeE_WEAPON_TYPE::NONE, LoadableType::BULLET));
        model.items.back().maxInventorOverlapQty = 30;
        model.items.push_back(Row(kBandage, ItemType::HEALTH_FOOD));
        model.items.back().maxInventorOverlapQty = 3;
        model.items.push_back(Row(kHelmet, ItemType::HEAD_PROTECTOR));
        model.items.back().defence = 4;
        // Differs from the defence of 4 on purpose of telling them apart: the displayed point is
        // 7, so it comes from this property and is cut, not rounded.
        model.items.back().properties = {ItemBaseStat(ItemBaseAbility::ITEM_DP, 7.9f)};
        // The table is const once it is installed, so a test that needs other rows has to build
        // and assign a new ItemDB.
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    }
    void TearDown() override
    {
        MatchSeams::Reset();
        GameDB::Clear();
    }

    // Makes an item straight from its numbers without consulting the table. Offence, defence, id
    // and attachments keep their defaults, unlike an item made by AddEquipItem. The quantity is
    // the size of the stack, loaded the rounds inside it.
    static FieldItem Held(int32_t code, int32_t quantity = 1, int32_t loaded = 0)
    {
        FieldItem item;
        item.item = code;
        item.quantity = quantity;
        item.loadingQuantity = loaded;
        return item;
    }
};

// Reports one unchanging delay in seconds. A test changes the delay by installing another
// instance.
class FixedLatency final : public IMatchLatency
{
public:
    explicit FixedLatency(std::optional<float> seconds) : _seconds(seconds) {}
    std::optional<float> GetLatency() const override { return _seconds; }

private:
    std::optional<float> _seconds;
};

// A plain nickname map behind the contexts interface. Unlike the real list it logs nothing on a
// miss. The pointers it hands out stay valid while other enemies are added, because std::map does
// not move its entries.
class EnemyBook final : public IMatchContexts
{
public:
    std::string GetMyNickname() const override { return "Mira"; }
    int32_t currentFieldType() const override { return 0; }
    PlayMode GetPlayMode() const override { return PlayMode::NORMAL; }
    const EnemyInfomation* GetEnemyInfomation(std::string_view nickname) const override
    {
        // find leaves the map as it is, so asking about a stranger does not create a record. This
        // map has no lookup by string_view, hence the temporary string.
        auto found = enemies.find(std::string(nickname));
        return found != enemies.end() ? &found->second : nullptr;
    }
    std::map<std::string, EnemyInfomation> enemies;
};

} // namespace

// Besides ordinary values the texts contain nulls, empty lists and nested records, since an absent
// list and an empty one can mean different things to the queries tested below.
TEST_F(MatchRecordsTest, RoundTripEveryKey)
{
    ExpectRoundTrip<CharacterAbility>(
        R"({"tmh":120.5,"hea":80,"sta":40,"mht":100,"tms":60,"msm":50,"off":12.25,)"
        R"("def":8,"lvl":3,"exp":45.5,"hst":2,"isAlreadyUsed":false})");
    ExpectRoundTrip<CharacterStat>(
        R"({"hea":100,"sta":50,"mht":100,"msm":50,"off":10,"def":5,"lvl":1,"exp":0,"gfa":1,"bfa":2,"tfa":3,)"
        R"("pfa":4,"wfa":5,"lfa":6,"sfa":7,"afy":0.5,"inch":10,"incs":5,"inca":1.5,"incd":0.75})");
    ExpectRoundTrip<CharacterStatUpdate>(R"({"hea":1,"mht":2,"sta":3,"msm":4})");
    ExpectRoundTrip<FamiliarityStatus>(R"({"wtp":5,"bfy":120.5,"afy":3,"mrk":50101})");
    ExpectRoundTrip<FieldItem>(
        R"({"fin":"77","itm":15001,"lqt":3,"aiids":[53001],"bqt":1,"ofc":35.5,"ofe":-2.5,)"
        R"("dfc":0,"dfe":0,"alb":true,"sil":true})");
    // Worn items are an object keyed by the slot number as text, with 8 ahead of 3 here. The
    // attachment list is empty for one item and null for the other; null is a state of its own, as
    // the Silencers test shows.
    ExpectRoundTrip<Equipments>(
        R"({"itc":2,"eqp":{"8":{"fin":"1","itm":11001,"lqt":0,"aiids":[],"bqt":1,"ofc":20,)"
        R"("ofe":0,"dfc":0,"dfe":0,"alb":false,"sil":false},"3":{"fin":"2","itm":23001,)"
        R"("lqt":0,"aiids":null,"bqt":1,"ofc":0,"ofe":0,"dfc":4,"dfe":1,"alb":false,)"
        R"("sil":false}}})");
    ExpectRoundTrip<Inventory>(R"({"cpc":8,"fos":[]})");
    ExpectRoundTrip<SkillStatus>(
        R"({"ski":1001,"isa":true,"stc":2,"stm":5,"lta":"Ola","rdu":4.5,"idr":10,"rco":1.25,"ict":30})");
    ExpectRoundTrip<StatusEffect>(R"({"ski":10008,"stk":1,"stm":3,"gdf":5.5,"usd":true})");
    ExpectRoundTrip<SilenceSet>(R"({"nnm":"Ola","ban":true})");
    ExpectRoundTrip<TeamInventory>(R"({"tib":[{"unm":42,"fit":null,"itd":0}]})");
    ExpectRoundTrip<FieldCharacterStatus>(
        R"({"chc":9,"ast":901,"l2d":false,"lvl":12,"unn":"Mira","unm":42,"rnk":1,"bfw":5,"vgr":6,"pot":14050,)"
        R"("ckc":3,"mkc":4,"ddc":1,"asc":2,"tdc":300.5,"tdm":120,"off":40,"def":20,"stp":0,"eqp":null,)"
        R"("drr":{"drt":3,"kwi":15001,"knn":"Ola","klm":0,"dsi":0},"isl":true,"wtnm":1,"tnm":1,)"
        R"("pkl":[10000,10101,10102],"rtc":3})");
    ExpectRoundTrip<FieldCharacter>(
        R"({"cnm":1,"unm":42,"cls":9,"crd":1,"ast":901,"ehx":0,"cpt":3,"unn":"Mira","lwd":"","wwd":"","ddm":null,)"
        R"("ctt":1,"leg":30,"nrs":0,"rpc":0,"rwc":0,"npc":0,"nwc":0,"gbd":0,"ptn":null,"wks":null,"lik":null,)"
        R"("itr":null,"ptt":0,"wkn":0,"crl":0,"itv":0,"rck":false,"prg":0,"psi":14050,"tnm":0,"l2d":false,)"
        R"("hst":false,"rtc":0,"mcc":0,"cha":null,"ivn":{"cpc":8,"fos":[]},"eqp":{"itc":0,"eqp":{}},"wdt":[1,3],)"
        R"("cto":40.5,"ctd":20,"ckc":2,"mkc":5,"chs":1,"lfu":"Ola","cft":12,"cht":3,"mfi":[],"sbl":[],"sdl":null,)"
        R"("wvg":[{"wtp":1,"bfy":10,"afy":0,"mrk":0}],"wtp":1,"ded":false,"ddc":0,"drr":null,"isl":false,)"
        R"("aep":[{"bst":101,"val":2.5}],"ant":"A1","aot":"M1","ltt":"L1","cvt":"V1","emj":"","rcc":2,"asc":1,)"
        R"("sil":[{"nnm":"Ola","ban":true}],"pkl":[10000]})");
    ExpectRoundTrip<Spectator::UpdateInfoSet>(
        R"({"chp":50,"mhp":100,"cst":20,"mst":40,"cto":30.5,"ctd":10,"iit":[],"eit":[],"lv":7,"wtp":2,"vg":4})");
    ExpectRoundTrip<EnemyInfomation>(
        R"({"lea":1718000000000,"lef":3,"ast":1201,"unn":"Ola","unb":77,"wtp":[2],"lwd":"a","wwd":"b","eqp":null,)"
        R"("ckc":1,"ded":false,"lvl":4,"sil":false,"ptc":14050,"hea":30,"sht":30,"mha":100,"wpt":5,"vgr":3,)"
        R"("ai":true,"ddc":0,"tnb":2,"ctf":7,"exp":1.5,"sly":false,"asc":0,"tbl":[15001],"l2d":false,"tfm":false,)"
        R"("pkl":null,"rtc":0})");
}

TEST_F(MatchRecordsTest, ItemRowsAreCachedPerCodeAndTable)
{
    FieldItem item = Held(kBlade);
    EXPECT_EQ(FieldItemLookups::ItemData(item).code, kBlade);
    item.item = 99999; // no row: the empty row, never null
    EXPECT_EQ(FieldItemLookups::ItemData(item).code, 0);
    // The item remembers the row it found, so a changed code has to bring a new lookup instead of
    // the previous row.
    item.item = kBow;
    EXPECT_EQ(FieldItemLookups::ItemData(item).code, kBow);

    // A copy of the tables' old rows stays valid once the tables are replaced.
    const ItemData& old = FieldItemLookups::ItemData(item);
    ItemDB::Model reloaded;
    reloaded.items.push_back(Row(kBow, ItemType::WEAPON, QeE_WEAPON_TYPE::BOW));
    reloaded.items.back().loadingCapacity = 9;
    GameDB::item = std::make_shared<const ItemDB>(std::move(reloaded));
    EXPECT_EQ(old.loadingCapacity, 5);
    // Same item and same code, but another table: 9 instead of 5. A row remembered by code alone
    // would go on answering 5 after a reload.
    EXPECT_EQ(FieldItemLookups::ItemData(item).loadingCapacity, 9);

    FieldItem armour = Held(kHelmet);
    armour.fieldItemCode = "4512";
    armour.defenceAdd = 3;
    armour.useSilencer = true;
    // DeepCopy carries the item id over but leaves the defence bonus and the silencer flag at
    // their defaults, so a caller that needs those two cannot get them from it.
    FieldItem copy = armour.DeepCopy();
    EXPECT_EQ(copy.defenceAdd, 0.0f);
    EXPECT_FALSE(copy.useSilencer);
    EXPECT_EQ(copy.GetItemCode(), 4512);
    // An id that is not a number reads as 0 and does not throw.
    armour.fieldItemCode = "x";
    EXPECT_EQ(armour.GetItemCode(), 0);
}

TEST_F(MatchRecordsTest, DisplayTexts)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts({{"{0}발", "{0} shots"}, {"{0}개", "x{0}"}, {"머리", "Head"}});
    // Names are looked up when the table is built; without a text they are their keys.
    EXPECT_EQ(FieldItemLookups::GetFieldCompleteName(Held(kBlade)), "[2ac0ff]Item/Name/11001[-]");
    // The amount shown depends on the kind of item. Bow and quiver show the rounds loaded in them,
    // knives and bandages the size of the stack, and the blade shows none.
    EXPECT_EQ(FieldItemLookups::GetFieldCompleteName(Held(kBow, 1, 3)), "[2ac0ff]Item/Name/16001[-] 3 shots");
    EXPECT_EQ(FieldItemLookups::GetFieldCompleteName(Held(kKnives, 4)), "[2ac0ff]Item/Name/18001[-] x4");
    EXPECT_EQ(FieldItemLookups::GetFieldCompleteName(Held(kQuiver, 1, 7)), "[2ac0ff]Item/Name/24003[-] 7 shots");
    EXPECT_EQ(FieldItemLookups::GetFieldCompleteName(Held(kBandage, 2)), "[2ac0ff]Item/Name/60001[-] x2");
    // An unknown code resolves to the empty row, so the name is blank and the colour is white,
    // while the colour tags are still written. SetUp's rows are all RARE and come out in 2ac0ff.
    EXPECT_EQ(FieldItemLookups::GetFieldCompleteName(Held(99999)), "[FFFFFF][-]");

    FieldItem gun = Held(kGun);
    gun.offence = 35.7f;
    gun.offenceAdd = -2.5f;
    // Base and bonus are each cut toward zero and shown side by side, never summed: 35.7 and -2.5
    // give 35 and -2, and 4.9 gives +4. The colour tells a loss from a gain, and a bonus of 0
    // drops the bracket.
    EXPECT_EQ(FieldItemLookups::GetFieldActivePoint(gun), "35([F22613]-2[-])");
    gun.offenceAdd = 4.9f;
    EXPECT_EQ(FieldItemLookups::GetFieldActivePoint(gun), "35([54CA58]+4[-])");
    gun.offenceAdd = 0;
    EXPECT_EQ(FieldItemLookups::GetFieldActivePoint(gun), "35");
    // Cut to a whole number this is 0, and a zero point gives an empty text rather than "0".
    gun.offence = 0.5f;
    EXPECT_EQ(FieldItemLookups::GetFieldActivePoint(gun), "");

    FieldItem helmet = Held(kHelmet);
    // The held helmet has no defence of its own; the 7 is the 7.9 of the row's ITEM_DP property.
    // The row's defence of 4 plays no part.
    EXPECT_EQ(FieldItemLookups::GetFieldActivePoint(helmet), "7");
    helmet.defenceAdd = -1.5f;
    EXPECT_EQ(FieldItemLookups::GetFieldActivePoint(helmet), "7([F22613]-1[-])");
    // The complete form puts the word for the item's type in front, here the translated text for a
    // head protector.
    EXPECT_EQ(FieldItemLookups::GetFieldCompletePoint(helmet), "Head 7([F22613]-1[-])");
    EXPECT_EQ(FieldItemLookups::GetFieldActivePoint(Held(kBandage)), ""); // no active point
}

TEST_F(MatchRecordsTest, EquipmentWeaponsAndAmmunition)
{
    Equipments equipments;
    // Bare hands count as a weapon type of their own: empty equipment answers PUNCH, not NONE.
    EXPECT_EQ(EquipmentsLookups::GetEquipedWeaponType(equipments), QeE_WEAPON_TYPE::PUNCH);
    EXPECT_EQ(EquipmentsLookups::GetProjectileQuantity(equipments), 0);
    EXPECT_EQ(EquipmentsLookups::LoadableProjectileQuantity(equipments), 0);

    // Makes the item from its table row, which is where the offence of 20.5 comes from.
    // equips.Set, used further down, stores an item exactly as it is given.
    EquipmentsLookups::AddEquipItem(equipments, 8, kBlade);
    ASSERT_NE(equipments.GetEquipItem(8), nullptr);
    EXPECT_FLOAT_EQ(equipments.GetEquipItem(8)->offence, 20.5f);
    EXPECT_EQ(EquipmentsLookups::GetEquipedWeaponType(equipments), QeE_WEAPON_TYPE::BLADE);
    EXPECT_EQ(EquipmentsLookups::LoadableProjectileQuantity(equipments), 0);

    // Loaded rounds and capacity are separate sums over weapon and feeder. Loaded is 3 + 10 = 13,
    // and the capacities from the table are 5 + 10 = 15.
    equipments.equips.Set(8, Held(kBow, 1, 3));
    equipments.equips.Set(5, Held(kQuiver, 1, 10));
    EXPECT_EQ(EquipmentsLookups::GetProjectileQuantity(equipments), 13);
    EXPECT_EQ(EquipmentsLookups::LoadableProjectileQuantity(equipments), 15);
    equipments.equips.Set(5, Held(kMagazine, 1, 4)); // a magazine does not feed a bow
    EXPECT_EQ(EquipmentsLookups::GetProjectileQuantity(equipments), 3);

    // The magazine is still in slot 5 and now matches the weapon's loadable type, so it counts: 6
    // + 4 = 10, which is also the full capacity.
    equipments.equips.Set(8, Held(kGun, 1, 6));
    EXPECT_EQ(EquipmentsLookups::GetProjectileQuantity(equipments), 10);
    EXPECT_EQ(EquipmentsLookups::LoadableProjectileQuantity(equipments), 10);
    // A throwing weapon is its own ammunition, so the stack of 4 is the answer and the magazine in
    // slot 5 adds nothing.
    equipments.equips.Set(8, Held(kKnives, 4));
    EXPECT_EQ(EquipmentsLookups::GetProjectileQuantity(equipments), 4);

    EquipmentsLookups::AddEquipItem(equipments, 3, kHelmet);
    EXPECT_TRUE(equipments.HaveItem(kHelmet));
    EXPECT_EQ(equipments.GetAllItems().size(), 3u);
    // Slot 8 has been overwritten several times but was filled first, so it keeps the first place.
    // Replacing an item does not move its slot to the end.
    EXPECT_EQ(equipments.GetAllItems()[0]->item, kKnives); // in the order the slots were filled
    // Compares addresses: both searches return the worn item itself, not a copy.
    EXPECT_EQ(EquipmentsLookups::Find(equipments, kHelmet), equipments.FindFieldItem(kHelmet));
    equipments.RemoveEquipItem(3);
    EXPECT_FALSE(equipments.IsEquip(kHelmet));
    EXPECT_EQ(EquipmentsLookups::Find(equipments, 99999), nullptr);
}

TEST_F(MatchRecordsTest, Silencers)
{
    engine::ScopedLogCapture logs;
    Equipments equipments;
    EXPECT_FALSE(equipments.UseSilencer(kSilencer));
    FieldItem gun = Held(kGun);
    equipments.equips.Set(8, gun);
    // Two separate questions: usable asks whether this kind of weapon can take a silencer,
    // available whether this one has it on. A plain gun answers yes and no; a blade, at the end,
    // fails already at the first.
    EXPECT_TRUE(EquipmentsLookups::IsUsableSilencer(equipments));
    EXPECT_FALSE(EquipmentsLookups::IsAvailableSilencer(equipments));
    EXPECT_FALSE(equipments.UseSilencer(kSilencer));

    gun.useSilencer = true;
    // The worn item is a copy, so each change to the local gun has to be set into the slot again
    // before it counts.
    gun.attachedItem = std::vector<int32_t>{kSilencer};
    equipments.equips.Set(8, gun);
    EXPECT_TRUE(EquipmentsLookups::IsAvailableSilencer(equipments));
    // The match is not a plain comparison of codes. With 53001 attached, 53012 is accepted as well
    // and 53002 is refused; with 53012 attached, 53012 itself is refused.
    EXPECT_TRUE(equipments.UseSilencer(53012));
    EXPECT_TRUE(equipments.UseSilencer(kSilencer));
    EXPECT_FALSE(equipments.UseSilencer(53002));
    gun.attachedItem = std::vector<int32_t>{53012};
    equipments.equips.Set(8, gun);
    EXPECT_FALSE(equipments.UseSilencer(53012));

    gun.attachedItem.reset(); // the server says silenced but sent no list
    equipments.equips.Set(8, gun);
    // Without a list to compare with, the flag alone decides. The same 53002 that was refused
    // above is now accepted, and a warning that names attachItem is logged.
    EXPECT_TRUE(equipments.UseSilencer(53002));
    EXPECT_TRUE(EquipmentsLookups::IsAvailableSilencer(equipments));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "attachItem"));

    equipments.equips.Set(8, Held(kBlade));
    EXPECT_FALSE(EquipmentsLookups::IsUsableSilencer(equipments));
}

TEST_F(MatchRecordsTest, BagStackingAndAmmunition)
{
    Inventory bag;
    EXPECT_FALSE(bag.hasEmptyInven()); // capacity 0 and no items
    // Capacity counts entries, not pieces: a stack of eight arrows takes one slot, the same as a
    // single blade.
    bag.capacity = 2;
    EXPECT_TRUE(bag.hasEmptyInven());
    FieldItem arrows = Held(kArrows, 5);
    EXPECT_FALSE(InventoryLookups::IsStackableItem(bag, arrows)); // nothing of that code in the bag
    EXPECT_TRUE(InventoryLookups::IsAddableItem(bag, arrows));    // a slot is free

    // Adds an entry with the bundle size from the table, so the arrows arrive as 8 although only a
    // code was passed.
    InventoryLookups::AddInventoryItem(bag, kArrows);
    EXPECT_EQ(bag.FieldItems.back().quantity, 8);
    InventoryLookups::AddInventoryItem(bag, kBlade);
    EXPECT_FALSE(bag.hasEmptyInven());
    EXPECT_TRUE(InventoryLookups::IsStackableItem(bag, Held(kArrows, 12))); // 8 + 12 <= 20
    EXPECT_FALSE(InventoryLookups::IsStackableItem(bag, Held(kArrows, 13)));
    // Neither way in is open: both slots are taken, and 13 arrows exceed the 12 that the stack
    // still has room for.
    EXPECT_FALSE(InventoryLookups::IsAvailable(bag, Held(kArrows, 13)));

    // Pushed straight into the list with a chosen amount. The capacity of 3 set next equals the
    // number of entries, so no free slot can help and the results rest on stack room alone.
    bag.FieldItems.push_back(Held(kArrows, 18));
    bag.capacity = 3;
    EXPECT_TRUE(InventoryLookups::IsStackableItem(bag, Held(kArrows, 14))); // room 12 + 2
    EXPECT_FALSE(InventoryLookups::IsStackableItem(bag, Held(kArrows, 15)));

    // Gives the first stack with room left, here the one with 8 of 20. An item whose stack is full
    // is not found, although the bag does hold it.
    EXPECT_EQ(InventoryLookups::FindAvailableItem(bag, kArrows), &bag.FieldItems[0]);
    EXPECT_EQ(InventoryLookups::FindAvailableItem(bag, kBlade), nullptr); // 1 of 1
    EXPECT_EQ(InventoryLookups::FindAvailableItem(bag, 99999), nullptr);
    // The weapon type is turned into the ammunition it takes. A gun finds nothing because the bag
    // has no bullets, and a blade because it takes none.
    EXPECT_EQ(InventoryLookups::FindProjectileItem(bag, QeE_WEAPON_TYPE::BOW), &bag.FieldItems[0]);
    EXPECT_EQ(InventoryLookups::FindProjectileItem(bag, QeE_WEAPON_TYPE::GUN), nullptr);
    EXPECT_EQ(InventoryLookups::FindProjectileItem(bag, QeE_WEAPON_TYPE::BLADE), nullptr);
    // Sums over both stacks, 8 + 18 = 26, while FindProjectileItem above stops at the first.
    EXPECT_EQ(InventoryLookups::GetProjectileQuantity(bag, QeE_WEAPON_TYPE::BOW), 26);
    EXPECT_EQ(InventoryLookups::GetProjectileQuantity(bag, QeE_WEAPON_TYPE::THROW), 0);
    EXPECT_TRUE(InventoryLookups::HaveWeaponType(bag, QeE_WEAPON_TYPE::BLADE));
    // Looks for the weapon itself; having arrows in the bag does not count as having a bow.
    EXPECT_FALSE(InventoryLookups::HaveWeaponType(bag, QeE_WEAPON_TYPE::BOW));

    // Items can be asked for by their own id, which is text, or by the code of their kind, which
    // is a number. The argument type chooses between the two.
    bag.FieldItems[1].fieldItemCode = "901";
    EXPECT_TRUE(bag.HaveItem(std::string_view("901")));
    EXPECT_TRUE(bag.HaveItem(kBlade));
    Equipments worn;
    EquipmentsLookups::AddEquipItem(worn, 3, kHelmet);
    const auto package = bag.packageBelongings(&worn);
    // The three bag entries come first and the worn items after them, so the helmet is last. A
    // null equipment pointer is allowed and leaves the bag alone.
    ASSERT_EQ(package.size(), 4u);
    EXPECT_EQ(package.back()->item, kHelmet);
    EXPECT_EQ(bag.packageBelongings(nullptr).size(), 3u);
}

TEST_F(MatchRecordsTest, SkillTimersFollowTheConnectionDelay)
{
    SkillStatus skill;
    skill._duration = 10;
    skill._coolTime = 0.05f;
    // Without a latency source the answer is 0 whatever the stored duration, so a skill looks
    // finished as long as no match is connected.
    EXPECT_EQ(skill.remainDuration(), 0.0f); // no match socket
    MatchSeams::InstallLatency(std::make_shared<FixedLatency>(0.2f));
    // Half of the delay is taken off the stored time: 10 - 0.2 / 2 = 9.9. The cool time of 0.05
    // would drop below zero by the same step and is held at 0.
    EXPECT_FLOAT_EQ(skill.remainDuration(), 9.9f);
    EXPECT_EQ(skill.remainCoolTime(), 0.0f);
    // Minus one passes through untouched: it is neither shortened by the delay nor raised to 0.
    skill._duration = -1;
    EXPECT_EQ(skill.remainDuration(), -1.0f);
    MatchSeams::InstallLatency(std::make_shared<FixedLatency>(0.0f)); // socket without a measure
    skill._duration = 3;
    EXPECT_FLOAT_EQ(skill.remainDuration(), 3.0f);
    // Installing null is the same as having no source, and quite different from the delay of 0
    // above, which left the 3 seconds whole.
    MatchSeams::InstallLatency(nullptr);
    EXPECT_EQ(skill.remainDuration(), 0.0f);
    // No skill table is set, and the answer is null. Item lookups give an empty row in such a
    // case, so a caller has to check here where it need not for items.
    EXPECT_EQ(SkillStatusLookups::skillData(skill), nullptr);
}

TEST_F(MatchRecordsTest, FamiliarityQueries)
{
    engine::ScopedLogCapture logs;
    FieldCharacter character;
    EXPECT_EQ(character.GetEquipedWeaponType(), QeE_WEAPON_TYPE::PUNCH);
    character.myWeaponType = QeE_WEAPON_TYPE::GUN;
    // Empty equipment is enough for the character to answer with its own weapon type, GUN. Asking
    // EquipmentsLookups about the same empty equipment gives PUNCH.
    character.equipments = Equipments{};
    EXPECT_EQ(character.GetEquipedWeaponType(), QeE_WEAPON_TYPE::GUN);

    // A list that never arrived reads as a familiarity of 0 with a warning, and the top type is
    // NONE.
    EXPECT_EQ(character.GetPrimitiveFamilarityValue(QeE_WEAPON_TYPE::GUN), 0.0f);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "weaponVeteranGrades is null : type =GUN"));
    EXPECT_EQ(character.GetTopFamiliarityType(), QeE_WEAPON_TYPE::NONE);

    // Each entry is type, base, addition and rank, and the total is base plus addition: gun 50,
    // blade 45 + 5 = 50, stab 140 + 10 = 150.
    character.weaponVeteranGrades = std::vector<FamiliarityStatus>{{QeE_WEAPON_TYPE::GUN, 50, 0, 0},
                                                                   {QeE_WEAPON_TYPE::BLADE, 45, 5, 0},
                                                                   {QeE_WEAPON_TYPE::STAB, 140, 10, 0}};
    // The combined type takes the better of its two parts, 150, and not their sum of 200.
    EXPECT_EQ(character.GetFamiliarity(QeE_WEAPON_TYPE::BLADE_STAB), 150.0f);
    EXPECT_EQ(character.GetAlignedFamiliarity(QeE_WEAPON_TYPE::BLADE_STAB), "150");
    EXPECT_EQ(character.GetTopFamiliarityType(), QeE_WEAPON_TYPE::STAB);
    (*character.weaponVeteranGrades)[2].baseFamiliarity = 0;
    // With its base at 0 the stab total is only 10, so gun and blade are left level and the
    // earlier entry wins.
    EXPECT_EQ(character.GetTopFamiliarityType(), QeE_WEAPON_TYPE::GUN); // gun 50 before blade 50
    // Cleared so that the check after the BOW query can be met only by what that query logs.
    logs->Clear();
    EXPECT_EQ(character.GetPrimitiveFamilarityValue(QeE_WEAPON_TYPE::BOW), 0.0f);
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Warning, "[FieldCharacter] GetPrimitiveFamilarityValue Failed"));

    auto battle = std::make_shared<BattleDB>();
    // Each rank names a code, a weapon, a grade and the familiarity it starts at. For a gun F
    // starts at 0, E at 100 and D at 200.
    battle->battleData.masteryRanks = {{50101, QeE_WEAPON_TYPE::GUN, VeteranGrade::F, 0},
                                       {50102, QeE_WEAPON_TYPE::GUN, VeteranGrade::E, 100},
                                       {50103, QeE_WEAPON_TYPE::GUN, VeteranGrade::D, 200}};
    GameDB::battle = battle;
    // Writes the base value and looks up the rank to match. 150 has passed 100 but not 200, so the
    // rank becomes 50102 and the grade E. Without the BattleDB installed above there would be no
    // ranks to choose from.
    FieldCharacterLookups::SetFamilarityValue(character, QeE_WEAPON_TYPE::GUN, 150);
    EXPECT_EQ((*character.weaponVeteranGrades)[0].baseFamiliarity, 150.0f);
    EXPECT_EQ((*character.weaponVeteranGrades)[0].masteryRank, 50102);
    EXPECT_EQ(FieldCharacterLookups::GetVeteranGradeByWeaponType(character, QeE_WEAPON_TYPE::GUN), VeteranGrade::E);
    EXPECT_EQ(FieldCharacterLookups::GetVeteranGradeByWeaponType(character, QeE_WEAPON_TYPE::BOW), VeteranGrade::NONE);
    FieldCharacterLookups::SetFamilarityValue(character, QeE_WEAPON_TYPE::NONE, 999);
    FieldCharacterLookups::SetFamilarityValue(character, QeE_WEAPON_TYPE::BOW, 999);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning,
                               "SetFamilarityValue : FamiliarityStatus is null : type =BOW"));

    CharacterStat stat;
    stat.bladeFamiliarity = 30;
    stat.bowFamiliarity = 30;
    stat.gunFamiliarity = 10;
    // All types that share the highest value come back, not just one: blade and bow both at 30,
    // without the gun at 10.
    const auto top = stat.GetTopMastery();
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].first, QeE_WEAPON_TYPE::BLADE);
    EXPECT_EQ(top[1].first, QeE_WEAPON_TYPE::BOW);
    // A fixed order of seven places with zeros kept, so an entry can be read by position: blade
    // first, bow second, gun fourth.
    EXPECT_EQ(stat.Familiarities(), (std::vector<float>{30, 30, 0, 10, 0, 0, 0}));
}

TEST_F(MatchRecordsTest, AbilitiesAndTeamBoxes)
{
    CharacterStat stat;
    stat.health = 90;
    stat.maxHealth = 100;
    stat.maxStamina = 50;
    stat.levelUpMaxHealthIncr = 10;
    stat.level = 1;
    const CharacterAbility ability = stat.CreateCharacterAbility();
    EXPECT_EQ(ability.health, 90.0f);
    // The stat's maximum health goes into the inherent value and leaves maxHealth at 0, while the
    // maximum stamina fills both of its fields. Code that reads maxHealth from a freshly made
    // ability gets 0.
    EXPECT_EQ(ability.inherentMaxHealth, 100.0f);
    EXPECT_EQ(ability.maxHealth, 0.0f);
    EXPECT_EQ(ability.maxStamina, 50.0f);
    EXPECT_EQ(ability.inherentMaxStamina, 50.0f);
    // Not the present maximum: 270 is the 100 plus seventeen times the increase of 10.
    EXPECT_EQ(stat.MaxHeath(), 270.0f);

    CharacterAbility live;
    // Health starts at 0, so an ability counts as dead until a first update arrives.
    EXPECT_TRUE(live.isDead());
    Spectator::UpdateInfoSet update;
    update.currenHp = 40;
    update.maxHp = 120;
    update.currenSt = 20;
    update.maxSt = 60;
    update.level = 6;
    // Sent along to show that the offence is not taken over; health, stamina, their maximums and
    // the level are.
    update.offence = 99;
    live.UpdateAbility(&update);
    // A null update is ignored, so the values checked below are still those of the call before.
    live.UpdateAbility(nullptr);
    EXPECT_EQ(live.health, 40.0f);
    EXPECT_EQ(live.maxHealth, 120.0f);
    EXPECT_EQ(live.maxStamina, 60.0f);
    EXPECT_EQ(live.level, 6);
    EXPECT_EQ(live.offence, 0.0f);
    EXPECT_FALSE(live.isDead());

    TeamInvenBox box(42);
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_TRUE(TeamInvenBoxLookups::IsAddable(box, kArrows));
    // A code without an item behind it does not close the box; the stack limit starts to matter
    // once fieldItem is set.
    box.itemCode = kArrows;
    EXPECT_TRUE(TeamInvenBoxLookups::IsAddable(box, kArrows)); // no item yet
    // 19 of 20 leaves room for one more; at 20 the same question is answered with no.
    box.fieldItem = Held(kArrows, 19);
    EXPECT_TRUE(TeamInvenBoxLookups::IsAddable(box, kArrows));
    box.fieldItem->quantity = 20;
    EXPECT_FALSE(TeamInvenBoxLookups::IsAddable(box, kArrows));
    // The limit is applied to the code the box holds. For another code the answer is yes, even
    // with the arrows at 20 of 20.
    EXPECT_TRUE(TeamInvenBoxLookups::IsAddable(box, kBullets));
}

TEST_F(MatchRecordsTest, EnemyQueriesPerksAndSkills)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts({{"주먹", "Fists"}});
    FieldCharacter character;
    character.userNickname = "Mira";
    EXPECT_TRUE(character.IsMyNickName("Mira"));
    EXPECT_EQ(character.GetEnemySkinType("Ola"), 0); // no match contexts
    // The fallback name is not passed through the text table: a text that turns it into Fists is
    // installed, and the untranslated word still comes back.
    EXPECT_EQ(FieldCharacterLookups::GetEnemyWeaponItemName(character, "Ola"), "주먹");

    auto book = std::make_shared<EnemyBook>();
    EnemyInfomation& ola = book->enemies["Ola"];
    ola.activeCharacterSkinType = 1201;
    // GetEnemyWeaponItem reads slot 8, so an item placed in another slot would not be reported as
    // the weapon.
    EquipmentsLookups::AddEquipItem(ola.equipments.emplace(), 8, kGun);
    // Indexing creates an empty record, so Ida is a known enemy without equipment, while Nobody is
    // not known at all. Both must answer 0.
    book->enemies["Ida"];
    MatchSeams::InstallContexts(book);
    EXPECT_EQ(character.GetEnemySkinType("Ola"), 1201);
    EXPECT_EQ(character.GetEnemyWeaponItem("Ola"), kGun);
    EXPECT_EQ(character.GetEnemyWeaponItem("Ida"), 0);
    EXPECT_EQ(character.GetEnemyWeaponItem("Nobody"), 0);

    character.skillStatusList = {SkillStatus{}, SkillStatus{}};
    character.skillStatusList[1].skillId = 1001;
    int seen = 0;
    // The callback runs once for the matching entry and not for the miss, so the counter ends at
    // 1. The returned pointer leads into the character's own list.
    EXPECT_EQ(character.FindSkillStatus(1001, [&](SkillStatus&) { ++seen; }), &character.skillStatusList[1]);
    EXPECT_EQ(character.FindSkillStatus(2002, [&](SkillStatus&) { ++seen; }), nullptr);
    EXPECT_EQ(seen, 1);

    auto perks = std::make_shared<PerkDB>();
    PerkData main;
    main.id = 10000;
    perks->data_list.push_back(main);
    // The local pointer is kept because the check further down compares the result with the
    // address of the row in this very table.
    GameDB::perk = perks;
    auto skills = std::make_shared<SkillDB>();
    SkillData potential;
    potential.id = 14050;
    potential.skillId = 14050;
    skills->skillData.push_back(potential);
    GameDB::skill = skills;

    FieldCharacterStatus status;
    // No perk list gives null. With one id in the list the main perk is found, while the first
    // achievement perk is still null because no second id follows.
    EXPECT_EQ(FieldCharacterStatusLookups::GetPerkData(status), nullptr);
    status.perkIdList = std::vector<int32_t>{10000};
    EXPECT_EQ(FieldCharacterStatusLookups::GetPerkData(status), &perks->data_list[0]);
    EXPECT_EQ(FieldCharacterStatusLookups::GetFirstAchievementPerkData(status), nullptr);
    status.potentialId = 14050;
    EXPECT_EQ(FieldCharacterStatusLookups::GetPotentialSprite(status), "SkillIcon_14050");
    // The sprite name is not simply built from the number: an id without a row in the skill table
    // gives an empty text.
    status.potentialId = 1;
    EXPECT_EQ(FieldCharacterStatusLookups::GetPotentialSprite(status), "");

    StatusEffect effect(14050, 1, 3, 5.0f, true);
    EXPECT_NE(StatusEffectLookups::skillData(effect), nullptr);
    EXPECT_EQ(StatusEffectLookups::GetIconSprite(effect), "SkillIcon_14050");
    // An effect whose skill has no row gives an empty name and the None atlas, so a caller can ask
    // for both without checking the skill first.
    EXPECT_EQ(StatusEffectLookups::GetName(StatusEffect(99, 1, 1, 1, false)), "");
    EXPECT_EQ(StatusEffectLookups::GetAtlas(StatusEffect(99, 1, 1, 1, false)), QeE_ATLAS_TYPE::None);
}
