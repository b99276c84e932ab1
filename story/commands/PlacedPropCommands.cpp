/*
 * Places named templates in the scene as props and removes them again by name. MakeProp builds a
 * prop that is switched off, and the two placing commands then set its layer, position and scale
 * before switching it on. The stop command depends on what MakeProp sets up: it searches below the
 * engine's root for an object bearing the given name. Each command closes with a wait in whole
 * seconds, which is skipped when it gives up early with an error.
 */
#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/SceneObject.h"
#include "engine/vn/Command.h"
#include "engine/vn/Engine.h"
#include "engine/vn/StageProp.h"
#include "resources/QeResourceManager.h"
#include "story/commands/QeCommandWaits.h"
#include "story/commands/StageCommands.h"
#include "story/commands/StageSteps.h"

#include <algorithm>
#include <string>

namespace Quillmere::Commands
{

namespace
{

using engine::vn::Engine;
using PositionList = std::vector<std::optional<double>>;

// An axis beyond the end of the list, or present but unset, counts as 1. The length is tested
// before the entry is read: {2, unset} gives 2 for axis 0 and 1 for axis 1, and an empty list
// gives 1 for both.
float ScaleAxis(const PositionList& scale, size_t axis)
{
    return axis < scale.size() && scale[axis] ? static_cast<float>(*scale[axis]) : 1.0f;
}

// An instance of the template, switched off, named `name` and hung below the engine's root; null
// (logged with `prefix`) when the engine is down or there is no such template.
engine::SceneObject* MakeProp(const std::string& name, const std::string& prefix)
{
    // Checked before the template is instantiated, so a missing root does not leave a stray
    // instance behind.
    engine::SceneObject* root = Engine::RootObject();
    if (root == nullptr)
    {
        QeLogger::LogError(prefix + " root is Null");
        return nullptr;
    }
    engine::SceneObject* prop = QeResourceManager::Instance().LoadInstantiate<engine::SceneObject>(name);
    if (prop == nullptr)
    {
        QeLogger::LogError(prefix + " go is Null");
        return nullptr;
    }
    // Stays off until the caller has finished placing it, so it is not shown at the template's own
    // position or scale. The caller must switch it on.
    prop->SetActive(false);
    // The instance takes the template's name, which is what stopCustomEffect later looks for.
    prop->SetName(name);
    prop->SetParent(root, false);
    // A template may bring its own StageProp; one is added just when it has none, so the prop does
    // not end up with two.
    if (prop->GetComponent<engine::vn::StageProp>() == nullptr)
        prop->AddComponent<engine::vn::StageProp>();
    return prop;
}

// An axis the list leaves out is world 0, the centre of the view, for effects and templates alike.
engine::Vector3 WorldOf(const PositionList& scenePosition)
{
    // Only x and y come from the list; a third entry is ignored and z is 0.
    return {WorldAxisOf(scenePosition, 0), WorldAxisOf(scenePosition, 1), 0.0f};
}

class QePlayCustomEffect final : public engine::vn::Command
{
public:
    engine::vn::TextParameter effectName{this, "effectName", "", true};
    engine::vn::OptionalNumberListParameter scale{this, "scale", "scale", false};
    engine::vn::OptionalNumberListParameter ScenePosition{this, "ScenePosition", "pos", false};
    engine::vn::NumberParameter delay{this, "delay", "delay", false, 0.0};

    // The qualified name is needed: inside the class the member hides the namespace function of
    // the same name, and an unqualified call with an argument would not compile.
    int GetMilSecondsDelay() const { return Quillmere::Commands::GetMilSecondsDelay(delay.Get()); }

