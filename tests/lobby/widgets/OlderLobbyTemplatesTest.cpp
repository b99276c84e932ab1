// The older lobby's own layouts for its covers and widgets, as the resource manager hands them
// out: each one is made without a fault, its component finds what the layout names, and it works
// there.
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/anim/AnimComponents.h"
#include "lobby/widgets/GorrinsPoint_Touch.h"
#include "lobby/widgets/Lobby_Fade.h"
#include "lobby/widgets/Lobby_Loading.h"
#include "lobby/widgets/Lobby_Tab_Control.h"
#include "lobby/widgets/OlderLobbyComponents.h"
#include "lobby/widgets/PassOpeningDigit.h"
#include "lobby/widgets/PassOpeningEffect.h"
#include "support/ResourceFixture.h"
#include "support/UITestRoot.h"
#include "ui/kit/KitComponents.h"

#include <gtest/gtest.h>

using engine::SceneObject;

namespace
{

// Layouts are loaded by name from content/lobby, instantiated under a UI root and then driven
// through their own components for some frames or seconds. The first test makes the layouts one
// after another and searches the log for complaints; the others check the references a layout
// fills in and the result of using them. Component types are registered before the first load,
// because the tests take the components from the finished objects.
class OlderLobbyTemplatesTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterKitComponents();
        RegisterOlderLobbyComponents();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/lobby"));
        root = std::make_unique<engine::UITestRoot>(services);
    }
    void TearDown() override
    {
        root.reset();
        ResourceFixture::TearDown();
    }
    // A missing prefab is reported with its name and gives null, so the caller can stop on it.
    SceneObject* Make(const char* name)
    {
        auto prefab = Resources().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
        EXPECT_NE(prefab, nullptr) << name;
        return prefab != nullptr ? prefab->Instantiate(root->Root()) : nullptr;
    }

    engine::ScopedFakeServices services;
    std::unique_ptr<engine::UITestRoot> root;
};

TEST_F(OlderLobbyTemplatesTest, EveryLayoutIsMadeWithoutAFault)
{
    for (const char* name : {"UIL_LobbyFade", "UIL_LobbyLoading", "UIL_LobbyTabStrip", "UIL_PassOpeningEffect",
                             "UIL_GorrinsPointGlow", "LobbyGoodsCard"})
    {
        SCOPED_TRACE(name);
        // The log is emptied for each layout, so a fault found below belongs to the one named in
        // the trace. The Step before the search also catches faults reported in the first frame.
        logs->Clear();
        SceneObject* made = Make(name);
        ASSERT_NE(made, nullptr);
        Step();
        // These are fragments, matched anywhere in the log text; rewording one of the messages
        // makes its check pass unnoticed, so the two have to change together.
        for (const char* fault : {"[ObjectTemplate]", "could not read", "the default is kept", "misses", "no digit at"})
            EXPECT_FALSE(logs->Contains(fault)) << fault << "\n" << logs->Text();
        engine::Destroy(made);
        Step();
    }
}

TEST_F(OlderLobbyTemplatesTest, TheFadeLayoutFadesItsCover)
{
    auto* fade = Make("UIL_LobbyFade")->GetComponent<Lobby_Fade>();
    ASSERT_NE(fade->texture.Get(), nullptr);
    ASSERT_EQ(fade->fadeObject->Name(), "Cover");
    // Fading out here means that the cover becomes opaque: it ends at alpha 1 and stays active.
    // Running 0.4 seconds, twice the fade time, leaves room for the end to be reached.
    fade->FadeOut(0.2f, Lobby_Fade::Curve::Linear, nullptr);
    RunFor(0.4);
    EXPECT_TRUE(fade->fadeObject->ActiveSelf());
    EXPECT_FLOAT_EQ(fade->texture->Alpha(), 1.0f);
}

