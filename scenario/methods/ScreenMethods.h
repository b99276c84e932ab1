/*
 * Declares scenario methods of one shape: a string ID, a Start that applies the job's attributes
 * and, where finishing needs its own rule, an Update that returns true once the job is over. The
 * fade and fog methods build on TimedMethod and take their length from its timer, while the others
 * derive from ScenarioMethod and state themselves whether they block.
 */
#pragma once

#include "engine/runtime/Ref.h"
#include "scenario/methods/PresentationMethods.h"

#include <string>

namespace ScenarioUI
{
class FadeUI;
class FogUI;
class IntroUI;
} // namespace ScenarioUI

// The methods that drive the scenario layer's whole-screen widgets ("Fade", "Fog", "Intro"), the
// skip button and the match's back key.
namespace Scenario::ScenarioMethods
{

class FadeIn : public TimedMethod
{
public:
    explicit FadeIn(ScenarioManager& manager);
    std::string_view GetID() const override { return "fadeIn"; }
    void Start(JobContext& context) override;

private:
    engine::Ref<ScenarioUI::FadeUI> fade;
};

class FadeOut : public TimedMethod
{
public:
    explicit FadeOut(ScenarioManager& manager);
    std::string_view GetID() const override { return "fadeOut"; }
    void Start(JobContext& context) override;
    // Adds a last step to the timer: once it has run out, both dark effects are set in full with
    // no transition.
    bool Update(JobContext& context) override;

private:
    // Held weakly: Start throws when the widget is gone, while Update just leaves out the final
    // state.
    engine::Ref<ScenarioUI::FadeUI> fade;
};

class FogAlpha : public TimedMethod
{
public:
    explicit FogAlpha(ScenarioManager& manager);
    std::string_view GetID() const override { return "fogAlpha"; }
    void Start(JobContext& context) override;

private:
    engine::Ref<ScenarioUI::FogUI> fog;
};

class FogColor : public TimedMethod
{
public:
    explicit FogColor(ScenarioManager& manager);
    std::string_view GetID() const override { return "fogColor"; }
    void Start(JobContext& context) override;

private:
    engine::Ref<ScenarioUI::FogUI> fog;
};

class Skip : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "skip"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;
    void Release() override;

private:
    // Copied from the job in Start, as Update decides by this field and not by the context.
    std::string type;
};

class KeyControl : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "keyControl"; }
    // The key setting is complete when Start returns, so there is nothing to wait for.
    bool IsBlockMethod() const override { return false; }
    void Start(JobContext& context) override;
};

class IntroControl : public ScenarioMethod
{
public:
    explicit IntroControl(ScenarioManager& manager);
    std::string_view GetID() const override { return "introControl"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;

private:
    engine::Ref<ScenarioUI::IntroUI> intro;
    std::string type;
};

} // namespace Scenario::ScenarioMethods
