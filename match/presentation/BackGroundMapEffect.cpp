/*
 * Drives the background picture through shader properties, textures, tweens and the current
 * sequence. Search starts SearchStep, which awaits Walk1 and then Walk2 while BlendAlpha runs
 * beside them; the end of the walk reaches SearchManager through HandOver or SkipSearch, and
 * _wasShownResult guards against a second hand-over. ChangeShader's choice of look governs the
 * rest: under the blur, night changes are refused and area changes wait in _waitingField. _Awake
 * has to come first, since it makes the shader that the other methods write to.
 */
#include "match/presentation/BackGroundMapEffect.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/GlobalConfig.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Material.h"
#include "engine/ui/UITexture.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/BackgroundShader.h"
#include "match/presentation/EffectManager.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "resources/GameShaders.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>

namespace
{
// Linear from `from` to `to`, with the fraction held to 0..1. The timed loops run until their
// clock has passed the duration, so the last step asks for slightly more than 1 and still lands on
// `to`: Blend(0.3, 0.8, 1.02) gives 0.8.
float Blend(float from, float to, float fraction)
{
    return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f);
}

// Not clamped: Blend does the limiting, and Walk2 compares the raw share with its hand-over share.
// A duration of zero or less gives 0, which avoids the division and makes a loop write its start
// value.
float Fraction(float clock, float duration)
{
    return duration > 0.0f ? clock / duration : 0.0f;
}

// The loops wait for one fixed update per turn, so adding the fixed step keeps their clocks in
// line with engine time whatever the frame rate.
float FixedStep()
{
    return static_cast<float>(engine::Time::FixedDeltaTime());
}

// The fight look's tint, and the defeat's: (75, 28, 7) of 255, no alpha.
constexpr engine::Color kFightColor{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color kGameOverColor{0.29411766f, 0.10980392f, 0.02745098f, 0.0f};
constexpr engine::Color kRedResultColor{0.4f, 0.1f, 0.1f, 0.0f};
// The picture's own tint under the defeat look, (255, 145, 113, 64) of 255.
constexpr engine::Color kGameOverTint{1.0f, 145.0f / 255.0f, 113.0f / 255.0f, 64.0f / 255.0f};

} // namespace

// Defined here and not in the header, because BackgroundShader and FieldTypeData are only declared
// there and unique_ptr needs the complete types to destroy them.
BackGroundMapEffect::BackGroundMapEffect() = default;
BackGroundMapEffect::~BackGroundMapEffect() = default;

void BackGroundMapEffect::_Awake()
{
    // The two shaders ship with the game; registering again only replaces them with themselves.
    GameShaders::Register();
    // A picture from the template keeps its own position; one made here is placed at InitBGPos.
    engine::SceneObject* picture = Owner()->Find("BackGround");
    if (picture == nullptr)
    {
        picture = engine::SceneObject::Create("BackGround", Owner());
        picture->SetLocalPosition(GlobalConfig::InitBGPos);
    }
    engine::ui::UITexture* texture = picture->GetComponent<engine::ui::UITexture>();
    if (texture == nullptr)
        texture = picture->AddComponent<engine::ui::UITexture>();
    BackGround = engine::Ref<engine::ui::UITexture>(texture);
    // The renderer's own material: the values written here touch no other widget.
    texture->MaterialInstance();
    shader = std::make_unique<BackgroundShader>(texture->GetMaterial());
    shader->SetFloat("_UVCorrection", 0.2f);

    if (Ingame::inst != nullptr)
    {
        const bool isNight = Ingame::inst->game().IsNight();
        // The handler holds a Ref and tests it, so an event that arrives after the background is
        // gone does nothing.
        engine::Ref<BackGroundMapEffect> self(this);
        _dayAndNight = Ingame::inst->eventManager().OnDayAndNightUpdated.Subscribe(
            [self](bool night)
            {
                if (BackGroundMapEffect* background = self.Get())
                    background->OnDayAndNightTime(night);
            });
        // The first shade is set without a blend, so the screen opens in the match's present shade
        // and does not spend 2 s turning to it.
        if (isNight)
            OnNightTime(false);
        else
            OnDayTime(false);
    }
    else
    {
        OnDayTime(false);
    }
    Init();
}

