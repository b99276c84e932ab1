#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Scenario
{

class JobContext;
class ScenarioManager;

// A job's parameters: attribute name to attribute text.
using ParamMap = std::map<std::string, std::string, std::less<>>;

// What the interpreter raises at a scenario that cannot run: an unknown method id, a repeated id
// in the registry, a parameter that does not convert.
class ScenarioError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The base of every scenario method: one fresh instance per job node, made by the manager's
// registry. Start runs once when the job starts; Update once per frame from that same frame on,
// until it answers true; Release only when the engine clears running slots (not when the job ends
// by itself). Main thread only.
class ScenarioMethod
{
public:
    explicit ScenarioMethod(ScenarioManager& manager) : _manager(&manager) {}
    virtual ~ScenarioMethod() = default;

    // The element name that selects the method.
    [[nodiscard]] virtual std::string_view GetID() const = 0;
    // Whether its jobs block their line when the job does not say.
    [[nodiscard]] virtual bool IsBlockMethod() const = 0;
    virtual void Start(JobContext& context) { (void)context; }
    virtual bool Update(JobContext& context)
    {
        (void)context;
        return true;
    }
    virtual void Release() {}

    // Adds block="true" when the method blocks by default and the job does not say.
    void Parse(ParamMap& dic) const
    {
        if (IsBlockMethod() && !dic.contains("block"))
            dic.emplace("block", "true");
    }

protected:
    [[nodiscard]] ScenarioManager& Manager() const { return *_manager; }

private:
    ScenarioManager* _manager;
};

// Makes a method for a manager; one per class in its namespace's table.
using MethodFactory = std::unique_ptr<ScenarioMethod> (*)(ScenarioManager&);

template <class T> std::unique_ptr<ScenarioMethod> MakeMethod(ScenarioManager& manager)
{
    return std::make_unique<T>(manager);
}

} // namespace Scenario
