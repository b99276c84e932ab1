/*
 * Fetches characters, skins, records and bans, and refreshes the client's shared state from the
 * two full list answers. The character list without a mode and the full skin list are written to
 * QePlayerInfo and QeProductManager before the caller's callback runs; the other wrappers only
 * pass their answer on through Deliver. The ban answer is turned into display text on demand by
 * its two description methods, which read the lists it holds and change nothing.
 */
#include "net/api/CharacterApi.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/lookups/PlayModeLookups.h"
#include "engine/json/Record.h"
#include "model/records/PlayMode.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiEndpointRequest.h"

#include <algorithm>
#include <utility>

using Morwick::Http::HttpRequest;

namespace
{

// Lets a caller pass an empty callback: the request is still sent and its answer dropped. The two
// handlers that store state make this test themselves, because their work must be done even
// without a callback.
template <typename T> CharacterApi::Callback<T> Deliver(CharacterApi::Callback<T> callback)
{
    return [callback = std::move(callback)](std::shared_ptr<T> result)
    {
        if (callback)
            callback(std::move(result));
    };
}

// The seven catalogue lists both character answers carry.
template <typename R> void UpdateCatalogue(R& result)
{
    // The lists are given away with std::move, yet the callback later receives the same result
    // object. A callback must therefore not count on these seven lists and should read the product
    // manager instead.
    QeProductManager::Instance().UpdateAllProduct(
        std::move(result.newProduct), std::move(result.promotions), std::move(result.userPromotions),
        std::move(result.purchaseHistories), std::move(result.ownCharacters), std::move(result.ownSkins),
        std::move(result.productIds));
}

} // namespace

std::shared_ptr<HttpRequest> CharacterApi::SelectCharacterRecord(int32_t charNum)
{
    const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
    // The address needs the user number, so without a user the caller gets null in place of a
    // request.
    if (user == nullptr)
    {
        QeLogger::LogError("[CharacterApi.SelectCharacterRecord] no signed-in user");
        return nullptr;
    }
    return kSelectCharacterRecord.Send({user->userNum, charNum});
}

void CharacterApi::RequestAllCharacterList(Callback<CharactersResult> resCallback)
{
    ApiEndpointRequest<CharactersResult>(
        characters(),
        [resCallback = std::move(resCallback)](std::shared_ptr<CharactersResult> result)
        {
            // Assigned without std::move, so the callback still finds the characters in `result`.
            // Storing comes first so that a screen refreshed by the callback reads the new state.
            QePlayerInfo::Instance().p_characters = result->characters;
            UpdateCatalogue(*result);
            if (resCallback)
                resCallback(std::move(result));
        });
}

// An answer for one play mode leaves QePlayerInfo and the catalogue untouched; only the overload
// without a mode replaces them.
void CharacterApi::RequestAllCharacterList(int32_t playMode, Callback<CharactersResult> resCallback)
{
    ApiEndpointRequest<CharactersResult>(characters(playMode), Deliver(std::move(resCallback)));
}

void CharacterApi::RequestAllCharacterSkinList(Callback<SkinsResult> resCallback)
{
    ApiEndpointRequest<SkinsResult>(
        skins(),
        [resCallback = std::move(resCallback)](std::shared_ptr<SkinsResult> result)
        {
            QeProductManager::Instance().SetAllSkinList(result->skins);
            UpdateCatalogue(*result);
            // The screen sees the tournament's start as it was before
            // this answer; the new one is stored right after.
            const std::optional<engine::json::Instant> startDtm = result->tournamentStartDtm;
            if (resCallback)
                resCallback(std::move(result));
            // Uses the copy taken above, because `result` is null here once it has been moved into
            // a callback. The date is stored without a callback too.
            AccountSeams::Tournament().SetStartDtm(startDtm);
        });
}

void CharacterApi::RequestCharacterSkinList(int32_t characterNum, Callback<SkinsResult> resCallback)
{
    ApiRequestOptions options;
    // The one request here that turns showLoading off; the others keep the default of the options.
    options.showLoading = false;
    ApiEndpointRequest<SkinsResult>(skins(characterNum), Deliver(std::move(resCallback)), std::move(options));
}

void CharacterApi::RequestCharacterActivate(int32_t characterSkinType, Callback<ActivateResult> resCallback)
{
    ApiEndpointRequest<ActivateResult>(activate(characterSkinType), Deliver(std::move(resCallback)));
}

void CharacterApi::RequestCharacterRecover(int32_t characterClass, Callback<RecoverResult> resCallback)
{
    ApiEndpointRequest<RecoverResult>(Recover(characterClass), Deliver(std::move(resCallback)));
}

void CharacterApi::RequestCharacterRecord(int32_t characterNum,
                                          Callback<Varnholt::Model::CharacterRecord> resCallback)
{
    ApiEndpointRequest<Varnholt::Model::CharacterRecord>(SelectCharacterRecord(characterNum),
                                                         Deliver(std::move(resCallback)));
}

