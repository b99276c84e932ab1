/*
 * Turns JSON descriptions of object trees into templates, keeps them by name and builds live
 * copies from them. Parser checks the JSON and fills a TemplateNode tree, which an ObjectTemplate
 * then holds; Instantiate gives that tree to a Builder, which walks it and makes the objects and
 * components. Where a node includes another template, the Builder finds it through the registry
 * and fills the same object from that template's root before applying the node's own parts.
 * Includes are resolved while copying, not while parsing, so a template may be registered before
 * the ones it names.
 */
#include "engine/runtime/ObjectTemplate.h"

#include "engine/log/Log.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/PropertyReader.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace engine
{

// Hands out one shared JSON null, made on the first call, so the returned pointer is never null
// and iterating what it points to yields no keys.
TemplateProperties NoTemplateProperties()
{
    static const TemplateProperties none = std::make_shared<const nlohmann::json>();
    return none;
}

namespace
{

// Deeper trees are refused rather than risking the stack on a corrupt or hostile file.
constexpr int kMaxDepth = 128;

// Fills a TemplateNode tree from JSON and stops at the first structural fault, which Fail logs. A
// node may be half filled when parsing returns false, so the caller must drop it.
class Parser
{
public:
    explicit Parser(const std::string& assetName) : _assetName(assetName) {}

    // `path` is the node's place in the file ("root.children[2]"), for structural faults;
    // `parentPath` the names of its parents ("UIL_Shop/Body"), for the warnings.
    bool ParseNode(const nlohmann::json& json, const std::string& path, const std::string& parentPath,
                   int depth, bool isRoot, TemplateNode& node)
    {
        // The root is depth 0, so a node at depth 128 still passes and one at 129 is refused. The
        // check comes before any recursion into children.
        if (depth > kMaxDepth)
            return Fail(path, "the tree is nested deeper than " + std::to_string(kMaxDepth) + " levels");
        if (!json.is_object())
            return Fail(path, "an object node must be a JSON object");
        // The name is needed ahead of the loop: the JSON library visits keys in sorted order, so
        // "children" comes before "name", and the children's warning paths are built from this
        // name. A root without a name takes the file's stem.
        if (auto name = json.find("name"); name != json.end() && name->is_string())
            node.name = name->get<std::string>();
        else if (isRoot)
            node.name = StemOf(_assetName);
        const std::string objectPath = parentPath.empty() ? node.name : parentPath + "/" + node.name;
        std::vector<std::string> unknown;
        for (const auto& [key, value] : json.items())
        {
            if (key == "name")
            {
                if (!value.is_string())
                    return Fail(path + ".name", "must be a string");
                node.name = value.get<std::string>();
            }
            else if (key == "active")
            {
                if (!value.is_boolean())
                    return Fail(path + ".active", "must be true or false");
                node.active = value.get<bool>();
                node.hasActive = true;
            }
            else if (key == "tag")
            {
                if (!value.is_string())
                    return Fail(path + ".tag", "must be a string");
                node.tag = value.get<std::string>();
                node.hasTag = true;
            }
            else if (key == "layer")
            {
                // Read as a wide integer so that a value beyond int is refused by the range test
                // instead of being cut to something that fits. A fraction form such as 3.0 is not
                // an integer here and fails too.
                if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 31)
                    return Fail(path + ".layer", "must be an integer from 0 to 31");
                node.layer = value.get<int>();
            }
            else if (key == "position")
            {
                // With two numbers z takes the default passed in: a position [10, 20] becomes (10,
                // 20, 0), while a scale [2, 2] becomes (2, 2, 1), so a flat scale does not squash
                // z to nothing.
                if (!ReadVector(value, 0.0f, node.position))
                    return Fail(path + ".position", "must be an array of 2 or 3 numbers");
                node.hasPosition = true;
            }
            else if (key == "scale")
            {
                if (!ReadVector(value, 1.0f, node.scale))
                    return Fail(path + ".scale", "must be an array of 2 or 3 numbers");
                node.hasScale = true;
            }
            else if (key == "rotation")
            {
                // A single number turns about z: 90 becomes (0, 0, 90). The size is tested before
                // ReadVector because that would also accept two numbers, which are refused for a
                // rotation.
                if (value.is_number())
                    node.rotation = {0.0f, 0.0f, value.get<float>()};
                else if (!value.is_array() || value.size() != 3 || !ReadVector(value, 0.0f, node.rotation))
                    return Fail(path + ".rotation", "must be one number or an array of 3 numbers");
                node.hasRotation = true;
            }
            else if (key == "components")
            {
                if (!value.is_array())
                    return Fail(path + ".components", "must be an array");
                for (size_t i = 0; i < value.size(); ++i)
                {
                    TemplateComponent component;
                    if (!ParseComponent(value[i], path + ".components[" + std::to_string(i) + "]", component))
                        return false;
                    node.components.push_back(std::move(component));
                }
            }
            else if (key == "children")
            {
                if (!value.is_array())
                    return Fail(path + ".children", "must be an array");
                for (size_t i = 0; i < value.size(); ++i)
                {
                    TemplateNode child;
                    // One bad child fails the whole tree, since false is passed up through each
                    // level; no template is made with parts left out.
                    if (!ParseNode(value[i], path + ".children[" + std::to_string(i) + "]", objectPath,
                                   depth + 1, false, child))
                        return false;
                    node.children.push_back(std::move(child));
                }
            }
            else if (key == "include")
            {
                if (!value.is_string() || value.get_ref<const std::string&>().empty())
                    return Fail(path + ".include", "must name a template");
                node.include = value.get<std::string>();
            }
            else if (key == "overrides")
            {
                if (!value.is_array())
                    return Fail(path + ".overrides", "must be an array");
                for (size_t i = 0; i < value.size(); ++i)
                {
                    TemplateOverride entry;
                    if (!ParseOverride(value[i], path + ".overrides[" + std::to_string(i) + "]", entry))
                        return false;
                    node.overrides.push_back(std::move(entry));
                }
            }
            else
                unknown.push_back(key);
        }
        // A name of the wrong type was refused in the loop, so only its absence is left to test.
        // An empty string counts as a name.
        if (!json.contains("name") && !isRoot)
            return Fail(path, "an object needs a \"name\"");
        // Tested after the loop, so the order of the two keys in the file does not matter. Even an
        // empty "overrides" array is refused without an include.
        if (json.contains("overrides") && node.include.empty())
            return Fail(path + ".overrides", "overrides belong to an \"include\"");
        // Held back until the node has passed its checks, so a refused node logs its error without
        // warnings of its own. Unknown keys never fail the parse.
        for (const std::string& key : unknown)
            Logger::Write(LogLevel::Warning, "[ObjectTemplate] '" + _assetName + "' " + objectPath +
                                                 ": unknown key '" + key + "' ignored");
        return true;
    }

private:
    bool ParseComponent(const nlohmann::json& json, const std::string& path, TemplateComponent& component)
    {
        if (!json.is_object())
            return Fail(path, "a component must be a JSON object");
        auto type = json.find("type");
        if (type == json.end() || !type->is_string() || type->get<std::string>().empty())
            return Fail(path + ".type", "a component needs a non-empty \"type\" string");
        component.type = type->get<std::string>();
        auto enabled = json.find("enabled");
        if (enabled != json.end())
        {
            if (!enabled->is_boolean())
                return Fail(path + ".enabled", "must be true or false");
            component.enabled = enabled->get<bool>();
        }
        // The whole entry is copied, "type" and "enabled" included, so the template does not
        // depend on the parsed document staying alive. AddComponents tells the reader to accept
        // those two keys.
        component.properties = std::make_shared<const nlohmann::json>(json);
        return true;
    }

    bool ParseOverride(const nlohmann::json& json, const std::string& path, TemplateOverride& entry)
    {
        if (!json.is_object())
            return Fail(path, "an override must be a JSON object");
        auto type = json.find("type");
        if (type == json.end() || !type->is_string() || type->get<std::string>().empty())
            return Fail(path + ".type", "an override needs the \"type\" of the component it changes");
        entry.type = type->get<std::string>();
        if (auto at = json.find("path"); at != json.end())
        {
            if (!at->is_string())
                return Fail(path + ".path", "must be a text");
            entry.path = at->get<std::string>();
        }
        // "type" and "path" only say where the override aims. They are removed because Merge
        // copies each remaining key over the component's entry.
        nlohmann::json properties = json;
        properties.erase("type");
        properties.erase("path");
        entry.properties = std::make_shared<const nlohmann::json>(std::move(properties));
        return true;
    }

    // Leaves `out` untouched unless the value is an array of two or three numbers; all elements
    // are checked before the first is converted.
    static bool ReadVector(const nlohmann::json& value, float defaultZ, Vector3& out)
    {
        if (!value.is_array() || value.size() < 2 || value.size() > 3)
            return false;
        for (const auto& element : value)
        {
            if (!element.is_number())
                return false;
        }
        out = {value[0].get<float>(), value[1].get<float>(),
               value.size() == 3 ? value[2].get<float>() : defaultZ};
        return true;
    }

    // "ui/UIL_Shop.prefab" gives "UIL_Shop", and "a.b.prefab" gives "a.b" because only the last
    // extension goes. A name whose only dot comes first, such as ".shop", is kept whole rather
    // than becoming empty.
    static std::string StemOf(const std::string& assetName)
    {
        size_t slash = assetName.find_last_of("/\\");
        std::string file = slash == std::string::npos ? assetName : assetName.substr(slash + 1);
        size_t dot = file.find_last_of('.');
        return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
    }

    // Returns false in all cases, so a check can log and leave in one statement.
    bool Fail(const std::string& path, const std::string& message)
    {
        Logger::Write(LogLevel::Error, "[ObjectTemplate] '" + _assetName + "': " + message + " at " + path);
        return false;
    }

    // A reference, not a copy: the string must outlive the parser and must not be moved from while
    // parsing runs.
    const std::string& _assetName;
};

// Includes may stack templates that are each within kMaxDepth; the copy as a whole is bounded too.
constexpr int kMaxBuildDepth = 512;

// Created on first use, so registering during static initialisation works. The transparent
// comparison lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<ObjectTemplate>, std::less<>>& Registry()
{
    static std::map<std::string, std::shared_ptr<ObjectTemplate>, std::less<>> registry;
    return registry;
}

TemplateRegistry::Resolver& CurrentResolver()
{
    static TemplateRegistry::Resolver resolver;
    return resolver;
}

// Builds one copy of a template. Paths are the names from the copy's root down ("UIL_Shop/Body"),
// for messages; override paths are relative to the copy's root too, so the overrides of nested
// includes all meet in one frame.
class Builder
{
public:
    // The top template is on the stack from the start, so a template that includes itself is
    // caught at the first include.
    Builder(const ObjectTemplate& top, bool report) : _report(report) { _stack.push_back(&top); }

    // Gives `object` what `node` (of template `owner`) describes and answers the active state
    // the object should take. `layerGiven` when the caller has set the object's layer already.
    bool Fill(const TemplateNode& node, const ObjectTemplate& owner, SceneObject& object,
              const std::string& path, const std::string& relative, int depth, bool layerGiven)
    {
        // Includes and children both add to the depth. At the limit the object itself already
        // exists but receives no transform, tag, components or children from this node.
        if (depth > kMaxBuildDepth)
        {
            Logger::Write(LogLevel::Error, "[ObjectTemplate] '" + owner.Name() + "' " + path +
                                               ": the copy is nested deeper than " +
                                               std::to_string(kMaxBuildDepth) +
                                               " levels; nothing below is built");
            return node.active;
        }
        // Before anything below is made: children take their parent's layer when they are made.
        if (node.layer && !layerGiven)
            object.SetLayer(*node.layer);
        bool active = node.active;
        // Without an include the node's values are written as they are, defaults among them. With
        // one, only values the file stated are written over the included root's, which is what the
        // has... flags record.
        if (node.include.empty())
        {
            object.SetTag(node.tag);
            object.SetLocalPosition(node.position);
            object.SetLocalEulerAngles(node.rotation);
            object.SetLocalScale(node.scale);
        }
        else
        {
            // A layer set by the caller or by this node is passed on as given, so the included
            // root cannot replace it.
            active =
                Include(node, owner, object, path, relative, depth, layerGiven || node.layer.has_value());
            if (node.hasActive)
                active = node.active;
            if (node.hasTag)
                object.SetTag(node.tag);
            if (node.hasPosition)
                object.SetLocalPosition(node.position);
            if (node.hasRotation)
                object.SetLocalEulerAngles(node.rotation);
            if (node.hasScale)
                object.SetLocalScale(node.scale);
        }
        // The node's own components and children follow those of its include, since Include has
        // already filled the object. A node's components are added before its children are
        // created.
        AddComponents(node, owner, object, path, relative);
        for (const TemplateNode& childNode : node.children)
        {
            SceneObject* child = SceneObject::Create(childNode.name, &object);
            // The relative path leaves out the copy's root: a child "Body" of the root is "Body",
            // and its child "Icon" is "Body/Icon". The layer is not marked as given, so a layer
            // stated by the child replaces the one it inherited.
            const bool childActive =
                Fill(childNode, owner, *child, path + "/" + childNode.name,
                     relative.empty() ? childNode.name : relative + "/" + childNode.name, depth + 1, false);
            // Set only after the child is filled, because its active state may come from an
            // included template.
            child->SetActive(childActive);
        }
        return active;
    }

private:
    // An override while its include is being built. Merge sets `used` when a component takes it;
    // Include warns about those still unset.
    struct ActiveOverride
    {
        std::string path; // from the copy's root
        const TemplateOverride* entry = nullptr;
        int level = 0; // how deep the include that gives it sits: outer ones win
        bool used = false;
    };

    // Fills `object` from the root of the template `node` includes; answers that root's active
    // state, or the node's own when nothing could be included.
    bool Include(const TemplateNode& node, const ObjectTemplate& owner, SceneObject& object,
                 const std::string& path, const std::string& relative, int depth, bool layerGiven)
    {
        std::shared_ptr<ObjectTemplate> included = TemplateRegistry::Find(node.include);
        if (included == nullptr)
        {
            // Whether the template exists depends on what is loaded, so this is said every time.
            Logger::Write(LogLevel::Error, "[ObjectTemplate] '" + owner.Name() + "' " + path +
                                               ": the included template '" + node.include +
                                               "' does not exist; the object keeps only its own parts");
            return node.active;
        }
        // Only templates still being filled count, so including one template twice side by side is
        // fine. If A includes B and B includes A, the stack is [A, B] when A turns up again, and
        // the logged chain reads "A > B > A".
        if (std::find(_stack.begin(), _stack.end(), included.get()) != _stack.end())
        {
            if (_report)
            {
                std::string chain;
                for (const ObjectTemplate* at : _stack)
                    chain += at->Name() + " > ";
                Logger::Write(LogLevel::Error, "[ObjectTemplate] '" + owner.Name() + "' " + path +
                                                   ": including '" + node.include +
                                                   "' again would never end (" + chain + included->Name() +
                                                   "); the object keeps only its own parts");
            }
            return node.active;
        }
        // Marks where this include's overrides begin. Nested includes cut the list back to their
        // own mark, so after Fill everything from here on belongs to this node.
        const size_t first = _overrides.size();
        for (const TemplateOverride& entry : node.overrides)
        {
            // Turns a path relative to the included root into one from the copy's root. For an
            // include at "Body", "Icon" becomes "Body/Icon" and an empty path becomes "Body", the
            // including object itself.
            const std::string at = relative.empty()     ? entry.path
                                   : entry.path.empty() ? relative
                                                        : relative + "/" + entry.path;
            // The level is the stack size before the included template is pushed: 1 for an include
            // written in the top template, 2 for one inside that, and so on.
            _overrides.push_back({at, &entry, static_cast<int>(_stack.size()), false});
        }
        _stack.push_back(included.get());
        // Held until the copy is built: the included tree is read from the template.
        _held.push_back(included);
        // Object and paths are passed on unchanged: the included root is merged into this object
        // instead of becoming a child, and its own name is not used.
        const bool active = Fill(included->Root(), *included, object, path, relative, depth + 1, layerGiven);
        _stack.pop_back();
        for (size_t i = first; i < _overrides.size(); ++i)
        {
            const ActiveOverride& entry = _overrides[i];
            if (!entry.used && _report)
                Logger::Write(LogLevel::Warning, "[ObjectTemplate] '" + owner.Name() + "' " + path +
                                                     ": the override of " + entry.entry->type + " at '" +
                                                     entry.entry->path + "' matches nothing in '" +
                                                     included->Name() + "'; ignored");
        }
        // Dropped before Fill adds the node's own components, so a node's overrides reach only
        // what it includes, not what it declares beside the include.
        _overrides.resize(first);
        return active;
    }

    void AddComponents(const TemplateNode& node, const ObjectTemplate& owner, SceneObject& object,
                       const std::string& path, const std::string& relative)
    {
        if (node.components.empty())
            return;
        const std::string context = "'" + owner.Name() + "' " + path;
        std::vector<std::string_view> overridden; // types whose first component took the overrides
        for (const TemplateComponent& described : node.components)
        {
            // The component is created and configured first and handed to the object last, so
            // whatever adding it sets off finds its properties already read. An unknown type is
            // skipped and the rest are still built.
            std::unique_ptr<Component> component = ComponentFactory::Create(described.type);
            if (!component)
            {
                if (_report)
                    Logger::Write(LogLevel::Error, "[ObjectTemplate] " + context +
                                                       ": unknown component type '" + described.type +
                                                       "'; left out");
                continue;
            }
            nlohmann::json merged;
            const nlohmann::json* properties = described.properties.get();
            // Only the first component of a type in this node's list takes overrides; a second one
            // of the same type keeps its entry as written. Without any match the template's entry
            // is read directly, with no copy.
            if (std::find(overridden.begin(), overridden.end(), described.type) == overridden.end())
            {
                overridden.push_back(described.type);
                if (Merge(described, relative, merged))
                    properties = &merged;
            }
            component->SetEnabled(described.enabled);
            PropertyReader reader(*properties, described.type, context);
            reader.SetQuiet(!_report);
            // Both keys are in the stored entry but are dealt with here, so they must not be
            // reported as properties the component lacks.
            reader.Accept({"type", "enabled"});
            // A component that throws is still added, with whatever it had read by then, and the
            // rest of the copy goes on. This is logged on each copy, not just the first.
            try
            {
                component->ReadProperties(reader);
            }
            catch (const std::exception& e)
            {
                Logger::Write(LogLevel::Error, "[ObjectTemplate] " + context + ": " + described.type +
                                                   " could not read its properties: " + e.what());
            }
            catch (...)
            {
                Logger::Write(LogLevel::Error, "[ObjectTemplate] " + context + ": " + described.type +
                                                   " could not read its properties");
            }
            if (_report)
            {
                for (const std::string& key : reader.UnknownKeys())
                    Logger::Write(LogLevel::Warning, "[ObjectTemplate] '" + owner.Name() + "' " + path +
                                                         ": " + described.type + " has no property '" + key +
                                                         "'; ignored");
            }
            object.AddComponent(std::move(component));
        }
    }

    // The component's entry with the overrides aimed at it, inner includes first so that the
    // outer ones win; false when none is.
    bool Merge(const TemplateComponent& described, const std::string& relative, nlohmann::json& merged)
    {
        // The pointers reach into _overrides and hold only while nothing is added to it, which is
        // the case within this call. Siblings that share a name share a path, so one override can
        // match in both.
        std::vector<ActiveOverride*> matching;
        for (ActiveOverride& entry : _overrides)
        {
            if (entry.path == relative && entry.entry->type == described.type)
                matching.push_back(&entry);
        }
        if (matching.empty())
            return false;
        // Deeper levels sort first and are then overwritten: if level 2 sets a width of 10 and
        // level 1 sets 20, the result is 20. The sort is stable, so within one include the later
        // entry wins.
        std::stable_sort(matching.begin(), matching.end(),
                         [](const ActiveOverride* a, const ActiveOverride* b)
                         { return a->level > b->level; });
        merged = *described.properties;
        for (ActiveOverride* entry : matching)
        {
            entry->used = true;
            // Replaces whole top-level values; a nested object or array in the override takes the
            // place of the old one and is not merged into it.
            for (const auto& [key, value] : entry->entry->properties->items())
                merged[key] = value;
        }
        return true;
    }

    bool _report;
    // Templates being filled now, outermost first. The pointers stay valid because the caller
    // keeps the top template alive and _held keeps the included ones.
    std::vector<const ObjectTemplate*> _stack;
    std::vector<std::shared_ptr<ObjectTemplate>> _held;
    // Used as a stack: Include appends its entries and cuts them off again once its template is
    // filled.
    std::vector<ActiveOverride> _overrides;
};

} // namespace

