/*
 * Runs one timed action at a time. ShowUI or ShowPotentialUI stores the kind and the times,
 * StartDisplay picks the picture and sets isStart, and Update then moves progressTick towards
 * needTime frame by frame. When the time is up Update runs the callback and OnEnd; an early end
 * comes through Close. OnEventEndRest is the one place that returns the shared state to NONE, and
 * it and Close call each other, relying on isOpen and castingType to stop the loop. _generation
 * changes at each start and end, which lets Update notice that a callback has replaced or ended
 * its action.
 */
#include "match/hud/CastingUI.h"

#include "core/QeLogger.h"
#include "data/lookups/MatchEnumLookups.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Rest.h"
#include "match/presentation/EffectManager.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/state/QePlayerInfo.h"

#include <algorithm>
#include <cmath>

namespace
{

// Gives an empty Ref when the owner, the child or the component is missing, which is why the
// widgets are tested before each use.
template <class T> engine::Ref<T> BindChild(engine::SceneObject* owner, const char* path)
{
    engine::SceneObject* child = owner != nullptr ? owner->Find(path) : nullptr;
    return engine::Ref<T>(child != nullptr ? child->GetComponent<T>() : nullptr);
}

// The kinds the server runs and "suspendRest" ends.
bool IsRestKind(CastingType type)
{
    return type == CastingType::BANDAGE || type == CastingType::HP_CURE || type == CastingType::ST_CURE;
}

void StopRestEffect()
{
    if (EffectManager* effects = EffectManager::Instance())
        effects->StopRestEffect();
}

// NaN fails the first comparison and infinity fails isfinite, so both end up as 0. An infinite
// needTime could never be reached by progressTick, and the action would not end by itself.
float CheckedDuration(float duration, const char* where)
{
    if (duration >= 0.0f && std::isfinite(duration))
        return duration;
    QeLogger::LogError("[CastingUI.{0}] duration {1} counts as 0", where, duration);
    return 0.0f;
}

} // namespace

CastingType CastingUI::CurrentType()
{
    const CastingUI* bar = Instance();
    return bar != nullptr ? bar->castingType : CastingType::NONE;
}

void CastingUI::_Awake()
{
    engine::SceneObject* object = Owner();
    lbRestTitle = BindChild<engine::ui::UILabel>(object, "Label_Title");
    lbRestTime = BindChild<engine::ui::UILabel>(object, "Label_Time");
    spriteIcon = BindChild<engine::ui::UISprite>(object, "Sprite_Icon");
    textureIcon = BindChild<engine::ui::UITexture>(object, "Texture_Icon");
    maskingSpriteIcon = BindChild<engine::ui::UISprite>(object, "MaskPanel/Potential_Sprite");
    progress = BindChild<engine::ui::UISprite>(object, "ProgressCircle");
    if (object != nullptr)
    {
        if (engine::SceneObject* collider = object->Find("collider"))
        {
            goCollider = engine::Ref<engine::SceneObject>(collider);
            collider->SetActive(false);
        }
    }
    if (engine::TweenAlpha* tween = Tweener())
    {
        // Reversed from where it stands: the circle starts hidden.
        tween->SetFactor(0.0f);
    }
}

// Finds or adds the tween on first use. The lookup for a layout tween has to come before
// GetOrAddTween, since afterwards a found tween and an added one look the same; only an added one
// gets the default 0 to 1 fade, so the layout's own settings survive.
engine::TweenAlpha* CastingUI::Tweener()
{
    if (!tweener && Owner() != nullptr)
    {
        const bool fromLayout = Owner()->GetComponent<engine::TweenAlpha>() != nullptr;
        engine::TweenAlpha* tween = engine::GetOrAddTween<engine::TweenAlpha>(*Owner());
        if (!fromLayout)
        {
            tween->SetFrom(0.0f);
            tween->SetTo(1.0f);
            tween->SetDuration(kDefaultFadeSeconds);
        }
        tweener = engine::Ref<engine::TweenAlpha>(tween);
    }
    return tweener.Get();
}

bool CastingUI::IsClosed() const
{
    // By the tween's progress: a circle whose layout has no widget to fade still tells.
    const engine::TweenAlpha* tween = tweener.Get();
    // A tween not bound yet counts as closed. During the fade-in, at a factor of 0.6 for example,
    // IsClosed and IsOpened are both true.
    return tween == nullptr || tween->Factor() < 1.0f;
}

bool CastingUI::GetRestStatus(bool bandageIgnore) const
{
    if (castingType == CastingType::NONE)
        return false;
    return !(bandageIgnore && castingType == CastingType::BANDAGE);
}

