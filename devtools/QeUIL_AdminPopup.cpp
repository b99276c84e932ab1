/*
 * Runs an operator panel whose buttons and two combo boxes change the signed-in account through
 * server requests, purchases and local resets. _Awake wires the controls, while _SetData loads
 * skins, characters and products in parallel; the skin and character lists feed the bulk
 * purchases. Most handlers hand a request to Send, whose success callback updates shared managers
 * such as QePlayerInfo and then shows a message. Callbacks that need the popup hold an engine::Ref
 * and look it up again, because an answer can arrive after it has closed; updates of shared state
 * do not depend on that lookup.
 */
#include "devtools/QeUIL_AdminPopup.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/lookups/LeagueLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/ProductDB.h"
#include "devtools/OperatorRequests.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/quest/QeLobbyQuestManager.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "model/records/PurchaseMethod.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "model/state/QePurchaseManager.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/CharacterApi.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/TournamentApi.h"
#include "net/api/UserApi.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "services/TessAsync.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIComboBox.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace
{

namespace M = Varnholt::Model;
using Self = engine::Ref<QeUIL_AdminPopup>;

// The fewest gems with which a draw is tried: at 1999 the button does nothing, at 2000 it goes on.
constexpr int32_t kGachaGemFloor = 2000;
// The draw size asked of FindRoulettes, together with payment in gems.
constexpr int32_t kGachaAmount = 11;

// A plain OK box with the text as it stands; `closed` runs when it is closed.
void ShowMessage(const std::string& text, Callback_MESSAGE_BOX closed = nullptr)
{
    // Without a box the text goes to the log and `closed` is dropped, so a step that hangs on
    // closing the message does not run.
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessage(text, QeE_MESSAGE_BOX_TYPE::OK, std::move(closed));
    else
        QeLogger::LogError("[QeUIL_AdminPopup] no message box for: " + text);
}

// An operator request: on success `onSuccess` reads the answer; an error is logged with its
// message and nothing else happens (the central handling has shown what it knows of).
template <class T>
void Send(std::shared_ptr<Morwick::Http::HttpRequest> request, std::function<void(const T&)> onSuccess,
          bool showLoading = false)
{
    // No onError is set here, which leaves failures to the request layer; SendReporting differs in
    // exactly this point.
    ApiRequestOptions options;
    options.showLoading = showLoading;
    ApiEndpointRequest<T>(
        std::move(request),
        [onSuccess = std::move(onSuccess)](std::shared_ptr<T> result)
        {
            // onSuccess takes a reference, so a null result has to be stopped before the call.
            if (result == nullptr)
            {
                QeLogger::LogError("[QeUIL_AdminPopup] the answer carries no result");
                return;
            }
            onSuccess(*result);
        },
        std::move(options));
}

// As Send, for the tasks of a parallel run: each reports whether its request succeeded.
template <class T>
void SendReporting(std::shared_ptr<Morwick::Http::HttpRequest> request, TessAsync::Completion done,
                   std::function<void(const T&)> onSuccess)
{
    ApiRequestOptions options;
    options.showLoading = false;
    // Only failures are reported by this wrapper: false on an error or on a null result. On
    // success the caller's onSuccess must call done itself, or the parallel run never hears from
    // the task.
    options.onError = [done](const RequestDelegateError&) { done(false); };
    ApiEndpointRequest<T>(
        std::move(request),
        [done, onSuccess = std::move(onSuccess)](std::shared_ptr<T> result)
        {
            if (result == nullptr)
            {
                QeLogger::LogError("[QeUIL_AdminPopup] the answer carries no result");
                done(false);
                return;
            }
            onSuccess(*result);
        },
        std::move(options));
}

// Logs the missing account itself, so callers only have to return on nullopt. They ask before
// building a request, since the number is part of the address.
std::optional<int64_t> UserNum()
{
    if (const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user())
        return user->userNum;
    QeLogger::LogError("[QeUIL_AdminPopup] no signed-in account");
    return std::nullopt;
}

// Reads the stored account at the moment of the call, so a callback that wants the league from an
// answer must call StoreUser first. Without an account it gives NONE.
M::League HeldLeague()
{
    const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
    return user != nullptr ? user->league : M::League::NONE;
}

// An answer without a user leaves the stored account as it is; otherwise a fresh copy is handed
// over, because the answer record does not outlive the callback.
void StoreUser(const std::optional<M::User>& user)
{
    if (user)
        QePlayerInfo::Instance().UpdateUserData(std::make_shared<M::User>(*user));
}

// Does nothing outside the lobby scene, so handlers can call it without checking where the popup
// was opened.
void RefreshCurrencyBar()
{
    if (QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
        LobbyStartSeams::LobbyGlobalUI().GoodsListRefresh(nullptr);
}

// The final message comes only once the quest list has arrived again.
void ReloadQuestsThenShow(std::function<std::string()> message)
{
    // The text comes as a function so that it is built at show time: the message of SendLeague
    // names the league held then, not the one held when the request was made.
    QeLobbyQuestManager::Instance().RequestQuest(
        [message = std::move(message)](bool success)
        {
            if (success)
                ShowMessage(message());
        });
}

// FREE counts as owned just like PURCHASED. This splits the list for the two bulk purchases: skins
// are bought for owned characters, and the characters for which this is false are bought
// themselves.
bool IsOwned(const M::Character& character)
{
    return character.characterPurchaseType == M::CharacterPurchaseType::FREE ||
           character.characterPurchaseType == M::CharacterPurchaseType::PURCHASED;
}

const CharacterDB& Characters()
{
    return GameDB::TableOf(GameDB::character);
}
const ProductDB& Products()
{
    return GameDB::TableOf(GameDB::product);
}

} // namespace

// Binds the buttons by object name and fills the two combo boxes. A name that the layout lacks
// costs only that control: it is logged and the rest is still set up.
void QeUIL_AdminPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    const Self self(this);
    auto bind = [root, self](const char* name, void (QeUIL_AdminPopup::*click)())
    {
        if (QeUIButton::EventClick(root, name,
                                   [self, click]
                                   {
                                       // The click goes through the Ref, so one that comes after
                                       // the popup is gone does nothing.
                                       if (QeUIL_AdminPopup* popup = self.Get())
                                           (popup->*click)();
                                   }) == nullptr)
            QeLogger::LogError("[QeUIL_AdminPopup] no control " + std::string(name));
    };
    bind("Btn_Currency", &QeUIL_AdminPopup::OnClick_Btn_Currency);
    bind("Btn_ResetCurrency", &QeUIL_AdminPopup::OnClick_Btn_ResetCurrency);
    bind("Btn_Skins", &QeUIL_AdminPopup::OnClick_Btn_Skins);
    bind("Btn_Characters", &QeUIL_AdminPopup::OnClick_Btn_Characters);
    bind("Btn_EnterRevival", &QeUIL_AdminPopup::OnClick_Btn_EnterRevival);
    bind("Btn_EnterDead", &QeUIL_AdminPopup::OnClick_Btn_EnterDead);
    bind("Btn_UserInit", &QeUIL_AdminPopup::OnClick_Btn_UserInit);
    bind("Btn_Reconnect", &QeUIL_AdminPopup::OnClick_Btn_Reconnect);
    bind("Btn_RemoveUserNumber", &QeUIL_AdminPopup::OnClick_Btn_RemoveUserNumber);
    bind("Btn_Gacha", &QeUIL_AdminPopup::OnClick_Btn_Gacha);
    bind("Btn_HideLeague", &QeUIL_AdminPopup::OnClick_Btn_HideLeague);
    bind("Btn_RestTournament", &QeUIL_AdminPopup::OnClick_Btn_RestTournament);
    bind("Btn_LeagueFox", &QeUIL_AdminPopup::OnClick_Btn_LeagueFox);
    bind("Btn_LeagueWolf", &QeUIL_AdminPopup::OnClick_Btn_LeagueWolf);
    bind("Btn_LeagueLion", &QeUIL_AdminPopup::OnClick_Btn_LeagueLion);
    bind("Btn_LeagueReset", &QeUIL_AdminPopup::OnClick_Btn_LeagueReset);
    bind("Btn_RestTutorial", &QeUIL_AdminPopup::OnClick_Btn_RestTutorial);

    // A missing object and an object without the component both end as null, so the setup further
    // down tests the Ref before it fills the box.
    auto comboOf = [root](const char* name) -> QeUIComboBox*
    {
        engine::SceneObject* object = root->FindDescendant(name);
        QeUIComboBox* combo = object != nullptr ? object->GetComponent<QeUIComboBox>() : nullptr;
        if (combo == nullptr)
            QeLogger::LogError("[QeUIL_AdminPopup] no combo box " + std::string(name));
        return combo;
    };
    // Held as a Ref because answers to later requests set the selection again, and the box may be
    // gone by then.
    _comboLeague = engine::Ref<QeUIComboBox>(comboOf("Combo_League"));
    _comboGrade = engine::Ref<QeUIComboBox>(comboOf("Combo_Grade"));

    // Every league, NONE included, in the order of their numbers.
    if (QeUIComboBox* combo = _comboLeague.Get())
    {
        auto list = std::make_shared<QeUIComboBox::DataList>();
        std::vector<M::League> leagues;
        for (const auto& entry : engine::Enum<M::League>::Entries())
            leagues.push_back(entry.value);
        std::sort(leagues.begin(), leagues.end());
        for (M::League league : leagues)
            list->push_back(std::make_shared<QeUIComboBox::QeDropDownData>(
                league, M::LeagueLookups::GetLocalizationName(league)));
        // HeldLeague() is NONE without an account, and NONE has a row in this list, so that start
        // value can be shown as well.
        combo->SetData(HeldLeague(), list,
                       [self](QeEnumValue picked)
                       {
                           if (QeUIL_AdminPopup* popup = self.Get())
                               popup->ComboBox_League(picked.As<M::League>());
                       });
    }
    // NONE gets no row here, so it cannot be picked; it is the start value when there is no entry
    // character. The rows show the names of the enum values, not localized texts.
    if (QeUIComboBox* combo = _comboGrade.Get())
    {
        auto list = std::make_shared<QeUIComboBox::DataList>();
        for (const auto& entry : engine::Enum<M::CharacterGrade>::Entries())
            if (entry.value != M::CharacterGrade::NONE)
                list->push_back(
                    std::make_shared<QeUIComboBox::QeDropDownData>(entry.value, std::string(entry.name)));
        const std::optional<M::Character>& entered = QePlayerInfo::Instance().p_enterCharacter;
        combo->SetData(entered ? entered->characterGrade : M::CharacterGrade::NONE, list,
                       [self](QeEnumValue picked)
                       {
                           if (QeUIL_AdminPopup* popup = self.Get())
                               popup->ComboBox_Grade(picked.As<M::CharacterGrade>());
                       });
    }
}