void BackGroundMapEffect::OnInit()
{
    // The area every match starts from when there is no match to ask, and the tutorial's.
    constexpr int32_t kStartArea = 23;
    int32_t area = kStartArea;
    if (GuidedMatch::isScripted)
    {
        // Without the match socket the tutorial's own steps choose the area.
        if (Ingame_Socket::Instance() == nullptr)
            return;
    }
    else if (Ingame::inst != nullptr)
    {
        area = Ingame::inst->player().currentFieldType;
    }
    // If the blur is on, this only queues the picture, while the HUD's place name below changes at
    // once.
    ChangeBackGround(area, false);
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->SetCurMapPlace(area);
}

void BackGroundMapEffect::_OnDestroy()
{
    // Assigning an empty subscription drops the night handler. The shake is a tween and not a
    // routine of this object, so it is killed through its handle.
    _dayAndNight = {};
    if (_shake)
        _shake.Kill();
}

// Writes the values Walk1 starts from (0.3 and 0), so a walk begins without a jump. The sequence
// is reset as well, so a caller that wants another one must set it afterwards, as Search does. The
// shader, the night amount and running routines are left alone.
void BackGroundMapEffect::Init()
{
    _sequence = SequenceBG::None;
    SetFloat("_Duration1", Start_Duration);
    SetFloat("_BlendTime", 0.0f);
    SetFloat("_Duration2", 0.0f);
    SetFloat("_MovingTime", 0.0f);
}

bool BackGroundMapEffect::IsBlurShader() const
{
    return shader != nullptr && shader->IsBlurShader();
}

float BackGroundMapEffect::GetFloat(const std::string& property) const
{
    return shader != nullptr ? shader->p_material().GetFloat(property) : 0.0f;
}

void BackGroundMapEffect::SetFloat(const std::string& property, float value)
{
    if (shader != nullptr)
        shader->SetFloat(property, value);
}

// Null before _Awake and once the texture widget is gone, so callers test the result before they
// use it.
engine::SceneObject* BackGroundMapEffect::p_transBackGround() const
{
    engine::ui::UITexture* texture = BackGround.Get();
    return texture != nullptr ? texture->Owner() : nullptr;
}

bool BackGroundMapEffect::IsNightNow() const
{
    return Ingame::inst != nullptr && Ingame::inst->game().IsNight();
}

// ---- The search walk ----

void BackGroundMapEffect::Search(float searchTimeScale, float lanternTimeScale)
{
    if (_sequence != SequenceBG::None)
    {
        QeLogger::LogError("[BackGroundMapEffect.Search] currentSequence is not None == {0}",
                           NameOf(_sequence));
        return;
    }
    Init();
    _wasShownResult = false;
    // Lets Walk1 start BlendAlpha once in this walk; the flag then stays set until the next
    // search.
    _isBlendingAlpha = false;
    _sequence = SequenceBG::Search;
    _searchStep = StartRoutine(SearchStep(searchTimeScale, lanternTimeScale));
}

// Awaits the walks one after the other. At scale 1 the first takes 0.7 s and the second hands over
// past 0.72 s, about 1.42 s after the start. The result flag is read again after each walk,
// because it can change while this routine is suspended.
engine::Routine BackGroundMapEffect::SearchStep(float searchTimeScale, float lanternTimeScale)
{
    QeLogger::Log("[START] search");
    searchStartTimeForDebug = engine::Time::GameTime();
    if (EffectManager* effects = EffectManager::Instance())
        effects->PlayLantern(lanternTimeScale);
    _wasShownResult = false;
    _walk = Walk1(searchTimeScale);
    co_await _walk;
    if (!_wasShownResult)
    {
        _walk = Walk2(searchTimeScale);
        co_await _walk;
    }
    else
    {
        QeLogger::Log("[BackGroundMapEffect.SearchStep] Walk2 필요없음. wasShownResult  = {0}",
                      _wasShownResult);
    }
    // Walk2 hands over by itself when its duration is above zero, since its last step has a share
    // above 1. This line covers a scale of zero or less, where the share stays 0 or the loop does
    // not run; without it the search flow would not hear of the walk's end.
    if (!_wasShownResult)
        HandOver();
    QeLogger::Log("[Walk2] SearchStep  End = {0}", NameOf(_sequence));
    // Also after the hand-over switched to the fight look: the walk is over either way.
    _sequence = SequenceBG::None;
}

