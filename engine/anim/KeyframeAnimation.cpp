/*
 * Loads keyframe clips from JSON and plays one at a time by writing curve values onto the owner's
 * transform or canvas group. ReadProperties passes each entry through ReadClip and AddClip; Play
 * then poses the first frame, and LateUpdate advances _time and calls Apply with it. The current
 * clip is remembered by name in _playing, where an empty string means nothing plays, so a clip
 * replaced during playback takes effect at the next late update.
 */
#include "engine/anim/KeyframeAnimation.h"

#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine
{

namespace
{

// The names a track's "property" may use, matched with exact case. A new KeyframeProperty needs an
// entry here to be loadable and a case in Apply to have an effect.
constexpr std::pair<std::string_view, KeyframeProperty> kProperties[] = {
    {"PositionX", KeyframeProperty::PositionX}, {"PositionY", KeyframeProperty::PositionY},
    {"PositionZ", KeyframeProperty::PositionZ}, {"ScaleX", KeyframeProperty::ScaleX},
    {"ScaleY", KeyframeProperty::ScaleY},       {"ScaleZ", KeyframeProperty::ScaleZ},
    {"RotationZ", KeyframeProperty::RotationZ}, {"GroupAlpha", KeyframeProperty::GroupAlpha},
};

// Fills the clip as it goes, so after a false return it may be half filled and the caller must
// drop it. Absent keys keep the KeyframeClip defaults: one second, no loop, no tracks.
bool ReadClip(const nlohmann::json& json, KeyframeClip& clip, std::string& error)
{
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string())
    {
        error = "a clip is an object with a \"name\"";
        return false;
    }
    clip.name = json["name"].get<std::string>();
    if (json.contains("length"))
    {
        // Zero is accepted: such a clip applies its frame at time 0 and ends at its first late
        // update, even with "loop" set.
        if (!json["length"].is_number() || json["length"].get<float>() < 0.0f)
        {
            error = "clip '" + clip.name + "': \"length\" must be seconds";
            return false;
        }
        clip.length = json["length"].get<float>();
    }
    if (json.contains("loop"))
    {
        if (!json["loop"].is_boolean())
        {
            error = "clip '" + clip.name + "': \"loop\" must be true or false";
            return false;
        }
        clip.loop = json["loop"].get<bool>();
    }
    // A clip without tracks is valid; it plays for its length and moves nothing.
    if (!json.contains("tracks"))
        return true;
    if (!json["tracks"].is_array())
    {
        error = "clip '" + clip.name + "': \"tracks\" must be a list";
        return false;
    }
    for (const auto& item : json["tracks"])
    {
        if (!item.is_object() || !item.contains("property") || !item["property"].is_string())
        {
            error = "clip '" + clip.name + "': a track is an object with a \"property\" and \"keys\"";
            return false;
        }
        KeyframeTrack track;
        std::string property = item["property"].get<std::string>();
        bool known = false;
        for (const auto& [name, value] : kProperties)
        {
            if (name == property)
            {
                track.property = value;
                known = true;
            }
        }
        if (!known)
        {
            error = "clip '" + clip.name + "': unknown property '" + property + "'";
            return false;
        }
        std::string curveError;
        // The whole track object goes to the curve parser, which picks out its "keys", so the
        // other members of the track sit beside them.
        if (!AnimationCurve::FromJson(item, track.curve, curveError))
        {
            error = "clip '" + clip.name + "': " + curveError;
            return false;
        }
        clip.tracks.push_back(std::move(track));
    }
    return true;
}

} // namespace

// The default name is taken before the clip is moved from. Replacing a clip keeps its place in the
// list.
void KeyframeAnimation::AddClip(KeyframeClip clip)
{
    if (_defaultClip.empty())
        _defaultClip = clip.name;
    for (KeyframeClip& existing : _clips)
    {
        if (existing.name == clip.name)
        {
            existing = std::move(clip);
            return;
        }
    }
    _clips.push_back(std::move(clip));
}

// The pointer leads into _clips, so a later AddClip may invalidate it; use it at once and don't
// store it.
const KeyframeClip* KeyframeAnimation::Clip(std::string_view name) const
{
    for (const KeyframeClip& clip : _clips)
    {
        if (clip.name == name)
            return &clip;
    }
    return nullptr;
}

bool KeyframeAnimation::Play()
{
    return Play(_defaultClip);
}

