#pragma once

#include "model/records/Character.h"
#include "ui/QeSingleton.h"

#include <optional>
#include <vector>

// The shop catalogue and its checks. This first form keeps the skin catalogue (every skin of the
// game with the player's state) and hands the owned skins to the account state; the products,
// promotions and purchase histories join with the shop. Main thread only.
class QeProductManager : public QeSingleton<QeProductManager>
{
public:
    // Null until the skin list has arrived.
    const std::optional<std::vector<Varnholt::Model::CharacterSkin>>& GetAllSkinList() const
    {
        return _cacheAllSkinList;
    }
    // The skin list replaces the catalogue.
    void SetAllSkinList(std::vector<Varnholt::Model::CharacterSkin> skins);
    // One skin replaces the first catalogue entry of its skin type, or is appended (to a new
    // catalogue before the skin list has arrived); then the lobby navigation bar refreshes its red
    // dots when the lobby scene is loaded.
    void SetAllSkinList(const Varnholt::Model::CharacterSkin& skin);
    // The catalogue entry of a skin type, or null.
    const Varnholt::Model::CharacterSkin* GetCharacterSkinFromAllskinList(int32_t characterSkinType) const;

    // The owned skins live in the account state (QePlayerInfo::p_characterSkins).
    const std::optional<std::vector<Varnholt::Model::CharacterSkin>>& GetOwnSkinList() const;
    void SetOwnSkinList(std::vector<Varnholt::Model::CharacterSkin> skins);

private:
    friend class QeSingleton<QeProductManager>;
    QeProductManager() = default;

    std::optional<std::vector<Varnholt::Model::CharacterSkin>> _cacheAllSkinList;
};
