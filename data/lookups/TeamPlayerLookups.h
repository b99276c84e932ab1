#pragma once

#include "model/records/TeamPlayer.h"

#include <memory>

namespace engine
{
class TextureAsset;
}

// The pictures of a team-mate's skin, looked up on every call.
struct TeamPlayerLookups
{
    static std::shared_ptr<engine::TextureAsset> fullTexture(const TeamPlayer& player);
    static std::shared_ptr<engine::TextureAsset> profileTexture(const TeamPlayer& player);
    static std::shared_ptr<engine::TextureAsset> eventTexture(const TeamPlayer& player);
    // The full picture, or the profile picture.
    static std::shared_ptr<engine::TextureAsset> GetTexture(const TeamPlayer& player, bool isFullTexture)
    {
        return isFullTexture ? fullTexture(player) : profileTexture(player);
    }
};
