#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Ref.h"
#include "engine/text/ColorText.h"
#include "model/records/QuestProgress.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <memory>
#include <optional>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
} // namespace ui
} // namespace engine

// One quest row of the gem-use and vote-spend tab (template "UIL_EventPopup_UseGem_Item"): the
// reward's icon fitted into 80 x 80, its name and amount, the quest's sentence and type, and the
// state: expired, claimed, claimable (with the claim button) or in progress. Rows are pooled and
// refilled on every binding. Main thread only.
class QeUIL_EventPopup_UseGem_Item : public QeUIScrollViewItem
{
public:
    static constexpr engine::Rgba32 GRAY_COLOR{142, 142, 142, 255};
    static constexpr engine::Rgba32 BLUE_COLOR{119, 202, 255, 255};

    engine::Vector2 localSize{80, 80};

    void _Init() override;
    void SetData(const std::any& data) override;
    // Only a cleared, unclaimed gem-use or vote-spend quest goes to the quest manager.
    void OnClick_Btn_Confirm();

    [[nodiscard]] const std::optional<Varnholt::Model::QuestProgress>& p_info() const { return _info; }
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_EventPopup_UseGem_Item>(*this);
    }

private:
    engine::Ref<engine::ui::UISprite> _sprIcon;
    engine::Ref<engine::ui::UILabel> _lblAmount;
    engine::Ref<engine::ui::UILabel> _lblTitle;
    engine::Ref<engine::ui::UILabel> _lblSummary;
    engine::Ref<engine::ui::UILabel> _lblBtnLabel;
    engine::Ref<engine::SceneObject> _goBtnConfirm;
    engine::Ref<engine::SceneObject> _goClear;
    std::optional<Varnholt::Model::QuestProgress> _info;
};
