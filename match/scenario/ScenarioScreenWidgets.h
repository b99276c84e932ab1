#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UIPanel;
class UISprite;
} // namespace ui
} // namespace engine

class DoorAnimationManager;

// The scenario layer's whole-screen widgets, on the children "Fade", "Fog" and "Intro" of the
// object the scenario manager sits on (the match scene's "Scenario"). The scenario methods look
// them up by those names and drive them; a part missing from the layer is logged once and what
// needs it is skipped. Main thread only.
namespace ScenarioUI
{

// The dark layer over the picture, and a pair of eyelids that close over it and open again.
// Parts: "Spr_Fade", "Spr_EyeUpper", "Spr_EyeLower" below its object.
class FadeUI : public engine::Component
{
public:
    engine::Ref<engine::ui::UISprite> fadeSprite;
    engine::Ref<engine::ui::UISprite> eyeUpper;
    engine::Ref<engine::ui::UISprite> eyeLower;

    // The dark layer's alpha goes to `alpha` over `seconds` (at once for 0).
    void Fade(float alpha, float seconds);
    // The eyes close: the lids meet over the middle of the screen.
    void EyeFadeIn(float seconds);
    // The eyes open: the lids leave the screen.
    void EyeFadeOut(float seconds);

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Start() override;

private:
    void FindParts();
    bool _found = false;
};

// A tinted fog over the picture: its own panel's alpha and its sprite's colour. Part: "Spr_Fog".
class FogUI : public engine::Component
{
public:
    engine::Ref<engine::ui::UIPanel> fogPanel;
    engine::Ref<engine::ui::UISprite> fogSprite;

    void FogColor(float r, float g, float b, float a, float seconds);
    void FogAlpha(float a, float seconds);
    [[nodiscard]] engine::ui::UISprite* GetFog();

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Start() override;

private:
    void FindParts();
    bool _found = false;
};

// The title sequence that opens a scripted match behind the door: the title turns red while
// three blood splashes land on it, then the whole grows and fades as the door opens. Parts:
// "Obj_Intro_Blood" with "Spr_Intro_Blood_1" to "_3", "Obj_Intro_Text/Label_Intro_Title". The
// door is the layer's own "Ingame_Door" (made the scene's current door when the sequence
// starts), or the scene's current door when the layer has none.
class IntroUI : public engine::Component
{
public:
    static constexpr float kSplashWait = 0.5f;
    // How long the finished intro takes to grow and fade away.
    float disappearTime = 1.5f;

    // True from ShowDirecting_Intro until the intro starts to disappear.
    bool isDoingDirection = false;
    engine::Ref<engine::SceneObject> objIntro;
    engine::Ref<engine::SceneObject> objIntro_Blood;
    engine::Ref<engine::ui::UISprite> sprIntro_Blood_1;
    engine::Ref<engine::ui::UISprite> sprIntro_Blood_2;
    engine::Ref<engine::ui::UISprite> sprIntro_Blood_3;
    engine::Ref<engine::SceneObject> objIntroText;
    engine::Ref<engine::ui::UILabel> lbIntro_Title;

    // The door's caption becomes the text of that key.
    void SetIntroTitle(const std::string& text);
    // The door at rest, then the sequence from its start.
    void ShowDirecting_Intro();
    void SetIntroAlpha(float alpha);

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;

private:
    [[nodiscard]] DoorAnimationManager* Door() const;
    void Prepare();
    engine::Routine Directing();
};

} // namespace ScenarioUI
