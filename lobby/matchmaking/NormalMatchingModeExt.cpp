/*
 * Maps a normal-match tier to its display texts and star cap. A switch picks one constant row, a
 * member pointer picks the column, and the text then goes through the localisation table. A mode
 * outside the switch has a null row, which the public methods turn into an empty string.
 */
#include "lobby/matchmaking/NormalMatchingModeExt.h"

#include "data/text/LocalizationDB.h"

namespace
{
using Mode = Varnholt::Model::NormalMatchingMode;

struct TierTexts
{
    const char* name;
    const char* limitedStar;
    const char* limitedDesc;
    const char* modeDesc;
    const char* leagueDesc;
    // The highest grade that enters unchanged; 0 for no cap.
    int32_t starCap;
};

// Normal1 and Normal2 share the first tier's texts; the first mode description has no full stop.
constexpr TierTexts kEntry{"입문", "★★ LIMITED", "모든 캐릭터가 2성 이하로 출전됩니다.",
                           "2성(★★)이하의\\n캐릭터들과 싸웁니다", "쥐, 토끼 리그 참가", 2};
// The doubled backslash puts a backslash and an n into the key instead of a line break, so the
// lookup depends on that exact spelling.
constexpr TierTexts kNovice{"초보", "★★★ LIMITED", "모든 캐릭터가 3성 이하로 출전됩니다.",
                            "3성(★★★)이하의\\n캐릭터들과 싸웁니다.", "토끼, 말, 물소 리그 참가", 3};
constexpr TierTexts kApprentice{"견습", "★★★★ LIMITED", "모든 캐릭터가 4성 이하로 출전됩니다.",
                                "4성(★★★★)이하의\\n캐릭터들과 싸웁니다.", "말, 물소, 코끼리, 여우 리그 참가", 4};
constexpr TierTexts kSkilled{"숙련", "UNLIMITED", "2성부터 5성까지 모든 캐릭터가 출전 가능합니다.",
                             "모든 등급의\\n캐릭터들과 싸웁니다.", "코끼리, 육식 리그 참가", 0};

const TierTexts* Texts(Mode mode)
{
    switch (mode)
    {
    case Mode::Normal1:
    case Mode::Normal2:
        return &kEntry;
    case Mode::Normal3:
        return &kNovice;
    case Mode::Normal4:
        return &kApprentice;
    case Mode::Normal5:
        return &kSkilled;
    default:
        return nullptr;
    }
}

// The member pointer is applied only after the null check, so callers can pass any mode.
std::string Localised(Mode mode, const char* TierTexts::*field)
{
    const TierTexts* texts = Texts(mode);
    return texts != nullptr ? LocalizationDB::Dynamic(texts->*field) : std::string();
}
} // namespace

std::string NormalMatchingModeExt::GetName(Mode mode)
{
    return Localised(mode, &TierTexts::name);
}

std::string NormalMatchingModeExt::GetLimitedStar(Mode mode)
{
    const TierTexts* texts = Texts(mode);
    return texts != nullptr ? std::string(texts->limitedStar) : std::string();
}

std::string NormalMatchingModeExt::GetLimitedDesc(Mode mode)
{
    return Localised(mode, &TierTexts::limitedDesc);
}

std::string NormalMatchingModeExt::GetModeDesc(Mode mode)
{
    return Localised(mode, &TierTexts::modeDesc);
}

std::string NormalMatchingModeExt::GetLeagueDesc(Mode mode)
{
    return Localised(mode, &TierTexts::leagueDesc);
}

std::string NormalMatchingModeExt::IsSublatedToEnter(Mode mode, int32_t characterGrade)
{
    const TierTexts* texts = Texts(mode);
    // With Normal3 (cap 3), grade 3 returns the empty text and grade 5 returns the note with 3 in
    // both places. The zero cap needs its own test, because every positive grade exceeds 0.
    if (texts == nullptr || texts->starCap == 0 || characterGrade <= texts->starCap)
        return std::string();
    return LocalizationDB::StringFormat("{0}성을 넘는 캐릭터는\\n모두 {0}성으로 바뀌어 출전해요!", texts->starCap);
}
