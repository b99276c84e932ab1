#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Material;
class TextureAsset;
class Camera;
namespace ui
{
class UITexture;
}
} // namespace engine

// The scenario's picture widgets: lends one texture widget per picture id and takes back, when it
// needs a widget, those whose pictures are invisible or entirely off screen, remembering their look
// so that the id's next use restores it. Widgets are named "free" (idle) or "occupid" (lent). The
// pool only grows. A scene object of the match scene's scenario layer, found, never created. Main
// thread only.
class UITexturePool : public SceneObjectInstance<UITexturePool>
{
public:
    // One picture id and its remembered look.
    class ManagedSprite
    {
    public:
        explicit ManagedSprite(std::string id) : _id(std::move(id)) {}
        [[nodiscard]] const std::string& GetID() const { return _id; }
        [[nodiscard]] engine::ui::UITexture* GetTexture() const { return _uiTexture.Get(); }
        // With a widget: it is named "occupid" and takes the saved look. With none: the current
        // widget's look is saved. Either way the given widget (or none) becomes the id's.
        void SetTexture(engine::ui::UITexture* widget);

        std::shared_ptr<const engine::TextureAsset> texture;
        std::shared_ptr<engine::Material> material;
        engine::Vector3 position;
        int width = 0;
        int height = 0;
        engine::Quaternion rotation;
        engine::Color color{1.0f, 1.0f, 1.0f, 0.0f};

    private:
        std::string _id;
        engine::Ref<engine::ui::UITexture> _uiTexture;
    };

    // Forgets every id; every texture widget among the pool's active descendants becomes a pool
    // widget, "free", with alpha 0.
    void Init();
    // The widget of that id: the same one until it is collected or the pool released.
    engine::ui::UITexture* GetTexture(std::string_view id);
    // Ends every running tween of the pool's widgets (completing them), hides every widget and
    // forgets every id.
    void ReleaseAllTexture();

    // Screen corners in the pool's local space; worked out when the pool is created, settable for
    // a pool whose camera is set up later.
    // A copy starts empty: what runs belongs to the original.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UITexturePool>(); }

    void SetScreenCorners(const engine::Vector3& leftTop, const engine::Vector3& rightBottom);
    [[nodiscard]] const std::vector<engine::Ref<engine::ui::UITexture>>& p_pool() const { return pool; }
    [[nodiscard]] const std::vector<ManagedSprite>& p_managed() const { return managedSpriteList; }

protected:
    void _Awake() override;

private:
    engine::ui::UITexture* FindIdle();
    // Takes back the collectable pictures' widgets; true when at least one was freed.
    bool Collect();
    [[nodiscard]] bool IsOutsideScreen(const engine::ui::UITexture& widget) const;

    engine::Ref<engine::Camera> CullingCamera;
    engine::Vector3 localLeftTop;
    engine::Vector3 localRightBottom;
    std::vector<ManagedSprite> managedSpriteList;
    std::vector<engine::Ref<engine::ui::UITexture>> pool;
};
