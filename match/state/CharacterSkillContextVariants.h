#pragma once

#include "engine/text/Format.h"
#include "match/state/CharacterSkillContext.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The skills with a readiness rule or a hook of their own. Each keeps the base timers, stacks,
// events and status rules and overrides only what its comment says; "the base test" is
// CharacterSkillContext's readiness (area, opponent, timers). CharacterSkillContextFactory picks
// the class by skill id. Main thread only, like the base.

// Only the factory builds a context: it subscribes the finished object.
#define VH_SKILL_CONTEXT_BUILT_BY_FACTORY(Base)                                                              \
protected:                                                                                                   \
    using Base::Base;                                                                                        \
    friend class CharacterSkillContextFactory;                                                               \
                                                                                                             \
public:

// Ready with at least one charge (and a maximum of at least one), then the base test.
class CharacterSkillContext_Justice : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// The base test, with the stack full.
class CharacterSkillContext_DrunkenMaster : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// The base test; asking it first refreshes the release skill, whose readiness reads this stack.
class CharacterSkillContext_KeepPain : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Not ready below 80 % of the maximum health; else the base test.
class CharacterSkillContext_Adjusting : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// The end of its cool-down asks the server as usual, but a cool-down in the answer is not started.
class CharacterSkillContext_SilentCleaner : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    void OnFinishCoolTime() override;
};

// Reveals the artistic materials.
class CharacterSkillContext_ArtisticMaterial_Parent : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] Varnholt::Model::VarietyLocation GetVarietyLocation() const override;
};

// Ready exactly at night, whatever its timers.
class CharacterSkillContext_ArtisticMaterial : public CharacterSkillContext_ArtisticMaterial_Parent
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext_ArtisticMaterial_Parent)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Ready anywhere but the laboratory and the POW camp, whatever its timers; reveals public marks.
class CharacterSkillContext_PeaceZone : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
    [[nodiscard]] Varnholt::Model::VarietyLocation GetVarietyLocation() const override;
};

// Reveals public marks.
class CharacterSkillContext_FieldMinimapPublic : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] Varnholt::Model::VarietyLocation GetVarietyLocation() const override;
};

// Reveals corpses.
class CharacterSkillContext_FieldMinimap : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] Varnholt::Model::VarietyLocation GetVarietyLocation() const override;
};

// Reveals the seekers.
class CharacterSkillContext_HideAndSeek : public CharacterSkillContext_FieldMinimap
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext_FieldMinimap)
    [[nodiscard]] Varnholt::Model::VarietyLocation GetVarietyLocation() const override;
};

// Reveals the installed dolls.
class CharacterSkillContext_Marionette : public CharacterSkillContext_FieldMinimap
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext_FieldMinimap)
    [[nodiscard]] Varnholt::Model::VarietyLocation GetVarietyLocation() const override;
};

// The base behaviour; a class of its own so that the map skills are told apart.
class CharacterSkillContext_OpenMapSkill : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
};

// Skills that cost stamina: not ready while the stamina is below the cost; else the base test.
class CharacterSkillContext_UseStamina : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] virtual float StaminaAmount() const { return 1.0f; }
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Costs 20 stamina; reveals the animals.
class CharacterSkillContext_Clairvoyance : public CharacterSkillContext_UseStamina
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext_UseStamina)
    [[nodiscard]] float StaminaAmount() const override { return 20.0f; }
    [[nodiscard]] Varnholt::Model::VarietyLocation GetVarietyLocation() const override;
};

// Costs 10 stamina.
class CharacterSkillContext_Sermon : public CharacterSkillContext_UseStamina
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext_UseStamina)
    [[nodiscard]] float StaminaAmount() const override { return 10.0f; }
};

// Skills used through the field skill panel with an item. The texts are localised keys of the
// skill id; a missing key comes back as the key itself (logged), except the tooltip.
class CharacterSkillContext_UseItem : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    // The item code, item type and weapon type the panel asks for; none by default.
    [[nodiscard]] virtual int32_t RequireItem() const { return 0; }
    [[nodiscard]] virtual ItemType RequireItemType() const;
    [[nodiscard]] virtual QeE_WEAPON_TYPE RequireWeaponType() const;
    // The picture the panel's map shows; empty by default.
    [[nodiscard]] virtual std::string GetMapIcon() const { return {}; }
    // "Skill_PanelTitle/{id}".
    [[nodiscard]] virtual std::string GetPanelTitle() const;

    // "Skill_PanelButton/{id}".
    [[nodiscard]] std::string GetPanelButton() const;
    // "Skill_PanelTooltip/{id}"; empty when missing.
    [[nodiscard]] std::string GetPanelTooltip() const;
    // "Skill_PanelSubheading/{id}_{num}".
    [[nodiscard]] std::string GetSubHeading(int32_t num) const;
    // "Skill_CastActive/{id}", filled with the arguments.
    [[nodiscard]] std::string GetCastingEndLog(std::span<const engine::FormatArg> args) const;
    [[nodiscard]] std::string GetCastingEndLog(const std::string& arg0) const;
    // "Skill_CastCancel/{id}".
    [[nodiscard]] std::string GetCastingCancelLog() const;
};