// Takes _Duration1 from 0.3 to 0.8 and _MovingTime from 0 to 0.5, the values at which Walk2 picks
// them up. Changing one end here means changing the matching start there.
engine::Routine BackGroundMapEffect::Walk1(float timeScale)
{
    const float duration = kWalk1Duration * timeScale;
    const float blendStart = timeScale * (duration * 0.643f);
    float clock = 0.0f;
    QeLogger::Log("[Walk1 : START] currentTime = {0} / duration = {1}", clock, duration);
    while (clock <= duration)
    {
        clock += FixedStep();
        SetFloat("_Duration1", Blend(0.3f, 0.8f, Fraction(clock, duration)));
        SetFloat("_MovingTime", Blend(0.0f, 0.5f, Fraction(clock, duration)));
        co_await engine::WaitForFixedUpdate{1};
        // The flag keeps later steps from starting a second blend. At scale 1 the blend starts
        // past 0.45 s (0.7 x 0.643) and lasts 0.7 s itself, so it is still running when Walk2
        // begins.
        if (clock > blendStart && !_isBlendingAlpha)
        {
            _isBlendingAlpha = true;
            _blendAlpha = StartRoutine(BlendAlpha(timeScale));
        }
    }
    QeLogger::Log("[Walk1 : END] Walk1 duration {0}", engine::Time::GameTime() - searchStartTimeForDebug);
}

// Squaring the share makes the blend start slowly: halfway through, _BlendTime is 0.25 and not
// 0.5.
engine::Routine BackGroundMapEffect::BlendAlpha(float timeScale)
{
    const float duration = kWalk1Duration * timeScale;
    float clock = 0.0f;
    while (clock <= duration)
    {
        clock += FixedStep();
        // Not clamped: the last step may overshoot 1 before the end value is written.
        const float share = duration > 0.0f ? clock / duration : 0.0f;
        SetFloat("_BlendTime", share * share);
        co_await engine::WaitForFixedUpdate{1};
    }
    SetFloat("_BlendTime", 1.0f);
}

engine::Routine BackGroundMapEffect::Walk2(float timeScale)
{
    const float duration = kWalk2Duration * timeScale;
    // _MovingTime runs on the first walk's length. At scale 1 it reaches its end at 0.7 s, just
    // before the hand-over at 0.72 s (0.8 x 0.9); after that Blend's clamp holds it at 1.
    const float movingDuration = kWalk1Duration * timeScale;
    float clock = 0.0f;
    while (clock <= duration)
    {
        clock += FixedStep();
        const float share = Fraction(clock, duration);
        SetFloat("_Duration1", Blend(0.8f, 1.2f, share));
        SetFloat("_Duration2", Blend(0.0f, 0.3f, share));
        SetFloat("_MovingTime", Blend(0.5f, 1.0f, Fraction(clock, movingDuration)));
        // _Duration1 goes back to rest before HandOver, which calls into the search flow at once.
        // The co_return then resumes SearchStep, which finds the flag set and does not hand over
        // again. _Duration2 and _MovingTime keep their last values until the next Init.
        if (share > kHandOverShare && !_wasShownResult)
        {
            SetFloat("_Duration1", Start_Duration);
            HandOver();
            if (EffectManager* effects = EffectManager::Instance())
                effects->StopLantern();
            const double took = engine::Time::GameTime() - searchStartTimeForDebug;
            minSearchDurationForDebug = std::min(minSearchDurationForDebug, took);
            QeLogger::Log("[Walk2 : END] totalDration {0} / minDuration = {1}", took,
                          minSearchDurationForDebug);
            co_return;
        }
        co_await engine::WaitForFixedUpdate{1};
    }
}

// The flag goes up before End is called: should End lead back into SkipSearch or Interrupt, the
// walk already counts as handed over and End is not called twice. The count rises even when there
// is no SearchManager.
void BackGroundMapEffect::HandOver()
{
    _wasShownResult = true;
    ++_handOverCount;
    if (SearchManager* search = SearchManager::Instance())
        search->End();
}