// Loads what the bulk purchases work from, and ignores its argument. The three tasks do not depend
// on each other, so their answers may come in any order. Each has to call its done on success and
// on failure, because the runner waits for all of them.
void QeUIL_AdminPopup::_SetData(const std::any&)
{
    const Self self(this);
    // The runner shows the loading cover while the three run and hides it after the last.
    TessAsync::Task skinTask = [self](TessAsync::Completion done)
    {
        SendReporting<CharacterApi::SkinsResult>(
            CharacterApi::skins(), done,
            [self, done](const CharacterApi::SkinsResult& result)
            {
                if (QeUIL_AdminPopup* popup = self.Get())
                {
                    // The new answer replaces the old list. Default skins are left out, so they
                    // are neither counted nor bought: an answer with five skins, two of them
                    // defaults, leaves three.
                    popup->skins.clear();
                    for (const M::CharacterSkin& skin : result.skins)
                        if (!Characters().IsDefaultSkin(skin.characterSkinType))
                            popup->skins.push_back(skin);
                }
                // This stands outside the popup test, so the task finishes and the tournament
                // start is stored even if the popup closed meanwhile.
                done(true);
                QeTournamentManager::Instance().p_startDtm(result.tournamentStartDtm);
            });
    };
    TessAsync::Task characterTask = [self](TessAsync::Completion done)
    {
        SendReporting<CharacterApi::CharactersResult>(
            CharacterApi::characters(), done,
            [self, done](const CharacterApi::CharactersResult& result)
            {
                IApiErrorPresenter::Current().HideLoading();
                // The list is replaced as a whole, owned and unowned characters together; the
                // button handlers do the sorting out.
                if (QeUIL_AdminPopup* popup = self.Get())
                    popup->characters = result.characters;
                done(true);
            });
    };
    TessAsync::Task productTask = [](TessAsync::Completion done)
    {
        // The result serves only as a mark of success here, with null counting as failure.
        QeProductManager::Instance().UpdateAllProduct(
            [done](std::shared_ptr<ProductApi::ProductAllResult> result) { done(result != nullptr); });
    };
    // No follow-up is given to the run. A list whose request fails keeps its former content, which
    // is empty if nothing was loaded before.
    TessAsync::Parallel({skinTask, characterTask, productTask}).Excute(nullptr);
}

