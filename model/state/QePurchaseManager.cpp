/*
 * Carries a purchase from the buy button to the redrawn shop. A product goes either to the
 * platform store or, once priced and checked against the balance, to one of three server
 * endpoints; the answers meet again in PurchasedResultProcess, which changes the account state
 * before OnPurchased tells the player. Answers come back through lambdas that hold the product id
 * and the callback by value and reach the manager through Instance(). The object itself therefore
 * holds just the two histories and the refresh event, while the installed lobby sits in a
 * function-local static.
 */
#include "model/state/QePurchaseManager.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "core/QeSceneSwitcher.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/lookups/PurchaseMethodLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CosmeticTypes.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "model/records/Product.h"
#include "model/state/IStorePurchase.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RequestDelegate.h"
#include "net/api/TournamentApi.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeE_UI_SCENE.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIManager.h"

#include <utility>

using Varnholt::Model::GoodsLookups;
using Varnholt::Model::GoodsType;
using Varnholt::Model::GoodsTypeLookups;
using Varnholt::Model::InvenGoods;
using Varnholt::Model::Product;
using Varnholt::Model::ProvideResult;
using Varnholt::Model::PurchaseHistory;
using Varnholt::Model::PurchaseMethod;

namespace
{

// Null object that Lobby() hands out while no lobby is installed, so the purchase code calls it
// without a null test and is not held back by match-making.
class NoLobby final : public QePurchaseManager::ILobby
{
public:
    bool IsMatchingWaiting(bool) const override { return false; }
    void GoodsListRefresh() override {}
};

// Returns the slot by reference because InstallLobby assigns through it. As a function-local
// static it is made on first use, so it does not depend on the initialisation order of other
// files.
std::shared_ptr<QePurchaseManager::ILobby>& InstalledLobby()
{
    static std::shared_ptr<QePurchaseManager::ILobby> lobby;
    return lobby;
}

// Looks the slot up on each call, so a newly installed lobby is used from the next call on. Do not
// keep the reference: replacing the lobby may destroy the object behind it.
QePurchaseManager::ILobby& Lobby()
{
    static NoLobby none;
    const auto& lobby = InstalledLobby();
    return lobby ? *lobby : static_cast<QePurchaseManager::ILobby&>(none);
}

// May return null, after logging a warning, so callers test the result before they show anything.
QeUIG_BoxBase* Box()
{
    QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
    if (box == nullptr)
        QeLogger::LogWarning("[QePurchaseManager] no message box to show");
    return box;
}

// A box whose handler answers; without a box the handler is never called (nothing to answer).
void ShowBox(const std::string& message, const std::string& title, QeE_MESSAGE_BOX_TYPE type,
             Callback_MESSAGE_BOX handler = nullptr)
{
    if (QeUIG_BoxBase* box = Box())
        box->ShowMessage(message, title, type, std::move(handler));
}

// Compares the id with the configured ids of three named products. A further once-a-day product
// has to be added to this list, otherwise buying it leaves no entry in today's history.
bool IsDailyProduct(const std::string& productId)
{
    for (ProductName daily : {ProductName::DALIY_EM_3, ProductName::DALIY_CHARACTER_EXP, ProductName::DALIY_GOLD_1000})
        if (productId == QeProductConfig::GetProductId(daily))
            return true;
    return false;
}

// The shop part a shortage of the currency leads to; none for the currencies whose shortage
// shows an OK box only.
std::optional<QeE_UI_PART> ShortageShopPart(PurchaseMethod method)
{
    // CheckAssetCurrency picks its box by this answer: a part gives the yes/no box that leads
    // there, nullopt the plain OK box. A method added later falls under default and gets the OK
    // box until it is listed here.
    switch (method)
    {
    case PurchaseMethod::GOLD:
    case PurchaseMethod::GEM:
        return QeE_UI_PART::L_Shop_IAP;
    case PurchaseMethod::EXPERIMENT_MEMORY:
        return QeE_UI_PART::L_Shop_Item;
    default:
        return std::nullopt;
    }
}

// The player's inventory; none before the account state is made.
QeInvenManager* Inven()
{
    // A borrowed pointer for immediate use; nothing here keeps the inventory alive. On null the
    // callers skip their update and the rest of the purchase handling goes on.
    QeInvenManager* inven = QePlayerInfo::Instance().p_invenManager().get();
    if (inven == nullptr)
        QeLogger::LogError("[QePurchaseManager] no inventory to take the goods in");
    return inven;
}

void HideLoading()
{
    IApiErrorPresenter::Current().HideLoading();
}

} // namespace