// Stops all routines of this object and not just the walk, so a defeat ramp or a wobble ends here
// too. The handles are emptied so that none refers to a stopped routine. The shake, a tween, is
// not touched.
void BackGroundMapEffect::StopAll()
{
    const bool wasBlending = _isBlendingNight;
    StopAllRoutines();
    _searchStep = {};
    _walk = {};
    _blendAlpha = {};
    _blendNight = {};
    _waitingChange = {};
    _gameOverStep = {};
    _rotation = {};
    // A day-and-night blend cut here ends at its target, so later changes are not refused for
    // good; an area change waiting for the blur keeps waiting.
    if (wasBlending)
        FinishBlendNight();
    if (_waitingField != 0)
        _waitingChange = StartRoutine(WaitingChange(_waitingField, _waitingIsObserver));
}

// The order matters. The routines stop before Init, so neither a walk nor BlendAlpha can write
// over the resting values, and End is called last, when the background is already at rest. Outside
// a search, or after the hand-over, this logs and changes nothing.
void BackGroundMapEffect::SkipSearch()
{
    QeLogger::Log("[BackGroundMapEffect.SkipSearch] currentSequence = {0}", NameOf(_sequence));
    if (_sequence != SequenceBG::Search || _wasShownResult)
        return;
    _wasShownResult = true;
    _sequence = SequenceBG::None;
    StopAll();
    if (EffectManager* effects = EffectManager::Instance())
        effects->StopLantern();
    Init();
    ++_handOverCount;
    if (SearchManager* search = SearchManager::Instance())
        search->End();
}

// The fight look comes on even when SkipSearch had nothing to end. It has to come second, because
// the Init inside SkipSearch would set the sequence back from Battle to None.
void BackGroundMapEffect::Interrupt()
{
    SkipSearch();
    SetBlurEffect(true);
}

// Unlike SkipSearch this does not test the sequence. Called during a fight it would also stop the
// other routines and set the sequence to None, while the blur shader stayed on.
void BackGroundMapEffect::CancelSearch()
{
    StopAll();
    if (EffectManager* effects = EffectManager::Instance())
        effects->StopLantern();
    Init();
}

// ---- Day and night ----

void BackGroundMapEffect::OnDayAndNightTime(bool isNight)
{
    if (isNight)
        OnNightTime(true);
    else
        OnDayTime(true);
}

void BackGroundMapEffect::OnNightTime(bool isShowBlending)
{
    ChangeNightAmount("OnNightTime", 1.0f, isShowBlending);
}

void BackGroundMapEffect::OnDayTime(bool isShowBlending)
{
    ChangeNightAmount("OnDayTime", 0.0f, isShowBlending);
}

// `amount` is 1 for night and 0 for day. The blur test comes before both paths, so a change
// without a blend is refused as well. A refused blend is not kept for later: a turn to day that
// arrives 1 s into the 2 s blend to night is dropped.
void BackGroundMapEffect::ChangeNightAmount(const char* caller, float amount, bool isShowBlending)
{
    if (IsBlurShader())
    {
        QeLogger::LogWarning(std::string("[") + caller + "] isUsingBlurShader = true");
        return;
    }
    if (!isShowBlending)
    {
        SetFloat("_NightAmount", amount);
        return;
    }
    if (_isBlendingNight)
    {
        QeLogger::LogWarning(std::string("[") + caller + "] already is blending  = true");
        return;
    }
    _blendNight = StartRoutine(BlendNight(amount, kNightBlendDuration));
}

engine::Routine BackGroundMapEffect::BlendNight(float toAmount, float duration)
{
    _isBlendingNight = true;
    _blendNightTarget = toAmount;
    if (duration <= 0.0f)
    {
        SetFloat("_NightAmount", toAmount);
        FinishBlendNight();
        co_return;
    }
    // Starting from what the material holds avoids a jump. From 0 to 1 over 2 s, the amount is
    // 0.25 after 0.5 s.
    const float from = GetFloat("_NightAmount");
    float clock = 0.0f;
    while (clock <= duration)
    {
        clock += FixedStep();
        co_await engine::WaitForFixedUpdate{1};
        // Tested after the wait, because the blur may have come on in the meantime. The amount
        // stays where it stood, but the flag has to be cleared on this way out too, or later
        // blends would be refused.
        if (IsBlurShader())
        {
            QeLogger::Log("[BlendNight] break : isUsingBlurShader = true");
            _isBlendingNight = false;
            QeLogger::Log("[BG] BlendNight [End]");
            co_return;
        }
        SetFloat("_NightAmount", Blend(from, toAmount, clock / duration));
    }
    _isBlendingNight = false;
    QeLogger::Log("[BG] BlendNight [End]");
}

