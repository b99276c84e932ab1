/*
 * Hands the UI's input back after the lobby's entry animation, by two routes that share
 * finishCalled. OnFinishLobbyAnimation enables input, runs the shared delegates and then sets the
 * flag. The Safety routine, started in Awake, waits out its delay and enables input once more if
 * the flag is set by then.
 */
#include "lobby/widgets/Lobby_Animation_Manager.h"

#include "engine/log/Log.h"
#include "engine/ui/UICamera.h"

#include <exception>

void Lobby_Animation_Manager::Awake()
{
    StartRoutine(Safety());
}

engine::Routine Lobby_Animation_Manager::Safety()
{
    co_await engine::WaitForSeconds{SAFETY_DELAY};
    // Only a finish already signalled is repeated: an animation still running keeps its block.
    if (engine::ui::UICamera::First() != nullptr && finishCalled)
        EnableInput(true);
}

void Lobby_Animation_Manager::EnableInput(bool enable)
{
    engine::ui::UICamera* camera = engine::ui::UICamera::First();
    if (camera == nullptr)
        return;
    camera->SetUseMouse(enable);
    camera->SetUseTouch(enable);
}

void Lobby_Animation_Manager::OnFinishLobbyAnimation()
{
    // Input returns before the delegates run, so a slow or failing one cannot hold it back.
    EnableInput(true);
    // A snapshot: a delegate may add to the list.
    const std::vector<std::function<void()>> delegates = onFinish;
    for (const auto& call : delegates)
    {
        if (!call)
            continue;
        // A failing delegate is logged and passed over, so the ones after it still run and
        // finishCalled is still set.
        try
        {
            call();
        }
        catch (const std::exception& e)
        {
            engine::Logger::Write(engine::LogLevel::Error,
                                  std::string("[Lobby_Animation_Manager] a finish delegate failed: ") + e.what());
        }
    }
    finishCalled = true;
}

const engine::NamedCallTable* Lobby_Animation_Manager::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall("OnFinishLobbyAnimation", &Lobby_Animation_Manager::OnFinishLobbyAnimation),
         engine::NamedCall("EnableInput", &Lobby_Animation_Manager::EnableInputByEvent)}};
    return &table;
}