// The turret: placed with a gun from the bag. Ready exactly when the bag holds a weapon of the
// required type, whatever its timers.
class CharacterSkillContext_Drone : public CharacterSkillContext_UseItem
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext_UseItem)
    static constexpr const char* kMapIcon = "Ingame_Skillpop_Icon_Turret";

    [[nodiscard]] ItemType RequireItemType() const override;
    [[nodiscard]] QeE_WEAPON_TYPE RequireWeaponType() const override;
    [[nodiscard]] std::string GetMapIcon() const override { return kMapIcon; }
    [[nodiscard]] bool IsUsePanel() const override { return true; }
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Evolves the equipped weapon: ready when the weapon can evolve, then the base test without an
// opponent. Its title names the last step when the next form evolves no further.
class CharacterSkillContext_CallOfVirovo : public CharacterSkillContext_UseItem
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext_UseItem)
    [[nodiscard]] bool IsUsePanel() const override { return true; }
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
    // "Skill_PanelTitle/{id}_sub" when the weapon's first next form has no next form itself.
    [[nodiscard]] std::string GetPanelTitle() const override;
};

class CharacterSkillContext_Consencration : public CharacterSkillContext_UseItem
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext_UseItem)
    [[nodiscard]] bool IsUsePanel() const override { return true; }
};

// The release skill: not ready while the keep-pain skill has no stack; else the base test.
class CharacterSkillContext_PassiveReference : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Ready with a full stack (and a maximum of at least one), then the base test.
class CharacterSkillContext_Promotion : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Installs a trail in the current area: once per area and match, and only where the area shows
// no trail. Reveals the trails.
class CharacterSkillContext_TimeTrail : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    // The areas this match's uses installed a trail in, in order of use.
    std::vector<int32_t> installedFieldTypeList;

    // The base test without an opponent, where a trail can be installed.
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
    // Whether a trail can be installed here.
    [[nodiscard]] bool CheckStatusStackType() const override;
    [[nodiscard]] Varnholt::Model::VarietyLocation GetVarietyLocation() const override;
    // Records the current area.
    void OnActivate() override;

private:
    [[nodiscard]] bool IsTrailAvailable() const;
};

// Ready with a free bag slot in an area of the table where one can fish, with the base test.
class CharacterSkillContext_Fishing : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Ready exactly while a chest protector is worn, whatever its timers; not while the pattern
// collection skill has no stack.
class CharacterSkillContext_HauteCoutue : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Ready with more than three stacks, whatever its timers.
class CharacterSkillContext_StuntAction : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// The base test, with a throwing weapon in hand.
class CharacterSkillContext_BreakingBall : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Only against the player who last fought the own character, with the base test.
class CharacterSkillContext_RevengePlay : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// The base test, with a weapon in hand that is not a throwing weapon.
class CharacterSkillContext_ExceptThrow : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// The base test, with a gun in hand that needs no bullets or holds more than one.
class CharacterSkillContext_DoubleBarreled : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Only against an opponent other than the skill's last target, with the base test.
class CharacterSkillContext_FirstContact : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// The base test, with a weapon in hand that can shoot now: a gun (without bullets to load, or
// loaded), a loaded bow, or a throwing weapon.
class CharacterSkillContext_MissileWeapon : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Ready while the status icon of the octagon fever shows a stack, then the base test; never
// before the status icon panel exists.
class CharacterSkillContext_HotBloodCombination : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Costs health: not ready at 10 health or less; else the base test.
class CharacterSkillContext_UseHealth : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Not ready while the health is below twice the blood drops carried; else the base test without
// an opponent.
class CharacterSkillContext_BloodyHands : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// Skills that find an item: the base test with a free bag slot; with a full bag, ready exactly
// when a stack of the item in the bag can take more (whatever the timers).
class CharacterSkillContext_FindItem : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    // The item code the skill finds; 0 by default.
    [[nodiscard]] virtual int32_t GetFindItem() const { return 0; }
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

class CharacterSkillContext_FindBread : public CharacterSkillContext_FindItem
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext_FindItem)
    static constexpr int32_t kBread = 31007;
    [[nodiscard]] int32_t GetFindItem() const override { return kBread; }
};

// Ready with a gun in hand or a trinket that loads bullets, while those hold fewer bullets than
// they can load, and the base test.
class CharacterSkillContext_Bullet_Refill : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

// The same with a bow and arrows.
class CharacterSkillContext_Arrow_Refill : public CharacterSkillContext
{
    VH_SKILL_CONTEXT_BUILT_BY_FACTORY(CharacterSkillContext)
    [[nodiscard]] bool CheckEnable(const BattleUserInfo* attackTarget) const override;
};

#undef VH_SKILL_CONTEXT_BUILT_BY_FACTORY
