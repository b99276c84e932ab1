// The status strip of the main HUD against a match root: the icons it builds from the player,
// what the bus changes, the equipment's projectile and half-broken icons, wounds, area statuses
// and the reset. On the virtual clock (1/64 s frames), built from the compact layout.
#include "../state/SkillFixture.h"
#include "StatusIconLayout.h"

#include "data/tables/ItemDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/hud/PanelStatusIcon.h"
#include "match/hud/StatusIcon.h"
#include "match/hud/StatusIconGrid.h"
#include "match/hud/StatusIconTooltip.h"
#include "match/presentation/EventEffect.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/StatusEffectContext.h"
#include "model/records/MapRecords.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;
using skilltest::Row;
using Group = PanelStatusIcon::IconGroup;

// Each test drives the strip through the real match root and reads back its icon maps, the order
// of the grid, the labels and the log. A test first edits `data`, then calls StartMatch, then
// Open, because the strip builds its first icons from the player it finds when it opens. Later
// changes go in through the player (Me) or straight onto the bus (Bus), and both end in the same
// maps keyed by skill id, wound type or item key. The constants below are the rows that SetUp puts
// into the skill and item tables.
constexpr int32_t kPassive = 1001;
constexpr int32_t kField = 1002;
constexpr int32_t kCombat = 1003;
constexpr int32_t kPotential = 1004;
constexpr int32_t kItemSkill = 2501;
constexpr int32_t kSlowDebuff = 10008; // a recovery debuff
constexpr int32_t kBuff = 13540;       // green: a buff
constexpr int32_t kCurse = 13541;      // red: another effect
constexpr int32_t kHidden = 13528;     // shows no icon
constexpr int32_t kFog = 13503;
constexpr int32_t kCalm = 13504;

constexpr int32_t kGun = 10001;
constexpr int32_t kPlainGun = 10002; // loads nothing
constexpr int32_t kBow = 10003;
constexpr int32_t kKnife = 10004;

// The loadable type, together with the weapon type, decides which projectile icon the strip picks.
// The capacity is the same for every weapon, so it never makes the difference between two cases.
ItemData Weapon(int32_t code, QeE_WEAPON_TYPE type, M::LoadableType loads)
{
    ItemData item;
    item.code = code;
    item.itemTypeCode = static_cast<int32_t>(ItemType::WEAPON);
    item.weaponType = type;
    item.loadableType = loads;
    item.loadingCapacity = 12;
    return item;
}

// An effect row has no holder. The colour separates buffs from other effects, and the duration is
// in seconds, with 0 for an effect that has no run of its own.
SkillData Effect(int32_t id, SkillColor colour, int32_t duration)
{
    SkillData row = Row(id, SkillType::EFFECT, SkillHolder::NONE);
    row.skillColor = colour;
    row.duration = duration;
    return row;
}

// A duration of 0 means that the area status stays until it is deactivated. With `shown` false the
// strip still keeps an entry for it, only invisible.
M::FieldStatusSet Area(int32_t skillId, float duration, bool shown = true)
{
    M::FieldStatusSet set;
    set.skillId = skillId;
    set.duration = duration;
    set.isShowSkillIcon = shown;
    return set;
}

