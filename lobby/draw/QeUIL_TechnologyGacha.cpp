/*
 * Drives a draw from the choice of product to the result panel. SetData picks the product,
 * PurchaseGacha buys it, and OnPurchased gives the same result list to the queue, which reveals
 * it, and to the panel, which lists it, before the opening animation starts. ShowResult is reached
 * either when the queue finishes or when the player skips. The animation calls back by name
 * through NamedCalls, so those strings must agree with the names used in the animation. SetData
 * has to come before PurchaseGacha, which buys nothing without a product.
 */
#include "lobby/draw/QeUIL_TechnologyGacha.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/ProductRows.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Random.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/draw/GachaReveal.h"
#include "lobby/draw/RouletteGoodsGradeExtend.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "model/state/QePurchaseManager.h"
#include "net/api/InvenApi.h"
#include "resources/sound/QeSoundEnums.h"
#include "resources/sound/QeSoundManager.h"
#include "services/TessAsync.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

void QeUIL_TechnologyGacha::_Awake()
{
    engine::SceneObject* root = Owner();
    // Takes the component type from the cache it is given. A missing object is logged and leaves
    // the cache empty, which is why the other methods test Get(); a missing component is added to
    // the object instead.
    auto find = [root](std::string_view path, auto& cache)
    {
        using T = std::remove_reference_t<decltype(*cache.Get())>;
        engine::SceneObject* object = root->Find(path);
        if (object == nullptr)
        {
            QeLogger::LogError("Not found child in " + root->Name() + " : " + std::string(path));
            return;
        }
        T* component = object->GetComponent<T>();
        if (component == nullptr)
            component = object->AddComponent<T>();
        cache = engine::Ref<T>(component);
    };
    find("GachaRoot/MainContent/Open_Lock", _openLock);
    find("GachaRoot/MainContent/Product", _gachaQueue);
    find("GachaRoot/MainContent/Result", _gachaResult);
    if (auto* animator = root->GetComponent<engine::Animator>())
        _animator = engine::Ref<engine::Animator>(animator);
    if (engine::SceneObject* skip = root->FindDescendant("SkipBtn"))
    {
        _skipBtnObj = engine::Ref<engine::SceneObject>(skip);
        // The handler holds a Ref and not this, and resolves it at each click, so it cannot reach
        // a screen that has been destroyed.
        const engine::Ref<QeUIL_TechnologyGacha> me(this);
        (void)QeUIButton::EventClick(skip,
                                     [me]
                                     {
                                         if (QeUIL_TechnologyGacha* screen = me.Get())
                                             screen->ShowResult();
                                     });
    }
    if (GachaProductQueue* queue = _gachaQueue.Get())
    {
        // The click lands on the child Main_Panel, but the queue that owns the panel answers it,
        // so the handler holds the queue's Ref and not the screen's.
        const engine::Ref<GachaProductQueue> q(queue);
        if (engine::SceneObject* panel = queue->Owner()->Find("Main_Panel"))
            (void)QeUIButton::EventClick(panel,
                                         [q]
                                         {
                                             if (GachaProductQueue* target = q.Get())
                                                 target->OnClick();
                                         });
    }
    if (GachaResult* result = _gachaResult.Get())
    {
        result->Find();
        const engine::Ref<GachaResult> r(result);
        if (engine::SceneObject* close = result->Owner()->FindDescendant("Button_Close"))
            (void)QeUIButton::EventClick(close,
                                         [r]
                                         {
                                             if (GachaResult* panel = r.Get())
                                                 panel->CloseGacha();
                                         });
    }
}

