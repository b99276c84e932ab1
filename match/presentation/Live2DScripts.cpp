/*
 * Drives optional parts, blink delay, tint and particles on the character models, prepares models
 * for use, and runs the motion popup, the title framing and an effect pinned to a mesh vertex.
 * Control enters through the engine's callbacks and through tables that map a text name to a
 * method. The components find the objects they work on by path or type and mostly keep them as
 * Refs, tested before use, so a missing object skips a step or logs a warning. The parts choice
 * passes between sessions through the preferences, while the popup and the skin renderer share one
 * static flag that blocks clicks. In the popup, Init has to fill the Refs before Reset can place
 * anything.
 */
#include "match/presentation/Live2DScripts.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "core/QeSceneSwitcher.h"
#include "core/QeUserConfig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/model2d/ModelRuntimes.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "match/presentation/SkinRenderer.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIScene.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
using engine::model2d::DeformableDrawable;
using engine::model2d::DeformableRenderController;
using engine::model2d::EyeBlinkController;

// These two texts are both written to the preferences and compared on reading. If one changes,
// choices stored earlier match neither branch in OnEnable and the parts stay as the model has
// them.
constexpr const char* kPartsOn = "On";
constexpr const char* kPartsOff = "Off";
constexpr const char* kEyeLeft = "Parameters/ParamEyeLOpen";
constexpr const char* kEyeRight = "Parameters/ParamEyeROpen";

// Climbs the given number of parents: 0 returns the object itself, 3 its great-grandparent. The
// result is null when the chain ends early or the start is null, so callers must test it.
engine::SceneObject* Ancestor(engine::SceneObject* object, int levels)
{
    for (int level = 0; level < levels && object != nullptr; ++level)
        object = object->Parent();
    return object;
}

// Accepts null, so callers can pass the result of a lookup straight in. Emission is stopped before
// the final Clear, so nothing new is emitted between the two.
void StopAndClear(engine::ParticleSystem* system)
{
    if (system == nullptr)
        return;
    system->Stop(true, engine::ParticleStop::StopEmittingAndClear);
    system->Clear(true);
}
} // namespace

// ---- Live2D_Effect ----

void Live2D_Effect::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.Strings("parts", parts_name);
    (void)read.Float("blinkMin", blinktime_min);
    (void)read.Float("blinkMax", blinktime_max);
    (void)read.Float("flashTime", colorchange_time);
    (void)read.ColorValue("flashColor", colorchange_color);
}

// The table is a function static, built on the first call and shared by every instance, which
// keeps the returned pointer valid afterwards. A method missing here cannot be reached by its
// name; startchange is listed because colorchange starts it that way.
const engine::NamedCallTable* Live2D_Effect::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall("Parts_Switch", &Live2D_Effect::Parts_Switch),
         engine::NamedCall("Parts_Switch_On", &Live2D_Effect::Parts_Switch_On),
         engine::NamedCall("Parts_Switch_Off", &Live2D_Effect::Parts_Switch_Off),
         engine::NamedCall("blinktime", &Live2D_Effect::blinktime),
         engine::NamedCall("colorchange", &Live2D_Effect::colorchange),
         engine::NamedCall("startchange", &Live2D_Effect::startchange),
         engine::NamedCall("fxstart", &Live2D_Effect::fxstart),
         engine::NamedCall("fxstop", &Live2D_Effect::fxstop),
         engine::NamedCall("fxclear", &Live2D_Effect::fxclear),
         engine::NamedCall("fxstart_target", &Live2D_Effect::fxstart_target),
         engine::NamedCall("fxstop_target", &Live2D_Effect::fxstop_target),
         engine::NamedCall("fxclear_target", &Live2D_Effect::fxclear_target),
         engine::NamedCall("fx_allclear", &Live2D_Effect::fx_allclear)}};
    return &table;
}

// Copies only the authored settings. The Refs and cha_num belong to the source's own place in the
// scene, so the copy leaves them at their defaults for its own Awake to fill.
std::unique_ptr<engine::Component> Live2D_Effect::Clone() const
{
    auto copy = std::make_unique<Live2D_Effect>();
    copy->parts_name = parts_name;
    copy->blinktime_min = blinktime_min;
    copy->blinktime_max = blinktime_max;
    copy->colorchange_time = colorchange_time;
    copy->colorchange_color = colorchange_color;
    return copy;
}

