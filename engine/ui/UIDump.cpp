/*
 * Builds a text listing of the UI, panel by panel, from the widgets' current state. DumpUI gathers
 * a panel's widget lines first and writes the panel's header only if some remain, so the filters
 * can drop whole panels. ScreenSpace is made once per dump, when screen rectangles are asked for,
 * and converts world corners to picture units for widgets and clip regions alike.
 */
#include "engine/ui/UIDump.h"

#include "engine/camera/Camera.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace engine::ui
{

namespace
{
// Keeps both decimals, unlike Coordinate: 0.5 prints as 0.50.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// %g drops trailing zeros but keeps only six significant digits: 640 prints as 640, while 1234567
// turns into 1.23457e+06.
std::string Whole(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Two decimals at most, without trailing zeros; never "-0".
std::string Coordinate(float value)
{
    // Rounding comes first so that a small negative is caught before printing: -0.004 becomes -0,
    // compares equal to 0.0 and prints as 0.
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", rounded == 0.0 ? 0.0 : rounded);
    std::string out = text;
    // The decimal point stops this loop, so zeros of the whole part survive: 100.00 shrinks to
    // "100." and the next step drops the point.
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out;
}

std::string Point(const Vector3& at)
{
    return Coordinate(at.x) + "," + Coordinate(at.y);
}

// Maps world points onto the screen's picture: the UI root's view in UI units, from its top-left
// corner, y downwards (the picture the renderer draws).
class ScreenSpace
{
public:
    // Takes the first UI root's size, or 1280 by 720 without a root, and the ratio of UI units to
    // device pixels on each axis. A missing device or a zero screen size leaves the ratio at 1,
    // which also avoids dividing by zero.
    ScreenSpace()
    {
        const std::vector<UIRoot*> roots = UIRoot::List();
        const Vector2 size = roots.empty() ? Vector2{1280.0f, 720.0f} : roots.front()->ActiveSize();
        _width = std::lround(size.x);
        _height = std::lround(size.y);
        const auto device = Services::Device();
        const float screenWidth = device ? static_cast<float>(device->ScreenWidth()) : 0.0f;
        const float screenHeight = device ? static_cast<float>(device->ScreenHeight()) : 0.0f;
        _scaleX = screenWidth > 0.0f ? size.x / screenWidth : 1.0f;
        _scaleY = screenHeight > 0.0f ? size.y / screenHeight : 1.0f;
    }

    std::string SizeText() const { return std::to_string(_width) + "x" + std::to_string(_height); }

    // The picture's bounding box of the world corners seen by the camera of the object's layer.
    std::optional<Rect> Of(const SceneObject& object, const std::array<Vector3, 4>& corners) const
    {
        const Camera* camera = Camera::FindForLayer(object.Layer());
        if (camera == nullptr)
            return std::nullopt;
        std::array<Vector3, 4> onScreen;
        for (size_t i = 0; i < corners.size(); ++i)
        {
            const Vector3 point = camera->WorldToScreenPoint(corners[i]);
            // Screen points count y upwards and the picture counts it downwards, so y is flipped
            // after scaling. With a 1280x720 view on a 2560x1440 screen, pixel (200, 1340) lands
            // at (100, 50).
            onScreen[i] = {point.x * _scaleX, static_cast<float>(_height) - point.y * _scaleY, 0.0f};
            // One corner that is not finite discards the whole rectangle, as lround in Text has no
            // meaningful result for it.
            if (!std::isfinite(onScreen[i].x) || !std::isfinite(onScreen[i].y))
                return std::nullopt;
        }
        return Rect::Bounding(onScreen);
    }

    // The part of the picture a panel's widgets can show: its own clip region and every clipping
    // ancestor panel's, intersected; none when nothing clips it.
    std::optional<Rect> ClipOf(const UIPanel& panel) const
    {
        std::optional<Rect> clip;
        for (const SceneObject* object = panel.Owner(); object != nullptr; object = object->Parent())
        {
            const auto* clipping = object->GetComponent<UIPanel>();
            if (clipping == nullptr || !clipping->Clips() || !clipping->IsActiveAndEnabled())
                continue;
            const Rect local = clipping->FinalClipRect();
            std::array<Vector3, 4> corners = {Vector3{local.xMin, local.yMin, 0.0f}, Vector3{local.xMin, local.yMax, 0.0f},
                                              Vector3{local.xMax, local.yMax, 0.0f}, Vector3{local.xMax, local.yMin, 0.0f}};
            // Each region is in its own panel's space, so its corners go through world space to
            // the picture before regions can be intersected.
            for (Vector3& corner : corners)
                corner = object->TransformPoint(corner);
            const std::optional<Rect> here = Of(*object, corners);
            // A region that can't be placed on the picture is passed over and leaves the clip as
            // it was.
            if (!here)
                continue;
            if (!clip)
                clip = *here;
            else
            {
                // Nothing in common shows nothing: a rectangle of no size where they would meet.
                Rect common = clip->Intersection(*here);
                // Raising each max to its min keeps the size from going negative, so the next
                // ancestor's intersection and Text get an ordered rectangle.
                common.xMax = std::max(common.xMax, common.xMin);
                common.yMax = std::max(common.yMax, common.yMin);
                clip = common;
            }
        }
        return clip;
    }

    static std::string Text(const Rect& r)
    {
        // The hundredth of slack keeps float noise from adding a unit: 9.995 to 20.004 gives left
        // 10 and width 10, whereas 9.5 to 20.5 gives left 9 and width 12. The size comes from the
        // rounded edges, so it agrees with the position.
        const long left = std::lround(std::floor(r.xMin + 0.01f));
        const long top = std::lround(std::floor(r.yMin + 0.01f));
        const long right = std::lround(std::ceil(r.xMax - 0.01f));
        const long bottom = std::lround(std::ceil(r.yMax - 0.01f));
        return std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(right - left) + "x" +
               std::to_string(bottom - top);
    }

private:
    long _width = 1280;
    long _height = 720;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
};
} // namespace

std::string ObjectPath(const SceneObject& object)
{
    std::vector<const SceneObject*> chain;
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent())
        chain.push_back(at);
    std::string path;
    // The chain was collected from the object upwards, so it is read backwards to put the root's
    // name first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        if (!path.empty())
            path += '/';
        path += (*it)->Name();
    }
    return path;
}

