#pragma once

#include "engine/runtime/Component.h"
#include "model/records/AtlasType.h"

#include <string>

namespace engine
{
class SceneObject;
}

namespace engine::ui::canvas
{
class Image;
}

// The shared frame of the story screen's popups: its background boxes, logos, line and close
// button get their sprites from the game's atlases when the popup is dressed. The story UI
// controller dresses each popup once (Init) and hides it. Main thread only.
class QeUIT_BasePopup : public engine::Component
{
public:
    static constexpr const char* BOX = "8x8_Box";

    // Dresses the frame. Derived popups dress their own parts, then call this.
    virtual void Init();
    // The base's buttons do nothing.
    virtual void OnClickConfirmButton() {}
    virtual void OnClickCancelButton() {}

    // Sets the sprite of the image on the child of that name (found anywhere below the popup),
    // of the object, or the image itself, drawn sliced or whole. A missing child, image, atlas or
    // sprite is logged and leaves the image as it was.
    void SetSprite(const std::string& childName, const std::string& spriteName, QeE_ATLAS_TYPE atlas,
                   bool isSliced);
    static void SetSprite(engine::SceneObject* object, const std::string& spriteName, QeE_ATLAS_TYPE atlas,
                          bool isSliced);
    static void SetSprite(engine::ui::canvas::Image* image, const std::string& spriteName,
                          QeE_ATLAS_TYPE atlas, bool isSliced);

    [[nodiscard]] bool IsShown() const;
    void SetShown(bool shown);

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

protected:
    // The child of that name anywhere below the popup, or null (logged).
    engine::SceneObject* FindChild(const std::string& name) const;
    // Points the button on the child of that name at the handler (logged when missing).
    void BindButton(const std::string& childName, void (QeUIT_BasePopup::*handler)());
    // Points the button at the handler, held weakly.
    void BindClick(engine::SceneObject* object, std::function<void()> handler) const;
};
