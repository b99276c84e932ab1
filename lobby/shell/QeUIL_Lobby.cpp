/*
 * Drives the lobby home screen: it binds the buttons and child blocks at wake, then redraws them
 * from the account state and the match-making and tournament managers. A change to this scene runs
 * UpdateData, while LobbyOpenEvent does the one-off opening work, either the first-visit popups or
 * the day's offers. Whether match-making waits decides much of what shows and which clicks go
 * through. The tournament button runs a loop of its own: UpdateTournament starts a countdown
 * routine, the routine asks for the summary, and the answer calls UpdateTournament again. Popup
 * closings re-enter through two static methods that carry the first-visit chain on.
 */
#include "lobby/shell/QeUIL_Lobby.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeTimer.h"
#include "core/QeUserConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/platform/SignInServices.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "lobby/GuideSeams.h"
#include "lobby/StartupSeams.h"
#include "lobby/event/banner/QeUIL_Lobby_EventBannerViewer.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_LobbyTeamChat.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/GameServicesSignIn.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/QeRedDotChecker.h"
#include "lobby/shell/QeUIL_BuffUI.h"
#include "lobby/shell/QeUIL_LobbyCharacter.h"
#include "lobby/shell/QeUIL_LobbyIpassButton.h"
#include "lobby/shell/QeUIL_LobbyVHLive.h"
#include "lobby/shop/QeBannerConfig.h"
#include "lobby/social/profile/QeStatisticsManager.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "lobby/tournament/QeUIL_Lobby_TournamentInfo.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/AuthProvider.h"
#include "net/api/BattleApi.h"
#include "net/api/LobbyApi.h"
#include "net/api/UserApi.h"
#include "ui/screens/QeUIG_FadeInOut.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <chrono>

namespace
{
using EventID = Varnholt::Model::AttendanceEventRecord::EventID;

// Passes a null root on as null, so lookups can be nested without a test at each level.
engine::SceneObject* Child(engine::SceneObject* root, std::string_view name)
{
    return root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
}

// The block's component on the named child, added when the layout has none.
template <class T> T* Block(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = Child(root, name);
    if (child == nullptr)
        return nullptr;
    // A component already on the child is reused, so its state and settings are kept and no second
    // one is added.
    auto* block = child->GetComponent<T>();
    return block != nullptr ? block : child->AddComponent<T>();
}

// An empty handle is skipped, which lets the refreshes run on a layout that lacks the object.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (object)
        object->SetActive(active);
}

void SetChildLabel(engine::SceneObject* root, std::string_view name, const std::string& text)
{
    // A missing root, child or label component ends in the same way: nothing is written. Callers
    // may therefore hand in the result of a button lookup untested.
    engine::SceneObject* child = Child(root, name);
    if (auto* label = child != nullptr ? child->GetComponent<engine::ui::UILabel>() : nullptr)
        label->SetText(text);
}

void ShowOkBox(const std::string& key)
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText(key, QeE_MESSAGE_BOX_TYPE::OK);
}

// The doubled backslash leaves a backslash and the letter n in the key, not a line break. The text
// is a lookup key, so changing any character of it changes which entry is found.
constexpr const char* kDeadCharacterKey = "사망 상태인 캐릭터는\\n출전할 수 없습니다.";

bool IsEnterCharacterDead()
{
    // With no character chosen this is false, so the callers' death check lets the player pass.
    const auto& character = QePlayerInfo::Instance().p_enterCharacter;
    return character && character->IsDead();
}

// The achievements need the platform's game service signed in with a Google account: the player
// is sent to the settings, where the device link is.
void ShowGoogleLinkNeeded()
{
    (void)LobbyShellSeams::Sources().OpenPopup(QeE_UIPopup_Type::Setting, {});
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText("Google Id 연동이 필요합니다.\\n([설정]-[기기연동]-[Google Id 연동])",
                                     "접근 실패", QeE_MESSAGE_BOX_TYPE::ERROR_OK);
}

void OpenAchievements()
{
    // Two separate ways lead to the settings hint: not being signed in at the moment of the tap,
    // and a sign-in attempt that fails afterwards.
    if (!engine::SignInServices::GameServices()->IsSignedIn())
    {
        ShowGoogleLinkNeeded();
        return;
    }
    // The client set up afresh, as start-up's Google sign-in does before it signs in.
    GameServicesSignIn::Prepare();
    GameServicesSignIn::SignIn(
        [](bool success, const std::string& errorMessage)
        {
            if (success)
            {
                engine::SignInServices::GameServices()->ShowAchievementsUI();
                return;
            }
            QeLogger::Log("[Lobby] achievements: the Google sign-in failed: " + errorMessage);
            ShowGoogleLinkNeeded();
        });
}

