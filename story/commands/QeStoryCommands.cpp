/*
 * Defines story commands for actors, script flow, logging and a popup, and registers them together
 * with the sound, focus, monologue, fade, camera and prop families. Actor commands fetch a manager
 * from the engine, pick actors by id through QeActorCommand::GetActorList, and then either await
 * the changes or start them and move on. The ending commands share one sequence, which hides the
 * stage and then calls a hook that each of them overrides.
 */
#include "story/commands/QeStoryCommands.h"

#include "core/QeEnum.h"
#include "core/QeLogger.h"
#include "engine/camera/Camera.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/vn/Engine.h"
#include "engine/vn/EngineCommands.h"
#include "engine/vn/Services.h"
#include "services/QePluginLogManager.h"
#include "story/QeQuillmereManager.h"
#include "story/commands/QeActorCommand.h"
#include "story/commands/QeCommandWaits.h"
#include "story/commands/StageCommands.h"

#include <algorithm>

namespace Quillmere::Commands
{

namespace
{

using engine::vn::Engine;

// A missing manager counts as one without actors, so callers need no null test of their own.
std::vector<engine::vn::Actor*> AllActors(engine::vn::ActorManager* manager)
{
    return manager != nullptr ? manager->GetAllActors() : std::vector<engine::vn::Actor*>();
}

// Points into the parameter itself, so use it while the command is alive and the list unchanged.
// Null stands for a list that was not given, which GetActorList answers with no actors.
const std::vector<std::string>* IdsOf(const engine::vn::TextListParameter& parameter)
{
    return parameter.HasValue() ? &parameter.Get() : nullptr;
}

// Hides the stage: characters over 0.75 s, backgrounds over 1 s, printers over 1.5 s, together.
engine::Routine FadeInUI()
{
    std::vector<engine::Routine> fades;
    // The lambda collects into fades by reference and awaits nothing; the fades are awaited
    // together below.
    auto add = [&fades](engine::vn::ActorManager* manager, double seconds)
    {
        for (engine::vn::Actor* actor : AllActors(manager))
            fades.push_back(actor->ChangeVisibilityAsync(false, seconds, engine::Ease::Linear));
    };
    add(Engine::GetService<engine::vn::CharacterManager>(), 0.75);
    add(Engine::GetService<engine::vn::BackgroundManager>(), 1.0);
    add(Engine::GetService<engine::vn::TextPrinterManager>(), 1.5);
    // Ends with the longest fade: 1.5 s when there is a printer, 1 s when there are just
    // characters and backgrounds.
    co_await engine::vn::WaitForAll(std::move(fades));
}

// ---- Actor commands ----

class QeRescalingActor final : public QeActorCommand
{
public:
    engine::vn::TextListParameter characters{this, "characters", "characters", false};
    engine::vn::TextListParameter backgrounds{this, "backgrounds", "backgrounds", false};

    engine::Routine ExecuteAsync() override
    {
        auto* cameras = Engine::GetService<engine::vn::CameraManager>();
        engine::Camera* camera = cameras != nullptr ? cameras->MainCamera() : nullptr;
        // Rescaling applies only to a main camera with an orthographic size below 5; at 5 or
        // above, or without a camera, the actors keep their scale.
        if (camera == nullptr || camera->OrthographicSize() >= 5.0f)
            co_return;
        std::vector<engine::vn::Actor*> picked =
            GetActorList(AllActors(Engine::GetService<engine::vn::CharacterManager>()), IdsOf(characters));
        std::vector<engine::vn::Actor*> pickedBackgrounds =
            GetActorList(AllActors(Engine::GetService<engine::vn::BackgroundManager>()), IdsOf(backgrounds));
        picked.insert(picked.end(), pickedBackgrounds.begin(), pickedBackgrounds.end());
        auto device = engine::Services::Device();
        // Without a device the size falls back to 1280 by 720, which gives a scale of 1 on both
        // axes below.
        const float width = device ? static_cast<float>(device->ScreenWidth()) : 1280.0f;
        const float height = device ? static_cast<float>(device->ScreenHeight()) : 720.0f;
        // Each axis shrinks on its own and is never enlarged. A 960 by 720 screen gives 0.75 and
        // 1, while 1920 by 1080 gives 1 and 1.
        const engine::Vector3 scale{std::min(1.0f, width / 1280.0f), std::min(1.0f, height / 720.0f), 0.0f};
        // The changes are started with a duration of 0 and not awaited, so the command ends
        // without waiting for them.
        for (engine::vn::Actor* actor : picked)
            Engine::Start(actor->ChangeScaleAsync(scale, 0.0));
    }
};

class QeRotationChange final : public QeActorCommand
{
public:
    engine::vn::TextListParameter backgroundList{this, "backgroundList", "background", false};
    engine::vn::TextListParameter characterList{this, "characterList", "character", false};
    engine::vn::NumberParameter addRotationZ{this, "addRotationZ", "rotation", false, 0.0};

