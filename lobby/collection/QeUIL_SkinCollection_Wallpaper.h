#pragma once

#include "engine/runtime/Ref.h"
#include "match/presentation/result/QeUI_Share.h"
#include "model/records/MatchEnums.h"
#include "ui/screens/QeE_UI_SCENE.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ui
{
class UIGrid;
}

// The all-collection wallpaper over the skin collection screen: the collection skins by year (from
// the theme part) or by weapon type (from the character part), owned ones in full colour, the rest
// dark; it can be captured or shared like every share card. Ownership is read at each showing.
// Main thread only.
class QeUIL_SkinCollection_Wallpaper : public QeUI_Share
{
public:
    static constexpr std::string_view SKIN_ROOT_NAME = "Texture_Collection_CharFull_";

    void SetInfo() override {}
    void _Awake() override;
    void _Show() override;
    void _Close() override {}
    // Swallowed while a capture runs, so the screen is not left half-way; otherwise closes.
    bool _OnBack() override;
    void OnUIForCapture() override;
    void OffUIForCapture() override;

    void SetSkinCollectionUI(int32_t year);
    void SetCharacterCollectionUI(StrategyType type);
    // Tints every skin picture below root by ownership; a name whose code does not read is left.
    static void ActiveSkinUI(engine::SceneObject* root);
    // The skin code of a picture's name, 0 when the name is not a skin picture's or the rest is
    // not a plain decimal number.
    static int32_t SkinCodeOf(std::string_view name);

    [[nodiscard]] QeE_UI_PART p_curPart() const { return _curPart; }

private:
    engine::SceneObject* ShownGrid() const;

    std::vector<std::pair<int32_t, engine::Ref<engine::SceneObject>>> _listSkinObject;
    std::vector<std::pair<StrategyType, engine::Ref<engine::SceneObject>>> _listCharacterObject;
    engine::Ref<engine::SceneObject> _gridSkin;
    engine::Ref<engine::SceneObject> _gridCharacter;
    engine::Ref<engine::SceneObject> _goSkinListRoot;
    engine::Ref<engine::SceneObject> _goCharacterRoot;
    QeE_UI_PART _curPart = QeE_UI_PART::None;
};
