/*
 * Keeps the installed account in one slot and answers with a null account while that slot is
 * empty. Current chooses between the two on each call, so a caller sees a newly installed account
 * at once. The null account remembers which kinds of lost data it has logged, and Install resets
 * that memory.
 */
#include "net/api/IApiAccount.h"

#include "core/QeLogger.h"
#include "model/records/User.h"
#include "net/api/CurrencyApi.h"

#include <set>

namespace
{

// Answers as before any sign-in. What is handed to it has nowhere to go: the first answer of each
// kind is logged, so a missing wiring shows once without flooding the log.
class NullApiAccount final : public IApiAccount
{
public:
    std::shared_ptr<Varnholt::Model::User> SignedInUser() const override { return nullptr; }
    bool IsAdmin() const override { return false; }
    PlayMode CurrentPlayMode() const override { return static_cast<PlayMode>(0); }

    void UpdateUserData(std::shared_ptr<Varnholt::Model::User> user) override
    {
        // Null carries nothing to keep, so it leaves no log entry.
        if (user)
            NotKept("the user");
    }
    void UpdateUserData() override {}
    void ClearInvitation() override { NotKept("the invitation's reset"); }
    void SetCharacters(std::vector<Varnholt::Model::Character>) override { NotKept("the characters"); }
    void SetAllSkinList(std::vector<Varnholt::Model::CharacterSkin>) override
    {
        NotKept("the skin catalogue");
    }
    void UpdateAllProduct(std::vector<Varnholt::Model::NewProduct>, std::vector<Varnholt::Model::Promotion>,
                          std::vector<Varnholt::Model::Promotion>,
                          std::vector<Varnholt::Model::PurchaseHistory>,
                          std::vector<Varnholt::Model::Character>,
                          std::vector<Varnholt::Model::CharacterSkin>,
                          std::optional<std::vector<std::string>>) override
    {
        NotKept("the product catalogue");
    }
    void SetFriends(std::optional<std::vector<FriendInformation>>) override { NotKept("the friends"); }
    void SetPerkPresets(std::vector<PerkApi::PerkPreset>) override { NotKept("the perk presets"); }
    void SetPotentialSkills(std::vector<Varnholt::Model::UserPotentialSkill>) override
    {
        NotKept("the potential skills");
    }
    bool ReplaceOwnedGoods(std::vector<Varnholt::Model::InvenGoods>) override { return false; }
    bool UpdateOwnedGoods(const Varnholt::Model::InvenGoods&) override { return false; }

    void ShowTextBox(const std::string& message, const std::string&, ApiBoxKind,
                     std::function<void()> onClose) override
    {
        QeLogger::LogError("[ApiAccount] no account state installed: box \"{0}\" not shown", message);
        // No box exists that could close later, so the callback runs here; otherwise a flow that
        // continues on close would stall. The test matters because calling an empty std::function
        // throws.
        if (onClose)
            onClose();
    }

    // A fresh null account logs each kind again.
    void Forget() { _logged.clear(); }

private:
    // The text doubles as the key: insert reports true only for a new one, so "the friends" handed
    // over twice is logged once, while "the characters" still gets its own entry.
    void NotKept(const std::string& what)
    {
        if (_logged.insert(what).second)
            QeLogger::LogError("[ApiAccount] no account state installed: {0} from the answer not kept", what);
    }

    std::set<std::string> _logged;
};

// A function of its own, as Install must reset the same object that Current hands out.
NullApiAccount& None()
{
    static NullApiAccount none;
    return none;
}

std::shared_ptr<IApiAccount>& Installed()
{
    static std::shared_ptr<IApiAccount> account;
    return account;
}

} // namespace

void IApiAccount::Install(std::shared_ptr<IApiAccount> account)
{
    Installed() = std::move(account);
    // Runs on each install, null included, so a null account put back later starts with an empty
    // memory.
    None().Forget();
    // The balances that answers carry go to the account asked at each answer.
    CurrencyApi::WatchAnswers();
}

IApiAccount& IApiAccount::Current()
{
    // Bound by reference, so no owner is added; ask again after an Install instead of storing the
    // result.
    const std::shared_ptr<IApiAccount>& account = Installed();
    return account ? *account : static_cast<IApiAccount&>(None());
}
