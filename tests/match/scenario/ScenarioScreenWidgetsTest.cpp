// The scenario layer of the match scene as its template makes it: the fade and the eyes, the skip
// button and its question, and the title sequence behind the layer's door.
#include "match/scenario/ScenarioScreenWidgets.h"

#include "app/ClientComponents.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "engine/anim/Animator.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "match/presentation/DoorAnimationManager.h"
#include "match/scenario/SkipUI.h"
#include "model/TextRows.h"
#include "model/state/QePlayerInfo.h"
#include "resources/QeResourceManager.h"
#include "support/TestWorld.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/popup/PopUpControl.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// Loads the shipped popup and scenario templates into a bare engine world and works the widgets as
// a player or a script would. SetUp keeps pointers to the fade, intro, skip and door components;
// the tests call these, advance time with Step or RunFor, and read alpha, position and active
// state back from the layer by path.
class ScenarioScreenWidgetsTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The door opens only outside the lobby and the start scene.
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
        Step(0.0);
        // The manager starts empty, and its bundles must be added before the first LoadPrefab
        // below, which searches them for the template.
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        for (const char* bundle : {"/assets", "/content/match", "/content/common"})
            QeResourceManager::Instance().AddBundle(
                std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + bundle));
        // Component types are registered before a template is instantiated, so that the objects
        // made from it can carry them.
        RegisterClientComponents();
        // The title test passes the key "intro_title" and expects "The Ward" from this table on
        // the door.
        LoadTextRows({{"알림", "Notice"},
                      {"예", "Yes"},
                      {"아니오", "No"},
                      {"건너뛰기", "Skip"},
                      {"intro_title", "The Ward"}});
        auto popupLayout = QeResourceManager::Instance().LoadPrefab("PopUp", QeE_PRELOAD_TYPE::None);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers without checking them; TearDown still runs.
        ASSERT_NE(popupLayout, nullptr);
        popup = popupLayout->Instantiate(nullptr)->GetComponent<PopUpControl>();
        ASSERT_NE(popup, nullptr);
        // The popup is installed as the shared instance before the scenario layer is made, so the
        // skip button's question opens in the popup that the tests watch.
        PopUpControl::inst(popup);
        popup->InitConnectObject();
        auto layout = QeResourceManager::Instance().LoadPrefab("Ingame_Scenario", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(layout, nullptr);
        layer = layout->Instantiate(nullptr);
        // The new layer gets one frame before its widgets are looked up, among them the skip
        // button, which is taken from its static instance and not by path.
        Step();
        fade = Find("Scenario/Fade")->GetComponent<ScenarioUI::FadeUI>();
        intro = Find("Scenario/Intro")->GetComponent<ScenarioUI::IntroUI>();
        skip = SkipUI::Instance();
        door = Find("Ingame_Door")->GetComponent<DoorAnimationManager>();
        ASSERT_TRUE(fade != nullptr && intro != nullptr && skip != nullptr && door != nullptr);
        // The back key status lives in the player singleton, so it is put to a known value; the
        // skip test compares it before and after the question.
        QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::NONE;
    }
    void TearDown() override
    {
        // Popup, button, text and resource state is static and would otherwise carry over into the
        // next test. The engine itself goes down last.
        PopUpControl::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        LocalizationDB::ResetForTests();
        QeResourceManager::ResetInstanceForTests();
        EngineFixture::TearDown();
    }
    engine::SceneObject* Find(const std::string& path) const
    {
        // A wrong path is reported by name and comes back as null. The helpers below use the
        // result at once, so their paths must exist in the template.
        engine::SceneObject* found = layer->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    float SpriteAlpha(const std::string& path) const
    {
        return Find(path)->GetComponent<engine::ui::UISprite>()->Alpha();
    }
    float PanelAlpha(const std::string& path) const
    {
        return Find(path)->GetComponent<engine::ui::UIPanel>()->Alpha();
    }
    float Y(const std::string& path) const { return Find(path)->LocalPosition().y; }
    // Counts an object as hidden when one of its ancestors is inactive, unlike the ActiveSelf
    // check on the splashes further down, which reads the object's own flag.
    bool Shown(const std::string& path) const { return Find(path)->ActiveInHierarchy(); }
    // The question's confirm button is "Button_-1" of its button row.
    void TapPopup(bool confirm)
    {
        // Buttons already marked for destruction can still hang in the row and are passed over.
        // With confirm false, the first live button of another name is clicked.
        for (engine::SceneObject* button : popup->Owner()->Find("ButtonPivot")->Children())
            if (!button->IsDestroying() && (button->Name() == "Button_-1") == confirm)
            {
                button->GetComponent<TessTweenButton>()->OnClick();
                // Leaves the loop right after the click, because the handler may change the row
                // being walked.
                return;
            }
        ADD_FAILURE() << "no popup button";
    }
    void TapSkipButton()
    {
        (void)engine::ui::UICamera::ClickObject(*Find("Scenario/Skip/Button_Skip"));
        Step();
    }

    engine::ScopedFakeServices services;
    engine::SceneObject* layer = nullptr;
    PopUpControl* popup = nullptr;
    ScenarioUI::FadeUI* fade = nullptr;
    ScenarioUI::IntroUI* intro = nullptr;
    SkipUI* skip = nullptr;
    DoorAnimationManager* door = nullptr;
};