class PanelStatusIconTest : public skilltest::SkillWorld
{
protected:
    // Fills the tables and `data` but makes no match root, so a test can still add wounds, effects
    // or area statuses to `data` before StartMatch. The base SetUp runs first because `skills`
    // comes from it.
    void SetUp() override
    {
        SkillWorld::SetUp();
        ItemDB::Model items;
        items.items = {Weapon(kGun, QeE_WEAPON_TYPE::GUN, M::LoadableType::BULLET),
                       Weapon(kPlainGun, QeE_WEAPON_TYPE::GUN, M::LoadableType::NONE),
                       Weapon(kBow, QeE_WEAPON_TYPE::BOW, M::LoadableType::ARROW),
                       Weapon(kKnife, QeE_WEAPON_TYPE::THROW, M::LoadableType::NONE)};
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));

        skills->skillData.push_back(Row(kPassive, SkillType::PASSIVE));
        skills->skillData.push_back(Row(kField, SkillType::FIELD));
        SkillData combat = Row(kCombat, SkillType::COMBAT);
        combat.coolTime = 30;
        // This mode makes the icon count its stack even while it cools down. The row sets no
        // maximum stack here, which is why the first test finds an empty label on it.
        combat.skillLogNotiType = SkillLogNotiType::StackAndCooltime;
        skills->skillData.push_back(combat);
        skills->skillData.push_back(Row(kPotential, SkillType::FIELD, SkillHolder::POTENTIAL));
        SkillData item = Row(kItemSkill, SkillType::FIELD, SkillHolder::ITEM);
        item.duration = 10;
        item.coolTime = 30;
        skills->skillData.push_back(item);
        // Red like kCurse, yet its icon belongs to the EdibleStatus group and not to StatusEffect,
        // so the colour alone does not settle the group.
        skills->skillData.push_back(Effect(kSlowDebuff, SkillColor::RED, 6));
        skills->skillData.push_back(Effect(kBuff, SkillColor::GREEN, 8));
        skills->skillData.push_back(Effect(kCurse, SkillColor::RED, 8));
        skills->skillData.push_back(Effect(kHidden, SkillColor::RED, 8));
        skills->skillData.push_back(Effect(kFog, SkillColor::WHITE, 5));
        skills->skillData.push_back(Effect(kCalm, SkillColor::WHITE, 0));
        GameDB::skill = skills;

        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        data.fieldType = 5;
        data.fieldCharacter = M::FieldCharacter();
        data.fieldCharacter->userNickname = "Ansel";
        // The potential skill is known twice, by its holder in the table and by this id on the
        // character. It gets a context in StartMatch but must never get an icon.
        data.fieldCharacter->potentialSkillId = kPotential;
        data.fieldCharacter->equipments = M::Equipments();
    }
    void TearDown() override
    {
        // The strip goes while the match root it was built on still exists, then the root, then
        // the tables of the base. `strip` is null in a test that never opened it.
        if (strip != nullptr)
            engine::DestroyImmediate(strip);
        Ingame::inst.reset();
        SkillWorld::TearDown();
    }

    // The match root of `data`, with the character's skills (potential included) and the HUD's
    // banners; the strip is made by Open.
    void StartMatch()
    {
        // One bus is shared by the root, the player and the game context. A change made through
        // the player therefore reaches the strip, and an event raised by the strip reaches the
        // player.
        matchBus = std::make_shared<IngameEventManager>();
        // The game context receives the address of `data`. That is a member of the fixture, so it
        // outlives the root, which TearDown resets.
        Ingame::inst = std::make_shared<Ingame>(matchBus, std::make_unique<PlayerContext>(matchBus, data),
                                                std::make_unique<GameContext>(matchBus, &data), false);
        Me().currentFieldType = 5;
        // Each id must have a row from SetUp, since the result of Find is dereferenced unchecked.
        // The item skill is left out; the test that needs it adds its own context.
        for (int32_t id : {kPassive, kField, kCombat, kPotential})
            Me().AddSkillContext(*GameDB::TableOf(GameDB::skill).Find(id));
        // The banners must exist before Open, because building the strip already queues one for
        // each wound the player holds.
        banners = engine::SceneObject::Create("EventEffect")->AddComponent<EventEffect>();
    }
    // Needs StartMatch first. A template name that does not exist still gives a strip, whose maps
    // then hold keys with no icon behind them.
    PanelStatusIcon* Open(const char* iconTemplate = "UIB_StatusIcon")
    {
        strip = statusicons::BuildStrip(nullptr, iconTemplate);
        return strip->GetComponent<PanelStatusIcon>();
    }
    // Me and Bus dereference the root directly, so neither may be used before StartMatch.
    static PlayerContext& Me() { return Ingame::inst->player(); }
    static IngameEventManager& Bus() { return Ingame::inst->eventManager(); }
    // Valid only for a skill that has a context; for another id this would dereference null.
    CharacterSkillContext& Skill(int32_t id) { return *Me().FindSkillContext(id); }

    // The icons in the grid's order, by picture.
    std::vector<std::string> Order() const
    {
        // A child already marked for destruction can still be in the grid's list. It is skipped,
        // so a removed or replaced icon does not count. Every child left must carry a StatusIcon.
        std::vector<std::string> names;
        for (engine::SceneObject* child : panel()->p_grid()->GetChildList())
            if (!child->IsDestroying())
                names.push_back(child->GetComponent<StatusIcon>()->p_spriteName());
        return names;
    }
    PanelStatusIcon* panel() const { return strip->GetComponent<PanelStatusIcon>(); }
    // Null has two meanings here: the map has no such key, or it has the key but the reference
    // holds no icon. Tests that must tell these apart ask the map with Contains.
    static StatusIcon* Icon(const PanelStatusIcon::IconMap& map, int32_t key)
    {
        const engine::Ref<StatusIcon>* entry = map.Find(key);
        return entry != nullptr ? entry->Get() : nullptr;
    }
    // Counts icons that hold a cell, including those with an alpha of 0, since it goes by the
    // grid's children and not by what can be seen.
    size_t Shown(const std::string& picture) const
    {
        const std::vector<std::string> names = Order();
        return static_cast<size_t>(std::count(names.begin(), names.end(), picture));
    }
    // Counts log records and not occurrences, so a record that holds the text twice adds one.
    size_t Logged(std::string_view text) const
    {
        size_t count = 0;
        for (const engine::LogRecord& record : logs->Records())
            count += record.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    // Injury banners queued or shown so far.
    size_t Injuries() const
    {
        // A banner moves from the queue to the history once it is shown. Adding both keeps the
        // total steady, so a test need not know how far the display has come. The history is
        // filtered by type, the queue is counted whole.
        const auto& shown = banners->p_shownHistory();
        return banners->p_queuedCount() +
               static_cast<size_t>(std::count(shown.begin(), shown.end(), EventEffectType::INJURY));
    }
    // Replaces the whole equipment with this one weapon. The player passes the change on at once,
    // so the strip's projectile and half-broken entries are up to date when this returns.
    void Wear(int32_t code, int32_t loaded, bool almostBroken = false)
    {
        M::Equipments equipments;
        M::FieldItem weapon;
        weapon.item = code;
        weapon.fieldItemCode = "w-" + std::to_string(code);
        // A throwing weapon shows this quantity and not its load: the knife worn with 0 loaded has
        // the label "1".
        weapon.quantity = 1;
        weapon.loadingQuantity = loaded;
        weapon.weaponAlmostBroken = almostBroken;
        equipments.equips.Set(static_cast<int32_t>(ItemType::WEAPON), weapon);
        Me().UpdateEquipments(equipments);
    }
    // The last argument marks a timed effect, so a duration of 0 gives one that runs until it is
    // ended. A stack of -1 stands for no stack to show.
    static M::StatusEffect EffectOf(int32_t id, int32_t stack, int32_t maxStack, float duration)
    {
        return M::StatusEffect(id, stack, maxStack, duration, duration > 0.0f);
    }

    // Edits made after StartMatch come too late for the tests here; they all change it before.
    M::MyInfoData data;
    std::shared_ptr<IngameEventManager> matchBus;
    // Owned by its scene object; the fixture only borrows it to count the banners.
    EventEffect* banners = nullptr;
    // Set by Open and destroyed by TearDown.
    engine::SceneObject* strip = nullptr;
};

