#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <string>

namespace engine
{
class SceneObject;
}

// The lobby's vote alert: its icon ("voteIcon", a path below it set by the layout) shows while a
// vote phase is open for voting, as the account state's vote-icon event tells. It listens only
// while active. Main thread only.
class LobbyVoteAlertIcon : public engine::Component
{
public:
    void UpdateNewIcon(bool isNew);

    engine::Ref<engine::SceneObject> voteIcon;

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _voteIconPath;
    engine::Subscription _onUpdateVoteIcon;
};
