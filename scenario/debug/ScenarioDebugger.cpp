/*
 * Carries text between a debugger program and the running scenario. Start opens a StroyDebugServer
 * and subscribes Attached and Receive to it; Update polls that server, so both handlers run inside
 * the poll. Receive fills one JobQueue, made in the constructor and shared with the
 * ScenarioManager, while new touches go back through Send. ScenarioTest needs no server and binds
 * a fresh queue for each run.
 */
#include "scenario/debug/ScenarioDebugger.h"

#include "core/QeLogger.h"
#include "engine/camera/Camera.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "scenario/JobQueue.h"
#include "scenario/ScenarioManager.h"
#include "scenario/debug/StroyDebugServer.h"

#include <charconv>
#include <cmath>

namespace
{

// to_chars ignores the locale and writes the shortest text that reads back as the same float:
// 12.5f gives "12.5" and 40.0f gives "40". A locale's decimal comma would be mistaken for the
// separator that TouchText puts between x and y.
std::string Decimal(float value)
{
    char text[32] = {};
    const auto [end, error] = std::to_chars(text, text + sizeof(text), value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

// Without a Device service the build counts as not for development, so Start opens no port.
bool IsDevelopmentBuild()
{
    const auto device = engine::Services::Device();
    return device != nullptr && device->IsDevelopmentBuild();
}

} // namespace

ScenarioDebugger::ScenarioDebugger() : queue(std::make_shared<Scenario::JobQueue>()) {}

// Defined here because the header only forward declares StroyDebugServer, and unique_ptr needs the
// complete type to delete it.
ScenarioDebugger::~ScenarioDebugger() = default;

std::string ScenarioDebugger::TouchText(float x, float y)
{
    // "-0" would read as a sign to the debugger; the origin reports "0,0".
    return Decimal(std::fabs(x) + 0.0f) + "," + Decimal(std::fabs(y) + 0.0f);
}

void ScenarioDebugger::Start()
{
    // The debug port runs any peer's scenario text: only development builds open it.
    if (!IsDevelopmentBuild())
    {
        QeLogger::Log("[ScenarioDebugger] not a development build: no debug server");
        return;
    }
    server = std::make_unique<StroyDebugServer>();
    server->OnDebuggerAttached.push_back([this] { Attached(); });
    server->OnReceiveData.push_back([this](const std::string& data) { Receive(data); });
    server->Init();
    if (engine::SceneObject* parent = Owner()->Parent())
        targetCamera = engine::Ref<engine::Camera>(parent->GetComponent<engine::Camera>());
    // A layer placed under the UI root rather than beside its own camera is drawn by the camera
    // of its layer.
    if (targetCamera.Get() == nullptr)
        targetCamera = engine::Ref<engine::Camera>(engine::Camera::FindForLayer(Owner()->Layer()));
}

void ScenarioDebugger::OnDestroy()
{
    if (server != nullptr)
        server->Release();
    server.reset();
}

void ScenarioDebugger::Attached()
{
    connected = true;
}

void ScenarioDebugger::Receive(const std::string& data)
{
    if (data.starts_with("@"))
    {
        try
        {
            // The leading "@" is cut off before parsing. A parse error returns ahead of BindQueue,
            // so a bad message binds nothing.
            queue->LoadString(std::string_view(data).substr(1));
        }
        catch (const std::exception& error)
        {
            QeLogger::LogError("[ScenarioDebugger] the markup does not parse: {0}", error.what());
            return;
        }
        if (ScenarioManager* manager = ScenarioManager::Instance())
            manager->BindQueue(queue);
        else
            QeLogger::LogWarning("[ScenarioDebugger] no scenario manager in this scene");
        return;
    }
    if (data.size() >= 3 && data.compare(0, 3, "%CL") == 0)
    {
        // Changes the same queue object that an earlier "@" message handed to the manager; this
        // path binds nothing itself.
        queue->ClearQueue();
        queue->LoadString("<contents> <end/> </contents>");
    }
}

void ScenarioDebugger::Send(std::string_view data)
{
    if (connected && server != nullptr)
        server->Send(data);
}

void ScenarioDebugger::Update()
{
    if (server == nullptr)
        return;
    // Polled before the touch is read, so a debugger accepted in this frame already receives this
    // frame's touch.
    server->Poll();
    if (!engine::ui::UICamera::PrimaryPointerDownThisFrame())
        return;
    const std::optional<engine::Vector2> screen = engine::ui::UICamera::PrimaryPointerDownPosition();
    if (!screen)
        return;
    // Without a camera the screen position is taken as the world position.
    engine::Vector3 world{screen->x, screen->y, 0.0f};
    if (engine::Camera* camera = targetCamera.Get())
        world = camera->ScreenToWorldPoint(world);
    const engine::Vector3 local = Owner()->InverseTransformPoint(world);
    Send(TouchText(local.x, local.y));
}

namespace Scenario
{

void ScenarioTest::ReadProperties(const engine::PropertyReader& read)
{
    read.String("textXml", textXml);
    read.Bool("run", run);
}

void ScenarioTest::Update()
{
    if (!run)
        return;
    // Cleared before anything can fail, so a missing manager or a fragment that does not parse is
    // tried once and not again on every frame.
    run = false;
    ScenarioManager* manager = ScenarioManager::Instance();
    if (manager == nullptr)
        return;
    try
    {
        // The fragment may hold several sibling jobs, while XML allows a single root, so a "c"
        // element is wrapped around them.
        manager->BindQueue(std::make_shared<JobQueue>("<c>" + textXml + "</c>"));
    }
    catch (const std::exception& error)
    {
        QeLogger::LogError("[ScenarioTest] the fragment does not parse: {0}", error.what());
    }
}

} // namespace Scenario
