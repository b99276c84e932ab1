#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>

class ItemData;
class SkillData;
class TessTweenButton;
namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// One evolution target of the call of Virovo: the target's icon, name, weapon kind, properties,
// condition and item skill, and its choose button, which becomes usable only once the server has
// confirmed the evolution is possible. Parts: "Texture", "Name", "Veteran", "Info", "Condition",
// "SkillIcon", "SkillInfo" (with "Label") and "SelectButton". Main thread only.
class CallOfVirovoSubPanelItem : public engine::Component
{
public:
    void SetItemData(const SkillData* useSkillData, int32_t motherItemCode, int32_t childItemCode,
                     std::function<void()> selectAction);
    void OnClickSelectButton();
    // Shows or hides the skill description box.
    void OnClickSkillIcon();

    [[nodiscard]] TessTweenButton* p_selectButton() const { return selectButton.Get(); }
    [[nodiscard]] bool p_selectUsable() const;
    [[nodiscard]] std::string p_name() const;
    [[nodiscard]] std::string p_info() const;
    [[nodiscard]] bool p_skillIconShown() const;
    [[nodiscard]] bool p_skillInfoShown() const;
    [[nodiscard]] int32_t p_childItemCode() const;

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Bind();

    engine::Ref<engine::ui::UITexture> itemTexture;
    engine::Ref<engine::ui::UILabel> itemNameLable;
    engine::Ref<engine::ui::UILabel> itemVeteranLable;
    engine::Ref<engine::ui::UILabel> itemInfoLabel;
    engine::Ref<engine::ui::UILabel> itemConditionLabel;
    engine::Ref<engine::ui::UISprite> skillIconSprite;
    engine::Ref<engine::SceneObject> skillInfoPanel;
    engine::Ref<engine::ui::UILabel> skillInfoLabel;
    engine::Ref<TessTweenButton> selectButton;
    const SkillData* bindSkillData = nullptr;
    const ItemData* bindMotherItem = nullptr;
    const ItemData* bindChildItem = nullptr;
    std::function<void()> selectAction;
    bool _bound = false;
};
