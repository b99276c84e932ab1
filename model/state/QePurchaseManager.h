#pragma once

#include "core/QeSingleton.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"
#include "model/records/PurchaseHistory.h"
#include "net/api/ProductApi.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class ProductName : int32_t;
struct RequestDelegateError;

// The single road by which the client buys a product: it refuses while match-making waits, checks
// the balance of the product's currency, asks the game server to sell it (real-money products go
// to the platform store, IStorePurchase), applies the answer to the account state, tells the player
// what was bought (offering to put a cosmetic into use at once), calls the caller back and raises
// onRefresh, on which the open shop parts redraw.
//
// It also keeps the purchase histories the shop reads: today's purchases of the once-a-day products
// and every purchase the account has recorded. Both lists are absent until first read or written,
// and a read makes an empty one, so readers never meet an absent list. Nothing is stored on the
// device. No purchase is held in progress: each request carries its product id and callback to its
// own answer, and a second purchase is not refused while one runs. Main thread only.
class QePurchaseManager : public QeSingleton<QePurchaseManager>
{
public:
    using PurchaseResultPtr = std::shared_ptr<ProductApi::PurchaseResult>;
    // The caller's callback: it gets the purchase result, and may be empty.
    using PurchaseCallback = std::function<void(const PurchaseResultPtr&)>;

    // What the purchase asks of the lobby above it. Installed by the lobby at composition; the
    // default answers that nothing waits and refreshes nothing.
    class ILobby
    {
    public:
        virtual ~ILobby() = default;
        // Match-making waits for a match (with isShowPopup the indicator shows its blocking notice).
        [[nodiscard]] virtual bool IsMatchingWaiting(bool isShowPopup) const = 0;
        // The navigation bar redraws its currency cells from the player's assets.
        virtual void GoodsListRefresh() = 0;
    };
    // Null puts the default back.
    static void InstallLobby(std::shared_ptr<ILobby> lobby);

    // ---- Buying ----

    // The entry of every buy button; every caller in the lobby checks the currency.
    void Purchase(const Varnholt::Model::Product* product, PurchaseCallback callback, bool isCheckCurrency);
    // Price with promotion, balance check, endpoint choice.
    void PurchaseItem(const Varnholt::Model::Product* product, PurchaseCallback callback, bool isCheckCurrency);
    // True when the balance of the product's currency covers `price`; otherwise shows the shortage
    // box of the currency (a yes/no box leading to the shop for gold, gem and experiment memory, an
    // OK box for the others) and answers false. A product of method NONE always passes.
    bool CheckAssetCurrency(const Varnholt::Model::Product& product, int32_t price);
    void PurchaseNormalItem(const std::string& productId, PurchaseCallback callback);
    void PurchasePromotionItem(const std::string& productId, int32_t promotionType, int32_t promotionId,
                               PurchaseCallback callback);
    void PurchaseTournamentItem(const std::string& productId, PurchaseCallback callback);
    // The answer of any of the three: an error shows the ERROR_OK box and changes nothing; a
    // success applies the owned goods, today's history and (with `titleCode`, a tournament
    // purchase) the researcher title, then OnPurchased.
    void PurchasedResultProcess(const std::string& productId, const std::optional<RequestDelegateError>& err,
                                const PurchaseResultPtr& res, std::optional<int32_t> titleCode,
                                PurchaseCallback callback);
    // Presentation, catalogue refresh, callback and onRefresh; nothing without a result. A result
    // without its provide result is taken as one with an empty provide result: the purchase box,
    // then the callback (which sees that empty provide result) and onRefresh.
    void OnPurchased(const PurchaseResultPtr& res, ProductName purchasedProductName,
                     PurchaseCallback callback);
    // Puts the bought goods into use.
    void OnChange(const PurchaseResultPtr& res);

    // ---- onRefresh ----

    [[nodiscard]] engine::Subscription AddOnRefresh(std::function<void()> handler)
    {
        return _onRefresh.Add(std::move(handler));
    }
    // Raise onRefresh when it has subscribers.
    void OnRefresh();
    void ForceRefresh() { OnRefresh(); }

    // ---- Histories ----

    // Appends a purchase carrying only its product id, after a daily product was bought here.
    void AddTodayPurchaseHistory(std::string productId);
    // Replace today's list and the full list.
    void AddTodayPurchaseHistory(std::vector<Varnholt::Model::PurchaseHistory> histories);
    void AddPurchaseHistory(std::vector<Varnholt::Model::PurchaseHistory> histories);

    // The held lists themselves.
    std::vector<Varnholt::Model::PurchaseHistory>& GetTodayPurchaseHistory();
    std::vector<Varnholt::Model::PurchaseHistory>& GetPurchaseHistory();

private:
    friend class QeSingleton<QePurchaseManager>;
    QePurchaseManager() = default;

    void PurchaseFromStore(const Varnholt::Model::Product& product, PurchaseCallback callback);

    std::optional<std::vector<Varnholt::Model::PurchaseHistory>> _todayPurchaseHistories;
    std::optional<std::vector<Varnholt::Model::PurchaseHistory>> _allPurchaseHistories;
    engine::ui::EventList<> _onRefresh;
};