// The first first-purchase attendance record, when it is neither rewarded nor expired.
const Varnholt::Model::AttendanceEventRecord* OpenFirstPurchaseRecord()
{
    // The pointer returned below points into this list and owns nothing, so it may be used only
    // until the list is next replaced or changed.
    const auto& records = QePlayerInfo::Instance().p_attendanceEventRecords;
    if (!records)
        return nullptr;
    for (const auto& record : *records)
        if (record.GetEventID() == EventID::FIRST_INAPP)
            return !record.rewarded && !record.IsExpired() ? &record : nullptr;
    return nullptr;
}

// A promotion that may enter the lobby's lists: not owned or bought, and not one of the daily
// packs other than DAILY_PACK_C, whose entry stands for the three.
bool IsUsablePromotion(const QeBannerConfig::Package& package)
{
    return !package.isOwned && (!QeProductConfig::IsDailyPackage(package.productName) ||
                                package.productName == ProductName::DAILY_PACK_C);
}

// The first-purchase offer is due once a day: while nothing is stored yet (0) or the stored day
// of the month is not today's. A bare "stored < today" would hide it after a change of month
// until the day number caught up again.
bool IsFirstPurchaseOfferDue(int storedDay, int today)
{
    // With 31 stored and today the 1st, 31 differs from 1 and the offer is due, where "31 < 1"
    // would have hidden it. With 5 stored on the 5th it is not due.
    return storedDay == 0 || storedDay != today;
}

int TodayDayOfMonth()
{
    // The local time is floored to whole days before the calendar day is taken: 31 March 23:59
    // gives 31, and a minute later gives 1.
    const auto local = engine::Services::WallClock()->LocalNow();
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(local)};
    return static_cast<int>(static_cast<unsigned>(date.day()));
}

// The main menu buttons: object, label key, target screen and part.
struct MenuButton
{
    const char* object;
    const char* labelKey;
    QeE_UI_SCENE scene;
    QeE_UI_PART part;
};
// WireButtons walks this table, so a button that does nothing but change the screen needs only a
// row here. BTN_MockTest is wired apart because its click checks the league first.
constexpr MenuButton kMenuButtons[] = {
    {"BTN_Character", "캐릭터", QeE_UI_SCENE::L_Character, QeE_UI_PART::L_Character_All},
    {"BTN_Experiment", "도감", QeE_UI_SCENE::L_Experiment, QeE_UI_PART::L_Experiment_Perk},
    {"BTN_Technology", "기술실", QeE_UI_SCENE::L_Technology, QeE_UI_PART::None},
    {"BTN_Shop", "상점", QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Recommend},
    {"BTN_Quest", "HV_AP_25", QeE_UI_SCENE::L_Quest, QeE_UI_PART::L_Quest_Daily},
    {"BTN_Dictionary", "GNB_DICTIONARY", QeE_UI_SCENE::L_Dictionary, QeE_UI_PART::L_Dictionary_Item},
    {"BTN_Collection", "가방", QeE_UI_SCENE::L_Collection, QeE_UI_PART::None},
};
} // namespace

bool QeUIL_Lobby::IsWaiting(bool isShowPopup)
{
    // Without a match-making panel nothing counts as waiting. Clicks and LobbyOpenEvent pass true;
    // the refreshes pass false, as they only need the answer to choose what to show.
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    return matching != nullptr && matching->IsWaiting(isShowPopup);
}

bool QeUIL_Lobby::IsLockedLeague()
{
    // Both the tournament and the mock test are closed while this holds. Their refreshes use it
    // for the lock and their click handlers use it again to refuse entry.
    const QePlayerInfo& player = QePlayerInfo::Instance();
    return player.IsHerbivoreLeague() || player.IsAssigningLeague();
}

bool QeUIL_Lobby::IsNeedMockTestRedDot()
{
    return QeRedDotChecker::IsNeed_Lobby_MockTest();
}

// ---- Screen hooks ----