void QePurchaseManager::InstallLobby(std::shared_ptr<ILobby> lobby)
{
    InstalledLobby() = std::move(lobby);
}

// ---- Buying ----

void QePurchaseManager::Purchase(const Product* product, PurchaseCallback callback, bool isCheckCurrency)
{
    // Comes first, so neither the store nor the server is asked while a match is awaited. Passing
    // true lets the lobby show its notice; the callback is not called.
    if (Lobby().IsMatchingWaiting(true))
        return;
    // The null test guards the read of purchaseMethod; a null product goes on to PurchaseItem,
    // which logs it and stops. Store products skip the promotion lookup and the balance check, so
    // isCheckCurrency has no effect on them.
    if (product != nullptr && product->purchaseMethod == PurchaseMethod::IAP)
    {
        PurchaseFromStore(*product, std::move(callback));
        return;
    }
    QeLogger::Debug("[QePurchaseManager.Purchase] Start Default Purchase Progress");
    PurchaseItem(product, std::move(callback), isCheckCurrency);
}

// Real money never reaches the game server from here: the platform's store takes the payment and
// has the goods granted. A platform without a store tells the player so and sends nothing.
void QePurchaseManager::PurchaseFromStore(const Product& product, PurchaseCallback callback)
{
    // The id is copied because the answer may arrive after the caller's product is gone; the
    // lambda must not hold the reference.
    const std::string productId = product.productId;
    IStorePurchase::Current().Purchase(
        product,
        [productId, callback = std::move(callback)](IStorePurchase::Answer answer)
        {
            using Outcome = IStorePurchase::Answer::Outcome;
            // NotSupported and Cancelled end here without calling the callback or touching the
            // account state; the other two outcomes share the path of the server answers.
            switch (answer.outcome)
            {
            case Outcome::NotSupported:
                ShowBox(LocalizationDB::Dynamic("모바일 기기에서만 클릭하세요"), {}, QeE_MESSAGE_BOX_TYPE::OK);
                return;
            case Outcome::Cancelled:
                QeLogger::Log("[QePurchaseManager] the store purchase of {0} was cancelled", productId);
                return;
            case Outcome::Failed:
                // The store's message is wrapped as a request error, so a failed payment ends in
                // the same log line and error box as a failed request.
                Instance().PurchasedResultProcess(
                    productId, RequestDelegateError(RequestDelegateError::Type::exception, answer.message), nullptr,
                    std::nullopt, callback);
                return;
            case Outcome::Purchased:
                Instance().PurchasedResultProcess(productId, std::nullopt, answer.result, std::nullopt, callback);
                return;
            }
        });
}

