/*
 * Runs a FadeControl through fades on a popup, stepping game time and checking the sprite's alpha,
 * the finish list, the sounds played and whether the object is still active. The popup is built
 * inactive, configured and then activated, because activation is what starts the fade-in. The
 * waits are chosen around the fade length: 0.05 s lands in the middle of a fade and 0.15 s lands
 * past its end. A fade has to end before the next request, since a request made during one is
 * dropped; cancelling a fade-out is the exception.
 */
#include "ui/kit/FadeControl.h"

#include "KitFixture.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/ui/UIPanel.h"

#include <gtest/gtest.h>

using engine::SceneObject;
using engine::ui::UISprite;

namespace
{
// A popup's own finish method for the fade-out: counts, then hides the popup as the default would.
class PopupProbe : public engine::Component
{
public:
    void OnHidden()
    {
        // A finish method set on the control takes the place of the default one, so the probe has
        // to hide the popup itself; without that call the popup would still be active after each
        // round.
        ++hidden;
        GetComponent<FadeControl>()->DeActivePopUp();
    }
    const engine::NamedCallTable* NamedCalls() const override
    {
        // The control is given the method as the string "OnHidden", and this table ties that name
        // to the member. It is static, so the returned pointer stays valid after the call.
        static const engine::NamedCallTable table{{engine::NamedCall("OnHidden", &PopupProbe::OnHidden)}};
        return &table;
    }
    int hidden = 0;
};
} // namespace

class FadeControlTest : public KitFixture
{
protected:
    // An inactive popup with a sprite and a fade control, set up by `configure` before it wakes.
    FadeControl* MakePopup(const std::function<void(FadeControl&)>& configure = {})
    {
        popup = SceneObject::Create("Popup", root->Root());
        sprite = popup->AddComponent<UISprite>();
        popup->SetActive(false);
        // Added after the object is switched off, so the control does not wake before `configure`
        // has set its fields.
        FadeControl* fade = popup->AddComponent<FadeControl>();
        if (configure)
            configure(*fade);
        return fade;
    }
    float Alpha() const { return sprite->Alpha(); }

    // Both pointers follow the latest MakePopup call, so Alpha() reads the newest popup.
    SceneObject* popup = nullptr;
    UISprite* sprite = nullptr;
};

TEST_F(FadeControlTest, EnablingFadesInAndFadeOutHidesTheObject)
{
    FadeControl* fade = MakePopup();
    popup->SetActive(true);
    EXPECT_TRUE(fade->IsFading());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // With no target configured, the control is its own finish target.
    EXPECT_EQ(fade->Event_Target_Class_Fade_In(), fade);
    RunFor(0.05);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(fade->IsFading());
    EXPECT_TRUE(fade->eventOnFinishedFadeList.empty());

    fade->FadeOut();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    RunFor(0.15);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_FALSE(fade->IsFading());
    EXPECT_TRUE(fade->eventOnFinishedFadeList.empty());
    EXPECT_TRUE(Played().empty()) << "the plain fade-out is silent";
}

TEST_F(FadeControlTest, TheFinishMethodRunsOncePerFade)
{
    PopupProbe* probe = nullptr;
    FadeControl* fade = MakePopup(
        [&](FadeControl& f)
        {
            // The probe goes on the popup itself because OnHidden looks for the FadeControl on its
            // own object.
            probe = f.Owner()->AddComponent<PopupProbe>();
            f.Event_Target_Class_Fade_Out(probe);
            f.Method_Onfinished_Fade_Out("OnHidden");
        });
    for (int round = 1; round <= 3; ++round)
    {
        SCOPED_TRACE(round);
        popup->SetActive(true);
        // One entry in every round shows that handlers do not pile up. A handler left over from an
        // earlier fade would make this 2 and push `hidden` ahead of `round`.
        EXPECT_EQ(fade->eventOnFinishedFadeList.size(), 1u);
        RunFor(0.15);
        fade->FadeOut();
        EXPECT_EQ(fade->eventOnFinishedFadeList.size(), 1u) << "the fade-in emptied the list";
        RunFor(0.15);
        EXPECT_EQ(probe->hidden, round);
        EXPECT_FALSE(popup->ActiveSelf());
    }
}

TEST_F(FadeControlTest, AFadeRequestDuringAFadeIsIgnored)
{
    FadeControl* fade = MakePopup();
    popup->SetActive(true);
    RunFor(0.05);
    // Both forms of FadeOut and a second FadeIn leave this value alone, and the first fade-in
    // still ends on time at 0.05 + 0.1 = 0.15 s. The dropped callback form does not play its close
    // sound either.
    const float midway = Alpha();
    fade->FadeOut();
    fade->FadeOut([] {});
    fade->FadeIn();
    EXPECT_FLOAT_EQ(Alpha(), midway);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_TRUE(Played().empty());
}