// ---- League and grade ----

void QeUIL_AdminPopup::ComboBox_League(M::League league)
{
    // The combo box changes the league without refreshing the currency bar; the quick buttons pass
    // true.
    SendLeague(league, false);
}

void QeUIL_AdminPopup::OnClickQuickLeague(M::League league)
{
    SendLeague(league, true);
}

// Changes the league indirectly, by sending the upper rank point limit of its row as the account's
// new points. With a limit of 1500 and account 42 the path becomes /users/42/edit/1500. The league
// shown afterwards is the one in the answer, not the one picked.
void QeUIL_AdminPopup::SendLeague(M::League league, bool refreshCurrencyBar)
{
    // The combo box offers every league, NONE included, so a pick without a table row has to be
    // caught before its limit is read.
    const LeagueData* row = GameDB::TableOf(GameDB::league).Find(league);
    if (row == nullptr)
    {
        QeLogger::LogError("[QeUIL_AdminPopup] no league row for {0}; nothing is sent",
                           engine::Enum<M::League>::Name(league));
        return;
    }
    const std::optional<int64_t> userNum = UserNum();
    if (!userNum)
        return;
    const Self self(this);
    Send<OperatorRequests::OnClickAdminLeagueResult>(
        OperatorRequests::EditRankPoint(*userNum, row->p_rankPointUpperLimit()),
        [self, refreshCurrencyBar](const OperatorRequests::OnClickAdminLeagueResult& result)
        {
            QePlayerInfo& player = QePlayerInfo::Instance();
            // The season totals are optional in the answer; when absent, the stored ten-play
            // record stays.
            if (result.battleRecord)
                player.p_carnivorousTenPlay = result.battleRecord->carnivBattle;
            // This must come before the selection and the message below, since both read the
            // league through HeldLeague().
            StoreUser(result.user);
            if (refreshCurrencyBar)
                RefreshCurrencyBar();
            // Moves the selection to the league the account now holds, which also brings the box
            // into line after a quick button.
            if (QeUIL_AdminPopup* popup = self.Get())
                if (QeUIComboBox* combo = popup->_comboLeague.Get())
                    combo->SetSelectItem(HeldLeague());
            ReloadQuestsThenShow(
                [] { return M::LeagueLookups::GetLocalizationName(HeldLeague()) + "로 리그 변경 완료."; });
        });
}

