/*
 * Decides whether each skill with a rule of its own can be used now, which kind of mark it reveals
 * on the map and which texts its panel shows. Create finds the class for a skill id in a table, or
 * takes the plain base context, then subscribes the new object and has it work out its first
 * status. After that the CheckEnable overrides read the owner's current stacks, vitals, worn
 * items, bag and area when asked, and many of them combine that with BaseCheckEnable. Some skills
 * depend on the stack of another one, which they look up through the owner by skill id. The one
 * thing these overrides record themselves is the list of areas where a time trail was installed.
 */
#include "match/state/CharacterSkillContextVariants.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "match/hud/PanelStatusIcon.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/StatusEffectContext.h"
#include "model/records/FieldType.h"
#include "model/records/ItemKinds.h"
#include "model/records/PlayMode.h"

#include <algorithm>
#include <array>

namespace M = Varnholt::Model;
using M::VarietyLocation;

namespace
{

// Skills and effects other variants read.
constexpr int32_t kKeepPain = 1023;
// Team modes use a separate id for the same skill; PassiveReference picks one of the two by play
// mode.
constexpr int32_t kKeepPainTeam = 1523;
constexpr int32_t kPatternCollect = 3021;
constexpr int32_t kOctagonFever = 2023;
// A status effect id, looked up with FindStatusEffect; the ids above it are skill ids.
constexpr int32_t kBloodDropEffect = 13530;

// The bag and the worn items as readiness sees them: an empty one before the server sent any.
const M::Inventory& Bag(const PlayerContext& player)
{
    // Static because a reference to it is returned and must outlive the call. It is const and
    // shared by every player without a bag, so nobody can fill it by accident.
    static const M::Inventory none;
    const M::Inventory* bag = player.GetInventory();
    return bag != nullptr ? *bag : none;
}

const M::Equipments& Worn(const PlayerContext& player)
{
    static const M::Equipments none;
    const M::Equipments* worn = player.GetEquipments();
    return worn != nullptr ? *worn : none;
}

// The item worn in that slot, or null for an empty one.
const M::FieldItem* WornItem(const M::Equipments& worn, ItemType slot)
{
    // The enum's numeric value is the slot index. A slot can also hold an item object that reports
    // itself empty; both cases become null here, so callers need a single test before they read
    // the item's data.
    const M::FieldItem* item = worn.GetEquipItem(static_cast<int32_t>(slot));
    return item != nullptr && !item->IsEmpty() ? item : nullptr;
}

// A refill is ready while the weapon of the kind, or a trinket that loads the ammunition, can load
// more than it holds. Only the items that take this ammunition are counted: a bow's arrows say
// nothing about the bullets a magazine trinket lacks.
bool CanRefill(const PlayerContext& player, QeE_WEAPON_TYPE weaponType, M::LoadableType ammunition)
{
    const M::Equipments& worn = Worn(player);
    const M::FieldItem* weapon = WornItem(worn, ItemType::WEAPON);
    const M::FieldItem* trinket = WornItem(worn, ItemType::TRINKET);
    const bool weaponLoads = weapon != nullptr && M::FieldItemLookups::ItemData(*weapon).weaponType == weaponType;
    // The ammunition kind is compared only for an item whose data says it is a trinket, so a
    // loadable value on another type of item does not count.
    const bool trinketLoads = trinket != nullptr && M::FieldItemLookups::ItemData(*trinket).itemType() == ItemType::TRINKET &&
                              M::FieldItemLookups::ItemData(*trinket).loadableType == ammunition;
    if (!weaponLoads && !trinketLoads)
        return false;
    // Weapon and trinket are added up as one store, in 64 bits. With a gun at 5 of 10 and a
    // trinket at 30 of 30 this gives 35 of 40, so a refill is ready; with both full it is 40 of 40
    // and is not.
    int64_t loaded = 0;
    int64_t capacity = 0;
    if (weaponLoads)
    {
        loaded += weapon->loadingQuantity;
        capacity += M::FieldItemLookups::ItemData(*weapon).loadingCapacity;
    }
    if (trinketLoads)
    {
        loaded += trinket->loadingQuantity;
        capacity += M::FieldItemLookups::ItemData(*trinket).loadingCapacity;
    }
    // Strictly less, so an item with no capacity and nothing loaded never makes a refill ready.
    return loaded < capacity;
}

// Three cases fall into two: a player who lacks the skill gets false, just like one who has it
// with a stack. Callers use true as a reason to refuse, so lacking the other skill does not block
// theirs.
bool HasSkillWithoutStack(const PlayerContext& player, int32_t skillId)
{
    const CharacterSkillContext* context = player.FindSkillContext(skillId);
    return context != nullptr && context->stack < 1;
}

} // namespace

