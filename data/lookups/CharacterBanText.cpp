/*
 * Builds the ban texts from a ban list reply: one joins banned play modes, the other regroups
 * character bans by mode. The reply lists modes per character while the text needs characters per
 * mode, so GetCharacterBanDesc first gathers the distinct modes and then rescans the bans for
 * each. An absent or empty list gives an empty text.
 */
#include "data/lookups/CharacterBanText.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/lookups/PlayModeLookups.h"
#include "model/records/PlayMode.h"

#include <algorithm>
#include <vector>

std::string CharacterBanText::GetModeBanDesc(const CharacterApi::CharacterBanListResult& bans)
{
    const auto& gameStatusBanList = bans.gameStatusBanList;
    if (!gameStatusBanList || gameStatusBanList->empty())
        return {};
    std::string text;
    for (const Varnholt::Model::GameModeStatus& status : *gameStatusBanList)
    {
        // A ban entry whose time has run out can still be in the reply, so the status alone does
        // not decide.
        if (status.status != Varnholt::Model::GameStatus::BAN || status.IsExpired())
            continue;
        if (!text.empty())
            text += ", ";
        text += PlayModeLookups::GetName(static_cast<PlayMode>(status.mode));
    }
    return text;
}

std::string CharacterBanText::GetCharacterBanDesc(const CharacterApi::CharacterBanListResult& bans,
                                                  int32_t enterCharacterClass)
{
    const auto& characterBanList = bans.characterBanList;
    if (!characterBanList || characterBanList->empty())
        return {};
    // Distinct modes in order of first appearance, which fixes the order of the lines. Bans A {1,
    // 2} and B {2} give modes 1, 2 and the lines "mode1 : A" and "mode2 : A, B".
    std::vector<int32_t> modes;
    for (const Varnholt::Model::CharacterBan& ban : *characterBanList)
        for (int32_t mode : ban.battleModeList)
            if (std::find(modes.begin(), modes.end(), mode) == modes.end())
                modes.push_back(mode);

    std::string text;
    for (int32_t mode : modes)
    {
        const std::string modeName = PlayModeLookups::GetName(static_cast<PlayMode>(mode));
        if (modeName.empty())
        {
            QeLogger::LogError("[CharacyerApi.CharacterBanListResult.GetDesc] modeName is null");
            continue;
        }
        text += modeName + " : ";
        // Restarted for each mode so that a line's first name gets no separator.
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
            // The bracketed codes are inline colour markup: the first opens red, "[-]" ends it so
            // later names keep the normal colour.
            text += ban.characterClass == enterCharacterClass ? "[FF0000FF]" + name + "[-]" : name;
        }
        text += "\n";
    }
    return text;
}