// Changes the grade of the entry character only, which the server finds by its class. The grade
// travels as the number behind the enum value.
void QeUIL_AdminPopup::ComboBox_Grade(M::CharacterGrade grade)
{
    const std::optional<M::Character>& entered = QePlayerInfo::Instance().p_enterCharacter;
    if (!entered)
    {
        QeLogger::LogError("[QeUIL_AdminPopup] no entry character to grade");
        return;
    }
    Send<CharacterApi::CharacterEditResult>(
        CharacterApi::CharacterEdit(engine::Enum<M::CharacterGrade>::ToUnderlying(grade),
                                    entered->characterClass),
        [](const CharacterApi::CharacterEditResult& result)
        {
            if (!result.character)
            {
                QeLogger::LogError("[QeUIL_AdminPopup] the grade answer carries no character");
                return;
            }
            // The grade is written through the returned pointer. If no owned character has that
            // class nothing is written, and the message below is still shown.
            if (M::Character* own =
                    QeProductManager::Instance().FindOwnCharacter(result.character->characterClass))
                own->characterGrade = result.character->characterGrade;
            ShowMessage(std::string(engine::Enum<M::CharacterGrade>::Name(result.character->characterGrade)) +
                        "로 캐릭터 등급 변경 완료.");
        });
}

// ---- Currencies ----

