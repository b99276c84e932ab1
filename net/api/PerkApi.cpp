/*
 * Loads, saves and adds perk presets for the signed-in user, and puts the presets of each
 * successful answer into the account before the caller hears of it. A wrapper first gets the
 * user's number, then builds its request, with StorePresets making the success handler. Loading
 * the full list uses RequestDelegate directly and manages the loading overlay itself; saving and
 * adding go through ApiEndpointRequest.
 */
#include "net/api/PerkApi.h"

#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "model/records/User.h"
#include "net/api/ApiBody.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/IAccountTournament.h"
#include "net/api/IApiAccount.h"

#include <utility>

namespace
{

// `caller` only labels the log line, as in "[PerkApi.RequestAddNewPerk] no signed-in user". On
// nullopt the wrapper stops, and its callback is not called.
std::optional<int64_t> SignedInUserNum(std::string_view caller)
{
    if (const std::shared_ptr<Varnholt::Model::User> user = IApiAccount::Current().SignedInUser())
        return user->userNum;
    QeLogger::LogError("[PerkApi." + std::string(caller) + "] no signed-in user");
    return std::nullopt;
}

// The answer's presets become the player's; then the callback, when there is one.
std::function<void(std::shared_ptr<PerkApi::PerkResult>)>
StorePresets(std::function<void(std::shared_ptr<PerkApi::PerkResult>)> resCallback, bool withTournamentStart)
{
    // Stores first and calls back last, so the callback already finds the new presets in the
    // account. Needs a non-null result, and moves it away at the end.
    return [resCallback = std::move(resCallback),
            withTournamentStart](std::shared_ptr<PerkApi::PerkResult> result)
    {
        IApiAccount::Current().SetPerkPresets(result->perkList);
        // True for the full list only. Saving and adding share the record, but their answers must
        // not replace the stored tournament start.
        if (withTournamentStart)
            IAccountTournament::Current().SetStartDtm(result->tournamentStartDtm);
        if (resCallback)
            resCallback(std::move(result));
    };
}

} // namespace

std::string PerkApi::PerkPreset::GetName() const
{
    // `name` itself keeps the marker, so saving such a preset sends "DEFAULT" and not the
    // translated text.
    return name == "DEFAULT" ? LocalizationDB::Dynamic("HV_PERK_22") : name;
}

void PerkApi::RequestGetPerkAllList(std::function<void(std::shared_ptr<PerkResult>)> resCallback)
{
    const std::optional<int64_t> userNum = SignedInUserNum("RequestGetPerkAllList");
    if (!userNum)
        return;
    std::shared_ptr<Morwick::Http::HttpRequest> request = GetAllList(*userNum);
    IApiErrorPresenter::Current().ShowLoading(10);
    // The overlay is already up, and the lambda that would hide it will not run, so this exit
    // hides it.
    if (!request)
    {
        IApiErrorPresenter::Current().HideLoading();
        return;
    }
    RequestDelegate::request<PerkResult>(
        std::move(request), false,
        [store = StorePresets(std::move(resCallback), true)](const std::optional<RequestDelegateError>& error,
                                                             std::shared_ptr<PerkResult> result)
        {
            // Comes before the error check so that the overlay goes away on failure as well as on
            // success.
            IApiErrorPresenter::Current().HideLoading();
            if (error)
            {
                QeLogger::Log("[ReconnectInternal] Error: {0}", error->message);
                return;
            }
            store(std::move(result));
        });
}

void PerkApi::RequestPerkUpdate(const PerkPreset& perk,
                                std::function<void(std::shared_ptr<PerkResult>)> resCallback)
{
    if (const std::optional<int64_t> userNum = SignedInUserNum("RequestPerkUpdate"))
        ApiEndpointRequest<PerkResult>(Update(*userNum, perk), StorePresets(std::move(resCallback), false));
}

void PerkApi::RequestAddNewPerk(std::function<void(std::shared_ptr<PerkResult>)> resCallback)
{
    if (const std::optional<int64_t> userNum = SignedInUserNum("RequestAddNewPerk"))
        ApiEndpointRequest<PerkResult>(AddNew(*userNum), StorePresets(std::move(resCallback), false));
}

std::shared_ptr<Morwick::Http::HttpRequest> PerkApi::Update(int64_t userNum, const PerkPreset& perk)
{
    return kUpdate.Send({userNum}, ApiBodyOf(perk));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(PerkApi::PerkPreset)
VH_JSON_RECORD_INSTANTIATE(PerkApi::PerkResult)
