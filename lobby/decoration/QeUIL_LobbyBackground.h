#pragma once

#include "data/tables/CosmeticTypes.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"

#include <functional>
#include <memory>
#include <optional>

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
    // The entry of the background pickers: a background other than the current one, with a
    // picture, becomes the theme's and is saved at once (CommitBackground). The same background,
    // or one without a picture, changes nothing.
    void SetRoomBackgroundType(const BackgroundType& backgroundType);
    // Saves the chosen background in the theme lab under the loading overlay. On success the
    // furniture is rebuilt, the picture shown and the listeners told; on a failure the lab's
    // background and the choice go back to what they were, so that it can be chosen again.
    // Without a theme lab nothing happens (logged).
    void CommitBackground();
    // A touch on the background: hides the research room's navigation bar while that screen is
    // shown.
    void OnClickBackGround();
    // Runs after a background change was saved.
    [[nodiscard]] engine::Subscription AddOnBackgroundChanged(std::function<void()> listener)
    {
        return _onBackgroundChanged.Add(std::move(listener));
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
    engine::ui::EventList<> _onBackgroundChanged;
};
