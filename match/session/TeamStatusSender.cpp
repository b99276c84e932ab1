/*
 * Listens to the match's health and level events and has the Ingame_Socket facade send the team
 * status. Health is passed on only when it differs from the last value sent, and level events only
 * on a level up, so gaining experience alone sends nothing.
 */
#include "match/session/TeamStatusSender.h"

#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/IngameEventManager.h"

void TeamStatusSender::Awake()
{
    if (s_instance.Get() == nullptr)
        s_instance = engine::Ref<TeamStatusSender>(this);
}

void TeamStatusSender::OnDestroy()
{
    // Only the registered sender clears the slot; destroying a second one leaves the first in
    // place.
    if (s_instance.Get() == this)
        s_instance = engine::Ref<TeamStatusSender>();
}

void TeamStatusSender::Init()
{
    if (Ingame::inst == nullptr)
        return;
    IngameEventManager& bus = Ingame::inst->eventManager();
    engine::Ref<TeamStatusSender> self(this);
    _health = bus.OnUpdateCharacterHealth.Subscribe(
        [self](float delta, float current, float max)
        {
            if (TeamStatusSender* sender = self.Get())
                sender->UpdateTeamStatus(delta, current, max);
        });
    _level = bus.OnUpdateCharacterLevelAndExp.Subscribe(
        [self](int32_t level, float expPercent, bool isLevelUp)
        {
            if (TeamStatusSender* sender = self.Get())
                sender->UpdateLevel(level, expPercent, isLevelUp);
        });
}

void TeamStatusSender::OnDisable()
{
    _health.Cancel();
    _level.Cancel();
}

void TeamStatusSender::UpdateTeamStatus(float, float current, float)
{
    Ingame_Socket* facade = Ingame_Socket::Instance();
    // Without a facade the value isn't remembered, so the same health can still be sent once a
    // facade exists.
    if (facade == nullptr || current == lastCurrentHelath)
        return;
    lastCurrentHelath = current;
    facade->UpdateTeamStatus();
}

void TeamStatusSender::UpdateLevel(int32_t, float, bool isLevelUp)
{
    if (!isLevelUp)
        return;
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->UpdateTeamStatus();
}
