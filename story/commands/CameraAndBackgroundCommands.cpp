/*
 * Implements the script commands that fade, scale and move backgrounds, along with the position
 * conversions they share. Each command finds its actors by id or by a script list, builds one
 * routine per actor and awaits them as a group, so that one stage step ends before the next
 * begins. The cut scene is the exception: it starts its changes on the engine and returns without
 * waiting for them. The cut scene and the eye blink derive from QeBackgroundMoveEffectCommand for
 * its conversions, and RegisterCameraCommands makes all of the commands known to the script
 * engine.
 */
#include "core/QeLogger.h"
#include "engine/vn/Actor.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Services.h"
#include "story/commands/BackgroundMoveCommand.h"
#include "story/commands/QeCommandWaits.h"
#include "story/commands/StageCommands.h"
#include "story/commands/StageSteps.h"

#include <string>

namespace Quillmere::Commands
{

engine::Routine QeBackgroundMoveEffectCommand::ExecuteAsync()
{
    co_await WaitWholeSeconds(0.0);
}

engine::Vector2 QeBackgroundMoveEffectCommand::SceneToWorldSpace(engine::Vector2 point)
{
    // The full qualification reaches the free function in the namespace; the bare name would
    // resolve to this member and call itself.
    return Quillmere::Commands::SceneToWorldSpace(point);
}

engine::Vector2 QeBackgroundMoveEffectCommand::WorldSpaceToScene(engine::Vector2 point)
{
    // The result is in percent while SceneToWorldSpace takes fractions, so feed it back through
    // GetPosition, which divides by 100, and not straight into SceneToWorldSpace.
    return Quillmere::Commands::WorldSpaceToScene(point);
}

engine::Vector3 QeBackgroundMoveEffectCommand::GetPosition(float x, float y)
{
    // Percent becomes a fraction first: (50, 20) is passed on as (0.5, 0.2).
    const engine::Vector2 world = SceneToWorldSpace({x / 100.0f, y / 100.0f});
    return {world.x, world.y, 0.0f};
}

engine::Vector3
QeBackgroundMoveEffectCommand::GetPosition(const std::vector<std::optional<double>>& scenePosition,
                                           const engine::vn::Actor& actor)
{
    // Entry 0 is x and entry 1 is y, each converted by itself, so a script can give one axis and
    // leave the other out. Keeping the actor's z preserves its depth while it moves.
    return {WorldAxisOf(scenePosition, 0), WorldAxisOf(scenePosition, 1), actor.Position().z};
}

namespace
{

using engine::vn::Engine;

// An ordinary function, not a coroutine: the actor list is read in full before it returns, so the
// reference to it is not kept while the changes run.
engine::Routine ShowEach(const HeldActors& actors, bool visible, double seconds)
{
    std::vector<engine::Routine> changes;
    for (const auto& actor : actors)
        changes.push_back(actor->ChangeVisibilityAsync(visible, seconds, engine::Ease::Linear));
    return RunTogether(std::move(changes));
}

engine::Routine ScaleEach(const HeldActors& actors, engine::Vector3 scale, double seconds)
{
    std::vector<engine::Routine> changes;
    for (const auto& actor : actors)
        changes.push_back(actor->ChangeScaleAsync(scale, seconds, engine::Ease::Linear));
    return RunTogether(std::move(changes));
}

HeldActors BackgroundsWithId(const char* id)
{
    return Hold(ActorsWithId(Engine::GetService<engine::vn::BackgroundManager>(), id));
}

// Switches a camera-frame picture on or off, with the two directions running in opposite order.
// On: frame and backing fade in, the main background follows, and after a pause the first two
// scale to 0.5 wide. Off: they scale up first and fade out last. The main background is only ever
// shown here, not hidden.
class QeCameraEffect final : public QeActorCommand
{
public:
    static constexpr const char* MAIN_BACKGROUND = "MainBackground";
    static constexpr const char* CAMERA_FRAME = "CameraFrame";
    static constexpr const char* CAMERA_BACKGROUND = "CameraBackground";
    static constexpr double SHOW_TIME = 2.0;
    static constexpr double WAIT_TIME = 2.0;

    engine::vn::FlagParameter isActive{this, "isActive", "isActive", false, true};

