#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/Character.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <memory>
#include <optional>

class QeUIL_GameWaitingPart_TeamRoom;

namespace engine::ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace engine::ui

// One skin of the team character pick's skin list (the row template
// "UIL_GameWaiting_TeamRoom_Skin_Item"): the skin's picture through a mask, its name, the
// selection frame and the skin-grade frame. A skin the player does not own is grey and takes no
// tap; a tap on an owned one chooses it in the pick part the cell lies under. Main thread only.
class QeUIL_GameWaiting_TeamRoom_Skin_Item : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Shows a CharacterSkin record; anything else is ignored.
    void SetData(const std::any& data) override;
    void SetSkin(int32_t skinCode, bool isOwn);
    void OnFocus(bool isFocus);
    // The animated grade for an owned skin is whether the player shows its animated model; for a
    // skin not owned, whether its product sells the animated skin.
    void UpdateSkinGradeSprite();
    [[nodiscard]] int32_t GetSkinCode() const;
    [[nodiscard]] bool IsActiveLive2D() const;
    [[nodiscard]] bool IsOwn() const;
    void OnClick_Btn();

    [[nodiscard]] const std::optional<Varnholt::Model::CharacterSkin>& p_characterSkin() const
    {
        return _characterSkin;
    }
    [[nodiscard]] bool p_isFocused() const;
    [[nodiscard]] bool p_isGrey() const;
    [[nodiscard]] engine::ui::UITexture* p_skinTexture() const { return _skinTexture.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_nameLabel() const { return _nameLabel.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_skinGradeBgSprite() const { return _skinGradeBgSprite.Get(); }

    std::unique_ptr<engine::Component> Clone() const override;

private:
    [[nodiscard]] QeUIL_GameWaitingPart_TeamRoom* Pick() const;

    engine::Ref<engine::ui::UITexture> _skinTexture;
    engine::Ref<engine::ui::UILabel> _nameLabel;
    engine::Ref<engine::SceneObject> _focusObj;
    engine::Ref<engine::ui::UISprite> _skinGradeBgSprite;
    engine::Ref<engine::ui::UISprite> _skinGradeLineSprite;
    std::optional<Varnholt::Model::CharacterSkin> _characterSkin;
};