void QePurchaseManager::PurchaseItem(const Product* product, PurchaseCallback callback, bool isCheckCurrency)
{
    // Must stay ahead of the promotion lookup, which already reads the product's id.
    if (product == nullptr)
    {
        QeLogger::LogError("[QePurchaseManager.PurchaseItem] product is Null");
        return;
    }
    // Points into the product manager's lists and is valid until they change. It is used up within
    // this call: the request takes the promotion's type and id, and no lambda holds the pointer.
    const Varnholt::Model::Promotion* promotion = QeProductManager::Instance().GetPromotion(product->productId);
    // This amount serves the balance check alone. The requests below carry the product id, and for
    // a promotion its type and id, but no price.
    const int32_t price =
        promotion != nullptr ? promotion->getSalePrice(*product) : static_cast<int32_t>(product->price);
    // CheckAssetCurrency has already shown the shortage box when it answers false, so nothing more
    // is told to the player and the callback stays uncalled.
    if (isCheckCurrency && !CheckAssetCurrency(*product, price))
    {
        QeLogger::Debug("[QePurchaseManager.PurchaseItem] CheckAssetCurrency Failed");
        return;
    }
    // The promotion is tested before the purchase method: a TOURNAMENT_POINT product that has a
    // promotion goes to the promotion endpoint, and the tournament endpoint gets those without
    // one.
    if (promotion != nullptr)
        PurchasePromotionItem(product->productId, promotion->promotionType, promotion->promotionId,
                              std::move(callback));
    else if (product->purchaseMethod == PurchaseMethod::TOURNAMENT_POINT)
        PurchaseTournamentItem(product->productId, std::move(callback));
    else
        PurchaseNormalItem(product->productId, std::move(callback));
}

bool QePurchaseManager::CheckAssetCurrency(const Product& product, int32_t price)
{
    const PurchaseMethod method = product.purchaseMethod;
    if (method == PurchaseMethod::NONE)
        return true;
    // The price is passed as a float, which holds whole numbers exactly up to 16,777,216.
    if (QePlayerInfo::Instance().IsEnoughCurrency(method, static_cast<float>(price)))
        return true;
    const std::string shortage = PurcharseMethodLookups::GetAlertText(method);
    if (const std::optional<QeE_UI_PART> part = ShortageShopPart(method))
    {
        // Uses the box directly because ShowBox cannot set button labels. The part is copied into
        // the handler, since the optional around it ends with this block.
        if (QeUIG_BoxBase* box = Box())
            box->ShowCustomMessage(shortage, LocalizationDB::Dynamic("알림"), LocalizationDB::Dynamic("구매하기"),
                                   LocalizationDB::Dynamic("취소"), QeE_MESSAGE_BOX_TYPE::YES_NO,
                                   [part = *part](QeE_MESSAGE_BOX_CONFIRM_TYPE confirm)
                                   {
                                       if (confirm == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                                           QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, part);
                                   });
    }
    else
        ShowBox(shortage, {}, QeE_MESSAGE_BOX_TYPE::OK);
    // Whatever the player answers, this purchase ends here; going to the shop does not resume it.
    return false;
}

namespace
{

// Sends a purchase request whose answer is a T; HTTP failures reach the handler too. The loading
// overlay closes by itself after 10 s when the central error handling takes the answer over.
template <typename T, typename Apply>
void SendPurchase(std::shared_ptr<Morwick::Http::HttpRequest> request, Apply apply)
{
    // The overlay goes up before the request is tested, so each way out has to take it down: the
    // null branch below and the answer handler.
    IApiErrorPresenter::Current().ShowLoading(10);
    // Without a request no answer will come, so apply is never run and the purchase ends silently.
    if (!request)
    {
        HideLoading();
        return;
    }
    RequestDelegate::request<T>(std::move(request), false,
                                [apply = std::move(apply)](const std::optional<RequestDelegateError>& error,
                                                           std::shared_ptr<T> result)
                                {
                                    // Taken down before apply runs, so a box that apply shows does
                                    // not come up while the overlay is still there.
                                    HideLoading();
                                    apply(error, std::move(result));
                                });
}

} // namespace

void QePurchaseManager::PurchaseNormalItem(const std::string& productId, PurchaseCallback callback)
{
    // Id and callback are captured by value because they must outlast this call. No title code
    // belongs to this kind of purchase, hence nullopt.
    SendPurchase<ProductApi::PurchaseResult>(
        ProductApi::purchase(productId),
        [productId, callback = std::move(callback)](const std::optional<RequestDelegateError>& error,
                                                    PurchaseResultPtr result)
        { Instance().PurchasedResultProcess(productId, error, result, std::nullopt, callback); });
}

