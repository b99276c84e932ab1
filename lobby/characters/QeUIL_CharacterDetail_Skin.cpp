#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"

#include "core/QeLogger.h"

#include <algorithm>

void QeUIL_CharacterDetail_Skin::SetData(const Varnholt::Model::Character* character,
                                         std::vector<Varnholt::Model::CharacterSkin> characterSkins)
{
    if (character == nullptr)
    {
        QeLogger::LogError("[QeUIL_CharacterDetail_Skin.SetData] character is null");
        return;
    }
    _characterSkins = std::move(characterSkins);
    std::stable_sort(_characterSkins.begin(), _characterSkins.end(),
                     [](const Varnholt::Model::CharacterSkin& a, const Varnholt::Model::CharacterSkin& b)
                     { return a.characterSkinType < b.characterSkinType; });
}

const Varnholt::Model::CharacterSkin* QeUIL_CharacterDetail_Skin::FindSkin(int skinType) const
{
    for (const auto& skin : _characterSkins)
        if (skin.characterSkinType == skinType)
            return &skin;
    return nullptr;
}
