/*
 * Switches the vote icon on or off as the account state's vote-icon event reports. Awake resolves
 * the icon from the path that ReadProperties kept, and the subscription is held from OnEnable to
 * OnDisable.
 */
#include "lobby/shell/LobbyVoteAlertIcon.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "model/state/QePlayerInfo.h"

void LobbyVoteAlertIcon::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("voteIcon", _voteIconPath);
}

void LobbyVoteAlertIcon::Awake()
{
    // A reference that is already set wins over the path.
    if (!voteIcon && !_voteIconPath.empty())
        voteIcon = Owner()->Find(_voteIconPath);
}

void LobbyVoteAlertIcon::OnEnable()
{
    _onUpdateVoteIcon = QePlayerInfo::Instance().AddOnUpdateVoteIcon([this](bool isNew) { UpdateNewIcon(isNew); });
}

void LobbyVoteAlertIcon::OnDisable()
{
    _onUpdateVoteIcon.Cancel();
}

void LobbyVoteAlertIcon::UpdateNewIcon(bool isNew)
{
    if (engine::SceneObject* icon = voteIcon.Get())
        icon->SetActive(isNew);
}