TEST_F(PanelStatusIconTest, TheBuildShowsEachSkillButThePotentialInItsGroupAndASecondBuildAddsNothing)
{
    M::SkillStatus itemStatus = skilltest::Status(kItemSkill, 4.0f, 0.0f, 1, 1);
    itemStatus.initialDuration = 10.0f;
    data.fieldCharacter->skillStatusList = {itemStatus};
    data.fieldCharacter->woundTypes = std::vector<WoundType>{WoundType::ARM};
    data.statusEffects = std::vector<M::StatusEffect>{EffectOf(kBuff, 1, 3, 6.0f)};
    data.fieldStatusSet = std::vector<M::FieldStatusSet>{Area(kCalm, 0.0f)};
    StartMatch();
    // StartMatch gives contexts only to the four skills of the character, so the item skill's has
    // to be added before the strip looks for it.
    Me().AddItemSkillContext(itemStatus);
    Skill(kField).SetStack(2, 3);
    // The cool-down is already under way when the strip opens. The build has to pick it up from
    // the context, as no start event will follow.
    Skill(kCombat).initialCooltime = 30.0f;
    Skill(kCombat).StartCoolTime(20.0f);
    // Subscribed before Open because the build itself raises this event for the area status in
    // `data`; a later subscriber would miss it.
    int areaRaised = 0;
    const engine::Subscription counted =
        Bus().OnFieldStatusActivated.Subscribe([&](const M::FieldStatusNoti&) { ++areaRaised; });

    PanelStatusIcon* icons = Open();
    ASSERT_NE(icons, nullptr);
    // The order follows the groups: passive, field, combat, item skill, buff, wound, area status.
    // A picture's number need not be the skill's id, as item skill 2501 shows with SkillIcon_2001.
    EXPECT_EQ(Order(), (std::vector<std::string>{"SkillIcon_1001", "SkillIcon_1002", "SkillIcon_1003",
                                                 "SkillIcon_2001", "SkillIcon_13540", "S300050",
                                                 "SkillIcon_13504"}));
    EXPECT_FALSE(icons->p_skills().Contains(kPotential)) << "the potential skill has no icon";
    EXPECT_EQ(Icon(icons->p_skills(), kPassive)->p_sortingGroup(), static_cast<int32_t>(Group::Passive));
    EXPECT_EQ(Icon(icons->p_skills(), kField)->p_sortingGroup(), static_cast<int32_t>(Group::Field));
    EXPECT_EQ(Icon(icons->p_skills(), kCombat)->p_sortingGroup(), static_cast<int32_t>(Group::Combat));
    EXPECT_EQ(Icon(icons->p_skills(), kField)->p_label(), "2/3");
    EXPECT_TRUE(icons->IsAvailableStackDefaultSkills(kField));
    EXPECT_EQ(Icon(icons->p_skills(), kCombat)->p_label(), "") << "stack mode with no maximum";
    EXPECT_TRUE(Icon(icons->p_skills(), kCombat)->p_isProgress());
    EXPECT_EQ(Icon(icons->p_itemSkills(), kItemSkill)->p_label(), "1/1");
    StatusIcon* buff = Icon(icons->p_statusEffects(), kBuff);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->p_sortingGroup(), static_cast<int32_t>(Group::StatusBuff));
    EXPECT_TRUE(buff->p_isProgress());
    EXPECT_EQ(Injuries(), 1u);
    EXPECT_EQ(areaRaised, 1);
    EXPECT_TRUE(icons->ContainFieldStatus(kCalm));

    // Cleared so that the count below covers the second build alone.
    logs->Clear();
    icons->InitSkillContext();
    EXPECT_EQ(Order().size(), 7u);
    // Seven icons are held but the message comes three times, as many as there are icons in
    // p_skills.
    EXPECT_EQ(Logged("[PanelStatusIcon] tried to create duplicated icon"), 3u);
    EXPECT_EQ(Injuries(), 1u) << "a held wound queues no second banner";
    EXPECT_EQ(icons->p_itemSkills().Size(), 1u);
    EXPECT_EQ(icons->p_statusEffects().Size(), 1u);
    EXPECT_EQ(icons->p_fieldStatus().Size(), 1u);

    // The potential skill has a context but no icon, so the answer is false and the call leaves a
    // log entry.
    EXPECT_FALSE(icons->IsAvailableStackDefaultSkills(kPotential));
    EXPECT_TRUE(logs->Contains("[PanelStatusIcon.IsAvailableStackDefaultSkills] "));
}

