#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>

class CharacterSkillContext;
class SkillData;

// The strip of status icons on the main HUD that shows what acts on the own character. It mirrors
// the player context through the match bus and keeps no state beyond its icons. A scene instance
// of the match scene, inside the main HUD's object.
//
// This form keeps the icons of the character's own skills: their group and the stack each shows,
// which a skill's readiness asks for. Main thread only.
class PanelStatusIcon : public SceneObjectInstance<PanelStatusIcon>
{
public:
    // The group of an icon, also its sort key in the strip.
    VH_NESTED_ENUM(IconGroup, int32_t, Passive = 0, Field = 1, Combat = 2, Perk = 3, ItemSkill = 4,
                   Projectile = 5, StatusBuff = 6, Wound = 7, StatusEffect = 8, EdibleStatus = 9,
                   FieldEffect = 10)

    // The icon of one character skill.
    struct SkillIcon
    {
        IconGroup group = IconGroup::Passive;
        int32_t stack = 0;
        int32_t maxStack = 0;
    };

    // Builds the icons of the player context's skills (all but the potential skill) with their
    // stacks. Run when the panel wakes, and again by the scripted loaders once they have set the
    // player up: it adds what is missing and refreshes the rest. Nothing outside a match.
    void InitSkillContext();
    // True when the skill has an icon whose stack is above 0; without an icon, false with an
    // error line.
    [[nodiscard]] bool IsAvailableStackDefaultSkills(int32_t skillId) const;
    // The character-skill icons by skill id, in the order they were made.
    [[nodiscard]] const engine::OrderedMap<int32_t, SkillIcon>& p_skills() const { return skills; }

protected:
    // Subscribes to the current match's bus and builds the icons.
    void _Awake() override;

private:
    void AddSkillIcon(const CharacterSkillContext& context);
    void SetStack(const SkillData* data, int32_t stack, int32_t maxStack);

    engine::OrderedMap<int32_t, SkillIcon> skills;
    engine::Subscription _stackUpdated;
};
