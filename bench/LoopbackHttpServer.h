#pragma once

// A small native HTTP/1.1 server on loopback for benchmarks: one fixed answer for every request,
// kept-alive connections, poll() over all of them. It runs in a child process, so the CPU time
// the benchmarks measure for their own process is the client's alone, and it answers far faster
// than any client under test can ask, so it never sets the pace.
//
// Header-only: every .cpp file of bench/ is a benchmark program of its own.

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench
{

class LoopbackHttpServer
{
public:
    // Forks the server. Call before the process starts threads (the child must not inherit locks
    // held by other threads): benchmarks make it on first use, before any client runs.
    LoopbackHttpServer(std::string contentType, std::string body)
    {
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType +
                                   "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener < 0)
            throw std::runtime_error("LoopbackHttpServer: no socket");
        const int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 64) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        {
            ::close(listener);
            throw std::runtime_error("LoopbackHttpServer: cannot listen on loopback");
        }
        _port = ntohs(address.sin_port);

        int lifeline[2];
        if (::pipe2(lifeline, O_CLOEXEC) != 0)
        {
            ::close(listener);
            throw std::runtime_error("LoopbackHttpServer: no pipe");
        }
        const pid_t parent = ::getpid();
        _child = ::fork();
        if (_child < 0)
            throw std::runtime_error("LoopbackHttpServer: cannot fork");
        if (_child == 0)
        {
            ::close(lifeline[1]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // Its own name, so that a profile of the benchmark tells the server's samples apart.
            ::prctl(PR_SET_NAME, "bench-http-srv");
            if (::getppid() != parent)
                ::_exit(0);
            Serve(listener, lifeline[0], answer);
            ::_exit(0);
        }
        ::close(listener);
        ::close(lifeline[0]);
        _lifeline = lifeline[1];
    }

    ~LoopbackHttpServer()
    {
        // The child ends when its end of the pipe reports the hang-up.
        ::close(_lifeline);
        int status = 0;
        ::waitpid(_child, &status, 0);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    [[nodiscard]] uint16_t Port() const { return _port; }
    [[nodiscard]] std::string Url(std::string_view path) const
    {
        return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
    }

private:
    struct Connection
    {
        int fd = -1;
        std::string pending; // bytes of a request whose header block has not ended yet
    };

    // The child's loop: accepts, reads requests up to the end of their header block (the
    // benchmarks send no bodies), answers each with the fixed answer, closes on "close".
    [[noreturn]] static void Serve(int listener, int lifeline, const std::string& answer)
    {
        std::vector<Connection> connections;
        std::vector<pollfd> polled;
        std::array<char, 16384> buffer{};
        for (;;)
        {
            polled.clear();
            polled.push_back({lifeline, POLLIN, 0});
            polled.push_back({listener, POLLIN, 0});
            for (const Connection& c : connections)
                polled.push_back({c.fd, POLLIN, 0});
            if (::poll(polled.data(), polled.size(), -1) < 0)
            {
                if (errno == EINTR)
                    continue;
                ::_exit(1);
            }
            if (polled[0].revents != 0)
                ::_exit(0);
            if ((polled[1].revents & POLLIN) != 0)
            {
                const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0)
                {
                    const int yes = 1;
                    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
                    connections.push_back({fd, {}});
                }
            }
            for (size_t i = 2; i < polled.size(); ++i)
            {
                if (polled[i].revents == 0)
                    continue;
                Connection& c = connections[i - 2];
                const ssize_t got = ::read(c.fd, buffer.data(), buffer.size());
                if (got <= 0)
                {
                    ::close(c.fd);
                    c.fd = -1;
                    continue;
                }
                c.pending.append(buffer.data(), static_cast<size_t>(got));
                size_t end;
                while ((end = c.pending.find("\r\n\r\n")) != std::string::npos)
                {
                    const bool close =
                        Lower(c.pending.substr(0, end)).find("connection: close") != std::string::npos;
                    c.pending.erase(0, end + 4);
                    if (!WriteAll(c.fd, answer) || close)
                    {
                        ::close(c.fd);
                        c.fd = -1;
                        break;
                    }
                }
            }
            std::erase_if(connections, [](const Connection& c) { return c.fd < 0; });
        }
    }

    static std::string Lower(std::string text)
    {
        for (char& ch : text)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a');
        return text;
    }

    static bool WriteAll(int fd, std::string_view bytes)
    {
        while (!bytes.empty())
        {
            const ssize_t put = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            bytes.remove_prefix(static_cast<size_t>(put));
        }
        return true;
    }

    uint16_t _port = 0;
    pid_t _child = -1;
    int _lifeline = -1;
};

} // namespace bench
