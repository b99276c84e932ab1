/*
 * Creates the sockets of the match flow, builds the battle options a player brings along, and runs
 * the checks made before entry. The local checks return true when they block entry and show the
 * notice themselves; the server checks raise the loading overlay, send a request and continue in a
 * callback. Player choices come from QePlayerInfo and product rows from GameDB. The match socket
 * is held through a weak handle, so it may vanish without this class being told.
 */
#include "lobby/matchmaking/QeNetworkManager.h"

#include "core/QeLogger.h"
#include "core/TessPingChecker.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "lobby/StartupSeams.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "model/state/QeInvenManager.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/IngameApi.h"
#include "net/api/InitApi.h"
#include "net/api/RequestDelegate.h"
#include "net/api/UserApi.h"
#include "ui/screens/QeUIManager.h"
#include "lobby/matchmaking/MatchingSocket.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "match/session/Ingame_Socket.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/LobbyApi.h"
#include "resources/QeResourceManager.h"

#include <algorithm>

AuthProvider QeNetworkManager::GetAuthProvider() const
{
    return StartupSeams::signInProvider;
}

MatchingSocket* QeNetworkManager::CreateMatchingSocket()
{
    // A live socket is returned as it stands, possibly in the middle of a session, which keeps the
    // number of live ones at one.
    if (MatchingSocket* live = MatchingSocket::inst())
        return live;
    return engine::SceneObject::Create(MatchingSocket::kObjectName)->AddComponent<MatchingSocket>();
}

Ingame_Socket* QeNetworkManager::CreateSocket(const std::string& name)
{
    // Immediate destruction removes the old socket before its replacement is instantiated, so the
    // two never overlap.
    if (Ingame_Socket* old = _socket.Get())
        engine::DestroyImmediate(old->Owner());
    // Clearing the handle first means that both failure returns below leave p_socket() null.
    _socket = engine::Ref<Ingame_Socket>();

    auto objectTemplate = std::dynamic_pointer_cast<engine::ObjectTemplate>(
        QeResourceManager::Instance().LoadBuiltIn(Ingame_Socket::kTemplatePath));
    // The cast gives null for a missing resource and also for one that is not an object template.
    if (objectTemplate == nullptr)
    {
        QeLogger::LogError("[QeNetworkManager] the template {0} is missing", Ingame_Socket::kTemplatePath);
        return nullptr;
    }
    engine::SceneObject* object =
        objectTemplate->Instantiate(nullptr, engine::InstantiateOptions{.name = name});
    Ingame_Socket* socket = object->GetComponent<Ingame_Socket>();
    if (socket == nullptr)
    {
        QeLogger::LogError("[QeNetworkManager] the template {0} carries no Ingame_Socket",
                           Ingame_Socket::kTemplatePath);
        // The instance already exists at this point, so it has to be destroyed or it would stay
        // behind with nothing referring to it.
        engine::DestroyImmediate(object);
        return nullptr;
    }
    // Without this, the next scene load would destroy the socket's object.
    engine::DontDestroyOnLoad(object);
    _socket = engine::Ref<Ingame_Socket>(socket);
    return socket;
}

Ingame_Socket* QeNetworkManager::p_socket() const
{
    return _socket.Get();
}

