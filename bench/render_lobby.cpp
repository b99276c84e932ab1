// Drawing the lobby's screen as a picture (engine::render::ScreenRenderer) against filling the
// same picture buffer once.
//
// The lobby is the shipped screen and overlay (content/lobby "UIL_Lobby" and "UIL_LobbyGlobalUI",
// the built-in root and global overlays, the built-in "Common" atlas and its texture), made by the
// screen manager in the lobby scene as the lobby's script makes them, for a signed-in player on the
// fake platform services, with its menu window open, three buffs, a dead character counting its
// revival down, a pass and a tournament, as bench_lobby_frame has it. Its textures come through the
// resource manager, as the client's do.
//
// Each iteration draws one picture of the screen at the UI root's size (1280 x 720) and, in turn,
// the baseline: the same 1280 x 720 picture painted over once with one colour, the least any
// picture costs, then copied out into the RGBA buffer a picture is handed over in. The first
// picture, which decodes the textures and renders the glyphs the later ones reuse, is not timed.
// The time shown is the picture's; the counters give both times, their ratio and what was drawn.
#include "AlternateTimer.h"
#include "LobbyWorld.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/TextureAsset.h"
#include "engine/render/ScreenRenderer.h"
#include "resources/QeResource.h"
#include "resources/QeResourceManager.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <cstdint>
#include <memory>
#include <pixman.h>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using bench::lobby::LobbyWorld;
using bench::lobby::Side;

// A picture of `width` x `height` painted over once, then handed over as RGBA bytes: the least
// work any picture of the screen takes.
class FilledBuffer
{
public:
    FilledBuffer(int width, int height)
        : _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), _width(width),
          _height(height)
    {
    }
    ~FilledBuffer() { cairo_surface_destroy(_surface); }
    FilledBuffer(const FilledBuffer&) = delete;
    FilledBuffer& operator=(const FilledBuffer&) = delete;

    std::vector<uint8_t> Fill()
    {
        cairo_t* cr = cairo_create(_surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0.1, 0.2, 0.3);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(_surface);
        std::vector<uint8_t> rgba(static_cast<size_t>(_width) * _height * 4);
        pixman_image_t* from =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, _width, _height,
                                     reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(_surface)),
                                     cairo_image_surface_get_stride(_surface));
        pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8b8g8r8, _width, _height,
                                                      reinterpret_cast<uint32_t*>(rgba.data()), _width * 4);
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, _width, _height);
        pixman_image_unref(from);
        pixman_image_unref(to);
        return rgba;
    }

private:
    cairo_surface_t* _surface;
    int _width;
    int _height;
};

void BM_RenderLobby(benchmark::State& state)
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

    LobbyWorld world(Side::Lobby, services.WallClock());
    if (!world.Error().empty())
    {
        state.SkipWithError(world.Error().c_str());
        return;
    }
    engine::render::ScreenRenderer renderer;
    renderer.SetTextureLookup(
        [](std::string_view name) -> std::shared_ptr<const engine::TextureAsset>
        {
            QeResourceManager& resources = QeResourceManager::Instance();
            const std::string file(name);
            if (QeResource* backend = resources.Backend();
                backend != nullptr && resources.IsExistResource(file))
                return std::dynamic_pointer_cast<const engine::TextureAsset>(
                    backend->Load(engine::AssetKey::UpperCase(file)));
            return nullptr;
        });
    const engine::Texture2D first = renderer.Render();
    const auto [width, height] = engine::render::ScreenRenderer::PictureSize();
    if (!first.IsValid() || first.width != 1280 || first.height != 720)
    {
        state.SkipWithError("the lobby's picture is not 1280 x 720");
        return;
    }
    // A lobby drawn through a missing atlas texture would be boxes: the benchmark would measure
    // the wrong picture.
    for (const std::string& cause : renderer.LoggedCauses())
        if (cause.find("Common") != std::string::npos)
        {
            state.SkipWithError(("the lobby is not drawn whole: " + cause).c_str());
            return;
        }
    FilledBuffer baseline(width, height);

    bench::AlternateTimer timer;
    size_t bytes = 0;
    for (auto _ : state)
    {
        const double seconds = timer.Step(
            [&]
            {
                const engine::Texture2D picture = renderer.Render();
                bytes += picture.rgba.size();
                benchmark::DoNotOptimize(picture.rgba.data());
            },
            [&]
            {
                const std::vector<uint8_t> filled = baseline.Fill();
                benchmark::DoNotOptimize(filled.data());
            });
        state.SetIterationTime(seconds);
    }
    const double pictures = static_cast<double>(state.iterations());
    state.counters["picture_ms"] = timer.ClientTotal() * 1e3 / pictures;
    state.counters["fill_ms"] = timer.BaselineTotal() * 1e3 / pictures;
    state.counters["ratio"] = timer.ClientTotal() / timer.BaselineTotal();
    state.counters["widgets_drawn"] = static_cast<double>(world.Drawn());
    state.counters["draw_calls"] = world.DrawCalls();
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_RenderLobby)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