    engine::Routine ExecuteAsync() override
    {
        const HeldActors main = BackgroundsWithId(MAIN_BACKGROUND);
        const HeldActors frame = BackgroundsWithId(CAMERA_FRAME);
        const HeldActors back = BackgroundsWithId(CAMERA_BACKGROUND);
        const bool active = isActive.Get();
        const engine::Vector3 frameScale =
            active ? engine::Vector3{0.5f, 0.5f, 0.0f} : engine::Vector3{1.25f, 1.45f, 0.0f};
        const engine::Vector3 backScale =
            active ? engine::Vector3{0.5f, 0.25f, 0.0f} : engine::Vector3{1.3f, 0.75f, 0.0f};
        // Empty lists change nothing; the pauses still run.
        if (active)
        {
            // This branch takes about 2 + 0.1 + 2 + 1 = 5.1 seconds before the closing delay. Both
            // groups share one await, so frame and backing stay in step.
            co_await RunGroupsTogether(ShowEach(frame, true, SHOW_TIME), ShowEach(back, true, SHOW_TIME));
            co_await ShowEach(main, true, 0.1);
            co_await WaitWholeSeconds(WAIT_TIME);
            co_await RunGroupsTogether(ScaleEach(frame, frameScale, 1.0), ScaleEach(back, backScale, 1.0));
        }
        else
        {
            // Scaling comes before the fade so that the growth is seen; the branch takes about 2 +
            // 2 + 2 = 6 seconds before the closing delay.
            co_await RunGroupsTogether(ScaleEach(frame, frameScale, 2.0), ScaleEach(back, backScale, 2.0));
            co_await WaitWholeSeconds(WAIT_TIME);
            co_await RunGroupsTogether(ShowEach(frame, false, SHOW_TIME), ShowEach(back, false, SHOW_TIME));
        }
        co_await WaitWholeSeconds(delay.Get());
    }
};

class QeCutSceneEffectCommand final : public QeBackgroundMoveEffectCommand
{
public:
    static constexpr const char* CUT_SCENE_BACKGROUND = "CutsceneBackground";
    static constexpr const char* CUT_SCENE_CANDLE = "CutsceneCandle";
    static constexpr double kFadeInSeconds = 3.0;

    engine::vn::OptionalNumberListParameter backgroundPosition{this, "backgroundPosition", "backgroundPos",
                                                               true};
    engine::vn::OptionalNumberListParameter candlePosition{this, "candlePosition", "candlePos", true};

    engine::Routine ExecuteAsync() override
    {
        const HeldActors backgrounds = BackgroundsWithId(CUT_SCENE_BACKGROUND);
        const HeldActors candles = BackgroundsWithId(CUT_SCENE_CANDLE);
        // Both groups are required, and the check comes before any change is started, so a missing
        // one leaves the stage as it was.
        if (backgrounds.empty() || candles.empty())
        {
            QeLogger::SimpleTraceError("background or candle Count is Zero");
            co_return;
        }
        // A list left out reads as empty values: world 0 on both axes.
        const std::vector<std::optional<double>> backgroundAt = backgroundPosition.Get();
        const std::vector<std::optional<double>> candleAt = candlePosition.Get();
        const double seconds = NonNegative(Duration.Get());
        // The fades and the moves run on after the command has ended.
        for (const HeldActors* group : {&backgrounds, &candles})
            for (const auto& actor : *group)
                Engine::Start(actor->ChangeVisibilityAsync(true, kFadeInSeconds, engine::Ease::Linear));
        // Fade and move run side by side on their own clocks: with a Duration of 1 an actor
        // arrives after one second and goes on fading in for two more. The target is worked out
        // per actor because each keeps its own z.
        for (const auto& actor : backgrounds)
            Engine::Start(
                actor->ChangePositionAsync(GetPosition(backgroundAt, *actor), seconds, engine::Ease::Linear));
        for (const auto& actor : candles)
            Engine::Start(
                actor->ChangePositionAsync(GetPosition(candleAt, *actor), seconds, engine::Ease::Linear));
        // The class name is needed here: an unqualified call would enter this override again. The
        // base only waits zero milliseconds, so the script moves on while the actors are still
        // changing.
        co_await QeBackgroundMoveEffectCommand::ExecuteAsync();
    }
};

class QeActiveBackgrounds final : public QeActorCommand
{
public:
    engine::vn::TextListParameter backgrounds{this, "backgrounds", "backgrounds", true};
    engine::vn::FlagParameter isVisible{this, "isVisible", "isVisible", true, true};

