/*
 * Keeps an actor's state in its own fields and passes transforms and tint on through virtual
 * hooks, which by default write to the scene object or to a stored colour. A timed change captures
 * the current value, begins a tween in that property's slot and awaits it, while the instant
 * setters first stop or complete that slot's tween so the two do not compete. Text printers reveal
 * their message with a loop that wakes once a frame and turns elapsed game time into a fraction of
 * the text.
 */
#include "engine/vn/Actor.h"

#include "engine/runtime/Object.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace engine::vn
{

namespace
{

// t is not clamped, so an easing value beyond 0..1 goes past the end points: from 0 to 10, a t of
// 1.1 gives 11.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Code points of UTF-8 text (continuation bytes do not count).
size_t CodePoints(const std::string& text)
{
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

// Cuts just before the lead byte of the next code point, so a multi-byte character is not split.
// For "aéb" and a count of 2, lead bytes stand at 0, 1 and 3, and the cut at 3 keeps "aé". A count
// at or above the total returns the whole text.
std::string FirstCodePoints(const std::string& text, size_t count)
{
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
        {
            if (seen == count)
                return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

} // namespace

Actor::Actor(std::string id, ActorMetadata metadata, SceneObject* parent)
    : _id(std::move(id)), _metadata(std::move(metadata))
{
    _object = SceneObject::Create(_id, parent);
}

Actor::~Actor()
{
    // The tween steps capture a plain `this`, so they must stop before the fields they write go
    // away.
    _positionTween.Cancel();
    _rotationTween.Cancel();
    _scaleTween.Cancel();
    _tintTween.Cancel();
    _opacityTween.Cancel();
}

SceneObject* Actor::GameObject() const
{
    return _disposed ? nullptr : _object.Get();
}

void Actor::SetAppearance(const std::string& appearance)
{
    _appearance = appearance;
}

void Actor::SetVisible(bool visible)
{
    // A fade left running would overwrite the opacity set below on its next step.
    _opacityTween.Cancel();
    _visible = visible;
    _opacity = visible ? 1.0f : 0.0f;
}

void Actor::ApplyTransform()
{
    SetBehaviourPosition(_position);
    SetBehaviourRotation(_rotation);
    SetBehaviourScale(_scale);
}

void Actor::SetBehaviourPosition(const Vector3& position)
{
    if (SceneObject* object = GameObject())
        object->SetLocalPosition(position);
}

void Actor::SetBehaviourRotation(const Vector3& degrees)
{
    if (SceneObject* object = GameObject())
        object->SetLocalEulerAngles(degrees);
}

void Actor::SetBehaviourScale(const Vector3& scale)
{
    if (SceneObject* object = GameObject())
        object->SetLocalScale(scale);
}

Routine Actor::InitializeAsync()
{
    co_return;
}

void Actor::SetPosition(const Vector3& position)
{
    _positionTween.Cancel();
    _position = position;
    ApplyTransform();
}

void Actor::SetRotation(const Vector3& degrees)
{
    _rotationTween.Cancel();
    _rotation = degrees;
    ApplyTransform();
}

void Actor::SetScale(const Vector3& scale)
{
    _scaleTween.Cancel();
    _scale = scale;
    ApplyTransform();
}

void Actor::SetTintColor(const Color& color)
{
    // Completed before the new colour is written, so the old change's end colour cannot land on
    // top of it.
    _tintTween.CompleteRunning();
    _tint = color;
    SetBehaviourTintColor(color);
}

Routine Actor::ChangeAppearanceAsync(std::string appearance, double, Ease)
{
    SetAppearance(appearance);
    co_return;
}

Routine Actor::ChangeVisibilityAsync(bool visible, double duration, Ease ease)
{
    // Keeps the actor alive while the routine is suspended; the actor must already be owned by a
    // shared_ptr.
    auto self = shared_from_this();
    // Visibility reports the target from the start of the fade, while the opacity catches up.
    _visible = visible;
    // Starts from the opacity reached so far: a fade-in begun at 0.4 is at 0.7 when t is 0.5.
    const float from = _opacity;
    const float to = visible ? 1.0f : 0.0f;
    auto tween =
        _opacityTween.Begin([this, from, to](float t) { _opacity = from + (to - from) * t; }, duration, ease);
    co_await RunTween(tween);
}

Routine Actor::ChangePositionAsync(Vector3 position, double duration, Ease ease)
{
    auto self = shared_from_this();
    const Vector3 from = _position;
    auto tween = _positionTween.Begin(
        [this, from, position](float t)
        {
            // The stored position moves with the tween, so Position() returns the in-between value
            // during the change.
            _position = Lerp(from, position, t);
            ApplyTransform();
        },
        duration, ease);
    co_await RunTween(tween);
}

Routine Actor::ChangeRotationAsync(Vector3 degrees, double duration, Ease ease)
{
    auto self = shared_from_this();
    const Vector3 from = _rotation;
    auto tween = _rotationTween.Begin(
        [this, from, degrees](float t)
        {
            // Each angle is blended as a plain number: 350 to 10 degrees passes through 180, not
            // through 0.
            _rotation = Lerp(from, degrees, t);
            ApplyTransform();
        },
        duration, ease);
    co_await RunTween(tween);
}

Routine Actor::ChangeScaleAsync(Vector3 scale, double duration, Ease ease)
{
    auto self = shared_from_this();
    const Vector3 from = _scale;
    auto tween = _scaleTween.Begin(
        [this, from, scale](float t)
        {
            _scale = Lerp(from, scale, t);
            ApplyTransform();
        },
        duration, ease);
    co_await RunTween(tween);
}

Routine Actor::ChangeTintColorAsync(Color color, double duration, Ease ease)
{
    auto self = shared_from_this();
    _tintTween.CompleteRunning();
    _tint = color;
    // Read after the running change has completed, so the blend starts from that change's end
    // colour.
    const Color from = GetBehaviourTintColor();
    auto tween = _tintTween.Begin(
        [this, from, color](float t) { SetBehaviourTintColor(Color::Lerp(from, color, t)); }, duration, ease);
    co_await RunTween(tween);
}

void Actor::HoldResources(const void*, const std::string&) {}

void Actor::ReleaseResources(const void*, const std::string&) {}

void Actor::Dispose()
{
    if (_disposed)
        return;
    _positionTween.Cancel();
    _rotationTween.Cancel();
    _scaleTween.Cancel();
    _tintTween.Cancel();
    _opacityTween.Cancel();
    // Set before the destruction, so GameObject() is already null by then; the object is therefore
    // fetched from the reference directly.
    _disposed = true;
    if (SceneObject* object = _object.Get())
        Destroy(object);
}

Routine CharacterActor::ChangeLookDirectionAsync(LookDirection direction, double, Ease)
{
    SetLookDirection(direction);
    co_return;
}

std::string TextPrinterActor::RevealedText() const
{
    size_t total = CodePoints(_text);
    // The small addition keeps float rounding from losing a character when progress times total
    // lands just under a whole number.
    size_t shown = static_cast<size_t>(std::floor(_revealProgress * static_cast<float>(total) + 0.0001f));
    return FirstCodePoints(_text, shown);
}

Routine TextPrinterActor::RevealTextAsync(std::string text, std::string authorId, std::string authorName,
                                          double delay)
{
    auto self = shared_from_this();
    _text = std::move(text);
    _authorId = std::move(authorId);
    _authorName = std::move(authorName);
    const size_t total = CodePoints(_text);
    // Also keeps the divisions below from dividing by zero.
    if (delay <= 0.0 || total == 0)
    {
        _revealProgress = 1.0f;
        _revealing = false;
        co_return;
    }
    _revealProgress = 0.0f;
    _revealing = true;
    const double start = Time::GameTime();
    // A copy to compare against: once another text is set, this loop ends without touching the new
    // message's progress.
    const std::string revealing = _text;
    while (_revealing && !IsDisposed() && _text == revealing)
    {
        co_await NextFrame{};
        // Checked again after the wait, since a FinishReveal during it would otherwise have its
        // full progress overwritten.
        if (!_revealing || IsDisposed() || _text != revealing)
            break;
        // With a delay of 0.05, 0.5 seconds give 10 characters, which is a progress of 0.5 for a
        // text of 20.
        double shown = (Time::GameTime() - start) / delay;
        if (shown >= static_cast<double>(total))
        {
            _revealProgress = 1.0f;
            _revealing = false;
            break;
        }
        _revealProgress = static_cast<float>(shown / static_cast<double>(total));
    }
}

void TextPrinterActor::FinishReveal()
{
    // Shows everything now; the waiting reveal loop sees the cleared flag when it next resumes and
    // ends.
    _revealProgress = 1.0f;
    _revealing = false;
}

void TextPrinterActor::ResetText()
{
    _text.clear();
    _authorId.clear();
    _authorName.clear();
    _revealProgress = 1.0f;
    _revealing = false;
}

} // namespace engine::vn
