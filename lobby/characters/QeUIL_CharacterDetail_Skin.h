#pragma once

#include "engine/runtime/Component.h"
#include "model/records/Character.h"

#include <vector>

// The skin strip of the character detail screen (its object "Skin"): the selected class's skins
// as the server sent them, sorted by skin code, and the skin codes the screen works with. This
// form keeps the list and the codes; the strip's cells come with the detail screen. Main thread
// only.
class QeUIL_CharacterDetail_Skin : public engine::Component
{
public:
    // Keeps the skins sorted by skin code, lower first. Without a character nothing changes
    // (logged).
    void SetData(const Varnholt::Model::Character* character,
                 std::vector<Varnholt::Model::CharacterSkin> characterSkins);

    const std::vector<Varnholt::Model::CharacterSkin>& p_characterSkins() const { return _characterSkins; }
    // The skin record of the code in the list, or null.
    const Varnholt::Model::CharacterSkin* FindSkin(int skinType) const;

    int p_selectedSkinType() const { return _selectedSkinType; }
    void p_selectedSkinType(int skinType) { _selectedSkinType = skinType; }
    int p_entrySkinType() const { return _entrySkinType; }
    void p_entrySkinType(int skinType) { _entrySkinType = skinType; }
    int p_purchaseSkinType() const { return _purchaseSkinType; }
    void p_purchaseSkinType(int skinType) { _purchaseSkinType = skinType; }

private:
    std::vector<Varnholt::Model::CharacterSkin> _characterSkins;
    int _selectedSkinType = 0;
    int _entrySkinType = 0;
    int _purchaseSkinType = 0;
};