bool KeyframeAnimation::Play(std::string_view name)
{
    // Counts requests, including those that fail or find the clip already playing.
    ++_playCount;
    const KeyframeClip* clip = Clip(name);
    // An unknown name leaves the clip that is playing untouched.
    if (clip == nullptr)
    {
        Logger::Write(LogLevel::Warning,
                      "[KeyframeAnimation] '" + Name() + "' has no clip '" + std::string(name) + "'");
        return false;
    }
    if (_playing == name)
        return true;
    _playing = clip->name;
    _time = 0.0;
    // Holds the clock for the rest of this frame. A clip played in frame 10 shows time 0 there,
    // and frame 11 adds the first delta; without this, a LateUpdate later in frame 10 would
    // already move it on.
    _holdFrame = Time::FrameCount();
    Apply(*clip, 0.0f);
    return true;
}

void KeyframeAnimation::Stop()
{
    ++_stopCount;
    _playing.clear();
    _time = 0.0;
}

// Each track reads the position and scale afresh, so a PositionY track keeps the x a PositionX
// track has just written. When two tracks drive the same property, the later one wins.
void KeyframeAnimation::Apply(const KeyframeClip& clip, float time)
{
    SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    for (const KeyframeTrack& track : clip.tracks)
    {
        float value = track.curve.Evaluate(time);
        Vector3 position = owner->LocalPosition();
        Vector3 scale = owner->LocalScale();
        switch (track.property)
        {
        case KeyframeProperty::PositionX:
            position.x = value;
            break;
        case KeyframeProperty::PositionY:
            position.y = value;
            break;
        case KeyframeProperty::PositionZ:
            position.z = value;
            break;
        case KeyframeProperty::ScaleX:
            scale.x = value;
            break;
        case KeyframeProperty::ScaleY:
            scale.y = value;
            break;
        case KeyframeProperty::ScaleZ:
            scale.z = value;
            break;
        case KeyframeProperty::RotationZ:
        {
            Vector3 euler = owner->LocalEulerAngles();
            owner->SetLocalEulerAngles({euler.x, euler.y, value});
            // Goes on to the next track, skipping the position and scale writes below, which this
            // property doesn't need.
            continue;
        }
        case KeyframeProperty::GroupAlpha:
            if (auto* group = owner->GetComponent<ui::canvas::CanvasGroup>())
                group->SetAlpha(value);
            continue;
        }
        owner->SetLocalPosition(position);
        owner->SetLocalScale(scale);
    }
}

// Playback doesn't resume across a disable. Clearing _playing first also makes Play start the clip
// from 0 instead of returning early because it is already playing.
void KeyframeAnimation::OnEnable()
{
    _playing.clear();
    _time = 0.0;
    if (_playAutomatically && !_defaultClip.empty())
        (void)Play();
}

void KeyframeAnimation::LateUpdate()
{
    if (_playing.empty() || _holdFrame == Time::FrameCount())
        return;
    const KeyframeClip* clip = Clip(_playing);
    if (clip == nullptr)
    {
        _playing.clear();
        return;
    }
    _time += Time::DeltaTime();
    // Wraps the time for sampling: with length 2 and _time 4.5 the curves are read at 0.5, while
    // _time itself keeps the running total. The length test keeps fmod from dividing by zero.
    if (clip->loop && clip->length > 0.0f)
    {
        Apply(*clip, static_cast<float>(std::fmod(_time, static_cast<double>(clip->length))));
        return;
    }
    // A step past the end is pulled back to it, so with length 1 and _time 1.02 the last pose is
    // exactly the one at 1. _playing is then cleared, so another Play starts over.
    if (_time >= clip->length)
    {
        Apply(*clip, clip->length);
        _playing.clear();
        _time = 0.0;
        return;
    }
    Apply(*clip, static_cast<float>(_time));
}

void KeyframeAnimation::ReadProperties(const PropertyReader& reader)
{
    reader.Bool("playAutomatically", _playAutomatically);
    if (const nlohmann::json* clips = reader.Raw("clips"))
    {
        if (!clips->is_array())
            reader.Bad("clips", "must be a list of clips");
        else
        {
            for (const auto& item : *clips)
            {
                KeyframeClip clip;
                std::string error;
                // One bad clip doesn't stop the rest from loading. A later clip with the same name
                // replaces the earlier one.
                if (ReadClip(item, clip, error))
                    AddClip(std::move(clip));
                else
                    reader.Warn("clips", "holds a bad clip (" + error + "), which is left out");
            }
        }
    }
    // An explicit name overrides the default AddClip took from the first clip. It isn't checked
    // here; a name without a clip shows up as the warning from Play.
    reader.String("defaultClip", _defaultClip);
}

} // namespace engine
