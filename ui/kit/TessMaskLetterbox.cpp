/*
 * Fits two bar textures to the edges of the UI root's design area. Start arranges them once;
 * Update compares the screen size and factor with the stored ones and arranges again only on a
 * difference. Arrange turns the layout paths into references, decides whether the bars show, and
 * lets PlaceBar convert each rectangle into the space of the bar's parent.
 */
#include "ui/kit/TessMaskLetterbox.h"

#include "core/QeLogger.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"

#include <cmath>

namespace
{

engine::Vector2 ScreenSize()
{
    const auto device = engine::Services::Device();
    return {static_cast<float>(device->ScreenWidth()), static_cast<float>(device->ScreenHeight())};
}

// Places the bar over a rectangle measured from the top-left corner of the root's visible
// area, y downwards, in UI units.
void PlaceBar(engine::ui::UITexture& bar, const engine::ui::UIRoot& root, float left, float top, float width,
              float height)
{
    // The root's origin is the middle of the visible area with y upwards, so with a visible height
    // of 960 a top of 840 becomes y = 480 - 840 = -360.
    const engine::Vector2 visible = root.ActiveSize();
    const float xMin = -visible.x * 0.5f + left;
    const float yMax = visible.y * 0.5f - top;
    const engine::SceneObject& rootObject = *root.Owner();
    engine::SceneObject& object = *bar.Owner();
    const engine::SceneObject* parent = object.Parent();
    // The rectangle's corners in the space the bar's object is placed in.
    auto toParent = [&](float x, float y)
    {
        // Going through world space allows for an offset or scale between the root and the bar's
        // parent; without a parent, world and local positions are the same.
        const engine::Vector3 world = rootObject.TransformPoint({x, y, 0.0f});
        return parent != nullptr ? parent->InverseTransformPoint(world) : world;
    };
    const engine::Vector3 lowerLeft = toParent(xMin, yMax - height);
    const engine::Vector3 upperRight = toParent(xMin + width, yMax);
    const float w = upperRight.x - lowerLeft.x;
    const float h = upperRight.y - lowerLeft.y;
    bar.SetDimensions(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
    const engine::Vector2 pivot = bar.PivotOffset();
    // An object's position is where its pivot lies: a pivot of (0.5, 0.5) moves it from the lower
    // left corner to the middle. The z is kept.
    object.SetLocalPosition({lowerLeft.x + pivot.x * w, lowerLeft.y + pivot.y * h, object.LocalPosition().z});
}

} // namespace

void TessMaskLetterbox::Start()
{
    Arrange();
}

void TessMaskLetterbox::Update()
{
    if (ScreenSize() == originScreenSize && arrangeFactor == preArrangeFactor)
        return;
    // Stored here and not in Arrange. It starts at 0, so with the default factor of 0.1 the first
    // Update arranges once more after Start.
    preArrangeFactor = arrangeFactor;
    Arrange();
}

void TessMaskLetterbox::Arrange()
{
    ResolvePaths();
    const engine::ui::UIRoot* root = engine::ui::UIRoot::Find(Owner());
    if (root == nullptr)
    {
        QeLogger::LogError("[TessMaskLetterbox] no UI root above " + Name() + ": the bars stay as they are");
        return;
    }
    // Stored only once a root is found: after the early return above, the old size still differs
    // from the screen's and Update tries again.
    originScreenSize = ScreenSize();
    const auto designWidth = static_cast<float>(root->ManualWidth());
    const auto designHeight = static_cast<float>(root->ManualHeight());
    const float screenRatio = originScreenSize.y > 0.0f ? originScreenSize.x / originScreenSize.y : 0.0f;
    // For a 1280x720 design (1.78) and a factor of 0.1, a 4:3 screen gives -0.44 and shows the
    // bars, while 20:9 gives 0.44 and hides them. A screen height of 0 counts as ratio 0, which
    // avoids the division.
    const bool show = !(arrangeFactor < screenRatio - designWidth / designHeight);
    for (engine::ui::UITexture* bar : {top.Get(), bottom.Get()})
        if (bar != nullptr)
            bar->SetEnabled(show);
    if (!show)
        return;
    // The strip above the design area. An active height of 960 over a design of 720 gives 120: the
    // top bar spans -8 to 120, the bottom one 840 to 968. With equal heights it is 0 and both bars
    // lie just outside the view.
    const float band =
        std::fabs(std::round((static_cast<float>(root->ActiveHeight()) - designHeight) * 0.5f));
    const auto barHeight = static_cast<float>(kBarHeight);
    if (engine::ui::UITexture* bar = top.Get())
        PlaceBar(*bar, *root, 0.0f, band - barHeight, designWidth, barHeight);
    if (engine::ui::UITexture* bar = bottom.Get())
        PlaceBar(*bar, *root, 0.0f, band + designHeight, designWidth, barHeight);
}

void TessMaskLetterbox::ResolvePaths()
{
    auto resolve = [this](engine::Ref<engine::ui::UITexture>& bar, std::string& path)
    {
        // A reference that is already set wins over its path.
        if (path.empty() || bar)
            return;
        if (engine::SceneObject* object = engine::ui::ResolveObjectPath(*Owner(), path))
            bar = engine::Ref<engine::ui::UITexture>(object->GetComponent<engine::ui::UITexture>());
        if (!bar)
            QeLogger::LogError("[TessMaskLetterbox] no texture at \"" + path + "\" for " + Name());
        // Cleared after a failure too, so a wrong path is looked up and logged once, not at every
        // Arrange.
        path.clear();
    };
    resolve(top, _topPath);
    resolve(bottom, _bottomPath);
}

void TessMaskLetterbox::ReadProperties(const engine::PropertyReader& read)
{
    read.Float("arrangeFactor", arrangeFactor);
    read.String("top", _topPath);
    read.String("bottom", _bottomPath);
}

void TessMaskLetterbox::RemapReferences(const engine::CloneMap& map)
{
    top = map.Map(top);
    bottom = map.Map(bottom);
}
