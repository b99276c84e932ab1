// One frame of the lobby home with everything running against the same tree with the lobby's own
// components disabled.
//
// The lobby is the shipped screen and overlay (content/lobby "UIL_Lobby" and "UIL_LobbyGlobalUI",
// the built-in root and global overlays), made by the screen manager in the lobby scene as the
// lobby's script makes them, for a signed-in player on the fake platform services. Its workload:
//   - the bar's menu window is open, so the bar tests each frame whether a touch lands outside it;
//   - the buff strip shows three buffs and checks their expiry once a second;
//   - the entered character is dead, its dead mark counts its revival down each second;
//   - the pass button counts its episode's end down;
//   - the tournament starts in 15 minutes, so the screen's countdown writes its label each second.
// The lobby's requests go to a closed loopback port; their failures are all back before anything
// is timed (the warm-up waits for them on the machine's clock).
//
// A frame is one runtime frame plus building the draw order and counting the draw calls, as
// drawing it would; the calendar clock moves with the frame clock, so that the once-a-second
// work falls on one frame in sixty.
//
// The baseline is the same tree, built and fed the same way up to the measured frames, then with
// every component that is not the engine's disabled, its routines stopped and its timed calls
// cancelled: the engine's widgets, tweens and runtime still run.
//
// The world is one per process, so each iteration builds a fresh world for one side, warms it up
// untimed and times a block of frames, then does the same for the other side, alternating which
// goes first. The time shown is the lobby's per frame; the counters give both times, their ratio,
// the share of the 16.7 ms frame budget and what the frame draws.
#include "AlternateTimer.h"
#include "LobbyWorld.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <string>

namespace
{

using bench::lobby::LobbyWorld;
using bench::lobby::Side;

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
// Two seconds of frames, so that each once-a-second check falls twice inside the block.
constexpr int kTimedFrames = 120;

void BM_LobbyFrame(benchmark::State& state)
{
    engine::ScopedFakeServices services;
    services.Device().SetScreenSize(1280, 720);
    services.Device().SetAppVersion("8.3.1");
    engine::ui::RegisterUIComponents();
    engine::RegisterAnimComponents();
    RegisterScreenComponents();
    RegisterOverlayComponents();
    RegisterCharacterComponents();
    RegisterLobbyShellComponents();

    int lobbyDrawCalls = 0;
    int bareDrawCalls = 0;
    size_t drawn = 0;
    size_t disabled = 0;
    std::string markBefore;
    std::string markAfter;

    auto block = [&](Side side) -> std::optional<double>
    {
        LobbyWorld world(side, services.WallClock());
        if (!world.Error().empty())
        {
            state.SkipWithError(world.Error().c_str());
            return std::nullopt;
        }
        markBefore = world.DeadMarkText();
        const double seconds = bench::AlternateTimer::Time([&] { world.Run(kTimedFrames); });
        if (side == Side::Lobby)
        {
            markAfter = world.DeadMarkText();
            if (!world.StillRunning() || markAfter == markBefore)
            {
                state.SkipWithError("the lobby's countdowns stopped during the measured frames");
                return std::nullopt;
            }
            lobbyDrawCalls = world.DrawCalls();
            drawn = world.Drawn();
        }
        else
        {
            bareDrawCalls = world.DrawCalls();
            disabled = world.Disabled();
        }
        return seconds;
    };

    const auto [lobbySeconds, bareSeconds] = bench::AlternateBlocks(
        state, kTimedFrames, [&] { return block(Side::Lobby); }, [&] { return block(Side::Bare); });
    if (state.iterations() == 0 || bareSeconds <= 0.0)
        return;

    const double frames = static_cast<double>(state.iterations()) * kTimedFrames;
    state.counters["lobby_us"] = lobbySeconds * 1e6 / frames;
    state.counters["bare_us"] = bareSeconds * 1e6 / frames;
    state.counters["ratio"] = lobbySeconds / bareSeconds;
    state.counters["budget_share"] = lobbySeconds / frames / kFrameBudgetSeconds;
    state.counters["draw_calls"] = lobbyDrawCalls;
    state.counters["bare_draw_calls"] = bareDrawCalls;
    state.counters["widgets_drawn"] = static_cast<double>(drawn);
    state.counters["components_disabled"] = static_cast<double>(disabled);
}
BENCHMARK(BM_LobbyFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