// The layer's parts begin at alpha 0, so a test that finds one visible knows that its own call did
// it.
TEST_F(ScenarioScreenWidgetsTest, TheLayerStartsInvisible)
{
    EXPECT_FLOAT_EQ(SpriteAlpha("Scenario/Fade/Spr_Fade"), 0.0f);
    EXPECT_FLOAT_EQ(PanelAlpha("Scenario/Fog"), 0.0f);
    EXPECT_FLOAT_EQ(PanelAlpha("Scenario/Intro"), 0.0f);
    EXPECT_FLOAT_EQ(PanelAlpha("Scenario/Skip"), 0.0f);
    EXPECT_FLOAT_EQ(PanelAlpha("Ingame_Door"), 0.0f);
    EXPECT_FALSE(skip->IsSkipable());
    EXPECT_FALSE(intro->isDoingDirection);
}

TEST_F(ScenarioScreenWidgetsTest, FadesAtOnceOrOverTheirTime)
{
    // A duration of 0 takes effect inside the call; no frame runs before the check.
    fade->Fade(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(SpriteAlpha("Scenario/Fade/Spr_Fade"), 1.0f) << "dark in the same frame";

    fade->Fade(0.0f, 2.0f);
    // One second into a two second fade from 1 to 0 gives 0.5. The tolerance of 0.05 equals a
    // tenth of a second of this fade, which absorbs frame rounding. The next run brings the total
    // to 2.1 seconds, past the end.
    RunFor(1.0);
    EXPECT_NEAR(SpriteAlpha("Scenario/Fade/Spr_Fade"), 0.5f, 0.05f);
    RunFor(1.1);
    EXPECT_FLOAT_EQ(SpriteAlpha("Scenario/Fade/Spr_Fade"), 0.0f);

    // The eyes shut at once, then open over a second and a half.
    fade->EyeFadeIn(0.0f);
    // The lids mirror each other around 0: shut is -200 for the upper and 200 for the lower, open
    // is 350 and -350.
    EXPECT_FLOAT_EQ(Y("Scenario/Fade/Eyes/Spr_EyeUpper"), -200.0f);
    EXPECT_FLOAT_EQ(Y("Scenario/Fade/Eyes/Spr_EyeLower"), 200.0f);
    fade->EyeFadeOut(1.5f);
    // Halfway through the opening the lid need only lie between its two ends, so the test does not
    // depend on the easing curve. A further 0.85 makes 1.6 seconds, past the 1.5 asked for.
    RunFor(0.75);
    EXPECT_GT(Y("Scenario/Fade/Eyes/Spr_EyeUpper"), -200.0f);
    EXPECT_LT(Y("Scenario/Fade/Eyes/Spr_EyeUpper"), 350.0f);
    RunFor(0.85);
    EXPECT_FLOAT_EQ(Y("Scenario/Fade/Eyes/Spr_EyeUpper"), 350.0f);
    EXPECT_FLOAT_EQ(Y("Scenario/Fade/Eyes/Spr_EyeLower"), -350.0f);

    // The fog takes its colour and its panel's alpha.
    auto* fog = Find("Scenario/Fog")->GetComponent<ScenarioUI::FogUI>();
    // Two separate alphas are at work: FogAlpha sets the panel's (0.8), while the fourth number of
    // FogColor sets the sprite's own (0.5). The last argument of both calls is the duration, 0
    // here.
    fog->FogAlpha(0.8f, 0.0f);
    fog->FogColor(1.0f, 0.0f, 0.0f, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(PanelAlpha("Scenario/Fog"), 0.8f);
    EXPECT_FLOAT_EQ(fog->GetFog()->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(fog->GetFog()->Alpha(), 0.5f);
}

// Follows one skip from withdrawn through offered, asked and confirmed to reset. The tap raises
// just the question; the flag is set by the answer.
TEST_F(ScenarioScreenWidgetsTest, TheSkipButtonAsksOnlyWhileOffered)
{
    // Withdrawn: a tap asks nothing.
    TapSkipButton();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(QePlayerInfo::Instance().BackKeyStatusInScence, BackKeyStatus::NONE);

    skip->desc = "Skip the briefing?";
    // Raising the alpha is what offers the button: IsSkipable was false while it stood at 0 and is
    // true after this call.
    skip->SetAlpha(1.0f);
    ASSERT_TRUE(skip->IsSkipable());
    TapSkipButton();
    ASSERT_TRUE(popup->IsOpen());
    // The open question also moves the back key status from NONE to QUIT.
    EXPECT_EQ(QePlayerInfo::Instance().BackKeyStatusInScence, BackKeyStatus::QUIT);
    EXPECT_FALSE(skip->GetSkipFlag()) << "asked, not yet confirmed";
    // Past the half second in which a second click is dropped.
    RunFor(0.6);
    TapPopup(true);
    EXPECT_TRUE(skip->GetSkipFlag());

    // Reset takes back all three parts of the offer, the flag, the text and the button, so a later
    // scene starts as if nothing had been asked.
    skip->Reset();
    EXPECT_FALSE(skip->GetSkipFlag());
    EXPECT_TRUE(skip->desc.empty());
    EXPECT_FALSE(skip->IsSkipable());
}

// Walks the sequence along one clock that starts at ShowDirecting_Intro. The checks come at about
// 0.55, 0.95, 1.15, 1.65, 5.95, 6.15 and 7.75 seconds, so changing one RunFor shifts the later
// ones too.
TEST_F(ScenarioScreenWidgetsTest, TheTitleSequenceEndsInTheDoorsOpening)
{
    intro->SetIntroTitle("intro_title");
    // The intro passes its title on to the door's label, with the key already turned into its
    // text.
    EXPECT_EQ(door->p_doorLabel()->Text(), "The Ward");

    intro->ShowDirecting_Intro();
    EXPECT_TRUE(intro->isDoingDirection);
    EXPECT_EQ(DoorAnimationManager::inst(), door) << "the layer's door is the scene's door now";
    EXPECT_FLOAT_EQ(PanelAlpha("Ingame_Door"), 1.0f);
    EXPECT_FLOAT_EQ(PanelAlpha("Scenario/Intro"), 1.0f);
    EXPECT_TRUE(Shown("Scenario/Intro/Obj_Intro_Text"));
    // The splashes' parent starts inactive while the title text is already active.
    EXPECT_FALSE(Shown("Scenario/Intro/Obj_Intro_Blood"));
    // Each splash lands where it belongs, at its size and alpha.
    const struct
    {
        const char* name;
        float x, y, alpha;
        int width, height;
    } splashes[] = {{"Spr_Intro_Blood_1", -164, 92, 0.6f, 131, 94},
                    {"Spr_Intro_Blood_2", 34, 70, 0.6f, 132, 90},
                    {"Spr_Intro_Blood_3", -61, -26, 0.7f, 147, 64}};
    // Position, size and alpha are in place while the splashes are still inactive, so each one
    // appears finished when it is switched on.
    for (const auto& splash : splashes)
    {
        SCOPED_TRACE(splash.name);
        engine::SceneObject* object = Find(std::string("Scenario/Intro/Obj_Intro_Blood/") + splash.name);
        auto* sprite = object->GetComponent<engine::ui::UISprite>();
        EXPECT_FLOAT_EQ(object->LocalPosition().x, splash.x);
        EXPECT_FLOAT_EQ(object->LocalPosition().y, splash.y);
        EXPECT_EQ(sprite->Width(), splash.width);
        EXPECT_EQ(sprite->Height(), splash.height);
        EXPECT_FLOAT_EQ(sprite->Alpha(), splash.alpha);
        EXPECT_FALSE(object->ActiveSelf());
    }

    // The splashes come in the order 2, 3, 1, not by their numbers: the second by 0.55 seconds,
    // the third between 0.55 and 0.95, the first between 0.95 and 1.15.
    RunFor(0.55);
    EXPECT_TRUE(Shown("Scenario/Intro/Obj_Intro_Blood/Spr_Intro_Blood_2"));
    EXPECT_FALSE(Shown("Scenario/Intro/Obj_Intro_Blood/Spr_Intro_Blood_3"));
    RunFor(0.4);
    EXPECT_TRUE(Shown("Scenario/Intro/Obj_Intro_Blood/Spr_Intro_Blood_3"));
    EXPECT_FALSE(Shown("Scenario/Intro/Obj_Intro_Blood/Spr_Intro_Blood_1"));
    RunFor(0.2);
    EXPECT_TRUE(Shown("Scenario/Intro/Obj_Intro_Blood/Spr_Intro_Blood_1"));
    RunFor(0.5);
    // About 1.65 seconds in, the title has turned red; the small tolerance means the colour change
    // must be practically over by now.
    const engine::Color red = Find("Scenario/Intro/Obj_Intro_Text/Label_Intro_Title")
                                  ->GetComponent<engine::ui::UILabel>()
                                  ->GetColor();
    EXPECT_NEAR(red.r, 0.925f, 0.01f);
    EXPECT_NEAR(red.g, 0.255f, 0.01f);

    // Running until the fifth second after the last splash, then the door opens.
    RunFor(4.3);
    // The last splash came between 0.95 and 1.15, so five seconds later is between 5.95 and 6.15.
    // These two checks sit on those limits: still running at 5.95, finished with the door opening
    // at 6.15.
    EXPECT_TRUE(intro->isDoingDirection);
    EXPECT_NE(door->p_animator()->CurrentState(), "open");
    RunFor(0.2);
    EXPECT_FALSE(intro->isDoingDirection);
    EXPECT_EQ(door->p_animator()->CurrentState(), "open");
    RunFor(1.6);
    // The intro leaves after the door has begun to open, fading to 0 while it grows to 1.2 times
    // its size; both are complete 1.6 seconds later.
    EXPECT_FLOAT_EQ(PanelAlpha("Scenario/Intro"), 0.0f);
    EXPECT_NEAR(Find("Scenario/Intro")->LocalScale().x, 1.2f, 0.001f);
}

} // namespace