// Resets the counting only; castingType, RestStatusFlag and _suspendSent are left to the caller.
// checkSec goes back to 1 because the first rest step is due after one full second.
void CastingUI::ClearAction()
{
    remainRestTime = -1.0f;
    needTime = 0.0f;
    progressTick = 0.0f;
    checkSec = 1;
    isStart = false;
    callback = nullptr;
}

// ---- Starting ----

void CastingUI::ShowUI(CastingType type, float duration, std::function<void()> onComplete,
                       std::shared_ptr<engine::TextureAsset> texture)
{
    duration = CheckedDuration(duration, "ShowUI");
    StopRestEffect();
    castingType = type;
    // Must run before the new times are stored, because ClearAction wipes them. Without it the new
    // action would take over the elapsed time of the one it replaces.
    if (RestStatusFlag)
        ClearAction();
    remainRestTime = duration;
    needTime = duration;
    RestStatusFlag = true;
    _suspendSent = false;
    QeLogger::Log("[CastingUI.ShowUI] remain {0} need {1} stamina tick {2} health tick {3}", remainRestTime,
                  needTime, Ingame_Rest::GetStaminaTick(), Ingame_Rest::GetHealthTick());
    callback = std::move(onComplete);
    ++_generation;
    StartDisplay(std::move(texture), "");
    Open();
}

// Has no ClearAction, so progressTick carries over from a running action: with 4 seconds already
// counted, a duration of 10 leaves about 6 after the next frame.
void CastingUI::ShowPotentialUI(float duration, std::string sprite)
{
    duration = CheckedDuration(duration, "ShowPotentialUI");
    StopRestEffect();
    remainRestTime = duration;
    needTime = duration;
    castingType = CastingType::DURATION_POTENTIAL;
    RestStatusFlag = true;
    _suspendSent = false;
    QeLogger::Log("[PotentialUI] duration: {0}", duration);
    ++_generation;
    Open();
    StartDisplay(nullptr, std::move(sprite));
}

void CastingUI::StartDisplay(std::shared_ptr<engine::TextureAsset> texture, std::string sprite)
{
    const auto kind = static_cast<int32_t>(castingType);
    _texture = nullptr;
    _iconSprite.clear();
    const bool masked = castingType == CastingType::DURATION_POTENTIAL;
    // Kinds below 7 have a fixed icon sprite, while 7 and above use the caller's texture. Just one
    // of _iconSprite and _texture is filled, after both were cleared, so the last action's picture
    // cannot linger.
    const bool bySprite = !masked && kind < 7;
    if (masked)
        _iconSprite = std::move(sprite);
    else if (bySprite)
        _iconSprite = CastingTypeExtension::GetIconSprite(castingType);
    else
        _texture = std::move(texture);
    if (maskingSpriteIcon)
    {
        maskingSpriteIcon->Owner()->SetActive(masked);
        if (masked)
            maskingSpriteIcon->SetSpriteName(_iconSprite);
    }
    if (spriteIcon)
    {
        spriteIcon->Owner()->SetActive(bySprite);
        if (bySprite)
            spriteIcon->SetSpriteName(_iconSprite);
    }
    if (textureIcon)
    {
        textureIcon->Owner()->SetActive(!masked && !bySprite);
        // Set even while the widget is hidden: _texture is null then, which takes the previous
        // picture off it.
        textureIcon->SetMainTexture(_texture);
    }
    _title = CastingTypeLookups::GetTitle(castingType);
    if (lbRestTitle)
        lbRestTitle->SetText(_title);
    SetFill(0.0f);
    RefreshClock();
    isStart = true;
}

void CastingUI::Open()
{
    QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::CLOSE;
    // Opening twice still needs only one Close, as this is a flag and not a count.
    isOpen = true;
    if (engine::TweenAlpha* tween = Tweener())
        tween->PlayForward();
}

// ---- Each frame ----

void CastingUI::Update()
{
    if (!isStart)
    {
        // A finished cast that waits for its end from the match connection keeps its kind, so it
        // is not closed here. For an idle circle that is already hidden, Close returns at once.
        if (castingType == CastingType::NONE)
            Close();
        return;
    }
    // The last whole second of a rest counts on the frame the rest ends, even when the elapsed
    // time lands on it exactly: a rest of n seconds gives n steps whatever the frame times.
    const bool ending = progressTick >= needTime;
    // With needTime 3, steps come after progressTick passes 1 and 2. If it then lands on exactly
    // 3.0, the strict comparison fails and the second half of the test gives the third step. A
    // duration of 0 ends without a step, as 0 is below checkSec.
    if (progressTick > static_cast<float>(checkSec) || (ending && progressTick >= static_cast<float>(checkSec)))
    {
        RestStep();
        ++checkSec;
    }
    if (ending)
    {
        // Cleared before the callback runs: a callback that calls ShowUI sets it to true again,
        // and clearing it later would stop that new action.
        isStart = false;
        const uint64_t generation = _generation;
        // The callback may start the next action; that one is not ended here.
        std::function<void()> done = std::move(callback);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly, and
        // before the call, so that a callback stored by a new start is kept.
        callback = nullptr;
        if (done)
            done();
        if (generation == _generation)
            OnEnd();
        return;
    }
    // Time is added after the end test, so the end is handled one frame after progressTick reaches
    // needTime.
    progressTick += static_cast<float>(engine::Time::DeltaTime());
    remainRestTime = needTime - progressTick;
    // The last frame usually overshoots, for instance 3.1 of 3 seconds, so the ratio is clamped to
    // 1.
    SetFill(needTime > 0.0f ? std::clamp(progressTick / needTime, 0.0f, 1.0f) : 1.0f);
    RefreshClock();
}