// ---- Stacks ----

bool CharacterSkillContext_Justice::CheckEnable(const BattleUserInfo* attackTarget) const
{
    // A maximum below one refuses even when the stack is positive: a stack of 2 with a maximum of
    // 0 is not ready.
    if (maxStack < 1 || stack < 1)
        return false;
    return BaseCheckEnable(attackTarget);
}

bool CharacterSkillContext_DrunkenMaster::CheckEnable(const BattleUserInfo* attackTarget) const
{
    // Tests for equality, so a stack of 0 with a maximum of 0 counts as full here, while Promotion
    // refuses that case.
    return BaseCheckEnable(attackTarget) && stack == maxStack;
}

bool CharacterSkillContext_Promotion::CheckEnable(const BattleUserInfo* attackTarget) const
{
    // A stack above the maximum passes as well: with a maximum of 5, both 5 and 6 go on to the
    // base test and 4 does not.
    if (maxStack < 1 || stack < maxStack)
        return false;
    return BaseCheckEnable(attackTarget);
}

bool CharacterSkillContext_StuntAction::CheckEnable(const BattleUserInfo*) const
{
    // The fourth stack is the first that passes. Neither the opponent nor the base test is
    // consulted.
    return stack > 3;
}

// Asking has a side effect although the method is const: it updates another context of the same
// player, if there is one. PassiveReference reads the stack field directly and does not call this
// method for it, which keeps the two skills from asking each other in a loop.
bool CharacterSkillContext_KeepPain::CheckEnable(const BattleUserInfo* attackTarget) const
{
    // The release skill's readiness reads this skill's stack; it refreshes whenever this one is
    // asked, as the stack may just have changed.
    if (CharacterSkillContext* release = Player().FindSkillContext(2016))
        release->UpdateStatus();
    return BaseCheckEnable(attackTarget);
}

bool CharacterSkillContext_PassiveReference::CheckEnable(const BattleUserInfo* attackTarget) const
{
    const GameContext* game = Game();
    // Without a game context the mode counts as not being a team mode, so the solo id is read.
    const bool team = game != nullptr && PlayModeExtension::IsTeamMode(game->p_PlayMode());
    if (HasSkillWithoutStack(Player(), team ? kKeepPainTeam : kKeepPain))
        return false;
    return BaseCheckEnable(attackTarget);
}

bool CharacterSkillContext_HauteCoutue::CheckEnable(const BattleUserInfo*) const
{
    // The stack rule applies only to a player who has that other skill; for everyone else the
    // chest protector alone decides.
    if (HasSkillWithoutStack(Player(), kPatternCollect))
        return false;
    return WornItem(Worn(Player()), ItemType::CHEST_PROTECTOR) != nullptr;
}

bool CharacterSkillContext_HotBloodCombination::CheckEnable(const BattleUserInfo* attackTarget) const
{
    // The stack is taken from the icon panel on the HUD and not from a skill context, so the
    // answer depends on what that panel currently tracks.
    const PanelStatusIcon* icons = PanelStatusIcon::Instance();
    if (icons == nullptr || !icons->IsAvailableStackDefaultSkills(kOctagonFever))
        return false;
    return BaseCheckEnable(attackTarget);
}

// ---- Vitals ----

bool CharacterSkillContext_Adjusting::CheckEnable(const BattleUserInfo* attackTarget) const
{
    // The limit follows the current maximum: at a maximum of 500 it lies at 400, so 399 health is
    // refused and 450 goes on to the base test.
    if (Player().GetHealth() < Player().GetMaxHealth() * 0.8f)
        return false;
    return BaseCheckEnable(attackTarget);
}

bool CharacterSkillContext_UseHealth::CheckEnable(const BattleUserInfo* attackTarget) const
{
    // Exactly 10 is still refused; 10.5 passes.
    if (Player().GetHealth() <= 10.0f)
        return false;
    return BaseCheckEnable(attackTarget);
}