void QeUIL_Lobby::_Awake()
{
    engine::SceneObject* root = Owner();
    // Only this child is reported when it is missing. The other blocks below are optional: their
    // handles stay empty and each use tests them.
    if (engine::SceneObject* character = Child(root, "MainCharacter"))
    {
        auto* block = character->GetComponent<QeUIL_LobbyCharacter>();
        _lobbyCharacter = block != nullptr ? block : character->AddComponent<QeUIL_LobbyCharacter>();
    }
    else
        QeLogger::LogError("Not found child in " + root->Name() + " : MainCharacter");
    // The object and its component are held separately: UpdateTournament shows or hides the object
    // and fills the component only when it shows.
    _tournamentInfo = Child(root, "TournamentInfo");
    if (engine::SceneObject* strip = _tournamentInfo.Get())
    {
        auto* info = strip->GetComponent<QeUIL_Lobby_TournamentInfo>();
        _tournamentInfoStrip = info != nullptr ? info : strip->AddComponent<QeUIL_Lobby_TournamentInfo>();
    }
    _teamChatBtnObj = Child(root, "Btn_TeamChat");
    if (engine::SceneObject* teamChat = Child(root, "TeamChat"))
    {
        auto* panel = teamChat->GetComponent<QeUIL_LobbyTeamChat>();
        _teamChat = panel != nullptr ? panel : teamChat->AddComponent<QeUIL_LobbyTeamChat>();
        _teamChat->Init();
    }
    _ipassButton = Block<QeUIL_LobbyIpassButton>(root, "Btn_IPass");
    _vhLive = Block<QeUIL_LobbyVHLive>(root, "VHLive");
    if (QeUIL_LobbyVHLive* reminder = _vhLive.Get())
        reminder->Init();
    _tbLeftButton = Child(root, "Table_LeftButton");
    if (engine::SceneObject* tournament = Child(root, "Btn_Tournament"))
    {
        _tournamentLockObj = Child(tournament, "Lock");
        _tournamentWaitingTimeObj = Child(tournament, "TournamentWaiting_Time");
        // When "TournamentWaiting_Time" is missing, Child gets null and the label handle stays
        // empty; the countdown then runs without writing text.
        if (engine::SceneObject* label = Child(_tournamentWaitingTimeObj.Get(), "Label"))
            _tournamentWaitingTimeLabel = label->GetComponent<engine::ui::UILabel>();
    }
    // A missing button gives a null dot through the nested lookup, and SetActive later skips it.
    auto redDot = [root](const char* button) -> engine::SceneObject*
    { return Child(Child(root, button), "Sprite_RedDot"); };
    _technologyBtnRedDotObj = redDot("BTN_Technology");
    _shopBtnRedDotObj = redDot("BTN_Shop");
    _questBtnRedDotObj = redDot("BTN_Quest");
    _mockTestBtnRedDotObj = redDot("BTN_MockTest");
    // Must come before the two calls below, because WireButtons fills _goBtnAdmin and _goBtnBan.
    // Both buttons start hidden; UpdateAdminBtn and LobbyOpenEvent show them once the account
    // state calls for it.
    WireButtons();
    SetActive(_goBtnAdmin, false);
    SetActive(_goBtnBan, false);
}

