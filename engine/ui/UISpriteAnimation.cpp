/*
 * Steps through a sorted list of sprite names and writes the current one into the UISprite on the
 * same object. RebuildFrames gathers the names, Update turns elapsed time into index steps, and
 * ShowFrame hands the name over. The list is a snapshot taken on enabling and when the prefix is
 * set, so a later change of atlas shows up only after one of these.
 */
#include "engine/ui/UISpriteAnimation.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UISprite.h"

#include <algorithm>

namespace engine::ui
{

// Frames, position, play state and onFinished are left at their defaults; the copy gathers its own
// frames when it is enabled.
UISpriteAnimation::UISpriteAnimation(const UISpriteAnimation& other)
    : Component(other), _prefix(other._prefix), _fps(other._fps), _loop(other._loop),
      _activeAtEnd(other._activeAtEnd), _returnToFirst(other._returnToFirst)
{
}

void UISpriteAnimation::RebuildFrames()
{
    _frames.clear();
    _index = 0;
    _delta = 0.0;
    auto* sprite = GetComponent<UISprite>();
    auto atlas = sprite != nullptr ? sprite->Atlas() : nullptr;
    if (atlas == nullptr)
        return;
    for (const UISpriteData& data : atlas->Sprites())
    {
        if (_prefix.empty() || data.name.starts_with(_prefix))
            _frames.push_back(data.name);
    }
    // The order is by character, so "walk_10" comes before "walk_2"; numbered names need leading
    // zeros to play in sequence.
    std::sort(_frames.begin(), _frames.end());
}

void UISpriteAnimation::ShowFrame()
{
    if (_frames.empty())
        return;
    // Shown every frame while playing: the name is copied only when the frame changes.
    auto* sprite = GetComponent<UISprite>();
    const std::string& frame = _frames[static_cast<size_t>(_index)];
    if (sprite != nullptr && sprite->SpriteName() != frame)
        sprite->SetSpriteName(frame);
}

void UISpriteAnimation::SetNamePrefix(std::string prefix)
{
    _prefix = std::move(prefix);
    RebuildFrames();
    _playing = true;
    ShowFrame();
}

void UISpriteAnimation::Play()
{
    _playing = true;
}

void UISpriteAnimation::ResetToBeginning()
{
    _playing = true;
    _index = 0;
    _delta = 0.0;
    ShowFrame();
}

void UISpriteAnimation::OnEnable()
{
    RebuildFrames();
    _playing = true;
    ShowFrame();
}

void UISpriteAnimation::Update()
{
    // With fewer than two frames nothing advances, so such a run never ends and onFinished is not
    // called.
    if (!_playing || _frames.size() < 2 || _fps <= 0)
        return;
    _delta += Time::DeltaTime();
    const double rate = 1.0 / static_cast<double>(_fps);
    // A slow frame may take several steps: at 4 fps, 0.6 s advances two frames and carries 0.1 s
    // over.
    while (_delta >= rate && _playing)
    {
        _delta -= rate;
        if (_index + 1 < static_cast<int>(_frames.size()))
        {
            ++_index;
            continue;
        }
        if (_loop)
        {
            _index = 0;
            continue;
        }
        // Reached one full step after the last frame came up, so that frame gets its whole time.
        _playing = false;
        if (_returnToFirst)
            _index = 0;
    }
    ShowFrame();
    if (!_playing)
    {
        // Called through a copy, so the listener may replace onFinished while it runs.
        if (auto finished = onFinished)
            finished();
        if (!_activeAtEnd && Owner() != nullptr)
            Owner()->SetActive(false);
    }
}

void UISpriteAnimation::ReadProperties(const engine::PropertyReader& read)
{
    read.String("prefix", _prefix);
    if (read.Int("fps", _fps) && _fps < 0)
        _fps = 0;
    read.Bool("loop", _loop);
    read.Bool("activeAtEnd", _activeAtEnd);
    read.Bool("returnToFirst", _returnToFirst);
}

} // namespace engine::ui
