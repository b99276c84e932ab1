#pragma once

#include "net/api/IApiErrorPresenter.h"
#include "net/api/PerkApi.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Model
{
struct Character;
struct CharacterSkin;
struct InvenGoods;
struct NewProduct;
struct Promotion;
struct PurchaseHistory;
struct User;
struct UserPotentialSkill;
} // namespace Varnholt::Model
struct FriendInformation;
enum class PlayMode : int32_t;

// What the endpoint requests and the central error handling read of the signed-in account and
// hand to it: the account state of the session (QePlayerInfo and its managers, model/state/),
// which itself calls the API. The account state installs it as it comes into existence
// (InstallAccountStateSeams, model/state/AccountStateSeams.h), and the client at boot; every call
// reads the account of the moment.
//
// Until then a null account answers as before any sign-in: no user, no operator, play mode 0; an
// answer handed to it is not kept (logged once for each kind), an owned-goods change reports that
// there is no inventory, and a box is not shown (logged; its close callback runs at once). Installing
// an account also makes the API watch every answer's currency headers (CurrencyApi). Main thread
// only.
class IApiAccount
{
public:
    virtual ~IApiAccount() = default;

    // The account asked from now on; null puts the null account back.
    static void Install(std::shared_ptr<IApiAccount> account);
    // The installed account, or the null one.
    [[nodiscard]] static IApiAccount& Current();

    // ---- Read ----

    // The signed-in user; null before sign-in. Its fields may be changed in place (UpdateUserData
    // after).
    [[nodiscard]] virtual std::shared_ptr<Varnholt::Model::User> SignedInUser() const = 0;
    // An operator account: the central error handling leaves some codes to the caller.
    [[nodiscard]] virtual bool IsAdmin() const = 0;
    // The mode of the match being prepared.
    [[nodiscard]] virtual PlayMode CurrentPlayMode() const = 0;

    // ---- Handed to the account ----

    // A present user becomes the current user; null is ignored.
    virtual void UpdateUserData(std::shared_ptr<Varnholt::Model::User> user) = 0;
    // After the current user was changed in place.
    virtual void UpdateUserData() = 0;
    // The invitation being followed, and its region, are forgotten.
    virtual void ClearInvitation() = 0;
    virtual void SetCharacters(std::vector<Varnholt::Model::Character> characters) = 0;
    // The shop catalogue's skins.
    virtual void SetAllSkinList(std::vector<Varnholt::Model::CharacterSkin> skins) = 0;
    // The seven catalogue lists the character answers carry, to the product manager.
    virtual void UpdateAllProduct(std::vector<Varnholt::Model::NewProduct> newProduct,
                                  std::vector<Varnholt::Model::Promotion> promotions,
                                  std::vector<Varnholt::Model::Promotion> userPromotions,
                                  std::vector<Varnholt::Model::PurchaseHistory> purchaseHistories,
                                  std::vector<Varnholt::Model::Character> ownCharacters,
                                  std::vector<Varnholt::Model::CharacterSkin> ownSkins,
                                  std::optional<std::vector<std::string>> productIds) = 0;
    // The friend list is emptied, then becomes the answer's list (when it has one), newest first.
    virtual void SetFriends(std::optional<std::vector<FriendInformation>> friends) = 0;
    virtual void SetPerkPresets(std::vector<PerkApi::PerkPreset> presets) = 0;
    virtual void SetPotentialSkills(std::vector<Varnholt::Model::UserPotentialSkill> skills) = 0;
    // The owned goods become the list, or take in one goods (raising the inventory's update);
    // false, changing nothing, when the account has no inventory (before sign-in).
    [[nodiscard]] virtual bool ReplaceOwnedGoods(std::vector<Varnholt::Model::InvenGoods> goods) = 0;
    [[nodiscard]] virtual bool UpdateOwnedGoods(const Varnholt::Model::InvenGoods& goods) = 0;

    // ---- The account state's screens ----

    // A box of that kind with texts already looked up (an empty title shows none), through the
    // account state's screens (AccountSeams::Screens), queued behind one already shown; `onClose`
    // runs once when the player closes it (at once when no box can be shown).
    virtual void ShowTextBox(const std::string& message, const std::string& title, ApiBoxKind kind,
                             std::function<void()> onClose) = 0;
};