void QeUIL_Lobby::WireButtons()
{
    engine::SceneObject* root = Owner();
    for (const MenuButton& button : kMenuButtons)
    {
        // The handler keeps its own copies of scene and part, since it runs on a click, long after
        // this loop has ended.
        const QeE_UI_SCENE scene = button.scene;
        const QeE_UI_PART part = button.part;
        engine::SceneObject* object = QeUIButton::EventClick(
            root, button.object, [scene, part] { QeUIManager::Instance().ChangeScene(scene, part); });
        if (object != nullptr)
            SetChildLabel(object, "Label", LocalizationDB::Dynamic(button.labelKey));
    }
    (void)QeUIButton::EventClick(root, "BTN_MockTest", [this] { OnClickMockTest(); });
    // This button and Btn_GameWaiting form a pair: UpdateGameReadyBtn shows exactly one of them.
    // Their handles come from the wiring, so a refresh before WireButtons would change nothing.
    _gameReadyBtnObj = QeUIButton::EventClick(root, "Btn_GameReady", [this] { OnClickGameReady(); });
    SetChildLabel(_gameReadyBtnObj.Get(), "Label", LocalizationDB::Dynamic("LOBBY_START_BTN_01"));
    _gameWaitingBtnObj =
        QeUIButton::EventClick(root, "Btn_GameWaiting",
                               []
                               {
                                   // The match-making panel is looked up at the click, not when
                                   // the button is wired, so the handler holds no pointer that
                                   // could go stale.
                                   if (QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current())
                                       matching->OnClickStopWaitingMatching();
                               });
    SetChildLabel(_gameWaitingBtnObj.Get(), "Label", LocalizationDB::Dynamic("LOBBY_START_BTN_02"));
    _googleBtnObj = QeUIButton::EventClick(root, "Btn_Google", [this] { OnClickGoogle(); });
    (void)QeUIButton::EventClick(root, "Btn_Laboratory",
                                 [] { QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_ResearchRoom); });
    _goBtnAdmin = QeUIButton::EventClick(
        root, "Btn_Admin", [] { (void)LobbyShellSeams::Sources().OpenPopup(QeE_UIPopup_Type::Admin, {}); });
    _goBtnBan = QeUIButton::EventClick(
        root, "Btn_Ban", [] { (void)LobbyShellSeams::Sources().OpenPopup(QeE_UIPopup_Type::Ban, {}); });
    if (engine::SceneObject* tournament =
            QeUIButton::EventClick(root, "Btn_Tournament", [this] { OnClickTournament(); }))
        SetChildLabel(tournament, "Label", LocalizationDB::Dynamic("TOURNAMENT_01"));
    // The wired button goes straight to SetChildLabel, which accepts null when the layout has no
    // such button.
    SetChildLabel(QeUIButton::EventClick(root, "Btn_TeamChat",
                                         [this]
                                         {
                                             if (QeUIL_LobbyTeamChat* panel = _teamChat.Get())
                                                 panel->Open();
                                         }),
                  "Label", LocalizationDB::Dynamic("LOBBY_MATCHING_01"));
}

void QeUIL_Lobby::_Start()
{
    // The dots start hidden, and UpdateRedDot later shows those that are due. The list holds
    // addresses of the handles, so the handles themselves are not copied.
    for (const auto* dot :
         {&_technologyBtnRedDotObj, &_shopBtnRedDotObj, &_questBtnRedDotObj, &_mockTestBtnRedDotObj})
        SetActive(*dot, false);
    if (QeUIL_LobbyIpassButton* pass = _ipassButton.Get())
        pass->Init();
    QeStatisticsManager::Instance().ClearRequestTimeTable();
}

void QeUIL_Lobby::_ChangeScene(QeE_UI_PART partType)
{
    (void)partType;
    // Cleared before UpdateData, because the UpdateTournament inside it may start a countdown that
    // reads the flag. Each showing of the screen thus gets one more request past the start.
    _isSummaryAskedPastStart = false;
    UpdateData();
}

void QeUIL_Lobby::OnEnable()
{
    QeUIScene::OnEnable();
    // A change of sign-in provider while the screen is enabled reaches the Google button at once,
    // without waiting for the next full refresh.
    _updateSocial =
        StartupSeams::AddUpdateSocial([this](AuthProvider provider) { UpdateGoogleBtn(provider); });
}

void QeUIL_Lobby::OnDisable()
{
    // The subscribed callback holds this screen's address, so it is cancelled on disabling. A
    // change missed meanwhile is made good by UpdateData, which reads the provider from the
    // player's identity.
    _updateSocial.Cancel();
    QeUIScene::OnDisable();
}

// ---- Refreshes ----

void QeUIL_Lobby::UpdateData()
{
    UpdateAdminBtn();
    if (QeUIL_LobbyCharacter* character = _lobbyCharacter.Get())
        character->UpdateEnterCharacter();
    UpdateGameReadyBtn();
    UpdateMockTestBtn();
    const auto& identity = QePlayerInfo::Instance().p_userIdentity();
    // Without an identity the provider is taken as NONE, which hides the Google button.
    UpdateGoogleBtn(identity ? identity->authProvider : AuthProvider::NONE);
    UpdateTournament();
    UpdateTeamChat();
    if (QeUIL_LobbyIpassButton* pass = _ipassButton.Get())
        pass->SetData();
    UpdateEventBanner();
    UpdateRedDot();
    ShowVHLive();
}