TEST_F(PanelStatusIconTest, TheSkillEventsReachOnlyTheSkillsIcon)
{
    StartMatch();
    PanelStatusIcon* icons = Open();
    StatusIcon* combat = Icon(icons->p_skills(), kCombat);
    // The icon takes 5 s as the time left and counts down from there. The stack display comes from
    // the mode that SetUp gave this skill.
    Bus().StartSkillCoolTime(GameDB::TableOf(GameDB::skill).Find(kCombat), 5.0f, 10.0f, 0, 0);
    EXPECT_TRUE(combat->p_isShowStack()) << "a stack-and-cool-down skill counts its stack";
    EXPECT_FLOAT_EQ(combat->p_remaining(), 5.0f);

    StatusIcon* field = Icon(icons->p_skills(), kField);
    // This row has no stack mode, so the label shows the seconds of the run instead.
    Bus().StartSkillDuration(GameDB::TableOf(GameDB::skill).Find(kField), 0, 4.0f, 4.0f);
    EXPECT_FALSE(field->p_isShowStack());
    EXPECT_EQ(field->p_label(), "4");
    // The status is written to the context first because the event only carries a pointer to it.
    // Disabling covers the icon fully and stops the 4 s run that was still going.
    Skill(kField).skillStatus = QeE_SkillStatus::Disable;
    Bus().UpdateSkillStatus(&Skill(kField));
    EXPECT_FLOAT_EQ(field->p_maskFill(), 1.0f);
    EXPECT_FALSE(field->p_isProgress());
    // Enabling takes the mask from 1 back to 0 and starts the flash that tells the player the
    // skill is ready.
    Skill(kField).skillStatus = QeE_SkillStatus::Enable;
    Bus().UpdateSkillStatus(&Skill(kField));
    EXPECT_FLOAT_EQ(field->p_maskFill(), 0.0f);
    EXPECT_TRUE(field->p_isFlashing());

    // Events for skills without an icon change nothing.
    Bus().UpdateSkillStack(GameDB::TableOf(GameDB::skill).Find(kPotential), 3, 3);
    Bus().UpdateSkillStatus(nullptr);
    EXPECT_TRUE(logs->Contains("[PanelStatusIcon.UpdateSkillStatus] data is null"));
    EXPECT_FALSE(icons->p_skills().Contains(kPotential));
}

