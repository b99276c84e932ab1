#include "core/QeLogger.h"
#include "engine/text/AsciiText.h"
#include "engine/vn/Actor.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Services.h"
#include "story/commands/QeActorCommand.h"
#include "story/commands/QeCommandWaits.h"
#include "story/commands/StageCommands.h"
#include "story/commands/StageSteps.h"
#include "story/ui/SpriteActor.h"

#include <algorithm>
#include <optional>

namespace Quillmere::Commands
{

namespace
{

using engine::vn::Engine;

// How the twins differ: "_monologue" changes over 0.5 s unless told, "monologue" over its base's
// "time" (0: at once). Both accept a colour ("returnTint", the base's "tint") and read none, and
// both close with a "delay" in whole seconds (the older one's own, the newer one's base's).
constexpr double kOlderMonologueSeconds = 0.5;

// Greys the visible stage and fades the listed characters out (focus set), or lights the visible
// stage and fades them back in (focus clear), all at once; then the closing delay.
engine::Routine MonologueSteps(bool isFocus, double seconds, std::optional<std::vector<std::string>> hideIds,
                               double delaySeconds)
{
    if (seconds < 0.0)
    {
        QeLogger::Debug("[IlvenneCustomCommand.monologue] time is negative, taken as 0");
        seconds = 0.0;
    }
    auto* characters = Engine::GetService<engine::vn::CharacterManager>();
    auto* backgrounds = Engine::GetService<engine::vn::BackgroundManager>();
    if (characters == nullptr || backgrounds == nullptr)
    {
        QeLogger::LogError("[IlvenneCustomCommand.monologue] characterManager or backgroundManager is Null");
        co_return;
    }
    const engine::Color target = isFocus ? engine::Color::Grey() : engine::Color::White();

    const std::vector<engine::vn::Actor*> all = ActorsOf(characters);
    HeldActors hidden;
    for (const std::string& id : hideIds.value_or(std::vector<std::string>()))
    {
        auto match = std::find_if(all.begin(), all.end(),
                                  [&id](const engine::vn::Actor* actor)
                                  { return engine::EqualsIgnoreAsciiCase(actor->Id(), id); });
        // An entry that names no character on stage is passed over.
        if (match != all.end() && dynamic_cast<Quillmere::SpriteCharacter*>(*match) != nullptr)
            hidden.push_back((*match)->shared_from_this());
    }

    std::vector<engine::Routine> changes;
    for (engine::vn::Actor* actor : VisibleActorsOf(characters))
        changes.push_back(actor->ChangeTintColorAsync(target, seconds, engine::Ease::Linear));
    for (engine::vn::Actor* actor : VisibleActorsOf(backgrounds))
        changes.push_back(actor->ChangeTintColorAsync(target, seconds, engine::Ease::Linear));
    for (const auto& actor : hidden)
        changes.push_back(actor->ChangeVisibilityAsync(!isFocus, seconds, engine::Ease::Linear));
    // A listed character that is also visible gets a second tint change to the same colour.
    for (const auto& actor : hidden)
        changes.push_back(actor->ChangeTintColorAsync(target, seconds, engine::Ease::Linear));
    co_await RunTogether(std::move(changes));
    co_await WaitWholeSeconds(delaySeconds);
}

std::optional<std::vector<std::string>> ListOf(const engine::vn::TextListParameter& list)
{
    return list.HasValue() ? std::optional(list.Get()) : std::nullopt;
}

class IlvenneMonologue final : public engine::vn::Command
{
public:
    engine::vn::FlagParameter isFocus{this, "isFocus", "", true, false};
    // Accepted and not read.
    engine::vn::TextParameter returnTint{this, "returnTint", "returnTint", false};
    engine::vn::NumberParameter time{this, "time", "time", false, kOlderMonologueSeconds};
    engine::vn::TextListParameter hideCharacters{this, "hideCharacters", "hideCharacters", false};
    engine::vn::NumberParameter delay{this, "delay", "delay", false, 0.0};

    engine::Routine ExecuteAsync() override
    {
        return MonologueSteps(isFocus.Get(), time.Get(), ListOf(hideCharacters), delay.Get());
    }
};

class QeMonologue final : public QeActorCommand
{
public:
    engine::vn::FlagParameter isFocus{this, "isFocus", "", true, false};
    engine::vn::TextListParameter hideCharacters{this, "hideCharacters", "hideCharacters", false};

    engine::Routine ExecuteAsync() override
    {
        return MonologueSteps(isFocus.Get(), time.Get(), ListOf(hideCharacters), delay.Get());
    }
};

} // namespace

void RegisterMonologueCommands(engine::vn::CommandRegistry& registry)
{
    registry.Register<IlvenneMonologue>("IlvenneMonologue", "_monologue");
    registry.Register<QeMonologue>("QeMonologue", "monologue");
}

} // namespace Quillmere::Commands
