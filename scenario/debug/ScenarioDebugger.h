#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class Camera;
}

namespace Scenario
{
class JobQueue;
}

class StroyDebugServer;

// The development scenes' bridge to a scenario author's debugger program: it owns a debug server,
// runs the scenario text the debugger sends on a line of its own ("@" and markup appends the
// markup's jobs and binds the line; "%CL" empties it down to one `end`), and reports each new touch
// as the absolute local x and y on its object's layer ("12.5,40"). Only development builds listen;
// the listener closes with this component, so the next scene's debugger can take the port. Main
// thread only: the server is polled from Update.
class ScenarioDebugger : public engine::Component
{
public:
    ScenarioDebugger();
    ~ScenarioDebugger() override;

    void Attached();
    void Receive(const std::string& data);
    void Send(std::string_view data);

    [[nodiscard]] bool p_connected() const { return connected; }
    [[nodiscard]] StroyDebugServer* p_server() const { return server.get(); }
    [[nodiscard]] const std::shared_ptr<Scenario::JobQueue>& p_queue() const { return queue; }
    // The text a touch at that local point reports.
    static std::string TouchText(float x, float y);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScenarioDebugger>(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<StroyDebugServer> server;
    bool connected = false;
    engine::Ref<engine::Camera> targetCamera;
    std::shared_ptr<Scenario::JobQueue> queue;
};

namespace Scenario
{

// Runs a scenario fragment set on the object in the scene: while `run` is set, the job elements
// of `textXml` (without a root) become a line of the scenario manager, and `run` is cleared.
class ScenarioTest : public engine::Component
{
public:
    std::string textXml;
    bool run = false;

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScenarioTest>(*this); }

protected:
    void Update() override;
};

} // namespace Scenario
