#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Material;
}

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

// Makes the kinds above nameable in templates ("MeshRenderer", "DeformableRenderController",
// "DeformableMaskController", "SkeletalAnimation", "SortingGroup"); once per run is enough.
void RegisterModelComponents();

} // namespace engine::model2d