std::optional<Varnholt::Model::BattleOptionParam> QeNetworkManager::GetBattleOption() const
{
    namespace M = Varnholt::Model;
    const QePlayerInfo& player = QePlayerInfo::Instance();
    if (!player.p_user())
        return std::nullopt;
    std::vector<M::Product> products;
    std::vector<M::Goods> goodsList;
    const QeInvenManager* inven = player.p_invenManager().get();
    // Sorts the chosen ids by ownership: an item held in the inventory goes in as goods, anything
    // else as a product. An owned amount of 2 lands in goodsList; an amount of 0, no inventory
    // record or no inventory manager lands in products.
    const auto collect = [&](const std::optional<std::vector<std::string>>& ids)
    {
        if (!ids)
            return;
        for (const std::string& id : *ids)
        {
            const M::Product* product = GameDB::product ? GameDB::product->Find(id) : nullptr;
            // An unknown id or one without a goods code is skipped on its own, so the remaining
            // choices still count.
            if (product == nullptr || !product->goods.goodsCode || product->goods.goodsCode->empty())
            {
                QeLogger::LogWarning("[QeNetworkManager.GetBattleOption] no goods for the product {0}; skipped", id);
                continue;
            }
            const M::InvenGoods* owned =
                inven != nullptr ? inven->GetInvenGoods(product->goods.goodsType(), product->goods.subType())
                                 : nullptr;
            if (owned != nullptr && owned->amount > 0)
                goodsList.push_back(M::Goods::CopyOf(product->goods));
            else
                products.push_back(*product);
        }
    };
    // Supplies are collected before boosters, so they come first in both lists.
    collect(player.p_SupplyIdList);
    collect(player.p_BoosterIdList);
    M::BattleOptionParam options =
        M::BattleOptionParam::createFromProductIds(std::move(products), std::move(goodsList), player.p_perkList());
    if (TessPingChecker* ping = TessPingChecker::Instance())
        options.SetLocationList(ping->p_pingServerList());
    const LocationType location = ApiConstants::getLocationType();
    // GO sets no explicit location here. Any other value is passed by its enumeration name, with
    // "GO" as the fallback for a value that has none.
    if (location != LocationType::GO)
        options.SetLocation(std::string(engine::Enum<LocationType>::NameOf(location).value_or("GO")));
    return options;
}

bool QeNetworkManager::CheckMatching() const
{
    QeUIL_GameWaiting* room = QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
    // Only the WAIT state counts as matching in progress; without a waiting-room window there is
    // nothing to block.
    if (room == nullptr || room->p_waitRoomStatus() != QeE_STATE::WAIT)
        return false;
    ShowNotice("이미 매칭이 진행중입니다.");
    return true;
}

bool QeNetworkManager::IsActivatedTeamPotential() const
{
    const QePlayerInfo& player = QePlayerInfo::Instance();
    if (!player.p_potentialList)
        return false;
    const auto found = std::find_if(player.p_potentialList->begin(), player.p_potentialList->end(),
                                    [&](const Varnholt::Model::UserPotentialSkill& skill)
                                    { return skill.skillId == player.p_selectPotentialSkillId; });
    // A selected skill that is not in the player's list does not block entry, nor does one whose
    // battle mode is not TEAM.
    if (found == player.p_potentialList->end() || found->getBattleMode != static_cast<int32_t>(PlayMode::TEAM))
        return false;
    ShowNotice("팀전 잠재력으로 참가할 수 없습니다.");
    return true;
}

void QeNetworkManager::ChangeActivatedPotentialSkill(std::function<void()> callback) const
{
    const int32_t skillId = QePlayerInfo::Instance().p_selectPotentialSkillId;
    // A selection the skill table lacks sends no request, and the callback runs before this method
    // returns. Otherwise it runs from the response handler, so callers must cope with both
    // timings.
    if (GameDB::skill == nullptr || GameDB::skill->Find(skillId) == nullptr)
    {
        if (callback)
            callback();
        return;
    }
    UserApi::RequestChangePotentialSkill(skillId,
                                         [callback = std::move(callback)](auto)
                                         {
                                             if (callback)
                                                 callback();
                                         });
}

