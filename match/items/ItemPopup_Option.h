#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/MatchEnums.h"

#include <functional>
#include <string>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// One tag badge of an item view: a tinted frame sprite with the tag's text. Binds "Background"
// (a sprite) and "Label" below its object; the badge's own object is what shows or hides.
// Main thread only.
class ItemPopup_Option : public engine::Component
{
public:
    static constexpr const char* SPRITE_NAME = "Ingame_Info_Create_Frame";

    // NONE hides the badge and reports false; any other tag shows it in the tag's colour and
    // text and reports true. The callback may be empty.
    void SetTag(ItemOption option, const std::function<void(bool)>& callback);

    [[nodiscard]] ItemOption p_option() const { return _option; }
    // The label's text while the badge is shown; empty otherwise.
    [[nodiscard]] std::string p_text() const;

protected:
    void Awake() override;

private:
    void Bind();

    engine::Ref<engine::ui::UISprite> _background;
    engine::Ref<engine::ui::UILabel> _label;
    ItemOption _option = ItemOption::NONE;
    bool _bound = false;
};