    engine::Routine ExecuteAsync() override
    {
        const std::string name = effectName.Get();
        if (name.empty())
        {
            QeLogger::LogError("[QeCustomEffect.ExecuteAsync] effectName is Null or Empty");
            co_return;
        }
        engine::SceneObject* prop = MakeProp(name, "[QeCustomEffect.ExecuteAsync]");
        if (prop == nullptr)
            co_return;
        prop->SetLayerRecursively(0);
        // Set after MakeProp has hung the prop below the root, so the position applies to its
        // final place in the hierarchy.
        prop->SetPosition(WorldOf(ScenePosition.Get()));
        // Only the "Effect" object is scaled; a template without one keeps its scale.
        if (engine::SceneObject* effect = QeObjectFinder::FindChild(prop, "Effect"))
            effect->SetLocalScale({ScaleAxis(scale.Get(), 0), ScaleAxis(scale.Get(), 1), 0.0f});
        // The last step of the set-up, once layer, position and scale are in place.
        prop->SetActive(true);
        // This holds up the command, not the prop, which stays in the scene after the wait until
        // something removes it.
        co_await WaitWholeSeconds(delay.Get());
    }
};

// Works like QePlayCustomEffect except for the scale, which goes on the prop itself and so reaches
// everything below it, with no "Effect" child needed.
class QeCustomTemplatesCommand final : public engine::vn::Command
{
public:
    engine::vn::TextParameter templateName{this, "templateName", "", true};
    engine::vn::OptionalNumberListParameter scale{this, "scale", "scale", false};
    engine::vn::OptionalNumberListParameter ScenePosition{this, "ScenePosition", "pos", false};
    engine::vn::NumberParameter delay{this, "delay", "delay", false, 0.0};

    int GetMilSecondsDelay() const { return Quillmere::Commands::GetMilSecondsDelay(delay.Get()); }

    engine::Routine ExecuteAsync() override
    {
        const std::string name = templateName.Get();
        if (name.empty())
        {
            QeLogger::LogError("[QeCustomTemplatesCommand.ExecuteAsync] prefabs is Null or Empty");
            co_return;
        }
        engine::SceneObject* prop = MakeProp(name, "[QeCustomTemplatesCommand.ExecuteAsync]");
        if (prop == nullptr)
            co_return;
        SetLayer(*prop);
        SetPosition(*prop);
        SetScale(*prop);
        prop->SetActive(true);
        co_await WaitWholeSeconds(delay.Get());
    }

private:
    static void SetLayer(engine::SceneObject& prop) { prop.SetLayerRecursively(0); }
    void SetPosition(engine::SceneObject& prop) const { prop.SetPosition(WorldOf(ScenePosition.Get())); }
    void SetScale(engine::SceneObject& prop) const
    {
        // The scale replaces the template's own even when the parameter is left out, in which case
        // x and y become 1.
        prop.SetLocalScale({ScaleAxis(scale.Get(), 0), ScaleAxis(scale.Get(), 1), 0.0f});
    }
};

class QeStopCustomEffect final : public engine::vn::Command
{
public:
    engine::vn::TextParameter effectName{this, "effectName", "effect", true};
    engine::vn::NumberParameter delay{this, "delay", "delay", false, 0.0};

    int GetMilSecondsDelay() const { return Quillmere::Commands::GetMilSecondsDelay(delay.Get()); }

    engine::Routine ExecuteAsync() override
    {
        const std::string name = effectName.Get();
        if (name.empty())
        {
            QeLogger::LogError("[QeStopCustomEffect.ExecuteAsync] effectName is Null or Empty");
            co_return;
        }
        // The first prop of that name that is not already on its way out: two stops in one frame
        // take two props, as they would a frame apart.
        std::vector<engine::SceneObject*> named;
        // Several props may share a name, since each play makes a new instance, so all matches are
        // gathered and one is chosen from them.
        QeObjectFinder::FindChilds(Engine::RootObject(), name, named);
        auto found = std::find_if(named.begin(), named.end(),
                                  [](const engine::SceneObject* object) { return !object->IsDestroying(); });
        // True both when nothing has that name and when every match is already being destroyed.
        if (found == named.end())
        {
            QeLogger::LogError("[QeStopCustomEffect.ExecuteAsync] releaseObject is Null");
            co_return;
        }
        (*found)->SetActive(true);
        // Removes one prop per command; others of the same name stay until they are stopped in
        // turn.
        engine::Destroy(*found, 0.0);
        co_await WaitWholeSeconds(delay.Get());
    }
};

} // namespace

// The second argument is a separate name from the class name: QeCustomTemplatesCommand, for one,
// goes with "prefabs".
void RegisterPlacedPropCommands(engine::vn::CommandRegistry& registry)
{
    registry.Register<QePlayCustomEffect>("QePlayCustomEffect", "playCustomEffect");
    registry.Register<QeCustomTemplatesCommand>("QeCustomTemplatesCommand", "prefabs");
    registry.Register<QeStopCustomEffect>("QeStopCustomEffect", "stopCustomEffect");
}

} // namespace Quillmere::Commands
