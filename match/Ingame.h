#pragma once

#include "model/records/MatchStartRecords.h"

#include <memory>

class GameContext;
class IngameEventManager;
class PlayerContext;

// The root of one match: the match event bus and the two contexts built on it. One current root
// (`inst`), none outside a match. Main thread only.
class Ingame
{
public:
    // The current root, or null.
    static std::shared_ptr<Ingame> inst;

    // Builds a root from the server's start-of-match data (team contexts for the team modes) and
    // makes it current, replacing any earlier one, then lets the player context initialise.
    static void Init(const Varnholt::Model::MyInfoData& data);
    // Builds a root for local scripted play without server data and makes it current; the
    // scripted flows call Init() once they have set up their data.
    static void InitScenario();
    // Ends the match on the client: no root is current afterwards, the per-frame tick object is
    // gone and every sound stops. A root replaced by Init keeps its tick object and sounds.
    static void Destroy();

    Ingame(std::shared_ptr<IngameEventManager> eventManager, std::unique_ptr<PlayerContext> player,
           std::unique_ptr<GameContext> game, bool isScenario);
    ~Ingame();

    // Lets the player context initialise itself.
    void Init();
    // Refreshes both contexts from fresh server data: the player's first.
    void Update(const Varnholt::Model::MyInfoData& data);

    [[nodiscard]] IngameEventManager& eventManager() const { return *_eventManager; }
    [[nodiscard]] PlayerContext& player() const { return *_player; }
    [[nodiscard]] GameContext& game() const { return *_game; }
    [[nodiscard]] bool p_isScenario() const { return _isScenario; }

private:
    std::shared_ptr<IngameEventManager> _eventManager;
    std::unique_ptr<PlayerContext> _player;
    std::unique_ptr<GameContext> _game;
    bool _isScenario = false;
};
