/*
 * Implements the full-stage colour fade and the red siren flash, each as a pair of commands over
 * one shared routine. The command classes only read their parameters and pass them by value to
 * FadeSteps or SirenSteps, where the work and the checks are done. Both routines look at what is
 * visible on stage when they run, and log an error and end early if the actors they need are
 * absent. A fade needs the cover background to have been put on stage beforehand.
 */
#include "core/QeLogger.h"
#include "engine/vn/Actor.h"
#include "engine/vn/Engine.h"
#include "engine/vn/Services.h"
#include "story/commands/QeActorCommand.h"
#include "story/commands/QeCommandWaits.h"
#include "story/commands/StageCommands.h"
#include "story/commands/StageSteps.h"

#include <cmath>
#include <string>

namespace Quillmere::Commands
{

namespace
{

using engine::vn::Engine;

constexpr const char* EFFECT_BACKGROUND_NAME = "EffectBackground";
// Used only in the error text, to tell the script writer which picture the cover needs; the lookup
// goes by EFFECT_BACKGROUND_NAME.
constexpr const char* FADE_EFFECT_TEXTURE = "IlvenneStory_Fade_Box";
constexpr engine::Color kSirenRed{1.0f, 0.0f, 0.0f, 1.0f};

// How the fade twins differ; the colour is read by each command (the older one's own "tint" with
// a white fallback, the newer one's base tint with grey).
struct FadeTwin
{
    // "_fadeEffect" also needs a visible background to fade out.
    bool needsVisibleBackground;
    const char* catchFailedLog;
};
constexpr FadeTwin kOlderFade{true, "[IlvenneCustomCommand.fadeEffect] background catch Failed."};
constexpr FadeTwin kPlainFade{false, "[IlvenneCustomCommand.fadeEffect] effect catch Failed."};

engine::Routine ShowEach(const HeldActors& actors, bool visible, double seconds)
{
    std::vector<engine::Routine> changes;
    for (const auto& actor : actors)
        changes.push_back(actor->ChangeVisibilityAsync(visible, seconds, engine::Ease::Linear));
    return RunTogether(std::move(changes));
}

// Times in seconds. With `keep` set, only `inTime` has an effect, because the steps end once the
// cover is shown.
struct FadeTimes
{
    double inTime = 0.0;
    double waitTime = 0.0;
    double outTime = 0.0;
    bool keep = false;
};

// Covers the stage with the colour background: the visible backgrounds and characters fade out
// while it fades in; after the pause everything fades back, unless the cover is kept.
engine::Routine FadeSteps(const FadeTwin& twin, engine::Color color, FadeTimes times)
{
    // `twin` is a reference held across the waits, so it has to outlive the routine; kOlderFade
    // and kPlainFade do, as they last for the whole program. Colour and times are copied into the
    // routine.
    auto* backgrounds = Engine::GetService<engine::vn::BackgroundManager>();
    auto* characters = Engine::GetService<engine::vn::CharacterManager>();
    if (backgrounds == nullptr || characters == nullptr)
    {
        QeLogger::LogError("[IlvenneCustomCommand.fadeEffect] backgroundManager or characterManager is Null");
        co_return;
    }
    // The lists are taken once, up front, so the fade back restores just the actors that this fade
    // hid; those hidden before it stay hidden. After a kept fade, a later one lists only what is
    // visible by then and does not bring the earlier actors back.
    HeldActors shownBackgrounds = Hold(VisibleActorsOf(backgrounds));
    const HeldActors cover = Hold(ActorsWithId(backgrounds, EFFECT_BACKGROUND_NAME));
    const HeldActors shownCharacters = Hold(VisibleActorsOf(characters));
    // This runs before the cover is removed from the visible list, so a cover left standing by a
    // kept fade counts as the visible background that the older twin asks for.
    if (cover.empty() || (twin.needsVisibleBackground && shownBackgrounds.empty()))
    {
        QeLogger::LogError(std::string(twin.catchFailedLog) + " Put a background \"" +
                           EFFECT_BACKGROUND_NAME + "\" (the picture " + FADE_EFFECT_TEXTURE +
                           ") on stage, hidden, before the fade.");
        co_return;
    }
    // A cover that is already shown takes only its own changes, never the opposite ones of the
    // backgrounds it covers.
    const auto before = shownBackgrounds.size();
    // Without this, a visible cover would get a fade out and a fade in at the same time. With
    // backgrounds A and the cover visible, only A is left to fade out.
    std::erase_if(shownBackgrounds, [&cover](const auto& actor)
                  { return std::find(cover.begin(), cover.end(), actor) != cover.end(); });
    if (shownBackgrounds.size() != before)
        QeLogger::LogWarning("[IlvenneCustomCommand.fadeEffect] EffectBackground is already visible");

    // The colour is set before the fade starts, so the cover comes up already tinted.
    cover.front()->SetTintColor(color);
    // The three groups run over the same time and are awaited as one, so the pause starts with the
    // stage fully covered. With times of 1, 2 and 1 the whole fade takes about four seconds.
    co_await RunGroupsTogether(ShowEach(shownBackgrounds, false, NonNegative(times.inTime)),
                               ShowEach(cover, true, NonNegative(times.inTime)),
                               ShowEach(shownCharacters, false, NonNegative(times.inTime)));
    if (times.keep)
        co_return;
    co_await WaitWholeSeconds(times.waitTime);
    co_await RunGroupsTogether(ShowEach(shownBackgrounds, true, NonNegative(times.outTime)),
                               ShowEach(cover, false, NonNegative(times.outTime)),
                               ShowEach(shownCharacters, true, NonNegative(times.outTime)));
}

// The visible backgrounds are looked up anew on each call, so one that appears during a siren
// joins at the next colour change. Their pointers are used only while the routines are being
// built.
engine::Routine TintVisibleBackgrounds(engine::Color color, double seconds)
{
    std::vector<engine::Routine> changes;
    for (engine::vn::Actor* actor : VisibleActorsOf(Engine::GetService<engine::vn::BackgroundManager>()))
        changes.push_back(actor->ChangeTintColorAsync(color, seconds, engine::Ease::Linear));
    return RunTogether(std::move(changes));
}

// Flashes the visible backgrounds red and back to white `count` times; the twins differ only in
// where their closing delay is declared.
engine::Routine SirenSteps(double count, double duration, double delaySeconds)
{
    // Fractions are dropped: 2.7 gives two flashes and 0.9 gives none, which ends in the error
    // below. The negated comparison also rejects a count that is not a number.
    const double cycles = std::floor(count);
    if (!(cycles >= 1.0))
    {
        QeLogger::LogError("[IlvenneCustomCommand.siren] count is Zero");
        co_return;
    }
    if (VisibleActorsOf(Engine::GetService<engine::vn::BackgroundManager>()).empty())
    {
        QeLogger::LogError("[IlvenneCustomCommand.siren] backgrounds is Null or Count is Zero");
        co_return;
    }
    const double seconds = NonNegative(duration);
    // `duration` is the time of one colour change, not of the whole siren: 3 flashes at 0.5 take
    // about 3 x 2 x 0.5 = 3 seconds. The counter is a double like the limit, so a huge count needs
    // no conversion to an integer.
    for (double cycle = 0; cycle < cycles; ++cycle)
    {
        co_await TintVisibleBackgrounds(kSirenRed, seconds);
        // Each flash ends on white, so a tint that a background had before the siren is not
        // restored.
        co_await TintVisibleBackgrounds(engine::Color::White(), seconds);
    }
    co_await WaitWholeSeconds(delaySeconds);
}

// Derives straight from Command and so declares its own `tint`, while QeFadeEffect gets its colour
// from GetTintColor.
class IlvenneFadeEffect final : public engine::vn::Command
{
public:
    const engine::Color DEFAULT_TINT_COLOR = engine::Color::White();

