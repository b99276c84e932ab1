#include "lobby/characters/QeUIL_CharacterDetail.h"

#include "core/QeObjectFinder.h"
#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"
#include "lobby/characters/QeUIL_Share.h"
#include "lobby/characters/SkinRenderer.h"
#include "ui/screens/QeOverlayChildren.h"

void QeUIL_CharacterDetail::_Awake()
{
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* skin = QeOverlayChildren::Child(root, "Skin"))
    {
        auto* strip = skin->GetComponent<QeUIL_CharacterDetail_Skin>();
        _characterDetailSkin = strip != nullptr ? strip : skin->AddComponent<QeUIL_CharacterDetail_Skin>();
    }
    if (engine::SceneObject* renderer = QeOverlayChildren::Child(root, "UIL_SkinRenderer"))
        _skinRenderer = renderer->GetComponent<SkinRenderer>();
    if (engine::SceneObject* share = QeOverlayChildren::Child(root, "UIL_Share"))
        _share = share->GetComponent<QeUIL_Share>();
}

bool QeUIL_CharacterDetail::_OnBack()
{
    QeUIL_Share* share = _share.Get();
    return share != nullptr && share->Owner()->ActiveInHierarchy() && share->_OnBack();
}