void QeUIL_AdminPopup::OnClick_Btn_Currency()
{
    const std::optional<int64_t> userNum = UserNum();
    if (!userNum)
        return;
    Send<OperatorRequests::OnClickAdminResult>(OperatorRequests::GrantCurrencies(*userNum),
                                               [](const OperatorRequests::OnClickAdminResult& result)
                                               {
                                                   // The account is stored first, so that the refresh
                                                   // of the bar runs with the new amounts in place.
                                                   StoreUser(result.user);
                                                   RefreshCurrencyBar();
                                                   ShowMessage("재화 충전 완료");
                                               });
}

void QeUIL_AdminPopup::OnClick_Btn_ResetCurrency()
{
    // The address carries no user number, so unlike the grant this needs no UserNum() check before
    // sending.
    Send<OperatorRequests::OnClickAdminLeagueResult>(
        OperatorRequests::ResetAssets(),
        [](const OperatorRequests::OnClickAdminLeagueResult& result)
        {
            StoreUser(result.user);
            RefreshCurrencyBar();
            ShowMessage("재화 초기화 완료");
        });
}

// ---- Bulk purchases ----

void QeUIL_AdminPopup::OnClick_Btn_Skins()
{
    // Works on the list that _SetData filled. Until that answer is in, or if no character is
    // owned, the copy is empty and the click starts nothing.
    std::vector<M::Character> owned;
    std::copy_if(characters.begin(), characters.end(), std::back_inserter(owned), IsOwned);
    if (!owned.empty())
        (void)StartRoutine(AdminBuySkins(std::move(owned)));
}

void QeUIL_AdminPopup::OnClick_Btn_Characters()
{
    std::vector<M::Character> toBuy;
    std::copy_if(characters.begin(), characters.end(), std::back_inserter(toBuy),
                 [](const M::Character& character) { return !IsOwned(character); });
    // The count covers only the characters still to be bought, not the whole list.
    QeLogger::Log("[어드민] 총 캐릭터 개수 : {0}", toBuy.size());
    if (!toBuy.empty())
        (void)StartRoutine(AdminBuyCharacters(std::move(toBuy)));
}

// Buys the missing skins one after another, character by character: with two missing for the first
// and one for the second, three purchases run in sequence. The characters are taken by value
// because the routine goes on over many frames, long after the click handler and its local list
// are gone.
engine::Routine QeUIL_AdminPopup::AdminBuySkins(std::vector<M::Character> ownedCharacters)
{
    // The lists of the opening that started it: later openings do not change what it buys.
    const std::vector<M::CharacterSkin> all = skins;
    QeLogger::Log("[어드민] 총 스킨 개수 : {0}", all.size());
    for (const M::Character& character : ownedCharacters)
    {
        // Built anew for each character, so the logged count and the purchases concern that
        // character's unowned skins alone.
        std::vector<M::CharacterSkin> missing;
        for (const M::CharacterSkin& skin : all)
            if (skin.IsSameChracter(character.characterClass) && !skin.owned)
                missing.push_back(skin);
        QeLogger::Log("[어드민] : {0}  / 미보유 스킨 개수 = {1}",
                      Characters().GetCharacterName(character.characterClass), missing.size());
        for (const M::CharacterSkin& skin : missing)
        {
            QeLogger::Log("[어드민] : 구매스킨 {0}", Characters().GetSkinName(skin.characterSkinType));
            // A skin without a product is passed over, and the run goes on with the next one.
            const M::Product* product = Products().FindCharacterSkin(skin.characterSkinType);
            if (product == nullptr)
                continue;
            // A refused purchase never calls back: the routine then waits until the popup closes.
            auto waiting = std::make_shared<bool>(true);
            // The flag is shared with the callback, so an answer that comes after the routine was
            // destroyed still writes to living memory. The result is not looked at: any call back
            // ends the wait, whatever the purchase brought.
            QePurchaseManager::Instance().Purchase(
                product, [waiting](const QePurchaseManager::PurchaseResultPtr&) { *waiting = false; }, true);
            // Looks at the flag once per frame, which keeps purchases from overlapping. If the
            // callback has already run inside Purchase, the loop is skipped and no frame is lost.
            while (*waiting)
                co_await engine::NextFrame{};
        }
    }
    // Comes once, after the last character, also when nothing was missing.
    ShowMessage("미보유 스킨 구매 완료");
}