void QeUIL_Lobby::UpdateAdminBtn()
{
    // Only an account the server marks as an operator is offered the operator popup; the server
    // still decides each of its requests.
    engine::SceneObject* button = _goBtnAdmin.Get();
    // When the button already stands as it should, the method ends before the layout pass. This
    // makes it cheap to call from both UpdateData and LobbyOpenEvent.
    const bool shown = QePlayerInfo::Instance().p_isAdmin;
    if (button == nullptr || button->ActiveSelf() == shown)
        return;
    button->SetActive(shown);
    // The button stands in the left column, which closes up over hidden buttons.
    LayOutLeftColumn();
}

void QeUIL_Lobby::UpdateGameReadyBtn()
{
    const bool waiting = IsWaiting(false);
    SetActive(_gameReadyBtnObj, !waiting);
    SetActive(_gameWaitingBtnObj, waiting);
}

void QeUIL_Lobby::UpdateMockTestBtn()
{
    engine::SceneObject* button = Child(Owner(), "BTN_MockTest");
    if (button == nullptr)
        return;
    // Changes only the look: empty label, icon at 0.2 alpha and the lock shown. The refusal itself
    // is in OnClickMockTest, so a change to the league rule has to reach both through
    // IsLockedLeague.
    const bool locked = IsLockedLeague();
    SetChildLabel(button, "Label", locked ? std::string() : LocalizationDB::Dynamic("모의실험"));
    if (engine::SceneObject* icon = Child(button, "Sprite_Icon"))
        if (auto* sprite = icon->GetComponent<engine::ui::UISprite>())
            sprite->SetAlpha(locked ? 0.2f : 1.0f);
    if (engine::SceneObject* lock = Child(button, "Sprite_Lock"))
        lock->SetActive(locked);
}

void QeUIL_Lobby::UpdateGoogleBtn(AuthProvider provider)
{
    SetActive(_googleBtnObj, provider == AuthProvider::GOOGLE);
    QeLogger::Debug("[google btn] authProvider = " + std::string(engine::Enum<AuthProvider>::Name(provider)));
}

void QeUIL_Lobby::UpdateTournament()
{
    // Hidden first on every refresh; the routine shows it again only when it has seconds to count.
    SetActive(_tournamentWaitingTimeObj, false);
    // The countdown is the only routine of the screen; a locked league or a running tournament
    // leaves none counting.
    StopAllRoutines();
    QeTournamentManager& tournament = QeTournamentManager::Instance();
    // The old countdown is stopped above before a new one starts, otherwise two routines would
    // write the same label. The hierarchy test is there because the routine runs on this screen's
    // object.
    if (!IsLockedLeague() && tournament.IsEnd() && Owner()->ActiveInHierarchy())
    {
        // The cast cuts off the fraction: 0.9 s left becomes 0, which the routine treats as a
        // start already reached.
        const int64_t seconds =
            std::chrono::duration_cast<std::chrono::seconds>(tournament.GetRemainTimeForOpen()).count();
        (void)StartRoutine(UpdateTournmanetTime(seconds));
    }
    // Queued for the tournament, the player sees the information panel and the lock keeps its last
    // state. In every other case the panel is hidden and the lock follows the league.
    const bool inTournamentQueue =
        QePlayerInfo::Instance().p_PlayMode == PlayMode::TOURNURMENT && IsWaiting(false);
    SetActive(_tournamentInfo, inTournamentQueue);
    if (inTournamentQueue)
    {
        if (QeUIL_Lobby_TournamentInfo* panel = _tournamentInfoStrip.Get())
            panel->SetData(QeTournamentManager::Instance().p_selectedMode());
    }
    else
        SetActive(_tournamentLockObj, IsLockedLeague());
}

engine::Routine QeUIL_Lobby::UpdateTournmanetTime(int64_t seconds)
{
    int64_t remaining = seconds;
    // With 2000 s left it first sleeps 200 s and then counts from 1800. With 600 s left there is
    // no sleep and remaining stays 600.
    if (seconds - kCountdownSeconds > 0)
    {
        co_await engine::WaitForSeconds{static_cast<double>(seconds - kCountdownSeconds)};
        remaining = kCountdownSeconds;
    }
    if (seconds < 1)
    {
        // Nothing to count: the start has passed (or is unknown), the summary says whether it runs.
        if (_isSummaryAskedPastStart)
            co_return;
        // Set before the request, so that it is in place when the answer comes. If the answer
        // leads to another countdown at 0 or below, that one ends at the check above and the loop
        // of request and refresh stops.
        _isSummaryAskedPastStart = true;
    }
    else
    {
        SetActive(_tournamentWaitingTimeObj, true);
        // Writes the text, waits a second, then takes one off: from 3 the label shows 3, 2, 1, and
        // the request goes out a second after the 1.
        while (remaining >= 1)
        {
            if (engine::ui::UILabel* label = _tournamentWaitingTimeLabel.Get())
                label->SetText(LocalizationDB::StringFormat(
                    "TOURNAMENT_02_2", QeTimer::GetTimeToString_AutoUseTwoUnit(remaining, false)));
            co_await engine::WaitForSeconds{1.0};
            --remaining;
        }
    }
    // The answer may come after the screen is gone, so the callback holds a Ref and tests it
    // instead of using this directly.
    engine::Ref<QeUIL_Lobby> self(this);
    QeTournamentManager::Instance().RequestApi_Summary(
        [self]
        {
            if (QeUIL_Lobby* lobby = self.Get())
                lobby->UpdateTournament();
        });
}

