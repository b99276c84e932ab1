#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventList.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class Material;
}

namespace engine::ui::canvas
{

class Canvas;
class RectTransform;

// Something a canvas draws: a colour, a material, a rectangle (the object's RectTransform, added
// when missing) and whether the pointer can hit it. Content changes mark it dirty; the canvas
// rebuilds it at the end of the frame (see Canvas) and then raises onRebuilt. Main thread only.
class Graphic : public Component
{
public:
    ~Graphic() override;

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // The material it is drawn with: the one set, else the shared default ("UI/Default"). A text
    // that changes its material's values for itself works on a copy (SetMaterial of a Copy).
    std::shared_ptr<Material> GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);
    bool HasOwnMaterial() const { return _material != nullptr; }

    // Null before it is added.
    RectTransform* Rect() const;
    // The nearest canvas at or above the object, or null.
    Canvas* GetCanvas() const;

    // The colour's alpha times the canvas groups' above it.
    float FinalAlpha() const;
    // Active and enabled, under an active canvas, with some alpha: what the canvas shows of it.
    bool IsDrawn() const;

    // Asks for a rebuild at the end of the frame.
    void SetAllDirty();
    bool IsRebuildPending() const { return _dirty; }
    // Raised after each rebuild, when the new content (a text's layout) can be read.
    EventList<> onRebuilt;

    // The kind the canvas listing names ("Image", "RawImage", "Text").
    virtual std::string_view KindName() const = 0;
    // What the listing says of the content after the size ("sprite Name_Back", "\"text\"").
    virtual std::string DumpDetails() const { return {}; }

    void ReadProperties(const PropertyReader& read) override;

protected:
    Graphic() = default;
    Graphic(const Graphic& other);

    void Awake() override;
    void OnEnable() override;
    // Makes the content anew (a text lays its string out); called by the canvas's rebuild.
    virtual void Rebuild() {}

private:
    friend class Canvas;
    void RunRebuild();

    Color _color = Color::White();
    bool _raycastTarget = true;
    std::shared_ptr<Material> _material;
    bool _dirty = false;
    Subscription _sizeChanged;
};

} // namespace engine::ui::canvas
