#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/SceneObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The JSON entry of a template component or override. Held by pointer so that the many headers
// naming templates need no definition of the value. Never null (an entry with nothing in it is the
// JSON null), and never changed once parsed, like the template itself, so copies of a node share
// their entries.
using TemplateProperties = std::shared_ptr<const nlohmann::json>;
// The shared empty entry that components and overrides start with.
[[nodiscard]] TemplateProperties NoTemplateProperties();

// One component of a template object: its registered type name, whether it starts enabled, and
// its JSON entry (read whole by Component::ReadProperties, through a PropertyReader).
struct TemplateComponent
{
    std::string type;
    bool enabled = true;
    TemplateProperties properties = NoTemplateProperties();
};

// Properties an include gives one component of the included tree: the entry's keys replace the
// keys of that name in the first component of `type` on the object at `path` (names joined by
// "/", from the included root, which is the empty path).
struct TemplateOverride
{
    std::string path;
    std::string type;
    TemplateProperties properties = NoTemplateProperties();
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

    // The template whose tree this object stands for; empty for a plain object.
    std::string include;
    // Which of the settings above the node gives (an include keeps the included root's others).
    bool hasActive = false;
    bool hasTag = false;
    bool hasPosition = false;
    bool hasRotation = false;
    bool hasScale = false;
    std::vector<TemplateOverride> overrides;
};

// An object template: a parsed description of an object tree with its components and their
// properties. Immutable once parsed and shared like every asset.
//
// The format is one JSON object per node:
//
//     { "name": "Popup", "active": true, "tag": "Untagged", "layer": 5,
//       "position": [0, 10, 0], "rotation": [0, 0, 90], "scale": [1, 1],
//       "components": [ { "type": "UILabel", "enabled": true, "text": "Hi" } ],
//       "children": [ { "name": "Body" } ] }
//
// Only "name" is required (the root may leave it out and is then named after the asset, without
// extension). "position" and "scale" take 2 or 3 numbers (a missing z is 0 and 1), "rotation"
// 3 numbers or one number (about z). Unknown keys are warned about and ignored.
//
// A node may stand for another template ("include"): the object is built from the included
// template's root, with its components and children, as if written in place. The node's own
// name, "active", "tag", "layer", "position", "rotation" and "scale", where given, replace the
// included root's; its own components and children come after the included ones; and
// "overrides" change properties of components inside the included tree:
//
//     { "name": "Header", "include": "UIC_Header", "position": [0, 300],
//       "overrides": [ { "path": "Label_Title", "type": "UILabel", "text": "#Shop" } ] }
//
// Includes are resolved when the template is copied (TemplateRegistry::Find), so a template may
// include one registered or loaded later. An include that finds no template leaves the object
// with the node's own settings, components and children (logged); an include of a template that
// is already being built (a cycle) is logged and left out the same way.
class ObjectTemplate final : public Asset
{
public:
    ObjectTemplate(std::string assetName, TemplateNode root);

    const TemplateNode& Root() const { return _root; }

    // Deep-copies the tree under `parent` (a root of the active scene when null), keeping the
    // template's local transforms. Components come from ComponentFactory and read their
    // properties before anything wakes; an unknown type is logged and left out. The copy wakes
    // as a whole once built (unless it, or `parent`, is inactive). Never null.
    //
    // The faults of the template's data (unknown component types and keys, bad values,
    // overrides that match nothing, include cycles) are logged on its first copy only, naming
    // the template and the object's path in the copy; every copy has the same faults.
    SceneObject* Instantiate(SceneObject* parent = nullptr, const InstantiateOptions& options = {}) const;

private:
    TemplateNode _root;
    mutable bool _reported = false;
};

// Parses a template from the bytes of a ".prefab" file (JSON as above). A malformed file is
// logged, naming the asset and the place of the fault, and gives null.
[[nodiscard]] std::shared_ptr<ObjectTemplate> ParseObjectTemplate(std::string assetName,
                                                                  std::string_view bytes);
// The same from a JSON value already parsed (compact layouts written in code and tests).
[[nodiscard]] std::shared_ptr<ObjectTemplate> ObjectTemplateFromJson(std::string assetName,
                                                                     const nlohmann::json& json);

// Templates by name, for code that instantiates by name and for the templates and properties
// that name other templates. Emptied by Runtime::Reset. Main thread.
class TemplateRegistry
{
public:
    // Where templates that were never registered come from (the game's asset lookup): given a
    // name as a layout writes it, the template or null. The resolver answers afresh each time;
    // nothing it gives is kept here.
    using Resolver = std::function<std::shared_ptr<ObjectTemplate>(std::string_view name)>;

    // Registers under the template's asset name; false (logged) when the name is taken or the
    // template is null.
    static bool Register(std::shared_ptr<ObjectTemplate> objectTemplate);
    static bool Remove(std::string_view name);
    // The registered template of that name, else the one of that name plus ".prefab", else what
    // the resolver answers; null when none has it.
    static std::shared_ptr<ObjectTemplate> Find(std::string_view name);
    // Instantiates the named template; null (logged) when there is none of that name.
    static SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr,
                                    const InstantiateOptions& options = {});
    static void SetResolver(Resolver resolver);
    // Forgets every registration and the resolver.
    static void Clear();
};

} // namespace engine
