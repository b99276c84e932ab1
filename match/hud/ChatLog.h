#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

namespace engine
{
class TweenAlpha;
namespace ui
{
class UILabel;
class UIPanel;
class UISprite;
} // namespace ui
} // namespace engine

// One of the match chat's recycled line objects: "Label" shows a text line, "Macro" (a label with
// the picture "Macro/Sprite") an emoji line. Its own sprite is the background, its own alpha
// tween the highlight of a line that arrived while the chat was open. Main thread only.
class ChatLog : public engine::Component
{
public:
    // Binds the children; called by the chat when it collects its line objects (and again
    // harmlessly by Awake).
    void Init();
    void SetLog(const std::string& message);
    void SetEmojiLog(const std::string& name, const std::string& spriteName);
    void OnEffect();
    void OffEffect();
    void SetIconAlpha(float a);
    // Whether the line lies inside the clipping panel above it: its height position above the
    // clip area's bottom edge and the point a tenth of its half-height below its origin under the
    // top edge.
    [[nodiscard]] bool IsShowing() const;
    // The half-height of the line's widgets, in its own space.
    [[nodiscard]] float HalfHeight() const;

    [[nodiscard]] engine::ui::UILabel* p_message() const { return message.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_macro() const { return macro.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_emoji() const { return emoji.Get(); }
    [[nodiscard]] bool p_highlighted() const;

protected:
    void Awake() override { Init(); }

private:
    bool _bound = false;
    engine::Ref<engine::ui::UIPanel> uiPanel;
    engine::Ref<engine::ui::UILabel> message;
    engine::Ref<engine::ui::UILabel> macro;
    engine::Ref<engine::ui::UISprite> icon;
    engine::Ref<engine::ui::UISprite> emoji;
    engine::Ref<engine::TweenAlpha> alpha;
};