bool CharacterSkillContext_UseStamina::CheckEnable(const BattleUserInfo* attackTarget) const
{
    // StaminaAmount is virtual, so this one test serves each subclass with its own cost. Stamina
    // equal to the cost is enough: at a cost of 20, 20 passes and 19.5 does not.
    if (Player().GetStamina() < StaminaAmount())
        return false;
    return BaseCheckEnable(attackTarget);
}

bool CharacterSkillContext_BloodyHands::CheckEnable(const BattleUserInfo*) const
{
    const StatusEffectContext* drops = Player().FindStatusEffect(kBloodDropEffect);
    // Each stack of the effect raises the health needed by 2. With 15 stacks the limit is 30, so
    // 29 is refused and 30 passes. Without the effect there is no health limit.
    if (drops != nullptr && Player().GetHealth() < 2.0f * static_cast<float>(drops->stackCount))
        return false;
    // The opponent is deliberately not passed on, so the base test gives the same answer whoever
    // is targeted.
    return BaseCheckEnable(nullptr);
}

// ---- The cool-down's end ----

void CharacterSkillContext_SilentCleaner::OnFinishCoolTime()
{
    QeLogger::SimpleTrace("OnFinishCooltime");
    // The local cool-down is cleared before the request goes out, so whatever the request triggers
    // already finds this skill without a running cool-down.
    isCoolTimeRunning = false;
    cooltime = 0.0f;
    RequestFinish(false);
}

// ---- Areas, night and the mini-map ----

VarietyLocation CharacterSkillContext_ArtisticMaterial_Parent::GetVarietyLocation() const
{
    return VarietyLocation::ArtisticMaterial;
}

bool CharacterSkillContext_ArtisticMaterial::CheckEnable(const BattleUserInfo*) const
{
    const GameContext* game = Game();
    // Night is a property of the match, so without a game context the skill is not ready.
    return game != nullptr && game->IsNight();
}

bool CharacterSkillContext_PeaceZone::CheckEnable(const BattleUserInfo*) const
{
    const int32_t area = Player().currentFieldType;
    // This is a list of exceptions: an area id that matches neither value passes, including one
    // that is added later.
    return area != static_cast<int32_t>(FieldType::LABORATORY) &&
           area != static_cast<int32_t>(FieldType::POWCAMP);
}

VarietyLocation CharacterSkillContext_PeaceZone::GetVarietyLocation() const
{
    return VarietyLocation::PublicMark;
}

VarietyLocation CharacterSkillContext_FieldMinimapPublic::GetVarietyLocation() const
{
    return VarietyLocation::PublicMark;
}

VarietyLocation CharacterSkillContext_FieldMinimap::GetVarietyLocation() const
{
    return VarietyLocation::Corpse;
}

// Derives from FieldMinimap but replaces the mark kind, so it shows seekers and no corpses.
// Marionette does the same with dolls.
VarietyLocation CharacterSkillContext_HideAndSeek::GetVarietyLocation() const
{
    return VarietyLocation::Seeker;
}

VarietyLocation CharacterSkillContext_Marionette::GetVarietyLocation() const
{
    return VarietyLocation::Install_Doll;
}

VarietyLocation CharacterSkillContext_Clairvoyance::GetVarietyLocation() const
{
    return VarietyLocation::Monster;
}

// Two sources must agree that the area is free: the uses recorded by this context and the mini-map
// data. CheckEnable and CheckStatusStackType both rely on it, so a change here affects both.
bool CharacterSkillContext_TimeTrail::IsTrailAvailable() const
{
    const int32_t area = Player().currentFieldType;
    // A recorded area stays refused even while the mini-map data still shows no trail there.
    if (std::find(installedFieldTypeList.begin(), installedFieldTypeList.end(), area) !=
        installedFieldTypeList.end())
        return false;
    // An area the mini-map has no entry for cannot be told free of a trail.
    const GameContext* game = Game();
    const M::MiniMapData* data = game != nullptr ? game->GetFieldData(area) : nullptr;
    return data != nullptr && data->trailStatus == M::TimeTrailStatus::NONE;
}

bool CharacterSkillContext_TimeTrail::CheckEnable(const BattleUserInfo*) const
{
    return BaseCheckEnable(nullptr) && IsTrailAvailable();
}

