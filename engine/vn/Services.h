#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Subscription.h"
#include "engine/vn/Actor.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Camera;
class ObjectTemplate;
} // namespace engine

namespace engine::vn
{

class Script;
struct EngineConfiguration;

// A list of listeners called in the order they were added.
template <class... Args> class ListenerList
{
public:
    int Add(std::function<void(Args...)> listener)
    {
        _listeners.emplace_back(++_nextId, std::move(listener));
        return _nextId;
    }
    void Remove(int id)
    {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void Raise(Args... args) const
    {
        auto snapshot = _listeners;
        for (const auto& [id, listener] : snapshot)
            listener(args...);
    }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> _listeners;
    int _nextId = 0;
};

// Plays one script at a time, line by line: each line's command runs on this component, and the
// player goes on when a command started with "Wait" ends (at once when "Wait" is false). A
// printed message waits for the continue input unless auto play or fast-forward is on.
class ScriptPlayer final : public Component
{
public:
    // Preloads the script's resources and plays it from the line (and the inline index within
    // it, 0 for every line of our scripts).
    void PreloadAndPlay(std::shared_ptr<Script> script, int lineIndex = 0, int inlineIndex = 0);
    // Plays the current script from the line; nothing without one.
    void Play(int lineIndex = 0);
    // Stops playing; the script stays loaded. Commands still running go on by themselves.
    void Stop();
    bool IsPlaying() const { return _playing; }
    const std::shared_ptr<Script>& PlayedScript() const { return _script; }
    std::string PlayedScriptName() const;
    // The index of the line played last; -1 before the first.
    int PlayedIndex() const { return _playedIndex; }

    // The continue input: finishes a message still being revealed, else goes on after one.
    void Continue();
    bool IsWaitingForInput() const { return _waitingForInput; }
    void SetWaitingForInput(bool waiting);
    ListenerList<bool> onWaitingForInput;

    bool IsAutoPlayActive() const { return _autoPlay; }
    void SetAutoPlay(bool active);
    ListenerList<bool> onAutoPlayChanged;

    // Fast-forward: game time runs faster by the configured scale and messages wait for no
    // input. Turning it off puts the time scale back to 1.
    bool IsFastForward() const { return _fastForward; }
    void SetFastForward(bool active);

    ListenerList<> onPlayFinished;

    // Which generation of play a running line belongs to; a stop or a new play changes it.
    uint64_t Generation() const { return _generation; }
    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void OnDestroy() override;

private:
    Routine PlayLoop(uint64_t generation);

    std::shared_ptr<Script> _script;
    int _playedIndex = -1;
    int _nextIndex = 0;
    bool _playing = false;
    bool _waitingForInput = false;
    bool _autoPlay = false;
    bool _fastForward = false;
    uint64_t _generation = 0;
    Routine _loop;
};

// Script variables, by name (letter case counts). Local variables belong to the story being
// played and are reset before each; global ones stay while the engine runs.
class CustomVariableManager final : public Component
{
public:
    void SetVariableValue(const std::string& name, const std::string& value);
    void SetGlobalVariableValue(const std::string& name, const std::string& value);
    std::optional<std::string> GetVariableValue(std::string_view name) const;
    void ResetLocalVariables();
    std::unique_ptr<Component> Clone() const override { return nullptr; }

private:
    std::map<std::string, std::string, std::less<>> _local;
    std::map<std::string, std::string, std::less<>> _global;
};

// The actors of one kind, in the order they were made, with their metadata by id.
class ActorManager : public Component
{
public:
    // The actor of that id, made by the factory its metadata names when missing (null, logged,
    // when there is no such factory).
    Actor* GetOrAddActor(const std::string& id);
    Actor* AddActor(const std::string& id);
    // The actor of that id (letter case counts), or null.
    Actor* GetActor(std::string_view id) const;
    bool ActorExists(std::string_view id) const { return GetActor(id) != nullptr; }
    std::vector<Actor*> GetAllActors() const;
    std::shared_ptr<Actor> GetActorShared(std::string_view id) const;
    void RemoveActor(std::string_view id);
    void RemoveAllActors();
    ActorMetadata GetActorMetadata(const std::string& id) const;

    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void OnDestroy() override { RemoveAllActors(); }
    // Called once a new actor is made and listed, before its initialisation starts.
    virtual void OnActorAdded(Actor& actor) { (void)actor; }
    virtual const std::map<std::string, ActorMetadata>& MetadataMap() const = 0;
    virtual const ActorMetadata& DefaultMetadata() const = 0;

private:
    std::vector<std::shared_ptr<Actor>> _actors;
};

class CharacterManager final : public ActorManager
{
public:
    // The name shown for the character as a speaker: one set here, else the metadata's, else
    // the id.
    std::string GetDisplayName(const std::string& id) const;
    void SetDisplayName(const std::string& id, std::string name) { _displayNames[id] = std::move(name); }

protected:
    const std::map<std::string, ActorMetadata>& MetadataMap() const override;
    const ActorMetadata& DefaultMetadata() const override;

private:
    std::map<std::string, std::string> _displayNames;
};

class BackgroundManager final : public ActorManager
{
protected:
    const std::map<std::string, ActorMetadata>& MetadataMap() const override;
    const ActorMetadata& DefaultMetadata() const override;
};

class TextPrinterManager final : public ActorManager
{
public:
    // 0..1; values outside are clamped. Every printer's reveal delay follows it.
    double PrintSpeed() const { return _printSpeed; }
    void SetPrintSpeed(double speed);
    double MaxRevealDelay() const;
    // Seconds per character at the current speed.
    double BaseRevealDelay() const;
    const std::string& DefaultPrinterId() const;
    TextPrinterActor* GetDefaultPrinter();

protected:
    void Awake() override;
    // A new printer takes the reveal delay of the current speed.
    void OnActorAdded(Actor& actor) override;
    const std::map<std::string, ActorMetadata>& MetadataMap() const override;
    const ActorMetadata& DefaultMetadata() const override;

private:
    double _printSpeed = 0.5;
};

// The printed messages of the story, oldest first.
class Backlog final : public Component
{
public:
    struct Message
    {
        std::string authorId;
        std::string authorName;
        std::string text;
    };
    void AddMessage(Message message)
    {
        _messages.push_back(std::move(message));
        onMessageAdded.Raise(_messages.back());
    }
    // Adds the text to the last message (a line that goes on in the same box); a first message
    // when there is none.
    void AppendToLastMessage(const std::string& text);
    const std::vector<Message>& Messages() const { return _messages; }
    void Clear()
    {
        _messages.clear();
        onCleared.Raise();
    }
    // Raised after the change, with the message as it now stands.
    ListenerList<const Message&> onMessageAdded;
    ListenerList<const Message&> onMessageAppended;
    ListenerList<> onCleared;
    bool IsShown() const { return _shown; }
    void SetShown(bool shown) { _shown = shown; }
    std::unique_ptr<Component> Clone() const override { return nullptr; }

private:
    std::vector<Message> _messages;
    bool _shown = false;
};

// The engine's main camera (orthographic, half the reference height in world units, marked as
// the scene's main camera) and its UI camera.
class CameraManager final : public Component
{
public:
    Camera* MainCamera() const;
    Camera* UICamera() const;
    // Tags the engine camera as the scene's main camera.
    void MarkAsMainCamera();
    float ReferenceOrthographicSize() const;
    // The width and height of the area the engine camera shows, in world units: the reference
    // resolution over the pixels per unit. Scene positions are percent of it.
    Vector2 ReferenceSize() const;
    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void Awake() override;

private:
    Ref<Camera> _main;
    Ref<Camera> _ui;
};

// Named inputs: "ReturnBack" on Escape, "Continue" on a tap, Return or Space. A listener of an
// input runs when it starts; Activate starts it from code (a tap on the printer's continue
// object).
class InputManager final : public Component
{
public:
    static constexpr const char* kReturnBack = "ReturnBack";
    static constexpr const char* kContinue = "Continue";

    int AddListener(const std::string& input, std::function<void()> listener);
    void RemoveListener(const std::string& input, int id);
    void Activate(const std::string& input);
    // A canvas object whose click starts the continue input (a printer panel's box): it gets a
    // canvas button when it has none. Removing it ends that.
    void AddContinueTrigger(SceneObject* trigger);
    void RemoveContinueTrigger(SceneObject* trigger);
    bool IsProcessingInput() const { return _processing; }
    void SetProcessingInput(bool processing) { _processing = processing; }
    std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
    void Update() override;

private:
    std::map<std::string, ListenerList<>> _inputs;
    bool _processing = true;
    std::vector<std::pair<Ref<SceneObject>, Subscription>> _continueTriggers;
};

// Custom UI of the story: objects placed under "UIContent" below the engine root. The templates
// the configuration lists (EngineConfiguration::uiTemplates) are made there when the engine
// comes up.
class UIManager final : public Component
{
public:
    SceneObject* Content();
    void AddUI(SceneObject* ui);
    template <class T> T* GetUI()
    {
        SceneObject* content = Content();
        return content != nullptr ? content->GetComponentInChildren<T>(true) : nullptr;
    }
    // Makes the named template as a managed UI under the content and gives it; null (logged)
    // when there is no such template.
    SceneObject* InstantiateUI(const std::string& templateName, SceneObject* parent = nullptr);
    // The same for a template in hand; never null for a template.
    SceneObject* InstantiateUI(const ObjectTemplate& uiTemplate, SceneObject* parent = nullptr);
    std::unique_ptr<Component> Clone() const override { return nullptr; }
};

// Resets the engine's state before a script plays: stops the player, disposes every actor,
// empties the printers and the backlog, turns auto play and fast-forward off. Variables stay.
class StateManager final : public Component
{
public:
    // Resets now, then runs the extra work at the next frame; the routine ends when both are
    // done.
    Routine ResetStateAsync(std::function<void()> afterReset = nullptr);
    void ResetState();
    std::unique_ptr<Component> Clone() const override { return nullptr; }
};

} // namespace engine::vn
