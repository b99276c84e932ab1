// A modal box's backdrop as the UI camera sees it: a box over a screen (a message box, a popup over
// a popup) takes every press outside its own buttons, at a 16:9 screen and at a wide phone's
// 19.5:9 as well, and gives the screen back when it closes; and the back key answers the box
// before the popup under it, the popup before the screen.

#include "ui/screens/QeModalBackdrop.h"

#include "MessageBoxLayouts.h"
#include "OverlayFixture.h"
#include "ScreenFrameworkFixture.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIWidget.h"
#include "support/SoundRig.h"
#include "support/UITestRoot.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIPopupManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using engine::Vector2;
using engine::ui::UICamera;

// Counts the clicks its object takes.
class ClickCounter : public engine::Component, public engine::ui::IUIEventHandler
{
public:
    int clicks = 0;
    void OnClick() override { ++clicks; }
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<ClickCounter>(*this); }
};

class PlainPopup : public QeUIPopup
{
public:
    void _SetData(const std::any&) override {}
    void _Close() override {}
};

struct Screen
{
    int width;
    int height;
};

class ModalBackdrop : public OverlayFixture, public testing::WithParamInterface<Screen>
{
protected:
    void SetUp() override
    {
        if (!engine::ComponentFactory::Contains("ClickCounter"))
            (void)engine::ComponentFactory::Register<ClickCounter>("ClickCounter");
        if (!engine::ComponentFactory::Contains("PlainPopup"))
            (void)engine::ComponentFactory::Register<PlainPopup>("PlainPopup");
        QeUIPopupManager::ResetInstanceForTests();
        root = std::make_unique<engine::UITestRoot>(services, GetParam().width, GetParam().height);
        sound = std::make_unique<SoundRig>(world);
        halfWidth = 360.0f * GetParam().width / GetParam().height;

        // The lobby below: a shop button in the top-left corner and one at the screen's left edge,
        // which a 16:9 layout never reaches on a wider screen.
        Build<engine::Component>(Node("UIL_Lobby", {Comp("UIPanel", {{"depth", 3}})},
                                      {Button("BTN_Shop", -500, 250), Button("BTN_Edge", -halfWidth + 30, 0)}),
                                 root->CameraObject());
        shop = Counter("UIL_Lobby/BTN_Shop");
        edge = Counter("UIL_Lobby/BTN_Edge");
        ASSERT_TRUE(shop && edge);
    }
    void TearDown() override
    {
        sound.reset();
        root.reset();
        QeUIPopupManager::ResetInstanceForTests();
        OverlayFixture::TearDown();
    }

    // A 200 x 80 button whose collider names no size: it lies on the button's sprite.
    static nlohmann::json Button(const std::string& name, float x, float y)
    {
        nlohmann::json node = Node(name, {Comp("UISprite", {{"width", 200}, {"height", 80}, {"depth", 5}}),
                                          Comp("UIBoxCollider"), Comp("ClickCounter")});
        node["position"] = {x, y, 0};
        return node;
    }

    engine::SceneObject* At(const std::string& path) const
    {
        return root->CameraObject()->Find(path);
    }
    ClickCounter* Counter(const std::string& path) const
    {
        engine::SceneObject* object = At(path);
        return object != nullptr ? object->GetComponent<ClickCounter>() : nullptr;
    }
    // The object a press at the object's position (in the root's space, shifted by `offset`) hits.
    std::string HitAt(const engine::SceneObject& object, Vector2 offset = {}) const
    {
        const engine::Vector3 local = root->Root()->InverseTransformPoint(object.Position());
        const engine::SceneObject* hit = UICamera::Raycast(root->ScreenPoint({local.x + offset.x, local.y + offset.y}));
        return hit != nullptr ? hit->Name() : "nothing";
    }
    std::string HitAtScreen(Vector2 screen) const
    {
        const engine::SceneObject* hit = UICamera::Raycast(screen);
        return hit != nullptr ? hit->Name() : "nothing";
    }

    std::unique_ptr<engine::UITestRoot> root;
    std::unique_ptr<SoundRig> sound;
    float halfWidth = 640.0f;
    ClickCounter* shop = nullptr;
    ClickCounter* edge = nullptr;
};

