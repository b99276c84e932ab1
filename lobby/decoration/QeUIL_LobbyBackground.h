#pragma once

#include "data/tables/CosmeticTypes.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <memory>

namespace engine
{
class SceneObject;
class TextureAsset;
namespace ui
{
class UITexture;
} // namespace ui
} // namespace engine

// The picture behind the lobby, on the lobby overlay's background object: the background of the
// player's theme lab with its furniture on top (MAIN), or one of two fixed pictures, "LobbyDefault"
// (CHARACTER_SELECT) and "C4" (ILVENNE_PASS). Layout: children "LobbyTexture" (a texture widget),
// "Furnitures" (the holder of the theme furniture) and "LobbyBlur"; a missing child is logged and
// its part does nothing. While one exists it answers the lobby's furniture holder. Main thread only.
class QeUIL_LobbyBackground : public engine::Component
{
public:
    VH_NESTED_ENUM(BGType, int32_t, MAIN = 0, CHARACTER_SELECT = 1, ILVENNE_PASS = 2)

    // The background shown now (the last one awake), or null.
    [[nodiscard]] static QeUIL_LobbyBackground* Current() { return _current.Get(); }

    // With a theme lab: its background row (none when the table lacks it) and picture, then the
    // shown picture follows. Without a theme lab nothing changes.
    void InitBackground();
    // Shows the picture of the current type; the furniture only with MAIN.
    void UpdateBackground();
    void SetBackround(BGType type);
    // The last step of the lobby overlay's screen change: the blur shows with the stored strength,
    // on every screen but the research room.
    void ChangeScene(int type, int part);
    // While the blur layer is shown, its strength follows the stored setting: the material's
    // "_Size" is 1.5 times the stored lobby blur.
    void SetLobbyBlur();
    [[nodiscard]] const BackgroundType* GetRoomBackgroundType() const
    {
        return _roomBackgroundType ? &*_roomBackgroundType : nullptr;
    }
    [[nodiscard]] BGType p_currentType() const { return _currentType; }
    [[nodiscard]] engine::SceneObject* p_furnitureHolder() const { return _furnitureHolder.Get(); }
    [[nodiscard]] engine::ui::UITexture* p_texLobbyBg() const { return _texLobbyBg.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<QeUIL_LobbyBackground> _current;

    engine::Ref<engine::ui::UITexture> _texLobbyBg;
    // A copy of the row: the background does not depend on the table living on.
    std::optional<BackgroundType> _roomBackgroundType;
    std::shared_ptr<const engine::TextureAsset> _room_tex;
    std::shared_ptr<const engine::TextureAsset> _default_tex;
    std::shared_ptr<const engine::TextureAsset> _ilvenne_tex;
    BGType _currentType = BGType::MAIN;
    engine::Ref<engine::SceneObject> _furnitureHolder;
    engine::Ref<engine::SceneObject> _blur;
};
