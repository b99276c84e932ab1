/*
 * Awake looks up the background, the corner anchor's panel and the two buttons by child name and
 * routes both clicks back into this component. A background tap is passed on to the listeners
 * added through AddTouch, while a skip tap goes straight to the tutorial manager. The setters work
 * on what Awake found, so a call made earlier, or on a template without that child, changes
 * nothing.
 */
#include "tutorial/QeTutorialUI_TouchBackBG.h"

#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

void QeTutorialUI_TouchBackBG::Awake()
{
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* anchor = QeObjectFinder::FindChild(root, "TopRigth"))
    {
        _topRight = anchor->GetComponent<engine::ui::UIAnchor>();
        if (_topRight)
            _topRight->SetUICamera(QeUIManager::Instance().p_uiRootCamera());
        _skipPanel = anchor->GetComponent<engine::ui::UIPanel>();
    }
    if (engine::SceneObject* background = QeObjectFinder::FindChild(root, "BTN_TouchBG"))
        _sprBG = background->GetComponent<engine::ui::UISprite>();
    // Both click handlers capture this Ref and test it at each tap, so a tap whose component no
    // longer resolves does nothing.
    engine::Ref<QeTutorialUI_TouchBackBG> self(this);
    QeUIButton::EventClick(root, "BTN_TouchBG",
                           [self]
                           {
                               if (QeTutorialUI_TouchBackBG* catcher = self.Get())
                                   catcher->OnClick();
                           });
    _goBtnSkip = QeUIButton::EventClick(root, "BTN_Skip",
                                        [self]
                                        {
                                            if (QeTutorialUI_TouchBackBG* catcher = self.Get())
                                                catcher->OnSkip();
                                        });
    // Must follow the background lookup: SetBackgroundAlpha skips a null sprite, and the starting
    // 0.66 would be lost.
    SetBackgroundAlpha(DEFAULT_ALPHA);
}

void QeTutorialUI_TouchBackBG::OnClick()
{
    if (!_touch.Empty())
        _touch.Raise();
}

void QeTutorialUI_TouchBackBG::OnSkip()
{
    QeTutorialManager::Instance().EndTutorial();
}

void QeTutorialUI_TouchBackBG::SetSkipDepth(int depth)
{
    if (_skipPanel)
        _skipPanel->SetDepth(depth);
}

void QeTutorialUI_TouchBackBG::ActiveSkipButton(bool active)
{
    if (_goBtnSkip)
        _goBtnSkip->SetActive(active);
}

void QeTutorialUI_TouchBackBG::SetBackgroundAlpha(float value)
{
    if (_sprBG)
        _sprBG->SetAlpha(value);
}
