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
#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeGameManager.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/assets/TextureAsset.h"
#include "engine/log/Log.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Services.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/characters/QeUIL_DeadMark.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "lobby/shell/QeUIL_LobbyCharacter.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/shell/QeUIL_LobbyIpassButton.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "model/records/BonusRewardEvent.h"
#include "model/records/Character.h"
#include "model/records/User.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiConstants.h"
#include "net/api/UserApi.h"
#include "net/http/HttpRequestFactory.h"
#include "resources/QeResource.h"
#include "resources/QeResourceManager.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <pixman.h>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

constexpr double kFrame = 1.0 / 60.0;
constexpr auto kWallFrame = std::chrono::microseconds(16'667);
constexpr int kWarmUpFrames = 120;
constexpr int64_t kMe = 4242;

// One world holding the lobby; made fresh for each block.
class LobbyWorld
{
public:
    explicit LobbyWorld(engine::FakeWallClock& wall) : _wall(wall)
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime& runtime = engine::Runtime::Instance();
        runtime.Reset(_clock);
        runtime.SetInputHook([] { engine::Services::BeginInputFrame(); });
        ResetManagers();

        // Refreshes fail at once on a closed port, and are not tried again.
        Morwick::Http::HttpRequestFactory::ResetForTests();
        Morwick::Http::HttpRequestFactory::MaxRetry = 0;
        ApiConstants::ResetForTests();
        ApiHostSettings hosts;
        hosts.liveHost = "live.invalid";
        ApiConstants::Configure(hosts, [] { return std::string("KR"); });
        ApiConstants::SetServerUrl("http://127.0.0.1:1/api");

        QeResourceManager& resources = QeResourceManager::Instance();
        resources.Init();
        auto builtIns =
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets");
        resources.AddBundle(builtIns);
        resources.SetBuiltInResources(builtIns);
        resources.AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/lobby"));
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});

        SignIn();
        InstallLobbyShell();
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
        Frame();
        QeUIManager::Instance().CreateSceneUI();
        LobbyStartSeams::LobbyGlobalUI().Show(true);
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Frame();
        _lobby = engine::Ref<QeUIL_Lobby>(QeUIManager::Instance().p_lobbyUI<QeUIL_Lobby>());
        auto* overlay = QeUIManager::Instance().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
        if (_lobby.Get() == nullptr || overlay == nullptr || overlay->p_lobbyNaviBar() == nullptr)
        {
            _error = "the lobby screen or its overlay was not made";
            return;
        }
        _bar = engine::Ref<QeUIL_LobbyGlobalUI_NaviBar>(overlay->p_lobbyNaviBar());
        StartBlocks();
        WarmUp();
        Check();
    }
    ~LobbyWorld()
    {
        engine::Runtime::Instance().Reset(std::make_shared<engine::VirtualFrameClock>());
        engine::HttpTransport::ClosePooledConnections();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        LobbyShellSeams::InstallSources(nullptr);
        LobbyStartSeams::Reset();
        AccountSeams::Reset();
        ResetManagers();
    }
    LobbyWorld(const LobbyWorld&) = delete;
    LobbyWorld& operator=(const LobbyWorld&) = delete;

    [[nodiscard]] const std::string& Error() const { return _error; }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame();
    }

    // Everything still runs after the block: the window open, the mark, the pass and the
    // tournament counting, the buffs shown.
    [[nodiscard]] bool StillRunning() const
    {
        const engine::SceneObject* menu =
            _bar.Get() ? _bar.Get()->Owner()->FindDescendant("HamburgerWindow") : nullptr;
        const engine::SceneObject* countdown =
            _lobby.Get() ? _lobby.Get()->Owner()->FindDescendant("TournamentWaiting_Time") : nullptr;
        QeUIL_LobbyCharacter* character =
            _lobby.Get() ? _lobby.Get()->Owner()->GetComponentInChildren<QeUIL_LobbyCharacter>() : nullptr;
        const QeUIL_DeadMark* mark = character != nullptr ? character->p_deadMark() : nullptr;
        return menu != nullptr && menu->ActiveInHierarchy() && countdown != nullptr &&
               countdown->ActiveInHierarchy() && mark != nullptr && mark->Owner()->ActiveInHierarchy() &&
               engine::Runtime::Instance().RunningRoutineCount() > 0;
    }

    [[nodiscard]] int DrawCalls() const { return _drawCalls; }
    [[nodiscard]] size_t Drawn() const { return _drawn; }
    [[nodiscard]] std::string DeadMarkText() const
    {
        QeUIL_LobbyCharacter* character =
            _lobby.Get() ? _lobby.Get()->Owner()->GetComponentInChildren<QeUIL_LobbyCharacter>() : nullptr;
        const QeUIL_DeadMark* mark = character != nullptr ? character->p_deadMark() : nullptr;
        const engine::SceneObject* label =
            mark != nullptr ? mark->Owner()->FindDescendant("Label_Time") : nullptr;
        const auto* text = label != nullptr ? label->GetComponent<engine::ui::UILabel>() : nullptr;
        return text != nullptr ? text->Text() : std::string();
    }