    engine::Routine ExecuteAsync() override
    {
        // Gives up only when both lists are missing. With one given, the other adds no actors and
        // leaves a trace from GetActorList.
        if (!backgroundList.HasValue() && !characterList.HasValue())
        {
            QeLogger::SimpleTrace("Change List Null");
            co_return;
        }
        std::vector<engine::vn::Actor*> picked = GetActorList(
            AllActors(Engine::GetService<engine::vn::BackgroundManager>()), IdsOf(backgroundList));
        std::vector<engine::vn::Actor*> pickedCharacters =
            GetActorList(AllActors(Engine::GetService<engine::vn::CharacterManager>()), IdsOf(characterList));
        picked.insert(picked.end(), pickedCharacters.begin(), pickedCharacters.end());
        const float z = static_cast<float>(addRotationZ.Get());
        // The target is the actor's present rotation plus z, so repeats add up: from 10, a
        // rotation of 15 leads to 25, and a second one after that to 40. The turn lasts the
        // Duration inherited from the engine's command, not the family's time.
        for (engine::vn::Actor* actor : picked)
            Engine::Start(actor->ChangeRotationAsync(GetAddRotation(0.0f, 0.0f, z, *actor), Duration.Get()));
        // The turns were started, not awaited, so with a delay of 0 the command ends while they
        // may still be running.
        co_await WaitWholeSeconds(delay.Get());
    }
};

// Not one of the QeActorCommand family, so it has no tint or closing delay; it borrows just the
// static GetActorList.
class QeShowTargetCharactersCommand final : public engine::vn::Command
{
public:
    engine::vn::TextListParameter targetCharacters{this, "targetCharacters", "targetCharacters", false};
    engine::vn::FlagParameter isVisible{this, "isVisible", "isVisible", false, true};

    engine::Routine ExecuteAsync() override
    {
        if (!targetCharacters.HasValue() || targetCharacters.Get().empty())
        {
            QeLogger::SimpleTrace("targetCharacters Length is Zero");
            co_return;
        }
        std::vector<engine::vn::Actor*> picked = QeActorCommand::GetActorList(
            AllActors(Engine::GetService<engine::vn::CharacterManager>()), &targetCharacters.Get());
        // Ids were given but none of them matches a character on the stage.
        if (picked.empty())
        {
            QeLogger::SimpleTrace("showCharacters Count is Zero");
            co_return;
        }
        std::vector<engine::Routine> changes;
        for (engine::vn::Actor* actor : picked)
            changes.push_back(actor->ChangeVisibilityAsync(isVisible.Get(), Duration.Get()));
        // Unlike the rotation command, this one waits until the last visibility change is done.
        co_await engine::vn::WaitForAll(std::move(changes));
    }
};

// ---- Control commands ----

class QeIlvenneEndScript : public engine::vn::Command
{
public:
    // Not read by the shared sequence; the derived commands pass it on to EndStory.
    engine::vn::FlagParameter isStopBgm{this, "isStopBgm", "stopBgm", false, true};