void QeUIL_Lobby::UpdateEventBanner()
{
    std::vector<BannerInfo> banners;
    QePlayerInfo& player = QePlayerInfo::Instance();
    auto entry = [](ProductName name)
    {
        // bannerConfig is looked up by the name given here, which need not be the package's own:
        // all new-character packs share NEW_CHARACTER_PACK and differ only by the product set
        // afterwards.
        BannerInfo info;
        info.productName = name;
        info.bannerConfig = QeBannerConfig::Find(name);
        return info;
    };
    for (const QeBannerConfig::Package& pack : QeBannerConfig::GetNewCharacterPackageList())
        if (!pack.isOwned)
        {
            BannerInfo info = entry(ProductName::NEW_CHARACTER_PACK);
            info.product = pack.product;
            banners.push_back(std::move(info));
        }
    for (const QeBannerConfig::Package& pack : QeBannerConfig::GetPackageList_PromotionPack())
        if (IsUsablePromotion(pack))
        {
            BannerInfo info = entry(pack.productName);
            info.product = pack.product;
            banners.push_back(std::move(info));
        }
    if (const auto* record = OpenFirstPurchaseRecord())
    {
        BannerInfo info = entry(ProductName::FIRST_IAP);
        info.attendanceEventRecord = *record;
        banners.push_back(std::move(info));
    }
    // The list is dereferenced without a test of its own and so depends on this check having
    // passed. Several events in progress give one banner each.
    if (player.IsActiveConfirmedPickUpEvent())
        for (const auto& event : *player.p_pickUpEvents)
            if (event.IsProgress())
            {
                BannerInfo info = entry(ProductName::CONFIRMED_PICK_UP);
                info.pickUpEvent = event;
                banners.push_back(std::move(info));
            }
    // Stored before the list is moved into the strip below; after that move the local vector must
    // not be read. p_eventBanners therefore answers even when there is no strip.
    _eventBanners = banners;
    // Made on the first refresh that finds the left column and then reused. If creation fails the
    // handle stays empty, so each later refresh tries again and logs again.
    if (!_eventBannerViewer && _tbLeftButton)
    {
        _eventBannerViewer = QeUIManager::Instance().CreateUI<QeUIL_Lobby_EventBannerViewer>(
            _tbLeftButton.Get(), kEventBannerViewer);
        if (!_eventBannerViewer)
            QeLogger::LogError("[Lobby] no banner strip: the template {0} is missing", kEventBannerViewer);
    }
    if (QeUIL_Lobby_EventBannerViewer* strip = _eventBannerViewer.Get())
        strip->SetData(std::move(banners));
    // Comes last, as the strip is a child of this column and has its new banners only now.
    LayOutLeftColumn();
}