// Gathers what the later calls rely on. The controller used for tinting is not fetched here but in
// colorchange, so until the first flash SetRenderColor has nothing to colour.
void Live2D_Effect::Awake()
{
    _anim = GetComponent<engine::Animator>();
    _blink = GetComponent<EyeBlinkController>();
    _fx = GetComponentInChildren<engine::ParticleSystem>(true);
    parts_switch = true;
    engine::SceneObject* parent = Owner()->Parent();
    // Without a parent the key is just "_Switch". Models whose parents have the same name share
    // one key, and so one stored choice.
    cha_num = (parent != nullptr ? parent->Name() : std::string()) + "_Switch";
}

// Applies the parts state each time the model is enabled, so a choice made on another instance
// with the same key is picked up then. With no preferences service or no stored key, visibility is
// left untouched.
void Live2D_Effect::OnEnable()
{
    // Begins each enable with an opening of 1.0, whatever value a blink had reached when the model
    // was disabled.
    if (EyeBlinkController* blink = _blink.Get())
        blink->SetEyeOpening(1.0f);
    parts_check = !parts_name.empty();
    // The match's own renderer shows every part, whatever the player chose in the lobby.
    engine::SceneObject* renderer = Ancestor(Owner(), 3);
    // Both conditions are needed: the match scene being loaded is not enough, as the object three
    // levels up must also be the match's renderer. A model elsewhere still follows the stored
    // choice.
    if (QeSceneSwitcher::IsLoadedScene(QeE_GAMESCENE_TYPE::Ingame) && renderer != nullptr &&
        renderer->Name() == "IngameSkinRenderer")
    {
        // Calls PartsOnOff directly and not Parts_Switch_On, because the latter would overwrite
        // the player's stored choice with "On".
        PartsOnOff(true);
        return;
    }
    const std::shared_ptr<engine::IPreferences> preferences = engine::Services::Preferences();
    if (preferences == nullptr || !preferences->HasKey(cha_num))
        return;
    const std::string stored = preferences->GetString(cha_num);
    if (stored == kPartsOn)
    {
        // This also writes the same text back to the preferences. The flag is set separately
        // because Parts_Switch_On does not touch it, and Parts_Switch needs it to know which way
        // to toggle next.
        Parts_Switch_On();
        parts_switch = true;
    }
    else if (stored == kPartsOff)
    {
        Parts_Switch_Off();
        parts_switch = false;
    }
}

// A second way back to white, counted in frame time. With the defaults the routine restores white
// after 0.2 seconds and this repeats it at 0.5; it also covers a routine that was stopped before
// its wait ended.
void Live2D_Effect::Update()
{
    if (_resetTime <= 0.0f)
        return;
    // The timer may end slightly below zero. The guard above treats that as idle, so white is set
    // once for each countdown and not on every later frame.
    _resetTime -= static_cast<float>(engine::Time::DeltaTime());
    if (_resetTime <= 0.0f)
        SetRenderColor(engine::Color::White());
}

void Live2D_Effect::Parts_Switch()
{
    // The flag holds the state before the toggle, so it is flipped first and the matching half
    // then shows or hides the parts and stores the choice.
    if (parts_switch)
    {
        parts_switch = false;
        Parts_Switch_Off();
    }
    else
    {
        parts_switch = true;
        Parts_Switch_On();
    }
}

void Live2D_Effect::Parts_Switch_On()
{
    PartsOnOff(true);
    if (const auto preferences = engine::Services::Preferences())
        preferences->SetString(cha_num, kPartsOn);
}

void Live2D_Effect::Parts_Switch_Off()
{
    PartsOnOff(false);
    if (const auto preferences = engine::Services::Preferences())
        preferences->SetString(cha_num, kPartsOff);
}

