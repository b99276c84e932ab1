/*
 * Drives the two stacked full-screen pictures behind the observer's screens. The event manager's
 * OnUpdate runs UpdateBackground, which compares the watched player's area and the map's night
 * flag with the remembered ones and starts a fade or a blend. The fade comes back through the
 * static OnChange to ChangeBackground, which swaps textures and music. Each frame Update carries
 * the pictures' alpha over to their materials, so the animators need only touch the pictures.
 */
#include "observer/WatchingBackground.h"

#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/UITexture.h"
#include "match/hud/HudChildren.h"
#include "observer/screens/WatchingFrame.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"

namespace
{
constexpr const char* kMainColor = "_MainColor";

// A missing material or property reads as 0, the same as fully transparent.
float AlphaOf(const engine::Material* material)
{
    if (material == nullptr || !material->HasProperty(kMainColor))
        return 0.0f;
    return material->GetColor(kMainColor).a;
}

// Writes white with the given alpha, so whatever tint the material had in this property is
// replaced.
void SetAlpha(engine::Material* material, float alpha)
{
    if (material == nullptr || !material->HasProperty(kMainColor))
        return;
    material->SetColor(kMainColor, engine::Color(1.0f, 1.0f, 1.0f, alpha));
}
} // namespace

// Ties the name "Change" to the method so that an animation can call it by name. The table is
// built once, shared by all instances, and chained to the Component table so that inherited names
// are still found.
const engine::NamedCallTable* SpectatorBackgroundAnimation::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall("Change", &SpectatorBackgroundAnimation::Change)}, Component::NamedCalls()};
    return &table;
}

// ---- BackgroundMaterial ----

void Spectator_Background::BackgroundMaterial::SetFloat(std::string_view name, float value)
{
    for (engine::Material* material : {_noon, _night})
        if (material != nullptr && material->HasProperty(name))
            material->SetFloat(std::string(name), value);
}

float Spectator_Background::BackgroundMaterial::GetFloat(bool night, std::string_view name) const
{
    // Unlike SetFloat, this asks the material without checking HasProperty first; only a null
    // material gives the 0 here.
    const engine::Material* material = night ? _night : _noon;
    return material != nullptr ? material->GetFloat(name) : 0.0f;
}

float Spectator_Background::BackgroundMaterial::GetNoonAlpha() const
{
    return AlphaOf(_noon);
}

float Spectator_Background::BackgroundMaterial::GetNightAlpha() const
{
    return AlphaOf(_night);
}

void Spectator_Background::BackgroundMaterial::SetNoonAplpha(float alpha)
{
    SetAlpha(_noon, alpha);
}

void Spectator_Background::BackgroundMaterial::SetNightAplpha(float alpha)
{
    SetAlpha(_night, alpha);
}

// ---- Spectator_Background ----

void Spectator_Background::_Awake()
{
    const hud_children::Binder parts(*this, "Spectator_Background");
    backgroundImage = parts.Get<engine::ui::UITexture>("BG");
    backgroundNightImage = parts.Get<engine::ui::UITexture>("BG_Night");
    fade = parts.Get<engine::Animator>("Fade");
    timeAnimator = parts.Get<engine::Animator>("Time");
    if (SpectateEventManager* events = Spectator::Events())
    {
        // Both callbacks hold a Ref and test it on each call instead of capturing `this`, since
        // either can be called from outside this object's own methods.
        engine::Ref<Spectator_Background> self(this);
        _update = events->OnUpdate.Subscribe(
            [self]
            {
                if (Spectator_Background* background = self.Get())
                    background->UpdateBackground();
            });
        SpectatorBackgroundAnimation::OnChange = [self]
        {
            if (Spectator_Background* background = self.Get())
                background->ChangeBackground();
        };
        IsNight = Spectator::Context()->MapInformation().Night();
    }
    default_bg = QeResourceManager::Instance().LoadTexture2D("S1", true);
    engine::ui::UITexture* day = backgroundImage.Get();
    engine::ui::UITexture* night = backgroundNightImage.Get();
    // Either pointer may be null when its child is absent; the wrapper's methods check for that.
    material = std::make_unique<BackgroundMaterial>(day != nullptr ? &day->MaterialInstance() : nullptr,
                                                    night != nullptr ? &night->MaterialInstance() : nullptr);
    // The pictures' colour alpha is what the day-night blend animates; the materials follow it.
    for (engine::Material* m : {day != nullptr ? &day->MaterialInstance() : nullptr,
                                night != nullptr ? &night->MaterialInstance() : nullptr})
        if (m != nullptr && !m->HasProperty(kMainColor))
            m->SetColor(kMainColor, engine::Color::White());
    // Has to follow the creation of `material`, without which ResetSearchMode returns at once.
    ResetSearchMode();
}