std::string DumpUI(const UIDumpOptions& options)
{
    std::string out = "draw calls " + std::to_string(ActiveDrawCallCount()) + "\n";
    std::optional<ScreenSpace> screen;
    if (options.includeScreenRects)
    {
        screen.emplace();
        out += "screen " + screen->SizeText() + "\n";
    }
    for (UIPanel* panel : UIPanel::ActivePanels())
    {
        std::string lines;
        for (UIWidget* widget : panel->Widgets())
        {
            if (options.under != nullptr && !widget->Owner()->IsChildOf(options.under))
                continue;
            const bool visible = widget->IsVisible();
            if (!visible && (!options.includeHidden))
                continue;
            lines += "  " + std::string(widget->KindName()) + " " + ObjectPath(*widget->Owner()) + " depth " +
                     std::to_string(widget->Depth()) + " " + std::to_string(widget->Width()) + "x" +
                     std::to_string(widget->Height());
            if (options.includePositions)
                lines += " local " + Point(widget->Owner()->LocalPosition()) + " world " +
                         Point(widget->Owner()->Position());
            const std::string details = widget->DumpDetails();
            if (!details.empty())
                lines += " " + details;
            const float alpha = widget->FinalAlpha();
            // From 0.995 up, two decimals would print 1.00, so such an alpha is left out and 0.99
            // is the highest shown.
            if (alpha < 0.995f)
                lines += " alpha " + Number(alpha);
            if (!visible)
                lines += " hidden";
            if (screen)
                if (const std::optional<Rect> at = screen->Of(*widget->Owner(), widget->WorldCorners()))
                    lines += " screen " + ScreenSpace::Text(*at);
            lines += "\n";
        }
        if (lines.empty())
            continue;
        out += "panel " + ObjectPath(*panel->Owner()) + " depth " + std::to_string(panel->Depth());
        if (panel->SortingLayerName() != "Default")
            out += " layer " + panel->SortingLayerName();
        if (panel->SortingOrder() != 0)
            out += " order " + std::to_string(panel->SortingOrder());
        if (panel->FinalAlpha() < 0.995f)
            out += " alpha " + Number(panel->FinalAlpha());
        // This clip is a centre and size in the panel's own space, while the "clipped" part below
        // is a top-left corner and size in picture units with the ancestors' clipping included.
        if (panel->HasClipRegion())
        {
            const Rect clip = panel->FinalClipRect();
            out += " clip " + Whole(clip.Center().x) + "," + Whole(clip.Center().y) + " " +
                   Whole(clip.Width()) + "x" + Whole(clip.Height());
        }
        if (screen)
            if (const std::optional<Rect> clip = screen->ClipOf(*panel))
                out += " clipped " + ScreenSpace::Text(*clip);
        out += "\n" + lines;
    }
    return out;
}

} // namespace engine::ui