TEST_F(PanelStatusIconTest, TheWeaponInHandPicksTheProjectileIcon)
{
    struct Case
    {
        const char* name;
        int32_t weapon; // 0: fists
        int32_t loaded;
        int32_t iconId;
        const char* label;
    };
    // The cases run one after another on the same strip, so each also checks the change from the
    // one before. The plain gun, for example, has to remove the knife's icon, and its 5 loaded
    // rounds count for nothing because it has no loadable type.
    const Case cases[] = {
        {"a gun with 12 bullets", kGun, 12, 100010, "12"},
        {"its last bullet fired", kGun, 0, 100020, "0"},
        {"a bow with arrows", kBow, 3, 100030, "3"},
        {"a bow without", kBow, 0, 100040, "0"},
        {"a throwing knife", kKnife, 0, 100050, "1"},
        {"a gun that loads nothing", kPlainGun, 5, 0, ""},
        {"fists", 0, 0, 0, ""},
    };
    StartMatch();
    PanelStatusIcon* icons = Open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fists are an empty equipment record, not a weapon with code 0.
        if (c.weapon == 0)
            Me().UpdateEquipments(M::Equipments());
        else
            Wear(c.weapon, c.loaded);
        Step();
        EXPECT_EQ(icons->p_projectileIconId(), c.iconId);
        StatusIcon* icon = icons->p_projectileIcon();
        // No projectile means no icon at all, not an icon with an empty label.
        if (c.iconId == 0)
        {
            EXPECT_EQ(icon, nullptr);
            continue;
        }
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->p_spriteName(), "S" + std::to_string(c.iconId));
        EXPECT_EQ(icon->p_sortingGroup(), static_cast<int32_t>(Group::Projectile));
        EXPECT_EQ(icon->p_label(), c.label);
    }
}

TEST_F(PanelStatusIconTest, AnotherProjectilePictureReplacesTheIconAtTheEndOfItsGroup)
{
    StartMatch();
    PanelStatusIcon* icons = Open();
    Wear(kGun, 12);
    StatusIcon* full = icons->p_projectileIcon();
    // Read now, because the icon behind `full` is given up once the picture changes.
    const int32_t firstIndex = full->p_iconIndex();
    Wear(kGun, 7);
    EXPECT_EQ(icons->p_projectileIcon(), full) << "the same picture keeps its icon";
    EXPECT_EQ(full->p_label(), "7");
    // From 12 to 7 the picture stays S100010 and only the label changes. At 0 it becomes S100020,
    // which takes a new icon.
    Wear(kGun, 0);
    RunFrames(4);
    StatusIcon* empty = icons->p_projectileIcon();
    ASSERT_NE(empty, nullptr);
    // After the change `full` is only compared, never dereferenced.
    EXPECT_NE(empty, full);
    // A new icon gets a higher index than those before it, and so sorts behind them within its
    // group.
    EXPECT_GT(empty->p_iconIndex(), firstIndex);
    EXPECT_EQ(Shown("S100010"), 0u);
}

TEST_F(PanelStatusIconTest, ExactlyOneHalfBrokenIconWhileTheWeaponIsAlmostBroken)
{
    StartMatch();
    PanelStatusIcon* icons = Open();
    Wear(kKnife, 0, true);
    // The same report again must find the existing entry and not add a second icon.
    Wear(kKnife, 0, true);
    Step();
    EXPECT_EQ(Shown("S300080"), 1u);
    EXPECT_EQ(Icon(icons->p_edibleItems(), PanelStatusIcon::banpa)->p_sortingGroup(),
              static_cast<int32_t>(Group::EdibleStatus));
    // The same knife stays in hand; the flag alone removes the icon.
    Wear(kKnife, 0, false);
    Step();
    EXPECT_FALSE(icons->p_edibleItems().Contains(PanelStatusIcon::banpa));
    EXPECT_EQ(Shown("S300080"), 0u);
}

TEST_F(PanelStatusIconTest, AnEquipmentEventWithoutARecordDropsTheProjectileAndHalfBrokenIcons)
{
    StartMatch();
    PanelStatusIcon* icons = Open();
    Wear(kGun, 4, true);
    // Both icons must be there first, or the checks after the event would pass without proving
    // anything.
    ASSERT_NE(icons->p_projectileIcon(), nullptr);
    ASSERT_TRUE(icons->p_edibleItems().Contains(PanelStatusIcon::banpa));
    // The player still holds the gun. The strip goes by the record in the event, and a null one
    // means nothing is equipped.
    Bus().EquipmentsUpdated(nullptr);
    Step();
    EXPECT_EQ(icons->p_projectileIcon(), nullptr);
    EXPECT_EQ(icons->p_projectileIconId(), 0);
    EXPECT_FALSE(icons->p_edibleItems().Contains(PanelStatusIcon::banpa));
    EXPECT_TRUE(Order().size() == 3u) << "the three skill icons stay";
}

