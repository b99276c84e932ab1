/*
 * SetUp puts the process-wide managers, tables and clock into a known state, and the helpers then
 * drive the offer queue and read it back. A test chooses sort orders and promotions first, calls
 * Open to mark the offers and hand them to the viewer, and checks the result through Shown,
 * IsPageShown, Text and IsActive. Closing the last offer needs Settle before the viewer counts as
 * gone. Purchases go through Shop, AwaitAnswer and the message box helpers. Because this state is
 * static, TearDown has to undo whatever SetUp or a test installed.
 */
#pragma once

// The lobby scene with the offer queue's shipped templates, a product table and offer list of our
// own, a signed-in player with balances, and the test server's shop holding the purchasable products;
// the wall clock stands still at kNow (the 15th, UTC) until a test moves it.
#include "match/session/LobbyRoomFixture.h"

#include "core/CoreComponents.h"
#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/offer/OfferComponents.h"
#include "lobby/offer/QeUIL_Lobby_EventBannerPopupViewer.h"
#include "lobby/offer/QeUIL_Lobby_EventBannerPopup_Base.h"
#include "model/records/IStorePrice.h"
#include "model/records/Product.h"
#include "model/state/IStorePurchase.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "model/state/QePurchaseManager.h"
#include "net/api/UserApi.h"
#include "services/QeGameManager.h"
#include "support/BoxRecorder.h"
#include "ui/kit/KitComponents.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/WidgetComponents.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace offertest
{

using namespace std::chrono_literals;
using nlohmann::json;
using Varnholt::Model::Product;
using Varnholt::Model::Promotion;
using Varnholt::Model::PurchaseMethod;
using PopupType = QeUIL_Lobby_EventBannerPopupViewer::QeE_POPUP_TYPE;

constexpr int64_t kMe = 501;
// 2026-01-15 12:00 UTC.
const engine::UtcTime kNow = std::chrono::sys_days(std::chrono::year(2026) / 1 / 15) + 12h;

// Whole milliseconds since the Unix epoch, with any finer part cut off. kNow gives 1768478400000.
inline int64_t Millis(engine::UtcTime instant)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
}

// A gem product leaves iap empty, and PriceTags then has no price text for it.
inline Product MakeProduct(const std::string& id, PurchaseMethod method, float price, const std::string& iap = {})
{
    Product product;
    product.productId = id;
    product.iapProductId = iap;
    product.purchaseMethod = method;
    product.price = price;
    return product;
}

// The default type 2 and number 7 are the values the purchase test gives the shop as "pt" and
// "pmd", so the client's promotion and the server's agree. Without an end, endDtm stays empty and
// the page shows no countdown.
inline Promotion MakePromotion(const std::string& id, int32_t discount, std::optional<engine::UtcTime> end = {},
                               int32_t type = 2, int32_t number = 7)
{
    Promotion promotion;
    promotion.productId = id;
    promotion.discountPercent = discount;
    promotion.promotionType = type;
    promotion.promotionId = number;
    promotion.endDtm = end;
    return promotion;
}

// The store's price texts of the real-money products.
class PriceTags final : public IStorePrice
{
public:
    // The text is built from the store id and not from the price, so a label tells which product
    // it was read from: daily_a, priced 1.99, reads "$ daily.a".
    std::string GetLocalizedPrice(const Product& product) const override
    {
        return product.iapProductId.empty() ? std::string() : "$ " + product.iapProductId;
    }
};