// Update calls this for every kind, but only the two cures do something: one tick of health or
// stamina per counted second. Effects and player are tested separately, so either works without
// the other.
void CastingUI::RestStep()
{
    EffectManager* effects = EffectManager::Instance();
    PlayerContext* player = Ingame::inst != nullptr ? &Ingame::inst->player() : nullptr;
    if (castingType == CastingType::HP_CURE)
    {
        if (effects != nullptr)
            effects->OnStartSetRestHp(true);
        if (player != nullptr)
            player->AddHealth(Ingame_Rest::GetHealthTick(), 0.0f);
    }
    else if (castingType == CastingType::ST_CURE)
    {
        if (effects != nullptr)
            effects->OnStartSetRestSt(true);
        if (player != nullptr)
            player->AddStamina(Ingame_Rest::GetStaminaTick(), 0.0f);
    }
}

void CastingUI::SetFill(float fill)
{
    _fill = fill;
    if (progress)
        progress->SetFillAmount(fill);
}

std::string CastingUI::p_clock() const
{
    // Rounding up keeps the clock above zero until the time is really over: 59.2 shows "01:00" and
    // 0.4 shows "00:01". The idle value of -1 is raised to 0.
    const double seconds = std::max(0.0, std::ceil(static_cast<double>(remainRestTime)));
    const auto whole = static_cast<int64_t>(seconds);
    return engine::TryFormat("{0:00}:{1:00}", whole / 60, whole % 60).value_or("00:00");
}

void CastingUI::RefreshClock()
{
    if (lbRestTime)
        lbRestTime->SetText(p_clock());
}

float CastingUI::RemainingPotential() const
{
    if (castingType != CastingType::DURATION_POTENTIAL)
        return 0.0f;
    return std::max(0.0f, remainRestTime);
}

// ---- Ending ----

bool CastingUI::SuspendRest()
{
    if (_suspendSent)
        return true;
    Ingame_Socket* facade = Ingame_Socket::Instance();
    if (facade == nullptr)
        return false;
    // Set before the request goes out, so a call that leads back here does not send a second one.
    // Later calls return true, which tells Close that the end is already under way.
    _suspendSent = true;
    facade->RequestEndRest();
    return true;
}

void CastingUI::OnEnd()
{
    if (IsCancelType())
    {
        // The server runs a rest until told; its reply finds the rest ended here already.
        if (IsRestKind(castingType))
            (void)SuspendRest();
        // Has to follow SuspendRest, because it resets castingType and with it the knowledge that
        // a rest was running.
        OnEventEndRest();
        return;
    }
    // The client's own casts end through the match connection, which ends them here; without one
    // (scripted play) the circle stays until closed.
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->EndRest();
}

void CastingUI::OnEventEndRest()
{
    // Read before ClearAction sets remainRestTime to -1. A potential that ran its full time gives
    // 0 here and sends no cancel.
    if (RemainingPotential() > 0.0f)
    {
        if (Ingame_Socket* facade = Ingame_Socket::Instance())
            facade->PotentialCancel();
    }
    StopRestEffect();
    ClearAction();
    RestStatusFlag = false;
    castingType = CastingType::NONE;
    _suspendSent = false;
    ++_generation;
    ++_endCount;
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::FieldCasting)
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
    // castingType is NONE by now, so Close only hides the circle and does not come back here.
    Close();
}

void CastingUI::Close()
{
    if (!isOpen)
        return;
    // Cleared first because OnEventEndRest, called further down, calls Close again, and that inner
    // call must return at once.
    isOpen = false;
    QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::NONE;
    if (engine::TweenAlpha* tween = Tweener())
        tween->PlayReverse();
    // A rest goes on counting, hidden, until the server's reply to "suspendRest" ends it here.
    if (IsRestKind(castingType) && SuspendRest())
        return;
    if (castingType != CastingType::NONE)
        OnEventEndRest();
}
