/*
 * Builds a lobby scene that tests can drive, with the popups and message boxes it asks for going
 * to recorders instead of real ones. SetUp loads screen templates and tables from the source tree,
 * signs a player in, installs the two recorders and only then enters the scene, so requests made
 * while it opens are logged too. A test then publishes offers through the catalogue helper, drives
 * the lobby, and reads the recorders or the banner strip. All dates come from the services' wall
 * clock, so moving it changes what later helper calls produce. TearDown removes the recorders and
 * clears the process-wide singletons and tables, which would otherwise carry over into the next
 * test.
 */
#pragma once

#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "engine/anim/AnimComponents.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/event/banner/EventBannerComponents.h"
#include "lobby/event/banner/QeUIL_Lobby_EventBannerViewer.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shop/QeBannerConfig.h"
#include "model/TextRows.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "model/state/QePurchaseManager.h"
#include "net/api/ApiConstants.h"
#include "net/http/HttpRequestFactory.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/screens/OverlayComponents.h"

#include <any>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace lobbyopening
{

// Reads a whole file relative to the VH_SOURCE_DIR build definition. A file that can't be opened
// gives an empty string, not an error, so a wrong path shows up only where the text is used.
inline std::string SourceFile(const std::string& path)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline nlohmann::json ContentTemplate(const std::string& name)
{
    // Parsing throws on empty or malformed text, so a missing template fails the test here and not
    // later in the scene.
    return nlohmann::json::parse(SourceFile("content/lobby/UI/" + name + ".prefab"));
}

// The popups the lobby opened, in order, with their data; each opens (answers true) unless the
// test takes the kind away.
struct PopupLog : ILobbyShellSources
{
    // Runs parallel to data: entry i of both describes the same popup, so the two must only grow
    // together.
    std::vector<QeE_UIPopup_Type> opened;
    std::vector<std::any> data;
    std::vector<int32_t> eventTabs;
    std::vector<QeE_UIPopup_Type> missing;
    bool OpenPopup(QeE_UIPopup_Type type, const std::any& with) override
    {
        // A refused popup leaves no trace in opened or data; the caller just gets false.
        if (std::find(missing.begin(), missing.end(), type) != missing.end())
            return false;
        opened.push_back(type);
        data.push_back(with);
        return true;
    }
    bool OpenEventPopup(int32_t eventId) override
    {
        // The tab is recorded before the popup is tried, so it stays even when the popup is
        // refused. With Event in missing, OpenEventPopup(3) adds 3 to eventTabs, leaves opened
        // alone and returns false.
        eventTabs.push_back(eventId);
        return OpenPopup(QeE_UIPopup_Type::Event, eventId);
    }
    // The offer list of the last offer popup opened, or none.
    const std::vector<QeUIL_Lobby::PopupInfo>* LastOffers() const
    {
        // Walks from the newest entry to the oldest; the test i-- > 0 lets the unsigned index stop
        // after 0 without wrapping.
        for (size_t i = opened.size(); i-- > 0;)
            if (opened[i] == QeE_UIPopup_Type::EventBanner)
                return std::any_cast<std::vector<QeUIL_Lobby::PopupInfo>>(&data[i]);
        return nullptr;
    }
};

// The account state's boxes, held until the test closes them; the lobby calls go to the screen.
struct BoxLog : IAccountScreens
{
    // Keeps every key ever shown, while pending shrinks with each Confirm, so the indexes of the
    // two match only until the first Confirm.
    std::vector<std::string> shown;
    std::vector<std::function<void()>> pending;
    void ShowGameTextBox(const std::string& messageKey, std::function<void()> onClose) override
    {
        shown.push_back(messageKey);
        pending.push_back(std::move(onClose));
    }
    void ShowTextBox(const std::string& message, const std::string&, QeE_MESSAGE_BOX_TYPE,
                     std::function<void()> onClose) override
    {
        // Both kinds of box share one log, so shown mixes message keys with finished texts; the
        // second string and the box type are dropped.
        ShowGameTextBox(message, std::move(onClose));
    }
    bool IsLobbyScreenShown() const override
    {
        return QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::L_Lobby;
    }
    void UpdateLobbyEventPopup() override
    {
        // The lookup can yield null when there is no lobby screen, and the call then does nothing.
        if (auto* lobby = QeUIManager::Instance().p_lobbyUI<QeUIL_Lobby>())
            lobby->UpdateEventPopup();
    }
    void RefreshLobbyRedDots() override {}
    // Confirms the oldest open box.
    void Confirm()
    {
        // A fatal assertion returns from Confirm only; the calling test records the failure and
        // carries on.
        ASSERT_FALSE(pending.empty());
        // The callback is taken out and its slot erased before it runs, because closing one box
        // may open another, which appends to pending. A box with an empty callback is still
        // removed.
        auto close = std::move(pending.front());
        pending.erase(pending.begin());
        if (close)
            close();
    }
};

// The lobby scene with the lobby's own screen, overlay, banner strip and banner templates and
// banner and offer files from content/, a signed-in player "Nia", recorded popups and boxes, and
// a shop catalogue the test fills. The wall clock stands at 2024-01-06 12:00 UTC unless moved.
class LobbyOpeningFixture : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        // Must come first: the services, bundle and template helpers used below belong to the base
        // fixture.
        ScreenFrameworkFixture::SetUp();
        // Injected touches reach the frame, as the app's input step does.
        engine::Runtime::Instance().SetInputHook([] { engine::Services::BeginInputFrame(); });
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        ApiHostSettings hosts;
        hosts.liveHost = "live.invalid";
        ApiConstants::Configure(hosts, [] { return std::string("KR"); });
        // The lobby's refreshes send requests to a closed loopback port.
        ApiConstants::SetServerUrl("http://127.0.0.1:1/api");
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        RegisterCharacterComponents();
        RegisterLobbyShellComponents();
        RegisterEventBannerComponents();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        QePurchaseManager::ResetInstanceForTests();
        QeBannerConfig::ResetForTests();
        QeProductConfig::ResetForTests();
        GameDB::Clear();
        // Set before the scene opens and before any helper reads Now(), so default dates are the
        // same on every run.
        services.WallClock().SetUtcNow(std::chrono::sys_days(std::chrono::year(2024) / 1 / 6) +
                                       std::chrono::hours(12));
        for (const char* name :
             {"UIL_Lobby", "UIL_LobbyGlobalUI", "UIL_EventBannerViewer", "UIL_EventBanner_Normal",
              "UIL_EventBanner_PromotionPack", "UIL_EventBanner_SkinPack", "UIL_EventBanner_ConfirmedPickUp"})
            AddTemplate(std::string(name) + ".prefab", ContentTemplate(name));
        AddTemplate("UIG_FadeInOut.prefab",
                    {{"name", "UIG_FadeInOut"},
                     {"components", {{{"type", "QeUIG_FadeInOut"}}}},
                     {"children",
                      {{{"name", "FadeBG"},
                        {"components",
                         {{{"type", "UIWidget"}, {"alpha", 0.0}},
                          {{"type", "TweenAlpha"}, {"from", 0.0}, {"to", 1.0}, {"enabled", false}}}}}}}});
        bundle->AddText("Data/BannerTypeData.xml", SourceFile("content/tables/Tables/BannerTypeData.xml"));
        bundle->AddText("Data/ProductData.xml", SourceFile("content/tables/Tables/ProductData.xml"));
        Register();
        QeProductConfig::LoadData();

        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = 4242;
        user->nickname = "Nia";
        user->league = Varnholt::Model::League::MOUSE1;
        UserApi::UserIdentity identity;
        identity.userNum = 4242;
        QePlayerInfo::Instance().Initialize(identity, user);

        InstallLobbyShell();
        popups = std::make_shared<PopupLog>();
        boxes = std::make_shared<BoxLog>();
        // Both recorders go in before the scene change, so nothing the lobby opens during
        // ChangeScene or Step is missed.
        LobbyShellSeams::InstallSources(popups);
        AccountSeams::InstallScreens(boxes);
        EnterLobby();
        LobbyStartSeams::LobbyGlobalUI().Show(true);
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
        lobby = UI().p_lobbyUI<QeUIL_Lobby>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use lobby
        // without checking it. TearDown still runs.
        ASSERT_NE(lobby, nullptr);
    }
    void TearDown() override
    {
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
        LobbyShellSeams::InstallSources(nullptr);
        LobbyStartSeams::Reset();
        AccountSeams::Reset();
        // Runs while the player and tables still exist, so anything the base tears down can still
        // read them; they are cleared just after.
        ScreenFrameworkFixture::TearDown();
        GameDB::Clear();
        QeBannerConfig::ResetForTests();
        QeProductConfig::ResetForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        QePurchaseManager::ResetInstanceForTests();
    }

    QePlayerInfo& Player() { return QePlayerInfo::Instance(); }
    engine::json::Instant Now() const { return services.WallClock().UtcNow(); }

    // Promotions beginning and ending at the given offsets from now (an end of none: no end), on
    // pack products of the content's offers; `bought` names products in the purchase history.
    struct Promoted
    {
        std::string productId;
        // Offsets are relative to the moment Catalogue is called. With the defaults at 12:00 on 6
        // January, a promotion runs from 11:00 that day to 12:00 on 7 January.
        std::chrono::seconds begin{-3600};
        std::optional<std::chrono::seconds> end = std::chrono::seconds(86400);
    };
    // Replaces the product table and hands over complete new lists, so a second call doesn't add
    // to the first. Moving the clock afterwards leaves the dates as they are, which is how a test
    // can let a promotion expire. Ids in either argument aren't checked against the six products
    // below.
    void Catalogue(const std::vector<Promoted>& promoted, const std::vector<std::string>& bought = {})
    {
        auto table = std::make_shared<ProductDB>();
        for (const char* id : {"league_up_horse", "league_up_fox", "pack_arden_01", "daily_pack_a",
                               "daily_pack_b", "daily_pack_c"})
        {
            Varnholt::Model::Product product;
            product.productId = id;
            // The goods name is the product id with a prefix, so daily_pack_a carries one
            // PACK_daily_pack_a.
            product.goods =
                Varnholt::Model::Goods(Varnholt::Model::GoodsType::PACK, std::string("PACK_") + id, 1);
            table->products.push_back(product);
        }
        GameDB::product = table;
        std::vector<Varnholt::Model::Promotion> promotions;
        for (const Promoted& entry : promoted)
        {
            Varnholt::Model::Promotion promotion;
            promotion.productId = entry.productId;
            promotion.beginDtm = Now() + entry.begin;
            if (entry.end)
                promotion.endDtm = Now() + *entry.end;
            promotions.push_back(promotion);
        }
        std::vector<Varnholt::Model::PurchaseHistory> histories;
        // The user number matches the player signed in by SetUp, and each purchase is dated at the
        // current clock.
        for (const auto& id : bought)
            histories.push_back({4242, id, Now()});
        QeProductManager::Instance().UpdateAllProduct({}, std::move(promotions), {}, std::move(histories), {},
                                                      {}, std::nullopt);
    }

    // A first-purchase record (event 3), running now and for `hours` more.
    Varnholt::Model::AttendanceEventRecord FirstPurchaseRecord(int hours = 48, bool rewarded = false) const
    {
        Varnholt::Model::AttendanceEventRecord record;
        record.eventId = 3;
        record.rewarded = rewarded;
        record.isActivatedNow = true;
        record.startDtm = Now() - std::chrono::hours(1);
        record.expireDtm = Now() + std::chrono::hours(hours);
        return record;
    }
    // Offsets are signed, so a negative begin means already started: PickUp(7, -3600s, 3600s) at
    // 12:00 runs from 11:00 to 13:00 with the image pickup_7.png.
    PickUpApi::PickUpEvent PickUp(int32_t id, std::chrono::seconds begin, std::chrono::seconds end) const
    {
        PickUpApi::PickUpEvent event;
        event.eventId = id;
        event.startDtm = Now() + begin;
        event.endDtm = Now() + end;
        event.bannerImage = "pickup_" + std::to_string(id) + ".png";
        return event;
    }

    QeUIL_Lobby_EventBannerViewer* Strip() const { return lobby->p_eventBannerViewer(); }
    // The product names of the strip's list, in its order.
    std::vector<ProductName> StripNames() const
    {
        std::vector<ProductName> names;
        // A missing strip and an empty one both give an empty list; check Strip() where the
        // difference matters.
        if (Strip() != nullptr)
            for (const auto& info : Strip()->p_infoList())
                names.push_back(info.productName);
        return names;
    }

    std::shared_ptr<PopupLog> popups;
    std::shared_ptr<BoxLog> boxes;
    // Not owned: it points at the screen the UI manager returned in SetUp.
    QeUIL_Lobby* lobby = nullptr;
};

} // namespace lobbyopening
