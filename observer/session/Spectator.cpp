#include "observer/session/Spectator.h"

#include "match/state/IngameProgress.h"
#include "model/records/MatchStartRecords.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/WatchContext.h"
#include "observer/session/SpectatorLogProcess.h"

#include <memory>

Spectator::Spectator()
    : _eventManager(std::make_unique<SpectateEventManager>()),
      _context(std::make_unique<SpectatorContext>(*_eventManager))
{
}

Spectator::~Spectator() = default;

void Spectator::Init()
{
    if (inst == nullptr)
        inst = std::make_shared<Spectator>();
}

void Spectator::Update(const Varnholt::Model::MyInfoData& data, bool fromTitle)
{
    Init();
    // Held by value: a handler of the start's OnUpdate may end the session.
    const std::shared_ptr<Spectator> session = inst;
    session->_fromTitle = fromTitle;
    session->_playMode = static_cast<PlayMode>(data.mode);
    session->_context->Update(data);
}

void Spectator::Destroy()
{
    // Cleared first, so that whatever the teardown below reaches finds no session.
    const std::shared_ptr<Spectator> ending = std::move(inst);
    inst.reset();
    IngameProgress::Destroy();
    SpectatorLogProcess::Destroy();
}

SpectateEventManager* Spectator::Events()
{
    return inst != nullptr ? inst->_eventManager.get() : nullptr;
}

SpectatorContext* Spectator::Context()
{
    return inst != nullptr ? inst->_context.get() : nullptr;
}