void CharacterApi::RequestCharacterEnhancePurchaseAmount(int32_t characterClass, int32_t purchaseAmount,
                                                         Callback<EnhanceResult> resCallback)
{
    ApiEndpointRequest<EnhanceResult>(Enhance(characterClass, purchaseAmount),
                                      Deliver(std::move(resCallback)));
}

void CharacterApi::RequestCharacterEnhance(int32_t characterClass, Callback<EnhanceResult> resCallback)
{
    ApiEndpointRequest<EnhanceResult>(Enhance(characterClass), Deliver(std::move(resCallback)));
}

void CharacterApi::RequestCharacterBanList(Callback<CharacterBanListResult> resCallback)
{
    ApiEndpointRequest<CharacterBanListResult>(characterBanList(), Deliver(std::move(resCallback)));
}

// ---- Ban descriptions ----

std::string CharacterApi::CharacterBanListResult::GetModeBanDesc() const
{
    // An absent list and an empty one give the same answer, an empty text, which a caller can test
    // to see that there is nothing to show.
    if (!gameStatusBanList || gameStatusBanList->empty())
        return {};
    std::string text;
    for (const Varnholt::Model::GameModeStatus& status : *gameStatusBanList)
    {
        // Only bans still in force are named: an entry with another status, or one that has
        // expired, is left out.
        if (status.status != Varnholt::Model::GameStatus::BAN || status.IsExpired())
            continue;
        // Testing the text instead of the position keeps the commas right when leading entries
        // were skipped. Bans on modes A, B and C with A expired give "B, C".
        if (!text.empty())
            text += ", ";
        text += PlayModeLookups::GetName(static_cast<PlayMode>(status.mode));
    }
    return text;
}

// Turns the bans around: they arrive as a class with its modes and leave as one line per mode with
// its classes. If X is banned in modes 1 and 2 and Y in mode 2, the lines are "1 : X" and "2 : X,
// Y", with the mode names in place of the numbers. Each line ends with a line break, the last one
// included.
std::string CharacterApi::CharacterBanListResult::GetCharacterBanDesc(int32_t enterCharacterClass) const
{
    if (!characterBanList || characterBanList->empty())
        return {};
    // Holds each mode once, in order of first appearance, which is also the order of the lines.
    // The lists {2, 1} and {1, 3} give 2, 1, 3; without the search, mode 1 would get two identical
    // lines.
    std::vector<int32_t> modes;
    for (const Varnholt::Model::CharacterBan& ban : *characterBanList)
        for (int32_t mode : ban.battleModeList)
            if (std::find(modes.begin(), modes.end(), mode) == modes.end())
                modes.push_back(mode);

    std::string text;
    for (int32_t mode : modes)
    {
        const std::string modeName = PlayModeLookups::GetName(static_cast<PlayMode>(mode));
        // Checked before anything is appended, so a mode without a name loses its whole line and
        // leaves no stray separator behind.
        if (modeName.empty())
        {
            QeLogger::LogError("[CharacyerApi.CharacterBanListResult.GetDesc] modeName is null");
            continue;
        }
        text += modeName + " : ";
        // Starts anew for each mode. The text already holds the mode name here, so testing it for
        // emptiness, as GetModeBanDesc does, would put a comma before the first class.
        bool first = true;
        for (const Varnholt::Model::CharacterBan& ban : *characterBanList)
        {
            if (std::find(ban.battleModeList.begin(), ban.battleModeList.end(), mode) ==
                ban.battleModeList.end())
                continue;
            if (!first)
                text += ", ";
            first = false;
            const std::string name = GameDB::TableOf(GameDB::character).GetCharacterName(ban.characterClass);
            // Only the class passed in gets the colour markup, and "[-]" ends it so that the names
            // after it stay plain. With classes 3 and 5 banned and 5 passed in, the line reads
            // name 3, then name 5 between the tags.
            text += ban.characterClass == enterCharacterClass ? "[FF0000FF]" + name + "[-]" : name;
        }
        text += "\n";
    }
    return text;
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(CharacterApi::CharactersResult)
VH_JSON_RECORD_INSTANTIATE(CharacterApi::SkinsResult)
VH_JSON_RECORD_INSTANTIATE(CharacterApi::ActivateResult)
VH_JSON_RECORD_INSTANTIATE(CharacterApi::CharacterEditResult)
VH_JSON_RECORD_INSTANTIATE(CharacterApi::FreeUpgradeResult)
VH_JSON_RECORD_INSTANTIATE(CharacterApi::EnhanceResult)
VH_JSON_RECORD_INSTANTIATE(CharacterApi::RecoverResult)
VH_JSON_RECORD_INSTANTIATE(CharacterApi::ActiveCharacterResult)
VH_JSON_RECORD_INSTANTIATE(CharacterApi::CharacterBanListResult)