// Leaves out the base test, so timers do not influence this answer; only the area does.
bool CharacterSkillContext_TimeTrail::CheckStatusStackType() const
{
    return IsTrailAvailable();
}

VarietyLocation CharacterSkillContext_TimeTrail::GetVarietyLocation() const
{
    return VarietyLocation::TimeTrail;
}

void CharacterSkillContext_TimeTrail::OnActivate()
{
    // The area is read at the moment of activation. It is added only if absent, so a repeated
    // activation in one area leaves a single entry and the list keeps the order of first use.
    const int32_t area = Player().currentFieldType;
    if (std::find(installedFieldTypeList.begin(), installedFieldTypeList.end(), area) ==
        installedFieldTypeList.end())
        installedFieldTypeList.push_back(area);
}

bool CharacterSkillContext_Fishing::CheckEnable(const BattleUserInfo* attackTarget) const
{
    if (!Bag(Player()).hasEmptyInven())
        return false;
    // Here Find returns a pointer, null for an area without a row, and such an area counts as one
    // without fishing. The null test has to stay ahead of EnableFishing.
    const FieldTypeData* area = GameDB::TableOf(GameDB::fieldType).Find(Player().currentFieldType);
    return area != nullptr && BaseCheckEnable(attackTarget) && area->EnableFishing();
}

// ---- Opponents ----

bool CharacterSkillContext_RevengePlay::CheckEnable(const BattleUserInfo* attackTarget) const
{
    // The guard avoids building the joined string while logging is off, as readiness may be asked
    // often.
    if (QeLogger::Enabled())
        QeLogger::SimpleTrace("LadtAttackTarget: " + Player().lastAttackTarget);
    // The null test comes first because the nickname is read from the target at the end of the
    // same expression.
    return attackTarget != nullptr && BaseCheckEnable(attackTarget) &&
           attackTarget->nickname == Player().lastAttackTarget;
}

bool CharacterSkillContext_FirstContact::CheckEnable(const BattleUserInfo* attackTarget) const
{
    // lastTarget belongs to this skill's context, whereas RevengePlay compares with the player's
    // lastAttackTarget. The name also comes from BattleTargetName() here and from nickname there,
    // so the two tests are not simple opposites.
    return attackTarget != nullptr && BaseCheckEnable(attackTarget) &&
           attackTarget->BattleTargetName() != lastTarget;
}

// ---- Weapons and ammunition ----

bool CharacterSkillContext_BreakingBall::CheckEnable(const BattleUserInfo* attackTarget) const
{
    return BaseCheckEnable(attackTarget) && M::EquipmentsLookups::GetEquipedWeaponType(Worn(Player())) == QeE_WEAPON_TYPE::THROW;
}

bool CharacterSkillContext_ExceptThrow::CheckEnable(const BattleUserInfo* attackTarget) const
{
    const M::FieldItem* weapon = WornItem(Worn(Player()), ItemType::WEAPON);
    // The weapon must be known to exist before its data is read. Bare hands are therefore refused,
    // not treated as "anything but a throwing weapon".
    return BaseCheckEnable(attackTarget) && weapon != nullptr &&
           M::FieldItemLookups::ItemData(*weapon).weaponType != QeE_WEAPON_TYPE::THROW;
}

bool CharacterSkillContext_DoubleBarreled::CheckEnable(const BattleUserInfo* attackTarget) const
{
    const M::Equipments& worn = Worn(Player());
    const M::FieldItem* weapon = WornItem(worn, ItemType::WEAPON);
    if (!BaseCheckEnable(attackTarget) || weapon == nullptr ||
        M::FieldItemLookups::ItemData(*weapon).weaponType != QeE_WEAPON_TYPE::GUN)
        return false;
    // A gun that takes no magazine skips the count. For the others one loaded round is too few: 1
    // is refused, 2 passes.
    return !M::FieldItemLookups::ItemData(*weapon).IsMagazineItem() || M::EquipmentsLookups::GetProjectileQuantity(worn) > 1;
}