ObjectTemplate::ObjectTemplate(std::string assetName, TemplateNode root)
    : Asset(std::move(assetName)), _root(std::move(root))
{
}

SceneObject* ObjectTemplate::Instantiate(SceneObject* parent, const InstantiateOptions& options) const
{
    // Faults that lie in the data would repeat with each copy, so the template reports them on its
    // first copy only. The flag is set before building, so a copy of the same template made during
    // the build stays quiet as well.
    const bool report = !_reported;
    _reported = true;
    SceneObject* root = SceneObject::CreateStagedRoot(options.name.empty() ? _root.name : options.name);
    // The template's layer comes first, then the parent's, then 0. It is set before Fill because
    // children take their parent's layer when they are made.
    root->SetLayer(_root.layer.value_or(parent != nullptr ? parent->Layer() : 0));
    Builder builder(*this, report);
    // The layer counts as given only when this template states it; one borrowed from the parent
    // can still be replaced by an included root's layer.
    const bool active = builder.Fill(_root, *this, *root, root->Name(), "", 0, _root.layer.has_value());
    // The parent comes into play only now, with the tree complete. An active state in the options
    // wins over the one the template worked out.
    root->FinishCopy(parent, options.active.value_or(active));
    return root;
}

std::shared_ptr<ObjectTemplate> ObjectTemplateFromJson(std::string assetName, const nlohmann::json& json)
{
    TemplateNode root;
    Parser parser(assetName);
    if (!parser.ParseNode(json, "root", "", 0, true, root))
        return nullptr;
    // The parser refers to assetName, so the string is moved only after parsing has finished.
    return std::make_shared<ObjectTemplate>(std::move(assetName), std::move(root));
}

