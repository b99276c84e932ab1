#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"

#include <cstdint>
#include <vector>

class SkillData;

namespace engine::ui
{
class UIGrid;
class UILabel;
class UISprite;
class UITable;
} // namespace engine::ui

// One status effect a skill applies, in the skill tooltip (template
// "UIL_CharacterDetail_SkillTooltip_StatusEffectItem"): its icon, name and added text, on a red or
// green background for effects of those colours. Main thread only.
class QeUIL_CharacterDetail_SkillTooltip_StatusEffectItem : public engine::Component
{
public:
    static constexpr engine::Color _RED_COLOR{0.99f, 0.28f, 0.25f, 1.0f};
    static constexpr engine::Color _GREEN_COLOR{161.0f / 255.0f, 1.0f, 100.0f / 255.0f, 1.0f};

    void Init();
    // A code of 0, or one the skill table lacks, leaves the item empty (it keeps its place).
    void SetData(int32_t skillCode);
    // The taller of the background and the text.
    int GetSize() const;
    void Clear();

private:
    engine::Ref<engine::ui::UISprite> _bgSprite;
    engine::Ref<engine::ui::UISprite> _iconSprite;
    engine::Ref<engine::ui::UILabel> _descLabel;
    bool _isInit = false;
};

// The skill tooltip of the character detail screen (object "SkillTooltip"): name, type and
// cooldown, description, the three property icons and the status effects, its background grown
// to the content and placed beside the pressed button. A press elsewhere than on the background or
// a property icon hides it. Main thread only.
class QeUIL_CharacterDetail_SkillTooltip : public engine::Component
{
public:
    void SetData(const SkillData& skillData, float iconLocalPos_x, float iconLocalPos_y);
    // Sorts the codes (ascending) and shows one item per code, making items as needed; items
    // beyond the codes are hidden.
    void CreateStatusEffectItems(std::vector<int32_t> datas);
    // The table's padding, each shown item with twice the padding, and 6.
    int GetStatusEffectViewSize() const;

    // The skill button whose tooltip shows (-1 for none), for the screen's toggle.
    int p_shownButton() const { return _shownButton; }
    void p_shownButton(int index) { _shownButton = index; }
    const std::vector<engine::Ref<QeUIL_CharacterDetail_SkillTooltip_StatusEffectItem>>& p_items() const
    {
        return _statusEffectItems;
    }

    // True when the object the UI camera has selected is one of the three property icons.
    bool IsSelectIcon() const;

protected:
    void Awake() override;
    // While shown: a new press on another UI object hides the tooltip.
    void Update() override;

private:
    engine::Ref<engine::ui::UISprite> _bgSprite;
    engine::Ref<engine::ui::UILabel> _skillNameLabel;
    engine::Ref<engine::ui::UILabel> _skillTypeLabel;
    engine::Ref<engine::ui::UILabel> _skillDescLabel;
    engine::Ref<engine::SceneObject> _lineObj;
    engine::Ref<engine::ui::UIGrid> _iconGrid;
    engine::Ref<engine::SceneObject> _noMissIconObj;
    engine::Ref<engine::SceneObject> _noCriticalIconObj;
    engine::Ref<engine::SceneObject> _noAnimalIconObj;
    engine::Ref<engine::ui::UITable> _statusEffectsTable;
    std::vector<engine::Ref<QeUIL_CharacterDetail_SkillTooltip_StatusEffectItem>> _statusEffectItems;
    int _shownButton = -1;
};
