#include "match/Ingame.h"

#include "match/session/MatchLatencySeam.h"
#include "match/state/MatchContextsSeam.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/IngameProgress.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "match/state/TeamPlayerContext.h"
#include "resources/sound/QeSoundManager.h"

std::shared_ptr<Ingame> Ingame::inst;

Ingame::Ingame(std::shared_ptr<IngameEventManager> eventManager, std::unique_ptr<PlayerContext> player,
               std::unique_ptr<GameContext> game, bool isScenario)
    : _eventManager(std::move(eventManager)), _player(std::move(player)), _game(std::move(game)),
      _isScenario(isScenario)
{
}

Ingame::~Ingame() = default;

void Ingame::Init(const Varnholt::Model::MyInfoData& data)
{
    auto eventManager = std::make_shared<IngameEventManager>();
    std::unique_ptr<GameContext> game;
    std::unique_ptr<PlayerContext> player;
    if (PlayModeExtension::IsTeamMode(static_cast<PlayMode>(data.mode)))
    {
        game = std::make_unique<TeamGameContext>(eventManager, &data);
        player = std::make_unique<TeamPlayerContext>(eventManager, data);
    }
    else
    {
        game = std::make_unique<GameContext>(eventManager, &data);
        player = std::make_unique<PlayerContext>(eventManager, data);
    }
    game->gameStatus = IngameStatus::None;
    inst = std::make_shared<Ingame>(std::move(eventManager), std::move(player), std::move(game), false);
    // The skill timers the player context starts count the sent times less the connection delay.
    InstallMatchLatencySeam();
    InstallMatchContextsSeam();
    inst->Init();
}

void Ingame::InitScenario()
{
    auto eventManager = std::make_shared<IngameEventManager>();
    auto player = std::make_unique<ScenarioPlayerContext>(eventManager);
    auto game = std::make_unique<ScenarioGameContext>(eventManager);
    game->gameStatus = IngameStatus::None;
    inst = std::make_shared<Ingame>(std::move(eventManager), std::move(player), std::move(game), true);
}

void Ingame::Destroy()
{
    inst.reset();
    IngameProgress::Destroy();
    QeSoundManager::Instance().StopAllSound(false);
}

void Ingame::Init()
{
    _player->Init();
}

void Ingame::Update(const Varnholt::Model::MyInfoData& data)
{
    // The match first, then the player: the player's own record (a team match files it in the
    // match's player list) must not be overwritten by the match's refresh of that list.
    _game->Update(data);
    _player->Update(data);
}
