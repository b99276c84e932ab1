#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// One line slot of the action-log column. The slot's own label shows a text line; its child
// "Macro" (a label, with the sprite "Macro/Emoji" inside it) shows an emoji line: the sender's
// part as the child's label and the picture by its sprite name. The column (ActionLogUI) places,
// shows and fades the slot; this only fills it. Main thread only.
class ActionLogObject : public engine::Component
{
public:
    static constexpr const char* kMacroName = "Macro";
    static constexpr const char* kEmojiPath = "Macro/Emoji";

    // Finds the labels and the sprite; a missing one is logged once, and its part of a line is
    // then left out. Safe to call again (a part found once stays). The column calls it when it
    // is set up, once the slot's children exist.
    void Init();
    // A text line: the name child hides and the slot's label takes the text.
    void SetLog(const std::string& text);
    // An emoji line: the slot's label is emptied and the name child shows `name` with the
    // picture `spriteName`.
    void SetEmojiLog(const std::string& name, const std::string& spriteName);

    // Both columns centre a slot's first child on the label's height, so a taller line grows
    // upward from where the slot was placed.
    static void PlaceFirstChild(engine::SceneObject& slot, float labelHeight);

    // Null when the slot has none.
    [[nodiscard]] engine::ui::UILabel* message() const { return _message.Get(); }
    [[nodiscard]] engine::ui::UILabel* macro() const { return _macro.Get(); }
    [[nodiscard]] engine::ui::UISprite* emoji() const { return _emoji.Get(); }

private:
    engine::Ref<engine::ui::UILabel> _message;
    engine::Ref<engine::ui::UILabel> _macro;
    engine::Ref<engine::ui::UISprite> _emoji;
    bool _bound = false;
};