TEST_F(OlderLobbyTemplatesTest, TheLoadingLayoutCoversTheScreenAndHidesItsSpinner)
{
    SceneObject* made = Make("UIL_LobbyLoading");
    auto* loading = made->GetComponent<Lobby_Loading>();
    // The collider has to span the full 1280 by 720 layout.
    EXPECT_EQ(made->GetComponent<engine::ui::UIBoxCollider>()->Size(), (engine::Vector2{1280, 720}));
    ASSERT_NE(loading->sprSpinner.Get(), nullptr);
    EXPECT_FLOAT_EQ(loading->sprSpinner->Alpha(), 0.0f);
    // The spinner starts at alpha 0 and waits for the given delay. 0.6 seconds is just past the
    // 0.5 asked for, so it must be visible by then.
    loading->ShowDelayLoadingImg(0.5f);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(loading->sprSpinner->Alpha(), Lobby_Loading::SPINNER_ALPHA);
}

TEST_F(OlderLobbyTemplatesTest, TheTabStripLayoutSelectsByTheNamesOfItsTabs)
{
    SceneObject* made = Make("UIL_LobbyTabStrip");
    auto* strip = made->GetComponent<Lobby_Tab_Control>();
    // Both depths come from the layout's own fields, so the strip is set up with the values it
    // ships with.
    strip->InitDepthSettingAndXPos(strip->tabFrontDepth, strip->tabBackDepth, made->Find("Tabs"));
    // The selection is sent by method name, and the returned true shows that something on the
    // object took the call.
    EXPECT_TRUE(made->SendNamedCall("SelectTab", std::string("Pack")));
    RunFrames(12);
    EXPECT_EQ(made->Find("Tabs/Tab_Pack")->LocalPosition().x, 420.0f);
    EXPECT_EQ(made->Find("Tabs/Tab_Skin")->LocalPosition().x, 410.0f);
    // Sliding changes x and leaves the height the layout gave the tab.
    EXPECT_EQ(made->Find("Tabs/Tab_Pack")->LocalPosition().y, -80.0f);
}

TEST_F(OlderLobbyTemplatesTest, ThePassLayoutHoldsEightDigitsThatStopOnTheDate)
{
    auto prefab = Resources().LoadPrefab("UIL_PassOpeningEffect", QeE_PRELOAD_TYPE::None);
    // Made inactive and switched on afterwards, so the effect wakes on a completely built object
    // before its digits are counted.
    SceneObject* made = prefab->Instantiate(root->Root(), {.active = false});
    auto* effect = made->GetComponent<PassOpeningEffect>();
    made->SetActive(true);
    ASSERT_EQ(effect->numberList.size(), 8u);
    // The date is set before the digits are stopped, so that they have something to stop on. It
    // has eight characters, one for each digit asserted above.
    effect->SetShowDate("20260105");
    effect->numberstop();
    RunFor(0.5);
    std::string shown;
    // Cutting the first nine characters off a sprite name leaves the digit it shows; joined in
    // list order they spell the date. A name shorter than nine would make substr throw.
    for (const auto& digit : effect->numberList)
        shown += digit->GetComponent<engine::ui::UISprite>()->SpriteName().substr(9);
    EXPECT_EQ(shown, "20260105");
}

TEST_F(OlderLobbyTemplatesTest, TheGlowLayoutReadsItsColoursPerGrade)
{
    auto* glow = Make("UIL_GorrinsPointGlow")->GetComponent<GorrinsPoint_Touch>();
    ASSERT_EQ(glow->_color.size(), 4u);
    ASSERT_EQ(glow->_tex.size(), 3u);
    EXPECT_NE(glow->_textureColorAnimations_texture[0].Get(), nullptr);
    EXPECT_NE(glow->_textureColorAnimations_sprite[1].Get(), nullptr);
    // The grade is set first and then applied with grade_change. The particle start colour and the
    // first texture must both arrive at the same colour.
    glow->p_grade(GorrinsPoint_Touch::Grade::Grade_S);
    glow->grade_change();
    EXPECT_TRUE(glow->fx->StartColor().ApproxEquals({1.0f, 0.8f, 0.25f, 1.0f}));
    EXPECT_TRUE(glow->_tex[0]->GetColor().ApproxEquals({1.0f, 0.8f, 0.25f, 1.0f}));
}

} // namespace
