/*
 * Declares one class per flow element of the scenario markup, matched by the text that GetID
 * returns. Start is handed the job's context; Condition and Wait also override Update, because
 * their jobs last beyond Start. What Update needs later is kept in a field that Start fills.
 * IsBlockMethod answers true throughout, except in EventTracker.
 */
#pragma once

#include "scenario/JobQueue.h"
#include "scenario/ScenarioMethod.h"

#include <memory>
#include <string>

// The methods that steer a scenario's run: branches, loops, forks, switches, barriers, loading
// scenarios and scenes, analytics events, the end of a scripted match, and waiting.
namespace Scenario::ScenarioMethods
{

// Holds its job open until the branch it started has finished, or ends it at once when the switch
// is not "true".
class Condition : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "condition"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;

private:
    // Null until Start finds the switch at "true"; Update reads null as nothing to wait for.
    std::shared_ptr<JobQueue> queue;
};

// Has no Update of its own: repetition comes from queuing its node again at the end of each pass,
// not from waiting here.
class Loop : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "loop"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;

private:
    std::string switchKey;
};

class Parallel : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "parallel"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
};

class Switch : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "switch"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
};

// Adds no Start or Update, so its whole effect lies in its ID and in answering true from
// IsBlockMethod.
class Sync : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "sync"; }
    bool IsBlockMethod() const override { return true; }
};

class End : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "end"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
};

class MethodLoader : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "methodLoader"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
};

class ScenarioLoad : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "scenarioLoad"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
};

class SceneLoad : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "sceneLoad"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
};

class EventTracker : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    // Differs from the class name; the markup has to use this spelling. The view points at a
    // literal, so it stays valid after the return.
    std::string_view GetID() const override { return "trackingEvent"; }
    // The one false answer among these methods: sending an event leaves nothing for later jobs to
    // wait for.
    bool IsBlockMethod() const override { return false; }
    void Start(JobContext& context) override;
};

class GameResult : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "gameResult"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
};

class Wait : public ScenarioMethod
{
public:
    using ScenarioMethod::ScenarioMethod;
    std::string_view GetID() const override { return "wait"; }
    bool IsBlockMethod() const override { return true; }
    void Start(JobContext& context) override;
    bool Update(JobContext& context) override;

private:
    // Game time in seconds, set by Start. Being an absolute deadline, it does not depend on how
    // many updates run before it.
    double endTime = 0.0;
};

} // namespace Scenario::ScenarioMethods
