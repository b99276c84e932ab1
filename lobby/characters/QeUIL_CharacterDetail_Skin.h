#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/Character.h"

#include <memory>
#include <optional>
#include <vector>

class QeUIScrollView;
struct QeCharacterDetailSkinData;

// The skin strip of the character detail screen (its object "Skin"): the selected class's skins
// as the server sent them, sorted by skin code, the skin codes the screen works with, and one cell
// per skin with its picture and its state or price. Pressing a cell hands the skin to the detail
// screen's SelectCharacterSkin. Main thread only.
class QeUIL_CharacterDetail_Skin : public engine::Component
{
public:
    // Rebuilds the strip for the character: the skins sorted by code, lower first, one cell each.
    // Without a character nothing changes (logged).
    void SetData(const Varnholt::Model::Character* character,
                 std::vector<Varnholt::Model::CharacterSkin> characterSkins);
    // Marks the skin whose cell presses itself in the rebuild, rebuilds with the detail screen's
    // selected character (the strip's last one when it stands without the screen) and the current
    // list, and clears the mark again: a later rebuild presses
    // nothing (the press of the marked cell leads back into the skin choice, which would rebuild
    // once more while a run-out trial skin stays in the list).
    void UpdateSkins(int skinType);

    // True while UpdateSkins rebuilds: the marked cell's own press then must not rebuild again.
    bool p_isRebuilding() const { return _rebuilding; }

    // True while the skin's trial time lies ahead.
    static bool CheckExperianceSkin(const Varnholt::Model::CharacterSkin& skin);
    // False as soon as one trial skin of the list has run out.
    bool CheckAllExperianceSkin() const;

    const std::vector<Varnholt::Model::CharacterSkin>& p_characterSkins() const { return _characterSkins; }
    // The skin record of the code in the list, or null.
    const Varnholt::Model::CharacterSkin* FindSkin(int skinType) const;
    // The cells' data of the last rebuild, in list order.
    const std::vector<QeCharacterDetailSkinData>& p_cells() const { return *_cells; }

    int p_selectedSkinType() const { return _selectedSkinType; }
    void p_selectedSkinType(int skinType) { _selectedSkinType = skinType; }
    int p_entrySkinType() const { return _entrySkinType; }
    void p_entrySkinType(int skinType) { _entrySkinType = skinType; }
    int p_purchaseSkinType() const { return _purchaseSkinType; }
    void p_purchaseSkinType(int skinType) { _purchaseSkinType = skinType; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<QeUIScrollView> _scrollView;
    std::optional<Varnholt::Model::Character> _character;
    std::vector<Varnholt::Model::CharacterSkin> _characterSkins;
    // Shared with the scroll view, which reads the cells' data while they are bound.
    std::shared_ptr<std::vector<QeCharacterDetailSkinData>> _cells;
    int _selectedSkinType = 0;
    int _entrySkinType = 0;
    int _purchaseSkinType = 0;
    int _needClickedSkinType = 0;
    bool _rebuilding = false;
};