// Changes visibility only and stores nothing. A name without a drawable is logged and skipped, so
// one bad entry does not keep the remaining parts from changing.
void Live2D_Effect::PartsOnOff(bool onOff)
{
    for (const std::string& name : parts_name)
    {
        if (DeformableDrawable* drawable = engine::model2d::FindDrawable(*Owner(), "Drawables/" + name))
            drawable->SetVisible(onOff);
        else
            QeLogger::LogWarning("[Live2D_Effect] " + Owner()->Name() + " has no drawable Drawables/" + name);
    }
}

void Live2D_Effect::blinktime()
{
    const std::shared_ptr<engine::IRandom> random = engine::Services::Random();
    // Without a random service the delay is the fixed blinktime_max. The value is kept in
    // animspeed even when there is no animator to receive it.
    animspeed = random != nullptr ? random->Range(blinktime_max, blinktime_min) : blinktime_max;
    if (engine::Animator* animator = _anim.Get())
        animator->SetFloat("blinkdelay", animspeed);
}

void Live2D_Effect::colorchange()
{
    // Fetched again on every flash, so a controller added or replaced since the last one is used.
    // The tint goes on before the routine starts, as the routine only waits and restores.
    _crender = GetComponent<DeformableRenderController>();
    SetRenderColor(colorchange_color);
    (void)StartRoutineNamed("startchange");
}

// Arms the fallback timer before the first suspension, so Update is already counting while this
// waits. If colorchange_time is above kFlashReset, the timer restores white first: a setting of
// 0.8 would show the tint for about 0.5 seconds.
engine::Routine Live2D_Effect::startchange()
{
    _resetTime = kFlashReset;
    co_await engine::WaitForSeconds{colorchange_time};
    SetRenderColor(engine::Color::White());
}

void Live2D_Effect::SetRenderColor(const engine::Color& color)
{
    if (DeformableRenderController* controller = _crender.Get())
        controller->SetColor(color);
}

void Live2D_Effect::fxstart()
{
    if (engine::ParticleSystem* system = _fx.Get())
        system->Play();
}

void Live2D_Effect::fxstop()
{
    if (engine::ParticleSystem* system = _fx.Get())
        system->Stop();
}

void Live2D_Effect::fxclear()
{
    StopAndClear(_fx.Get());
}

// Finds a descendant by name and returns its particle system, or logs and returns null when either
// is missing. Only a successful lookup replaces _targetFx, so after a failure it still refers to
// the last system found.
engine::ParticleSystem* Live2D_Effect::FxOfChild(const std::string& name)
{
    engine::SceneObject* child = Owner()->FindDescendant(name);
    engine::ParticleSystem* system =
        child != nullptr ? child->GetComponent<engine::ParticleSystem>() : nullptr;
    if (system == nullptr)
    {
        QeLogger::LogWarning("[Live2D_Effect] no particle system \"" + name + "\" under " + Owner()->Name());
        return nullptr;
    }
    _targetFx = system;
    return system;
}

void Live2D_Effect::fxstart_target(std::string name)
{
    if (engine::ParticleSystem* system = FxOfChild(name))
        system->Play();
}

void Live2D_Effect::fxstop_target(std::string name)
{
    if (engine::ParticleSystem* system = FxOfChild(name))
        system->Stop();
}

// A failed lookup has already been logged and gives null, which StopAndClear ignores.
void Live2D_Effect::fxclear_target(std::string name)
{
    StopAndClear(FxOfChild(name));
}

void Live2D_Effect::fx_allclear()
{
    // The list is rebuilt on each call, so it holds the systems found by the latest fx_allclear
    // and no leftovers from an earlier one.
    _fxAll.clear();
    for (engine::ParticleSystem* system : Owner()->GetComponentsInChildren<engine::ParticleSystem>(true))
    {
        _fxAll.emplace_back(system);
        StopAndClear(system);
    }
}

// ---- Live2DPositionForTest ----

void Live2DPositionForTest::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.Float("x", x);
    (void)read.Float("y", y);
    (void)read.Float("scale", scale);
}

// ---- Live2DComponent ----

void Live2DComponent::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("target", _target);
}

// An empty name means the owner itself. A name that matches no descendant gives null and does not
// fall back to the owner, so a mistyped target cannot alter the wrong object.
engine::SceneObject* Live2DComponent::Target() const
{
    if (_target.empty())
        return Owner();
    return Owner()->FindDescendant(_target);
}