TEST_P(ModalBackdrop, AMessageBoxTakesEveryPressOutsideItsButtonsUntilItCloses)
{
    // The shipped box's backdrop: a sprite of the 16:9 layout's size, its collider given no size.
    nlohmann::json layout = MessageBoxLayouts::BoxLayout("UIG_MessageBox", "QeUIG_MessageBox", false);
    layout["components"][0]["depth"] = 100;
    for (nlohmann::json& child : layout["children"])
    {
        if (child["name"] == "BlackBG")
            child["components"] = {Comp("UISprite", {{"width", 1280}, {"height", 720}, {"alpha", 0.6}}),
                                   Comp("UIBoxCollider"), Comp("UIButton")};
        if (child["name"] == "Button")
            for (nlohmann::json& answer : child["children"])
                answer["components"] = {Comp("UISprite", {{"width", 220}, {"height", 70}, {"depth", 20}}),
                                        Comp("UIBoxCollider"), Comp("UIButton")};
    }
    auto* box = Build<QeUIG_MessageBox>(layout, root->CameraObject());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(HitAt(*shop->Owner()), "BTN_Shop");

    std::vector<QeE_MESSAGE_BOX_CONFIRM_TYPE> answers;
    box->ShowMessage("Quit the game?", "Quit", QeE_MESSAGE_BOX_TYPE::YES_NO,
                     [&](QeE_MESSAGE_BOX_CONFIRM_TYPE answer) { answers.push_back(answer); });
    RunFor(0.3);

    // Every part of the screen lies under the backdrop: the controls below, the edges and corners.
    EXPECT_EQ(HitAt(*shop->Owner()), "BlackBG");
    EXPECT_EQ(HitAt(*edge->Owner()), "BlackBG");
    const int w = GetParam().width, h = GetParam().height;
    for (const Vector2 corner : {Vector2{1, 1}, Vector2(w - 1.0f, 1), Vector2{1, h - 1.0f}, Vector2(w - 1.0f, h - 1.0f)})
        EXPECT_EQ(HitAtScreen(corner), "BlackBG") << corner.x << "," << corner.y;
    // The box's own answers lie over it, each taking a press anywhere on its sprite.
    engine::SceneObject* ok = box->Owner()->Find("Button/BTN_OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(HitAt(*ok), "BTN_OK");
    EXPECT_EQ(HitAt(*ok, {-100, 30}), "BTN_OK");

    // A tap on the shop's place answers the box as the back key does (a question closes without an
    // answer) and reaches nothing below it.
    const engine::Vector3 local = root->Root()->InverseTransformPoint(shop->Owner()->Position());
    UICamera::InjectClick(root->ScreenPoint({local.x, local.y}));
    RunFor(0.1);
    EXPECT_EQ(shop->clicks, 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(HitAt(*shop->Owner()), "BTN_Shop");
}

TEST_P(ModalBackdrop, APopupOverAPopupCoversItAndClosingItGivesItBack)
{
    // The lower popup has the templates' dark backdrop of the 16:9 size; the upper one none, so
    // the backdrop is made for it.
    nlohmann::json lower = Node("UIL_Lower", {Comp("UIPanel"), Comp("PlainPopup")},
                                {Node("Sprite_Black", {Comp("UISprite", {{"width", 1280}, {"height", 720}}),
                                                       Comp("UIBoxCollider", {{"size", {1280, 720}}})}),
                                 Button("Btn_Lower", 0, 250)});
    nlohmann::json upper = Node("UIL_Upper", {Comp("UIPanel"), Comp("PlainPopup")},
                                {Node("Sprite_Frame", {Comp("UISprite", {{"width", 400}, {"height", 300}, {"depth", 1}}),
                                                       Comp("UIBoxCollider")}),
                                 Button("Btn_Upper", 0, -60)});
    lower["active"] = false;
    upper["active"] = false;
    auto* first = Build<PlainPopup>(lower, root->CameraObject());
    auto* second = Build<PlainPopup>(upper, root->CameraObject());
    ASSERT_TRUE(first && second);
    first->Initialize();
    second->Initialize();

    first->SetData();
    RunFor(0.4);
    engine::SceneObject* lowerButton = first->Owner()->Find("Btn_Lower");
    EXPECT_EQ(HitAt(*lowerButton), "Btn_Lower");
    EXPECT_EQ(HitAt(*shop->Owner()), "Sprite_Black");
    EXPECT_EQ(HitAt(*edge->Owner()), "Sprite_Black");

    second->SetData();
    RunFor(0.4);
    EXPECT_EQ(HitAt(*lowerButton), QeModalBackdrop::kName);
    EXPECT_EQ(HitAt(*edge->Owner()), QeModalBackdrop::kName);
    EXPECT_EQ(HitAt(*second->Owner()->Find("Btn_Upper")), "Btn_Upper");
    // The upper popup's frame takes a press on it too, above its own backdrop.
    EXPECT_EQ(HitAt(*second->Owner()->Find("Sprite_Frame"), {150, 100}), "Sprite_Frame");
    // The made backdrop takes presses without drawing anything.
    engine::SceneObject* made = second->Owner()->Find(QeModalBackdrop::kName);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->GetComponent<engine::ui::UIWidget>()->IsVisible());

    second->Close();
    RunFor(0.5);
    EXPECT_EQ(HitAt(*lowerButton), "Btn_Lower");
    first->Close();
    RunFor(0.5);
    EXPECT_EQ(HitAt(*shop->Owner()), "BTN_Shop");
}

INSTANTIATE_TEST_SUITE_P(Screens, ModalBackdrop, testing::Values(Screen{1280, 720}, Screen{2340, 1080}),
                         [](const testing::TestParamInfo<Screen>& info)
                         { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

// The back key through the screen manager with a real message box over a real popup.
class ModalBackKey : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        RegisterOverlayComponents();
        AddTemplate("UIG_MessageBox.prefab", MessageBoxLayouts::BoxLayout("UIG_MessageBox", "QeUIG_MessageBox", false));
        EnterLobby();
        UI().Hooks().quitApplicationMessageBox = [this] { ++quitBoxes; };
    }
    int quitBoxes = 0;
};

TEST_F(ModalBackKey, AnswersTheBoxThenThePopupUnderItThenTheScreen)
{
    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    auto* popup = Popups().p_notice<TestPopup>();
    ASSERT_NE(popup, nullptr);
    popup->SetData();
    QeUIG_MessageBox* box = UI().p_messageBox();
    ASSERT_NE(box, nullptr);
    int answers = 0;
    box->ShowMessage("Rewards you had not collected were sent to your mailbox.", QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                     [&](QeE_MESSAGE_BOX_CONFIRM_TYPE) { ++answers; });
    RunFor(0.4);

    UI().OnBack(); // the box, which closes without an answer
    EXPECT_FALSE(box->IsShown());
    EXPECT_TRUE(Popups().GetActivePopup());
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Quest);
    EXPECT_EQ(answers, 0);

    UI().OnBack(); // the popup
    EXPECT_FALSE(Popups().GetActivePopup());
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Quest);
    RunFor(0.5);

    UI().OnBack(); // the screen, which goes back to the lobby
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    EXPECT_EQ(quitBoxes, 0);
    UI().OnBack();
    EXPECT_EQ(quitBoxes, 1);
}

TEST_F(ModalBackKey, AnErrorBoxKeepsTheKeyFromEverythingUnderIt)
{
    UI().ChangeScene(QeE_UI_SCENE::L_Quest);
    auto* popup = Popups().p_notice<TestPopup>();
    ASSERT_NE(popup, nullptr);
    popup->SetData();
    QeUIG_MessageBox* box = UI().p_messageBox();
    ASSERT_NE(box, nullptr);
    box->ShowMessage("The server did not answer.", QeE_MESSAGE_BOX_TYPE::ERROR_OK);
    RunFor(0.4);

    for (int press = 0; press < 3; ++press)
        UI().OnBack();
    EXPECT_TRUE(box->IsShown());
    EXPECT_TRUE(Popups().GetActivePopup());
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Quest);
}

} // namespace