    engine::vn::TextParameter tint{this, "tint", "tint", true, "FFFFFFFF"};
    engine::vn::NumberParameter inTime{this, "inTime", "inTime", false, 0.0};
    engine::vn::NumberParameter waitTime{this, "waitTime", "waitTime", false, 0.0};
    engine::vn::NumberParameter outTime{this, "outTime", "outTime", false, 0.0};
    engine::vn::FlagParameter keep{this, "keep", "keep", false, false};

    engine::Routine ExecuteAsync() override
    {
        const engine::Color color = ReadHtmlTint(tint.Get(), DEFAULT_TINT_COLOR, DEFAULT_TINT_COLOR,
                                                 "[IlvenneCustomCommand.IlvenneFadeEffect] Color Miss");
        // Not a coroutine itself: the parameters are read as the command is executed, and the
        // returned routine works on the copied values.
        return FadeSteps(kOlderFade, color, {inTime.Get(), waitTime.Get(), outTime.Get(), keep.Get()});
    }
};

class QeFadeEffect final : public QeActorCommand
{
public:
    engine::vn::NumberParameter inTime{this, "inTime", "inTime", false, 0.0};
    engine::vn::NumberParameter waitTime{this, "waitTime", "waitTime", false, 0.0};
    engine::vn::NumberParameter outTime{this, "outTime", "outTime", false, 0.0};
    engine::vn::FlagParameter keep{this, "keep", "keep", false, false};

    engine::Routine ExecuteAsync() override
    {
        return FadeSteps(kPlainFade, GetTintColor(),
                         {inTime.Get(), waitTime.Get(), outTime.Get(), keep.Get()});
    }
};

class IlvenneSiren final : public engine::vn::Command
{
public:
    engine::vn::NumberParameter count{this, "count", "", false, 1.0};
    engine::vn::NumberParameter duration{this, "duration", "duration", false, 1.0};
    engine::vn::NumberParameter delay{this, "delay", "delay", false, 0.0};

    engine::Routine ExecuteAsync() override { return SirenSteps(count.Get(), duration.Get(), delay.Get()); }
};

class QeSiren final : public QeActorCommand
{
public:
    engine::vn::NumberParameter count{this, "count", "", false, 1.0};
    engine::vn::NumberParameter duration{this, "duration", "duration", false, 1.0};

    engine::Routine ExecuteAsync() override { return SirenSteps(count.Get(), duration.Get(), delay.Get()); }
};

} // namespace

void RegisterFadeAndSirenCommands(engine::vn::CommandRegistry& registry)
{
    // The underscore names select the older twins and the plain names the newer ones, so a script
    // chooses the behaviour by the name it writes.
    registry.Register<IlvenneFadeEffect>("IlvenneFadeEffect", "_fadeEffect");
    registry.Register<QeFadeEffect>("QeFadeEffect", "fadeEffect");
    registry.Register<IlvenneSiren>("IlvenneSiren", "_siren");
    registry.Register<QeSiren>("QeSiren", "siren");
}

} // namespace Quillmere::Commands
