#pragma once

#include "engine/anim/Ease.h"
#include "engine/runtime/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// A property of the object a keyframe track drives.
enum class KeyframeProperty
{
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotationZ, // degrees about the axis facing the viewer
    GroupAlpha, // the alpha of the canvas group on the object (nothing without one)
};

// One animated property: a keyed curve over the clip's time in seconds.
struct KeyframeTrack
{
    KeyframeProperty property = KeyframeProperty::PositionX;
    AnimationCurve curve;
};

struct KeyframeClip
{
    std::string name;
    float length = 1.0f; // seconds
    bool loop = false;
    std::vector<KeyframeTrack> tracks;
};

// The keyframe-clip player: named clips of local-transform tracks, played one at a time on the
// frame clock (scaled time) in the late-update pass. A clip that does not loop applies its last
// frame and stops at its end. Play of the clip already playing goes on where it is; Stop
// rewinds, leaving the object as the clip last set it. With PlayAutomatically the default clip
// starts each time the component is enabled. Main thread only.
class KeyframeAnimation final : public Component
{
public:
    // Adds or replaces the clip of that name; the first one added becomes the default.
    void AddClip(KeyframeClip clip);
    const KeyframeClip* Clip(std::string_view name) const;
    bool HasClip(std::string_view name) const { return Clip(name) != nullptr; }
    const std::string& DefaultClip() const { return _defaultClip; }
    void SetDefaultClip(std::string name) { _defaultClip = std::move(name); }
    bool PlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }

    // Plays the default clip, or the named one; false (logged) when there is no such clip.
    bool Play();
    bool Play(std::string_view clip);
    void Stop();
    bool IsPlaying() const { return !_playing.empty(); }
    bool IsPlaying(std::string_view clip) const { return !_playing.empty() && _playing == clip; }
    const std::string& PlayingClip() const { return _playing; }
    // Seconds into the playing clip.
    double ClipTime() const { return _time; }

    // How many times Play and Stop were asked (for tests).
    int PlayCount() const { return _playCount; }
    int StopCount() const { return _stopCount; }

    // "clips": [ { "name", "length", "loop", "tracks": [ { "property": "PositionX" ...,
    // "keys": [[t, v], ...] } ] } ], "defaultClip", "playAutomatically" (default true).
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KeyframeAnimation>(*this); }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply(const KeyframeClip& clip, float time);

    std::vector<KeyframeClip> _clips;
    std::string _defaultClip;
    bool _playAutomatically = true;
    std::string _playing;
    double _time = 0.0;
    long long _holdFrame = -1;
    int _playCount = 0;
    int _stopCount = 0;
};

} // namespace engine