void Spectator_Background::_OnDestroy()
{
    // Replacing the subscription with an empty one lets go of the update handler; clearing the
    // static handler turns a late "Change" call into a no-op.
    _update = engine::Subscription();
    SpectatorBackgroundAnimation::OnChange = nullptr;
}

void Spectator_Background::PlayBgm(int32_t fieldType) const
{
    QeSoundManager::Instance().PlayBgm(fieldType);
}

void Spectator_Background::ShowDefault()
{
    for (engine::ui::UITexture* picture : {backgroundImage.Get(), backgroundNightImage.Get()})
        if (picture != nullptr)
            picture->SetMainTexture(default_bg);
    PlayBgm(kCamp);
}

void Spectator_Background::UpdateBackground()
{
    const SpectateCommonUI* frame = SpectateCommonUI::Instance();
    if (frame == nullptr || frame->State() != CurrentPanelState::DETAIL)
    {
        // Zeroing both values makes the next one-player view count as a new player. With player 7
        // in area 5, the return finds 5 != 0 and 7 != 0, so the pictures change at once without
        // "FadeIO".
        currentFieldType = 0;
        targetUserNum = 0;
        ShowDefault();
        return;
    }
    SpectatorContext* context = Spectator::Context();
    const SpectatorPlayer* watched = context != nullptr ? context->current() : nullptr;
    if (watched != nullptr && watched->info.currentFieldType != currentFieldType)
    {
        if (engine::Animator* cover = fade.Get())
            cover->Play("Wait");
        // Stored before either path below, because ChangeBackground looks up this value, whether
        // it is called here or later by the fade.
        currentFieldType = watched->info.currentFieldType;
        if (watched->info.userNum != targetUserNum)
        {
            targetUserNum = watched->info.userNum;
            ChangeBackground();
            // The day-night check can be skipped: ChangeBackground takes over the night flag
            // itself and sets the night picture's alpha outright, without a blend.
            return;
        }
        if (engine::Animator* cover = fade.Get())
            cover->Play("FadeIO");
    }
    if (context != nullptr && IsNight != context->MapInformation().Night())
    {
        // Updated before the animation starts, so the next update sees no difference and does not
        // start the blend again.
        IsNight = context->MapInformation().Night();
        if (engine::Animator* blend = timeAnimator.Get())
            blend->Play(IsNight ? "Change_Night" : "Change_Day");
    }
}

void Spectator_Background::ChangeBackground()
{
    // An area without a table row falls back to the default picture and the kCamp music, and
    // leaves IsNight as it was.
    const FieldTypeData* row = GameDB::TableOf(GameDB::fieldType).Find(currentFieldType);
    if (row == nullptr)
    {
        ShowDefault();
        return;
    }
    if (SpectatorContext* context = Spectator::Context();
        context != nullptr && IsNight != context->MapInformation().Night())
        IsNight = context->MapInformation().Night();
    if (engine::ui::UITexture* day = backgroundImage.Get())
        day->SetMainTexture(row->Background());
    if (engine::ui::UITexture* night = backgroundNightImage.Get())
    {
        night->SetMainTexture(row->NightBackground());
        // The night picture lies on top, so alpha 1 covers the day picture and 0 reveals it.
        night->SetColor(engine::Color(1.0f, 1.0f, 1.0f, IsNight ? 1.0f : 0.0f));
    }
    PlayBgm(currentFieldType);
}

// Writes to a material only when the alphas differ. If the blend has brought the night picture to
// 0.4 while its material still holds 0.3, the material gets 0.4 and is then left alone until the
// picture changes again.
void Spectator_Background::Update()
{
    if (material == nullptr)
        return;
    if (const engine::ui::UITexture* day = backgroundImage.Get();
        day != nullptr && material->GetNoonAlpha() != day->GetColor().a)
        material->SetNoonAplpha(day->GetColor().a);
    if (const engine::ui::UITexture* night = backgroundNightImage.Get();
        night != nullptr && material->GetNightAlpha() != night->GetColor().a)
        material->SetNightAplpha(night->GetColor().a);
}

// Counts every call, even when the pictures are grey already. The grey stays on the pictures:
// Update passes on only their alpha.
void Spectator_Background::SetColorDark()
{
    ++_darkCount;
    for (engine::ui::UITexture* picture : {backgroundImage.Get(), backgroundNightImage.Get()})
        if (picture != nullptr)
            picture->SetColor(engine::Color::Grey());
}

// Puts the search properties of both materials at their starting values; only `_Duration1` (0.3)
// and `_UVCorrection` (0.2) start above zero.
void Spectator_Background::ResetSearchMode()
{
    if (material == nullptr)
        return;
    material->SetFloat("_Duration1", Start_Duration);
    material->SetFloat("_BlendTime", 0.0f);
    material->SetFloat("_Duration2", 0.0f);
    material->SetFloat("_MovingTime", 0.0f);
    material->SetFloat("_UVCorrection", 0.2f);
}

void Spectator_Background::Search(float) {}

void Spectator_Background::CancelSearch() {}
