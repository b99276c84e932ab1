#pragma once

#include "model/records/PlayMode.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Varnholt::Model
{
struct EnemyInfomation;
}

// What the match records ask of the running match: the match socket's delay and the match
// contexts. The match subsystems install their answers when a match starts; until then (in the
// lobby, in scripted play without a socket) the defaults answer as if no match ran: no socket, no
// nickname, no enemy records. Main thread only.

// The match socket.
class IMatchLatency
{
public:
    virtual ~IMatchLatency() = default;
    // The measured connection delay in seconds (0 while nothing is measured yet); none when no
    // match socket object exists.
    [[nodiscard]] virtual std::optional<float> GetLatency() const = 0;
};

// The match's player and game contexts.
class IMatchContexts
{
public:
    virtual ~IMatchContexts() = default;
    // The nickname of the player's character in the match.
    [[nodiscard]] virtual std::string GetMyNickname() const = 0;
    // The map area the player stands in.
    [[nodiscard]] virtual int32_t currentFieldType() const = 0;
    [[nodiscard]] virtual PlayMode GetPlayMode() const = 0;
    // The enemy record filed under the nickname, or null. Valid within the calling frame.
    [[nodiscard]] virtual const Varnholt::Model::EnemyInfomation*
    GetEnemyInfomation(std::string_view nickname) const = 0;
};

class MatchSeams
{
public:
    // Null puts the default back.
    static void InstallLatency(std::shared_ptr<IMatchLatency> latency);
    static void InstallContexts(std::shared_ptr<IMatchContexts> contexts);
    static void Reset();

    static const IMatchLatency& Latency();
    static const IMatchContexts& Contexts();
};