class OfferFixture : public LobbyServerFixture
{
protected:
    void SetUp() override
    {
        // The old clock is kept for TearDown, and the fake one goes in before the lobby is entered
        // so that the scene starts on test time. With the zone fixed to UTC, the day of the month
        // is 15 whatever zone the machine runs in.
        previousClock = engine::Services::WallClock();
        clock = std::make_shared<engine::FakeWallClock>(kNow, engine::TimeZone::Utc());
        engine::Services::SetWallClock(clock);
        // The recorder must exist before EnterLobby takes it; AwaitAnswer later reads the loading
        // overlays it has noted.
        presenter = std::make_shared<vhtest::LoadingBoxRecorder>();
        EnterLobby(presenter);
        // The component types are registered before the scene change at the end of SetUp and
        // before a test first asks for the viewer.
        RegisterCoreComponents();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterOverlayComponents();
        RegisterOfferComponents();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/lobby"));
        // Each row ties a ProductName to a product id, for example LEAGUE_UP_FOX to league_fox. A
        // row alone makes nothing purchasable: DAILY_PACK_B is listed here but has no product
        // below, which is the case the daily page's test relies on for its empty price.
        auto tables = std::make_shared<engine::MemoryAssetSource>("offerTables");
        tables->AddText("ProductData.xml", R"(<ProductData>
            <LEAGUE_UP_ELEPHANT ProductId="league_elephant" ResourceType="Sprite" Atlas="Common" ResourceName="E"/>
            <LEAGUE_UP_FOX ProductId="league_fox" ResourceType="Sprite" Atlas="Common" ResourceName="F"/>
            <DAILY_PACK_A ProductId="daily_a" ResourceType="Texture" ResourceName="A"/>
            <DAILY_PACK_B ProductId="daily_b" ResourceType="Texture" ResourceName="B"/>
            <DAILY_PACK_C ProductId="daily_c" ResourceType="Texture" ResourceName="C"/>
            <ARDEN_ACTUATION_PACK_01 ProductId="pack_arden" ResourceType="Texture" ResourceName="Arden"/>
            <DALIY_GOLD_1000 ProductId="daily_gold" ResourceType="Sprite" Atlas="Common" ResourceName="G"/>
            <DALIY_EM_3 ProductId="daily_em" ResourceType="Sprite" Atlas="Common" ResourceName="EM"/>
            <NICKNAME_CHANGE_TICKET ProductId="nick_ticket" ResourceType="Sprite" Atlas="Common" ResourceName="N"/>
            <RESEARCH_SUPPORT ProductId="support" ResourceType="Sprite" Atlas="Common" ResourceName="R"/>
            <EXPERT_RESEARCH_SUPPORT ProductId="expert" ResourceType="Sprite" Atlas="Common" ResourceName="X"/>
            <BEGINNERS_PACK ProductId="pack_beginner" ResourceType="Texture" ResourceName="Beginner"/>
            <CHARACTER_PACK2 ProductId="pack_char2" ResourceType="Texture" ResourceName="Char2"/>
            <DALIY_CHARACTER_EXP ProductId="daily_exp" ResourceType="Sprite" Atlas="Common" ResourceName="X"/>
            <POTENTIAL_SKILL_FINDBREAD ProductId="pot_bread" ResourceType="Sprite" Atlas="PotentialIcons" ResourceName="P"/>
            </ProductData>)");
        Resources().AddBundle(tables);
        // Loads the rows, so the bundle that holds ProductData.xml has to be added first.
        QeProductConfig::LoadData();
        // The prices are chosen for the pages' arithmetic: 9900 for a percentage that lands on a
        // rounding edge, and 3000.6 for a fraction that the skin pack page drops.
        UseProducts({MakeProduct("league_elephant", PurchaseMethod::GEM, 12000.0f),
                     MakeProduct("league_fox", PurchaseMethod::GEM, 9900.0f),
                     MakeProduct("daily_a", PurchaseMethod::IAP, 1.99f, "daily.a"),
                     MakeProduct("daily_c", PurchaseMethod::IAP, 9.99f, "daily.c"),
                     MakeProduct("pack_arden", PurchaseMethod::GEM, 3000.6f)});
        IStorePrice::Install(std::make_shared<PriceTags>());
        // Signed in as the sign-in does it: the account's inventory and offer marks made afresh.
        auto me = std::make_shared<Varnholt::Model::User>();
        // The balance of 10000 covers the fox pack both at its full 9900 and at its sale price of
        // 6930.
        me->userNum = kMe;
        me->nickname = "Wren";
        me->gem = 10000;
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{}, me);
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step(0.0);
    }
    // Clears hooks that SetUp never installs as well, such as IStorePurchase and the purchase
    // manager's lobby, so a test may set them without cleaning up. The previous clock returns
    // last, after LeaveLobby, which means the scene is still taken down on the fake one.
    void TearDown() override
    {
        QeUIL_Lobby_EventBannerPopup_Base::InstallBannerEntrySource(nullptr);
        IStorePrice::Install(nullptr);
        IStorePurchase::Install(nullptr);
        QePurchaseManager::InstallLobby(nullptr);
        QeProductConfig::ResetForTests();
        GameDB::Clear();
        LocalizationDB::ResetForTests();
        LeaveLobby();
        engine::Services::SetWallClock(previousClock);
    }
    // These singletons outlive a single test. Without the reset, offer marks, open popups,
    // promotions and the stored first-purchase day would carry over into the next one.
    void ResetManagers() override
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        QePurchaseManager::ResetInstanceForTests();
        QeUserConfig::ResetInstanceForTests();
    }

    static QeUIManager& UI() { return QeUIManager::Instance(); }

    // Replaces the whole table: products missing from the new list are gone, including those SetUp
    // put in. A test that calls this must list again the ones it still needs.
    static void UseProducts(std::vector<Product> products)
    {
        auto table = std::make_shared<ProductDB>();
        table->products = std::move(products);
        GameDB::product = std::move(table);
    }
    // The catalogue's general promotions.
    static void UsePromotions(std::vector<Promotion> promotions)
    {
        // Only the second argument is filled; the other catalogue parts are passed empty.
        QeProductManager::Instance().UpdateAllProduct({}, std::move(promotions), {}, {}, {}, {}, std::nullopt);
    }
    // Banner entries with these sort orders; every other name sorts as 0.
    static void UseSortOrders(std::map<ProductName, int32_t> orders)
    {
        // The map is captured by value because the installed source is called long after this
        // function has returned. It stays installed until TearDown passes nullptr.
        QeUIL_Lobby_EventBannerPopup_Base::InstallBannerEntrySource(
            [orders](ProductName name)
            {
                QeUIL_Lobby_EventBannerPopup_Base::BannerEntry entry;
                const auto found = orders.find(name);
                entry.sortOrder = found != orders.end() ? found->second : 0;
                // Name and worth carry the enumerator, as in "name of LEAGUE_UP_FOX", so a test
                // can tell whose entry a reused page is showing.
                entry.name = "name of " + std::string(engine::Enum<ProductName>::Name(name));
                entry.worth = "worth of " + std::string(engine::Enum<ProductName>::Name(name));
                return entry;
            });
    }

    // Opens the queue as the lobby does.
    QeUIL_Lobby_EventBannerPopupViewer* Open(const std::vector<ProductName>& names)
    {
        std::vector<QeUIL_Lobby::PopupInfo> infos;
        for (ProductName name : names)
        {
            QeUIL_Lobby::PopupInfo info;
            info.productName = static_cast<int32_t>(name);
            infos.push_back(std::move(info));
            // Marks the offer as still to be shown before the viewer gets its list. The mark is
            // expected to fall once the offer appears, so setting it after SetData would spoil
            // that check.
            QePlayerInfo::Instance().p_needShowEventBannerPopup[static_cast<int32_t>(name)] = true;
        }
        QeUIL_Lobby_EventBannerPopupViewer* viewer = QeUIPopupManager::Instance().p_eventBannerViewer();
        EXPECT_NE(viewer, nullptr) << logs->Text();
        // EXPECT does not end the function, hence the check: a missing viewer is reported with the
        // log and returned as null for the caller to assert on.
        if (viewer != nullptr)
            viewer->SetData(infos);
        Step(0.0);
        return viewer;
    }
    // The name of the offer shown, or NONE while the queue shows none.
    static ProductName Shown(QeUIL_Lobby_EventBannerPopupViewer* viewer)
    {
        // The index is read only for a non-empty list. A finished queue has an empty list and
        // index 0, and 0 would then point past the end.
        if (viewer == nullptr || !viewer->Owner()->ActiveSelf() || viewer->p_infos().empty())
            return ProductName::NONE;
        return static_cast<ProductName>(viewer->p_infos()[static_cast<size_t>(viewer->p_curInfoIdx())].productName);
    }
    static bool IsPageShown(QeUIL_Lobby_EventBannerPopupViewer* viewer, PopupType type)
    {
        // A page the viewer does not have counts as not shown. ActiveInHierarchy also takes the
        // parents into account, so a page under a hidden viewer is not shown either.
        QeUIL_Lobby_EventBannerPopup_Base* page = viewer->GetPopup(type);
        return page != nullptr && page->Owner()->ActiveInHierarchy();
    }
    static std::string Text(QeUIL_Lobby_EventBannerPopup_Base* page, const std::string& path)
    {
        // Tries the exact path first and then any descendant of that name. A path is needed where
        // a name repeats, as with "Desc_A/Label_Price" and "Desc_B/Label_Price".
        engine::SceneObject* object = page->Owner()->Find(path);
        if (object == nullptr)
            object = page->Owner()->FindDescendant(path);
        auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        // A missing label gives a marker text and not an empty one, so a check for "" fails when
        // the label is not there at all.
        return label != nullptr ? label->Text() : "<no label " + path + ">";
    }
    static bool IsActive(QeUIL_Lobby_EventBannerPopup_Base* page, const std::string& name)
    {
        // Reads the object's own flag without its parents, unlike IsPageShown. An object that is
        // not found reads as inactive.
        engine::SceneObject* object = page->Owner()->FindDescendant(name);
        return object != nullptr && object->ActiveSelf();
    }
    static void Click(engine::SceneObject* root, const std::string& name)
    {
        // The asserts leave only this helper, not the calling test; a failure is recorded and the
        // test runs on.
        engine::SceneObject* object = root->FindDescendant(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<QeUIButton>();
        ASSERT_NE(button, nullptr) << name;
        // Takes the button's own delay out of the click.
        button->_delayTime = 0.0f;
        button->OnClick();
    }
    // Lets the close fade finish.
    void Settle() { RunFor(0.5); }

    static QeUIG_MessageBox* Box() { return UI().p_messageBox(); }
    static bool BoxShown() { return Box() != nullptr && Box()->IsShown(); }
    static std::string BoxLabel(const char* name)
    {
        // An empty text stands for no box, no such label or a hidden label alike, so callers wait
        // for BoxShown before they compare.
        if (!BoxShown())
            return {};
        engine::SceneObject* label = Box()->Owner()->FindDescendant(name);
        return label != nullptr && label->ActiveInHierarchy() ? label->GetComponent<engine::ui::UILabel>()->Text()
                                                              : std::string();
    }
    static std::string BoxText() { return BoxLabel("Label_Message"); }
    static std::string BoxTitle() { return BoxLabel("Label_TitleMessage"); }
    void BoxOK()
    {
        // Guards the call below, as there may be no box to press. The step afterwards lets the
        // answer take effect before the test looks again.
        ASSERT_TRUE(BoxShown());
        Box()->_OnClick_OK();
        Step(0.0);
    }
    void BoxCancel()
    {
        ASSERT_TRUE(BoxShown());
        Box()->OnClick_Cancel();
        Step(0.0);
    }

    // The shop's store on the test server (prefixed as the client calls it).
    static void Shop(json store)
    {
        // The store is taken by value, so the prefix is added to a copy and the caller's json
        // stays as it was.
        store["prefix"] = "/api";
        server->Control("POST", "game/shop", store);
    }
    static json ShopState() { return server->Control("GET", "game/shop"); }
    // The paths of the requests the server received, in order.
    static std::vector<std::string> Paths()
    {
        std::vector<std::string> paths;
        for (const vhtest::ReceivedRequest& request : server->Requests())
            paths.push_back(request.method + " " + request.url);
        return paths;
    }
    // Waits until the loading overlay shown for a request is hidden again.
    bool AwaitAnswer()
    {
        // The overlay must have been recorded at least once. Checking only that it is hidden would
        // succeed at once, before the request had begun.
        return PumpUntil([&] { return !presenter->loading.empty() && !presenter->LoadingShown(); });
    }

    std::shared_ptr<vhtest::LoadingBoxRecorder> presenter;
    std::shared_ptr<engine::FakeWallClock> clock;
    // Held from SetUp to TearDown, so the clock found at the start is the one put back.
    std::shared_ptr<engine::IWallClock> previousClock;
};

} // namespace offertest