TEST_F(PanelStatusIconTest, EachWoundHasOneIconAndOneBanner)
{
    data.fieldCharacter->woundTypes = std::vector<WoundType>{WoundType::HEAD, WoundType::LEG};
    StartMatch();
    PanelStatusIcon* icons = Open();
    EXPECT_EQ(Injuries(), 2u) << "the build queues one banner per wound";
    Bus().AddWound(WoundType::ARM);
    // The second report of a held wound adds neither icon nor banner: two from the build and one
    // for the arm make three.
    Bus().AddWound(WoundType::ARM);
    EXPECT_EQ(Injuries(), 3u);
    EXPECT_EQ(icons->p_wounds().Size(), 3u);
    // This map is keyed by WoundType, so the Icon helper, which takes the maps with integer keys,
    // does not fit.
    const engine::Ref<StatusIcon>* arm = icons->p_wounds().Find(WoundType::ARM);
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->Get()->p_spriteName(), "S300050");
    EXPECT_EQ(arm->Get()->p_sortingGroup(), static_cast<int32_t>(Group::Wound));
    Bus().RemoveWound(WoundType::HEAD);
    // The chest was never wounded, so only the head goes and three icons become two.
    Bus().RemoveWound(WoundType::CHEST);
    Step();
    EXPECT_EQ(icons->p_wounds().Size(), 2u);
    EXPECT_EQ(Shown("S300030"), 0u);
}

TEST_F(PanelStatusIconTest, AStatusEffectIconFollowsItsEffectAndTakesItsContextWhenItEnds)
{
    StartMatch();
    PanelStatusIcon* icons = Open();
    // The player makes the context and the strip answers with an icon, both before the call
    // returns.
    Me().UpdateEffectContext(EffectOf(kSlowDebuff, -1, 0, 6.0f));
    Me().UpdateEffectContext(EffectOf(kCurse, 0, 5, 0.0f));
    Me().UpdateEffectContext(EffectOf(kHidden, 1, 1, 0.0f));
    StatusIcon* slow = Icon(icons->p_statusEffects(), kSlowDebuff);
    StatusIcon* curse = Icon(icons->p_statusEffects(), kCurse);
    StatusIcon* hidden = Icon(icons->p_statusEffects(), kHidden);
    ASSERT_TRUE(slow != nullptr && curse != nullptr && hidden != nullptr);
    // Both effects are red and have no holder, yet they land in different groups.
    EXPECT_EQ(slow->p_sortingGroup(), static_cast<int32_t>(Group::EdibleStatus));
    EXPECT_EQ(curse->p_sortingGroup(), static_cast<int32_t>(Group::StatusEffect));
    EXPECT_EQ(slow->p_label(), "6") << "stack -1 leaves the label to the run";
    EXPECT_FALSE(slow->p_isShowStack());
    EXPECT_EQ(curse->p_label(), "0/5");
    EXPECT_FLOAT_EQ(hidden->Owner()->GetComponent<engine::ui::UIWidget>()->Alpha(), 0.0f);
    EXPECT_EQ(Shown("SkillIcon_2023"), 1u)
        << "a hidden icon keeps its cell";

    // The update changes the icon already there, so the pointer taken above stays valid.
    Me().UpdateEffectContext(EffectOf(kCurse, 2, 5, 3.0f));
    EXPECT_EQ(curse->p_label(), "2/5");
    EXPECT_TRUE(curse->p_isProgress());
    // The context changes but the hidden icon keeps the label it was made with.
    Me().UpdateEffectContext(EffectOf(kHidden, 3, 4, 0.0f));
    EXPECT_EQ(hidden->p_label(), "1/1") << "an effect without an icon of its own is not updated";
    EXPECT_TRUE(icons->IsAvailableStackEffects(kCurse));

    // The effect ends: the strip drops the icon and the player its context.
    Bus().StatusEffectDeactivated(kCurse);
    // The end travels from the bus to the strip, and from there to the player, which drops the
    // context.
    RunFrames(4);
    EXPECT_FALSE(icons->p_statusEffects().Contains(kCurse));
    EXPECT_EQ(Me().FindStatusEffect(kCurse), nullptr);
    EXPECT_EQ(Shown("SkillIcon_13541"), 0u);
    // Its own end does the same.
    RunFor(6.0);
    // The slow effect began with 6 s. The four frames above and the 6 s just run add up to a
    // little more than that, so it ended by itself.
    EXPECT_EQ(Me().FindStatusEffect(kSlowDebuff), nullptr);
    EXPECT_FALSE(icons->p_statusEffects().Contains(kSlowDebuff));

    // This one was made without a duration, so the time that ended the slow effect has not touched
    // it.
    ASSERT_NE(Me().FindStatusEffect(kHidden), nullptr);
    Bus().StatusEffectDeactivated(kHidden);
    // No effect has the id 0, and ending it changes nothing.
    Bus().StatusEffectDeactivated(0);
    EXPECT_EQ(Me().FindStatusEffect(kHidden), nullptr);
}