    engine::Routine ExecuteAsync() override
    {
        QeLogger::Debug("[QeEndScriptCommand.ExecuteAsync] End Script");
        // Awaited before the hook runs, so the stage has faded out by the time the story ends.
        co_await FadeInUI();
        EndScript();
    }

protected:
    // The step that differs between ending commands. Left as it is, the command only hides the
    // stage.
    virtual void EndScript() {}
};

// Stops the script player before ending the story. Without a player the story is still ended.
class IlvenneEndStory final : public QeIlvenneEndScript
{
protected:
    void EndScript() override
    {
        if (auto* player = Engine::GetService<engine::vn::ScriptPlayer>())
            player->Stop();
        QeQuillmereManager::Instance().EndStory(isStopBgm.Get());
    }
};

// Ends the story as IlvenneEndStory does, but leaves the script player alone.
class ReturnPass final : public QeIlvenneEndScript
{
protected:
    void EndScript() override { QeQuillmereManager::Instance().EndStory(isStopBgm.Get()); }
};

class QeActiveAutoCommand final : public engine::vn::Command
{
public:
    engine::vn::FlagParameter isActive{this, "isActive", "isActive", true, true};

    engine::Routine ExecuteAsync() override
    {
        if (auto* player = Engine::GetService<engine::vn::ScriptPlayer>())
            player->SetAutoPlay(isActive.Get());
        // Nothing here is awaited, so this co_return is what makes the function a coroutine;
        // without it there would be no Routine to return.
        co_return;
    }
};

class QeActiveSkipButtonCommand final : public engine::vn::Command
{
public:
    engine::vn::FlagParameter isActive{this, "isActive", "", true, true};

    engine::Routine ExecuteAsync() override
    {
        QeQuillmereManager::Instance().ActiveSkipButton(isActive.Get());
        co_return;
    }
};

class QeLogCommand final : public engine::vn::Command
{
public:
    engine::vn::TextParameter trackEvent{this, "trackEvent", "", true};

    engine::Routine ExecuteAsync() override
    {
        using Event = QePluginLogManager::QeE_EVENT_LOG_TYPE;
        const std::string name = trackEvent.Get();
        if (name.empty())
        {
            QeLogger::SimpleTrace("trackEvent is Null or Empty");
            co_return;
        }
        const Event event = QeEnum::ConvertAllCase<Event>(name);
        // Event::None is treated as "no such event", so the name is traced and nothing is tracked.
        if (event == Event::None)
        {
            QeLogger::SimpleTrace("trackEvent is Missing || parameter = " + name);
            co_return;
        }
        QePluginLogManager::Instance().TrackEvent_NewUser(event);
    }
};

class QeShowNickChangePopupCommand final : public QeActorCommand
{
public:
    engine::Routine ExecuteAsync() override
    {
        QeQuillmereManager::Instance().ShowNickChangePopup();
        // Waits for the delay alone; the popup call before it is not awaited.
        co_await WaitWholeSeconds(delay.Get());
    }
};

} // namespace

// One call covers every family, because the registration functions of the others are called from
// here as well.
void RegisterStoryCommands(engine::vn::CommandRegistry& registry)
{
    // This base and QeIlvenneEndScript are registered without a second name, unlike the commands
    // built on them.
    registry.Register<QeActorCommand>("QeActorCommand");
    registry.Register<QeRescalingActor>("QeRescalingActor", "rescaling");
    registry.Register<QeRotationChange>("QeRotationChange", "rotationMove");
    registry.Register<QeShowTargetCharactersCommand>("QeShowTargetCharactersCommand", "showCharacters");
    registry.Register<QeIlvenneEndScript>("QeIlvenneEndScript");
    registry.Register<IlvenneEndStory>("IlvenneEndStory", "endStory");
    registry.Register<ReturnPass>("ReturnPass", "returnPass");
    registry.Register<QeActiveAutoCommand>("QeActiveAutoCommand", "activeAuto");
    registry.Register<QeActiveSkipButtonCommand>("QeActiveSkipButtonCommand", "activeSkipButton");
    registry.Register<QeLogCommand>("QeLogCommand", "eventLog");
    registry.Register<QeShowNickChangePopupCommand>("QeShowNickChangePopupCommand", "showNickChange");
    RegisterSoundCommands(registry);
    RegisterFocusCommands(registry);
    RegisterMonologueCommands(registry);
    RegisterFadeAndSirenCommands(registry);
    RegisterCameraCommands(registry);
    RegisterPlacedPropCommands(registry);
}

} // namespace Quillmere::Commands