private:
    static void ResetManagers()
    {
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QeGameManager::ResetInstanceForTests();
        QeTutorialManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        QeTournamentManager::ResetInstanceForTests();
        QeIlvennePassManager::ResetInstanceForTests();
        QeResourceManager::ResetInstanceForTests();
    }

    void SignIn()
    {
        auto user = std::make_shared<M::User>();
        user->userNum = kMe;
        user->nickname = "Nia";
        user->gem = 1234;
        user->gold = 56789;
        // A placed carnivore league: the tournament is open to it.
        user->league = M::League::FOX3;
        user->leaguePoint = 2500;
        UserApi::UserIdentity identity;
        identity.userNum = kMe;
        QePlayerInfo& player = QePlayerInfo::Instance();
        player.Initialize(identity, user);
        player.p_carnivorousTenPlay = 10;

        const auto now = _wall.UtcNow();
        M::Character character;
        character.characterNum = kMe * 100 + 1;
        character.userNum = kMe;
        character.characterClass = 1;
        character.activeCharacterSkinType = 101;
        character.characterStatus = M::CharacterStatus::DEAD;
        // Dead for 20 minutes of the hour: the mark counts for the whole run.
        character.deadTime = now - std::chrono::minutes(20);
        player.p_enterCharacter = character;

        using std::chrono::hours;
        using std::chrono::minutes;
        player.p_buffs = std::vector<M::BonusRewardEvent>{
            {M::BonusRewardEventType(1), M::BonusRewardEventTarget(11), 50, now - hours(1), now + hours(3)},
            {M::BonusRewardEventType(2), M::BonusRewardEventTarget(1), 100, now - hours(2), now + hours(24)},
            {M::BonusRewardEventType(3), M::BonusRewardEventTarget(111), 30, now - minutes(30),
             now + hours(6)},
        };

        M::IlvennePassProgress pass;
        pass.userNum = kMe;
        pass.episode = 1;
        pass.point = 1250;
        pass.status = 1;
        pass.createDtm = now - hours(24 * 7);
        pass.expireDtm = now + hours(24 * 14);
        QeIlvennePassManager::Instance().p_activeIlvennePass = pass;

        // A tournament that has not started: the screen counts its last 30 minutes.
        QeTournamentManager::Instance().p_startDtm(now + minutes(15));
    }

    void StartBlocks()
    {
        QeUIL_Lobby* lobby = _lobby.Get();
        if (auto* character = lobby->Owner()->GetComponentInChildren<QeUIL_LobbyCharacter>())
            character->UpdateEnterCharacter();
        if (auto* pass = lobby->Owner()->GetComponentInChildren<QeUIL_LobbyIpassButton>())
            pass->SetData();
        lobby->UpdateTournament();
        if (engine::SceneObject* menu = _bar.Get()->Owner()->FindDescendant("BTN_Hamburger"))
            if (auto* button = menu->GetComponent<QeUIButton>())
                button->OnClick();
    }

    // The warm-up's frames also wait on the machine's clock, so that the refused refreshes'
    // answers are all in before the block.
    void WarmUp()
    {
        for (int i = 0; i < kWarmUpFrames; ++i)
        {
            Frame();
            if (i % 10 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void Check()
    {
        if (!StillRunning())
            _error = "the lobby does not run its window, dead mark and tournament countdown";
        else if (DeadMarkText().empty())
            _error = "the dead mark shows no time";
    }

    void Frame()
    {
        _clock->Advance(kFrame);
        _wall.Advance(kWallFrame);
        engine::Runtime::Instance().Tick();
        const std::vector<engine::ui::UIWidget*> order = engine::ui::WidgetsInDrawOrder();
        _drawCalls = engine::ui::ActiveDrawCallCount();
        _drawn = order.size();
        benchmark::DoNotOptimize(order.data());
    }

    engine::FakeWallClock& _wall;
    std::shared_ptr<engine::VirtualFrameClock> _clock = std::make_shared<engine::VirtualFrameClock>();
    engine::Ref<QeUIL_Lobby> _lobby;
    engine::Ref<QeUIL_LobbyGlobalUI_NaviBar> _bar;
    std::string _error;
    int _drawCalls = 0;
    size_t _drawn = 0;
};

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

    LobbyWorld world(services.WallClock());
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
