/*
 * Turns the live canvas state into text and answers whether an element shows. The listing follows
 * Canvas::ActiveCanvases and DrawnGraphics, so its lines keep the draw order, and hidden graphics
 * stay in it with a mark. The two queries work from a single object instead and rely on
 * Graphic::IsDrawn, which leaves out what has no alpha.
 */
#include "engine/ui/canvas/CanvasDump.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::ui::canvas
{

namespace
{
std::string Size(const RectTransform* rect)
{
    // Rounded to whole units, so 99.5 by 20.4 prints as 100x20.
    if (rect == nullptr)
        return "0x0";
    return std::to_string(static_cast<long>(std::lround(rect->Size().x))) + "x" +
           std::to_string(static_cast<long>(std::lround(rect->Size().y)));
}

// The input whose own object or text shows through this graphic.
const InputField* InputOf(const Graphic& graphic)
{
    SceneObject* object = graphic.Owner();
    if (auto* input = object->GetComponent<InputField>())
        return input;
    // Only the direct parent is tried, and only for the graphic that is its text component, so
    // other children of an input are not reported as the input.
    if (object->Parent() != nullptr)
        if (auto* input = object->Parent()->GetComponent<InputField>();
            input != nullptr && input->TextComponent() == &graphic)
            return input;
    return nullptr;
}

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    // A raw line break would split a graphic's entry over two lines.
    for (char c : text)
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}
} // namespace

std::string DumpCanvases()
{
    std::string out;
    for (Canvas* canvas : Canvas::ActiveCanvases())
    {
        out += "canvas " + ObjectPath(*canvas->Owner()) + " order " + std::to_string(canvas->SortingOrder()) + "\n";
        for (Graphic* graphic : canvas->DrawnGraphics())
        {
            out += "  " + std::string(graphic->KindName()) + " " + ObjectPath(*graphic->Owner()) + " " +
                   Size(graphic->Rect());
            const std::string details = graphic->DumpDetails();
            if (!details.empty())
                out += " " + details;
            // The group alphas are included: a colour alpha of 1 under a group of 0.5 prints as
            // 0.50. The value is rounded only for printing, so 0.999 still gets a suffix, as 1.00.
            const float alpha = graphic->FinalAlpha();
            if (alpha <= 0.0f)
                out += " hidden";
            else if (alpha < 1.0f)
            {
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, " alpha %.2f", static_cast<double>(alpha));
                out += buffer;
            }
            if (const InputField* input = InputOf(*graphic))
            {
                out += " input " + Quoted(input->GetText());
                if (input->IsFocused())
                    out += " focused";
            }
            out += "\n";
        }
    }
    return out;
}

std::optional<std::vector<std::string>> CanvasShownLines(SceneObject& object)
{
    if (!object.ActiveInHierarchy())
        return std::nullopt;
    std::vector<std::string> lines;
    for (Text* text : object.GetComponentsInChildren<Text>())
    {
        if (!text->IsDrawn())
            continue;
        std::string shown = text->ShownText();
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        lines.push_back(std::move(shown));
    }
    // Empty means that no text is drawn here. A drawn text that shows an empty string still adds
    // an entry, so the result is then a list and not null.
    if (lines.empty())
        return std::nullopt;
    return lines;
}

std::optional<bool> IsCanvasElementShown(const SceneObject& object)
{
    // Having a graphic settles the answer, and the checks below serve objects without one, such as
    // plain containers.
    if (auto* graphic = object.GetComponent<Graphic>())
        return graphic->IsDrawn();
    auto* canvas = const_cast<SceneObject&>(object).GetComponentInParent<Canvas>(true);
    // Without a canvas above or a RectTransform the object is no canvas element, which callers
    // must tell apart from a hidden one.
    if (canvas == nullptr || object.GetComponent<RectTransform>() == nullptr)
        return std::nullopt;
    return object.ActiveInHierarchy() && canvas->IsActiveAndEnabled() && CanvasGroup::GroupAlpha(object) > 0.0f;
}

} // namespace engine::ui::canvas
