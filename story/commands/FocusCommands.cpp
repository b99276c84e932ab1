/*
 * Runs the commands that move attention between characters, in an older and a newer form of each.
 * The command classes merely gather parameters; FocusSteps and FocusNoneSteps do the work, so both
 * forms share one behaviour and differ in base class, parameter names and the closing delay. Focus
 * and tint are separate states of a character, and the order in which they change matters: focus
 * comes back before lighting and goes after darkening. Actors are kept as shared pointers because
 * the steps suspend between looking them up and changing them.
 */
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

// The base of the older focus commands: a duration and a tint, and no closing delay.
class IlvenneFocusCommand : public engine::vn::Command
{
public:
    engine::vn::NumberParameter time{this, "time", "time", false, 0.0};
    engine::vn::TextParameter tint{this, "tint", "tint", false};

    // Grey when empty or unreadable; the older family logs the miss without the text.
    engine::Color GetTintColor() const
    {
        return ReadHtmlTint(tint.Get(), engine::Color::Grey(), engine::Color::Grey(),
                            "[IlvenneCustomCommand.IlvenneFadeEffect] Color Miss");
    }
};

namespace
{

using engine::vn::Engine;

// How the twins differ, beyond their bases (the tint's miss log is each base's GetTintColor, the
// id list's name is each class's parameter): only "focus" waits a closing delay.
struct FocusTwin
{
    // When false, FocusSteps ends with its last tint or focus change and its delaySeconds argument
    // is not read.
    bool focusWaitsDelay;
};
constexpr FocusTwin kOlderFocus{false};
constexpr FocusTwin kPlainFocus{true};

// Null for an actor of another kind as well as for a null pointer, so callers test the result
// before using it.
Quillmere::SpriteCharacter* AsSpriteCharacter(engine::vn::Actor* actor)
{
    return dynamic_cast<Quillmere::SpriteCharacter*>(actor);
}

// Actors that are not sprite characters are skipped, since focus is changed through
// SpriteCharacter.
engine::Routine FocusEach(const HeldActors& characters, bool focus)
{
    std::vector<engine::Routine> changes;
    for (const auto& actor : characters)
        if (auto* character = AsSpriteCharacter(actor.get()))
            changes.push_back(character->ChangeFocusAsync(focus));
    return RunTogether(std::move(changes));
}

// Unlike FocusEach this tints whatever is in the list, so any filtering by kind or visibility is
// up to the caller, as is clamping the seconds.
engine::Routine TintEach(const HeldActors& characters, engine::Color color, double seconds)
{
    std::vector<engine::Routine> changes;
    for (const auto& actor : characters)
        changes.push_back(actor->ChangeTintColorAsync(color, seconds, engine::Ease::Linear));
    return RunTogether(std::move(changes));
}

// Disposal is tested first: a held pointer keeps the object in memory, but the actor may have been
// disposed during an earlier wait.
HeldActors VisibleAmong(const HeldActors& actors)
{
    HeldActors visible;
    for (const auto& actor : actors)
        if (!actor->IsDisposed() && actor->IsVisible())
            visible.push_back(actor);
    return visible;
}

// Lights the named visible characters and darkens (and takes the focus from) the other visible
// ones; without ids, gives every visible character the focus back and lights it.
engine::Routine FocusSteps(std::optional<std::vector<std::string>> ids, engine::Color tint, double seconds,
                           const FocusTwin& twin, double delaySeconds)
{
    // The ids arrive by value, so the coroutine owns them across its waits. The twin is a
    // reference and must outlive the routine; both callers pass a namespace constant.
    auto* manager = Engine::GetService<engine::vn::CharacterManager>();
    if (manager == nullptr)
    {
        QeLogger::LogError("[IlvenneCustomCommand.focus] missing <CharacterManager>");
        co_return;
    }
    HeldActors others = Hold(ActorsOf(manager));
    seconds = NonNegative(seconds);
    // A parameter that was not given and a list with no entries mean the same: everyone visible is
    // in focus.
    if (!ids || ids->empty())
    {
        QeLogger::Log("[IlvenneCustomCommand.focus] id is Null or Empty");
        const HeldActors visible = VisibleAmong(others);
        // Focus is restored before the tint, because a character out of focus refuses a colour
        // change.
        co_await FocusEach(visible, true);
        co_await TintEach(visible, engine::Color::White(), seconds);
    }
    else
    {
        HeldActors focused;
        for (const std::string& id : *ids)
        {
            // The search runs over those not yet picked, so a repeated id does not find the same
            // character again.
            auto match = std::find_if(others.begin(), others.end(),
                                      [&id](const auto& actor)
                                      { return engine::EqualsIgnoreAsciiCase(actor->Id(), id); });
            // A named actor passed over here stays among the others, so it is darkened with them
            // if it is visible when they are filtered below.
            if (match == others.end() || AsSpriteCharacter(match->get()) == nullptr || !(*match)->IsVisible())
                continue;
            focused.push_back(*match);
            // Taking the character out keeps it from being darkened too. With a, b and c visible
            // and the ids "a", "B", "A", focused becomes a and b, the third entry finds nothing,
            // and c is left to darken.
            others.erase(match);
        }
        co_await FocusEach(focused, true);
        // Visibility is read after the focus change has been awaited, so an actor hidden or
        // disposed in the meantime is left out.
        const HeldActors darkened = VisibleAmong(others);
        // Lighting and darkening go into one batch, so both run over the same seconds instead of
        // one after the other.
        std::vector<engine::Routine> tints;
        for (const auto& actor : focused)
            tints.push_back(
                actor->ChangeTintColorAsync(engine::Color::White(), seconds, engine::Ease::Linear));
        // One already out of focus refuses and keeps its colour.
        for (const auto& actor : darkened)
            tints.push_back(actor->ChangeTintColorAsync(tint, seconds, engine::Ease::Linear));
        co_await RunTogether(std::move(tints));
        // Focus is taken last; done before the tints, it would make these characters refuse the
        // darkening.
        co_await FocusEach(darkened, false);
    }
    // Reached from both branches, with or without ids, but not when the character manager is
    // missing.
    if (twin.focusWaitsDelay)
        co_await WaitWholeSeconds(delaySeconds);
}

// Darkens the named characters, visible or not, and takes their focus.
engine::Routine FocusNoneSteps(std::optional<std::vector<std::string>> ids, engine::Color tint,
                               double seconds)
{
    // Here missing ids are an error, not a request for everyone as in FocusSteps.
    if (!ids || ids->empty())
    {
        QeLogger::LogError("[IlvenneCustomCommand.focusNone] actorId is Null or Zero Length");
        co_return;
    }
    auto* manager = Engine::GetService<engine::vn::CharacterManager>();
    if (manager == nullptr)
    {
        QeLogger::LogError("[IlvenneCustomCommand.focusNone] characterManager is Null");
        co_return;
    }
    // Plain pointers are enough for the search, since nothing is awaited before the matches are
    // turned into shared ones.
    const std::vector<engine::vn::Actor*> characters = ActorsOf(manager);
    HeldActors listed;
    for (const std::string& id : *ids)
    {
        auto match = std::find_if(characters.begin(), characters.end(),
                                  [&id](const engine::vn::Actor* actor)
                                  { return engine::EqualsIgnoreAsciiCase(actor->Id(), id); });
        // An id written twice lists the character twice: the second tint and focus change are
        // the same as the first.
        if (match != characters.end() && AsSpriteCharacter(*match) != nullptr)
            listed.push_back((*match)->shared_from_this());
    }
    // Tint first, then focus, for the same reason as in FocusSteps: the reverse order would block
    // the colour change.
    co_await TintEach(listed, tint, NonNegative(seconds));
    co_await FocusEach(listed, false);
}

// Keeps "not given" apart from a given list, and hands over a copy that the routine can own.
std::optional<std::vector<std::string>> IdsOf(const engine::vn::TextListParameter& list)
{
    if (!list.HasValue())
        return std::nullopt;
    return list.Get();
}

class IlvenneFocus final : public IlvenneFocusCommand
{
public:
    engine::vn::TextListParameter actorId{this, "actorId", "", false};
    engine::Routine ExecuteAsync() override
    {
        // Not a coroutine itself: the parameters are read now, and the returned routine works on
        // those values.
        return FocusSteps(IdsOf(actorId), GetTintColor(), time.Get(), kOlderFocus, 0.0);
    }
};

class IlvenneFocusNone final : public IlvenneFocusCommand
{
public:
    engine::vn::TextListParameter actorId{this, "actorId", "", true};
    engine::Routine ExecuteAsync() override
    {
        return FocusNoneSteps(IdsOf(actorId), GetTintColor(), time.Get());
    }
};

class QeFocus final : public QeActorCommand
{
public:
    engine::vn::TextListParameter actorId{this, "actorId", "", false};
    engine::Routine ExecuteAsync() override
    {
        return FocusSteps(IdsOf(actorId), GetTintColor(), time.Get(), kPlainFocus, delay.Get());
    }
};

class QeFocusNone final : public QeActorCommand
{
public:
    engine::vn::TextListParameter actorIds{this, "actorIds", "", true};
    engine::Routine ExecuteAsync() override
    {
        return FocusNoneSteps(IdsOf(actorIds), GetTintColor(), time.Get());
    }
};

} // namespace

void RegisterFocusCommands(engine::vn::CommandRegistry& registry)
{
    // The base is registered under its type name alone, while the concrete commands also pass a
    // second name.
    registry.Register<IlvenneFocusCommand>("IlvenneFocusCommand");
    registry.Register<IlvenneFocus>("IlvenneFocus", "_focus");
    registry.Register<IlvenneFocusNone>("IlvenneFocusNone", "_focusNone");
    registry.Register<QeFocus>("QeFocus", "focus");
    registry.Register<QeFocusNone>("QeFocusNone", "focusNone");
}

} // namespace Quillmere::Commands