// Returns the screen to its state before a draw, since an earlier reveal leaves the lock hidden
// and the result on view. The queue stays hidden until OpenProductPanel switches it on.
void QeUIL_TechnologyGacha::_ChangeScene(QeE_UI_PART)
{
    if (GachaOpenLock* lock = _openLock.Get())
        lock->Ready();
    if (GachaResult* result = _gachaResult.Get())
        result->Owner()->SetActive(false);
    if (GachaProductQueue* queue = _gachaQueue.Get())
        queue->Owner()->SetActive(false);
    if (_skipBtnObj)
        _skipBtnObj->SetActive(true);
    // Without the reset state the animator would stay where the last reveal ended, for example in
    // Gacha_Result.
    if (engine::Animator* animator = _animator.Get())
        animator->Play("Gacha_Reset");
    QeSoundManager::Instance().PlayBgm(QeE_LobbyBgmType::GACHA);
}

// NONE closes the scene without touching the product. Otherwise the enum's number is itself the
// lookup key, so ELEVEN asks the table for gem roulettes with 11, and the first one available for
// the roulette type wins.
void QeUIL_TechnologyGacha::SetData(QeE_GACHA_TYPE gachaType, QeE_ROULETTE_TYPE rouletteType)
{
    if (gachaType == QeE_GACHA_TYPE::NONE)
    {
        CloseScene();
        return;
    }
    // Emptied before the search, so that a failed lookup cannot leave the previous draw's product
    // behind to be bought.
    _gachaProduct.reset();
    if (GameDB::product != nullptr)
        for (const auto* product : GameDB::product->FindRoulettes(Varnholt::Model::PurchaseMethod::GEM,
                                                                  static_cast<int32_t>(gachaType)))
            if (product != nullptr &&
                QeProductManager::Instance().IsAvailableProduct(product->productId, rouletteType))
            {
                // The row is copied, so the screen keeps its product independently of the table.
                _gachaProduct = *product;
                break;
            }
    if (!_gachaProduct)
    {
        QeLogger::LogError("gachaProduct is null");
        return;
    }
    _gachaType = gachaType;
}

void QeUIL_TechnologyGacha::PurchaseGacha()
{
    if (QeUIG_Loading* loading = QeUIManager::Instance().p_loading())
        loading->Show(true, 10.0f);
    if (!_gachaProduct)
        return;
    const engine::Ref<QeUIL_TechnologyGacha> me(this);
    // The pointer refers to this screen's own _gachaProduct, and SetData's reset ends the object
    // it points to.
    QePurchaseManager::Instance().Purchase(
        &*_gachaProduct,
        [me](const QePurchaseManager::PurchaseResultPtr& result)
        {
            if (QeUIL_TechnologyGacha* screen = me.Get())
                screen->OnPurchased(result);
        },
        true);
}

void QeUIL_TechnologyGacha::OnPurchased(const QePurchaseManager::PurchaseResultPtr& result)
{
    if (QeUIG_Loading* loading = QeUIManager::Instance().p_loading())
        loading->Show(false);
    if (result == nullptr || !result->provideResult)
    {
        QeLogger::LogError("No gacha purchase result");
        return;
    }
    const auto& results = result->provideResult->results;
    const engine::Ref<QeUIL_TechnologyGacha> me(this);
    if (GachaProductQueue* queue = _gachaQueue.Get())
    {
        // Set before PlayGacha, so that a queue that finishes at once still finds its callback.
        queue->onGachaFinished = [me]
        {
            if (QeUIL_TechnologyGacha* screen = me.Get())
                screen->ShowResult();
        };
        queue->Clear();
        queue->PlayGacha(results);
    }
    // The panel is filled now and not at the end of the reveal, because the skip button can call
    // ShowResult at any moment.
    if (GachaResult* panel = _gachaResult.Get())
        panel->SetResult(results);
    // One legend goods anywhere in the list is enough: an eleven draw with ten lower grades and
    // one in the Legend band counts as gold. Results without drawn goods have no grade and never
    // count.
    bool gold = false;
    for (const auto& drawn : results)
        if (drawn.rouletteGoods &&
            RouletteGoodsGradeExtend::BandOf(drawn.rouletteGoods->rouletteGoodsGrade.grade) ==
                RouletteGoodsGradeExtend::Band::Legend)
            gold = true;
    (void)StartRoutine(StartGacha(gold));
}

