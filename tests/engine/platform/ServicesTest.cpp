#include "engine/platform/Services.h"

#include "engine/log/Log.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/FilePreferences.h"
#include "engine/platform/Files.h"
#include "engine/platform/StrongRandom.h"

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

TEST(DesktopDeviceTest, TheUniqueIdIsAGuidKeptInTheDataFolder)
{
    ScopedLogCapture log;
    ScopedFakeServices fakes;
    const std::string first = fakes.Root() + "/first";
    const std::string second = fakes.Root() + "/second";

    DesktopDevice device("1.2.3", first);
    EXPECT_EQ(device.AppVersion(), "1.2.3");
    EXPECT_FALSE(device.IsMobilePlatform());
    EXPECT_NE(device.OperatingSystem().find("Linux"), std::string::npos) << device.OperatingSystem();
    const std::string id = device.DeviceUniqueId();
    auto guid = Guid::Parse(id);
    ASSERT_TRUE(guid) << id;
    EXPECT_EQ(guid->Version(), 4);
    EXPECT_EQ(guid->ToString(), id) << "the 8-4-4-4-12 form";

    // The id is made on the first run of a folder (which it creates) and read back on later ones.
    auto kept = Files::Read(first + "/" + DesktopDevice::kDeviceIdFileName);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept.Value(), id);
    EXPECT_EQ(DesktopDevice("1.2.3", first).DeviceUniqueId(), id);

    // Another folder on the same machine is another device.
    const std::string other = DesktopDevice("1.2.3", second).DeviceUniqueId();
    EXPECT_NE(other, id);
    EXPECT_EQ(DesktopDevice("1.2.3", second).DeviceUniqueId(), other);

    // A kept text that is not a version-4 GUID (an older 40-digit id, a damaged file) is replaced.
    for (const char* damaged :
         {"0123456789abcdef0123456789abcdef01234567", "not an id", "6ba7b810-9dad-11d1-80b4-00c04fd430c8"})
    {
        ASSERT_TRUE(Files::WriteAtomically(first + "/" + DesktopDevice::kDeviceIdFileName, damaged));
        const std::string renewed = DesktopDevice("1.2.3", first).DeviceUniqueId();
        EXPECT_NE(renewed, damaged);
        ASSERT_TRUE(Guid::Parse(renewed)) << renewed;
        EXPECT_EQ(Guid::Parse(renewed)->Version(), 4);
        EXPECT_EQ(DesktopDevice("1.2.3", first).DeviceUniqueId(), renewed);
    }
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "not a GUID"));

    // A folder that cannot be written still gives an id for the run, and says it is not kept.
    ASSERT_TRUE(Files::WriteAtomically(fakes.Root() + "/plain-file", "x"));
    const std::string unkept = DesktopDevice("1.2.3", fakes.Root() + "/plain-file/sub").DeviceUniqueId();
    ASSERT_TRUE(Guid::Parse(unkept)) << unkept;
    EXPECT_EQ(Guid::Parse(unkept)->Version(), 4);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "cannot keep the device id"));

    for (const LogRecord& record : log->Records())
        for (const std::string& secret : {id, other, unkept})
            EXPECT_EQ(record.text.find(secret), std::string::npos) << record.text;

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

TEST(FakeDeviceTest, AResolutionAskedForIsWhatTheScreenThenReports)
{
    FakeDevice device;
    device.SetScreenSize(1280, 720);
    EXPECT_FALSE(device.IsFullScreen()) << "a headless desktop counts as windowed";
    EXPECT_EQ(device.ResolutionChangeCount(), 0) << "scripted facts are no changes";

    device.SetResolution(1920, 1080, true);
    EXPECT_EQ(device.ScreenWidth(), 1920);
    EXPECT_EQ(device.ScreenHeight(), 1080);
    EXPECT_TRUE(device.IsFullScreen());
    device.SetResolution(1920, 1080, true);
    EXPECT_EQ(device.ResolutionChangeCount(), 2) << "the same size asked again is asked again";

    device.SetCursorLocked(true);
    EXPECT_TRUE(device.IsCursorLocked());
    device.SetCursorLocked(false);
    EXPECT_FALSE(device.IsCursorLocked());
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
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "refused to open an address (file://)"));
    EXPECT_EQ(shell.OpenedUrls(), std::vector<std::string>{"https://example.com"});
    EXPECT_FALSE(shell.IsQuitRequested());
    shell.Quit();
    EXPECT_TRUE(shell.IsQuitRequested());
    EXPECT_EQ(shell.QuitCount(), 1);
}

TEST(ShellTest, AnAddressIsLoggedByItsSchemeAndHostOnly)
{
    struct Case
    {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"https://example.com/path?token=abc#frag", "https://example.com"},
        {"HTTP://Example.com:8080/x", "http://Example.com"},
        {"https://name:secret@host.example/p", "https://host.example"},
        {"https://a@b@host.example/p", "https://host.example"},
        {"http://[::1]:8080/x?k=v", "http://[::1]"},
        {"https://host.example?accessToken=t", "https://host.example"},
        {"https://host.example\\evil", "https://host.example"},
        {"https://ho st/x", "https://(a host of 5 bytes)"},
        {"mailto:someone@example.com", "mailto:"},
        {"javascript:alert(1)", "javascript:"},
        {"tk-secret-without-scheme", "(no scheme)"},
        {"/relative/path:with-colon", "(no scheme)"},
        {"", "(no scheme)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IShell::AddressForLog(c.url), c.logged) << c.url;
}

TEST(ShellTest, TheDesktopShellOnAHeadlessMachineOnlyLogs)
{
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ScopedLogCapture log;
    DesktopShell shell;
    EXPECT_TRUE(shell.OpenUrl("https://support.example.com:8443/page?accessToken=tk-secret&userId=u-77#top"));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "[Shell] no display; would open https://support.example.com"));
    EXPECT_FALSE(shell.OpenUrl("mailto:someone@example.com"));
    EXPECT_FALSE(shell.OpenUrl("https://user:pa55word@example.com/a b"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "(mailto:)"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "(https://example.com)"));
    for (const LogRecord& record : log->Records())
        for (const char* secret : {"tk-secret", "u-77", "8443", "page", "someone", "pa55word", "user"})
            EXPECT_EQ(record.text.find(secret), std::string::npos) << record.text;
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