TEST_F(PanelStatusIconTest, AreaStatusesLastTheirDurationOrUntilDeactivated)
{
    StartMatch();
    PanelStatusIcon* icons = Open();
    int deactivated = 0;
    int effectEnded = 0;
    const engine::Subscription a =
        Bus().OnFieldStatusDeactivated.Subscribe([&](const M::FieldStatusNoti&) { ++deactivated; });
    const engine::Subscription b =
        Bus().OnFieldEffectDeactivated.Subscribe([&](const M::FieldStatusNoti&) { ++effectEnded; });
    // The fog times itself out after 5 s. The calm has no duration and is not to be shown, but the
    // strip must still hold it.
    Bus().FieldStatusActivated(M::FieldStatusNoti(Area(kFog, 5.0f)));
    Bus().FieldStatusActivated(M::FieldStatusNoti(Area(kCalm, 0.0f, false)));
    ASSERT_TRUE(icons->ContainFieldStatus(kFog));
    EXPECT_EQ(Icon(icons->p_fieldStatus(), kFog)->p_sortingGroup(), static_cast<int32_t>(Group::FieldEffect));
    EXPECT_FLOAT_EQ(Icon(icons->p_fieldStatus(), kCalm)->Owner()->GetComponent<engine::ui::UIWidget>()->Alpha(), 0.0f);
    // Checked on both sides of the end: at 4.5 s the fog is still there, at 5.5 s it is gone.
    RunFor(4.5);
    EXPECT_TRUE(icons->ContainFieldStatus(kFog));
    RunFor(1.0);
    EXPECT_FALSE(icons->ContainFieldStatus(kFog));
    // The strip's own timeout raises both events, once each, so other listeners learn of the end
    // without a message from outside.
    EXPECT_EQ(deactivated, 1);
    EXPECT_EQ(effectEnded, 1);
    RunFor(30.0);
    EXPECT_TRUE(icons->ContainFieldStatus(kCalm)) << "without a duration it stays";
    Bus().FieldStatusDeactivated(M::FieldStatusNoti(Area(kCalm, 0.0f)));
    EXPECT_FALSE(icons->ContainFieldStatus(kCalm));

    // A notice without a status set has no skill id to look up, so it is logged and dropped.
    M::FieldStatusNoti empty;
    Bus().FieldStatusDeactivated(empty);
    EXPECT_TRUE(logs->Contains("[PanelStatusIcon.FieldControlDeactivated] fieldStatusNoti.fieldStatusSet is Null"));
}

TEST_F(PanelStatusIconTest, TheResetLeavesNoAreaStatusNorWoundAndDropsEffectsItDoesNotList)
{
    data.fieldCharacter->woundTypes = std::vector<WoundType>{WoundType::HEAD, WoundType::CHEST};
    StartMatch();
    PanelStatusIcon* icons = Open();
    Me().UpdateEffectContext(EffectOf(kBuff, 1, 1, 8.0f));
    Me().UpdateEffectContext(EffectOf(kCurse, 1, 1, 8.0f));
    Bus().FieldStatusActivated(M::FieldStatusNoti(Area(kFog, 5.0f)));
    Bus().FieldStatusActivated(M::FieldStatusNoti(Area(kCalm, 0.0f)));
    // Two area statuses are on, yet the reset announces their end with a single event.
    int forced = 0;
    const engine::Subscription counted = Bus().OnFieldEffectForceDeactivated.Subscribe([&] { ++forced; });

    // The lists name what survives or changes. The buff goes from 1/1 to 2/3 and the field skill
    // takes 1/2, while the curse is not listed and goes. Skills that are not listed keep their
    // icons.
    Bus().ResetStatus({skilltest::Status(kField, 0.0f, 0.0f, 1, 2)}, {EffectOf(kBuff, 2, 3, 4.0f)});
    RunFrames(4);
    EXPECT_EQ(forced, 1);
    EXPECT_TRUE(icons->p_fieldStatus().Empty());
    EXPECT_TRUE(icons->p_wounds().Empty());
    EXPECT_FALSE(icons->p_statusEffects().Contains(kCurse));
    EXPECT_EQ(Me().FindStatusEffect(kCurse), nullptr);
    ASSERT_NE(Icon(icons->p_statusEffects(), kBuff), nullptr);
    EXPECT_EQ(Icon(icons->p_statusEffects(), kBuff)->p_label(), "2/3");
    EXPECT_EQ(Icon(icons->p_skills(), kField)->p_label(), "1/2") << "the skill took its new stack";
    EXPECT_EQ(Order(), (std::vector<std::string>{"SkillIcon_1001", "SkillIcon_1002", "SkillIcon_1003",
                                                 "SkillIcon_13540"}));
}

