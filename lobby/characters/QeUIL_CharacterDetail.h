#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIScene.h"

class QeUIL_CharacterDetail_Skin;
class QeUIL_Share;
class SkinRenderer;

// The character detail screen (L_Character_Detail). This form holds what other screens read:
// the skin strip ("Skin"), the character's renderer ("UIL_SkinRenderer") and the share view
// ("UIL_Share"), which takes the back key while it is shown. Main thread only.
class QeUIL_CharacterDetail : public QeUIScene
{
public:
    void _Awake() override;
    // Consumed exactly when the share view is shown and closes (a capture in progress refuses).
    bool _OnBack() override;

    QeUIL_CharacterDetail_Skin* p_characterDetailSkin() const { return _characterDetailSkin.Get(); }
    SkinRenderer* p_skinRenderer() const { return _skinRenderer.Get(); }
    QeUIL_Share* p_share() const { return _share.Get(); }

private:
    engine::Ref<QeUIL_CharacterDetail_Skin> _characterDetailSkin;
    engine::Ref<SkinRenderer> _skinRenderer;
    engine::Ref<QeUIL_Share> _share;
};
