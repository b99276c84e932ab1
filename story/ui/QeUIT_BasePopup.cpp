/*
 * Dresses a story popup's frame from a table of child names and sprites, and gives derived popups
 * the helpers they build on: finding children, setting sprites, showing, hiding and binding
 * clicks. The SetSprite overloads form a chain, from child name to object to image, and only the
 * last one loads the atlas and changes the image. Each step passes a null on quietly once the step
 * that found it missing has logged it. Click handlers hold the popup weakly, so a click that
 * outlives the popup does nothing.
 */
#include "story/ui/QeUIT_BasePopup.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Image.h"
#include "resources/IAtlas.h"
#include "resources/QeResourceManager.h"
#include "story/host/QuilEngineResourceConverter.h"

namespace
{
// One row per dressed child. The names are string literals, so the plain pointers stay valid for
// the whole run.
struct FrameSprite
{
    const char* child;
    const char* sprite;
    QeE_ATLAS_TYPE atlas;
    // True draws the sprite as Sliced, so its nine-slice borders count; false draws it as Simple.
    bool sliced;
};
constexpr FrameSprite kFrame[] = {
    {"Sprite_Bg_01", QeUIT_BasePopup::BOX, QeE_ATLAS_TYPE::Common, true},
    {"Sprite_Bg_02", QeUIT_BasePopup::BOX, QeE_ATLAS_TYPE::Common, true},
    {"Sprite_Bg_Top", "RP_Bg", QeE_ATLAS_TYPE::Common, true},
    {"Sprite_Logo_01", "VH_Mark", QeE_ATLAS_TYPE::LobbyUI, false},
    {"Sprite_Logo_02", "VH_Mark", QeE_ATLAS_TYPE::LobbyUI, false},
    {"Sprite_Bg_03", QeUIT_BasePopup::BOX, QeE_ATLAS_TYPE::Common, true},
    {"Sprite_Line", "Lobby_Main_common", QeE_ATLAS_TYPE::LobbyUI, true},
    {"Button_Close", "Btn_X", QeE_ATLAS_TYPE::Common, false},
};
} // namespace

void QeUIT_BasePopup::Init()
{
    // The returned atlases are not kept here: SetSprite asks for its atlas by type again for each
    // row.
    QeResourceManager& resources = QeResourceManager::Instance();
    (void)resources.LoadINGUIAtlas(QeE_ATLAS_TYPE::Common);
    (void)resources.LoadINGUIAtlas(QeE_ATLAS_TYPE::LobbyUI);
    for (const FrameSprite& part : kFrame)
        SetSprite(part.child, part.sprite, part.atlas, part.sliced);
}

engine::SceneObject* QeUIT_BasePopup::FindChild(const std::string& name) const
{
    engine::SceneObject* owner = Owner();
    engine::SceneObject* child = owner != nullptr ? owner->FindDescendant(name) : nullptr;
    if (child == nullptr)
        QeLogger::LogError("[" + TypeName() + "] no child " + name);
    return child;
}

void QeUIT_BasePopup::SetSprite(const std::string& childName, const std::string& spriteName,
                                QeE_ATLAS_TYPE atlas, bool isSliced)
{
    SetSprite(FindChild(childName), spriteName, atlas, isSliced);
}

void QeUIT_BasePopup::SetSprite(engine::SceneObject* object, const std::string& spriteName,
                                QeE_ATLAS_TYPE atlas, bool isSliced)
{
    // The overload that takes a child name comes here with null after FindChild has already logged
    // the miss, so nothing is logged twice.
    if (object == nullptr)
        return;
    auto* image = object->GetComponent<engine::ui::canvas::Image>();
    if (image == nullptr)
    {
        QeLogger::LogError("[QeUIT_BasePopup.SetSprite] no image on " + object->Name());
        return;
    }
    SetSprite(image, spriteName, atlas, isSliced);
}

void QeUIT_BasePopup::SetSprite(engine::ui::canvas::Image* image, const std::string& spriteName,
                                QeE_ATLAS_TYPE atlas, bool isSliced)
{
    if (image == nullptr)
        return;
    // A missing atlas goes on as null to ConvertSprite, which logs it and returns nothing.
    IAtlas* loaded = QeResourceManager::Instance().LoadINGUIAtlas(atlas);
    const std::optional<QuilEngineSprite> converted = QuilEngineResourceConverter::Instance().ConvertSprite(
        spriteName, loaded != nullptr ? loaded->Atlas() : nullptr, 0);
    // Leaving before the image is touched is what keeps its former sprite and draw type together.
    if (!converted)
        return;
    engine::ui::canvas::Sprite sprite;
    sprite.name = converted->name;
    sprite.texture = converted->sprite.texture;
    // The converter gives a corner and a size: x 10, y 20, width 30, height 40 spans 10 to 40
    // across and 20 to 60 up.
    sprite.rect =
        engine::Rect::FromMinSize(engine::Vector2(converted->sprite.x, converted->sprite.y),
                                  engine::Vector2(converted->sprite.width, converted->sprite.height));
    sprite.borderLeft = static_cast<float>(converted->borderLeft);
    sprite.borderBottom = static_cast<float>(converted->borderBottom);
    sprite.borderRight = static_cast<float>(converted->borderRight);
    sprite.borderTop = static_cast<float>(converted->borderTop);
    sprite.pivot = engine::Vector2(converted->sprite.pivotX, converted->sprite.pivotY);
    sprite.pixelsPerUnit = converted->sprite.pixelsPerUnit;
    image->SetSprite(std::move(sprite));
    // Set on each success, so an image that was sliced before turns simple when dressed with
    // isSliced false.
    image->SetImageType(isSliced ? engine::ui::canvas::Image::Type::Sliced
                                 : engine::ui::canvas::Image::Type::Simple);
}

bool QeUIT_BasePopup::IsShown() const
{
    return Owner() != nullptr && Owner()->ActiveSelf();
}

void QeUIT_BasePopup::SetShown(bool shown)
{
    // Acts only on a change, so showing a popup that is already shown does not call SetActive
    // again.
    if (Owner() != nullptr && Owner()->ActiveSelf() != shown)
        Owner()->SetActive(shown);
}

void QeUIT_BasePopup::BindClick(engine::SceneObject* object, std::function<void()> handler) const
{
    // A null object and a missing button both end here, but only the missing button is logged,
    // since FindChild reports the missing object.
    auto* button = object != nullptr ? object->GetComponent<engine::ui::canvas::Button>() : nullptr;
    if (button == nullptr)
    {
        if (object != nullptr)
            QeLogger::LogError("[" + TypeName() + "] no button on " + object->Name());
        return;
    }
    button->onClick.Add(std::move(handler)).Release();
}

void QeUIT_BasePopup::BindButton(const std::string& childName, void (QeUIT_BasePopup::*handler)())
{
    const engine::Ref<QeUIT_BasePopup> me(this);
    BindClick(FindChild(childName),
              [me, handler]
              {
                  // The call goes through a member pointer of the base, so a virtual handler such
                  // as OnClickConfirmButton runs the derived popup's override.
                  if (QeUIT_BasePopup* popup = me.Get())
                      (popup->*handler)();
              });
}
