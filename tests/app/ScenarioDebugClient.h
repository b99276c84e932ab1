#pragma once

// The scenario author's debugger program as roads play it: it finds the debug port the client's
// log names, connects on loopback, sends raw text and reads back what the scene reports.

#include "RoadProgram.h"
#include "engine/net/IpAddress.h"
#include "engine/net/TcpSocket.h"

#include <array>
#include <charconv>
#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace road_program
{

inline constexpr std::string_view kDebugListening = "[StroyDebugServer] listening on 127.0.0.1:";
// The match scene's scenario layer.
inline const std::string kScenarioStage = "Ingame_Scenario/Scenario/";

// The port of the latest debug server the client's log names, from line `from` on.
inline std::optional<uint16_t> DebugPort(const std::vector<std::string>& out, size_t from)
{
    std::optional<uint16_t> port;
    for (size_t i = from; i < out.size(); ++i)
    {
        const size_t at = out[i].find(kDebugListening);
        if (at == std::string::npos)
            continue;
        unsigned value = 0;
        const char* first = out[i].data() + at + kDebugListening.size();
        const auto [end, error] = std::from_chars(first, out[i].data() + out[i].size(), value);
        if (error == std::errc() && end != first && value > 0 && value <= 65535)
            port = static_cast<uint16_t>(value);
    }
    return port;
}

class ScenarioDebugClient
{
public:
    bool Connect(uint16_t port)
    {
        if (!_socket.BeginConnect(*engine::IpAddress::Parse("127.0.0.1"), port))
            return false;
        for (int i = 0; i < 5000; ++i)
        {
            const engine::ConnectPoll poll = _socket.PollConnect();
            if (poll.status == engine::ConnectPoll::Status::Connected)
                return true;
            if (poll.status == engine::ConnectPoll::Status::Failed)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool Send(std::string_view text)
    {
        return _socket
            .Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()))
            .Ok();
    }
    // What the scene reported so far.
    std::string Received()
    {
        for (;;)
        {
            if (!_socket.IsReadPending() && !_socket.BeginRead(_buffer))
                return _received;
            const engine::ReadPoll poll = _socket.PollRead();
            if (poll.status != engine::ReadPoll::Status::Data)
                return _received;
            _received.append(reinterpret_cast<const char*>(_buffer.data()), poll.count);
        }
    }

private:
    engine::TcpSocket _socket;
    std::array<uint8_t, 512> _buffer{};
    std::string _received;
};

// Reads the client's output until the condition holds of what it has written; false when the
// output ends first.
inline bool ReadUntilHolds(Road& road, const std::function<bool(const std::vector<std::string>&)>& holds)
{
    while (!holds(road.out))
        if (!road.ReadUntil("", std::chrono::seconds(120)))
            return false;
    return true;
}

} // namespace road_program
