#include "engine/platform/Services.h"

#include "engine/log/Log.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/FilePreferences.h"
#include "engine/platform/Files.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(ServicesTest, ScopedFakesAreWhatEveryoneFindsAndThePreviousServicesReturn)
{
    auto outerInput = std::make_shared<InputState>();
    Services::SetInput(outerInput);
    std::string root;
    {
        ScopedFakeServices fakes(42);
        root = fakes.Root();
        EXPECT_EQ(Services::Preferences().get(), &fakes.Preferences());
        EXPECT_EQ(Services::Device().get(), &fakes.Device());
        EXPECT_EQ(Services::Shell().get(), &fakes.Shell());
        EXPECT_EQ(Services::WallClock().get(), &fakes.WallClock());
        EXPECT_EQ(Services::Random().get(), &fakes.Random());
        EXPECT_EQ(Services::Input().get(), &fakes.Input());
        EXPECT_TRUE(Files::IsDirectory(Services::Folders()->PersistentDataPath()));
        EXPECT_EQ(Services::Folders()->PersistentDataPath().rfind(root, 0), 0u);

        fakes.Input().PressKey(KeyCode::Space);
        Services::BeginInputFrame();
        EXPECT_TRUE(fakes.Input().GetKeyDown(KeyCode::Space));

        SeededRandom same(42);
        EXPECT_EQ(Services::Random()->NextUInt32(), same.NextUInt32());
    }
    EXPECT_FALSE(Files::Exists(root)) << "the temporary folder goes with the fakes";
    EXPECT_EQ(Services::Input(), outerInput);
    Services::Reset();
    EXPECT_EQ(Services::Current().input, nullptr);
}

TEST(ServicesTest, AServiceReplacedMeanwhileStaysAliveForItsHolder)
{
    ScopedFakeServices fakes;
    std::shared_ptr<IWallClock> held = Services::WallClock();
    Services::SetWallClock(std::make_shared<FakeWallClock>());
    EXPECT_EQ(held.get(), &fakes.WallClock());
    EXPECT_NE(Services::WallClock(), held);
}

TEST(ServicesTest, FlushingPreferencesWritesTheInstalledStoreAndMakesNone)
{
    ScopedFakeServices fakes;
    Services::SetPreferences(nullptr);
    Services::FlushPreferences();
    EXPECT_EQ(Services::Current().preferences, nullptr) << "no default store is made just to flush it";

    const std::string path = fakes.Root() + "/preferences.dat";
    auto preferences = std::make_shared<FilePreferences>(path);
    Services::SetPreferences(preferences);
    preferences->SetInt("DormantCount", 2);
    EXPECT_FALSE(Files::Exists(path));
    Services::FlushPreferences();
    EXPECT_FALSE(preferences->HasPendingChanges());
    EXPECT_EQ(FilePreferences(path).GetInt("DormantCount"), 2);
}

TEST(SystemLanguageTest, LocalesMapToThePlatformLanguages)
{
    struct Case
    {
        const char* locale;
        SystemLanguage language;
    };
    const Case cases[] = {
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"en_US", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"pt_BR@euro", SystemLanguage::Portuguese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"sr_RS", SystemLanguage::SerboCroatian},
        {"he_IL", SystemLanguage::Hebrew},
        {"vi_VN", SystemLanguage::Vietnamese},
        {"sw_KE", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;

    EXPECT_EQ(static_cast<int>(SystemLanguage::Hungarian), 18);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Vietnamese), 39);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Korean), "Korean");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(SystemLanguageName(static_cast<SystemLanguage>(77)), "Unknown");
}

TEST(DesktopDeviceTest, TheUniqueIdIsStablePerAppAndHidesTheMachineId)
{
    std::string id = DesktopDevice::DeriveUniqueId("0123456789abcdef0123456789abcdef", "game");
    EXPECT_EQ(id.size(), 40u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(id, DesktopDevice::DeriveUniqueId("0123456789abcdef0123456789abcdef", "game"));
    EXPECT_NE(id, DesktopDevice::DeriveUniqueId("0123456789abcdef0123456789abcdef", "other"));
    EXPECT_EQ(id.find("0123456789abcdef"), std::string::npos);

    ScopedFakeServices fakes;
    DesktopDevice device("game", "1.2.3", fakes.Folders().PersistentDataPath());
    EXPECT_EQ(device.AppVersion(), "1.2.3");
    EXPECT_FALSE(device.IsMobilePlatform());
    EXPECT_EQ(device.DeviceUniqueId().size(), 40u);
    EXPECT_EQ(device.DeviceUniqueId(),
              DesktopDevice("game", "1.2.3", fakes.Folders().PersistentDataPath()).DeviceUniqueId());
    EXPECT_NE(device.OperatingSystem().find("Linux"), std::string::npos) << device.OperatingSystem();

    device.SetTargetFrameRate(60);
    device.SetSleepTimeout(IDevice::kNeverSleep);
    device.SetRunInBackground(true);
    EXPECT_EQ(device.TargetFrameRate(), 60);
    EXPECT_EQ(device.SleepTimeout(), IDevice::kNeverSleep);
    EXPECT_TRUE(device.RunInBackground());
}

TEST(FakeDeviceTest, EveryFactCanBeScripted)
{
    FakeDevice device;
    device.SetLanguage(SystemLanguage::Thai);
    device.SetMobilePlatform(true);
    device.SetScreenSize(1080, 2340);
    device.SetDevelopmentBuild(true);
    EXPECT_EQ(device.Language(), SystemLanguage::Thai);
    EXPECT_TRUE(device.IsMobilePlatform());
    EXPECT_EQ(device.ScreenWidth(), 1080);
    EXPECT_EQ(device.ScreenHeight(), 2340);
    EXPECT_TRUE(device.IsDevelopmentBuild());
}

TEST(ShellTest, OnlyPlainWebAddressesAreOpened)
{
    struct Case
    {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/notice?id=3", true},
        {"HTTP://example.com", true},
        {"http://127.0.0.1:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n; rm -rf /", false},
        {"https://example.com/$(reboot)", true}, // harmless: never reaches a shell
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IShell::IsOpenableUrl(c.url), c.openable) << c.url;

    ScopedLogCapture log;
    FakeShell shell;
    EXPECT_TRUE(shell.OpenUrl("https://example.com"));
    EXPECT_FALSE(shell.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "refused"));
    EXPECT_EQ(shell.OpenedUrls(), std::vector<std::string>{"https://example.com"});
    EXPECT_FALSE(shell.IsQuitRequested());
    shell.Quit();
    EXPECT_TRUE(shell.IsQuitRequested());
    EXPECT_EQ(shell.QuitCount(), 1);
}

TEST(ShellTest, TheDesktopShellOnAHeadlessMachineOnlyLogs)
{
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ScopedLogCapture log;
    DesktopShell shell;
    EXPECT_TRUE(shell.OpenUrl("https://example.com/page"));
    EXPECT_TRUE(log->Contains("would open https://example.com/page"));
    EXPECT_FALSE(shell.OpenUrl("mailto:someone@example.com"));
    shell.Quit();
    shell.Quit();
    EXPECT_TRUE(shell.IsQuitRequested());
    if (!display.empty())
        ::setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty())
        ::setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
}

} // namespace
} // namespace engine
