/*
 * Drives the fade, the fog and the intro through tweens on objects that each widget finds by name
 * below its own object. Fade and fog look their parts up on the first call or in Start, whichever
 * comes first, and keep them; the intro does it in Awake. A change with no duration is also
 * written directly, since the tween alone would show it a frame late. The intro runs as one
 * routine: ShowDirecting_Intro resets the picture, Directing reveals the parts in turn and finally
 * lets the door open.
 */
#include "match/scenario/ScenarioScreenWidgets.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "match/presentation/DoorAnimationManager.h"
#include "ui/kit/EffectControl.h"

namespace ScenarioUI
{
namespace
{
// Finds the named object below the root and takes its component. A missing object and a missing
// component end alike, in a warning and an empty reference, so callers test the result before use.
template <class T> engine::Ref<T> Part(engine::SceneObject* root, std::string_view name, const char* widget)
{
    engine::SceneObject* found = QeObjectFinder::FindChild(root, name);
    T* component = found != nullptr ? found->GetComponent<T>() : nullptr;
    if (component == nullptr)
        QeLogger::LogWarning("[{0}] no {1} in the layer", widget, name);
    return engine::Ref<T>(component);
}

engine::SceneObject* ObjectOf(engine::Component* component)
{
    return component != nullptr ? component->Owner() : nullptr;
}

// A tween starts in the next frame; a change without time is there in this one, as a cut to
// black must be.
template <class Rect> void AlphaNow(Rect* rect, float seconds, float alpha)
{
    if (rect != nullptr && seconds <= 0.0f)
        rect->SetAlpha(alpha);
}

void MoveTo(engine::SceneObject* object, float seconds, const engine::Vector3& position)
{
    if (object == nullptr)
        return;
    // With no duration the object is placed in this frame, and the tween is then started towards
    // the same position.
    if (seconds <= 0.0f)
        object->SetLocalPosition(position);
    (void)EffectControl::Play_Position(object, seconds, position);
}
} // namespace

// ---- Fade ----

void FadeUI::Start()
{
    FindParts();
}

void FadeUI::FindParts()
{
    // A method may drive the widget in the frame it was made, before its Start.
    if (_found)
        return;
    // Set before the lookups, so a part that is missing is searched for and logged once, not on
    // every later call.
    _found = true;
    fadeSprite = Part<engine::ui::UISprite>(Owner(), "Spr_Fade", "FadeUI");
    eyeUpper = Part<engine::ui::UISprite>(Owner(), "Spr_EyeUpper", "FadeUI");
    eyeLower = Part<engine::ui::UISprite>(Owner(), "Spr_EyeLower", "FadeUI");
}

void FadeUI::Fade(float alpha, float seconds)
{
    FindParts();
    // Without the sprite there is neither a tween nor a direct change; the call ends quietly
    // because FindParts has already logged the gap.
    if (engine::SceneObject* layer = ObjectOf(fadeSprite.Get()))
    {
        (void)EffectControl::Play_Alpha(layer, seconds, alpha);
        AlphaNow(fadeSprite.Get(), seconds, alpha);
    }
}

void FadeUI::EyeFadeIn(float seconds)
{
    FindParts();
    // The lids cross in opposite directions: the upper one goes from its open height of 350 to
    // -200, the lower one from -350 to 200. EyeFadeOut holds the matching open heights, so the two
    // methods must be changed together.
    MoveTo(ObjectOf(eyeUpper.Get()), seconds, engine::Vector3(0.0f, -200.0f, 0.0f));
    MoveTo(ObjectOf(eyeLower.Get()), seconds, engine::Vector3(0.0f, 200.0f, 0.0f));
}

void FadeUI::EyeFadeOut(float seconds)
{
    FindParts();
    MoveTo(ObjectOf(eyeUpper.Get()), seconds, engine::Vector3(0.0f, 350.0f, 0.0f));
    MoveTo(ObjectOf(eyeLower.Get()), seconds, engine::Vector3(0.0f, -350.0f, 0.0f));
}

std::unique_ptr<engine::Component> FadeUI::Clone() const
{
    // The part references and the found flag are left out on purpose of the copy's own lookup: it
    // starts with the flag false and binds the sprites below its own object, not those of the
    // source.
    auto copy = std::make_unique<FadeUI>();
    copy->SetEnabled(Enabled());
    return copy;
}

// ---- Fog ----

void FogUI::Start()
{
    FindParts();
}

void FogUI::FindParts()
{
    if (_found)
        return;
    _found = true;
    // The panel sits on the fog's own object, while the sprite is a child. FogAlpha fades the
    // panel and FogColor sets the sprite's colour with its own alpha, so the two can be changed
    // independently.
    fogPanel = engine::Ref<engine::ui::UIPanel>(Owner()->GetComponent<engine::ui::UIPanel>());
    if (!fogPanel)
        QeLogger::LogWarning("[FogUI] no panel on {0}", Owner()->Name());
    fogSprite = Part<engine::ui::UISprite>(Owner(), "Spr_Fog", "FogUI");
}

void FogUI::FogColor(float r, float g, float b, float a, float seconds)
{
    FindParts();
    if (engine::SceneObject* fog = ObjectOf(fogSprite.Get()))
    {
        (void)EffectControl::Play_Color(fog, seconds, engine::Color(r, g, b, a));
        if (seconds <= 0.0f)
            fogSprite->SetColor(engine::Color(r, g, b, a));
    }
}

void FogUI::FogAlpha(float a, float seconds)
{
    FindParts();
    if (engine::SceneObject* panel = ObjectOf(fogPanel.Get()))
    {
        (void)EffectControl::Play_Alpha(panel, seconds, a);
        AlphaNow(fogPanel.Get(), seconds, a);
    }
}

// May be called before Start, as it does the lookup itself; null when the layer has no fog sprite.
engine::ui::UISprite* FogUI::GetFog()
{
    FindParts();
    return fogSprite.Get();
}

std::unique_ptr<engine::Component> FogUI::Clone() const
{
    auto copy = std::make_unique<FogUI>();
    copy->SetEnabled(Enabled());
    return copy;
}

// ---- Intro ----

namespace
{
// Where each splash lands on the title, and its size.
struct Splash
{
    engine::Vector2 position;
    int width;
    int height;
    float alpha;
};
// Entry n belongs to the sprite at the same index in Prepare, so the order matters: the third
// entry puts Spr_Intro_Blood_3 at (-61, -26), 147 by 64, with alpha 0.7.
constexpr Splash kSplashes[] = {
    {{-164.0f, 92.0f}, 131, 94, 0.6f},
    {{34.0f, 70.0f}, 132, 90, 0.6f},
    {{-61.0f, -26.0f}, 147, 64, 0.7f},
};
// The red the title turns to: RGB (236, 65, 46).
const engine::Color kTitleRed(0.9254902f, 0.25490198f, 0.18039216f, 1.0f);
} // namespace

void IntroUI::Awake()
{
    objIntro = engine::Ref<engine::SceneObject>(Owner());
    objIntro_Blood = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(Owner(), "Obj_Intro_Blood"));
    if (!objIntro_Blood)
        QeLogger::LogWarning("[IntroUI] no Obj_Intro_Blood in the layer");
    // When the group is missing the splashes are searched for from the intro's own object, so they
    // can still be found elsewhere below it.
    engine::SceneObject* blood = objIntro_Blood.Get() != nullptr ? objIntro_Blood.Get() : Owner();
    sprIntro_Blood_1 = Part<engine::ui::UISprite>(blood, "Spr_Intro_Blood_1", "IntroUI");
    sprIntro_Blood_2 = Part<engine::ui::UISprite>(blood, "Spr_Intro_Blood_2", "IntroUI");
    sprIntro_Blood_3 = Part<engine::ui::UISprite>(blood, "Spr_Intro_Blood_3", "IntroUI");
    objIntroText = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(Owner(), "Obj_Intro_Text"));
    if (!objIntroText)
        QeLogger::LogWarning("[IntroUI] no Obj_Intro_Text in the layer");
    lbIntro_Title = Part<engine::ui::UILabel>(Owner(), "Label_Intro_Title", "IntroUI");
    // The intro stays invisible from here until Prepare raises the alpha to 1.
    SetIntroAlpha(0.0f);
}

