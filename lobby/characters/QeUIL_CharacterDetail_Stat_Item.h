#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>

class QeUISlider;

namespace engine::ui
{
class UILabel;
}

// One ability row of the character's stats (template "UIL_CharacterDetail_Stat_Item"): its name
// ("Label_Name") and two bars against a fixed scale, the value at a match's start
// ("Slider_MinAbility") and after every level-up ("Slider_MaxAbility"). Main thread only.
class QeUIL_CharacterDetail_Stat_Item : public engine::Component
{
public:
    VH_NESTED_ENUM(QeE_STAT_TYPE, int32_t, Offence = 0, Defence = 1, Health = 2, Stamina = 3)

    // What a full bar stands for: attack and defence are counted in tens, health and stamina in
    // hundreds.
    static float Scale(QeE_STAT_TYPE type);
    static const char* NameKey(QeE_STAT_TYPE type);

    void SetData(QeE_STAT_TYPE statType, float minValue, float maxValue);

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<QeUISlider> _min;
    engine::Ref<QeUISlider> _max;
};
