/*
 * Turns actor lists, colour texts and scene positions into what the stage commands work with. The
 * actor filters start from ActorsOf, so a missing manager gives an empty list in each of them. The
 * position helpers all take the shown area from StageReferenceSize and measure from its centre. No
 * state is kept here; sizes are read afresh on each call.
 */
#include "story/commands/StageSteps.h"

#include "core/QeLogger.h"
#include "engine/text/AsciiText.h"
#include "engine/text/ColorText.h"
#include "engine/vn/Actor.h"
#include "engine/vn/Engine.h"
#include "engine/vn/EngineCommands.h"
#include "engine/vn/Services.h"

#include <algorithm>

namespace Quillmere::Commands
{

// Shares ownership through shared_from_this, so an actor must already be owned by a shared_ptr, as
// the factories in RegisterStoryEngine make them. Null entries are dropped, so the result can be
// shorter than the input.
HeldActors Hold(const std::vector<engine::vn::Actor*>& actors)
{
    HeldActors held;
    held.reserve(actors.size());
    for (engine::vn::Actor* actor : actors)
        if (actor != nullptr)
            held.push_back(actor->shared_from_this());
    return held;
}

std::vector<engine::vn::Actor*> ActorsOf(const engine::vn::ActorManager* manager)
{
    return manager != nullptr ? manager->GetAllActors() : std::vector<engine::vn::Actor*>();
}

std::vector<engine::vn::Actor*> VisibleActorsOf(const engine::vn::ActorManager* manager)
{
    std::vector<engine::vn::Actor*> visible = ActorsOf(manager);
    std::erase_if(visible, [](const engine::vn::Actor* actor) { return !actor->IsVisible(); });
    return visible;
}

std::vector<engine::vn::Actor*> ActorsWithId(const engine::vn::ActorManager* manager, std::string_view id)
{
    std::vector<engine::vn::Actor*> named = ActorsOf(manager);
    std::erase_if(named, [id](const engine::vn::Actor* actor)
                  { return !engine::EqualsIgnoreAsciiCase(actor->Id(), id); });
    return named;
}

engine::Routine RunTogether(std::vector<engine::Routine> changes)
{
    return engine::vn::WaitForAll(std::move(changes));
}

double NonNegative(double seconds)
{
    // NaN fails the comparison as well and becomes 0.
    return seconds > 0.0 ? seconds : 0.0;
}

engine::Color ReadHtmlTint(const std::string& text, engine::Color whenEmpty, engine::Color whenUnreadable,
                           const std::string& missLog)
{
    if (text.empty())
        return whenEmpty;
    if (auto parsed = engine::ParseHtmlColor(text))
        return engine::Color::FromRgba32(*parsed);
    QeLogger::LogWarning(missLog);
    return whenUnreadable;
}

engine::Vector2 StageReferenceSize()
{
    if (auto* cameras = engine::vn::Engine::GetService<engine::vn::CameraManager>())
        return cameras->ReferenceSize();
    // The engine is down: the size it would come up with.
    const engine::vn::EngineConfiguration& config = engine::vn::Engine::Configuration();
    // A configured value of 0 or less counts as 1, which keeps the divisions below from dividing
    // by zero.
    const float ppu = static_cast<float>(std::max(1, config.referencePixelsPerUnit));
    return {config.referenceResolution.x / ppu, config.referenceResolution.y / ppu};
}

engine::Vector2 SceneToWorldSpace(engine::Vector2 fraction)
{
    const engine::Vector2 size = StageReferenceSize();
    // With a width of 20, a fraction of 0.25 gives 5 - 10 = -5.
    return {size.x * fraction.x - size.x / 2.0f, size.y * fraction.y - size.y / 2.0f};
}

engine::Vector2 WorldSpaceToScene(engine::Vector2 world)
{
    const engine::Vector2 size = StageReferenceSize();
    // Undoes SceneToWorldSpace but answers in percent: with a width of 20, -5 gives (-5 + 10) / 20
    // * 100 = 25.
    return {(world.x + size.x / 2.0f) / size.x * 100.0f, (world.y + size.y / 2.0f) / size.y * 100.0f};
}

float WorldAxisOf(const std::vector<std::optional<double>>& scenePercent, int axis)
{
    // A negative axis wraps to a huge index and so falls into the branch for a value not given.
    const auto index = static_cast<size_t>(axis);
    if (index >= scenePercent.size() || !scenePercent[index])
        return 0.0f;
    const float fraction = static_cast<float>(*scenePercent[index] / 100.0);
    const engine::Vector2 world = SceneToWorldSpace({fraction, fraction});
    return axis == 0 ? world.x : world.y;
}

} // namespace Quillmere::Commands