    engine::Routine ExecuteAsync() override
    {
        // A null pointer tells GetActorList that the script gave no list, which differs from
        // passing a list that was given.
        const HeldActors picked =
            Hold(GetActorList(ActorsOf(Engine::GetService<engine::vn::BackgroundManager>()),
                              backgrounds.HasValue() ? &backgrounds.Get() : nullptr));
        // With nothing picked the change is skipped, but the closing delay below still runs, so
        // the script's timing keeps that part.
        if (!picked.empty())
            co_await ShowEach(picked, isVisible.Get(), NonNegative(time.Get()));
        co_await WaitWholeSeconds(delay.Get());
    }
};

// Closes and reopens two groups of lid pictures. The open position is not stored anywhere: it is
// read from the lids as the command starts, so they have to be standing open at that moment.
class QeEyeBlinkCommand final : public QeBackgroundMoveEffectCommand
{
public:
    static constexpr const char* TOP_OBJECT = "TopEyeBlink";
    static constexpr const char* BOTTOM_OBJECT = "BottomEyeBlink";
    // How far the lids travel, in scene percent: a fifth of the shown height.
    static constexpr float kLidTravel = 20.0f;

    engine::vn::NumberParameter inTime{this, "inTime", "inTime", false, 0.3};
    engine::vn::NumberParameter waitTime{this, "waitTime", "waitTime", false, 0.2};
    engine::vn::NumberParameter outTime{this, "outTime", "outTime", false, 0.5};

    engine::Routine ExecuteAsync() override
    {
        const HeldActors tops = BackgroundsWithId(TOP_OBJECT);
        const HeldActors bottoms = BackgroundsWithId(BOTTOM_OBJECT);
        if (tops.empty() || bottoms.empty())
        {
            QeLogger::SimpleTrace(
                "topEye or bottomEye Count is Zero || topEye = " + std::to_string(tops.size()) +
                " || bottomEye " + std::to_string(bottoms.size()));
            co_return;
        }
        // The first lid of a group speaks for the whole group: all of its lids are sent to the
        // same point.
        const engine::Vector2 topStart =
            WorldSpaceToScene({tops.front()->Position().x, tops.front()->Position().y});
        const engine::Vector2 bottomStart =
            WorldSpaceToScene({bottoms.front()->Position().x, bottoms.front()->Position().y});
        const engine::Vector3 topOpen = GetPosition(topStart.x, topStart.y);
        const engine::Vector3 bottomOpen = GetPosition(bottomStart.x, bottomStart.y);
        // Scene y grows upwards, so the top lid closes by subtracting and the bottom one by
        // adding. Lids at y 90 and 10 close to 70 and 30. Open and closed points go through the
        // same conversion and differ only in y.
        const engine::Vector3 topClosed = GetPosition(topStart.x, topStart.y - kLidTravel);
        const engine::Vector3 bottomClosed = GetPosition(bottomStart.x, bottomStart.y + kLidTravel);

        // The lids fade in during the same time in which they close, all in one group, so the
        // pause starts only when every lid has arrived.
        const double closing = NonNegative(inTime.Get());
        std::vector<engine::Routine> close;
        for (const HeldActors* group : {&tops, &bottoms})
            for (const auto& lid : *group)
                close.push_back(lid->ChangeVisibilityAsync(true, closing, engine::Ease::Linear));
        for (const auto& lid : tops)
            close.push_back(lid->ChangePositionAsync(topClosed, closing, engine::Ease::Linear));
        for (const auto& lid : bottoms)
            close.push_back(lid->ChangePositionAsync(bottomClosed, closing, engine::Ease::Linear));
        co_await RunTogether(std::move(close));

        co_await WaitWholeSeconds(waitTime.Get());

        // Opening only moves the lids back to their starting points; their visibility is not
        // changed, so they remain shown afterwards.
        const double opening = NonNegative(outTime.Get());
        std::vector<engine::Routine> open;
        for (const auto& lid : tops)
            open.push_back(lid->ChangePositionAsync(topOpen, opening, engine::Ease::Linear));
        for (const auto& lid : bottoms)
            open.push_back(lid->ChangePositionAsync(bottomOpen, opening, engine::Ease::Linear));
        co_await RunTogether(std::move(open));
    }
};

} // namespace

void RegisterCameraCommands(engine::vn::CommandRegistry& registry)
{
    // The base has no short alias, so scripts reach it by its class name. These strings are what
    // scripts are written against, so changing one breaks the scripts that use it.
    registry.Register<QeBackgroundMoveEffectCommand>("QeBackgroundMoveEffectCommand");
    registry.Register<QeCameraEffect>("QeCameraEffect", "cameraEffect");
    registry.Register<QeCutSceneEffectCommand>("QeCutSceneEffectCommand", "cutsceneEffect");
    registry.Register<QeActiveBackgrounds>("QeActiveBackgrounds", "activeBack");
    registry.Register<QeEyeBlinkCommand>("QeEyeBlinkCommand", "eyeBlink");
}

} // namespace Quillmere::Commands
