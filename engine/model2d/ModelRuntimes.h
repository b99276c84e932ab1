#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Material;
class SceneObject;
} // namespace engine

// The 2D character-model runtimes, as recording stand-ins: nothing is drawn, every setting is
// kept readable and every call the game makes is written to the component's call log, so tests
// can see what the skin renderer asked of a model. Two runtimes: a deformable mesh model (a
// render controller with sorting and grey-scale, drawables with mesh renderers, masks that hold
// a render texture) and a skeletal model (an animation component beside its mesh renderer, whose
// materials take grey properties). Main thread only.
namespace engine::model2d
{

// The unlit shader of the deformable runtime, found by this name.
inline constexpr const char* kDeformableUnlitShader = "Deformable/Unlit";

// How a deformable model orders its drawables.
enum class SortingMode
{
    BackToFrontZ,
    BackToFrontOrder,
};

// Base of the recording components: the calls made on it, oldest first ("SetGrayScale true").
class RecordingComponent : public Component
{
public:
    const std::vector<std::string>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }

protected:
    RecordingComponent() = default;
    RecordingComponent(const RecordingComponent& other) : Component(other) {}
    void Record(std::string call) { _calls.push_back(std::move(call)); }

private:
    std::vector<std::string> _calls;
};

// A drawn mesh: shared materials (one per slot, shared with other renderers of the template)
// and the renderer's own copies, made on first use of Materials().
class MeshRenderer final : public RecordingComponent
{
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _shared; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The renderer's own materials: copies of the shared ones, made once.
    const std::vector<std::shared_ptr<Material>>& Materials();

    const std::string& SortingLayerName() const { return _sortingLayer; }
    void SetSortingLayerName(std::string name);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    // Reads "shaders" (one shared material per shader name), "sortingLayer", "sortingOrder".
    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<MeshRenderer>(*this); }

private:
    std::vector<std::shared_ptr<Material>> _shared;
    std::vector<std::shared_ptr<Material>> _own;
    bool _ownMade = false;
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
};

// The deformable model's render controller.
class DeformableRenderController final : public RecordingComponent
{
public:
    DeformableRenderController() = default;
    DeformableRenderController(const DeformableRenderController& other) = default;

    const std::string& SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(std::string name);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    SortingMode GetSortingMode() const { return _mode; }
    void SetSortingMode(SortingMode mode);
    bool IsGrayScale() const { return _gray; }
    void SetGrayScale(bool gray);
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color);

    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<DeformableRenderController>(*this);
    }

private:
    std::string _sortingLayer = "Default";
    int _sortingOrder = 0;
    SortingMode _mode = SortingMode::BackToFrontZ;
    bool _gray = false;
    Color _color = Color::White();
};

// A mask of a deformable model, which draws into a render texture of its own.
class DeformableMaskController final : public RecordingComponent
{
public:
    DeformableMaskController() = default;
    DeformableMaskController(const DeformableMaskController& other) = default;

    bool HoldsRenderTexture() const { return _holds; }
    // Gives the render texture back; a second release does nothing.
    void ReleaseRenderTexture();

    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<DeformableMaskController>(*this);
    }

private:
    bool _holds = true;
};

// The skeletal model's animation component; its mesh renderer sits on the same object.
class SkeletalAnimation final : public RecordingComponent
{
public:
    SkeletalAnimation() = default;
    SkeletalAnimation(const SkeletalAnimation& other) = default;

    MeshRenderer* GetMeshRenderer() const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<SkeletalAnimation>(*this); }
};

// A sorting layer and order handed to what is drawn below it.
class SortingGroup final : public Component
{
public:
    SortingGroup() = default;
    SortingGroup(const SortingGroup& other) = default;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Reads "sortingLayer", "sortingOrder".
    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SortingGroup>(*this); }
};

// The deformable model's eye-blink controller: the eye opening it drives (1 fully open, 0 shut)
// and the parameters it blinks, by their path under the model ("Parameters/ParamEyeLOpen").
class EyeBlinkController final : public RecordingComponent
{
public:
    EyeBlinkController() = default;
    EyeBlinkController(const EyeBlinkController& other) = default;

    float EyeOpening() const { return _eyeOpening; }
    // Clamped to [0, 1].
    void SetEyeOpening(float opening);
    const std::vector<std::string>& BlinkParameters() const { return _parameters; }
    bool IsBlinkParameter(const std::string& path) const;
    // Marks the parameter once; a second mark of the same path is not recorded again.
    void MarkBlinkParameter(const std::string& path);

    // Reads "eyeOpening" and "blinkParameters".
    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<EyeBlinkController>(*this); }

private:
    float _eyeOpening = 1.0f;
    std::vector<std::string> _parameters;
};

// A parameter of a deformable model, on the object "Parameters/<name>" under the model.
class DeformableParameter final : public RecordingComponent
{
public:
    DeformableParameter() = default;
    DeformableParameter(const DeformableParameter& other) = default;

    float Value() const { return _value; }
    void SetValue(float value);

    // Reads "value".
    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<DeformableParameter>(*this); }

private:
    float _value = 0.0f;
};

// A drawable of a deformable model, on the object "Drawables/<name>" under the model: whether it
// is drawn and where its mesh's vertices are now (model space, as the runtime last deformed them).
class DeformableDrawable final : public RecordingComponent
{
public:
    DeformableDrawable() = default;
    DeformableDrawable(const DeformableDrawable& other) = default;

    bool Visible() const { return _visible; }
    void SetVisible(bool visible);
    const std::vector<Vector3>& VertexPositions() const { return _vertices; }
    void SetVertexPositions(std::vector<Vector3> vertices);

    // Reads "visible" and "vertices" (a list of { "at": [x, y, z] }; an entry without "at" is the
    // origin, so the indices of the others stay as written).
    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<DeformableDrawable>(*this); }

private:
    bool _visible = true;
    std::vector<Vector3> _vertices;
};

// The drawable at `path` under the model ("Drawables/eyefx"); null when the object or its
// drawable is missing.
DeformableDrawable* FindDrawable(const SceneObject& model, std::string_view path);
// The parameter at `path` under the model; null when missing.
DeformableParameter* FindParameter(const SceneObject& model, std::string_view path);

// Makes the kinds above nameable in templates ("MeshRenderer", "DeformableRenderController",
// "DeformableMaskController", "SkeletalAnimation", "SortingGroup", "EyeBlinkController",
// "DeformableParameter", "DeformableDrawable"); once per run is enough.
void RegisterModelComponents();

} // namespace engine::model2d
