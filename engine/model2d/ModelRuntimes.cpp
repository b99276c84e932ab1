/*
 * Keeps the state of 2D model components and notes changes to it as text, without drawing
 * anything. Most setters pass a line to Record and store the value, while ReadProperties fills the
 * same fields from loaded data without recording, after letting Component read its part. The
 * lookup functions find a component by its object's path in a model. RegisterModelComponents makes
 * the types known to ComponentFactory by name.
 */
#include "engine/model2d/ModelRuntimes.h"

#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Material.h"

#include <algorithm>

namespace engine::model2d
{

// _own and _ownMade are left out on purpose of the sharing rule: the new renderer points to the
// same shared materials but does not take over the other's private copies.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : RecordingComponent(other), _shared(other._shared), _sortingLayer(other._sortingLayer),
      _sortingOrder(other._sortingOrder)
{
}

// Discards the private copies along with any changes made to them, so the next Materials call
// copies the new list. The count is taken from _shared because the argument has been moved from.
void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    _shared = std::move(materials);
    _own.clear();
    _ownMade = false;
    Record("SetSharedMaterials " + std::to_string(_shared.size()));
}

// Copies the shared materials on the first call and returns the same copies afterwards, so
// changing them leaves the shared ones alone. Null entries stay null to keep the slots aligned:
// {A, null, B} gives {copy of A, null, copy of B}.
const std::vector<std::shared_ptr<Material>>& MeshRenderer::Materials()
{
    if (!_ownMade)
    {
        _ownMade = true;
        _own.clear();
        for (const auto& material : _shared)
            _own.push_back(material != nullptr ? material->Copy() : nullptr);
    }
    return _own;
}

void MeshRenderer::SetSortingLayerName(std::string name)
{
    // Recorded before the move, which leaves name with unspecified content.
    Record("SetSortingLayerName " + name);
    _sortingLayer = std::move(name);
}

void MeshRenderer::SetSortingOrder(int order)
{
    Record("SetSortingOrder " + std::to_string(order));
    _sortingOrder = order;
}

void MeshRenderer::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    std::vector<std::string> shaders;
    // When the list is read, it replaces the shared materials, named by position: shaders {"a",
    // "b"} give material0 with "a" and material1 with "b". Otherwise the current ones stay.
    if (read.Strings("shaders", shaders))
    {
        _shared.clear();
        for (size_t index = 0; index < shaders.size(); ++index)
            _shared.push_back(std::make_shared<Material>("material" + std::to_string(index), shaders[index]));
    }
    (void)read.String("sortingLayer", _sortingLayer);
    (void)read.Int("sortingOrder", _sortingOrder);
}

void DeformableRenderController::SetSortingLayer(std::string name)
{
    Record("SetSortingLayer " + name);
    _sortingLayer = std::move(name);
}

void DeformableRenderController::SetSortingOrder(int order)
{
    Record("SetSortingOrder " + std::to_string(order));
    _sortingOrder = order;
}

void DeformableRenderController::SetSortingMode(SortingMode mode)
{
    Record(mode == SortingMode::BackToFrontOrder ? "SetSortingMode BackToFrontOrder"
                                                 : "SetSortingMode BackToFrontZ");
    _mode = mode;
}

void DeformableRenderController::SetGrayScale(bool gray)
{
    Record(gray ? "SetGrayScale true" : "SetGrayScale false");
    _gray = gray;
}

void DeformableRenderController::SetColor(const Color& color)
{
    // Notes that a colour was set but not which one.
    Record("SetColor");
    _color = color;
}

void DeformableMaskController::ReleaseRenderTexture()
{
    // Recorded on each call, even if the texture was already released.
    Record("ReleaseRenderTexture");
    _holds = false;
}

// Looks the renderer up on each call instead of caching it; without an owner the result is null.
MeshRenderer* SkeletalAnimation::GetMeshRenderer() const
{
    return Owner() != nullptr ? Owner()->GetComponent<MeshRenderer>() : nullptr;
}