TEST_F(FadeControlTest, ACancelledFadeOutFadesBackInAndItsFinishNeverRuns)
{
    struct Case
    {
        const char* name;
        bool withCallback;
    };
    for (const Case c : {Case{"default method", false}, Case{"callback", true}})
    {
        SCOPED_TRACE(c.name);
        PopupProbe* probe = nullptr;
        FadeControl* fade = MakePopup(
            [&](FadeControl& f)
            {
                probe = f.Owner()->AddComponent<PopupProbe>();
                f.Event_Target_Class_Fade_Out(probe);
                f.Method_Onfinished_Fade_Out("OnHidden");
            });
        popup->SetActive(true);
        RunFor(0.15);
        int callbacks = 0;
        if (c.withCallback)
            fade->FadeOut([&] { ++callbacks; });
        else
            fade->FadeOut();
        // Far enough to be inside the fade-out, but short of its finish method.
        RunFor(0.05);

        fade->FadeInAfterCancelFadeOut();
        EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "the fade-in starts from 0";
        // Longer than the rest of the cancelled fade-out and the new fade-in together, so a finish
        // that outlived the cancel would show up in the two counters below.
        RunFor(0.3);
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
        EXPECT_TRUE(popup->ActiveSelf());
        EXPECT_FALSE(fade->IsFading());
        EXPECT_EQ(probe->hidden, 0);
        EXPECT_EQ(callbacks, 0);

        // Not fading: nothing to cancel.
        fade->FadeInAfterCancelFadeOut();
        EXPECT_FALSE(fade->IsFading());
        // The old popup goes before the next case makes another of the same name and takes over
        // the `popup` pointer.
        engine::Destroy(popup);
        Step();
    }
}

TEST_F(FadeControlTest, FadeOutWithACallbackPlaysTheCloseSoundAndCallsBackBeforeHiding)
{
    FadeControl* fade = MakePopup();
    popup->SetActive(true);
    RunFor(0.15);
    // Storing the active flag at each call checks two things with one vector: a single entry means
    // one call, and true means the popup was not yet hidden.
    std::vector<bool> activeWhenCalled;
    fade->FadeOut([&] { activeWhenCalled.push_back(popup->ActiveSelf()); }, 0.5f);
    EXPECT_EQ(Played(), std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::UI_POPUP_CLOSE});
    RunFor(0.3);
    EXPECT_TRUE(activeWhenCalled.empty()) << "the given time, not FADE_SPEED";
    RunFor(0.3);
    EXPECT_EQ(activeWhenCalled, std::vector<bool>{true});
    EXPECT_FALSE(popup->ActiveSelf());

    // Without the popup sound, silence.
    sound->ClearLog();
    // The log was emptied first because the close sound of the first fade-out would otherwise
    // still be in Played().
    fade->isSoundOn = false;
    popup->SetActive(true);
    RunFor(0.15);
    fade->FadeOut([] {});
    EXPECT_TRUE(Played().empty());
}

TEST_F(FadeControlTest, WithTheEffectOffThePopupShowsAndHidesAtOnce)
{
    FadeControl* fade = MakePopup([](FadeControl& f) { f.onFadeEffect = false; });
    popup->SetActive(true);
    EXPECT_FALSE(fade->IsFading());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    // With the effect off the tween component is not even created.
    EXPECT_EQ(popup->GetComponent<engine::TweenAlpha>(), nullptr);

    int callbacks = 0;
    fade->FadeOut([&] { ++callbacks; });
    EXPECT_FALSE(popup->ActiveSelf());
    // The popup hides and the close sound plays, but the callback is skipped, so with the effect
    // off a caller cannot count on it to carry on.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Played(), std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::UI_POPUP_CLOSE});

    popup->SetActive(true);
    fade->FadeOut();
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_FALSE(fade->IsFading());
}

TEST_F(FadeControlTest, BothThePanelAndTheWidgetStartFromTheFadeAlpha)
{
    SceneObject* object = SceneObject::Create("Panel", root->Root());
    auto* panel = object->AddComponent<engine::ui::UIPanel>();
    auto* widget = object->AddComponent<UISprite>();
    auto* fade = object->AddComponent<FadeControl>();
    fade->InitAlphaAtFadeStart(0.25f);
    EXPECT_FLOAT_EQ(panel->Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(widget->Alpha(), 0.25f);

    // The finish list holds the one reusable handler again at each call, plus any extra.
    FadeControl* other = MakePopup();
    int extra = 0;
    other->SetFinishCallBack(other, "ClearEventList", [&] { ++extra; });
    other->SetFinishCallBack(other, "ClearEventList");
    // The first call adds the shared handler and the extra one, the second adds the shared handler
    // again: shared, extra, shared.
    ASSERT_EQ(other->eventOnFinishedFadeList.size(), 3u);
    EXPECT_EQ(other->eventOnFinishedFadeList[0], other->eventOnFinishedFadeList[2]);
    // This popup has not been activated, so it was SetFinishCallBack that created the tween.
    EXPECT_NE(popup->GetComponent<engine::TweenAlpha>(), nullptr);
}