std::shared_ptr<ObjectTemplate> ParseObjectTemplate(std::string assetName, std::string_view bytes)
{
    // The last argument turns exceptions off: malformed text, empty input included, gives a
    // discarded value that is tested below.
    nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded())
    {
        Logger::Write(LogLevel::Error, "[ObjectTemplate] '" + assetName + "': not valid JSON");
        return nullptr;
    }
    return ObjectTemplateFromJson(std::move(assetName), json);
}

std::shared_ptr<ObjectTemplate> ParseObjectTemplate(std::string assetName, std::span<const uint8_t> bytes)
{
    return ParseObjectTemplate(std::move(assetName),
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool TemplateRegistry::Register(std::shared_ptr<ObjectTemplate> objectTemplate)
{
    if (!objectTemplate)
    {
        Logger::Write(LogLevel::Error, "[TemplateRegistry] cannot register a null template");
        return false;
    }
    // An existing entry is never replaced: the second template of a name is refused and the first
    // stays. The pointer is copied into the map because the message still needs it.
    auto [it, inserted] = Registry().emplace(objectTemplate->Name(), objectTemplate);
    if (!inserted)
        Logger::Write(LogLevel::Error, "[TemplateRegistry] a template named '" + objectTemplate->Name() +
                                           "' is registered already");
    return inserted;
}

bool TemplateRegistry::Remove(std::string_view name)
{
    auto found = Registry().find(name);
    if (found == Registry().end())
        return false;
    // Drops only the registry's share; a copy being built from the template can finish because its
    // holder keeps it alive.
    Registry().erase(found);
    return true;
}

// Tries the exact name, then the name with ".prefab", then the resolver, so "UIL_Shop" finds
// "UIL_Shop.prefab". The resolver gets the name as asked for, and its answer is not stored here,
// so it is asked again next time.
std::shared_ptr<ObjectTemplate> TemplateRegistry::Find(std::string_view name)
{
    if (name.empty())
        return nullptr;
    if (auto found = Registry().find(name); found != Registry().end())
        return found->second;
    if (auto found = Registry().find(std::string(name) + ".prefab"); found != Registry().end())
        return found->second;
    if (const Resolver& resolver = CurrentResolver())
        return resolver(name);
    return nullptr;
}

// Replaces the previous resolver; an empty one leaves Find with registered templates only.
void TemplateRegistry::SetResolver(Resolver resolver)
{
    CurrentResolver() = std::move(resolver);
}

SceneObject* TemplateRegistry::Instantiate(std::string_view name, SceneObject* parent,
                                           const InstantiateOptions& options)
{
    // This shared pointer keeps the template alive for the whole copy, even if the registry drops
    // it meanwhile.
    auto objectTemplate = Find(name);
    if (!objectTemplate)
    {
        Logger::Write(LogLevel::Error, "[TemplateRegistry] no template named '" + std::string(name) + "'");
        return nullptr;
    }
    return objectTemplate->Instantiate(parent, options);
}

// Forgets the resolver as well as the templates, so Find returns null until something is
// registered or a resolver is set.
void TemplateRegistry::Clear()
{
    Registry().clear();
    CurrentResolver() = nullptr;
}

} // namespace engine
