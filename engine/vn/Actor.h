#pragma once

#include "engine/anim/Ease.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Color.h"
#include "engine/vn/Tweening.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
}

namespace engine::vn
{

enum class LookDirection
{
    Center = 0,
    Left = 1,
    Right = 2,
};

// The per-actor configuration: which implementation makes the actor, how its pictures are laid
// out and found, and, for characters, how the speaker is highlighted and how it is named.
struct ActorMetadata
{
    // The name of the actor factory registered with the engine ("PlainTextPrinter", ...).
    std::string implementation;
    Vector2 pivot{0.5f, 0.5f};
    int pixelsPerUnit = 100;
    // The resource providers the actor's loader reads, by their registered names.
    std::vector<std::string> providerTypes;
    std::string pathPrefix;
    bool highlightWhenSpeaking = false;
    Color notSpeakingTint{0.5f, 0.5f, 0.5f, 1.0f};
    LookDirection bakedLookDirection = LookDirection::Left;
    // The name shown for the character as a speaker; the id when empty.
    std::string displayName;
    // Free settings of an implementation.
    std::map<std::string, std::string> extra;
};

// An actor of the stage: an id, a scene object named after it under the engine root, and its
// appearance, visibility, position, rotation (Euler degrees), scale and tint, each changed over
// a duration with an easing (the tint, position, rotation and scale by linear tweens on game
// time). Actors are made and disposed by their managers and held by shared_ptr, so a change
// still running when the actor goes finds it disposed and ends. Main thread only.
class Actor : public std::enable_shared_from_this<Actor>
{
public:
    Actor(std::string id, ActorMetadata metadata, SceneObject* parent);
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;
    virtual ~Actor();

    const std::string& Id() const { return _id; }
    const ActorMetadata& Metadata() const { return _metadata; }
    // Null once disposed.
    SceneObject* GameObject() const;
    bool IsDisposed() const { return _disposed; }
    // The kind shown by the stage listing ("SpriteCharacter", "PlainTextPrinter").
    virtual std::string KindName() const { return _metadata.implementation; }
    // The texture shown now, for the stage listing; empty when none.
    virtual std::string TextureName() const { return {}; }

    virtual const std::string& Appearance() const { return _appearance; }
    virtual void SetAppearance(const std::string& appearance);
    virtual bool IsVisible() const { return _visible; }
    virtual void SetVisible(bool visible);
    const Vector3& Position() const { return _position; }
    void SetPosition(const Vector3& position);
    const Vector3& Rotation() const { return _rotation; }
    void SetRotation(const Vector3& degrees);
    const Vector3& Scale() const { return _scale; }
    void SetScale(const Vector3& scale);
    // 0..1: how much of the actor shows; visibility changes fade it.
    virtual float Opacity() const { return _opacity; }
    const Color& TintColor() const { return _tint; }
    // Sets the tint at once, completing a tint change still running.
    void SetTintColor(const Color& color);

    // Each change ends when it has finished on screen; await it or start it on the engine host.
    virtual Routine ChangeAppearanceAsync(std::string appearance, double duration, Ease ease = Ease::Linear);
    virtual Routine ChangeVisibilityAsync(bool visible, double duration, Ease ease = Ease::Linear);
    Routine ChangePositionAsync(Vector3 position, double duration, Ease ease = Ease::Linear);
    Routine ChangeRotationAsync(Vector3 degrees, double duration, Ease ease = Ease::Linear);
    Routine ChangeScaleAsync(Vector3 scale, double duration, Ease ease = Ease::Linear);
    // Completes a tint change still running, stores the target and tweens what is shown to it.
    virtual Routine ChangeTintColorAsync(Color color, double duration, Ease ease = Ease::Linear);

    // Brings the actor up after it is made (its manager starts it on the engine host when it
    // adds the actor); the default has nothing to do.
    virtual Routine InitializeAsync();

    // Loads and holds the appearance's resources for the holder (preloading a script).
    virtual void HoldResources(const void* holder, const std::string& appearance);
    virtual void ReleaseResources(const void* holder, const std::string& appearance);
    // Ends every change and destroys the scene object.
    virtual void Dispose();

protected:
    // What the tint tween reads and writes at each step: the shown colour.
    virtual Color GetBehaviourTintColor() const { return _shownTint; }
    virtual void SetBehaviourTintColor(const Color& color) { _shownTint = color; }
    // Where the position, rotation and scale go: the scene object's local transform by default.
    virtual void SetBehaviourPosition(const Vector3& position);
    virtual void SetBehaviourRotation(const Vector3& degrees);
    virtual void SetBehaviourScale(const Vector3& scale);

    std::string _appearance;
    bool _visible = true;

private:
    void ApplyTransform();

    std::string _id;
    ActorMetadata _metadata;
    Ref<SceneObject> _object;
    bool _disposed = false;
    Vector3 _position;
    Vector3 _rotation;
    Vector3 _scale{1.0f, 1.0f, 1.0f};
    Color _tint = Color::White();
    Color _shownTint = Color::White();
    TweenSlot _positionTween;
    TweenSlot _rotationTween;
    TweenSlot _scaleTween;
    TweenSlot _tintTween;
    TweenSlot _opacityTween;
    float _opacity = 1.0f;
};

// A character: an actor that can face left, right or the viewer.
class CharacterActor : public Actor
{
public:
    using Actor::Actor;
    virtual LookDirection GetLookDirection() const { return _look; }
    virtual void SetLookDirection(LookDirection direction) { _look = direction; }
    virtual Routine ChangeLookDirectionAsync(LookDirection direction, double duration,
                                             Ease ease = Ease::Linear);

private:
    LookDirection _look = LookDirection::Center;
};

// A text printer: shows one message with its author, revealed character by character.
class TextPrinterActor : public Actor
{
public:
    using Actor::Actor;

    // The message as printed (markup kept).
    virtual std::string Text() const { return _text; }
    const std::string& AuthorId() const { return _authorId; }
    // The name shown for the author (the character's display name, else the id).
    const std::string& AuthorName() const { return _authorName; }
    // 0..1: the part of the text shown.
    virtual float RevealProgress() const { return _revealProgress; }
    bool IsRevealing() const { return _revealing; }
    // The characters shown now, without markup.
    virtual std::string RevealedText() const;
    // Seconds of game time per revealed character; the printer manager sets it from the print
    // speed on every printer.
    double PrintDelay() const { return _printDelay; }
    virtual void SetPrintDelay(double delay) { _printDelay = delay; }
    // Sets the message and reveals it, `delay` seconds of game time per character (0: at
    // once); ends when it is all shown or FinishReveal is called.
    virtual Routine RevealTextAsync(std::string text, std::string authorId, std::string authorName,
                                    double delay);
    virtual void FinishReveal();
    // Empties the printer.
    virtual void ResetText();

protected:
    std::string _text;
    std::string _authorId;
    std::string _authorName;
    float _revealProgress = 1.0f;
    bool _revealing = false;
    double _printDelay = 0.0;
};

} // namespace engine::vn