// Closes a blend whose routine was stopped or had no duration. Under the blur the amount is left
// to ChangeShader(false), which sets it from the match.
void BackGroundMapEffect::FinishBlendNight()
{
    if (!IsBlurShader())
        SetFloat("_NightAmount", _blendNightTarget);
    _isBlendingNight = false;
    QeLogger::Log("[BG] BlendNight [End]");
}

// ---- Pictures ----

void BackGroundMapEffect::ChangeBackGround(int32_t mapType, bool isObserver)
{
    if (IsBlurShader())
    {
        QeLogger::LogWarning("[Background] WaitingChange = {0}", mapType);
        // Kept in members as well as in the routine's arguments, so that StopAll can start the
        // wait again after stopping everything. 0 means that nothing waits.
        _waitingField = mapType;
        _waitingIsObserver = isObserver;
        if (_waitingChange)
            StopRoutine(_waitingChange);
        _waitingChange = StartRoutine(WaitingChange(mapType, isObserver));
        return;
    }
    const FieldTypeData* field = GameDB::TableOf(GameDB::fieldType).Find(mapType);
    if (field == nullptr)
    {
        QeLogger::LogWarning("[BackGroundMapEffect.ChangeBackGround] no area {0} in the field table",
                             mapType);
        return;
    }
    // A copy of the table row, kept because ChangeShader later asks it whether the area has night.
    currentField = std::make_unique<FieldTypeData>(*field);
    _backgroundField = mapType;
    UpdateBackGround(currentField->Background(), currentField->NightBackground(),
                     currentField->IsHavingNight(), false);
    QeSoundManager::Instance().PlayBgm(mapType);
    if (Ingame::inst != nullptr)
        Ingame::inst->player().SetCurrentFieldType(mapType);
}

engine::Routine BackGroundMapEffect::WaitingChange(int32_t mapType, bool isObserver)
{
    while (IsBlurShader())
        co_await engine::WaitForFixedUpdate{1};
    // The request is cleared before it is carried out. With the area still set, a StopAll would
    // start another wait for a change already made.
    _waitingField = 0;
    _waitingChange = {};
    ChangeBackGround(mapType, isObserver);
}

void BackGroundMapEffect::UpdateBackGround(std::shared_ptr<const engine::TextureAsset> noonBG,
                                           std::shared_ptr<const engine::TextureAsset> nightBG, bool isNight,
                                           bool isObserver)
{
    (void)isObserver;
    // The pictures are stored besides being given to the shader, because ChangeShader takes them
    // from here when it swaps looks.
    textureDayTime = noonBG;
    if (shader != nullptr)
        shader->SetTexture("_MainTex", noonBG);
    RebuildSprite(noonBG);
    if (isNight)
    {
        // An area with night but no night picture of its own shows its day picture at night.
        if (nightBG == nullptr)
            nightBG = noonBG;
        textureNightTime = nightBG;
        if (shader != nullptr)
            shader->SetTexture("_SubTex", nightBG);
    }
    else
    {
        // Both slots get the day picture, so in an area without night a change of the night amount
        // has no other picture to bring in.
        textureNightTime = noonBG;
        if (shader != nullptr)
            shader->SetTexture("_SubTex", noonBG);
    }
    SetRestrictionAlert();
}

