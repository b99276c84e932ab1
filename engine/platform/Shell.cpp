/*
 * Checks web addresses and folders, then hands them to an external opener program or, in the fake,
 * to a list. Both shells use the same static checks and refusal logging, so a test sees the same
 * acceptance as the desktop. The desktop path collects ended child processes, validates, looks for
 * a display, and only then spawns the opener without waiting. Process ids stay in a list until a
 * later call or the destructor finds them finished.
 */
#include "engine/platform/Shell.h"

#include "engine/log/Log.h"
#include "engine/platform/Files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

// Passed on to the opener, which needs variables such as DISPLAY to reach the user's session.
extern char** environ;

namespace engine
{

namespace
{

// Only `text` is lowered, so `prefix` must already be lower case. Just A to Z are folded, which
// keeps the result independent of the locale.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// A variable that is set but empty counts as no display.
bool HasDisplay()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return true;
    }
    return false;
}

// Returns false so that callers can log and refuse in one return statement.
bool Refuse(std::string_view url)
{
    Logger::Write(LogLevel::Warning, "[Shell] refused to open an address (" + IShell::AddressForLog(url) +
                                         "): not an http(s) address");
    return false;
}

// A letter first, then letters, digits, '+', '-' or '.': "web+app" passes, "1a" and an empty text
// do not. The casts matter because the character functions are undefined for negative char values.
bool IsSchemeText(std::string_view text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front())))
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c)
                       {
                           auto byte = static_cast<unsigned char>(c);
                           return std::isalnum(byte) || c == '+' || c == '-' || c == '.';
                       });
}

// Logs the length alone, as a rejected path may hold control characters or private names.
bool RefuseFolder(std::string_view path)
{
    Logger::Write(LogLevel::Warning, "[Shell] refused to open a folder of " + std::to_string(path.size()) +
                                         " bytes: not an existing folder given by its full path");
    return false;
}

// The last name of a path: enough for a log line, without the user's home folder.
std::string LastName(std::string_view path)
{
    // Trailing slashes go first, so "/data/saves/" gives "saves" rather than an empty name. The
    // size test stops at a lone "/", for which the result is empty.
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

// The text checks run before the disk is touched. The leading '/' also means the opener cannot
// take the path for an option starting with '-'.
bool IShell::IsOpenableFolder(std::string_view path)
{
    if (path.empty() || path.front() != '/')
        return false;
    for (char c : path)
    {
        // As unsigned, UTF-8 bytes of 0x80 and above pass; as signed chars they could compare
        // below 0x20.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return false;
    }
    return Files::IsDirectory(std::filesystem::path(path));
}

bool IShell::IsOpenableUrl(std::string_view url)
{
    size_t hostStart;
    if (StartsWithIgnoringCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithIgnoringCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (url.size() == hostStart || url[hostStart] == '/')
        return false;
    for (char c : url)
    {
        auto byte = static_cast<unsigned char>(c);
        // Space (0x20) is refused here, while folder paths may contain it.
        if (byte <= 0x20 || byte == 0x7f)
            return false;
    }
    return true;
}

std::string IShell::AddressForLog(std::string_view url)
{
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || !IsSchemeText(url.substr(0, colon)))
        return "(no scheme)";
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (url.substr(colon, 3) != "://")
        return scheme + ":";
    std::string_view authority = url.substr(colon + 3);
    authority = authority.substr(0, authority.find_first_of("/?#\\"));
    // The last '@' is used, so a password that itself contains '@' is removed whole.
    if (size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    // A bracketed IPv6 host keeps its colons; otherwise a colon starts the port.
    size_t portStart = authority.starts_with('[') ? authority.find(']') : authority.find(':');
    // For "[::1]:80" the bracket is at 4, and stepping past it keeps "[::1]". Without a closing
    // bracket the position is npos, which must not be incremented because it would wrap to 0.
    if (portStart != std::string_view::npos && authority.starts_with('['))
        ++portStart;
    // The minimum turns npos, meaning no port, into the full length.
    std::string_view host = authority.substr(0, std::min(portStart, authority.size()));
    std::string text = scheme + "://";
    // A host with blanks or control characters is shown by its length only.
    if (std::any_of(host.begin(), host.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return text + "(a host of " + std::to_string(host.size()) + " bytes)";
    return text + std::string(host);
}

DesktopShell::DesktopShell(std::string opener) : _opener(std::move(opener))
{
}

DesktopShell::~DesktopShell()
{
    // Openers still running are left to run on; the destructor does not wait for them.
    ReapFinishedChildren();
}

bool DesktopShell::OpenUrl(std::string_view url)
{
    // Done before the checks, so even a refused or headless call clears out ended openers.
    ReapFinishedChildren();
    if (!IsOpenableUrl(url))
        return Refuse(url);
    std::string address(url);
    if (!HasDisplay())
    {
        Logger::Write(LogLevel::Info, "[Shell] no display; would open " + AddressForLog(address));
        // The address was valid, so a headless machine reports success as a desktop would.
        return true;
    }
    return StartOpener(std::move(address));
}

bool DesktopShell::OpenFolder(std::string_view path)
{
    ReapFinishedChildren();
    if (!IsOpenableFolder(path))
        return RefuseFolder(path);
    if (!HasDisplay())
    {
        Logger::Write(LogLevel::Info, "[Shell] no display; would open the folder " + LastName(path));
        return true;
    }
    return StartOpener(std::string(path));
}

bool DesktopShell::StartOpener(std::string argument)
{
    // posix_spawnp rather than fork: safe in a process with threads, and the argument is one
    // argv entry, so nothing in it is ever interpreted by a shell.
    std::string program = _opener;
    // argv needs writable strings and a closing null. `program` is a copy, which leaves _opener
    // untouched, and both strings outlive the spawn call.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    int error = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (error != 0)
    {
        Logger::Write(LogLevel::Error, "[Shell] cannot start " + LastName(_opener) + ": " +
                                           std::string(std::strerror(error)));
        return false;
    }
    _children.push_back(child);
    return true;
}

void DesktopShell::Quit()
{
    if (!_quitRequested)
        Logger::Write(LogLevel::Info, "[Shell] quit requested");
    _quitRequested = true;
}

void DesktopShell::ReapFinishedChildren()
{
    // Collects opener processes that have ended so they do not linger as zombies; never blocks.
    std::erase_if(_children,
                  [](int child)
                  {
                      int status = 0;
                      pid_t result = ::waitpid(child, &status, WNOHANG);
                      // A result of 0 means still running, and the id stays for the next pass.
                      // ECHILD means there is no such child left to wait for, so the id is dropped
                      // as well.
                      return result == child || (result < 0 && errno == ECHILD);
                  });
}

// No display check and no process: an accepted address is only stored, and a refused one is logged
// but not recorded.
bool FakeShell::OpenUrl(std::string_view url)
{
    if (!IsOpenableUrl(url))
        return Refuse(url);
    _opened.emplace_back(url);
    return true;
}

bool FakeShell::OpenFolder(std::string_view path)
{
    if (!IsOpenableFolder(path))
        return RefuseFolder(path);
    _openedFolders.emplace_back(path);
    return true;
}

void FakeShell::Quit()
{
    ++_quitCount;
}

void FakeShell::Reset()
{
    _opened.clear();
    _openedFolders.clear();
    // Also turns IsQuitRequested back to false, since it is derived from this count.
    _quitCount = 0;
}

} // namespace engine
