#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace vhtest
{

// Searches PATH for an executable the way a shell would; empty when none is found.
[[nodiscard]] std::string FindOnPath(const std::string& name);

// A child process started with fork/exec from an argument vector (never through a shell).
// Its standard input and output are pipes to this process; standard error is inherited so its
// messages land in the test log, unless it is asked to join the output or to go to a file. The
// child is killed when this process dies.
class Subprocess
{
public:
    // Where the child's standard error goes: the test log, the output read here (interleaved
    // with it as the child wrote them), or the end of a file.
    enum class Stderr
    {
        Inherited,
        Output,
        File,
    };

    // argv[0] is looked up on PATH unless it contains a slash. `stderrFile` is the file of
    // Stderr::File, created when missing and appended to. Throws std::runtime_error when the
    // program cannot be found or started, or the file cannot be opened.
    explicit Subprocess(const std::vector<std::string>& argv, Stderr stderrTo = Stderr::Inherited,
                        const std::string& stderrFile = {});
    // Closes standard input, waits up to two seconds for the child to end, then kills it.
    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    // One line of the child's standard output without its newline, or none when the child closed
    // it or nothing arrived within the timeout.
    [[nodiscard]] std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Writes the bytes to the child's standard input; false when that fails (the child closed
    // it, or it is closed here).
    [[nodiscard]] bool WriteStdin(std::string_view bytes);
    // The child closed its output and every line of it has been read.
    [[nodiscard]] bool OutputEnded() const { return _stdout < 0 && _pending.empty(); }
    void CloseStdin();
    // The exit status (as from waitpid's WEXITSTATUS, or 128 + signal) once the child ended
    // within the timeout.
    [[nodiscard]] std::optional<int> Wait(std::chrono::milliseconds timeout);
    void Kill();
    [[nodiscard]] pid_t Pid() const { return _pid; }

private:
    pid_t _pid = -1;
    int _stdin = -1;
    int _stdout = -1;
    std::string _pending;
    std::optional<int> _exitStatus;
};

// Runs a program to its end and returns its exit status; its output goes to the test log.
// Throws std::runtime_error when it cannot be started or does not end within the timeout.
int RunProgram(const std::vector<std::string>& argv,
               std::chrono::milliseconds timeout = std::chrono::seconds(60));

} // namespace vhtest