void QeUIL_Lobby::LobbyOpenEvent()
{
    if (QeUIL_BuffUI* buffs = QeUIL_BuffUI::FindInOverlay())
        buffs->SetData();
    if (QeUIL_LobbyCharacter* character = _lobbyCharacter.Get())
        character->UpdateEnterCharacter();
    // The summary that marks an operator arrives after the screen's first refresh.
    UpdateAdminBtn();
    // A waiting player gets only the buffs, the character and the operator button refreshed. The
    // popups, the ban button and the LobbyOpening signal are all skipped by the return below.
    if (IsWaiting(true))
    {
        // The cover would otherwise stay up over a lobby the player can use while waiting.
        if (QeUIG_FadeInOut* fade = QeUIManager::Instance().p_fadeInOut())
            fade->FadeOut(0.3f, 0.2f);
        return;
    }
    QePlayerInfo& player = QePlayerInfo::Instance();
    // A first visit and the offer popups exclude each other, so a new visitor's notice chain is
    // not mixed with promotions.
    if (player.isFirstLobby)
    {
        // The notice popup starts the first-visit chain when it closes; without one the chain
        // goes on at once, so that its end (and the first-lobby flag) is still reached.
        if (!LobbyShellSeams::Sources().OpenPopup(QeE_UIPopup_Type::Notice, {}))
            player.CheckRewardAsset();
    }
    else
        UpdateEventPopup();
    if (QeUIL_LobbyIpassButton* pass = _ipassButton.Get())
        pass->SetData();
    SetActive(_goBtnBan, player.p_isExsitBanCharacter || player.p_isExsitBanMode);
    // The ban button was just shown or hidden, and the column has to close up or make room for it.
    LayOutLeftColumn();
    LobbyOpening::Set(true);
    // Only ever sets the mark to true; signing in by another provider leaves an earlier mark as it
    // is.
    if (const auto& identity = player.p_userIdentity();
        identity && (identity->authProvider == AuthProvider::HALVANE_ANDROID ||
                     identity->authProvider == AuthProvider::HALVANE_IOS))
        QeUserConfig::Instance().SetExistHalvaneAuth(true);
    if (QeUIG_FadeInOut* fade = QeUIManager::Instance().p_fadeInOut())
        fade->FadeOut(0.3f, 0.2f);
}

void QeUIL_Lobby::UpdateEventPopup()
{
    std::vector<PopupInfo> popups;
    QePlayerInfo& player = QePlayerInfo::Instance();
    for (const QeBannerConfig::Package& pack : QeBannerConfig::GetPackageList_PromotionPack())
    {
        if (!IsUsablePromotion(pack))
            continue;
        const int32_t name = engine::Enum<ProductName>::ToUnderlying(pack.productName);
        // The offer page clears the mark when it shows the product: once per sign-in.
        const auto [mark, added] = player.p_needShowEventBannerPopup.try_emplace(name, true);
        if (mark->second)
            popups.push_back(PopupInfo{name, pack.product, QeBannerConfig::Find(pack.productName)});
    }
    // This only reads the stored day. The first-purchase entry follows the promotions and carries
    // no product, which is what sets it apart from them.
    if (player.p_attendanceEventRecords &&
        IsFirstPurchaseOfferDue(QeUserConfig::Instance().GetLatestShownFirstIAPEventDay(),
                                TodayDayOfMonth()) &&
        OpenFirstPurchaseRecord() != nullptr)
        popups.push_back(PopupInfo{kFirstIap, std::nullopt, QeBannerConfig::Find(ProductName::FIRST_IAP)});
    // Stored before the empty check, so an empty result also clears the offers of an earlier call.
    _eventPopups = std::move(popups);
    if (_eventPopups.empty())
        return;
    (void)LobbyShellSeams::Sources().OpenPopup(QeE_UIPopup_Type::EventBanner, _eventPopups);
}

void QeUIL_Lobby::OnCloseNoticePopup()
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    const bool onLobby = QeUIManager::Instance().p_curUIScene() == QeE_UI_SCENE::L_Lobby;
    // OpenPopup stands last in the chain of tests, so it runs only when all the others hold. If it
    // opens, the chain pauses here and OnCloseEventPopup takes it up; otherwise CheckRewardAsset
    // follows at once.
    if (onLobby && player.isFirstLobby && player.IsActiveAttendanceEvent() &&
        LobbyShellSeams::Sources().OpenPopup(QeE_UIPopup_Type::Event, {}))
        return;
    player.CheckRewardAsset();
}

void QeUIL_Lobby::OnCloseEventPopup()
{
    QePlayerInfo::Instance().CheckRewardAsset();
}

void QeUIL_Lobby::UpdateRedDot()
{
    // The callback gets its own handle to the dot and not this screen, so a late answer does
    // nothing once the object is gone. A null result leaves the dot as it was.
    engine::Ref<engine::SceneObject> technology = _technologyBtnRedDotObj;
    UserApi::RequestFreeGrpRouletteTime(
        [technology](std::shared_ptr<UserApi::FreeGrpRouletteTimeResult> result)
        {
            if (result && technology)
                technology->SetActive(QeRedDotChecker::IsFreeDrawReady(result->remainTime));
        });
    // The shop dot has no condition of its own and is put out at each refresh, unlike the two
    // below, which ask the checker.
    SetActive(_shopBtnRedDotObj, false);
    SetActive(_questBtnRedDotObj, QeRedDotChecker::IsNeed_Lobby_Quest());
    SetActive(_mockTestBtnRedDotObj, QeRedDotChecker::IsNeed_Lobby_MockTest());
}

