#pragma once

#include "model/records/User.h"
#include "ui/QeSingleton.h"

#include <memory>

// The signed-in player's account state for the session.
class QePlayerInfo : public QeSingleton<QePlayerInfo>
{
public:
    // The signed-in user; null before sign-in.
    const std::shared_ptr<Varnholt::Model::User>& p_user() const { return _user; }

    // A present user becomes the current user and brings the currency values up to date; null is
    // ignored. Raises no event.
    void UpdateUserData(std::shared_ptr<Varnholt::Model::User> user);
    // Brings the current user's currency values up to date; nothing without a user.
    void UpdateUserData();

private:
    std::shared_ptr<Varnholt::Model::User> _user;
};