// Adds each component only where it is missing, so running it again on a prepared model creates no
// duplicates. With markLeftAlways the left eye is marked even if its parameter is not found, while
// the right eye is marked only when it exists.
void Live2DComponent::Prepare(engine::SceneObject& model, bool markLeftAlways)
{
    if (auto* controller = model.GetComponent<DeformableRenderController>())
        controller->SetSortingMode(engine::model2d::SortingMode::BackToFrontOrder);
    if (model.GetComponent<Live2D_Effect>() == nullptr)
        model.AddComponent<Live2D_Effect>();
    // The controller must exist before the marks below, which are made on it; the pointer
    // therefore takes the newly added one when the model had none.
    EyeBlinkController* blink = model.GetComponent<EyeBlinkController>();
    if (blink == nullptr)
        blink = model.AddComponent<EyeBlinkController>();
    if (model.GetComponent<engine::Animator>() == nullptr)
        model.AddComponent<engine::Animator>();
    if (markLeftAlways || model.Find(kEyeLeft) != nullptr)
        blink->MarkBlinkParameter(kEyeLeft);
    if (model.Find(kEyeRight) != nullptr)
        blink->MarkBlinkParameter(kEyeRight);
    model.SetLayerRecursively(kUILayer);
}

void Live2DComponent::Live2DCharacter()
{
    engine::SceneObject* model = Target();
    if (model == nullptr)
    {
        QeLogger::LogWarning("[Live2DComponent] no target model \"" + _target + "\" under " +
                             Owner()->Name());
        return;
    }
    Prepare(*model, true);
}

void Live2DComponent::SDCharacter()
{
    engine::SceneObject* model = Target();
    if (model == nullptr)
    {
        QeLogger::LogWarning("[Live2DComponent] no target model \"" + _target + "\" under " +
                             Owner()->Name());
        return;
    }
    // Shared set-up comes first, then the two additions only small avatars get. Passing false
    // makes the left eye depend on its parameter existing, just like the right.
    Prepare(*model, false);
    // The small avatar's animation belongs to the research room's rooms; it is added by name so
    // that this helper works before and after that kind exists.
    const std::vector<engine::Component*> components = model->Components();
    const bool hasAnimation = std::any_of(components.begin(), components.end(),
                                          [](const engine::Component* component)
                                          { return component->TypeName() == "SDCharacterAnimation"; });
    if (!hasAnimation)
    {
        // The factory hands over ownership and the move passes it on to the model. A null result
        // is only logged, and the position component below is still added.
        if (std::unique_ptr<engine::Component> animation =
                engine::ComponentFactory::Create("SDCharacterAnimation"))
            model->AddComponent(std::move(animation));
        else
            QeLogger::LogWarning("[Live2DComponent.SDCharacter] SDCharacterAnimation is not registered: " +
                                 model->Name() + " gets no small-avatar animation");
    }
    // The height is written only to a newly added component, so a position already set by hand on
    // the model survives another run.
    if (model->GetComponent<Live2DPositionForTest>() == nullptr)
        model->AddComponent<Live2DPositionForTest>()->y = kSDCharacterY;
}

// ---- Live2DPopup ----

void Live2DPopup::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("scrollView", _scrollViewPath);
    (void)read.String("skinRenderer", _skinRendererPath);
}

const engine::NamedCallTable* Live2DPopup::NamedCalls() const
{
    static const engine::NamedCallTable table{{
        engine::NamedCall("Open", &Live2DPopup::Open),
        engine::NamedCall("Close", &Live2DPopup::Close),
        engine::NamedCall("Reverse", &Live2DPopup::Reverse),
        engine::NamedCall("Play_Idle", &Live2DPopup::Play_Idle),
        engine::NamedCall("Play_Touch", &Live2DPopup::Play_Touch),
        engine::NamedCall("Play_Surprise", &Live2DPopup::Play_Surprise),
        engine::NamedCall("Play_Success", &Live2DPopup::Play_Success),
        engine::NamedCall("Play_Failed", &Live2DPopup::Play_Failed),
        engine::NamedCall("Play_Attack", &Live2DPopup::Play_Attack),
        engine::NamedCall("Play_Damaged", &Live2DPopup::Play_Damaged),
        engine::NamedCall("Play_Rest", &Live2DPopup::Play_Rest),
        engine::NamedCall("Play_Victory", &Live2DPopup::Play_Victory),
    }};
    return &table;
}

