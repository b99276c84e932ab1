#pragma once

#include "core/SingletonSceneObject.h"
#include "data/tables/SkillEnums.h"
#include "engine/core/OrderedMap.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/Color.h"
#include "model/records/MatchEnums.h"
#include "resources/QeResourceEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CharacterSkillContext;
class ItemSkillContext;
class SkillData;
class StatusEffectContext;
class StatusIcon;
class StatusIconGrid;
class StatusIconTooltip;

namespace engine
{
class ObjectTemplate;
}
namespace Varnholt::Model
{
struct Equipments;
struct FieldStatusNoti;
struct SkillStatus;
struct StatusEffect;
} // namespace Varnholt::Model

// The strip of status icons on the main HUD: the own character's skills and perks, running item
// skills, the projectiles of the weapon in hand, a half-broken weapon, wounds, buffs and debuffs
// and the statuses of the area it stands in. It mirrors the player context through the match bus
// and keeps nothing but its icons, which it makes from the layout's icon template into the grid
// at "Container/Grid"; they share the tooltip at "Container/ToolTip".
//
// A scene instance of the match scene inside the main HUD's object, shown with it. It subscribes
// and builds its icons when it wakes inside a match, and leaves the bus when it is destroyed.
// Main thread only.
class PanelStatusIcon : public SceneObjectInstance<PanelStatusIcon>
{
public:
    // The group of an icon, also its sort key in the strip.
    VH_NESTED_ENUM(IconGroup, int32_t, Passive = 0, Field = 1, Combat = 2, Perk = 3, ItemSkill = 4,
                   Projectile = 5, StatusBuff = 6, Wound = 7, StatusEffect = 8, EdibleStatus = 9,
                   FieldEffect = 10)

    // The icon id of the half-broken weapon, also its key among the edible-status icons.
    static constexpr int32_t banpa = 300080;

    using IconMap = engine::OrderedMap<int32_t, engine::Ref<StatusIcon>>;

    // Registers the strip's component kinds for layouts ("PanelStatusIcon", "StatusIcon",
    // "StatusIconGrid", "StatusIconTooltip"). Safe to call more than once.
    static void RegisterComponents();

    // Builds the icons from the player context: every character skill but the potential one,
    // item skills, the weapon's projectiles and state, wounds, status effects, and the area
    // statuses (announced on the bus). Run when the panel wakes, and again by the scripted loaders
    // once they have set the player up: it adds what is missing and refreshes the rest. Nothing
    // outside a match.
    void InitSkillContext();
    // Lays the grid out again and moves the tooltip to its top; the main HUD calls it when opened.
    void Reposition();
    // True when the skill has a character-skill icon whose stack is above 0; without an icon,
    // false with an error line.
    [[nodiscard]] bool IsAvailableStackDefaultSkills(int32_t skillId) const;
    // The same for a status-effect icon, without a log.
    [[nodiscard]] bool IsAvailableStackEffects(int32_t skillId) const;
    [[nodiscard]] bool ContainFieldStatus(int32_t skillId) const;
    // Flashes the skill's icon, if it has one.
    void ShowEffect(const SkillData* skillData);
    // Runs the action after two fixed steps (the wait a removal gives the engine to drop the
    // removed icon). While the panel is inactive the action waits until it is active again.
    void ReserveJob(std::function<void()> action);
    // "(시전시간 {n}초)" for a cast time of 1 s or more, else empty.
    [[nodiscard]] static std::string MakeToolTipCondition(float coolTime);

    // ---- The icons (an entry may read null: its icon failed to be made, or is gone) ----

    [[nodiscard]] const IconMap& p_skills() const { return skills; }
    [[nodiscard]] const IconMap& p_itemSkills() const { return itemSkills; }
    [[nodiscard]] const IconMap& p_statusEffects() const { return statusEffects; }
    [[nodiscard]] const IconMap& p_edibleItems() const { return edibleItems; }
    [[nodiscard]] const IconMap& p_fieldStatus() const { return fieldStatus; }
    [[nodiscard]] const engine::OrderedMap<WoundType, engine::Ref<StatusIcon>>& p_wounds() const { return wounds; }
    [[nodiscard]] int32_t p_projectileIconId() const { return projectileIconId; }
    [[nodiscard]] StatusIcon* p_projectileIcon() const { return projectileIcon.Get(); }
    [[nodiscard]] StatusIconGrid* p_grid() const { return grid.Get(); }
    [[nodiscard]] StatusIconTooltip* p_tooltip() const { return tooltip.Get(); }
    [[nodiscard]] int32_t p_iconIndex() const { return iconIndex; }

