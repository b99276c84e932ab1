#include "model/state/QePurchaseManager.h"

using Varnholt::Model::PurchaseHistory;

void QePurchaseManager::AddTodayPurchaseHistory(std::string productId)
{
    PurchaseHistory history;
    history.productId = std::move(productId);
    GetTodayPurchaseHistory().push_back(std::move(history));
}

void QePurchaseManager::AddTodayPurchaseHistory(std::vector<PurchaseHistory> histories)
{
    _todayPurchaseHistories = std::move(histories);
}

void QePurchaseManager::AddPurchaseHistory(std::vector<PurchaseHistory> histories)
{
    _allPurchaseHistories = std::move(histories);
}

std::vector<PurchaseHistory>& QePurchaseManager::GetTodayPurchaseHistory()
{
    return _todayPurchaseHistories ? *_todayPurchaseHistories : _todayPurchaseHistories.emplace();
}

std::vector<PurchaseHistory>& QePurchaseManager::GetPurchaseHistory()
{
    return _allPurchaseHistories ? *_allPurchaseHistories : _allPurchaseHistories.emplace();
}
