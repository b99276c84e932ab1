#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIScene.h"

class QeUIL_SkinCollectionPart_ThemeCollection;
class QeUIL_SkinCollectionPart_SkinCollection;
class QeUIL_SkinCollectionPart_CharacterCollection;
class QeUIL_SkinCollection_Wallpaper;

// The skin collection screen (L_SkinCollection): three parts behind three tabs (the theme
// collections with their rewards, every skin by grade with a preview, every character by weapon
// type) and the wallpaper overlay that the theme and character parts open. Leaving the screen
// clears every part, so the next visit asks the server again. Main thread only.
class QeUIL_SkinCollection : public QeUIScene
{
public:
    void _Awake() override;
    void _Start() override {}
    // Hides the wallpaper and marks the part's tab.
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override { Clear(); }
    // The wallpaper's own back handling while it shows; otherwise not taken.
    bool _OnBack() override;

    void Clear();
    // Hides the navigation bar and shows the wallpaper; its end shows the bar again.
    void ShowShare();
    // The theme tab's red dot; other parts have none.
    void SetRedDotUI(QeE_UI_PART type, bool active);

    [[nodiscard]] QeUIL_SkinCollectionPart_ThemeCollection* p_partThemeCollection() const
    {
        return _theme.Get();
    }
    [[nodiscard]] QeUIL_SkinCollectionPart_SkinCollection* p_partSkinCollection() const
    {
        return _skins.Get();
    }
    [[nodiscard]] QeUIL_SkinCollectionPart_CharacterCollection* p_partCharacterCollection() const
    {
        return _characters.Get();
    }
    [[nodiscard]] QeUIL_SkinCollection_Wallpaper* p_share() const { return _share.Get(); }
    [[nodiscard]] engine::SceneObject* p_themeRedDot() const { return _goThemeRedDot.Get(); }

private:
    engine::Ref<QeUIL_SkinCollectionPart_ThemeCollection> _theme;
    engine::Ref<QeUIL_SkinCollectionPart_SkinCollection> _skins;
    engine::Ref<QeUIL_SkinCollectionPart_CharacterCollection> _characters;
    engine::Ref<QeUIL_SkinCollection_Wallpaper> _share;
    engine::Ref<engine::SceneObject> _goThemeRedDot;
};
