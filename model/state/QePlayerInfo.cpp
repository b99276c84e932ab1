#include "model/state/QePlayerInfo.h"

void QePlayerInfo::UpdateUserData(std::shared_ptr<Varnholt::Model::User> user)
{
    if (!user)
        return;
    _user = std::move(user);
    UpdateUserData();
}

void QePlayerInfo::UpdateUserData()
{
    // The currency counters read the user's asset fields directly, so holding the user is all
    // that is needed until screens subscribe to changes.
}
