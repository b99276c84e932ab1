#include "engine/runtime/ObjectTemplate.h"

#include "engine/log/Log.h"
#include "engine/runtime/ComponentFactory.h"

#include <map>

namespace engine
{

namespace
{

// Deeper trees are refused rather than risking the stack on a corrupt or hostile file.
constexpr int kMaxDepth = 128;

class Parser
{
public:
    explicit Parser(const std::string& assetName) : _assetName(assetName) {}

    bool ParseNode(const nlohmann::json& json, const std::string& path, int depth, bool isRoot,
                   TemplateNode& node)
    {
        if (depth > kMaxDepth)
            return Fail(path, "the tree is nested deeper than " + std::to_string(kMaxDepth) + " levels");
        if (!json.is_object())
            return Fail(path, "an object node must be a JSON object");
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
            }
            else if (key == "tag")
            {
                if (!value.is_string())
                    return Fail(path + ".tag", "must be a string");
                node.tag = value.get<std::string>();
            }
            else if (key == "layer")
            {
                if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 31)
                    return Fail(path + ".layer", "must be an integer from 0 to 31");
                node.layer = value.get<int>();
            }
            else if (key == "position")
            {
                if (!ReadVector(value, 0.0f, node.position))
                    return Fail(path + ".position", "must be an array of 2 or 3 numbers");
            }
            else if (key == "scale")
            {
                if (!ReadVector(value, 1.0f, node.scale))
                    return Fail(path + ".scale", "must be an array of 2 or 3 numbers");
            }
            else if (key == "rotation")
            {
                if (value.is_number())
                    node.rotation = {0.0f, 0.0f, value.get<float>()};
                else if (!value.is_array() || value.size() != 3 || !ReadVector(value, 0.0f, node.rotation))
                    return Fail(path + ".rotation", "must be one number or an array of 3 numbers");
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
                    if (!ParseNode(value[i], path + ".children[" + std::to_string(i) + "]", depth + 1, false,
                                   child))
                        return false;
                    node.children.push_back(std::move(child));
                }
            }
            else
            {
                Logger::Write(LogLevel::Warning, "[ObjectTemplate] '" + _assetName + "': unknown key '" +
                                                     key + "' at " + path + " ignored");
            }
        }
        if (!json.contains("name"))
        {
            if (!isRoot)
                return Fail(path, "an object needs a \"name\"");
            node.name = StemOf(_assetName);
        }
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
        component.properties = json;
        return true;
    }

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

    static std::string StemOf(const std::string& assetName)
    {
        size_t slash = assetName.find_last_of("/\\");
        std::string file = slash == std::string::npos ? assetName : assetName.substr(slash + 1);
        size_t dot = file.find_last_of('.');
        return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
    }

    bool Fail(const std::string& path, const std::string& message)
    {
        Logger::Write(LogLevel::Error, "[ObjectTemplate] '" + _assetName + "': " + message + " at " + path);
        return false;
    }

    const std::string& _assetName;
};

void BuildChildren(const TemplateNode& node, SceneObject& object);

void Fill(const TemplateNode& node, SceneObject& object)
{
    object.SetTag(node.tag);
    object.SetLocalPosition(node.position);
    object.SetLocalEulerAngles(node.rotation);
    object.SetLocalScale(node.scale);
    for (const TemplateComponent& described : node.components)
    {
        std::unique_ptr<Component> component = ComponentFactory::Create(described.type);
        if (!component)
        {
            Logger::Write(LogLevel::Error, "[ObjectTemplate] unknown component type '" + described.type +
                                               "' on '" + object.Name() + "'; left out");
            continue;
        }
        component->SetEnabled(described.enabled);
        try
        {
            component->ReadProperties(described.properties);
        }
        catch (const std::exception& e)
        {
            Logger::Write(LogLevel::Error, "[ObjectTemplate] " + described.type + " on '" + object.Name() +
                                               "' could not read its properties: " + e.what());
        }
        catch (...)
        {
            Logger::Write(LogLevel::Error, "[ObjectTemplate] " + described.type + " on '" + object.Name() +
                                               "' could not read its properties");
        }
        object.AddComponent(std::move(component));
    }
    BuildChildren(node, object);
}

void BuildChildren(const TemplateNode& node, SceneObject& object)
{
    for (const TemplateNode& childNode : node.children)
    {
        SceneObject* child = SceneObject::Create(childNode.name, &object);
        child->SetActive(childNode.active);
        if (childNode.layer)
            child->SetLayer(*childNode.layer);
        Fill(childNode, *child);
    }
}

std::map<std::string, std::shared_ptr<ObjectTemplate>, std::less<>>& Registry()
{
    static std::map<std::string, std::shared_ptr<ObjectTemplate>, std::less<>> registry;
    return registry;
}

} // namespace

ObjectTemplate::ObjectTemplate(std::string assetName, TemplateNode root)
    : Asset(std::move(assetName)), _root(std::move(root))
{
}

SceneObject* ObjectTemplate::Instantiate(SceneObject* parent, const InstantiateOptions& options) const
{
    SceneObject* root = SceneObject::CreateStagedRoot(options.name.empty() ? _root.name : options.name);
    root->SetLayer(_root.layer.value_or(parent != nullptr ? parent->Layer() : 0));
    Fill(_root, *root);
    root->FinishCopy(parent, options.active.value_or(_root.active));
    return root;
}

std::shared_ptr<ObjectTemplate> ObjectTemplateFromJson(std::string assetName, const nlohmann::json& json)
{
    TemplateNode root;
    Parser parser(assetName);
    if (!parser.ParseNode(json, "root", 0, true, root))
        return nullptr;
    return std::make_shared<ObjectTemplate>(std::move(assetName), std::move(root));
}

std::shared_ptr<ObjectTemplate> ParseObjectTemplate(std::string assetName, std::string_view bytes)
{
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
    Registry().erase(found);
    return true;
}

std::shared_ptr<ObjectTemplate> TemplateRegistry::Find(std::string_view name)
{
    auto found = Registry().find(name);
    return found != Registry().end() ? found->second : nullptr;
}

SceneObject* TemplateRegistry::Instantiate(std::string_view name, SceneObject* parent,
                                           const InstantiateOptions& options)
{
    auto objectTemplate = Find(name);
    if (!objectTemplate)
    {
        Logger::Write(LogLevel::Error, "[TemplateRegistry] no template named '" + std::string(name) + "'");
        return nullptr;
    }
    return objectTemplate->Instantiate(parent, options);
}

void TemplateRegistry::Clear()
{
    Registry().clear();
}

} // namespace engine