bool CharacterSkillContext_MissileWeapon::CheckEnable(const BattleUserInfo* attackTarget) const
{
    if (!BaseCheckEnable(attackTarget))
        return false;
    const M::Equipments& worn = Worn(Player());
    const M::FieldItem* weapon = WornItem(worn, ItemType::WEAPON);
    if (weapon == nullptr)
        return false;
    const QeE_WEAPON_TYPE type = M::FieldItemLookups::ItemData(*weapon).weaponType;
    // Read once for both branches below; a throwing weapon ignores it.
    const int32_t loaded = M::EquipmentsLookups::GetProjectileQuantity(worn);
    // One round is enough here, unlike in DoubleBarreled, which needs two.
    if (type == QeE_WEAPON_TYPE::GUN)
        return !M::FieldItemLookups::ItemData(*weapon).IsMagazineItem() || loaded > 0;
    if (type == QeE_WEAPON_TYPE::BOW)
        return loaded > 0;
    // Reached by every type other than gun and bow, so melee weapons and the like end up as not
    // ready.
    return type == QeE_WEAPON_TYPE::THROW;
}

bool CharacterSkillContext_Bullet_Refill::CheckEnable(const BattleUserInfo* attackTarget) const
{
    return CanRefill(Player(), QeE_WEAPON_TYPE::GUN, M::LoadableType::BULLET) &&
           BaseCheckEnable(attackTarget);
}

bool CharacterSkillContext_Arrow_Refill::CheckEnable(const BattleUserInfo* attackTarget) const
{
    return CanRefill(Player(), QeE_WEAPON_TYPE::BOW, M::LoadableType::ARROW) && BaseCheckEnable(attackTarget);
}

// ---- The bag ----

bool CharacterSkillContext_FindItem::CheckEnable(const BattleUserInfo* attackTarget) const
{
    const M::Inventory& bag = Bag(Player());
    // With a free slot the find can start a new stack, so only the base test decides. The path
    // below returns without that test.
    if (bag.hasEmptyInven())
        return BaseCheckEnable(attackTarget);
    const int32_t item = GetFindItem();
    // The item table's Find gives a row that can be read directly, and code 0 marks one that does
    // not count as an item. The bag is searched only after that check.
    return GameDB::TableOf(GameDB::item).Find(item).code != 0 && M::InventoryLookups::FindAvailableItem(bag, item) != nullptr;
}

bool CharacterSkillContext_Drone::CheckEnable(const BattleUserInfo*) const
{
    // Goes through the virtual RequireWeaponType, so a subclass that asks for another weapon type
    // changes the panel's demand and the readiness together.
    return M::InventoryLookups::HaveWeaponType(Bag(Player()), RequireWeaponType());
}

ItemType CharacterSkillContext_Drone::RequireItemType() const
{
    return ItemType::WEAPON;
}

QeE_WEAPON_TYPE CharacterSkillContext_Drone::RequireWeaponType() const
{
    return QeE_WEAPON_TYPE::GUN;
}

bool CharacterSkillContext_CallOfVirovo::CheckEnable(const BattleUserInfo*) const
{
    const M::FieldItem* weapon = WornItem(Worn(Player()), ItemType::WEAPON);
    // childItemList holds the forms the weapon can evolve into; an empty list means it is at its
    // last form.
    if (weapon == nullptr || M::FieldItemLookups::ItemData(*weapon).childItemList.empty())
        return false;
    return BaseCheckEnable(nullptr);
}

std::string CharacterSkillContext_CallOfVirovo::GetPanelTitle() const
{
    const M::FieldItem* weapon = WornItem(Worn(Player()), ItemType::WEAPON);
    if (weapon != nullptr && !M::FieldItemLookups::ItemData(*weapon).childItemList.empty())
    {
        // Looks one step ahead and only along the first child. If A leads to B and B leads
        // nowhere, the "_sub" title is used; if B leads on to C, the ordinary title is.
        const ItemData& next = GameDB::TableOf(GameDB::item).Find(M::FieldItemLookups::ItemData(*weapon).childItemList.front());
        if (next.childItemList.empty())
            return LocalizationDB::Dynamic(engine::Format("Skill_PanelTitle/{0}_sub", GetSkillId()));
    }
    // Named with its class so that the parent's version runs; a plain GetPanelTitle() would call
    // this override again without end. It serves both the case of no evolvable weapon and that of
    // further steps to come.
    return CharacterSkillContext_UseItem::GetPanelTitle();
}

// ---- The item-using family's texts ----

ItemType CharacterSkillContext_UseItem::RequireItemType() const
{
    return ItemType::NONE;
}