// Follows the same pattern as AdminBuySkins: one purchase at a time, with a wait in between. The
// list is again taken by value, so a reload of `characters` during the run does not change what is
// bought.
engine::Routine QeUIL_AdminPopup::AdminBuyCharacters(std::vector<M::Character> toBuy)
{
    for (const M::Character& character : toBuy)
    {
        // Only a product paid in gems is looked up; a character that has none is left out.
        const M::Product* product =
            Products().FindCharacter(character.characterClass, M::PurchaseMethod::GEM);
        if (product == nullptr)
            continue;
        QeLogger::Log("[어드민] : 구매 캐릭터 = {0}",
                      Characters().GetCharacterName(character.characterClass));
        // Each purchase gets a flag of its own, so a late second call from an earlier one cannot
        // end the current wait.
        auto waiting = std::make_shared<bool>(true);
        QePurchaseManager::Instance().Purchase(
            product, [waiting](const QePurchaseManager::PurchaseResultPtr&) { *waiting = false; }, true);
        while (*waiting)
            co_await engine::NextFrame{};
    }
    ShowMessage("미보유 캐릭터 구매 완료");
}

// ---- The entry character ----

void QeUIL_AdminPopup::OnClick_Btn_EnterRevival()
{
    // The revival goes by the class of the entry character, so without one there is nothing to
    // send.
    const std::optional<M::Character>& entered = QePlayerInfo::Instance().p_enterCharacter;
    if (!entered)
    {
        QeLogger::LogError("[QeUIL_AdminPopup] no entry character to revive");
        return;
    }
    Send<CharacterApi::RecoverResult>(CharacterApi::Recover(entered->characterClass),
                                      [](const CharacterApi::RecoverResult& result)
                                      {
                                          IApiErrorPresenter::Current().HideLoading();
                                          if (!result.character)
                                          {
                                              QeLogger::LogError(
                                                  "[QeUIL_AdminPopup] the revival carries no character");
                                              return;
                                          }
                                          // Takes over the whole character from the answer instead
                                          // of patching the held one, so the other fields follow
                                          // the server too.
                                          QePlayerInfo::Instance().UpdateEnterCharacter(*result.character);
                                          ShowMessage("출전 캐릭 부활 완료");
                                      });
}

// Joins two requests into one run: one kills the entry character, the other fetches the active
// character and the tournament start. The message hangs on the run and not on either request, so
// it needs both to report success.
void QeUIL_AdminPopup::OnClick_Btn_EnterDead()
{
    const std::optional<int64_t> userNum = UserNum();
    if (!userNum)
        return;
    // A plain copy for the task to capture, which does not depend on the local optional.
    const int64_t number = *userNum;
    TessAsync::Task kill = [number](TessAsync::Completion done)
    {
        SendReporting<std::string>(CharacterApi::deadCharacter(number), done,
                                   [done](const std::string& text)
                                   {
                                       // The answer is plain text and is only logged; the
                                       // character itself is updated by the other task.
                                       QeLogger::Log("[LobbyAdminView.OnCLickKillEnterCharacter] result = " +
                                                     text);
                                       done(true);
                                   });
    };
    TessAsync::Task active = [](TessAsync::Completion done)
    {
        SendReporting<CharacterApi::ActiveCharacterResult>(
            CharacterApi::activeCharacter(), done,
            [done](const CharacterApi::ActiveCharacterResult& result)
            {
                IApiErrorPresenter::Current().HideLoading();
                // If the answer names no active character, the held entry character stays; the
                // tournament start is stored in either case.
                if (result.activeCharacter)
                    QePlayerInfo::Instance().UpdateEnterCharacter(*result.activeCharacter);
                QeTournamentManager::Instance().p_startDtm(result.tournamentStartDtm);
                done(true);
            });
    };
    TessAsync::Parallel({kill, active}).OnSuccess([] { ShowMessage("출전 캐릭 사망 완료"); }).Excute(nullptr);
}

