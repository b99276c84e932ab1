#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

namespace engine::ui
{
class UILabel;
class UISprite;
class UIWidget;
} // namespace engine::ui

// The tooltip of an item's skill: the skill's name and condition in the area "Area_12", its
// description "Desc" and what it affects "Desc_Affecting", each shown only with text. The
// bottoms of the area and of the description follow the lowest text shown (the spacer "Dummy"
// when neither description has text), so the background grows with the texts.
// Main thread only.
class ItempopupSkillTooptip : public engine::Component
{
public:
    void UpdateLabel(const std::string& name, const std::string& condition, const std::string& desc,
                     const std::string& descAffect);

    [[nodiscard]] engine::ui::UILabel* p_name() const { return _name.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_condition() const { return _condition.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_desc() const { return _desc.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_descAffecting() const { return _descAffecting.Get(); }
    [[nodiscard]] engine::ui::UIWidget* p_area() const { return _area.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_background() const { return _background.Get(); }

protected:
    void Awake() override;

private:
    void Bind();

    engine::Ref<engine::ui::UISprite> _background;
    engine::Ref<engine::ui::UISprite> _dummy;
    engine::Ref<engine::ui::UIWidget> _area;
    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<engine::ui::UILabel> _condition;
    engine::Ref<engine::ui::UILabel> _desc;
    engine::Ref<engine::ui::UILabel> _descAffecting;
    bool _bound = false;
};
