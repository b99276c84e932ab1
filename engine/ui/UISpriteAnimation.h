#pragma once

#include "engine/runtime/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui
{

// Plays the sprites of the own sprite's atlas whose names start with a prefix, in name order,
// at a frame rate (game time). At the end of a non-looping run it stops on the last frame, or
// returns to the first (ReturnToFirstAtEnd); with ActiveAtEnd false the object is then
// deactivated; onFinished is called either way. Main thread only.
class UISpriteAnimation : public Component
{
public:
    UISpriteAnimation() = default;
    UISpriteAnimation(const UISpriteAnimation& other);

    const std::string& NamePrefix() const { return _prefix; }
    // Collects the frames anew and restarts.
    void SetNamePrefix(std::string prefix);
    int FramesPerSecond() const { return _fps; }
    void SetFramesPerSecond(int fps) { _fps = fps < 0 ? 0 : fps; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool ActiveAtEnd() const { return _activeAtEnd; }
    void SetActiveAtEnd(bool active) { _activeAtEnd = active; }
    bool ReturnToFirstAtEnd() const { return _returnToFirst; }
    void SetReturnToFirstAtEnd(bool value) { _returnToFirst = value; }

    bool IsPlaying() const { return _playing; }
    int FrameIndex() const { return _index; }
    const std::vector<std::string>& Frames() const { return _frames; }
    void Play();
    void Pause() { _playing = false; }
    // Back to the first frame, playing.
    void ResetToBeginning();

    std::function<void()> onFinished;

    // Reads "prefix", "fps", "loop", "activeAtEnd", "returnToFirst".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UISpriteAnimation>(*this); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void RebuildFrames();
    void ShowFrame();

    std::string _prefix;
    int _fps = 30;
    bool _loop = true;
    bool _activeAtEnd = true;
    bool _returnToFirst = false;
    std::vector<std::string> _frames;
    int _index = 0;
    double _delta = 0.0;
    bool _playing = true;
};

} // namespace engine::ui
