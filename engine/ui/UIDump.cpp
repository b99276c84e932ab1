#include "engine/ui/UIDump.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace engine::ui
{

namespace
{
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string Whole(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Two decimals at most, without trailing zeros; never "-0".
std::string Coordinate(float value)
{
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", rounded == 0.0 ? 0.0 : rounded);
    std::string out = text;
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
} // namespace

std::string ObjectPath(const SceneObject& object)
{
    std::vector<const SceneObject*> chain;
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent())
        chain.push_back(at);
    std::string path;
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
            if (alpha < 0.995f)
                lines += " alpha " + Number(alpha);
            if (!visible)
                lines += " hidden";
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
        if (panel->HasClipRegion())
        {
            const Rect clip = panel->FinalClipRect();
            out += " clip " + Whole(clip.Center().x) + "," + Whole(clip.Center().y) + " " +
                   Whole(clip.Width()) + "x" + Whole(clip.Height());
        }
        out += "\n" + lines;
    }
    return out;
}

} // namespace engine::ui
