/*
 * Loads and saves the player's inventory and saves a room. The builders return bare requests,
 * while RequestInven and RequestSaveInven also handle the answer: they update the signed-in
 * player's goods first and then run the caller's callback. Both share ReplaceOwnedGoods, so a load
 * and a save treat a missing list alike.
 */
#include "net/api/InvenApi.h"

#include "engine/json/Record.h"
#include "net/api/ApiBody.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/IAccountTournament.h"
#include "net/api/IApiAccount.h"

#include <algorithm>

using Varnholt::Model::InvenGoods;

namespace
{

// The answer's goods become the owned goods of the signed-in player (none before sign-in).
void ReplaceOwnedGoods(InvenApi::InvenResult& result)
{
    // The null test must come first, as the next branch dereferences the list. A list that is
    // present but empty is still handed on and is not treated as missing.
    if (!result.invenGoodsList)
        QeLogger::LogWarning("[InvenApi] the answer holds no goods list; the owned goods stay as they are");
    else if (!IApiAccount::Current().ReplaceOwnedGoods(std::move(*result.invenGoodsList)))
        QeLogger::LogError("[InvenApi] no inventory manager before sign-in");
}

} // namespace

std::shared_ptr<Morwick::Http::HttpRequest> InvenApi::SaveInven(std::vector<InvenGoods>& invenGoodsList)
{
    // This edits the caller's own vector: entries with num 5, 0, 7 leave it holding 5 and 7, and
    // references into it may no longer be valid.
    std::erase_if(invenGoodsList, [](const InvenGoods& goods) { return goods.num == 0; });
    return kSaveInven.Send({}, ApiBodyOf(invenGoodsList));
}

void InvenApi::RequestInven(std::function<void(std::shared_ptr<InvenResult>)> resCallback)
{
    ApiEndpointRequest<InvenResult>(Inven(),
                                    [resCallback = std::move(resCallback)](std::shared_ptr<InvenResult> result)
                                    {
                                        // The goods are replaced before the callback, so it sees
                                        // the new inventory. They are handed over with std::move,
                                        // so the callback should not count on finding them in the
                                        // result.
                                        ReplaceOwnedGoods(*result);
                                        IAccountTournament::Current().SetStartDtm(result->tournamentStartDtm);
                                        if (resCallback)
                                            resCallback(std::move(result));
                                    });
}

void InvenApi::RequestSaveInven(std::vector<InvenGoods>& invenGoodsList,
                                std::function<void(std::shared_ptr<InvenResult>)> resCallback)
{
    ApiEndpointRequest<InvenResult>(SaveInven(invenGoodsList),
                                    [resCallback = std::move(resCallback)](std::shared_ptr<InvenResult> result)
                                    {
                                        // Same order as in RequestInven, but the tournament start
                                        // in this answer is left unread.
                                        ReplaceOwnedGoods(*result);
                                        if (resCallback)
                                            resCallback(std::move(result));
                                    });
}

std::shared_ptr<Morwick::Http::HttpRequest> InvenApi::SaveLab(const Varnholt::Model::LabGoods& lab)
{
    // The room's number picks the path, so labNum 12 posts to "/lab/set/12".
    return kSaveLab.Send({lab.labNum}, ApiBodyOf(lab));
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(InvenApi::InvenResult)
VH_JSON_RECORD_INSTANTIATE(InvenApi::LabResult)
VH_JSON_RECORD_INSTANTIATE(InvenApi::AddLabResult)
