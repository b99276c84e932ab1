/*
 * Declares the job classes that the root method table lists for sound, pictures, the door and
 * talk. Each class names itself through GetID, says through IsBlockMethod whether it blocks, and
 * acts in Start. Classes built on TimedMethod share one deadline and its test, and override Update
 * only where they work frame by frame or may end early. The three talk classes instead wait on the
 * state of a widget, which they reach through a handle shared by all instances of the class.
 */
#pragma once

#include "engine/runtime/Ref.h"
#include "scenario/ScenarioMethod.h"

#include <string>

class DoorAnimationManager;
class ScreenCapture;

namespace ScenarioUI
{
class ChoiceUI;
class ConversationUI;
class DialogueUI;
} // namespace ScenarioUI

// The methods that put a scenario on screen: music and sounds, the pool's pictures and their
// fades, moves, turns, resizes, tints and noise, the shake of the scenario layer, the match door,
// and the speech, conversation and choice widgets. Times are on the game clock; a timed method
// ends at the first advance at which the clock has reached its start plus ms / 1000.
namespace Scenario::ScenarioMethods
{

// A method that ends after its "ms".
class TimedMethod : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    bool IsBlockMethod() const override { return false; }
    // Compares the clock with endTime and nothing else, so overriding classes call it first to
    // learn whether time is up.
    bool Update(JobContext& context) override;

protected:
    // Start of a derived class must call this, or endTime stays 0 and the job counts as finished
    // at once.
    void StartTimer(const JobContext& context);
    double endTime = 0.0;
};

// src is either "Map_" plus a field type or, without any '_', the name of a lobby track.
class Bgm : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "bgm"; }
    bool IsBlockMethod() const override { return false; }
    void Start(JobContext& context) override;
};

class BgmOff : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "bgmOff"; }
    bool IsBlockMethod() const override { return false; }
    void Start(JobContext& context) override;
};

class Se : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "se"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
};

// Puts a picture on a pooled widget and fades it in. Update is overridden because a "Screen"
// picture appears without a fade.
class Img : public TimedMethod
{
public:
    explicit Img(ScenarioManager& manager);
    std::string_view GetID() const override { return "img"; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;
    void Release() override;

private:
    engine::Ref<ScreenCapture> capture;
    // Set by Start for a "Screen" picture; it makes Update ignore the deadline.
    bool atOnce = false;
};

class ImgAlpha : public TimedMethod
{
public:
    using TimedMethod::TimedMethod;
    std::string_view GetID() const override { return "imgAlpha"; }
    void Start(JobContext& context) override;
};

class ImgColor : public TimedMethod
{
public:
    using TimedMethod::TimedMethod;
    std::string_view GetID() const override { return "imgColor"; }
    void Start(JobContext& context) override;
};

class ImgMove : public TimedMethod
{
public:
    using TimedMethod::TimedMethod;
    std::string_view GetID() const override { return "imgMove"; }
    void Start(JobContext& context) override;
};

class ImgRotate : public TimedMethod
{
public:
    using TimedMethod::TimedMethod;
    std::string_view GetID() const override { return "imgRotate"; }
    void Start(JobContext& context) override;
};

// Interpolates the size in its own Update instead of handing a tween to EffectControl, so it needs
// the start size, the target size and the start time.
class ImgSize : public TimedMethod
{
public:
    using TimedMethod::TimedMethod;
    std::string_view GetID() const override { return "imgSize"; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;

private:
    std::string id;
    // Sizes are held as doubles so that the interpolation keeps its fractions until the final cast
    // to whole pixels.
    double oriWidth = 0.0, oriHeight = 0.0, width = 0.0, height = 0.0, startTime = 0.0;
};

class Noise : public TimedMethod
{
public:
    using TimedMethod::TimedMethod;
    std::string_view GetID() const override { return "noise"; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;

private:
    // Used for the first state, for each frame and for the final reset, so all three write the
    // same set of properties.
    void Apply(float uvOffset, float strength, float gray);
    std::string id;
    double startTime = 0.0, duration = 0.0;
    // Values for the end of the run, from "speed" and "level"; Update scales both by the share of
    // time passed.
    float uvY = 0.0f, noise = 0.0f;
};

// Moves the manager's own object, so the widgets beneath it shake along with it.
class Shake : public TimedMethod
{
public:
    using TimedMethod::TimedMethod;
    std::string_view GetID() const override { return "shake"; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;

private:
    // fq is the wave's angular rate and speed the number of times per second its height halves.
    double duration = 0.0, startTime = 0.0, fq = 0.0, speed = 0.0;
    int32_t level = 0;
};

class Door : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "door"; }
    bool IsBlockMethod() const override { return false; }
    void Start(JobContext& context) override;
};

// Blocks until the speech widget reports Idle or Disable, or no longer exists.
class Dialogue : public ScenarioMethod
{
public:
    explicit Dialogue(ScenarioManager& manager);
    std::string_view GetID() const override { return "dialogue"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;
    void Release() override;

    // The speech widget the class holds (found and initialised by the first instance).
    static ScenarioUI::DialogueUI* Widget();

private:
    // One handle for the whole class: Release on any instance empties it for the others too.
    static inline engine::Ref<ScenarioUI::DialogueUI> dialogue;
};

class Conversation : public ScenarioMethod
{
public:
    explicit Conversation(ScenarioManager& manager);
    std::string_view GetID() const override { return "conversation"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;
    void Release() override;

private:
    static inline engine::Ref<ScenarioUI::ConversationUI> conversation;
};

// Offers up to three options and turns the chosen one into a scenario switch.
class Choice : public ScenarioMethod
{
public:
    explicit Choice(ScenarioManager& manager);
    std::string_view GetID() const override { return "choice"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;
    void Release() override;

private:
    static inline engine::Ref<ScenarioUI::ChoiceUI> choice;
};

} // namespace Scenario::ScenarioMethods
