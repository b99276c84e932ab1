/*
 * Plays the intro's jobs with objects built from templates. Each constructor creates its object
 * under the manager's own object, Start fills or animates it, Update reports when the job is over,
 * and Release destroys it. A template that fails to load is only logged at construction; the
 * ScenarioError comes from a Start that needs the object. Objects and widgets are held through Ref
 * and looked up again at each use, because they can disappear between calls. IntroMethodTable
 * lists the factories for these methods.
 */
#include "scenario/methods/IntroMethods.h"

#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Color.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "resources/QeResourceManager.h"
#include "scenario/JobContext.h"
#include "scenario/ScenarioManager.h"
#include "scenario/ui/NicknameCreationWidget.h"
#include "ui/kit/EffectControl.h"

#include <array>
#include <cmath>

namespace Scenario::ScenarioMethods::Intro
{

namespace
{

// The object of a class, made from its template under the manager with scale 1 and the given
// name; null (logged) when the template does not load.
engine::SceneObject* MakeFromTemplate(ScenarioManager& manager, const char* templateName,
                                      const char* objectName)
{
    const auto made = QeResourceManager::Instance().LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
    if (made == nullptr)
    {
        QeLogger::LogError("[ScenarioMethods.Intro] no template {0}", templateName);
        return nullptr;
    }
    // Parented to the manager's object, so whatever moves that object, as
    // SupporterCharacter::Update does, moves this one too.
    engine::SceneObject* object = made->Instantiate(manager.Owner());
    object->SetName(objectName);
    object->SetLocalScale({1.0f, 1.0f, 1.0f});
    return object;
}

// Finds a component on the object itself when the path is empty, or else on the child at that
// path. A null object returns quietly, since MakeFromTemplate has already logged the failure; a
// missing child or component is logged here.
template <class T> T* ComponentAt(engine::SceneObject* object, const char* path)
{
    if (object == nullptr)
        return nullptr;
    engine::SceneObject* at = path[0] == '\0' ? object : object->Find(path);
    T* found = at != nullptr ? at->GetComponent<T>() : nullptr;
    if (found == nullptr)
        QeLogger::LogError("[ScenarioMethods.Intro] {0} lacks its widget at \"{1}\"", object->Name(), path);
    return found;
}

// Get gives null when the object is already gone, so only a living one is destroyed. The reference
// is reset either way, and a second call does nothing.
void DestroyObject(engine::Ref<engine::SceneObject>& object)
{
    if (engine::SceneObject* alive = object.Get())
        engine::Destroy(alive);
    object.Reset();
}

} // namespace

// ---- createNickname ----

CreateNickname::CreateNickname(ScenarioManager& manager) : ScenarioMethod(manager)
{
    if (widgetObject.Get() != nullptr)
        return;
    engine::SceneObject* object = MakeFromTemplate(manager, kTemplate, "CreateNicknameUI");
    widgetObject = engine::Ref<engine::SceneObject>(object);
    createNicknameUI =
        engine::Ref<ScenarioUI::CreateNicknameUI>(ComponentAt<ScenarioUI::CreateNicknameUI>(object, ""));
    if (ScenarioUI::CreateNicknameUI* widget = createNicknameUI.Get())
        widget->SetTutorialFlag();
}

// A player who already has a nickname skips the job, and then a missing widget does not matter.
// Otherwise the widget is required, and its absence throws before the event is logged.
void CreateNickname::Start(JobContext&)
{
    const auto& user = QePlayerInfo::Instance().p_user();
    if (user != nullptr && !user->nickname.empty())
    {
        // Makes the first Update finish the job without looking at the widget.
        isSkip = true;
        return;
    }
    ScenarioUI::CreateNicknameUI* widget = createNicknameUI.Get();
    if (widget == nullptr)
        throw ScenarioError("no nickname widget \"CreateNicknameUI\" under the scenario manager");
    EventLogger::Instance().LogNickNameEnter();
    widget->OnClickShowNickNamePopUp();
}

bool CreateNickname::Update(JobContext&)
{
    if (isSkip)
        return true;
    ScenarioUI::CreateNicknameUI* widget = createNicknameUI.Get();
    // A widget that is gone can no longer set nicknameFinish, so the job ends here; waiting on
    // would hold it open for good.
    if (widget == nullptr)
    {
        QeLogger::LogWarning("[ScenarioMethods.Intro.CreateNickname] the nickname widget is gone");
        return true;
    }
    if (!widget->nicknameFinish)
        return false;
    // The flag is used up here, so a later job on the same widget does not end on an old answer.
    widget->nicknameFinish = false;
    return true;
}

void CreateNickname::Release()
{
    DestroyObject(widgetObject);
    createNicknameUI.Reset();
}

// ---- effectText ----

EffectText::EffectText(ScenarioManager& manager) : ScenarioMethod(manager)
{
    if (labelObject.Get() != nullptr)
        return;
    engine::SceneObject* object = MakeFromTemplate(manager, kTemplate, "EffectLabel");
    labelObject = engine::Ref<engine::SceneObject>(object);
    effectLabel = engine::Ref<engine::ui::UILabel>(ComponentAt<engine::ui::UILabel>(object, ""));
    // The shadow is a child of the label object, so DestroyObject on the parent is enough and
    // Release only has to drop this reference.
    shadowLabel = engine::Ref<engine::ui::UILabel>(ComponentAt<engine::ui::UILabel>(object, "ShadowLabel"));
}

// Fades the text in over "ms", holds it for "delay" and fades it out. With ms 1000 and delay 500
// the fade-in ends after 1.0 s, the fade-out runs from 1.5 s to 2.5 s, and endTime is now + 2 *
// 1.0 + 0.5, which is also 2.5 s.
void EffectText::Start(JobContext& context)
{
    duration = context.GetValue<float>("ms") / 1000.0;
    delay = context.GetValue<float>("delay") / 1000.0;
    text = context.GetValue<std::string>("text");
    engine::ui::UILabel* effect = effectLabel.Get();
    engine::ui::UILabel* shadow = shadowLabel.Get();
    if (effect == nullptr || shadow == nullptr)
        throw ScenarioError("no effect labels \"EffectLabel\" under the scenario manager");
    // Looked up once, so that the label and its shadow show the same text.
    const std::string shown = LocalizationDB::Dynamic(text);
    effect->SetText(shown);
    shadow->SetText(shown);

    engine::TweenAlpha* tween =
        EffectControl::Play_Alpha(effect->Owner(), static_cast<float>(duration), 1.0f);
    if (tween != nullptr)
    {
        // Set explicitly, so that a hold left on the tween by an earlier fade-out cannot put off
        // this fade-in.
        tween->SetDelay(0.0);
        // The callback captures a Ref and a copy of the delay, not this, because it may run after
        // the method or the label object is gone.
        const engine::Ref<engine::SceneObject> object(effect->Owner());
        const double hold = delay;
        // Replaces itself before fading out, so that the fade-out's own end runs nothing.
        tween->SetOnFinished({engine::TweenFinish::Call(
            [object, hold]
            {
                engine::SceneObject* alive = object.Get();
                if (alive == nullptr)
                    return;
                if (auto* running = alive->GetComponent<engine::TweenAlpha>())
                    running->ClearOnFinished();
                // The fade-out lasts a fixed 1 second whatever "ms" says; only the hold before it
                // comes from the job.
                if (engine::TweenAlpha* out = EffectControl::Play_Alpha(alive, 1.0f, 0.0f))
                    out->SetDelay(hold);
            })});
    }
    const double now = engine::Time::GameTime();
    endTime = now + 2.0 * duration + delay;
    EffectStartTime = now;
    // Update leaves the shadow alone during this frame, so its animation begins one frame after
    // Start.
    startFrame = engine::Time::FrameCount();
}

bool EffectText::Update(JobContext&)
{
    engine::ui::UILabel* shadow = shadowLabel.Get();
    if (engine::Time::GameTime() >= endTime)
    {
        // Puts the shadow's animation back to its starting values, so that another Start on this
        // method begins from them. The shadow stays at an alpha of 200/255, about 0.78.
        fSize = 1.0f;
        bAlpha = 200;
        if (shadow != nullptr)
        {
            shadow->Owner()->SetLocalScale({1.0f, 1.0f, 1.0f});
            shadow->SetColor(engine::Color(1.0f, 1.0f, 1.0f, static_cast<float>(bAlpha) / 255.0f));
        }
        return true;
    }
    // Once bAlpha has run down to 0 the shadow is no longer changed, but the job still waits for
    // endTime.
    if (engine::Time::FrameCount() == startFrame || bAlpha <= 0 || shadow == nullptr)
        return false;
    shadow->SetColor(engine::Color(1.0f, 1.0f, 1.0f, static_cast<float>(bAlpha) / 255.0f));
    shadow->Owner()->SetLocalScale({fSize, fSize, 1.0f});
    // The shadow grows and fades by a step per Update, not per second. Starting at 1.0 it is drawn
    // at 1.0, then 1.02, and ten updates bring fSize to 1.2.
    fSize += 0.02f;
    bAlpha -= bChange;
    return false;
}

void EffectText::Release()
{
    DestroyObject(labelObject);
    effectLabel.Reset();
    shadowLabel.Reset();
}

// ---- miniMap ----

MiniMap::MiniMap(ScenarioManager& manager) : ScenarioMethod(manager)
{
    if (mapObject.Get() != nullptr)
        return;
    engine::SceneObject* object = MakeFromTemplate(manager, kTemplate, "MiniMap");
    mapObject = engine::Ref<engine::SceneObject>(object);
    miniMapUI = engine::Ref<engine::ui::UIPanel>(ComponentAt<engine::ui::UIPanel>(object, ""));
    // Of the four methods here only this one also registers its object with the manager.
    manager.AddManaged(object);
}

// Fades the panel to the alpha in "a" over "ms", and the job lasts just as long: with ms 2000,
// Update returns true from 2.0 s on.
void MiniMap::Start(JobContext& context)
{
    duration = context.GetValue<float>("ms") / 1000.0;
    endTime = engine::Time::GameTime() + duration;
    engine::ui::UIPanel* panel = miniMapUI.Get();
    if (panel == nullptr)
        throw ScenarioError("no mini-map panel \"MiniMap\" under the scenario manager");
    EffectControl::Play_Alpha(panel->Owner(), static_cast<float>(duration), context.GetValue<float>("a"));
}

bool MiniMap::Update(JobContext&)
{
    return engine::Time::GameTime() >= endTime;
}

void MiniMap::Release()
{
    if (engine::SceneObject* object = mapObject.Get())
        EffectControl::Play_Alpha(object, 0.1f, 0.0f);
    DestroyObject(mapObject);
    miniMapUI.Reset();
}

// ---- supporterCharacter ----

SupporterCharacter::SupporterCharacter(ScenarioManager& manager) : ScenarioMethod(manager)
{
    if (panelObject.Get() != nullptr)
        return;
    engine::SceneObject* object = MakeFromTemplate(manager, kTemplate, "SupporterCharacter");
    panelObject = engine::Ref<engine::SceneObject>(object);
    if (object != nullptr)
    {
        (void)ComponentAt<engine::ui::UIPanel>(object, "");
        // The same spot as the "F" target in Start, so a first move to "A" slides the panel left
        // from x 1000 to x 350.
        object->SetLocalPosition({1000.0f, -50.0f, 0.0f});
    }
}

void SupporterCharacter::Start(JobContext& context)
{
    // One duration drives the slide, the fade and endTime, so all three end together.
    const double duration = context.GetValue<float>("ms") / 1000.0;
    startTime = context.GetValue<float>("startTime");
    fq = context.GetValue<float>("fq");
    speed = context.GetValue<float>("speed");
    level = context.GetValue<int32_t>("level");
    endTime = engine::Time::GameTime() + duration;
    engine::SceneObject* panel = panelObject.Get();
    if (panel == nullptr)
        throw ScenarioError("no supporter panel \"SupporterCharacter\" under the scenario manager");
    const std::string position = context.GetValue<std::string>("position");
    // The target for any position text other than "A" and "F"; such a text is not reported.
    engine::Vector3 target{0.0f, 0.0f, 0.0f};
    if (position == "A")
        target = {350.0f, -50.0f, 0.0f};
    else if (position == "F")
        target = {1000.0f, -50.0f, 0.0f};
    engine::TweenPosition::Begin(*panel, duration, target);
    EffectControl::Play_Alpha(panel, static_cast<float>(duration), context.GetValue<float>("a"));
}

bool SupporterCharacter::Update(JobContext&)
{
    const double now = engine::Time::GameTime();
    if (now >= endTime)
        return true;
    // The layer keeps its last offset: nothing puts it back at the end.
    const double t = now - startTime;
    // A damped sine wave: fq sets how fast it swings, 10 * level is the largest swing, and that
    // swing halves every 1 / speed seconds. With level 2 and speed 1 the limit is 20 units at t =
    // 0, 10 at t = 1 and 5 at t = 2.
    const double offset = std::sin(t * fq) * std::pow(0.5, t * speed) * 10.0 * level;
    // Moves the manager's own object and not just the panel, so everything placed under it shakes
    // too. x and z are set to 0 each time.
    Manager().Owner()->SetLocalPosition({0.0f, static_cast<float>(offset), 0.0f});
    return false;
}

void SupporterCharacter::Release()
{
    DestroyObject(panelObject);
}

} // namespace Scenario::ScenarioMethods::Intro

namespace Scenario
{

std::span<const MethodFactory> IntroMethodTable()
{
    using namespace ScenarioMethods::Intro;
    // Static, because the returned span only points at the array and would dangle if it were an
    // ordinary local. A new intro method must be added here to be part of the table.
    static constexpr std::array kTable{
        &MakeMethod<CreateNickname>,
        &MakeMethod<EffectText>,
        &MakeMethod<MiniMap>,
        &MakeMethod<SupporterCharacter>,
    };
    return kTable;
}

} // namespace Scenario
