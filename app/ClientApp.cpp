#include "app/ClientApp.h"

#include "app/ClientComponents.h"
#include "app/GameScenes.h"
#include "core/FrameTimeOverlay.h"
#include "core/INetProbe.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Services.h"
#include "engine/platform/Shell.h"
#include "engine/platform/SignInServices.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "net/api/IApiErrorPresenter.h"
#include "resources/QeDownloadManager.h"
#include "resources/QeResourceManager.h"
#include "startup/signin/HalvaneDeviceAccount.h"
#include "ui/screens/ApiErrorPresenter.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUISceneSwitch.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#ifndef VH_REPOSITORY_ASSETS
#define VH_REPOSITORY_ASSETS "assets"
#endif

namespace
{
constexpr int kTargetFrameRate = 60;
constexpr const char* kApplicationName = "varnholt";

std::atomic<bool> g_stopSignal{false};

extern "C" void OnStopSignal(int)
{
    g_stopSignal.store(true);
}

std::filesystem::path ExecutableFolder(std::string_view executablePath)
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty())
        self = std::filesystem::absolute(std::filesystem::path(executablePath), error);
    return self.parent_path();
}
} // namespace

engine::Result<ClientOptions> ParseClientArguments(std::span<const std::string_view> arguments)
{
    ClientOptions options;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (argument == "--frames")
        {
            if (i + 1 >= arguments.size())
                return engine::Error("--frames needs a number of frames");
            const std::string_view text = arguments[++i];
            long long frames = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
            if (error != std::errc() || end != text.data() + text.size() || frames < 1)
                return engine::Error("--frames needs a whole number of at least 1, not \"" +
                                     std::string(text) + "\"");
            options.frames = frames;
        }
        else
            return engine::Error("unknown argument \"" + std::string(argument) + "\"");
    }
    return options;
}

std::string ClientUsage()
{
    return "Usage: varnholt [--frames N] [--help]\n"
           "\n"
           "Runs the Varnholt client headless at 60 frames per second.\n"
           "\n"
           "  --frames N   stop cleanly after N frames (N >= 1); without it the client runs until it quits\n"
           "  --help       show this text\n";
}

std::string FindAssetsFolder(std::string_view executablePath)
{
    std::error_code error;
    const std::filesystem::path beside = ExecutableFolder(executablePath) / "assets";
    if (std::filesystem::is_directory(beside, error))
        return beside.string();
    const std::filesystem::path repository(VH_REPOSITORY_ASSETS);
    if (std::filesystem::is_directory(repository, error))
        return repository.string();
    return beside.string();
}

void ConfigureClientPlatform(std::string_view executablePath, const std::string& assetsFolder)
{
    engine::PlatformConfig config;
    config.applicationName = kApplicationName;
    config.dataFolder = ExecutableFolder(executablePath).string();
    config.streamingAssetsFolder = assetsFolder;
    engine::Services::Configure(config);
    // The real network probes: pings and the geolocation lookup reach the network from here on.
    NetProbes::Install(std::make_shared<SystemNetProbe>());
    // The partner sign-in of this platform: the data folder's own device account.
    engine::SignInServices::SetPartnerLibrary(std::make_shared<HalvaneDeviceAccount>());
    if (!engine::Services::Folders()->EnsureWritableRootsExist())
        QeLogger::LogError(
            "[ClientApp] the writable folders cannot be made; settings and caches will not be kept");
}

bool StopSignalReceived()
{
    return g_stopSignal.load();
}

void BootClient(const ClientOptions& options)
{
    RegisterClientComponents();
    engine::ui::UIPanel::SetSortingLayers({"Default", "Top"});
    engine::ui::UILabel::SetTextKeyLookup([](std::string_view key) { return LocalizationDB::Label(key); });
    engine::ui::UILabel::SetLanguageFontProvider([] { return LocalizationDB::AppLanguageFont(); });
    FrameTimeOverlay::SetDrawCallCounter([] { return engine::ui::ActiveDrawCallCount(); });
    // The server communication shows its errors through the screens.
    IApiErrorPresenter::Install(std::make_shared<ApiErrorPresenter>());
    // The screen framework's teardown listeners and frame hooks last for the run.
    static std::vector<engine::Subscription> screenFramework;
    screenFramework = ConnectScreenFramework();

    engine::Runtime& runtime = engine::Runtime::Instance();
    const std::optional<long long> frames = options.frames;
    runtime.SetInputHook(
        [frames]
        {
            engine::Services::BeginInputFrame();
            // A request made here ends the loop once this frame is complete, so the run has
            // exactly `frames` frames.
            const bool framesDone = frames && engine::Time::FrameCount() >= *frames;
            if (framesDone || engine::Services::Shell()->IsQuitRequested() || StopSignalReceived())
                engine::Runtime::Instance().RequestQuit();
        });
    // Settings changed during a frame are written once, at its end (a slider dragged across many
    // values costs one write per frame, not one per value), and at pause, focus loss and quit.
    runtime.SetPersistHook([] { engine::Services::FlushPreferences(); });
    engine::Time::SetTargetFrameRate(kTargetFrameRate);

    RegisterGameScenes();

    QeResourceManager& resources = QeResourceManager::Instance();
    resources.Init();
    // The download queue lives for the run, beside the resources it fetches lists for.
    QeDownloadManager::Create();
    const std::string assets = engine::Services::Folders()->StreamingAssetsPath();
    std::error_code error;
    if (std::filesystem::is_directory(assets, error))
    {
        QeLogger::Log("[ClientApp] built-in resources at " + assets);
        auto builtIns = std::make_shared<engine::DirectoryAssetSource>(assets);
        resources.AddBundle(builtIns);
        resources.SetBuiltInResources(builtIns);
    }
    else
        QeLogger::LogWarning("[ClientApp] no built-in resources at " + assets);

    QeUIManager::Instance().Initialize();
    engine::SceneManager::LoadScene(
        engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(QeE_GAMESCENE_TYPE::StartScene));
}

int RunClient(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    auto options = ParseClientArguments(arguments);
    if (!options)
    {
        std::fprintf(stderr, "varnholt: %s\n\n%s", options.ErrorMessage().c_str(), ClientUsage().c_str());
        return 2;
    }
    if (options->help)
    {
        std::fputs(ClientUsage().c_str(), stdout);
        return 0;
    }

    const std::string_view executable = argc > 0 ? argv[0] : "varnholt";
    ConfigureClientPlatform(executable, FindAssetsFolder(executable));

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    engine::Runtime& runtime = engine::Runtime::Instance();
    runtime.Reset(std::make_shared<engine::SteadyFrameClock>());
    BootClient(*options);
    runtime.RunMainLoop();
    QeLogger::Log("[ClientApp] stopped cleanly");
    // Released here rather than among the statics at exit, where the log may already be gone: a
    // preference store whose last write was held back still says so.
    engine::Services::Reset();
    return 0;
}
