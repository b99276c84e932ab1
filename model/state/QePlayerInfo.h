#pragma once

#include "model/records/PurchaseMethod.h"
#include "model/records/User.h"
#include "ui/QeSingleton.h"

#include <memory>
#include <optional>
#include <string>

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

    // True when the signed-in user holds at least `amount` of the currency; false without a user
    // and for methods that are not a held currency (NONE, IAP). Gold and gems compare as floats;
    // the other currencies compare with the amount truncated toward zero.
    [[nodiscard]] bool IsEnoughCurrency(Varnholt::Model::PurchaseMethod currencyType, float amount) const;

    // The account is an administrator (from the lobby summary).
    bool p_isAdmin = false;
    // An invitation the player is following, and its region; the error handling clears both.
    bool p_Invited = false;
    std::optional<std::string> p_invitationRegion;

private:
    std::shared_ptr<Varnholt::Model::User> _user;
};
