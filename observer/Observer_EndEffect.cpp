#include "observer/Observer_EndEffect.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBasicSprite.h"

void Observer_EndEffect::_Awake()
{
    anim = engine::Ref<engine::Animator>(Owner()->GetComponent<engine::Animator>());
    engine::SceneObject* picture = Owner()->Find(kPicturePath);
    pic = engine::Ref<engine::ui::UIBasicSprite>(picture != nullptr ? picture->GetComponent<engine::ui::UIBasicSprite>()
                                                                   : nullptr);
}

void Observer_EndEffect::OnClickEnd()
{
    if (_isClicked)
        return;
    _isClicked = true;
    ++_endCount;
    QeLogger::Log("[Observer_EndEffect] OnClickEnd");
    close();
}
