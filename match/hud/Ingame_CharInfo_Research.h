#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// The character's research perks on the character panel: the research mark, the special perk
// and the two normal perks, each of the three a button that shows its description box beside it.
// Children: "Sprite_ResearchAchievement", "Achievement_01" to "Achievement_03" (each a button with
// "Sprite_Icon"), "Info" (the box, with "ContentsLabel", "TitleLabel", "Sprite_Bg"). A tap
// anywhere after the box shows hides it again. Main thread only.
class Ingame_CharInfo_Research : public engine::Component
{
public:
    static constexpr int32_t kIconCount = 3;
    static constexpr int32_t kBackgroundMargin = 25;

    // Keeps the list and shows its icons. None or an empty list keeps what the icons showed; a
    // perk missing from the list or the table leaves its icon as it was.
    void SetData(const std::optional<std::vector<int32_t>>& perkIds);
    void ShowToolTip(int32_t index);

    [[nodiscard]] int32_t p_showingIndex() const { return showing_info_index; }
    [[nodiscard]] bool p_infoShown() const;
    [[nodiscard]] engine::ui::UILabel* p_title() const { return _infoTitleLabel.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_text() const { return info_label.Get(); }

protected:
    void Awake() override;

private:
    void Bind();
    engine::Routine WatchTap();

    engine::Ref<engine::ui::UISprite> researchAchievement_icon_sprite;
    std::array<engine::Ref<engine::ui::UISprite>, kIconCount> achievement_icon_sprites;
    std::array<engine::Ref<engine::SceneObject>, kIconCount> achievement_buttons;
    engine::Ref<engine::SceneObject> info_tr;
    engine::Ref<engine::ui::UILabel> info_label;
    engine::Ref<engine::ui::UILabel> _infoTitleLabel;
    engine::Ref<engine::ui::UISprite> _sprBG;
    int32_t showing_info_index = -1;
    std::optional<std::vector<int32_t>> perkIds;
    engine::Routine _tapWatch;
    bool _bound = false;
};
