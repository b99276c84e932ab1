#include "ui/popup/PopUpControl.h"

#include "engine/anim/AnimComponents.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/ui/UILabel.h"
#include "model/TextRows.h"
#include "support/SoundRig.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/popup/PopupComponents.h"
#include "ui/widgets/QeUIButton.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

class PopUpControlTest : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        engine::RegisterAnimComponents();
        RegisterPopupComponents();
        AddTemplate("PopupButton.prefab",
                    {{"components", {{{"type", "UISprite"}}}},
                     {"children", {{{"name", "Button_Label"}, {"components", {{{"type", "UILabel"}}}}}}}});
        AddTemplate("PopupSubstance.prefab", {{"components", {{{"type", "UILabel"}}}}});
        Register();
        texts = std::make_unique<ScopedTextRows>(
            std::initializer_list<std::pair<std::string, std::string>>{{"확인", "OK"}, {"취소", "Cancel"}});
        sound = std::make_unique<SoundRig>(world);
    }
    void TearDown() override
    {
        PopUpControl::inst(nullptr);
        sound.reset();
        texts.reset();
        ScreenFrameworkFixture::TearDown();
    }

    // Enters the scene and makes the popup there as its screen would.
    PopUpControl* MakePopup(QeE_GAMESCENE_TYPE scene, bool withTable = true)
    {
        EnterScene(scene);
        auto node = [](const std::string& name, nlohmann::json components = nlohmann::json::array(),
                       nlohmann::json children = nlohmann::json::array()) {
            return nlohmann::json{{"name", name}, {"components", components}, {"children", children}};
        };
        auto comp = [](const std::string& type) { return nlohmann::json{{"type", type}}; };
        nlohmann::json content = withTable ? node("ContentPivot", {comp("UITable")}) : node("ContentPivot");
        auto layout = engine::ObjectTemplateFromJson(
            "PopUp.prefab",
            node("PopUp", {comp("UIPanel"), comp("PopUpControl")},
                 {node("Default", nlohmann::json::array(),
                       {node("Label_Title", {comp("UILabel")}), node("Btn_Close", {comp("UISprite")})}),
                  content, node("ButtonPivot", {comp("UIGrid")}), node("Back_Shade", {comp("UISprite")})}));
        engine::SceneObject* made = layout->Instantiate(nullptr);
        auto* popup = made->GetComponent<PopUpControl>();
        PopUpControl::inst(popup);
        popup->InitConnectObject();
        return popup;
    }

    static engine::SceneObject* Find(PopUpControl* popup, const std::string& path)
    {
        return popup->Owner()->Find(path);
    }
    static std::string LabelText(engine::SceneObject* object, const std::string& child = {})
    {
        engine::SceneObject* target = child.empty() ? object : object->FindDescendant(child);
        return target->GetComponent<engine::ui::UILabel>()->Text();
    }
    // The live children of a slot (those destroyed at this frame's end excluded).
    static std::vector<engine::SceneObject*> Live(engine::SceneObject* slot)
    {
        std::vector<engine::SceneObject*> live;
        for (engine::SceneObject* child : slot->Children())
            if (!child->IsDestroying())
                live.push_back(child);
        return live;
    }
    void Tap(engine::SceneObject* object)
    {
        world.AdvanceClock(1.0);
        object->GetComponent<QeUIButton>()->OnClick();
    }
    void OpenTwoButtons(PopUpControl* popup, PopupTitleType titleType = PopupTitleType::DEFAULT)
    {
        popup->CustomSimplePopup(
            ButtonCountType::TWO, titleType, "Title", "Body", "확인", "취소",
            [this] { calls.push_back("confirm"); }, [this] { calls.push_back("cancel"); });
    }
    void PassFade() { RunFor(PopUpControl::kFadeTime + 0.1); }

    std::unique_ptr<ScopedTextRows> texts;
    std::unique_ptr<SoundRig> sound;
    std::vector<std::string> calls;
};

TEST_F(PopUpControlTest, TwoButtonsLayTheirPartsOutAndFireOnlyTheFirstTap)
{
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::LobbyScene);
    OpenTwoButtons(popup);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(Find(popup, "Default/Btn_Close")->ActiveSelf());
    EXPECT_EQ(LabelText(Find(popup, "Default/Label_Title")), "Title");

    auto content = Live(Find(popup, "ContentPivot"));
    ASSERT_EQ(content.size(), 2u);
    EXPECT_EQ(content[0]->Name(), "firstTitle");
    EXPECT_EQ(LabelText(content[0]), "[438AD3]Title[-]");
    EXPECT_EQ(content[0]->GetComponent<engine::ui::UILabel>()->FontSize(), 30);
    EXPECT_EQ(content[1]->Name(), "Substance_0");
    EXPECT_EQ(LabelText(content[1]), "Body");
    EXPECT_EQ(content[1]->GetComponent<engine::ui::UILabel>()->Width(), 580);

    // Made from the last button to the first: cancel is "Button_0", confirm "Button_-1".
    auto buttons = Live(Find(popup, "ButtonPivot"));
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->Name(), "Button_0");
    EXPECT_EQ(LabelText(buttons[0], "Button_Label"), "Cancel");
    EXPECT_EQ(buttons[1]->Name(), "Button_-1");
    EXPECT_EQ(LabelText(buttons[1], "Button_Label"), "OK");

    PassFade();
    sound->ClearLog();
    Tap(buttons[1]);
    EXPECT_FALSE(popup->IsOpen());
    Tap(buttons[0]); // during the fade-out, and after a callback ran: ignored
    EXPECT_EQ(calls, std::vector<std::string>{"confirm"});
    // Each lobby button clicks; the popup closes once.
    EXPECT_EQ(sound->StartedEffects(),
              (std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::UI_BTN, QeE_SOUND_FX_TYPE::UI_POPUP_CLOSE,
                                              QeE_SOUND_FX_TYPE::UI_BTN}));
    PassFade();
    EXPECT_FALSE(popup->Owner()->ActiveSelf());
}

