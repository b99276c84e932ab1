/*
 * Gives the purchase manager an object through which it asks about matching and has the lobby's
 * goods display refreshed.
 */
#include "lobby/shop/PurchaseLobbySeam.h"

#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "model/state/QePurchaseManager.h"

#include <memory>

namespace
{

class PurchaseLobbySeam final : public QePurchaseManager::ILobby
{
public:
    bool IsMatchingWaiting(bool isShowPopup) const override
    {
        // Fetched at each call and not kept, so the answer follows the current matching UI;
        // without one, nothing is waiting.
        QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
        return matching != nullptr && matching->IsWaiting(isShowPopup);
    }
    void GoodsListRefresh() override { LobbyStartSeams::LobbyGlobalUI().GoodsListRefresh(nullptr); }
};

} // namespace

void InstallPurchaseLobbySeam()
{
    QePurchaseManager::InstallLobby(std::make_shared<PurchaseLobbySeam>());
}