TEST_F(PanelStatusIconTest, AnEntryWhoseIconIsMissingCountsAsAbsent)
{
    data.fieldCharacter->woundTypes = std::vector<WoundType>{WoundType::ARM};
    StartMatch();
    // Cleared before Open, since the missing template is reported during the build.
    logs->Clear();
    PanelStatusIcon* icons = Open("UIB_Nowhere");
    EXPECT_TRUE(logs->Contains("no icon template"));
    // Every key has an empty entry: none of them reads as an icon.
    EXPECT_EQ(icons->p_skills().Size(), 3u);
    EXPECT_FALSE(icons->IsAvailableStackDefaultSkills(kField));
    // The key is entered even though no icon could be made, so Contains says yes while the
    // question about its stack says no.
    Me().UpdateEffectContext(EffectOf(kCurse, 1, 1, 8.0f));
    EXPECT_TRUE(icons->p_statusEffects().Contains(kCurse));
    EXPECT_FALSE(icons->IsAvailableStackEffects(kCurse));
    logs->Clear();
    // An entry without an icon does not count as a duplicate, so a second build tries again
    // without the message.
    icons->InitSkillContext();
    EXPECT_FALSE(logs->Contains("[PanelStatusIcon] tried to create duplicated icon"));
    Me().UpdateEffectContext(EffectOf(kCurse, 2, 2, 8.0f));
    EXPECT_FALSE(logs->Contains("StatusEffects is not Contain")) << "an empty entry is made again, not refused";
    // The effect still ends with its context.
    Bus().StatusEffectDeactivated(kCurse);
    // Ending an effect must not depend on its icon, or the player would keep a context that
    // nothing removes.
    EXPECT_EQ(Me().FindStatusEffect(kCurse), nullptr);
    EXPECT_FALSE(icons->p_statusEffects().Contains(kCurse));
}

TEST_F(PanelStatusIconTest, AnIconDestroyedElsewhereIsMadeAgainAtTheEndOfItsGroup)
{
    StartMatch();
    PanelStatusIcon* icons = Open();
    Me().UpdateEffectContext(EffectOf(kCurse, 1, 1, 8.0f));
    StatusIcon* curse = Icon(icons->p_statusEffects(), kCurse);
    const int32_t index = curse->p_iconIndex();
    // This bypasses the strip, whose map keeps the key with a reference to an icon that no longer
    // exists.
    engine::DestroyImmediate(curse->Owner());
    Me().UpdateEffectContext(EffectOf(kCurse, 2, 4, 8.0f));
    StatusIcon* again = Icon(icons->p_statusEffects(), kCurse);
    ASSERT_NE(again, nullptr);
    EXPECT_GT(again->p_iconIndex(), index);
    // The remade icon shows the seconds of its 8 s run, whereas an update of a living icon shows
    // the stack, as with 2/5 in the effect test above.
    EXPECT_EQ(again->p_label(), "8");

    // The passive icon is alone in its group, so its higher index cannot move it behind the field
    // and combat skills.
    engine::DestroyImmediate(Icon(icons->p_skills(), kPassive)->Owner());
    logs->Clear();
    icons->InitSkillContext();
    ASSERT_NE(Icon(icons->p_skills(), kPassive), nullptr);
    EXPECT_EQ(Order().back(), "SkillIcon_13541");
    EXPECT_EQ(Order().front(), "SkillIcon_1001") << "group 0 sorts first however new";
}

TEST_F(PanelStatusIconTest, TheTooltipSitsAboveTheTopRowAndShowsTheTappedIcon)
{
    StartMatch();
    PanelStatusIcon* icons = Open();
    // Three effects join the three skill icons. Six icons at five a row need a second row, which
    // raises the tooltip to one and a half cells.
    for (int32_t id : {kBuff, kCurse, kSlowDebuff})
        Me().UpdateEffectContext(EffectOf(id, 1, 1, 8.0f));
    // Six icons at five a row.
    engine::SceneObject* tip = strip->Find("Container/ToolTip");
    EXPECT_FLOAT_EQ(tip->LocalPosition().y, statusicons::kCell * 1.5f);
    // The tap is made on the icon itself. The combat skill's 30 s cool-down supplies the condition
    // part of the name line.
    Icon(icons->p_skills(), kCombat)->OnClick();
    EXPECT_EQ(icons->p_tooltip()->p_shows(), 1);
    EXPECT_NE(icons->p_tooltip()->p_nameCondition().find("[88837BFF](쿨타임 "), std::string::npos)
        << icons->p_tooltip()->p_nameCondition();
    // Half a second gives no condition text, three seconds do.
    EXPECT_EQ(PanelStatusIcon::MakeToolTipCondition(0.5f), "");
    EXPECT_FALSE(PanelStatusIcon::MakeToolTipCondition(3.0f).empty());
}

} // namespace
