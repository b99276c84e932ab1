#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/Character.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <memory>
#include <optional>

class QeUIL_GameWaitingPart_TeamRoom;

namespace engine
{
class Material;
}
namespace engine::ui
{
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
} // namespace engine::ui

// One character of the team character pick's character list (the row template
// "UIL_GameWaiting_TeamRoom_Character_Item"): the active skin's picture through a mask, the name,
// the grade stars, the selection frame, the dead mark and the skin-grade frame. A character the
// player cannot use (not owned) or a dead one is grey; a tap on a usable, living one chooses it in
// the pick part the cell lies under. Main thread only.
class QeUIL_GameWaiting_TeamRoom_Character_Item : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Shows a Character record; anything else is ignored.
    void SetData(const std::any& data) override;
    void SetSkin(int32_t activeSkinType, bool isOwn, bool isDead);
    // Shows the first `grade` stars of the grade grid.
    void SetCharacterGrade(int32_t grade);
    void OnFocus(bool isFocus);
    void UpdateSkinGradeSprite();
    [[nodiscard]] int32_t GetChracterClass() const;
    [[nodiscard]] int32_t GetActiveSkinType() const;
    [[nodiscard]] int32_t GetCharacterGrade() const;
    // Chooses the character when it can be used: not unowned, not dead.
    void OnClick_Btn();

    [[nodiscard]] const std::optional<Varnholt::Model::Character>& p_character() const { return _character; }
    [[nodiscard]] bool p_isFocused() const;
    [[nodiscard]] bool p_isDeadMarkShown() const;
    [[nodiscard]] bool p_isGrey() const;
    [[nodiscard]] engine::ui::UITexture* p_skinTexture() const { return _skinTexture.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_nameLabel() const { return _nameLabel.Get(); }
    // The stars shown.
    [[nodiscard]] int32_t p_shownGrade() const;

    // A copy makes its own material on its first _Init.
    std::unique_ptr<engine::Component> Clone() const override;

private:
    [[nodiscard]] QeUIL_GameWaitingPart_TeamRoom* Pick() const;

    engine::Ref<engine::ui::UITexture> _skinTexture;
    engine::Ref<engine::ui::UILabel> _nameLabel;
    engine::Ref<engine::ui::UIGrid> _gradeGrid;
    engine::Ref<engine::SceneObject> _focusObj;
    engine::Ref<engine::SceneObject> _deadMark;
    engine::Ref<engine::ui::UISprite> _skinGradeBgSprite;
    engine::Ref<engine::ui::UISprite> _skinGradeLineSprite;
    std::optional<Varnholt::Model::Character> _character;
};
