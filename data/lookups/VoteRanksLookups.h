#pragma once

#include "model/records/VoteRanks.h"

#include <memory>
#include <string>

namespace engine
{
class TextureAsset;
}

namespace Varnholt::Model
{

struct VoteCharacterRankLookups
{
    // The class's name; the empty text for a class the character table lacks (logged there).
    static std::string CharacterName(const VoteCharacterRank& rank);
    // The class's default full and profile pictures; none for a class the table lacks.
    static std::shared_ptr<engine::TextureAsset> GetFullTexture(const VoteCharacterRank& rank);
    static std::shared_ptr<engine::TextureAsset> GetProfileTexture(const VoteCharacterRank& rank);
};

} // namespace Varnholt::Model
