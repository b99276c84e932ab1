#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/SceneObject.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// One component of a template object: its registered type name, whether it starts enabled, and
// its JSON entry (handed whole to Component::ReadProperties).
struct TemplateComponent
{
    std::string type;
    bool enabled = true;
    nlohmann::json properties;
};

// One object of a template, with its subtree.
struct TemplateNode
{
    std::string name;
    bool active = true;
    std::string tag = "Untagged";
    std::optional<int> layer; // unset: the parent's layer
    Vector3 position;
    Vector3 rotation; // Euler angles in degrees
    Vector3 scale = Vector3::One();
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

// An object template: a parsed description of an object tree with its components and their
// properties. Immutable once parsed and shared like every asset.
//
// The format is one JSON object per node:
//
//     { "name": "Popup", "active": true, "tag": "Untagged", "layer": 5,
//       "position": [0, 10, 0], "rotation": [0, 0, 90], "scale": [1, 1],
//       "components": [ { "type": "Label", "enabled": true, "text": "Hi" } ],
//       "children": [ { "name": "Body" } ] }
//
// Only "name" is required (the root may leave it out and is then named after the asset, without
// extension). "position" and "scale" take 2 or 3 numbers (a missing z is 0 and 1), "rotation"
// 3 numbers or one number (about z). Unknown keys are logged and ignored.
class ObjectTemplate final : public Asset
{
public:
    ObjectTemplate(std::string assetName, TemplateNode root);

    const TemplateNode& Root() const { return _root; }

    // Deep-copies the tree under `parent` (a root of the active scene when null), keeping the
    // template's local transforms. Components come from ComponentFactory and read their
    // properties before anything wakes; an unknown type is logged and left out. The copy wakes
    // as a whole once built (unless it, or `parent`, is inactive). Never null.
    SceneObject* Instantiate(SceneObject* parent = nullptr, const InstantiateOptions& options = {}) const;

private:
    TemplateNode _root;
};

// Parses a template from the bytes of a ".prefab" file (JSON as above). A malformed file is
// logged, naming the asset and the place of the fault, and gives null.
[[nodiscard]] std::shared_ptr<ObjectTemplate> ParseObjectTemplate(std::string assetName,
                                                                  std::string_view bytes);
// The same from a JSON value already parsed (compact layouts written in code and tests).
[[nodiscard]] std::shared_ptr<ObjectTemplate> ObjectTemplateFromJson(std::string assetName,
                                                                     const nlohmann::json& json);

// Templates by name, for code that instantiates by name. Emptied by Runtime::Reset. Main thread.
class TemplateRegistry
{
public:
    // Registers under the template's asset name; false (logged) when the name is taken or the
    // template is null.
    static bool Register(std::shared_ptr<ObjectTemplate> objectTemplate);
    static bool Remove(std::string_view name);
    static std::shared_ptr<ObjectTemplate> Find(std::string_view name);
    // Instantiates the named template; null (logged) when there is none of that name.
    static SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr,
                                    const InstantiateOptions& options = {});
    static void Clear();
};

} // namespace engine