void QeUIL_Lobby::ShowVHLive()
{
    if (QeUIL_LobbyVHLive* reminder = _vhLive.Get())
        reminder->Show();
}

// ---- Buttons ----

void QeUIL_Lobby::OnClickGameReady()
{
    // Waiting is tested before the death check, so a queued player gets the match-making panel's
    // response and not the character message.
    if (IsWaiting(true))
        return;
    if (IsEnterCharacterDead())
    {
        ShowOkBox(kDeadCharacterKey);
        return;
    }
    BattleApi::RequestPingServerList();
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_MultiPlay);
}

void QeUIL_Lobby::OnClickGoogle()
{
    if (IsWaiting(true))
        return;
    if (!engine::Services::Device()->IsMobilePlatform())
    {
        ShowOkBox("모바일 기기에서만 클릭하세요");
        return;
    }
    // OpenAchievements is a free function that holds no pointer to this screen, so it may run
    // later, after a server answer, even if the player has left the lobby.
    CheckServerMatchingStatus(OpenAchievements);
}

void QeUIL_Lobby::CheckServerMatchingStatus(std::function<void()> callback)
{
    if (!callback)
        return;
    // Exactly one branch uses the callback, which is why it can be moved into the request.
    if (IsWaiting(false))
        LobbyApi::RequestCheckRunningBattle(std::move(callback));
    else
        callback();
}

// Each step runs only once the one before it passed; the managers' own checks report why they
// stop.
void QeUIL_Lobby::OnClickTournament()
{
    // The nested callbacks capture nothing, so late answers do not depend on this screen still
    // being there. The local checks for a dead character and a locked league stand between the
    // server checks and spare the later requests when they fail.
    QeNetworkManager::Instance().CheckServerEnable(
        []
        {
            if (IsEnterCharacterDead())
            {
                ShowOkBox(kDeadCharacterKey);
                return;
            }
            // UpdateTournament only shows the lock object; entry is refused here.
            if (IsLockedLeague())
            {
                ShowOkBox("TOURNAMENT_SP_01");
                return;
            }
            QeNetworkManager::Instance().CheckModeEnable(
                PlayMode::TOURNURMENT,
                [](bool isEnterable)
                {
                    if (!isEnterable)
                    {
                        QeLogger::Debug("[Lobby_Container_Main.OnClick_Btn_Tournament] is not enterable.");
                        return;
                    }
                    QeTournamentManager::Instance().RequestApi_Summary(
                        []
                        {
                            // The callback carries no success flag, so the presence of a summary
                            // decides. Without one the tournament screen is not opened and the
                            // player sees an error.
                            if (QeTournamentManager::Instance().p_summary())
                                QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Tournament);
                            else
                                ShowOkBox("TOURNAMENT_EXCEPTION_ERROR_01");
                        });
                });
        });
}

void QeUIL_Lobby::OnClickMockTest()
{
    if (IsLockedLeague())
    {
        ShowOkBox("육식리그만 진입 가능합니다");
        return;
    }
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_MockTest);
}

void QeUIL_Lobby::LayOutLeftColumn()
{
    // Has to follow any change to what the column shows, as in UpdateAdminBtn, UpdateEventBanner
    // and LobbyOpenEvent. Without the column or its table it does nothing.
    if (_tbLeftButton)
        if (auto* table = _tbLeftButton->GetComponent<engine::ui::UITable>())
            table->Reposition();
}

void QeUIL_Lobby::UpdateTeamChat()
{
    // All three must hold. A list of one user hides the button, two show it.
    const bool shown = QePlayerInfo::Instance().p_PlayMode == PlayMode::TEAM && IsWaiting(false) &&
                       QeNetworkManager::Instance().p_teamRoomUserList.size() > 1;
    SetActive(_teamChatBtnObj, shown);
    QeUIL_LobbyTeamChat* panel = _teamChat.Get();
    if (panel == nullptr)
        return;
    if (shown)
        panel->UpdateData();
    // Also runs right after UpdateData, so a refresh leaves the panel filled but shut until
    // Btn_TeamChat opens it.
    panel->Close();
}