// Sizes the widget to the texture, then scales it to the screen: a 1024 x 512 picture gets 1280 /
// 1024 = 1.25 across and (720 + 48) / 512 = 1.5 down, and so covers 1280 x 768. A missing picture
// or one without size leaves the renderer as it is, which also keeps zero out of the divisions.
void BackGroundMapEffect::RebuildSprite(const std::shared_ptr<const engine::TextureAsset>& texture)
{
    engine::ui::UITexture* renderer = BackGround.Get();
    if (renderer == nullptr || texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0)
        return;
    renderer->SetMainTexture(texture);
    renderer->SetUVRect(engine::Rect{0.0f, 0.0f, 1.0f, 1.0f});
    renderer->SetPivot(engine::ui::Pivot::Center);
    renderer->SetDimensions(texture->Width(), texture->Height());
    // The whole screen, overhanging it by bgRevision in height.
    renderer->Owner()->SetLocalScale(engine::Vector3{
        static_cast<float>(kScreenWidth) / static_cast<float>(texture->Width()),
        static_cast<float>(kScreenHeight + bgRevision) / static_cast<float>(texture->Height()), 1.0f});
}

// Goes past ChangeBackGround, so it does not wait for the blur, and currentField, _backgroundField
// and the player's area keep their values.
void BackGroundMapEffect::ObserverStartChangeBG()
{
    std::shared_ptr<const engine::TextureAsset> picture =
        QeResourceManager::Instance().LoadTexture2D(kObserverPicture, true);
    UpdateBackGround(picture, picture, false, false);
    QeSoundManager::Instance().PlayBgm(23);
}

// Only the renderer loses its picture. The stored ones stay, so a later RebuildSprite, for
// instance through ChangeShader(false), shows one again.
void BackGroundMapEffect::RemoveBG()
{
    if (engine::ui::UITexture* renderer = BackGround.Get())
        renderer->SetMainTexture(nullptr);
}

// Holds until RebuildSprite writes the scale anew, as it does for a new area picture.
void BackGroundMapEffect::SetBackGroundScale(const engine::Vector2& _Scale)
{
    if (engine::SceneObject* picture = p_transBackGround())
        picture->SetLocalScale(engine::Vector3{_Scale.x, _Scale.y, 0.0f});
}

void BackGroundMapEffect::JoomIn(float _Scale, float _Time)
{
    engine::SceneObject* picture = p_transBackGround();
    if (picture == nullptr)
        return;
    // Also ends a shake or a wobble's turn that is under way, leaving the picture where that tween
    // had it.
    engine::Tweens::Kill(picture);
    (void)engine::Tweens::Scale(picture, _Scale, _Time);
}

// `raw` counts along x and `column` along y, and the last two values are the far edges, not the
// size: raw 2 and column 1 with cells of 100 x 50 give 200, 50, 300, 100.
engine::Rect BackGroundMapEffect::GetRectPos(int32_t raw, int32_t column, float _width, float _height)
{
    const float x = static_cast<float>(raw) * _width;
    const float y = static_cast<float>(column) * _height;
    return engine::Rect{x, y, x + _width, y + _height};
}

// ---- Looks ----

void BackGroundMapEffect::ChangeShader(bool isBlur)
{
    if (shader == nullptr)
        return;
    const bool isNight = IsNightNow();
    if (isBlur)
    {
        shader->SetShader(true);
        // An area without night keeps the day picture the material holds.
        if (currentField == nullptr || !currentField->IsHavingNight())
            return;
        // The blur look is given one picture, chosen by the match's state at this moment, instead
        // of a mix of two by the night amount.
        const std::shared_ptr<const engine::TextureAsset>& picture =
            isNight ? textureNightTime : textureDayTime;
        shader->SetTexture("_MainTex", picture);
        RebuildSprite(picture);
        QeLogger::Log(isNight ? "[ChangeShader] Blur ON / _MainTex : Night"
                              : "[ChangeShader] Blur ON / _MainTex : Day");
        return;
    }
    // After a blur at night _MainTex still holds the night picture, so the day picture goes back
    // in. The night amount is set at once from the match, which makes up for changes refused
    // during the blur.
    shader->SetShader(false);
    SetFloat("_NightAmount", isNight ? 1.0f : 0.0f);
    shader->SetTexture("_MainTex", textureDayTime);
    RebuildSprite(textureDayTime);
    QeLogger::Log(isNight ? "[ChangeShader] Blur OFF / _MainTex : Night"
                          : "[ChangeShader] Blur OFF / _MainTex : Day");
}