void QeNetworkManager::CheckModeEnable(PlayMode playMode, std::function<void(bool)> callback) const
{
    IApiErrorPresenter::Current().ShowLoading(10);
    // Without a signed-in user the request still goes out, with user number 0.
    const auto& user = QePlayerInfo::Instance().p_user();
    // HTTP failures reach only this callback; the server's own codes still pass the central
    // handling first.
    (void)RequestDelegate::request<IngameApi::IngameEnterableResult>(
        IngameApi::RequestEnterable(user ? user->userNum : 0, playMode), false,
        [callback = std::move(callback)](const std::optional<RequestDelegateError>& error,
                                         std::shared_ptr<IngameApi::IngameEnterableResult> result)
        {
            // The overlay comes down before any branch, so no outcome leaves it on screen.
            IApiErrorPresenter::Current().HideLoading();
            if (error || result == nullptr)
            {
                if (callback)
                    callback(false);
                return;
            }
            if (!result->isPossible)
            {
                ApiBox box;
                box.message = "[" + LocalizationDB::Dynamic("점검 중입니다.]");
                box.kind = ApiBoxKind::OK;
                IApiErrorPresenter::Current().ShowBox(std::move(box));
            }
            // The callback runs right after the box is requested and does not wait for the player
            // to dismiss it.
            if (callback)
                callback(result->isPossible);
        });
}

void QeNetworkManager::CheckServerEnable(std::function<void()> serverEnableCallback) const
{
    IApiErrorPresenter::Current().ShowLoading(10);
    (void)RequestDelegate::request<InitApi::ServerCheckResult>(
        InitApi::ServerCheck(),
        [callback = std::move(serverEnableCallback)](const std::optional<RequestDelegateError>& error,
                                                     std::shared_ptr<InitApi::ServerCheckResult> result)
        {
            IApiErrorPresenter& ui = IApiErrorPresenter::Current();
            ui.HideLoading();
            // A failed check never runs the callback, so whatever the caller put there does not
            // start.
            if (error || result == nullptr)
                return;
            // Both flags must be clear to go on; maintenance that is merely announced stops the
            // player too.
            if (!result->serverCheck && !result->beforeServerCheck)
            {
                if (callback)
                    callback();
                return;
            }
            // When both flags are set, the notice for maintenance in progress wins over the one
            // for maintenance about to start.
            const std::string_view notice =
                result->serverCheck ? std::string_view("서버 점검이 진행중입니다.") : std::string_view("점검이 곧 시작됩니다");
            ApiBox box;
            // In Korean the notice is the message and closing the box quits. In other languages it
            // moves to the title, and the box offers two answers.
            if (LocalizationDB::language == SupportLanguage::Korean)
            {
                box.message = LocalizationDB::Dynamic(notice);
                box.title = LocalizationDB::Dynamic("점검안내");
                box.kind = ApiBoxKind::ERROR_OK;
                box.handler = [](ApiBoxAnswer) { IApiErrorPresenter::Current().QuitApplication(); };
            }
            else
            {
                box.message = LocalizationDB::Dynamic("자세한 내용은 네이버 공식카페를 참고해주세요.");
                box.title = LocalizationDB::Dynamic(notice);
                box.kind = ApiBoxKind::ERROR_OK_CANCEL;
                box.textOK = LocalizationDB::Dynamic("네이버카페");
                box.textCancel = LocalizationDB::Dynamic("확인");
                box.handler = [](ApiBoxAnswer answer)
                {
                    IApiErrorPresenter& presenter = IApiErrorPresenter::Current();
                    // Only ERROR_OK opens the community page and returns to the start scene; every
                    // other answer quits the application.
                    if (answer == ApiBoxAnswer::ERROR_OK)
                    {
                        presenter.OpenCommunityPage();
                        presenter.ChangeToStartScene();
                    }
                    else
                    {
                        presenter.QuitApplication();
                    }
                };
            }
            ui.ShowBox(std::move(box));
        });
}

void QeNetworkManager::ShowNotice(std::string_view textKey)
{
    // No handler is set, so closing the box triggers nothing further from here.
    ApiBox box;
    box.message = LocalizationDB::Dynamic(textKey);
    box.title = LocalizationDB::Dynamic("알림");
    box.kind = ApiBoxKind::ERROR_OK;
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

void QeNetworkManager::CheckingUserStatus()
{
    // Nothing is returned, so the caller does not learn the outcome from this method.
    LobbyApi::RequestCheckRunningBattle(nullptr);
}
