/*
 * Lends texture widgets to picture ids and reclaims them when none is idle. GetTexture finds or
 * adds the id's entry and, if that has no widget, asks FindIdle, which scans the pool, lets
 * Collect free widgets and creates a new one as a last resort. The object's name is the shared
 * record of whether a widget is lent, so renaming a pool object from outside changes what gets
 * lent. Init and ReleaseAllTexture start over with every listed widget free.
 */
#include "scenario/UITexturePool.h"

#include "engine/anim/Tweener.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/camera/Camera.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UITexture.h"

namespace
{

constexpr const char* kFree = "free";
constexpr const char* kOccupied = "occupid";

} // namespace

void UITexturePool::ManagedSprite::SetTexture(engine::ui::UITexture* widget)
{
    // Three cases: a given widget receives the stored look, no widget while one is held stores
    // that one's look, and no widget with none held changes no look. A new id still has the
    // default look, so its widget starts with size 0 x 0 and a colour of alpha 0.
    if (widget != nullptr)
    {
        widget->Owner()->SetName(kOccupied);
        widget->SetMainTexture(texture);
        widget->SetMaterial(material);
        widget->Owner()->SetLocalPosition(position);
        widget->SetWidth(width);
        widget->SetHeight(height);
        widget->Owner()->SetLocalRotation(rotation);
        widget->SetColor(color);
        widget->Owner()->SetActive(true);
    }
    else if (engine::ui::UITexture* current = _uiTexture.Get())
    {
        texture = current->MainTexture();
        material = current->GetMaterial();
        position = current->Owner()->LocalPosition();
        width = current->Width();
        height = current->Height();
        rotation = current->Owner()->LocalRotation();
        color = current->GetColor();
    }
    // Replaced last, because the saving branch still reads the old widget through this reference.
    _uiTexture = engine::Ref<engine::ui::UITexture>(widget);
}

void UITexturePool::_Awake()
{
    Init();
    CullingCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
    const auto device = engine::Services::Device();
    const float screenWidth = device != nullptr ? static_cast<float>(device->ScreenWidth()) : 1280.0f;
    const float screenHeight = device != nullptr ? static_cast<float>(device->ScreenHeight()) : 720.0f;
    const engine::Vector3 own = Owner()->LocalPosition();
    if (engine::Camera* camera = CullingCamera.Get())
    {
        const engine::SceneObject* cameraObject = camera->Owner();
        // Screen y grows upwards, so the top left corner is (0, screenHeight) and the bottom right
        // one is (screenWidth, 0).
        const engine::Vector3 leftTop =
            cameraObject->InverseTransformPoint(camera->ScreenToWorldPoint({0.0f, screenHeight, 0.0f}));
        const engine::Vector3 rightBottom =
            cameraObject->InverseTransformPoint(camera->ScreenToWorldPoint({screenWidth, 0.0f, 0.0f}));
        localLeftTop = leftTop - own;
        localRightBottom = rightBottom - own;
    }
    else
    {
        // Without a camera the scenario layer is taken as the screen itself, centred on its origin.
        localLeftTop = engine::Vector3{-screenWidth / 2.0f, screenHeight / 2.0f, 0.0f} - own;
        localRightBottom = engine::Vector3{screenWidth / 2.0f, -screenHeight / 2.0f, 0.0f} - own;
    }
}

void UITexturePool::SetScreenCorners(const engine::Vector3& leftTop, const engine::Vector3& rightBottom)
{
    localLeftTop = leftTop;
    localRightBottom = rightBottom;
}

void UITexturePool::Init()
{
    managedSpriteList.clear();
    pool.clear();
    // The search covers active objects only, so a texture widget on an inactive object is not
    // listed.
    for (engine::ui::UITexture* widget : Owner()->GetComponentsInChildren<engine::ui::UITexture>(false))
    {
        widget->Owner()->SetName(kFree);
        widget->SetAlpha(0.0f);
        pool.emplace_back(widget);
    }
}