void BackGroundMapEffect::SetBlurEffect(bool BlurOn)
{
    QeLogger::Log("SET: Blur = {0}", BlurOn);
    // A shaken picture goes back to its place; a running shake goes on from there.
    if (engine::SceneObject* picture = p_transBackGround();
        picture != nullptr && picture->LocalPosition() != GlobalConfig::InitBGPos)
        picture->SetLocalPosition(GlobalConfig::InitBGPos);
    if (BlurOn)
    {
        ChangeShader(true);
        _sequence = SequenceBG::Battle;
        // False when there is no shader, which keeps the colour write below off a null pointer.
        if (IsBlurShader())
        {
            shader->SetColor("_Color", kFightColor);
            SetFloat("_Duration", 0.3f);
            SetFloat("_Weight", 1.3f);
            SetFloat("_BlackAmount", 0.33f);
        }
        return;
    }
    _sequence = SequenceBG::None;
    // Has to come before ChangeShader(false): afterwards this test would fail, and the fight's
    // weight and black amount would stay in the material.
    if (IsBlurShader())
    {
        SetFloat("_Weight", 0.0f);
        SetFloat("_BlackAmount", 0.0f);
    }
    ChangeShader(false);
}

void BackGroundMapEffect::GameOver()
{
    ChangeShader(true);
    _sequence = SequenceBG::GameOver;
    if (engine::ui::UITexture* renderer = BackGround.Get())
        renderer->SetColor(kGameOverTint);
    if (shader != nullptr)
        shader->SetColor("_Color", kGameOverColor);
    // A repeated call starts the ramp over; two ramps at once would both write _Weight.
    if (_gameOverStep.IsRunning())
        StopRoutine(_gameOverStep);
    _gameOverStep = StartRoutine(GameOverStep());
}

// The weight goes 0, 2, 1, 4 in 2 + 1.5 + 2 = 5.5 s. Each ramp starts at the value where the one
// before it ended, so the blur does not jump.
engine::Routine BackGroundMapEffect::GameOverStep()
{
    engine::Routine ramp = MotionBlur(0.0f, 2.0f, 2.0f);
    co_await ramp;
    ramp = MotionBlur(2.0f, 1.0f, 1.5f);
    co_await ramp;
    ramp = MotionBlur(1.0f, 4.0f, 2.0f);
    co_await ramp;
}

engine::Routine BackGroundMapEffect::MotionBlur(float fromWegiht, float toWegiht, float duration)
{
    float clock = 0.0f;
    while (clock <= duration)
    {
        // Waits before it counts, so the first value written is already one step into the ramp.
        co_await engine::WaitForFixedUpdate{1};
        clock += FixedStep();
        SetFloat("_Weight", Blend(fromWegiht, toWegiht, Fraction(clock, duration)));
    }
    co_await engine::NextFrame{};
}

void BackGroundMapEffect::SetColorDark()
{
    _sequence = SequenceBG::Result;
    ChangeShader(true);
    if (shader != nullptr)
        shader->SetColor("_Color", kFightColor);
    SetFloat("_Weight", 0.0f);
    SetFloat("_BlackAmount", 0.7f);
}

void BackGroundMapEffect::SetColorRed()
{
    _sequence = SequenceBG::Result;
    ChangeShader(true);
    if (shader != nullptr)
        shader->SetColor("_Color", kRedResultColor);
    SetFloat("_Weight", 1.0f);
    SetFloat("_BlackAmount", 0.85f);
}

// Closing writes 0 and 0.7, the values SetColorDark uses, and so returns to the dark look. The red
// look uses 1.0 and 0.85 and would not be restored by it.
void BackGroundMapEffect::OnBlurForClickedSnsButton(bool is_on)
{
    SetFloat("_Weight", is_on ? 0.7f : 0.0f);
    SetFloat("_BlackAmount", is_on ? 0.0f : 0.7f);
}