// Looked up anew on each call instead of being stored. Every missing link on the way (parent,
// layer, door object, component) falls through to the current door, which may be null, so callers
// test the result.
DoorAnimationManager* IntroUI::Door() const
{
    // The layer's own door stands beside the scenario object the intro belongs to.
    engine::SceneObject* scenario = Owner()->Parent();
    engine::SceneObject* layer = scenario != nullptr ? scenario->Parent() : nullptr;
    if (layer != nullptr)
        if (engine::SceneObject* door = layer->Find("Ingame_Door"))
            if (auto* manager = door->GetComponent<DoorAnimationManager>())
                return manager;
    return DoorAnimationManager::inst();
}

void IntroUI::SetIntroTitle(const std::string& text)
{
    if (DoorAnimationManager* door = Door())
        door->ChangeLabel(LocalizationDB::Dynamic(text));
}

void IntroUI::SetIntroAlpha(float alpha)
{
    // The panel takes precedence; the widget's alpha is used only on an object without a panel,
    // and with neither nothing changes.
    if (auto* panel = Owner()->GetComponent<engine::ui::UIPanel>())
        panel->SetAlpha(alpha);
    else if (auto* widget = Owner()->GetComponent<engine::ui::UIWidget>())
        widget->SetAlpha(alpha);
}

