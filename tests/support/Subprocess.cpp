/*
 * Starts a child process on two pipes and exchanges lines and bytes with it under deadlines. The
 * constructor finds the program, opens every descriptor and forks; the parent then keeps only the
 * write end of the child's input and the read end of its output. ReadLine collects raw output in
 * _pending and cuts lines from it, while Wait collects the exit status once and remembers it.
 * RunProgram drives the whole cycle for a command that needs no input.
 */
#include "support/Subprocess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vhtest
{
namespace
{
using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as "wait for ever"; a passed deadline
// gives 0, which makes poll return at once.
int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// Folds both ways of ending into one number as shells do: exit(3) gives 3, and an end by SIGKILL
// (9) gives 137.
int DecodeStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}
} // namespace

std::string FindOnPath(const std::string& name)
{
    auto executable = [](const std::string& path)
    {
        struct stat info
        {
        };
        return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
    };
    if (name.find('/') != std::string::npos)
        return executable(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The bound is inclusive so that an empty entry after a trailing colon is still visited. Empty
    // entries mean the current folder: "/a::/b" tries /a, then ".", then /b.
    while (start <= dirs.size())
    {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (dir.empty())
            dir = ".";
        const std::string candidate = dir + "/" + name;
        if (executable(candidate))
            return candidate;
        start = end + 1;
    }
    return {};
}

Subprocess::Subprocess(const std::vector<std::string>& argv, Stderr stderrTo, const std::string& stderrFile)
{
    if (argv.empty())
        throw std::runtime_error("Subprocess: empty argument vector");
    const std::string program = FindOnPath(argv[0]);
    if (program.empty())
        throw std::runtime_error("Subprocess: " + argv[0] + " not found on PATH");

    // Everything the child needs is prepared before fork: after it only async-signal-safe
    // calls are allowed in a multi-threaded parent.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null. The pointers lead into the caller's
    // strings, which outlive the fork.
    args.push_back(nullptr);

    int errors = -1;
    if (stderrTo == Stderr::File)
    {
        errors = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (errors < 0)
            throw std::runtime_error("Subprocess: cannot open " + stderrFile);
    }
    // O_CLOEXEC keeps these ends out of any other program this process starts. A stray copy of a
    // write end there would hold the pipe open, and its reader would never see the end.
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0)
    {
        if (errors >= 0)
            close(errors);
        throw std::runtime_error("Subprocess: pipe failed");
    }
    if (pipe2(out, O_CLOEXEC) != 0)
    {
        close(in[0]);
        close(in[1]);
        if (errors >= 0)
            close(errors);
        throw std::runtime_error("Subprocess: pipe failed");
    }
    // Taken before the fork so that the child can tell whether its parent is still the same one.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
    {
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        if (errors >= 0)
            close(errors);
        throw std::runtime_error("Subprocess: fork failed");
    }
    if (pid == 0)
    {
        // The death signal only covers a parent that dies after this call. If it died earlier, the
        // child already has another parent, and the comparison below ends it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        // dup2 leaves close-on-exec off on the copies, so the standard descriptors survive execv
        // while the pipe ends themselves are closed by it.
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        if (stderrTo == Stderr::Output)
            dup2(out[1], STDERR_FILENO);
        else if (stderrTo == Stderr::File)
            dup2(errors, STDERR_FILENO);
        execv(program.c_str(), args.data());
        // Reached only when execv failed. _exit skips the exit handlers and stream buffers
        // inherited from the parent; 127 is what shells report for a command they cannot run.
        _exit(127);
    }
    // The parent must let go of the child's ends. With out[1] still open here, ReadLine would
    // never see the output end.
    close(in[0]);
    close(out[1]);
    if (errors >= 0)
        close(errors);
    _pid = pid;
    _stdin = in[1];
    _stdout = out[0];
    // A child that dies must not kill the test with SIGPIPE when we write or close.
    signal(SIGPIPE, SIG_IGN);
}

