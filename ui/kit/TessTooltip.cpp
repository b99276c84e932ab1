/*
 * Builds and places a pop-up text box under its own object. OnClick and Show both call Init to
 * make what is missing, store the opening point and type, then run Layout and make the box
 * visible. Layout works from the stored fields, so the setters can run it again on an open box and
 * keep its opening point. Update polls the UI selection to close a box that a click opened.
 */
#include "ui/kit/TessTooltip.h"

#include "data/text/LocalizationDB.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "resources/IAtlas.h"
#include "resources/QeResourceEnums.h"
#include "resources/QeResourceManager.h"

#include <cmath>

namespace
{

// The common atlas, shared by every tooltip. Held weakly: the resource manager drops its atlases
// at a scene change, and the next tooltip then loads it again.
engine::Ref<engine::Component>& AtlasCache()
{
    static engine::Ref<engine::Component> cache;
    return cache;
}

IAtlas* CommonAtlas()
{
    engine::Ref<engine::Component>& cache = AtlasCache();
    // The reference is empty after the atlas has gone or a load has failed, and the next call then
    // loads again. The atlas is held as a Component and cast back for the caller.
    if (!cache)
        cache = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(
            QeResourceManager::Instance().LoadAtlas(QeE_ATLAS_TYPE::Common)));
    return dynamic_cast<IAtlas*>(cache.Get());
}

int Whole(float value)
{
    return static_cast<int>(value);
}

} // namespace

void TessTooltip::ResetForTests()
{
    AtlasCache().Reset();
}

void TessTooltip::RemapReferences(const engine::CloneMap& map)
{
    _uiLabel = map.Map(_uiLabel);
    _uiSprite = map.Map(_uiSprite);
}

void TessTooltip::Init()
{
    IAtlas* atlas = CommonAtlas();
    // Box and label are checked separately: a copy with live references to both makes neither, and
    // a lost label is made again under the existing box.
    if (!_uiSprite)
    {
        engine::SceneObject* box = engine::SceneObject::Create("ToolTip", Owner());
        auto* sprite = box->AddComponent<engine::ui::UISprite>();
        sprite->SetAtlas(atlas != nullptr ? atlas->Atlas() : nullptr);
        sprite->SetSpriteName(std::string(BACKGROUND_SPRITE_NAME));
        sprite->SetDepth(0);
        // Panel colour, font colour, alignment and spacing are applied when the parts are made.
        // Layout does not set them, so later changes to those fields do not reach an existing box
        // or label.
        sprite->SetColor(panelColor.WithAlpha(panelAlpha));
        sprite->SetType(engine::ui::SpriteType::Sliced);
        if constexpr (TOOLTIP_HAVE_COLLIDER)
        {
            box->AddComponent<engine::ui::UIBoxCollider>();
            sprite->SetAutoResizeBoxCollider(true);
        }
        _uiSprite = engine::Ref<engine::ui::UISprite>(sprite);
        box->SetActive(false);
    }
    if (!_uiLabel)
    {
        engine::SceneObject* parent = _uiSprite ? _uiSprite->Owner() : Owner();
        const int labelDepth = engine::ui::CalculateNextDepth(*parent);
        engine::SceneObject* holder = engine::SceneObject::Create("text", parent);
        auto* label = holder->AddComponent<engine::ui::UILabel>();
        label->SetDepth(labelDepth);
        label->SetColor(fontColor);
        label->SetAlignment(alignment);
        label->SetSpacing(static_cast<float>(spacingX), static_cast<float>(spacingY));
        label->SetOverflow(engine::ui::Overflow::ClampContent);
        label->SetPivot(engine::ui::Pivot::Center);
        _uiLabel = engine::Ref<engine::ui::UILabel>(label);
    }
}

bool TessTooltip::BoxShown() const
{
    const engine::ui::UISprite* sprite = _uiSprite.Get();
    return sprite != nullptr && sprite->Owner()->ActiveSelf();
}

void TessTooltip::SetBoxShown(bool shown)
{
    if (engine::ui::UISprite* sprite = _uiSprite.Get())
        sprite->Owner()->SetActive(shown);
}