QeE_WEAPON_TYPE CharacterSkillContext_UseItem::RequireWeaponType() const
{
    return QeE_WEAPON_TYPE::NONE;
}

std::string CharacterSkillContext_UseItem::GetPanelTitle() const
{
    // The key is built from the skill id, so skill 2033 reads "Skill_PanelTitle/2033". A new skill
    // of this family needs entries under its own id.
    return LocalizationDB::Dynamic(engine::Format("Skill_PanelTitle/{0}", GetSkillId()));
}

std::string CharacterSkillContext_UseItem::GetPanelButton() const
{
    return LocalizationDB::Dynamic(engine::Format("Skill_PanelButton/{0}", GetSkillId()));
}

std::string CharacterSkillContext_UseItem::GetPanelTooltip() const
{
    return LocalizationDB::LoadText(engine::Format("Skill_PanelTooltip/{0}", GetSkillId()));
}

std::string CharacterSkillContext_UseItem::GetSubHeading(int32_t num) const
{
    // Skill 2013 with num 1 reads "Skill_PanelSubheading/2013_1".
    return LocalizationDB::Dynamic(engine::Format("Skill_PanelSubheading/{0}_{1}", GetSkillId(), num));
}

std::string CharacterSkillContext_UseItem::GetCastingEndLog(std::span<const engine::FormatArg> args) const
{
    return LocalizationDB::StringFormatList(engine::Format("Skill_CastActive/{0}", GetSkillId()), args);
}

std::string CharacterSkillContext_UseItem::GetCastingEndLog(const std::string& arg0) const
{
    // The span passed on does not own its elements, so the array has to be a named local that
    // lives until the call returns. An array converts to the span overload and not to a string, so
    // this does not call itself.
    const std::array<engine::FormatArg, 1> args{engine::FormatArg(arg0)};
    return GetCastingEndLog(args);
}

std::string CharacterSkillContext_UseItem::GetCastingCancelLog() const
{
    return LocalizationDB::Dynamic(engine::Format("Skill_CastCancel/{0}", GetSkillId()));
}

// ---- The factory ----

template <class T>
std::shared_ptr<CharacterSkillContext>
CharacterSkillContextFactory::Make(PlayerContext& owner, std::shared_ptr<IngameEventManager> bus,
                                   std::shared_ptr<const SkillData> row)
{
    // Uses new because make_shared would run the constructor from library code, outside the
    // friendship that the header grants to this factory.
    return std::shared_ptr<CharacterSkillContext>(new T(owner, std::move(bus), std::move(row)));
}