    // "templateStatusIcon": the icon template.
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void _Awake() override;
    void _OnDestroy() override;
    void OnEnable() override;

private:
    // ---- Bus handlers ----
    void OnAddWound(WoundType type);
    void OnRemoveWound(WoundType type);
    void UpdateSkillStatus(CharacterSkillContext* context);
    void StartDuration(const SkillData* data, int32_t stack, float duration, float initialDuration);
    void StartCooltime(const SkillData* data, float cooltime, float initialCooltime);
    void SetStack(const SkillData* data, int32_t stack, int32_t maxStack);
    void ItemSkillActivated(ItemSkillContext* context);
    void ItemSkillUpdated(ItemSkillContext* context);
    void ItemSkillDeactivated(ItemSkillContext* context);
    void StatusEffectActivated(StatusEffectContext* context);
    void StatusEffectUpdate(StatusEffectContext* context);
    void StatusEffectDeactivated(int32_t skillId);
    void UpdateEquipments(const Varnholt::Model::Equipments* equipments);
    void UpdateWeaponStatus(const Varnholt::Model::Equipments* equipments);
    void FieldControlActivated(const Varnholt::Model::FieldStatusNoti& noti);
    void FieldControlDeactivated(const Varnholt::Model::FieldStatusNoti* noti);
    void ResetStatusIcons(const std::vector<Varnholt::Model::SkillStatus>& skillStatusList,
                          const std::vector<Varnholt::Model::StatusEffect>& effects);

    void Subscribe();
    void AddSkillIcon(const CharacterSkillContext& context);
    // Shared by the item-skill handlers once the icon exists.
    void ApplyItemSkill(StatusIcon& icon, ItemSkillContext& context, bool updated);
    // Makes the icon of an item skill and keeps it under the skill's id (null when it fails).
    StatusIcon* CreateItemSkillIcon(const ItemSkillContext& context);
    // The text form; null when the template could not be copied.
    StatusIcon* CreateIcon(const std::string& spriteName, IconGroup group, const std::string& name, int32_t cooltime,
                           const std::string& desc, const std::string& descAffect, QeE_ATLAS_TYPE atlasType,
                           const engine::Color& frameColor, bool shown);
    // The status-effect form.
    StatusIcon* CreateIcon(const StatusEffectContext& context, IconGroup group);
    // The copy of the template, prepared; null when it cannot be made.
    StatusIcon* NewIcon(QeE_ATLAS_TYPE atlasType);
    // Lays out and moves the tooltip after a new icon; hides an icon that is not shown.
    void Placed(StatusIcon& icon, bool shown);
    void ResetTooltipPosition();
    void RemoveIcon(StatusIcon* icon);
    void RemoveAlmostBrokenIcon();
    void RemoveProjectileIcon();
    static IconGroup EffectGroup(const SkillData& data);
    engine::Routine ReservedJob(std::function<void()> action);

    // The live icon of a key: an entry without a live icon counts as none.
    static StatusIcon* Live(const IconMap& map, int32_t key);

    std::shared_ptr<const engine::ObjectTemplate> templateStatusIcon;
    engine::Ref<StatusIconGrid> grid;
    engine::Ref<StatusIconTooltip> tooltip;
    int32_t iconIndex = 0;
    IconMap skills;
    IconMap itemSkills;
    int32_t projectileIconId = 0;
    engine::Ref<StatusIcon> projectileIcon;
    engine::OrderedMap<WoundType, engine::Ref<StatusIcon>> wounds;
    IconMap statusEffects;
    IconMap edibleItems;
    IconMap fieldStatus;

    std::vector<engine::Subscription> _subscriptions;
    // Jobs asked for while the panel could not run them, run when it is active again.
    std::vector<std::function<void()>> _heldJobs;
};
