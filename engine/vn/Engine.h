#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/vn/Actor.h"
#include "engine/vn/Expression.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine
{
class SceneObject;
class Waitable;
} // namespace engine

namespace engine::vn
{

class IResourceProvider;

// Makes an actor of one implementation for an id with its metadata, under the parent.
using ActorFactory = std::function<std::shared_ptr<Actor>(
    const std::string& id, const ActorMetadata& metadata, SceneObject* parent)>;

// What the engine is made with. The game fills it at start-up (its actor implementations, its
// resource providers, the metadata of its actors); the engine's own plain printer is always
// there. Changes apply to the next initialisation.
struct EngineConfiguration
{
    // The stage's reference size in pixels and the pixels per world unit of its pictures: the
    // engine camera shows half the reference height in world units.
    Vector2 referenceResolution{1920.0f, 1080.0f};
    int referencePixelsPerUnit = 100;
    // How much faster game time runs while the player fast-forwards.
    double fastForwardTimeScale = 5.0;
    // Seconds of game time auto play waits after a printed message.
    double autoPlayDelay = 1.5;
    // Print speed 0..1; the reveal delay per character is maximum × (1 − speed).
    double maxRevealDelay = 0.06;
    double printSpeed = 0.5;
    std::string defaultPrinterId = "Dialogue";

    std::map<std::string, ActorFactory> actorFactories;
    std::map<std::string, std::shared_ptr<IResourceProvider>> resourceProviders;
    ActorMetadata characterDefaults;
    ActorMetadata backgroundDefaults;
    ActorMetadata printerDefaults;
    std::map<std::string, ActorMetadata> characters;
    std::map<std::string, ActorMetadata> backgrounds;
    std::map<std::string, ActorMetadata> printers;
    // Makes the story's custom UI, the object "UIContent" below the root, once every service is
    // there; without one (or when it gives null) the UI is an empty object.
    std::function<SceneObject*(SceneObject& root)> customUIFactory;

    // When set, initialisation fails with this message (tests of the callers' recovery).
    std::string initializationError;
};

// The root object's behaviour: it hosts the engine's own routines.
class EngineBehaviour final : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void Update() override;
};

// The visual-novel engine: one root object with its services as components, brought up by
// InitializeAsync and torn down by Destroy. Everything of the engine lives below the root, so a
// scene load that takes the root away takes the whole engine with it, and every handle to a
// service then reads as none. Main thread only.
class Engine
{
public:
    static EngineConfiguration& Configuration();
    // Back to the engine's defaults (the plain printer only).
    static void ResetConfiguration();

    // Brings the engine up: the root object and its services are made now and the engine
    // reports itself initialised at the next frame. The waitable is done then, or at once when
    // the engine already runs, or when initialisation fails (InitializationError says why).
    static std::shared_ptr<Waitable> InitializeAsync();
    static bool IsInitialized();
    static bool IsInitializing();
    // The message of the last failed initialisation; empty after a good one.
    static const std::string& InitializationError();
    // Stops the player, disposes every actor and destroys the root object (at the end of the
    // frame; the engine reads as down at once).
    static void Destroy();

    static SceneObject* RootObject();
    static EngineBehaviour* Behaviour();
    template <class T> static T* GetService()
    {
        SceneObject* root = RootObject();
        return root != nullptr ? FindService<T>(*root) : nullptr;
    }
    // Starts the routine on the engine's host; nothing (and an invalid handle) when down.
    static Routine Start(Routine routine);
    // Reads the custom variables; none for every name while the engine is down.
    static const Expression::Lookup& VariableLookup();

    // Called by the root's behaviour on its first update.
    static void MarkInitialized();

private:
    template <class T> static T* FindService(SceneObject& root);
};

} // namespace engine::vn

#include "engine/runtime/SceneObject.h"

template <class T> T* engine::vn::Engine::FindService(SceneObject& root)
{
    return root.GetComponent<T>();
}