const char* QeUIL_TechnologyGacha::StartTrigger(bool gold)
{
    if (!gold)
        return "gacha_ok";
    // Five of the ten values, 5 to 9, give the gold trigger, so about half of the legend draws
    // open with the ordinary animation and "gacha_ok" does not rule a legend out.
    return GachaRandom().Range(0, 10) >= 5 ? "gacha_ok_gold" : "gacha_ok";
}

engine::Routine QeUIL_TechnologyGacha::StartGacha(bool gold)
{
    co_await engine::WaitForSeconds{1.0f};
    // The animator is resolved after the wait, since it may have gone during that second.
    if (engine::Animator* animator = _animator.Get())
        animator->SetTrigger(StartTrigger(gold));
}

// Shared end of the skipped and the completed reveal. Hiding the skip button prevents a second
// skip, and StopFx cuts off the sounds of a reveal left halfway.
void QeUIL_TechnologyGacha::ShowResult()
{
    if (engine::Animator* animator = _animator.Get())
        animator->Play("Gacha_Result");
    if (_skipBtnObj)
        _skipBtnObj->SetActive(false);
    QeSoundManager::Instance().StopFx();
    if (GachaResult* panel = _gachaResult.Get())
        panel->ShowResult();
}

const engine::NamedCallTable* QeUIL_TechnologyGacha::NamedCalls() const
{
    // Built once and static, so the returned pointer stays valid. The base scene's table is passed
    // in as well, which keeps the names it declares reachable.
    static const engine::NamedCallTable table{
        {engine::NamedCall("OpenProductPanel", &QeUIL_TechnologyGacha::OpenProductPanel),
         engine::NamedCall("FlipPicture", &QeUIL_TechnologyGacha::FlipPicture)},
        QeUIScene::NamedCalls()};
    return &table;
}

void QeUIL_TechnologyGacha::OpenProductPanel()
{
    if (GachaOpenLock* lock = _openLock.Get())
        lock->Owner()->SetActive(false);
    if (GachaProductQueue* queue = _gachaQueue.Get())
        queue->Owner()->SetActive(true);
}

void QeUIL_TechnologyGacha::FlipPicture()
{
    GachaProductQueue* queue = _gachaQueue.Get();
    engine::SceneObject* picture =
        queue != nullptr ? queue->Owner()->Find("Main_Panel/Texture_White") : nullptr;
    if (picture == nullptr)
        return;
    // Switching off and on within one call makes the picture's activation run again;
    // SetActive(true) alone would change nothing on an object already active.
    picture->SetActive(false);
    picture->SetActive(true);
}

void QeUIL_TechnologyGacha::_CloseScene()
{
    // The two requests run side by side and the music changes after both have answered. None of
    // the lambdas captures the screen, so the answers may arrive after it is gone.
    TessAsync::Task inventory = [](TessAsync::Completion done)
    {
        // A failed inventory never answers: the draw's music then stays, as on the phone.
        InvenApi::RequestInven(
            [done](std::shared_ptr<InvenApi::InvenResult> result)
            {
                if (result != nullptr)
                    done(true);
            });
    };
    // Reports true whatever the reply holds, so a failed catalogue refresh does not keep the lobby
    // music from returning.
    TessAsync::Task catalogue = [](TessAsync::Completion done)
    {
        QeProductManager::Instance().UpdateAllProduct([done](std::shared_ptr<ProductApi::ProductAllResult>)
                                                      { done(true); });
    };
    TessAsync::Parallel({inventory, catalogue})
        .Excute(
            [](bool)
            {
                // The inventory is fetched here and not captured before the requests, so the music
                // follows the state after they have answered.
                if (const auto& inventory = QePlayerInfo::Instance().p_invenManager())
                    QeSoundManager::Instance().PlayBgm(inventory->LobbyBGM());
            });
}
