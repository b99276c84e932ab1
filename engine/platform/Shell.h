#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// Hands things to the operating system: web addresses, folders to show in the file browser and
// the request to quit. Main thread.
class IShell
{
public:
    virtual ~IShell() = default;

    // Opens an http or https address (a web page or a store page) outside the app. Any other
    // scheme, or an address with spaces or control characters, is refused and logged. True when
    // the address was handed on (not whether anything showed it).
    [[nodiscard]] virtual bool OpenUrl(std::string_view url) = 0;

    // Shows an existing folder in the system's file browser. The path must be absolute and name a
    // folder that exists; anything else is refused and logged. Callers decide which folders the
    // player may be shown (the game allows only its own). True when the folder was handed on.
    [[nodiscard]] virtual bool OpenFolder(std::string_view path) = 0;

    // Asks the app to end. The app loop sees IsQuitRequested and stops after the current frame;
    // later requests change nothing.
    virtual void Quit() = 0;
    virtual bool IsQuitRequested() const = 0;

    // Whether OpenUrl accepts the address (exposed so that both shells and tests agree).
    static bool IsOpenableUrl(std::string_view url);
    // Whether OpenFolder accepts the path: absolute, without control characters, an existing
    // folder.
    static bool IsOpenableFolder(std::string_view path);

    // What a log line may say of an address: its scheme and host ("https://example.com"), without
    // user information, port, path, query or fragment, which can carry tokens, account ids and
    // passwords. An address without "scheme://" gives only its scheme ("mailto:"), or
    // "(no scheme)" when it has none that reads as one.
    static std::string AddressForLog(std::string_view url);
};

// The desktop shell. With a display it starts the opener ("xdg-open") with the address or the
// folder as its one argument (never through a command interpreter) and does not wait for it; on
// a headless machine (no DISPLAY or WAYLAND_DISPLAY) it only logs that it would open one. Its
// log lines name an address by AddressForLog only, and a folder by its last name only.
class DesktopShell final : public IShell
{
public:
    static constexpr const char* kDefaultOpener = "xdg-open";

    // `opener` is the program started for each address and folder, looked up on PATH unless it
    // holds a "/"; tests give a stand-in that records its arguments.
    explicit DesktopShell(std::string opener = kDefaultOpener);
    ~DesktopShell() override;

    [[nodiscard]] bool OpenUrl(std::string_view url) override;
    [[nodiscard]] bool OpenFolder(std::string_view path) override;
    void Quit() override;
    bool IsQuitRequested() const override { return _quitRequested; }

private:
    void ReapFinishedChildren();
    // Starts the opener with the one argument; false (logged) when it cannot be started.
    bool StartOpener(std::string argument);

    std::string _opener;
    std::vector<int> _children;
    bool _quitRequested = false;
};

// Records what the game asked of the shell.
class FakeShell final : public IShell
{
public:
    [[nodiscard]] bool OpenUrl(std::string_view url) override;
    [[nodiscard]] bool OpenFolder(std::string_view path) override;
    void Quit() override;
    bool IsQuitRequested() const override { return _quitCount > 0; }

    // Every address OpenUrl accepted, in call order.
    const std::vector<std::string>& OpenedUrls() const { return _opened; }
    // Every folder OpenFolder accepted, in call order.
    const std::vector<std::string>& OpenedFolders() const { return _openedFolders; }
    // How many times Quit was called.
    int QuitCount() const { return _quitCount; }
    void Reset();

private:
    std::vector<std::string> _opened;
    std::vector<std::string> _openedFolders;
    int _quitCount = 0;
};

} // namespace engine
