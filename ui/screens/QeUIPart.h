#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

class QeUIScene;

// One part (tab, stage, sub-page) of a screen, keyed by QeE_UI_PART in its screen's UIPartList.
// At most one part of a screen is shown at a time; the screen drives the hooks:
// - _ChangePart: the part was just shown;
// - _ClosePart: the part is being left (its screen switches part, is left or is torn down);
// - _OnBack: the back key reached the part; true when it consumed the key.
// Main thread only.
class QeUIPart : public engine::Component
{
public:
    QeUIScene* p_scene() const { return _scene.Get(); }
    void p_scene(QeUIScene* scene);

    // Activates or deactivates the part's object.
    void Show(bool show);

    virtual void _ChangePart() = 0;
    virtual void _ClosePart() = 0;
    virtual bool _OnBack() = 0;

private:
    engine::Ref<QeUIScene> _scene;
};