// Copies the two paths only. The Refs name objects under the source popup, so the copy starts with
// them empty and closed.
std::unique_ptr<engine::Component> Live2DPopup::Clone() const
{
    auto copy = std::make_unique<Live2DPopup>();
    copy->_scrollViewPath = _scrollViewPath;
    copy->_skinRendererPath = _skinRendererPath;
    return copy;
}

void Live2DPopup::Awake()
{
    if (engine::SceneObject* list = Owner()->Find(_scrollViewPath))
        _scrollView = list->GetComponent<engine::ui::UIScrollView>();
    // An empty path, or one that leads nowhere, falls back to searching the popup's own hierarchy.
    // A path that finds an object without a SkinRenderer does not: the Ref then stays empty and
    // Play logs.
    engine::SceneObject* rendererObject =
        _skinRendererPath.empty() ? nullptr : Owner()->Find(_skinRendererPath);
    _skinRenderer = rendererObject != nullptr ? rendererObject->GetComponent<SkinRenderer>()
                                              : Owner()->GetComponentInChildren<SkinRenderer>(true);
}

// Each Ref is looked up only while it is empty, so repeated opens cost nothing once all are found,
// and an object that was missing earlier gets another try.
void Live2DPopup::Init()
{
    if (!_popupPanel)
        _popupPanel = Owner()->Find("PopupPanel");
    if (!_reverseButton)
        _reverseButton = Owner()->Find("Reverse");
    if (!_popupFrame)
        _popupFrame = Owner()->Find("PopupPanel/Frame");
    if (!_contentWidget)
        if (engine::SceneObject* list = Owner()->Find(_scrollViewPath))
            _contentWidget = list->Find("WrapContent");
}

// Init comes before Reset, which reads the Refs it fills. Since Reset runs on every open, a popup
// closed on the mirrored side opens again on the default one.
void Live2DPopup::Open()
{
    Init();
    Reset();
    Owner()->SetActive(true);
    isOpen = true;
    if (engine::ui::UIScrollView* list = _scrollView.Get())
        list->ResetPosition();
    // The flag is static, so it holds for every SkinRenderer and not just the popup's own. Close
    // must run to release it; hiding the object by other means would leave it set.
    SkinRenderer::clickCallbackBlock = true;
}

void Live2DPopup::Close()
{
    Owner()->SetActive(false);
    isOpen = false;
    SkinRenderer::clickCallbackBlock = false;
}