void IntroUI::ShowDirecting_Intro()
{
    isDoingDirection = true;
    if (DoorAnimationManager* door = Door())
    {
        DoorAnimationManager::inst(door);
        door->PlayIdle();
    }
    Prepare();
    // A replay must end the earlier run first. One still in its five second wait would otherwise
    // clear isDoingDirection and open the door in the middle of the new sequence.
    StopAllRoutines();
    (void)StartRoutine(Directing());
}

void IntroUI::Prepare()
{
    if (engine::ui::UILabel* title = lbIntro_Title.Get())
        title->SetColor(engine::Color::White());
    // Same order as kSplashes, which is read with the same index; a missing sprite leaves a null
    // here and is skipped.
    engine::ui::UISprite* sprites[] = {sprIntro_Blood_1.Get(), sprIntro_Blood_2.Get(),
                                       sprIntro_Blood_3.Get()};
    for (int i = 0; i < 3; ++i)
        if (sprites[i] != nullptr)
            EffectControl::Init_Obj_Before_Play(sprites[i]->Owner(), kSplashes[i].position, {1.0f, 1.0f},
                                                kSplashes[i].width, kSplashes[i].height);
    // A replay starts from the intro's resting size.
    Owner()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    SetIntroAlpha(1.0f);
    // Each splash gets its own alpha on top of the whole intro's 1.0, for example 0.6 for the
    // first.
    for (int i = 0; i < 3; ++i)
        if (sprites[i] != nullptr)
            sprites[i]->SetAlpha(kSplashes[i].alpha);
    Owner()->SetActive(true);
    // Text and splashes start hidden, because Directing reveals them one after the other.
    if (engine::SceneObject* text = objIntroText.Get())
        text->SetActive(false);
    if (engine::SceneObject* blood = objIntro_Blood.Get())
        blood->SetActive(false);
}

engine::Routine IntroUI::Directing()
{
    const auto show = [](engine::SceneObject* object)
    {
        if (object != nullptr)
            object->SetActive(true);
    };
    show(objIntroText.Get());
    co_await engine::WaitForSeconds{0.5};

    if (engine::ui::UILabel* title = lbIntro_Title.Get())
        (void)EffectControl::Play_Color(title->Owner(), 1.0f, kTitleRed);
    show(objIntro_Blood.Get());
    show(ObjectOf(sprIntro_Blood_2.Get()));
    co_await engine::WaitForSeconds{0.4};

    show(ObjectOf(sprIntro_Blood_3.Get()));
    co_await engine::WaitForSeconds{0.2};

    show(ObjectOf(sprIntro_Blood_1.Get()));
    co_await engine::WaitForSeconds{5.0};

    // Cleared before the closing tweens start, so whoever waits on the flag goes on while the
    // intro is still growing and fading.
    isDoingDirection = false;
    (void)EffectControl::Play_Scale(Owner(), disappearTime, 120.0f);
    (void)EffectControl::Play_Alpha_From_To(Owner(), disappearTime, 1.0f, 0.0f);
    // The door is asked for again rather than held across the waits, during which it may have been
    // replaced or destroyed.
    if (DoorAnimationManager* door = Door())
        door->PlayEnd();
}

std::unique_ptr<engine::Component> IntroUI::Clone() const
{
    auto copy = std::make_unique<IntroUI>();
    // Only the duration and the enabled state are carried over; the parts come from the copy's own
    // Awake, and a sequence running in the source does not run in the copy.
    copy->disappearTime = disappearTime;
    copy->SetEnabled(Enabled());
    return copy;
}

} // namespace ScenarioUI
