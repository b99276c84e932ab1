#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <memory>
#include <string>

namespace engine
{
class Animator;
namespace ui
{
class UILabel;
class UIWidget;
} // namespace ui
} // namespace engine

// The speech box over one avatar: two bubbles, "Left" and "Right", each with a label "Label"
// and an animator. An avatar facing right speaks from the left bubble. The lower the avatar's z,
// the higher its box draws; only the bubble of the label shown is drawn. Main thread only.
class SDMessageBox : public engine::Component
{
public:
    static constexpr int default_sprite_depth = 500;
    static constexpr int default_label_depth = 501;
    // How far above the avatar's origin the box stands.
    static constexpr float HEIGHT = 303.0f;

    SDMessageBox() = default;
    SDMessageBox(const SDMessageBox& other) : engine::Component(other) {}

    // Empty and hidden labels, and hidden bubbles, at the default depths.
    void Clear();
    void ShowMessage(const std::string& message, engine::SceneObject* target, bool isTalk);

    [[nodiscard]] engine::ui::UILabel* LeftLabel() const { return left_label.Get(); }
    [[nodiscard]] engine::ui::UILabel* RightLabel() const { return right_label.Get(); }
    [[nodiscard]] engine::ui::UIWidget* LeftBubble() const { return left.Get(); }
    [[nodiscard]] engine::ui::UIWidget* RightBubble() const { return right.Get(); }
    [[nodiscard]] engine::Animator* LeftAnimator() const { return left_anim.Get(); }
    [[nodiscard]] engine::Animator* RightAnimator() const { return right_anim.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<SDMessageBox>(*this);
    }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UIWidget> left;
    engine::Ref<engine::ui::UIWidget> right;
    engine::Ref<engine::ui::UILabel> left_label;
    engine::Ref<engine::ui::UILabel> right_label;
    engine::Ref<engine::Animator> left_anim;
    engine::Ref<engine::Animator> right_anim;
};