TEST_F(PopUpControlTest, TitleLineByTypeAndScene)
{
    struct Case
    {
        QeE_GAMESCENE_TYPE scene;
        PopupTitleType type;
        std::string title; // the content's title line; empty for none
        std::string body;
    };
    const Case cases[] = {
        {QeE_GAMESCENE_TYPE::LobbyScene, PopupTitleType::ERROR, "[DD3D3D]Title[-]", "Body"},
        {QeE_GAMESCENE_TYPE::LobbyScene, PopupTitleType::NOTITLE, "", "Body"},
        {QeE_GAMESCENE_TYPE::Ingame, PopupTitleType::DEFAULT, "", "[B9B1A3FF]Body[-]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<QeE_GAMESCENE_TYPE>::Name(c.scene)) + " " +
                     std::string(engine::Enum<PopupTitleType>::Name(c.type)));
        PopUpControl* popup = MakePopup(c.scene);
        OpenTwoButtons(popup, c.type);
        auto content = Live(Find(popup, "ContentPivot"));
        ASSERT_EQ(content.size(), c.title.empty() ? 1u : 2u);
        if (!c.title.empty())
        {
            EXPECT_EQ(LabelText(content[0]), c.title);
        }
        EXPECT_EQ(LabelText(content.back()), c.body);
    }
}

TEST_F(PopUpControlTest, OneButtonAndTheShadeRunTheirCallbacksWithTheSceneSound)
{
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::Ingame);
    popup->CustomSimplePopup(
        ButtonCountType::ONE, PopupTitleType::DEFAULT, "", "Only", "확인", "취소",
        [this] { calls.push_back("confirm"); }, [this] { calls.push_back("cancel"); });
    auto buttons = Live(Find(popup, "ButtonPivot"));
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->Name(), "Button_0");
    EXPECT_EQ(LabelText(buttons[0], "Button_Label"), "OK");

    PassFade();
    sound->ClearLog();
    Tap(Find(popup, "Back_Shade"));
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(sound->StartedEffects(), std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::UI_BTN_WEAK});

    // The start scene closes silently.
    popup = MakePopup(QeE_GAMESCENE_TYPE::StartScene);
    OpenTwoButtons(popup);
    PassFade();
    sound->ClearLog();
    Tap(Live(Find(popup, "ButtonPivot"))[0]);
    EXPECT_EQ(calls.back(), "cancel");
    EXPECT_TRUE(sound->StartedEffects().empty());
}

TEST_F(PopUpControlTest, TapsWhileFadingInAreIgnoredAndAReopenOutlivesTheFadeOut)
{
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::LobbyScene);
    OpenTwoButtons(popup);
    ASSERT_TRUE(popup->IsFading());
    // The close step is skipped while fading, and the wrapped callback refuses.
    Tap(Live(Find(popup, "ButtonPivot"))[1]);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(logs->Contains("[PopupControl]IsFading"));

    PassFade();
    Tap(Find(popup, "Back_Shade"));
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    ASSERT_TRUE(popup->IsFading());
    // A dialog shown during the fade-out turns it into a fade-in; the old fade's end hides nothing.
    OpenTwoButtons(popup, PopupTitleType::NOTITLE);
    PassFade();
    EXPECT_TRUE(popup->Owner()->ActiveSelf());
    EXPECT_TRUE(popup->IsOpen());
    Tap(Live(Find(popup, "ButtonPivot"))[1]);
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "confirm"}));
}

TEST_F(PopUpControlTest, ReturnTapsTheConfirmButton)
{
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::LobbyScene);
    OpenTwoButtons(popup);
    PassFade();
    world.AdvanceClock(1.0);
    auto input = engine::Services::Input();
    input->PressKey(engine::KeyCode::Return);
    engine::Services::BeginInputFrame();
    input->ReleaseKey(engine::KeyCode::Return);
    engine::Services::BeginInputFrame();
    Step();
    EXPECT_EQ(calls, std::vector<std::string>{"confirm"});
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(PopUpControlTest, LayoutWaitsTwoFrameEndsAndLogsAMissingTable)
{
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::LobbyScene, false);
    OpenTwoButtons(popup);
    Step();
    EXPECT_FALSE(logs->Contains("content table is null"));
    Step();
    EXPECT_TRUE(logs->Contains("[PopUpContol.ResetPosition] content table is null" + std::string(38, '!')));
}

} // namespace
