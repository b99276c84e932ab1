/*
 * Puts a minimal tutorial overlay on top of a real, clickable screen, so that tests can check how
 * the two share touches and steps. SetUp builds the overlay by hand and links it to the manager's
 * tutorial 6 as if it had been started, so no start condition has to hold. Tests then work through
 * the overlay, the tutorial and the click counter. The managers are process-wide singletons, so
 * they are reset both before and after each test.
 */
#pragma once

#include "core/QeUserConfig.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "services/QeGameManager.h"
#include "support/ResourceFixture.h"
#include "support/UITestRoot.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/QeTutorialUI.h"
#include "tutorial/QeTutorialUI_TouchBackBG.h"
#include "tutorial/TutorialComponents.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/WidgetComponents.h"

#include <memory>
#include <string>

// An overlay of the plain base made from a small template ("Step1" under "StepObject", "Step2"
// directly under the root), current as the manager's tutorial 6, over a real screen with a button
// ("RealScreen/Btn_Real", which counts its clicks) under the UI root; the shipped tutorial
// templates are loaded from content/tutorial.
class OverlayFixture : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QeGameManager::ResetInstanceForTests();
        QeTutorialManager::ResetForTests();
        // Component types are registered before any prefab is instantiated, because templates name
        // them by string, as "QeTutorialUI" and "UIPanel" below.
        engine::ui::RegisterUIComponents();
        RegisterScreenComponents();
        RegisterWidgetComponents();
        RegisterTutorialComponents();
        AddTemplate("TestOverlay.prefab",
                    {{"components", {{{"type", "QeTutorialUI"}}, {{"type", "UIPanel"}, {"depth", 30}}}},
                     {"children",
                      {{{"name", "StepObject"}, {"children", {{{"name", "Step1"}, {"active", false}}}}},
                       {{"name", "Step2"}, {"active", false}},
                       {{"name", "Loose"}}}}});
        Register();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/tutorial"));
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        root = std::make_unique<engine::UITestRoot>(services);
        QeUIManager::Instance().p_goUIRoot(root->Root());

        engine::SceneObject* screen = engine::SceneObject::Create("RealScreen", root->Root());
        // Depth 5 lies below the 30 of the overlay's panel, so the overlay is in front of this
        // screen.
        screen->AddComponent<engine::ui::UIPanel>()->SetDepth(5);
        real = engine::SceneObject::Create("Btn_Real", screen);
        real->SetLocalPosition({200, -100, 0});
        auto* sprite = real->AddComponent<engine::ui::UISprite>();
        sprite->SetDimensions(200, 100);
        real->AddComponent<engine::ui::UIBoxCollider>()->SetSize({200, 100});
        // The handler captures the fixture itself, so the button must not be clicked after the
        // fixture is gone; TearDown destroys the UI root before that.
        QeUIButton::EventClick(real, [this] { ++realClicks; });

        Manager().Initialize();
        tutorial = Manager().GetTutorial(6);
        // The link has to be complete in both directions: the overlay knows its key, and the
        // tutorial knows its overlay and is Running. Instantiating the prefab alone does none of
        // this.
        overlayObject =
            Resources().LoadPrefab("TestOverlay", QeE_PRELOAD_TYPE::None)->Instantiate(root->Root());
        overlay = overlayObject->GetComponent<QeTutorialUI>();
        overlay->p_key(6);
        tutorial->p_tutorialUI(overlay);
        tutorial->p_state(QeE_TUTORIAL_STATE::Running);
        // GetTutorial gives a plain pointer, while the manager's current tutorial is set from the
        // shared pointer it registered. The loop finds that entry, so ownership stays with the one
        // already in the list.
        for (const auto& registered : Manager().TutorialList())
            if (registered.get() == tutorial)
                Manager().SetCurrentForTests(registered);
        Step();
    }
    void TearDown() override
    {
        // The UI goes first, while the managers its components may still call exist. After this
        // line real, overlayObject and overlay dangle.
        root.reset();
        ResourceFixture::TearDown();
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QeGameManager::ResetInstanceForTests();
        QeTutorialManager::ResetForTests();
    }

    static QeTutorialManager& Manager() { return QeTutorialManager::Instance(); }
    QeTutorialUI_TouchBackBG* Catcher() const { return overlay->p_touchBG(); }

    // Declared before root, which is built from it: members are destroyed in reverse order, so the
    // services outlive the UI root even if TearDown did not reset it.
    engine::ScopedFakeServices services;
    std::unique_ptr<engine::UITestRoot> root;
    engine::SceneObject* real = nullptr;
    int realClicks = 0;
    QeTutorial* tutorial = nullptr;
    engine::SceneObject* overlayObject = nullptr;
    QeTutorialUI* overlay = nullptr;
};
