/*
 * Stores a part's screen as a weak handle and toggles the part's object.
 */
#include "ui/screens/QeUIPart.h"

#include "ui/screens/QeUIScene.h"

void QeUIPart::p_scene(QeUIScene* scene)
{
    _scene = engine::Ref<QeUIScene>(scene);
}

void QeUIPart::Show(bool show)
{
    if (Owner() != nullptr)
        Owner()->SetActive(show);
}