void QePurchaseManager::PurchasePromotionItem(const std::string& productId, int32_t promotionType,
                                              int32_t promotionId, PurchaseCallback callback)
{
    // The promotion's type and id go to the server together with the product. The answer has the
    // same type as a normal purchase, so it is handled in the same way.
    SendPurchase<ProductApi::PurchaseResult>(
        ProductApi::purchasePromotion(productId, promotionType, promotionId),
        [productId, callback = std::move(callback)](const std::optional<RequestDelegateError>& error,
                                                    PurchaseResultPtr result)
        { Instance().PurchasedResultProcess(productId, error, result, std::nullopt, callback); });
}

void QePurchaseManager::PurchaseTournamentItem(const std::string& productId, PurchaseCallback callback)
{
    SendPurchase<ProductApi::TournamentPurchaseResult>(
        TournamentApi::purchase(productId),
        [productId, callback = std::move(callback)](
            const std::optional<RequestDelegateError>& error,
            std::shared_ptr<ProductApi::TournamentPurchaseResult> result)
        {
            // Both stay empty when the request failed, and the null result then leads
            // PurchasedResultProcess into its error branch.
            PurchaseResultPtr plain;
            std::optional<int32_t> titleCode;
            if (result)
            {
                // Converted to the common result type so that one path handles all purchases; the
                // title code is passed beside it as a separate argument.
                plain = std::make_shared<ProductApi::PurchaseResult>(result->AsPurchaseResult());
                titleCode = result->titleCode;
            }
            Instance().PurchasedResultProcess(productId, error, plain, titleCode, callback);
        });
}

void QePurchaseManager::PurchasedResultProcess(const std::string& productId,
                                               const std::optional<RequestDelegateError>& err,
                                               const PurchaseResultPtr& res, std::optional<int32_t> titleCode,
                                               PurchaseCallback callback)
{
    // Either sign is enough for a failure: with no error but a null result, the fallback text is
    // used as the message. The callback is not called in this branch.
    if (err || res == nullptr)
    {
        const std::string message = err ? err->message : std::string("the purchase answer carries no result");
        QeLogger::LogError("[QePurchaseManager] " + message);
        ShowBox(LocalizationDB::Dynamic("실패"), message, QeE_MESSAGE_BOX_TYPE::ERROR_OK);
        return;
    }
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_BTN_PURCHASE);
    // A success without its provide result names no goods to take in.
    if (res->provideResult && res->provideResult->invenGoods)
        if (QeInvenManager* inven = Inven())
            inven->Update(*res->provideResult->invenGoods, true);
    // Noted locally at once, so today's list names the product without waiting for the next answer
    // from the server.
    if (IsDailyProduct(productId))
        AddTodayPurchaseHistory(productId);
    // An empty code leaves the held title as it is, and without a user record the code is dropped.
    if (titleCode)
        if (const auto& user = QePlayerInfo::Instance().p_user())
            user->researcherTitleCode = *titleCode;
    // Runs last, so the boxes, callbacks and refresh handlers it triggers find the goods, history
    // and title already in place. The id is turned back into its name because OnPurchased chooses
    // its presentation by it.
    OnPurchased(res, QeProductConfig::GetProductName(productId), std::move(callback));
}

namespace
{

// Takes the purchase into the refreshed catalogue: the catalogue answer replaces the owned
// characters and skins, so the bought skin (or the pack's skins and goods) go in once more.
void ApplyAfterCatalogue(const ProvideResult& provide)
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    // A single skin is the whole purchase: this branch returns without looking at the nested
    // results.
    if (provide.characterSkin)
    {
        const Varnholt::Model::CharacterSkin& skin = *provide.characterSkin;
        if (player.p_enterCharacter && player.p_enterCharacter->characterClass == skin.characterClass)
            for (const Varnholt::Model::Character& owned : QeProductManager::Instance().GetOwnCharacterList())
                if (owned.characterClass == skin.characterClass)
                {
                    // The refreshed record of the entered character goes in before the skin, so
                    // the bought skin is the last thing written. Classes other than the entered
                    // one need no such step.
                    player.ChangeCharacterData(owned);
                    break;
                }
        player.ChangeCharacterSkinData(skin);
        return;
    }
    // Packs come this way when they are actuation skin products or were bought without a callback;
    // OnPurchased leaves the others to the caller. An entry with a skin counts as a skin, and its
    // goods are then not read.
    for (const ProvideResult& entry : provide.results)
    {
        if (entry.characterSkin)
            player.ChangeCharacterSkinData(*entry.characterSkin);
        else if (entry.invenGoods)
            if (QeInvenManager* inven = Inven())
                inven->Update(*entry.invenGoods, false);
    }
}

} // namespace

