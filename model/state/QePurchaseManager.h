#pragma once

#include "model/records/PurchaseHistory.h"
#include "ui/QeSingleton.h"

#include <optional>
#include <string>
#include <vector>

// The purchase histories the shop reads: today's purchases of the once-a-day products and every
// purchase the account has recorded. Both lists are absent until first read or written, and a read
// makes an empty one, so readers never meet an absent list. Nothing is stored on the device. Main
// thread only.
class QePurchaseManager : public QeSingleton<QePurchaseManager>
{
public:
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

    std::optional<std::vector<Varnholt::Model::PurchaseHistory>> _todayPurchaseHistories;
    std::optional<std::vector<Varnholt::Model::PurchaseHistory>> _allPurchaseHistories;
};