void BackGroundMapEffect::SetRestrictionAlert()
{
    // Counts the requests, including those that end below for want of an effect manager or a
    // match.
    ++_restrictionAlertCount;
    EffectManager* effects = EffectManager::Instance();
    if (effects == nullptr || Ingame::inst == nullptr)
        return;
    const GameContext& game = Ingame::inst->game();
    const int32_t area = Ingame::inst->player().currentFieldType;
    const bool isOn = game.IsWarningField(area);
    // Whether the coming restriction is for good only matters while the alert is on; asking for
    // an area the map state does not list yet would only log a warning.
    effects->SetRestrictionAlert(isOn, isOn && game.IsReservedForeverRestriction(area));
}

// ---- Shakes ----

void BackGroundMapEffect::ShakeBG(int32_t _Virato, float _Time, const engine::Vector3& _DicVector)
{
    engine::SceneObject* picture = p_transBackGround();
    if (picture == nullptr)
        return;
    // Running tweens of the picture (a shake, a wobble's turn) end where they stand; the new shake
    // starts from there, and a wobble's routine goes on with its next turn.
    engine::Tweens::Kill(picture);
    _lastShake = Shake{_DicVector, _Virato, _Time};
    ++_shakeCount;
    // A shake cut short can leave the picture off its place, and the next one builds on that;
    // SetBlurEffect brings it back to InitBGPos.
    _shake = engine::Tweens::ShakePosition(picture, _Time, _DicVector, _Virato, 0.0f, false, true);
}

// The strength is equal on x and y, so the picture also moves up and down; MoveUpDown differs by
// its 0 on x. Strong means 50 vibrations against 12, and 100 against 25 on these two axes.
void BackGroundMapEffect::MoveLeftRight(bool isStrong)
{
    ShakeBG(isStrong ? 50 : 12, kShakeDuration,
            isStrong ? engine::Vector3{100.0f, 100.0f, 600.0f} : engine::Vector3{25.0f, 25.0f, 300.0f});
}

void BackGroundMapEffect::MoveUpDown(bool isStrong)
{
    ShakeBG(isStrong ? 50 : 12, kShakeDuration,
            isStrong ? engine::Vector3{0.0f, 100.0f, 600.0f} : engine::Vector3{0.0f, 25.0f, 300.0f});
}

void BackGroundMapEffect::RotateEffect(float angle)
{
    // An earlier wobble is stopped first, or its remaining turns would mix with the new ones.
    if (_rotation.IsRunning())
        StopRoutine(_rotation);
    _rotation = StartRoutine(ShowRotateBG(angle));
}

// An angle of 10 turns the picture to -10, 10, -5 and back to 0. The second turn is given 0.1 s,
// but the third starts after 0.05 s. The waits add up to 0.2 s, and the last turn takes 0.05 s
// more.
engine::Routine BackGroundMapEffect::ShowRotateBG(float angle)
{
    engine::SceneObject* picture = p_transBackGround();
    if (picture == nullptr)
        co_return;
    // The picture may be destroyed while the routine sleeps between turns, so it is held as a Ref
    // and tested after every wait.
    engine::Ref<engine::SceneObject> target(picture);
    (void)engine::Tweens::LocalRotateZ(picture, -angle, 0.1);
    co_await engine::WaitForSeconds{0.1};
    if (target.Get() == nullptr)
        co_return;
    (void)engine::Tweens::LocalRotateZ(target.Get(), angle, 0.1);
    co_await engine::WaitForSeconds{0.05};
    if (target.Get() == nullptr)
        co_return;
    (void)engine::Tweens::LocalRotateZ(target.Get(), -0.5f * angle, 0.05);
    co_await engine::WaitForSeconds{0.05};
    if (target.Get() == nullptr)
        co_return;
    (void)engine::Tweens::LocalRotateZ(target.Get(), 0.0f, 0.05);
}

const char* BackGroundMapEffect::NameOf(SequenceBG sequence)
{
    // There is no default case, so a compiler can warn when a new sequence has no name here. A
    // value outside the enum gives "?".
    switch (sequence)
    {
    case BackGroundMapEffect::SequenceBG::None:
        return "None";
    case BackGroundMapEffect::SequenceBG::Search:
        return "Search";
    case BackGroundMapEffect::SequenceBG::Battle:
        return "Battle";
    case BackGroundMapEffect::SequenceBG::GameOver:
        return "GameOver";
    case BackGroundMapEffect::SequenceBG::Result:
        return "Result";
    }
    return "?";
}