void QePurchaseManager::OnPurchased(const PurchaseResultPtr& given, ProductName purchasedProductName,
                                    PurchaseCallback callback)
{
    if (given == nullptr)
        return;
    // A success that names nothing it gave is still a success: it goes on as a purchase that gave
    // nothing (an empty provide result), so the screen that asked is called back and goes on.
    PurchaseResultPtr res = given;
    if (!res->provideResult)
    {
        QeLogger::LogWarning("[QePurchaseManager.OnPurchased] the purchase answer names nothing it gave");
        // The result is shared with whoever passed it in, so the empty provide result is put into
        // a copy and the given object stays unchanged.
        res = std::make_shared<ProductApi::PurchaseResult>(*given);
        res->provideResult.emplace();
    }
    // A reference into res, good for this call. Handlers that run later capture res itself or a
    // copy of the provide result.
    const ProvideResult& provide = *res->provideResult;
    // Server answers have already taken the overlay down in SendPurchase; store answers do not
    // pass through there.
    HideLoading();
    if (QeSceneSwitcher::IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
        Lobby().GoodsListRefresh();

    // All three conditions are needed. A draw with rouletteGoods and a callback is left to the
    // caller, without a box or a catalogue request; the same draw without a callback goes on to
    // the boxes below, as does an actuation skin product.
    if (!QeProductConfig::IsActuationSkinProduct(purchasedProductName) &&
        (provide.character || !provide.results.empty() || provide.rouletteGoods) && callback)
    {
        // The caller presents the result itself (the draw reveal, the character screen).
        OnRefresh();
        callback(res);
        return;
    }

    std::string text = LocalizationDB::Dynamic("상품 구매 성공") + "\n";
    const std::optional<InvenGoods>& goods = provide.invenGoods;
    // Also taken by the empty provide result made above, which has no goods. Only goods that can
    // be put into use at once reach the question further down.
    if (!goods || !goods->IsAvailableChange())
    {
        // The provide result is copied because the answer comes later. The callback ignores its
        // argument, so the purchase is applied even when the catalogue request failed and gave
        // null.
        QeProductManager::Instance().UpdateAllProduct(
            [provide](std::shared_ptr<ProductApi::ProductAllResult>) { ApplyAfterCatalogue(provide); });
        // Shown without waiting for the catalogue answer. The caller hears of the purchase when
        // the box is answered, and before onRefresh, the reverse of the order in the branch above.
        ShowBox(text, {}, QeE_MESSAGE_BOX_TYPE::OK,
                [res, callback](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                {
                    if (callback)
                        callback(res);
                    Instance().OnRefresh();
                });
        return;
    }

    std::string question = LocalizationDB::StringFormat("바로 {0}(을)를 {1}(으)로 변경하겠습니까?",
                                                        GoodsTypeLookups::GetName(goods->goodsType()),
                                                        GoodsLookups::GetName(*goods));
    // A voice is asked about by its character's name, found in two steps: the goods' subtype gives
    // the voice row, and that row's skin code gives the class data. A table that is not loaded
    // ends in null just like an unknown code.
    if (goods->goodsType() == GoodsType::CHARACTER_VOICE)
    {
        const CharacterVoiceType* voice =
            GameDB::product ? GameDB::product->FindCharacterVoice(goods->subType()) : nullptr;
        const CharacterClassData* character =
            voice != nullptr && GameDB::character ? GameDB::character->FindClassDataBySkinType(voice->p_skinCode, true)
                                                  : nullptr;
        if (voice == nullptr || character == nullptr)
        {
            // The purchase stands (goods and history are in); there is nothing to offer.
            QeLogger::LogError("[QePurchaseManager.OnPurchased] no voice data for " + goods->subType());
            return;
        }
        // GameDB::character needs no test here: a non-null character can only have come from that
        // table.
        question = LocalizationDB::StringFormat("바로 {0}의 목소리를 {1}(으)로 변경하겠습니까?",
                                                GameDB::character->GetCharacterName(character->characterNum),
                                                GoodsLookups::GetName(*goods));
    }
    ShowBox(question, text, QeE_MESSAGE_BOX_TYPE::YES_NO,
            [res, text](QeE_MESSAGE_BOX_CONFIRM_TYPE confirm)
            {
                QePurchaseManager& manager = Instance();
                if (confirm == QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                {
                    // The goods are put into use before the refresh, so the shop parts redraw with
                    // the new choice in place.
                    manager.OnChange(res);
                    manager.OnRefresh();
                }
                else if (confirm == QeE_MESSAGE_BOX_CONFIRM_TYPE::CANCEL)
                {
                    // After a refusal a second box adds the effect text to the success text, and
                    // onRefresh waits until that box is answered.
                    const std::string effect =
                        LocalizationDB::Dynamic("Lobby_LUI/Shop_Item_PopUp_Desc/EffectItem");
                    ShowBox(text + "\n" + effect, {}, QeE_MESSAGE_BOX_TYPE::OK,
                            [](QeE_MESSAGE_BOX_CONFIRM_TYPE) { Instance().OnRefresh(); });
                }
            });
    // Called from here and not from the handler, so the caller must not take it as a sign that the
    // player has answered or that the item is in use.
    if (callback)
        callback(res);
}

void QePurchaseManager::OnChange(const PurchaseResultPtr& res)
{
    // Without a result or an inventory nothing is changed and the caller is not told.
    if (res)
        if (QeInvenManager* inven = Inven())
            inven->OnChange(*res);
}

void QePurchaseManager::OnRefresh()
{
    if (!_onRefresh.Empty())
        _onRefresh.Raise();
}

// ---- Histories ----

void QePurchaseManager::AddTodayPurchaseHistory(std::string productId)
{
    // The other fields keep their defaults, so code that reads today's list can rely on nothing
    // but the id of such an entry.
    PurchaseHistory history;
    history.productId = std::move(productId);
    // Goes through the getter because the list may not exist yet. Ids are not checked for
    // duplicates; a second purchase adds a second entry.
    GetTodayPurchaseHistory().push_back(std::move(history));
}

void QePurchaseManager::AddTodayPurchaseHistory(std::vector<PurchaseHistory> histories)
{
    // Replaces the whole list, including entries appended after purchases made here, so the new
    // list has to contain them already.
    _todayPurchaseHistories = std::move(histories);
}

void QePurchaseManager::AddPurchaseHistory(std::vector<PurchaseHistory> histories)
{
    _allPurchaseHistories = std::move(histories);
}

std::vector<PurchaseHistory>& QePurchaseManager::GetTodayPurchaseHistory()
{
    // emplace() makes the empty list and returns a reference to it, so both branches give the held
    // list. After a read, an empty list no longer shows whether the server has ever filled it.
    return _todayPurchaseHistories ? *_todayPurchaseHistories : _todayPurchaseHistories.emplace();
}

std::vector<PurchaseHistory>& QePurchaseManager::GetPurchaseHistory()
{
    // The reference is writable, and changes through it land in the held list. Do not keep
    // pointers to its elements across AddPurchaseHistory, which replaces them.
    return _allPurchaseHistories ? *_allPurchaseHistories : _allPurchaseHistories.emplace();
}