Subprocess::~Subprocess()
{
    CloseStdin();
    // Tests whether a status was collected, not its value, so an exit with 0 counts as ended. The
    // second wait reaps the killed child.
    if (!Wait(std::chrono::seconds(2)))
    {
        Kill();
        (void)Wait(std::chrono::seconds(5));
    }
    if (_stdout >= 0)
        close(_stdout);
}

std::optional<std::string> Subprocess::ReadLine(std::chrono::milliseconds timeout)
{
    // One deadline covers the whole call, however many partial reads a line takes.
    const auto deadline = Clock::now() + timeout;
    while (true)
    {
        // Buffered lines come first, before the descriptor is looked at, so lines that arrived
        // together with the end of output are still handed out.
        const size_t newline = _pending.find('\n');
        if (newline != std::string::npos)
        {
            std::string line = _pending.substr(0, newline);
            _pending.erase(0, newline + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
        if (_stdout < 0)
            return std::nullopt;
        pollfd fd{_stdout, POLLIN, 0};
        const int ready = poll(&fd, 1, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t n = read(_stdout, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // End of output or a read error closes the pipe for good; the next turn and later calls
        // stop at the _stdout check above.
        if (n <= 0)
        {
            close(_stdout);
            _stdout = -1;
            continue;
        }
        _pending.append(buffer, static_cast<size_t>(n));
    }
}

bool Subprocess::WriteStdin(std::string_view bytes)
{
    while (!bytes.empty())
    {
        if (_stdin < 0)
            return false;
        // A pipe may take only part of the bytes, so the rest goes round again. With SIGPIPE
        // ignored, a child that closed its input shows up as an error here.
        const ssize_t written = write(_stdin, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void Subprocess::CloseStdin()
{
    if (_stdin >= 0)
    {
        close(_stdin);
        _stdin = -1;
    }
}

std::optional<int> Subprocess::Wait(std::chrono::milliseconds timeout)
{
    // waitpid hands out a child's status only once, so later calls must be answered from the
    // stored one.
    if (_exitStatus || _pid < 0)
        return _exitStatus;
    const auto deadline = Clock::now() + timeout;
    while (true)
    {
        int status = 0;
        const pid_t done = waitpid(_pid, &status, WNOHANG);
        if (done == _pid)
        {
            _exitStatus = DecodeStatus(status);
            return _exitStatus;
        }
        if (done < 0 && errno != EINTR)
            return std::nullopt;
        // Checked after waitpid, so even a timeout of zero notices a child that has already ended.
        if (Clock::now() >= deadline)
            return std::nullopt;
        // Wait for the child's end as an event where the kernel offers it (a process fd),
        // else poll waitpid in short steps.
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, _pid, 0));
        if (pidfd >= 0)
        {
            // The process fd becomes readable when the child ends. That only ends the pause; the
            // status is still fetched by waitpid on the next turn.
            pollfd fd{pidfd, POLLIN, 0};
            (void)poll(&fd, 1, RemainingMs(deadline));
            close(pidfd);
        }
        else
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

void Subprocess::Kill()
{
    // Once the status is collected the system may give the pid to another process, so no signal is
    // sent after that. The child still has to be reaped with Wait.
    if (_pid > 0 && !_exitStatus)
        kill(_pid, SIGKILL);
}

int RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout)
{
    Subprocess child(argv);
    child.CloseStdin();
    // Forward whatever it prints; the loop also ends when its output closes.
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline)
    {
        if (std::optional<std::string> line =
                child.ReadLine(std::chrono::milliseconds(RemainingMs(deadline))))
            std::fprintf(stderr, "[%s] %s\n", argv[0].c_str(), line->c_str());
        else
            break;
    }
    // A program may close its output a little before it ends, hence the extra second.
    if (std::optional<int> status =
            child.Wait(std::chrono::milliseconds(RemainingMs(deadline)) + std::chrono::seconds(1)))
        return *status;
    throw std::runtime_error("RunProgram: " + argv[0] + " did not end in time");
}

} // namespace vhtest