void Live2DPopup::Reset()
{
    QeUIScene* room = QeUIManager::Instance().p_researchRoom<QeUIScene>();
    // The panel supplies the screen edges. It is searched under the research room and not under
    // the popup, so without that room there is nothing to measure against.
    const engine::ui::UIRect* panel =
        room != nullptr ? room->Owner()->GetComponentInChildren<engine::ui::UIRect>(true) : nullptr;
    engine::SceneObject* popupPanel = _popupPanel.Get();
    if (panel == nullptr || popupPanel == nullptr)
    {
        QeLogger::LogWarning(
            "[Live2DPopup.Reset] no research room panel to place the popup by: it stays where it is");
        return;
    }
    // World corners: bottom-left, top-left, top-right, bottom-right.
    const std::array<engine::Vector3, 4> corners = panel->WorldCorners();
    // Corner 2 is the top-right one, converted from world space into the popup panel's local
    // space, where the offsets below are applied. With a local x of 640 and a cutout, right.x
    // becomes 540.
    engine::Vector3 right = popupPanel->InverseTransformPoint(corners[2]);
    if (QeUserConfig::Instance().GetDisplayCutout())
        right.x -= kCutoutShift;
    if (engine::SceneObject* frame = _popupFrame.Get())
    {
        frame->SetLocalPosition(right);
        frame->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (engine::SceneObject* content = _contentWidget.Get())
    {
        const engine::ui::UIWidget* widget = content->GetComponent<engine::ui::UIWidget>();
        // Integer halving, so an odd width loses half a unit: 301 gives 150. With right.x at 540
        // the content is then placed at x 390. Without a widget it sits exactly at right.x.
        const int halfWidth = widget != nullptr ? widget->Width() / 2 : 0;
        content->SetLocalPosition(
            {right.x - static_cast<float>(halfWidth), 0.0f, content->LocalPosition().z});
    }
    if (engine::SceneObject* reverse = _reverseButton.Get())
    {
        // The cutout shift is not applied on this side: the button takes the x of the bottom-left
        // corner as it is, with y at 0.
        const engine::Vector3 left = popupPanel->InverseTransformPoint(corners[0]);
        reverse->SetLocalPosition({left.x, 0.0f, reverse->LocalPosition().z});
        // Setting the scale back to 1 undoes the mirroring a previous Reverse left on the button,
        // as is done for the frame above.
        reverse->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

// Mirrors the layout by negating each x, so a frame at 540 with scale 1 goes to -540 with scale
// -1, and a second call brings it back. It works from the current positions, so Reset has to have
// placed them first.
void Live2DPopup::Reverse()
{
    if (engine::SceneObject* frame = _popupFrame.Get())
    {
        const engine::Vector3 at = frame->LocalPosition();
        frame->SetLocalPosition({-at.x, at.y, at.z});
        frame->SetLocalScale({-frame->LocalScale().x, 1.0f, 1.0f});
    }
    if (engine::SceneObject* content = _contentWidget.Get())
    {
        const engine::Vector3 at = content->LocalPosition();
        // Only the position is mirrored here. The content's own scale is not changed, unlike that
        // of the frame and the button.
        content->SetLocalPosition({-at.x, at.y, at.z});
    }
    if (engine::SceneObject* reverse = _reverseButton.Get())
    {
        const engine::Vector3 at = reverse->LocalPosition();
        reverse->SetLocalPosition({-at.x, at.y, at.z});
        reverse->SetLocalScale({-reverse->LocalScale().x, reverse->LocalScale().y, reverse->LocalScale().z});
    }
}

// Every motion method ends here. Without a renderer the request is logged with the state's name
// and dropped, not kept for later.
void Live2DPopup::Play(const char* state)
{
    if (SkinRenderer* renderer = _skinRenderer.Get())
        renderer->PlayMotion(state, 0.0f);
    else
        QeLogger::LogWarning(std::string("[Live2DPopup] no skin renderer to play ") + state);
}

void Live2DPopup::Play_Idle()
{
    Play(SkinRenderer::ANIMATION_STATE_IDLE);
}
void Live2DPopup::Play_Touch()
{
    Play(SkinRenderer::ANIMATION_STATE_TOUCH);
}
void Live2DPopup::Play_Surprise()
{
    Play(SkinRenderer::ANIMATION_STATE_SURPRISE);
}
void Live2DPopup::Play_Success()
{
    Play(SkinRenderer::ANIMATION_STATE_SUCCESS);
}
void Live2DPopup::Play_Failed()
{
    Play(SkinRenderer::ANIMATION_STATE_FAILED);
}
void Live2DPopup::Play_Attack()
{
    Play(SkinRenderer::ANIMATION_STATE_MY_ATTACK);
}
void Live2DPopup::Play_Damaged()
{
    Play(SkinRenderer::ANIMATION_STATE_HIT);
}
void Live2DPopup::Play_Rest()
{
    Play(SkinRenderer::ANIMATION_STATE_REST);
}
void Live2DPopup::Play_Victory()
{
    Play(SkinRenderer::ANIMATION_STATE_VICTORY);
}

// ---- Live2D_Title_Resize ----

Live2D_Title_Resize::Framing Live2D_Title_Resize::FramingFor(int width, int height, float parentY)
{
    // Starts with offset 0 and scale 2.7, which is also the answer for a width of zero or less,
    // where the ratio could not be computed, and for any ratio up to 0.6.
    Framing framing;
    if (width <= 0)
        return framing;
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    if (ratio > 0.6f)
    {
        // For 1000 by 750 and parentY 0 the ratio is 0.75: sum is -75 + 200 = 125, the offset 125
        // - 51.25 = 73.75, and the scale 0.75 / 0.56 * 2.7, about 3.62.
        const float sum = ratio * -100.0f + 200.0f + parentY;
        framing.offset = sum + sum * -0.41f;
        framing.scale = ratio / 0.56f * kBaseScale;
    }
    return framing;
}

void Live2D_Title_Resize::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("parent", _parentPath);
    (void)read.String("rigged", _riggedName);
}

std::unique_ptr<engine::Component> Live2D_Title_Resize::Clone() const
{
    auto copy = std::make_unique<Live2D_Title_Resize>();
    copy->_parentPath = _parentPath;
    copy->_riggedName = _riggedName;
    return copy;
}

void Live2D_Title_Resize::Awake()
{
    _rigged = Owner()->Find(_riggedName);
    engine::SceneObject* above = Owner()->Parent();
    // With no path the reference is the direct parent; otherwise the path is searched from that
    // parent. If nothing is found the Ref is empty and Update takes 0 as the reference's y.
    _parent = _parentPath.empty() || above == nullptr ? above : above->Find(_parentPath);
}

void Live2D_Title_Resize::Update()
{
    const std::shared_ptr<engine::IDevice> device = engine::Services::Device();
    if (device == nullptr)
        return;
    const int width = device->ScreenWidth();
    const int height = device->ScreenHeight();
    // The remembered size starts at 0 by 0, so the first real screen size always passes and sets
    // the framing. After that the work is done only on a size change; moving the reference alone
    // does not trigger it.
    if (width == pre_width && height == pre_height)
        return;
    pre_width = width;
    pre_height = height;
    const engine::SceneObject* parent = _parent.Get();
    const Framing framing = FramingFor(width, height, parent != nullptr ? parent->LocalPosition().y : 0.0f);
    // The offset moves this object, while the scale goes to the model below it. The offset is
    // therefore applied even when no model was found.
    Owner()->SetLocalPosition({0.0f, framing.offset, 0.0f});
    if (engine::SceneObject* model = _rigged.Get())
        model->SetLocalScale({framing.scale, framing.scale, 1.0f});
}

void Live2D_Title_Resize::OnDestroy()
{
    // The model may already be gone when this runs, in which case the Ref is empty and there is
    // nothing to release.
    if (engine::SceneObject* model = _rigged.Get())
        for (auto* mask : model->GetComponentsInChildren<engine::model2d::DeformableMaskController>(true))
            mask->ReleaseRenderTexture();
}

// ---- Live2D_VertexPosition ----

void Live2D_VertexPosition::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.Int("vertex", vertex_num);
}

std::unique_ptr<engine::Component> Live2D_VertexPosition::Clone() const
{
    auto copy = std::make_unique<Live2D_VertexPosition>();
    copy->vertex_num = vertex_num;
    return copy;
}

void Live2D_VertexPosition::Start()
{
    _draw = engine::model2d::FindDrawable(*Owner(), "Drawables/eyefx");
    _obj = Owner()->Find("Eye_FX");
}

// Runs every frame because the mesh deforms and its vertices move. The position is copied as a
// local one, so it fits only while Eye_FX and the drawable share the same local space.
void Live2D_VertexPosition::Update()
{
    DeformableDrawable* draw = _draw.Get();
    engine::SceneObject* obj = _obj.Get();
    if (draw == nullptr || obj == nullptr)
        return;
    // Bound as a reference to avoid copying the whole vertex list each frame. It is used within
    // this call only and fetched anew on the next.
    const std::vector<engine::Vector3>& vertices = draw->VertexPositions();
    // A vertex the mesh does not have (a model changed under its set-up) leaves the effect where
    // it is rather than reading past the mesh.
    if (vertex_num < 0 || static_cast<size_t>(vertex_num) >= vertices.size())
        return;
    obj->SetLocalPosition(vertices[static_cast<size_t>(vertex_num)]);
}