engine::ui::UITexture* UITexturePool::GetTexture(std::string_view id)
{
    ManagedSprite* sprite = nullptr;
    for (ManagedSprite& managed : managedSpriteList)
    {
        if (managed.GetID() == id)
        {
            sprite = &managed;
            break;
        }
    }
    // The pointer is taken from the new element itself, after the vector may have moved its
    // entries; no entry may be added while it is in use below.
    if (sprite == nullptr)
        sprite = &managedSpriteList.emplace_back(std::string(id));
    // Also true when the id's widget has been destroyed; the id then gets another one with the
    // look saved last.
    if (sprite->GetTexture() == nullptr)
    {
        // Finding an idle widget may collect, which never adds to or removes from the list.
        engine::ui::UITexture* widget = FindIdle();
        sprite->SetTexture(widget);
    }
    return sprite->GetTexture();
}

engine::ui::UITexture* UITexturePool::FindIdle()
{
    for (;;)
    {
        for (const engine::Ref<engine::ui::UITexture>& widget : pool)
        {
            if (engine::ui::UITexture* alive = widget.Get();
                alive != nullptr && alive->Owner()->Name() == kFree)
                return alive;
        }
        // When Collect reports success, at least one pool widget is now named free, so the next
        // scan finds it and the loop ends. Collecting only after a failed scan leaves hidden
        // pictures with their ids as long as idle widgets remain.
        if (!Collect())
            break;
    }
    engine::SceneObject* object = engine::SceneObject::Create(kFree, Owner());
    object->SetLocalScale({1.0f, 1.0f, 1.0f});
    object->SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* widget = object->AddComponent<engine::ui::UITexture>();
    // The widget joins the pool still named free; GetTexture marks it as lent through SetTexture.
    pool.emplace_back(widget);
    return widget;
}

bool UITexturePool::Collect()
{
    bool freed = false;
    for (ManagedSprite& sprite : managedSpriteList)
    {
        engine::ui::UITexture* widget = sprite.GetTexture();
        if (widget == nullptr)
            continue;
        // A widget without a fade never gives itself back, and one still fading is in use.
        const auto* fade = widget->Owner()->GetComponent<engine::TweenAlpha>();
        if (fade == nullptr || fade->Enabled())
            continue;
        // A finished fade is not enough: the picture must also have an alpha of exactly 0 or lie
        // wholly off screen. One that has faded in and is still visible stays lent.
        if (widget->Alpha() != 0.0f && !IsOutsideScreen(*widget))
            continue;
        widget->SetAlpha(0.0f);
        widget->Owner()->SetName(kFree);
        // The look is saved by this call, so it is read after the alpha has been set to 0.
        sprite.SetTexture(nullptr);
        freed = true;
    }
    return freed;
}

bool UITexturePool::IsOutsideScreen(const engine::ui::UITexture& widget) const
{
    const int halfWidth = widget.Width() / 2;
    const int halfHeight = widget.Height() / 2;
    const engine::Vector3& at = widget.Owner()->LocalPosition();
    // Being past one edge is enough, and touching an edge still counts as inside. With a left edge
    // of -640 and a width of 200, x = -741 puts the right side at -641, which is outside, while x
    // = -740 puts it at -640, which is not. Scale and rotation are not considered.
    return at.x + static_cast<float>(halfWidth) < localLeftTop.x ||
           localRightBottom.x < at.x - static_cast<float>(halfWidth) ||
           at.y + static_cast<float>(halfHeight) < localRightBottom.y ||
           localLeftTop.y < at.y - static_cast<float>(halfHeight);
}

void UITexturePool::ReleaseAllTexture()
{
    for (const engine::Ref<engine::ui::UITexture>& widget : pool)
    {
        engine::ui::UITexture* alive = widget.Get();
        if (alive == nullptr)
            continue;
        for (engine::Tweener* tween : alive->Owner()->GetComponents<engine::Tweener>())
        {
            if (tween->Enabled())
            {
                // The tween is moved to its end before it is disabled, so its target is left at
                // the final value and not halfway.
                tween->SetFactor(1.0f);
                tween->SetEnabled(false);
            }
        }
        // Comes after the tweens, since completing a fade may set the alpha to something other
        // than 0.
        alive->SetAlpha(0.0f);
    }
    Init();
}
