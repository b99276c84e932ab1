/*
 * Builds the match-wide state and refills it from start data, then answers who the own player is.
 * Both the data constructor and Update end in ApplyStartData, which copies the plain values first
 * and files players and areas last. The own player is reached through the running Ingame, so those
 * lookups depend on which match is current.
 */
#include "match/state/GameContext.h"

#include "core/QeLogger.h"
#include "engine/runtime/Component.h"
#include "match/Ingame.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"

GameContext::GameContext(std::shared_ptr<IngameEventManager> eventManager) : _eventManager(std::move(eventManager)) {}

GameContext::GameContext(std::shared_ptr<IngameEventManager> eventManager, const Varnholt::Model::MyInfoData* data)
    : GameContext(std::move(eventManager))
{
    if (data != nullptr)
        GameContext::Update(*data);
}

void GameContext::Update(const Varnholt::Model::MyInfoData& data)
{
    ApplyStartData(data, MapType::TARSK, data.isNight);
}

void GameContext::ApplyStartData(const Varnholt::Model::MyInfoData& data, MapType map, bool night)
{
    isNight = night;
    _playMode = static_cast<PlayMode>(data.mode);
    maxMemoryItemCount = data.memoryItemSize;
    isChatRestricted = data.GetChatRestricted();
    restrictionFieldStep = data.restrictionFieldStep;
    ExistObserver = data.observerRoom;
    // Must be stored before InitField, whose reset picks the table rows by mapType.
    mapType = map;
    InitAllEnemy(data);
    InitField(data);
}

const PlayerContext* GameContext::OwnPlayer() const
{
    // Comparing addresses keeps a context that the running match does not own from reading that
    // match's player.
    if (Ingame::inst == nullptr || &Ingame::inst->game() != this)
        return nullptr;
    return &Ingame::inst->player();
}

std::string GameContext::MyNickname() const
{
    const PlayerContext* player = OwnPlayer();
    return player != nullptr ? player->GetMyNickname() : std::string();
}

void GameContext::LogCastingFailed(const std::type_info& type)
{
    QeLogger::LogWarning("Casting Context FAILED :: {0}", engine::detail::DemangledName(type));
}
