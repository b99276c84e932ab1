#include "model/state/QeProductManager.h"

#include "core/QeGameManager.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"

using Varnholt::Model::CharacterSkin;

void QeProductManager::SetAllSkinList(std::vector<CharacterSkin> skins)
{
    _cacheAllSkinList = std::move(skins);
}

void QeProductManager::SetAllSkinList(const CharacterSkin& skin)
{
    std::vector<CharacterSkin>& catalogue =
        _cacheAllSkinList ? *_cacheAllSkinList : _cacheAllSkinList.emplace();
    auto held = std::find_if(catalogue.begin(), catalogue.end(),
                             [&](const CharacterSkin& entry)
                             { return entry.characterSkinType == skin.characterSkinType; });
    if (held != catalogue.end())
        *held = skin;
    else
        catalogue.push_back(skin);
    if (QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
        AccountSeams::Screens().RefreshLobbyRedDots();
}

const CharacterSkin* QeProductManager::GetCharacterSkinFromAllskinList(int32_t characterSkinType) const
{
    if (!_cacheAllSkinList)
        return nullptr;
    for (const CharacterSkin& entry : *_cacheAllSkinList)
    {
        if (entry.characterSkinType == characterSkinType)
            return &entry;
    }
    return nullptr;
}

const std::optional<std::vector<CharacterSkin>>& QeProductManager::GetOwnSkinList() const
{
    return QePlayerInfo::Instance().p_characterSkins;
}

void QeProductManager::SetOwnSkinList(std::vector<CharacterSkin> skins)
{
    QePlayerInfo::Instance().p_characterSkins = std::move(skins);
}