void SortingGroup::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    (void)read.String("sortingLayer", sortingLayerName);
    (void)read.Int("sortingOrder", sortingOrder);
}

void EyeBlinkController::SetEyeOpening(float opening)
{
    // Clamped to [0, 1] before recording, so the record shows the value kept: 1.5 is recorded as
    // "SetEyeOpening 1.000000".
    _eyeOpening = opening < 0.0f ? 0.0f : (opening > 1.0f ? 1.0f : opening);
    Record("SetEyeOpening " + std::to_string(_eyeOpening));
}

bool EyeBlinkController::IsBlinkParameter(const std::string& path) const
{
    return std::find(_parameters.begin(), _parameters.end(), path) != _parameters.end();
}

// Marking a path again changes nothing and records nothing.
void EyeBlinkController::MarkBlinkParameter(const std::string& path)
{
    if (IsBlinkParameter(path))
        return;
    _parameters.push_back(path);
    Record("MarkBlinkParameter " + path);
}

void EyeBlinkController::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    // Loaded values get the same clamp as in SetEyeOpening, so -0.2 becomes 0.
    if (read.Float("eyeOpening", _eyeOpening))
        _eyeOpening = _eyeOpening < 0.0f ? 0.0f : (_eyeOpening > 1.0f ? 1.0f : _eyeOpening);
    (void)read.Strings("blinkParameters", _parameters);
}

// Stores the value as given; no range is applied here.
void DeformableParameter::SetValue(float value)
{
    Record("SetValue " + std::to_string(value));
    _value = value;
}

void DeformableParameter::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    (void)read.Float("value", _value);
}

void DeformableDrawable::SetVisible(bool visible)
{
    Record(visible ? "SetVisible true" : "SetVisible false");
    _visible = visible;
}

// Unlike SetVisible, this makes no record.
void DeformableDrawable::SetVertexPositions(std::vector<Vector3> vertices)
{
    _vertices = std::move(vertices);
}

void DeformableDrawable::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    (void)read.Bool("visible", _visible);
    std::vector<PropertyReader> vertices;
    if (read.Objects("vertices", vertices))
    {
        // A loaded list replaces the old vertices instead of adding to them.
        _vertices.clear();
        for (const PropertyReader& vertex : vertices)
        {
            // Declared inside the loop so each vertex starts at the origin, not at the previous
            // vertex's position.
            Vector3 at;
            (void)vertex.Vec3("at", at);
            _vertices.push_back(at);
        }
    }
}

// Null when the path finds no object; otherwise the result is what GetComponent finds on it.
DeformableDrawable* FindDrawable(const SceneObject& model, std::string_view path)
{
    SceneObject* object = model.Find(path);
    return object != nullptr ? object->GetComponent<DeformableDrawable>() : nullptr;
}

DeformableParameter* FindParameter(const SceneObject& model, std::string_view path)
{
    SceneObject* object = model.Find(path);
    return object != nullptr ? object->GetComponent<DeformableParameter>() : nullptr;
}

namespace
{
// Skips a name that is already registered, so RegisterModelComponents can be called repeatedly and
// an earlier registration under the same name stays in force.
template <class T> void RegisterOnce(const char* name)
{
    if (!ComponentFactory::Contains(name))
        (void)ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterModelComponents()
{
    RegisterOnce<MeshRenderer>("MeshRenderer");
    RegisterOnce<DeformableRenderController>("DeformableRenderController");
    RegisterOnce<DeformableMaskController>("DeformableMaskController");
    RegisterOnce<SkeletalAnimation>("SkeletalAnimation");
    RegisterOnce<SortingGroup>("SortingGroup");
    RegisterOnce<EyeBlinkController>("EyeBlinkController");
    RegisterOnce<DeformableParameter>("DeformableParameter");
    RegisterOnce<DeformableDrawable>("DeformableDrawable");
}

} // namespace engine::model2d
