/*
 * Connects lower layers to the live player state by installing two callbacks and one account
 * object. The account object has no data of its own: reads and writes go to QePlayerInfo, its
 * inventory or the product manager, looked up at the moment of the call. Lists arrive by value and
 * are moved on, so the receiver takes them over without another copy. Message boxes take a
 * different path, through AccountSeams, and so reach whichever screens are installed there.
 */
#include "model/state/AccountStateSeams.h"

#include "core/QeGameConfig.h"
#include "model/records/Character.h"
#include "model/records/Goods.h"
#include "model/records/Product.h"
#include "model/records/PurchaseHistory.h"
#include "model/records/User.h"
#include "model/state/AccountSeams.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/IApiAccount.h"
#include "ui/screens/QeUIG_MessageBox_Input_Purchase.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace
{

using Varnholt::Model::Character;
using Varnholt::Model::CharacterSkin;
using Varnholt::Model::InvenGoods;

// Call this afresh each time and do not cache the reference, or a replaced player state would go
// unnoticed.
QePlayerInfo& Player()
{
    return QePlayerInfo::Instance();
}

// The endpoint requests' view of the account: QePlayerInfo, its inventory and the product
// manager, each asked through its instance at every call.
class PlayerInfoApiAccount final : public IApiAccount
{
public:
    std::shared_ptr<Varnholt::Model::User> SignedInUser() const override { return Player().p_user(); }
    bool IsAdmin() const override { return Player().p_isAdmin; }
    PlayMode CurrentPlayMode() const override { return Player().p_PlayMode; }

    void UpdateUserData(std::shared_ptr<Varnholt::Model::User> user) override
    {
        Player().UpdateUserData(std::move(user));
    }
    void UpdateUserData() override { Player().UpdateUserData(); }
    void ClearInvitation() override
    {
        // The flag and the region describe one invitation, so both are cleared together.
        QePlayerInfo& player = Player();
        player.p_Invited = false;
        player.p_invitationRegion.reset();
    }
    void SetCharacters(std::vector<Character> characters) override
    {
        Player().p_characters = std::move(characters);
    }
    void SetAllSkinList(std::vector<CharacterSkin> skins) override
    {
        QeProductManager::Instance().SetAllSkinList(std::move(skins));
    }
    void UpdateAllProduct(std::vector<Varnholt::Model::NewProduct> newProduct,
                          std::vector<Varnholt::Model::Promotion> promotions,
                          std::vector<Varnholt::Model::Promotion> userPromotions,
                          std::vector<Varnholt::Model::PurchaseHistory> purchaseHistories,
                          std::vector<Character> ownCharacters, std::vector<CharacterSkin> ownSkins,
                          std::optional<std::vector<std::string>> productIds) override
    {
        QeProductManager::Instance().UpdateAllProduct(std::move(newProduct), std::move(promotions),
                                                      std::move(userPromotions), std::move(purchaseHistories),
                                                      std::move(ownCharacters), std::move(ownSkins),
                                                      std::move(productIds));
    }
    void SetFriends(std::optional<std::vector<FriendInformation>> friends) override
    {
        std::vector<FriendInformation>& list = Player().p_listFriends;
        // Clearing comes before the check, so an absent list leaves the player with no friends
        // listed, not with the previous ones.
        list.clear();
        if (!friends)
            return;
        list = std::move(*friends);
        // SortByDateTime is a three-way comparison; testing it for below zero gives the strict
        // order the sort needs, with equal entries counting as neither before the other. The
        // stable sort then leaves such entries in the order they arrived.
        std::stable_sort(list.begin(), list.end(),
                         [](const FriendInformation& x, const FriendInformation& y)
                         { return QePlayerInfo::SortByDateTime(x, y) < 0; });
    }
    void SetPerkPresets(std::vector<PerkApi::PerkPreset> presets) override
    {
        Player().p_perkPresetList = std::move(presets);
    }
    void SetPotentialSkills(std::vector<Varnholt::Model::UserPotentialSkill> skills) override
    {
        Player().p_potentialList = std::move(skills);
    }
    bool ReplaceOwnedGoods(std::vector<InvenGoods> goods) override
    {
        // The local shared pointer keeps the inventory alive for the whole call. With no inventory
        // the goods are dropped, and false tells the caller that nothing was stored.
        const std::shared_ptr<QeInvenManager> inventory = Player().p_invenManager();
        if (!inventory)
            return false;
        inventory->Replace(std::move(goods));
        return true;
    }
    bool UpdateOwnedGoods(const InvenGoods& goods) override
    {
        // Follows the same rule as ReplaceOwnedGoods, but passes on a single goods entry and
        // leaves the replacing of the whole list to that method.
        const std::shared_ptr<QeInvenManager> inventory = Player().p_invenManager();
        if (!inventory)
            return false;
        inventory->Update(goods, true);
        return true;
    }

    void ShowTextBox(const std::string& message, const std::string& title, ApiBoxKind kind,
                     std::function<void()> onClose) override
    {
        // The two kinds share their members' names and numbers.
        AccountSeams::Screens().ShowTextBox(message, title, static_cast<QeE_MESSAGE_BOX_TYPE>(kind),
                                            std::move(onClose));
    }
};

} // namespace

// QePlayerInfo's constructor runs this, so the body must not use Player() directly while the
// instance is still being built. It appears only inside the callbacks, which ask for it when they
// run.
void InstallAccountStateSeams()
{
    QeGameConfig::SetUserNumSource(
        []
        {
            const std::shared_ptr<Varnholt::Model::User>& user = Player().p_user();
            // Yields 0 while nobody is signed in, so the settings have a number to work with
            // before login.
            return user ? user->userNum : int64_t{0};
        });
    QeUIG_MessageBox_Input_Purchase::SetCurrencyCheck([](Varnholt::Model::PurchaseMethod method, float amount)
                                                      { return Player().IsEnoughCurrency(method, amount); });
    // One object serves the whole run. The address comparison below makes a repeated call skip the
    // install when this object is already current; if another account was installed in between,
    // the call puts this one back.
    static const std::shared_ptr<PlayerInfoApiAccount> account = std::make_shared<PlayerInfoApiAccount>();
    if (&IApiAccount::Current() != account.get())
        IApiAccount::Install(account);
}
