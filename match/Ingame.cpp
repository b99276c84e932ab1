#include "match/Ingame.h"

#include "match/session/MatchLatencySeam.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/IngameProgress.h"
#include "match/state/PlayerContext.h"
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
        player = std::make_unique<TeamPlayerContext>(eventManager, &data);
    }
    else
    {
        game = std::make_unique<GameContext>(eventManager, &data);
        player = std::make_unique<PlayerContext>(eventManager, &data);
    }
    game->gameStatus = IngameStatus::None;
    inst = std::make_shared<Ingame>(std::move(eventManager), std::move(player), std::move(game), false);
    // The skill timers the player context starts count the sent times less the connection delay.
    InstallMatchLatencySeam();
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
    _player->Update(data);
    _game->Update(data);
}