// ---- The account ----

void QeUIL_AdminPopup::OnClick_Btn_UserInit()
{
    // Asks before anything is deleted. Without a message box the question cannot be put, so the
    // handler stops instead of going on unasked.
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIL_AdminPopup] no message box for the deletion question");
        return;
    }
    const Self self(this);
    // The text key holds a backslash and an "n" of its own: it is the key, not a line break.
    box->ShowMessageFromGameText("모든 데이터를\\n초기화 하시겠습니까?", "경고",
                                 QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                                 [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                                 {
                                     if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                                         return;
                                     // The request is started by the popup itself, so if it is
                                     // gone by the time of the answer, even an OK deletes nothing.
                                     if (QeUIL_AdminPopup* popup = self.Get())
                                         popup->RequestClearUser();
                                 });
}

// Deletes the account on the server first and touches local state only after that has succeeded,
// so a failed request leaves this device signed in as before. The tutorial data is reset at once;
// the rest waits until the message is closed.
void QeUIL_AdminPopup::RequestClearUser()
{
    const std::optional<int64_t> userNum = UserNum();
    if (!userNum)
        return;
    Send<UserApi::ModifyResult>(
        UserApi::leave(*userNum),
        [](const UserApi::ModifyResult&)
        {
            QeTutorialManager::Instance().ResetDB();
            // Labels break lines at a backslash and an "n".
            ShowMessage("계정 초기화 완료.\\n 타이틀로 돌아갑니다.",
                        [](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                        {
                            QeSoundManager::Instance().StopBgm();
                            // The stored number must not outlive the deleted
                            // account: the start scene would sign it in again.
                            QeUserConfig::Instance().RemoveEncryptedUserNum();
                            QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
                            // These marks sit in managers reached through Instance(), not in the
                            // scene, so the scene change alone does not put them back for the next
                            // account.
                            QePlayerInfo::Instance().isFirstLobby = true;
                            // The deleted account's operator mark must not show the button to whoever
                            // signs in next before that account's own lobby summary has arrived.
                            QePlayerInfo::Instance().p_isAdmin = false;
                            QeTutorialManager::Instance().p_finishLoginOpenEvent = false;
                        });
        });
}

// Goes back to the start scene and keeps the stored user number, so the same account can be signed
// in again there.
void QeUIL_AdminPopup::OnClick_Btn_Reconnect()
{
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
}

void QeUIL_AdminPopup::OnClick_Btn_RemoveUserNumber()
{
    // With no stored number there is nothing to remove, and the game stays in its current scene.
    QeUserConfig& config = QeUserConfig::Instance();
    if (config.GetEncryptedUserNum().empty())
    {
        ShowMessage("로컬 유저 넘버가 존재하지 않습니다.");
        return;
    }
    // Only the number on this device goes; no request is sent for the account. It is removed
    // before the message opens, while the scene change waits for the message to be closed.
    config.RemoveEncryptedUserNum();
    ShowMessage("로컬 유저 넘버가 제거 됐습니다.\\n게임을 재시작 하겠습니다.",
                [](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                { QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene); });
}

// ---- Draw, placement, tournament, tutorials ----

void QeUIL_AdminPopup::OnClick_Btn_Gacha()
{
    const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
    if (user == nullptr || user->gem < kGachaGemFloor)
        return;
    // Without a product the cover stays until its own 10 s close.
    IApiErrorPresenter::Current().ShowLoading(10);
    // Takes the first roulette that is available, in the order FindRoulettes gives: if the first
    // of three is unavailable and the other two are not, the second is drawn. Later ones are not
    // looked at.
    const M::Product* chosen = nullptr;
    for (const M::Product* product : Products().FindRoulettes(M::PurchaseMethod::GEM, kGachaAmount))
        if (QeProductManager::Instance().IsAvailableProduct(product->productId))
        {
            chosen = product;
            break;
        }
    if (chosen == nullptr)
    {
        ShowMessage("가챠를 할 수 없으요");
        return;
    }
    QePurchaseManager::Instance().Purchase(
        chosen,
        [](const QePurchaseManager::PurchaseResultPtr& result)
        {
            // The cover goes first, before the result is examined, so a purchase that calls back
            // without a result does not leave it up.
            IApiErrorPresenter::Current().HideLoading();
            if (result == nullptr || !result->provideResult)
                QeLogger::Log("No gacha purchase result");
        },
        true);
}

// Puts the account back into placement, which is refused here, without a request, for an account
// in a herbivore league.
void QeUIL_AdminPopup::OnClick_Btn_HideLeague()
{
    if (QePlayerInfo::Instance().IsHerbivoreLeague())
    {
        ShowMessage("육식만 사용 가능");
        return;
    }
    const std::optional<int64_t> userNum = UserNum();
    if (!userNum)
        return;
    Send<OperatorRequests::OnClickAdminHideLeagueResult>(
        OperatorRequests::HideLeague(*userNum),
        [](const OperatorRequests::OnClickAdminHideLeagueResult& result)
        {
            QePlayerInfo& player = QePlayerInfo::Instance();
            if (result.battleRecord)
                player.p_carnivorousTenPlay = result.battleRecord->carnivBattle;
            // Called without an account because this answer brings none, only the season totals
            // set just above.
            player.UpdateUserData();
            ShowMessage("배치 상태로 변경 완료.");
        },
        true);
}

// The answer to the reset is not used; the summary is requested again instead. The lobby is
// updated only after that has arrived, so it does not redraw from the old one, and it is skipped
// when no lobby is open.
void QeUIL_AdminPopup::OnClick_Btn_RestTournament()
{
    Send<TournamentApi::TournamentSummary>(
        TournamentApi::ResetTournament(),
        [](const TournamentApi::TournamentSummary&)
        {
            QeTournamentManager::Instance().RequestApi_Summary(
                []
                {
                    if (QeUIL_Lobby* lobby = QeUIManager::Instance().p_lobbyUI())
                        lobby->UpdateTournament();
                });
        },
        true);
}

// Cancels a promotion series. Unlike the league buttons it sends no rank points, so it does not go
// through SendLeague.
void QeUIL_AdminPopup::OnClick_Btn_LeagueReset()
{
    const std::optional<int64_t> userNum = UserNum();
    if (!userNum)
        return;
    const Self self(this);
    Send<OperatorRequests::OnClickAdminResult>(OperatorRequests::CancelUpgradeLeague(*userNum),
                                               [self](const OperatorRequests::OnClickAdminResult& result)
                                               {
                                                   // The league held before this answer is the one selected.
                                                   if (QeUIL_AdminPopup* popup = self.Get())
                                                       if (QeUIComboBox* combo = popup->_comboLeague.Get())
                                                           combo->SetSelectItem(HeldLeague());
                                                   StoreUser(result.user);
                                                   RefreshCurrencyBar();
                                                   // The text is fixed here, but it still waits for the
                                                   // quests, as after a league change.
                                                   ReloadQuestsThenShow(
                                                       [] { return std::string("승급전초기화 완료."); });
                                               });
}

void QeUIL_AdminPopup::OnClick_Btn_RestTutorial()
{
    // No answer is awaited after the reset, so the message follows at once.
    QeTutorialManager::Instance().ResetDB();
    ShowMessage("튜토리얼 초기화 완료.");
}
