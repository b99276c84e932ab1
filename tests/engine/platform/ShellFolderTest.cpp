// Opening a folder in the file browser: which paths are accepted, what the fake records, and what
// the desktop shell hands its opener, through a real child process standing in for xdg-open.
#include "engine/log/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Shell.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace engine
{
namespace
{

// Sets or clears the display variables for one test and puts the old values back.
class ScopedDisplay
{
public:
    explicit ScopedDisplay(std::optional<std::string> display)
    {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        {
            const char* value = std::getenv(name);
            _saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        if (display)
            ::setenv("DISPLAY", display->c_str(), 1);
    }
    ~ScopedDisplay()
    {
        const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY"};
        for (size_t i = 0; i < _saved.size(); ++i)
        {
            if (_saved[i])
                ::setenv(names[i], _saved[i]->c_str(), 1);
            else
                ::unsetenv(names[i]);
        }
    }

private:
    std::vector<std::optional<std::string>> _saved;
};

TEST(ShellTest, OnlyAnExistingFolderGivenByItsFullPathIsOpened)
{
    vh_test::TempFolder temp;
    ASSERT_TRUE(Files::CreateDirectories(temp / "Screenshot"));
    ASSERT_TRUE(Files::Write(temp / "picture.jpg", "x"));
    struct Case
    {
        std::string path;
        bool openable;
    };
    const std::vector<Case> cases{
        {temp / "Screenshot", true},
        {temp / "Screenshot/", true},
        {temp / "missing", false},
        {temp / "picture.jpg", false}, // a file, not a folder
        {"Screenshot", false},          // relative
        {"-n", false},                  // would read as an option
        {temp / "Screenshot\n", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IShell::IsOpenableFolder(c.path), c.openable) << c.path;

    ScopedLogCapture log;
    FakeShell shell;
    EXPECT_TRUE(shell.OpenFolder(temp / "Screenshot"));
    EXPECT_FALSE(shell.OpenFolder(temp / "missing"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "[Shell] refused to open a folder"));
    EXPECT_EQ(shell.OpenedFolders(), std::vector<std::string>{temp / "Screenshot"});
    EXPECT_TRUE(shell.OpenedUrls().empty());
    shell.Reset();
    EXPECT_TRUE(shell.OpenedFolders().empty());
}

TEST(ShellTest, TheDesktopShellOnAHeadlessMachineNamesTheFolderAndStartsNothing)
{
    vh_test::TempFolder temp;
    ASSERT_TRUE(Files::CreateDirectories(temp / "Screenshot"));
    ScopedDisplay headless(std::nullopt);
    ScopedLogCapture log;
    // An opener that would fail loudly if it were started.
    DesktopShell shell(temp / "no-such-opener");
    EXPECT_TRUE(shell.OpenFolder(temp / "Screenshot"));
    EXPECT_TRUE(log->Contains(LogLevel::Info, "[Shell] no display; would open the folder Screenshot"));
    EXPECT_FALSE(log->Contains(LogLevel::Error, "cannot start"));
    for (const LogRecord& record : log->Records())
        EXPECT_EQ(record.text.find(temp.Path()), std::string::npos) << "only the folder's name: " << record.text;
    EXPECT_FALSE(shell.OpenFolder(temp / "missing"));
}

// The stand-in opener writes how many arguments it got and each one on its own line. The test
// waits for the child itself, so no clock is involved.
TEST(ShellTest, TheDesktopShellHandsTheFolderToItsOpenerAsItsOneArgument)
{
    vh_test::TempFolder temp;
    const std::string opener = temp / "opener";
    ASSERT_TRUE(Files::Write(opener, "#!/bin/sh\n"
                                     "out=\"$(dirname \"$0\")/arguments\"\n"
                                     "echo \"$#\" > \"$out\"\n"
                                     "for a in \"$@\"; do echo \"[$a]\" >> \"$out\"; done\n"));
    ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
    // Spaces, quotes, a separator and a command substitution: a shell would act on each.
    const std::string folder = temp / "Shots; echo x $(echo y) 'q' \"d\"";
    ASSERT_TRUE(Files::CreateDirectories(folder));

    ScopedDisplay display(std::string(":99"));
    ScopedLogCapture log;
    DesktopShell shell(opener);
    struct Case
    {
        const char* name;
        std::string argument;
        bool folder;
    };
    const std::vector<Case> cases{
        {"a folder", folder, true},
        {"an address", "https://example.com/a?b=$(reboot)&c=;d", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.folder ? shell.OpenFolder(c.argument) : shell.OpenUrl(c.argument));
        int status = 0;
        ASSERT_GT(::waitpid(-1, &status, 0), 0) << "the opener was started";
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        auto written = Files::Read(temp / "arguments");
        ASSERT_TRUE(written);
        EXPECT_EQ(written.Value(), "1\n[" + c.argument + "]\n");
    }
    EXPECT_FALSE(log->Contains(LogLevel::Error, "[Shell]"));

    // An opener that cannot be started is an error the caller sees.
    DesktopShell missing(temp / "no-such-opener");
    EXPECT_FALSE(missing.OpenFolder(folder));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "[Shell] cannot start no-such-opener"));
}

} // namespace
} // namespace engine