void TessTooltip::Layout()
{
    engine::ui::UILabel* label = _uiLabel.Get();
    engine::ui::UISprite* box = _uiSprite.Get();
    // Looked up afresh at each layout; the text field itself keeps the value it was given.
    const std::string shown = localization ? LocalizationDB::Dynamic(text) : text;
    if (autoSize && label != nullptr)
    {
        label->SetOverflow(engine::ui::Overflow::ResizeFreely);
        label->SetOverflowWidth(limitWidth);
        label->SetFontSize(fontSize);
        label->SetText(shown);
        // Measured after the width limit, font size and text are in place, because the result
        // depends on them. It overwrites a size set by hand: text printing at 150 x 24 with
        // padding 20 x 20 gives 170 x 44.
        size = label->PrintedSize() + padding;
    }
    int boxDepth = 0;
    // The widget the tooltip belongs to: the box goes above everything on its object, the box
    // and label themselves left out, so opening again does not climb higher each time.
    engine::ui::UIWidget* owner = Owner()->GetComponentInParent<engine::ui::UIWidget>(true);
    // Without an owning widget the box keeps its size, pivot and position; its present depth is
    // still needed for the label.
    if (box != nullptr && owner != nullptr)
    {
        // The depth is optional, so a fixed depth of 0 differs from none.
        boxDepth = depth ? *depth : engine::ui::CalculateNextDepth(*owner->Owner(), box->Owner());
        box->SetDimensions(Whole(size.x), Whole(size.y));
        box->SetDepth(boxDepth);
        box->SetPivot(pivot);
        box->Owner()->SetPosition(opendPosition);
        if constexpr (TOOLTIP_HAVE_COLLIDER)
            box->SetAutoResizeBoxCollider(true);
    }
    else if (box != nullptr)
        boxDepth = box->Depth();
    if (label != nullptr)
    {
        // Padding is the total for both sides: 100 x 60 with padding 20 x 20 leaves 80 x 40 for
        // the text.
        const int width = Whole(size.x) - Whole(padding.x);
        const int height = Whole(size.y) - Whole(padding.y);
        label->SetDimensions(width, height);
        // The label's pivot is its centre, so this moves it from the box's pivot point to the
        // box's middle: an offset of (0, 1) and size 100 x 60 give (50, -30).
        const engine::Vector2 offset = engine::ui::PivotOffset(pivot);
        label->Owner()->SetLocalPosition(
            {(LABEL_OFFSET.x - offset.x) * size.x, (LABEL_OFFSET.y - offset.y) * size.y, 0.0f});
        label->SetFontSize(fontSize);
        label->SetText(shown);
        label->SetDepth(boxDepth + 1);
    }
}

void TessTooltip::OnClick()
{
    Init();
    if (isOpen)
    {
        // A box opened by Show is closed by a click as well.
        Hide();
        return;
    }
    if (text.empty())
        return;
    openType = OpenType::OnClick;
    opendPosition = ClickedPoint();
    Layout();
    SetBoxShown(true);
    isOpen = true;
}

void TessTooltip::Show()
{
    Init();
    // Show on a box that a click opened moves it here and, through the new type, keeps Update from
    // closing it.
    opendPosition = Owner()->Position();
    openType = OpenType::Show;
    Layout();
    SetBoxShown(true);
    isOpen = true;
}

void TessTooltip::Hide()
{
    isOpen = false;
    SetBoxShown(false);
}

void TessTooltip::Update()
{
    if (openType == OpenType::OnClick && BoxShown() && engine::ui::UICamera::SelectedObject() != Owner())
        Hide();
}

void TessTooltip::SetDepth(int value)
{
    depth = value;
    if (isOpen)
        Layout();
}

void TessTooltip::Size(engine::Vector2 value)
{
    size = value;
    if (isOpen)
        Layout();
}

void TessTooltip::Text(std::string value)
{
    text = std::move(value);
    if (isOpen)
        Layout();
}

engine::Vector3 TessTooltip::ClickedPoint() const
{
    const engine::SceneObject& object = *Owner();
    const engine::Vector2 screen = engine::ui::UICamera::CurrentTouchPosition();
    for (engine::ui::UICamera* events : engine::ui::UICamera::ActiveCameras())
    {
        const engine::Camera* camera = events->GetCamera();
        if (!camera->ShowsLayer(object.Layer()))
            continue;
        const engine::Ray ray = camera->ScreenPointToRay(screen);
        // A ray almost parallel to the object's z plane would divide by nearly zero, so the
        // object's own position is used instead.
        if (std::fabs(ray.direction.z) < 1e-6f)
            break;
        // Distance along the ray to that plane: origin z -10, direction z 0.5 and object z 0 give
        // 20.
        return ray.GetPoint((object.Position().z - ray.origin.z) / ray.direction.z);
    }
    return object.Position();
}

void TessTooltip::ReadProperties(const engine::PropertyReader& read)
{
    read.Enum("openType", openType, {{"OnClick", OpenType::OnClick}, {"Show", OpenType::Show}});
    int fixedDepth = 0;
    // Set when the key is present; without it Layout works out the depth from the owning widget.
    if (read.Int("depth", fixedDepth))
        depth = fixedDepth;
    engine::ui::ReadPivot(read, "pivot", pivot);
    read.Vec2("size", size);
    read.Vec2("padding", padding);
    read.ColorValue("panelColor", panelColor);
    read.Float("panelAlpha", panelAlpha);
    read.Bool("autoSize", autoSize);
    read.Int("fontSize", fontSize);
    read.ColorValue("fontColor", fontColor);
    read.Enum("alignment", alignment,
              {{"Automatic", engine::ui::TextAlignment::Automatic},
               {"Left", engine::ui::TextAlignment::Left},
               {"Center", engine::ui::TextAlignment::Center},
               {"Right", engine::ui::TextAlignment::Right},
               {"Justified", engine::ui::TextAlignment::Justified}});
    read.Int("spacingX", spacingX);
    read.Int("spacingY", spacingY);
    read.Bool("localization", localization);
    read.String("text", text);
    read.Int("limitWidth", limitWidth);
}
