/*
 * Drives the lobby's opening chain (notice, event popup, reward note, dormancy note, offers) by
 * calling LobbyOpenEvent and then the close handlers by hand, and reads what opened from the
 * fixture's popup and message box recorders. Other tests call UpdateEventPopup and
 * UpdateEventBanner directly to check the two lists behind them, the offers and the banner strip.
 * Both lists are built from the product catalogue and the player's event records, so a test sets
 * those first and calls the lobby after. The flag isFirstLobby decides whether the chain runs at
 * all, and per-offer marks on the player keep an offer from showing twice.
 */
#include "core/QeUserConfig.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/LobbyOpeningFixture.h"
#include "ui/screens/QeUIG_FadeInOut.h"

namespace
{
using lobbyopening::LobbyOpeningFixture;
using Type = QeE_UIPopup_Type;

class LobbyOpeningTest : public LobbyOpeningFixture
{
protected:
    // Reads the product numbers out of the last recorded offers, in their order. The result is
    // empty both when no offers were recorded and when the list held none, so tests that care
    // about the difference look at popups->opened as well.
    std::vector<int32_t> OfferNames() const
    {
        std::vector<int32_t> names;
        if (const auto* offers = popups->LastOffers())
            for (const auto& offer : *offers)
                names.push_back(offer.productName);
        return names;
    }
};

TEST_F(LobbyOpeningTest, AFirstVisitWithoutEventsGoesFromTheNoticeStraightToTheOffersAndEndsTheChain)
{
    Catalogue({{"league_up_horse"}});
    // The chain runs only while this flag is set, so the test would prove nothing if the fixture
    // left it false.
    ASSERT_TRUE(Player().isFirstLobby);
    lobby->LobbyOpenEvent();
    ASSERT_EQ(popups->opened, std::vector<Type>{Type::Notice});
    EXPECT_TRUE(Player().isFirstLobby) << "the chain waits for the notice popup's close";

    QeUIL_Lobby::OnCloseNoticePopup();
    EXPECT_TRUE(boxes->shown.empty()) << "no reward note, no dormancy note";
    // With no attendance record there is no event popup to wait for, and the one close call runs
    // the chain to its end.
    ASSERT_EQ(popups->opened, (std::vector<Type>{Type::Notice, Type::EventBanner}));
    EXPECT_EQ(OfferNames(), std::vector<int32_t>{16});
    const auto& offer = popups->LastOffers()->front();
    // An offer from the catalogue carries its product; the first-purchase offer, tested further
    // down, carries none.
    ASSERT_TRUE(offer.product.has_value());
    EXPECT_EQ(offer.product->productId, "league_up_horse");
    EXPECT_EQ(offer.bannerConfig.GetProductName(), ProductName::LEAGUE_UP_HORSE);
    EXPECT_EQ(offer.bannerConfig.GetOrderNum(), 10) << "its look from the banner file";
    EXPECT_FALSE(Player().isFirstLobby);
}

TEST_F(LobbyOpeningTest, TheChainRunsEventPopupRewardNoteAndDormancyNoteInOrderEachCloseStartingTheNext)
{
    Catalogue({{"league_up_horse"}});
    Player().p_attendanceEventRecords =
        std::vector<Varnholt::Model::AttendanceEventRecord>{FirstPurchaseRecord()};
    Player().p_isExistExpiredReward = true;
    Player().p_dormantAccountDays = 27;
    // The 6 is the day of the month on the fixture's clock. With another day stored, the
    // first-purchase offer would be due and 24 would stand beside 16 in the last list.
    QeUserConfig::Instance().SetLatestShownFirstIAPEventDay(6);
    lobby->LobbyOpenEvent();
    QeUIL_Lobby::OnCloseNoticePopup();
    ASSERT_EQ(popups->opened, (std::vector<Type>{Type::Notice, Type::Event}));
    EXPECT_TRUE(boxes->shown.empty()) << "the reward note waits for the event popup";

    QeUIL_Lobby::OnCloseEventPopup();
    ASSERT_EQ(boxes->shown, std::vector<std::string>{"미수령 보상을 획득했습니다."});
    // The flag falls when the note opens, before the player confirms it, so the same reward is not
    // announced again.
    EXPECT_FALSE(Player().p_isExistExpiredReward);
    EXPECT_EQ(popups->opened.size(), 2u) << "the offers wait for the reward note";

    // Confirming is what moves the chain on; both the dormancy note and the offers follow from
    // this one call.
    boxes->Confirm();
    // The dormancy note does not hold the chain: the offers open with it.
    EXPECT_EQ(boxes->shown.back(), "Dormancy_RP_Update_Warning_Txt");
    ASSERT_EQ(popups->opened.back(), Type::EventBanner);
    EXPECT_EQ(OfferNames(), std::vector<int32_t>{16}) << "the first-purchase offer was shown today already";
    EXPECT_FALSE(Player().isFirstLobby);
}

TEST_F(LobbyOpeningTest, AnOfferShowsOncePerSignInWhileItsBannerStaysUntilBought)
{
    Catalogue({{"league_up_horse"}, {"league_up_fox"}});
    // Without the first-visit flag no notice stands before the offers.
    Player().isFirstLobby = false;
    lobby->UpdateEventPopup();
    EXPECT_EQ(OfferNames(), (std::vector<int32_t>{16, 19}));
    // The offer pages clear the marks of what they showed.
    Player().p_needShowEventBannerPopup[16] = false;
    Player().p_needShowEventBannerPopup[19] = false;
    popups->opened.clear();
    lobby->LobbyOpenEvent();
    EXPECT_TRUE(popups->opened.empty()) << "a later lobby load offers nothing already shown";
    lobby->UpdateEventBanner();
    EXPECT_EQ(StripNames(),
              (std::vector<ProductName>{ProductName::LEAGUE_UP_HORSE, ProductName::LEAGUE_UP_FOX}));

    // The second list names the bought products. The strip follows purchases and not the marks:
    // horse stays although its mark is cleared, fox goes because it is bought.
    Catalogue({{"league_up_horse"}, {"league_up_fox"}}, {"league_up_fox"});
    lobby->UpdateEventBanner();
    EXPECT_EQ(StripNames(), std::vector<ProductName>{ProductName::LEAGUE_UP_HORSE})
        << "the bought pack is gone";

    // A new sign-in offers again what was not bought.
    UserApi::UserIdentity identity;
    identity.userNum = 4242;
    // Signing in the same user again sets the marks afresh. Both 16 and 19 were cleared above, yet
    // only 16 returns, since 19 is bought by now.
    Player().Initialize(identity, Player().p_user());
    popups->opened.clear();
    // Both records are emptied so that nothing from before the sign-in can satisfy the checks
    // below.
    popups->data.clear();
    lobby->UpdateEventPopup();
    ASSERT_EQ(popups->opened, std::vector<QeE_UIPopup_Type>{QeE_UIPopup_Type::EventBanner});
    EXPECT_EQ(OfferNames(), std::vector<int32_t>{16});
}

TEST_F(LobbyOpeningTest, DailyPacksAAndBNeverEnterTheListsAndCStandsForTheThree)
{
    Catalogue({{"daily_pack_a"}, {"daily_pack_b"}, {"daily_pack_c"}});
    Player().isFirstLobby = false;
    lobby->UpdateEventBanner();
    EXPECT_EQ(StripNames(), std::vector<ProductName>{ProductName::DAILY_PACK_C});
    // The page count is checked beside the names, so a page made for pack A or B would show even
    // if the name list were right.
    EXPECT_EQ(Strip()->p_pageObjList().size(), 1u);
    lobby->UpdateEventPopup();
    EXPECT_EQ(OfferNames(), std::vector<int32_t>{113});
}

TEST_F(LobbyOpeningTest, TheFirstPurchaseOfferIsDueUnlessItWasShownOnTodaysDayOfTheMonth)
{
    struct Case
    {
        int stored;
        int today;
        bool listed;
    };
    Player().isFirstLobby = false;
    Player().p_attendanceEventRecords =
        std::vector<Varnholt::Model::AttendanceEventRecord>{FirstPurchaseRecord()};
    // The rule is inequality, not "later than": stored 31 with today the 1st is due although 31 is
    // greater. A stored 0 is no day of a month, so it matches none and the offer is due.
    for (const Case& c :
         {Case{5, 5, false}, Case{5, 6, true}, Case{0, 5, true}, Case{31, 1, true}, Case{0, 1, true}})
    {
        // Noon UTC stays on the same date for any time zone offset under twelve hours, so the day
        // of the month is c.today either way.
        services.WallClock().SetUtcNow(std::chrono::sys_days(std::chrono::year(2024) / 3 / c.today) +
                                       std::chrono::hours(12));
        // Keep the record running at the moved clock.
        Player().p_attendanceEventRecords =
            std::vector<Varnholt::Model::AttendanceEventRecord>{FirstPurchaseRecord()};
        // Stored anew in each round, so that no case depends on what the one before it left
        // behind.
        QeUserConfig::Instance().SetLatestShownFirstIAPEventDay(c.stored);
        popups->opened.clear();
        lobby->UpdateEventPopup();
        EXPECT_EQ(!popups->opened.empty(), c.listed) << "stored " << c.stored << ", today the " << c.today;
        if (c.listed)
        {
            EXPECT_EQ(OfferNames(), std::vector<int32_t>{24});
            EXPECT_FALSE(popups->LastOffers()->front().product.has_value());
        }
    }
    // A rewarded record offers nothing, whatever the day.
    Player().p_attendanceEventRecords =
        std::vector<Varnholt::Model::AttendanceEventRecord>{FirstPurchaseRecord(48, true)};
    // Day 0 matches no date, so the empty result below can come only from the rewarded record.
    QeUserConfig::Instance().SetLatestShownFirstIAPEventDay(0);
    popups->opened.clear();
    lobby->UpdateEventPopup();
    EXPECT_TRUE(popups->opened.empty());
}

TEST_F(LobbyOpeningTest, LeavingTheLobbyDuringTheNoticeEndsTheChainWithoutOffers)
{
    Catalogue({{"league_up_horse"}});
    Player().p_attendanceEventRecords =
        std::vector<Varnholt::Model::AttendanceEventRecord>{FirstPurchaseRecord()};
    lobby->LobbyOpenEvent();
    // The scene changes while the notice is still open, so its close arrives on another screen.
    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    Step();
    ASSERT_NE(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    QeUIL_Lobby::OnCloseNoticePopup();
    EXPECT_EQ(popups->opened, std::vector<Type>{Type::Notice}) << "neither the event popup nor offers";
    EXPECT_FALSE(Player().isFirstLobby) << "the chain still ends";

    // The next lobby load brings the offers.
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    Step();
    // The first-visit flag is already down, so this load goes to the offers without waiting for a
    // second notice close.
    lobby->LobbyOpenEvent();
    EXPECT_EQ(popups->opened.back(), Type::EventBanner);
}

TEST_F(LobbyOpeningTest, WithoutAnEventPopupToOpenTheChainGoesOnToTheRewardNote)
{
    Player().p_attendanceEventRecords =
        std::vector<Varnholt::Model::AttendanceEventRecord>{FirstPurchaseRecord()};
    Player().p_isExistExpiredReward = true;
    // The recorder refuses the event popup. No close call would ever come for it, so the chain has
    // to go on by itself.
    popups->missing = {Type::Event};
    lobby->LobbyOpenEvent();
    QeUIL_Lobby::OnCloseNoticePopup();
    EXPECT_EQ(boxes->shown, std::vector<std::string>{"미수령 보상을 획득했습니다."});
}

TEST_F(LobbyOpeningTest, AQueuedPlayerSeesNoPopupButTheCoverStillComesOff)
{
    QeUIG_FadeInOut* fade = UI().p_fadeInOut();
    ASSERT_NE(fade, nullptr);
    fade->FadeIn(0.0f, 0.0f);
    RunFor(0.2);
    // The cover must still be up here, or the last check would pass without the lobby having
    // removed it.
    ASSERT_TRUE(fade->isPlayFading());
    QeUIL_MatchingUI* matching = UI().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>()->p_matchingUI();
    matching->Owner()->SetActive(true);
    matching->StartWaiting(PlayMode::RANK);
    Catalogue({{"league_up_horse"}});
    lobby->LobbyOpenEvent();
    EXPECT_TRUE(popups->opened.empty());
    // The flag stays set, so the queue does not use up the player's first visit.
    EXPECT_TRUE(Player().isFirstLobby);
    EXPECT_FALSE(QeTutorialManager::Instance().p_finishLobbyLoad);
    // The removal takes 0.3 + 0.2 = 0.5 s, and 0.7 s leaves a margin.
    RunFor(0.7);
    EXPECT_FALSE(fade->isPlayFading()) << "the cover is removed after 0.3 s over 0.2 s";
}

TEST_F(LobbyOpeningTest, TheBannerListOrdersItsSourcesAndTheStripIsMadeOnceInTheLeftColumn)
{
    Catalogue({{"league_up_horse"}, {"pack_arden_01"}});
    Player().p_attendanceEventRecords =
        std::vector<Varnholt::Model::AttendanceEventRecord>{FirstPurchaseRecord()};
    // The offsets are start and end relative to now. Event 1 is running, event 2 ended 10 s ago
    // and event 3 has 600 s left, so 1 and 3 are listed.
    Player().p_pickUpEvents = std::vector<PickUpApi::PickUpEvent>{
        PickUp(1, std::chrono::seconds(-7200), std::chrono::seconds(7200)),
        PickUp(2, std::chrono::seconds(-60), std::chrono::seconds(-10)),
        PickUp(3, std::chrono::seconds(-100), std::chrono::seconds(600))};
    lobby->UpdateEventBanner();
    std::vector<ProductName> listed;
    for (const auto& banner : lobby->p_eventBanners())
        listed.push_back(banner.productName);
    EXPECT_EQ(listed,
              (std::vector<ProductName>{ProductName::LEAGUE_UP_HORSE, ProductName::ARDEN_ACTUATION_PACK_01,
                                        ProductName::FIRST_IAP, ProductName::CONFIRMED_PICK_UP,
                                        ProductName::CONFIRMED_PICK_UP}))
        << "the pick-up event that ended is left out";
    EXPECT_EQ(lobby->p_eventBanners()[2].bannerConfig.GetProductName(), ProductName::FIRST_IAP);
    EXPECT_TRUE(lobby->p_eventBanners()[2].attendanceEventRecord.has_value());
    // Index 4 holds event 3, which shows that event 2 was dropped and the order of the others
    // kept.
    EXPECT_EQ(lobby->p_eventBanners()[4].pickUpEvent->eventId, 3);

    QeUIL_Lobby_EventBannerViewer* strip = Strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->Owner()->Parent()->Name(), "Table_LeftButton");
    EXPECT_TRUE(strip->Owner()->ActiveSelf());
    lobby->UpdateEventBanner();
    EXPECT_EQ(Strip(), strip) << "made once, reused";
    size_t strips = 0;
    // Counting the children by name would reveal a second strip even if Strip() went on returning
    // the first.
    for (engine::SceneObject* child : strip->Owner()->Parent()->Children())
        strips += child->Name() == QeUIL_Lobby::kEventBannerViewer ? 1 : 0;
    EXPECT_EQ(strips, 1u);

    // Nothing to advertise hides the strip.
    Catalogue({});
    Player().p_attendanceEventRecords.reset();
    Player().p_pickUpEvents.reset();
    // The strip is switched off and not destroyed, so the pointer taken above can still be read.
    lobby->UpdateEventBanner();
    EXPECT_FALSE(strip->Owner()->ActiveSelf());
}

} // namespace