std::shared_ptr<CharacterSkillContext>
CharacterSkillContextFactory::Create(PlayerContext& owner, std::shared_ptr<IngameEventManager> eventManager,
                                     const SkillData& data)
{
    using Maker = std::shared_ptr<CharacterSkillContext> (*)(
        PlayerContext&, std::shared_ptr<IngameEventManager>, std::shared_ptr<const SkillData>);
    struct Row
    {
        // Matched exactly against the skill's id, so a variant with another id needs a row of its
        // own, even if it uses the same class.
        int32_t skillId;
        Maker make;
        // Copied to the context's isUsingMap after construction; an id without a row gets false.
        bool usesMap;
    };
    // The first match wins, so an id must appear once; apart from that the order of rows is free.
    // Paired ids such as 2004 and 2504 may share a class, but need not: 2003 and 2503 use
    // different ones.
    static constexpr Row kVariants[] = {
        {1013, &Make<CharacterSkillContext_Justice>, false},                 // justice
        {1018, &Make<CharacterSkillContext_DrunkenMaster>, false},           // drunken master
        {1023, &Make<CharacterSkillContext_KeepPain>, false},                // keep pain
        {1025, &Make<CharacterSkillContext_Adjusting>, false},               // adjusting
        {1027, &Make<CharacterSkillContext_SilentCleaner>, false},           // silent cleaner
        {1028, &Make<CharacterSkillContext_ArtisticMaterial>, false},        // solitude artist
        {1528, &Make<CharacterSkillContext_ArtisticMaterial_Parent>, false}, // solitude artist, team
        {2001, &Make<CharacterSkillContext_PeaceZone>, false},               // peacemaker
        {2501, &Make<CharacterSkillContext_PeaceZone>, false},
        {2002, &Make<CharacterSkillContext_FieldMinimapPublic>, false}, // no excavation
        {2018, &Make<CharacterSkillContext_FieldMinimapPublic>, false}, // arson
        {2003, &Make<CharacterSkillContext_FieldMinimap>, true},        // eye of Azrael
        {2004, &Make<CharacterSkillContext_Clairvoyance>, true},        // clairvoyance
        {2504, &Make<CharacterSkillContext_Clairvoyance>, true},
        {2006, &Make<CharacterSkillContext_HideAndSeek>, true}, // hide and seek
        {2013, &Make<CharacterSkillContext_Drone>, false},      // activate turret
        {2513, &Make<CharacterSkillContext_Drone>, false},
        {2016, &Make<CharacterSkillContext_PassiveReference>, false}, // release
        {2017, &Make<CharacterSkillContext_Promotion>, false},        // promotion
        {2019, &Make<CharacterSkillContext_TimeTrail>, false},        // time trail
        {2519, &Make<CharacterSkillContext_TimeTrail>, false},
        {2020, &Make<CharacterSkillContext_Fishing>, false}, // fishing
        {2520, &Make<CharacterSkillContext_Fishing>, false},
        {2022, &Make<CharacterSkillContext_HauteCoutue>, false},   // haute couture
        {2026, &Make<CharacterSkillContext_UseStamina>, true},     // change gauge
        {2029, &Make<CharacterSkillContext_StuntAction>, false},   // stunt action
        {2030, &Make<CharacterSkillContext_CallOfVirovo>, false},  // call of Virovo
        {2032, &Make<CharacterSkillContext_Marionette>, true},     // marionette
        {2033, &Make<CharacterSkillContext_Consencration>, false}, // consecration
        {2503, &Make<CharacterSkillContext_OpenMapSkill>, true},   // eye of Azrael, team
        {3001, &Make<CharacterSkillContext_BreakingBall>, false},  // breaking ball
        {3003, &Make<CharacterSkillContext_RevengePlay>, false},   // revenge plot
        {3011, &Make<CharacterSkillContext_ExceptThrow>, false},   // desperate throw
        {3511, &Make<CharacterSkillContext_ExceptThrow>, false},
        {3012, &Make<CharacterSkillContext_DoubleBarreled>, false}, // double shot
        {3014, &Make<CharacterSkillContext_FirstContact>, false},   // dogfight
        {3026, &Make<CharacterSkillContext_FirstContact>, false},   // donation
        {3016, &Make<CharacterSkillContext_MissileWeapon>, false},  // leg shot
        {3024, &Make<CharacterSkillContext_MissileWeapon>, false},
        {3022, &Make<CharacterSkillContext_HotBloodCombination>, false}, // hot-blooded combo
        {3027, &Make<CharacterSkillContext_UseHealth>, false},           // scapegoat
        {3031, &Make<CharacterSkillContext_BloodyHands>, false},         // bloody hands
        {3033, &Make<CharacterSkillContext_Sermon>, true},               // sermon
        {6001, &Make<CharacterSkillContext_FindBread>, false},           // find bread
        {6006, &Make<CharacterSkillContext_Bullet_Refill>, false},       // find bullet
        {6007, &Make<CharacterSkillContext_Arrow_Refill>, false},        // find arrow
    };

    // The context shares ownership of this copy, so it does not depend on how long the caller
    // keeps its own row.
    auto row = std::make_shared<const SkillData>(data);
    const Row* variant =
        std::find_if(std::begin(kVariants), std::end(kVariants),
                     [&](const Row& candidate) { return candidate.skillId == data.skillId; });
    // When nothing matches, variant points past the table and must not be read. Both uses below
    // test known first.
    const bool known = variant != std::end(kVariants);
    // The event manager is moved in both branches, which is sound because only one of them runs;
    // it must not be used after this statement.
    std::shared_ptr<CharacterSkillContext> context =
        known ? variant->make(owner, std::move(eventManager), row)
              : Make<CharacterSkillContext>(owner, std::move(eventManager), row);
    // Subscribing waits until the object is complete, so an event reaches the overrides of the
    // chosen class and not a half-built context.
    context->Subscribe();
    // Set before UpdateStatus, so the first status is worked out with the flag already in place.
    context->isUsingMap = known && variant->usesMap;
    context->UpdateStatus();
    return context;
}
