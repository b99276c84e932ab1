#include "match/presentation/BackGroundMapEffect.h"

#include "core/QeLogger.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/session/Ingame_Socket.h"
#include "match/presentation/EffectManager.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "resources/sound/QeSoundManager.h"
#include "tutorial/QeTutorialManager.h"

#include <algorithm>

namespace
{
float Blend(float from, float to, float fraction)
{
    return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f);
}

float Fraction(float clock, float duration)
{
    return duration > 0.0f ? clock / duration : 0.0f;
}

float FixedStep()
{
    return static_cast<float>(engine::Time::FixedDeltaTime());
}

} // namespace

void BackGroundMapEffect::_Awake()
{
    SetFloat("_UVCorrection", 0.2f);
    Init();
}

void BackGroundMapEffect::OnInit()
{
    // The area every match starts from when there is no match to ask, and the tutorial's.
    constexpr int32_t kStartArea = 23;
    int32_t area = kStartArea;
    if (QeTutorialManager::isTutorial)
    {
        // Without the match socket the tutorial's own steps choose the area.
        if (Ingame_Socket::Instance() == nullptr)
            return;
    }
    else if (Ingame::inst != nullptr)
    {
        area = Ingame::inst->player().currentFieldType;
    }
    ChangeBackGround(area, false);
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->SetCurMapPlace(area);
}

void BackGroundMapEffect::_OnDestroy()
{
    if (_shake)
        _shake.Kill();
}

void BackGroundMapEffect::Init()
{
    _sequence = SequenceBG::None;
    SetFloat("_Duration1", Start_Duration);
    SetFloat("_BlendTime", 0.0f);
    SetFloat("_Duration2", 0.0f);
    SetFloat("_MovingTime", 0.0f);
}

float BackGroundMapEffect::GetFloat(const std::string& property) const
{
    const auto found = _properties.find(property);
    return found == _properties.end() ? 0.0f : found->second;
}

void BackGroundMapEffect::SetFloat(const std::string& property, float value)
{
    _properties[property] = value;
}

// ---- The search walk ----

void BackGroundMapEffect::Search(float searchTimeScale, float lanternTimeScale)
{
    if (_sequence != SequenceBG::None)
    {
        QeLogger::LogError("[BackGroundMapEffect.Search] currentSequence is not None == {0}", NameOf(_sequence));
        return;
    }
    Init();
    _wasShownResult = false;
    _isBlendingAlpha = false;
    _sequence = SequenceBG::Search;
    _searchStep = StartRoutine(SearchStep(searchTimeScale, lanternTimeScale));
}

engine::Routine BackGroundMapEffect::SearchStep(float searchTimeScale, float lanternTimeScale)
{
    QeLogger::Debug("[START] search");
    (void)lanternTimeScale;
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
        QeLogger::Debug("[BackGroundMapEffect.SearchStep] Walk2 필요없음. wasShownResult  = {0}", _wasShownResult);
    }
    if (!_wasShownResult)
        HandOver();
    QeLogger::Debug("[Walk2] SearchStep  End = {0}", NameOf(_sequence));
    // Also after the hand-over switched to the fight look: the walk is over either way.
    _sequence = SequenceBG::None;
}

engine::Routine BackGroundMapEffect::Walk1(float timeScale)
{
    const float duration = kWalk1Duration * timeScale;
    const float blendStart = timeScale * (duration * 0.643f);
    float clock = 0.0f;
    while (clock <= duration)
    {
        clock += FixedStep();
        SetFloat("_Duration1", Blend(0.3f, 0.8f, Fraction(clock, duration)));
        SetFloat("_MovingTime", Blend(0.0f, 0.5f, Fraction(clock, duration)));
        co_await engine::WaitForFixedUpdate{1};
        if (clock > blendStart && !_isBlendingAlpha)
        {
            _isBlendingAlpha = true;
            _blendAlpha = StartRoutine(BlendAlpha(timeScale));
        }
    }
}

engine::Routine BackGroundMapEffect::BlendAlpha(float timeScale)
{
    const float duration = kWalk1Duration * timeScale;
    float clock = 0.0f;
    while (clock <= duration)
    {
        clock += FixedStep();
        const float share = Fraction(clock, duration);
        SetFloat("_BlendTime", share * share);
        co_await engine::WaitForFixedUpdate{1};
    }
    SetFloat("_BlendTime", 1.0f);
}

engine::Routine BackGroundMapEffect::Walk2(float timeScale)
{
    const float duration = kWalk2Duration * timeScale;
    const float movingDuration = kWalk1Duration * timeScale;
    float clock = 0.0f;
    while (clock <= duration)
    {
        clock += FixedStep();
        const float share = Fraction(clock, duration);
        SetFloat("_Duration1", Blend(0.8f, 1.2f, share));
        SetFloat("_Duration2", Blend(0.0f, 0.3f, share));
        SetFloat("_MovingTime", Blend(0.5f, 1.0f, Fraction(clock, movingDuration)));
        if (share > kHandOverShare && !_wasShownResult)
        {
            SetFloat("_Duration1", Start_Duration);
            HandOver();
            co_return;
        }
        co_await engine::WaitForFixedUpdate{1};
    }
}

void BackGroundMapEffect::HandOver()
{
    _wasShownResult = true;
    ++_handOverCount;
    if (SearchManager* search = SearchManager::Instance())
        search->End();
}

void BackGroundMapEffect::StopWalk()
{
    StopAllRoutines();
    _searchStep = {};
    _walk = {};
    _blendAlpha = {};
    _gameOverStep = {};
    _rotation = {};
}

void BackGroundMapEffect::SkipSearch()
{
    QeLogger::Debug("[BackGroundMapEffect.SkipSearch] currentSequence = {0}", NameOf(_sequence));
    if (_sequence != SequenceBG::Search || _wasShownResult)
        return;
    _wasShownResult = true;
    _sequence = SequenceBG::None;
    StopWalk();
    Init();
    ++_handOverCount;
    if (SearchManager* search = SearchManager::Instance())
        search->End();
}

void BackGroundMapEffect::Interrupt()
{
    SkipSearch();
    SetBlurEffect(true);
}

void BackGroundMapEffect::CancelSearch()
{
    StopWalk();
    Init();
}

// ---- Looks ----

void BackGroundMapEffect::ChangeShader(bool isBlur)
{
    _isBlurShader = isBlur;
    QeLogger::Debug("[BackShader] SwapShader : to {0}", isBlur ? "Tess_Shader/Blur" : "Tess_Shader/Search");
}

void BackGroundMapEffect::SetBlurEffect(bool blurOn)
{
    QeLogger::Debug("SET: Blur = {0}", blurOn);
    // A shaken picture goes back to its place (a running shake is left to end by itself).
    if (_shake && _shake.IsActive())
        _shake.Kill(true);
    if (blurOn)
    {
        ChangeShader(true);
        _sequence = SequenceBG::Battle;
        SetFloat("_Duration", 0.3f);
        SetFloat("_Weight", 1.3f);
        SetFloat("_BlackAmount", 0.33f);
        return;
    }
    _sequence = SequenceBG::None;
    if (_isBlurShader)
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
    if (_gameOverStep.IsRunning())
        StopRoutine(_gameOverStep);
    _gameOverStep = StartRoutine(GameOverStep());
}

engine::Routine BackGroundMapEffect::GameOverStep()
{
    engine::Routine ramp = MotionBlur(0.0f, 2.0f, 2.0f);
    co_await ramp;
    ramp = MotionBlur(2.0f, 1.0f, 1.5f);
    co_await ramp;
    ramp = MotionBlur(1.0f, 4.0f, 2.0f);
    co_await ramp;
}

engine::Routine BackGroundMapEffect::MotionBlur(float from, float to, float duration)
{
    float clock = 0.0f;
    while (clock <= duration)
    {
        co_await engine::WaitForFixedUpdate{1};
        clock += FixedStep();
        SetFloat("_Weight", Blend(from, to, Fraction(clock, duration)));
    }
    co_await engine::NextFrame{};
}

void BackGroundMapEffect::SetColorDark()
{
    _sequence = SequenceBG::Result;
    ChangeShader(true);
    SetFloat("_Weight", 0.0f);
    SetFloat("_BlackAmount", 0.7f);
}

void BackGroundMapEffect::SetColorRed()
{
    _sequence = SequenceBG::Result;
    ChangeShader(true);
    SetFloat("_Weight", 1.0f);
    SetFloat("_BlackAmount", 0.85f);
}

void BackGroundMapEffect::SetRestrictionAlert()
{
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

void BackGroundMapEffect::ChangeBackGround(int32_t mapType, bool isObserver)
{
    if (mapType == 0)
        return;
    _backgroundField = mapType;
    QeSoundManager::Instance().PlayBgm(mapType);
    if (!isObserver && Ingame::inst != nullptr)
        Ingame::inst->player().SetCurrentFieldType(mapType);
}

// ---- Shakes ----

void BackGroundMapEffect::ShakeBG(const engine::Vector3& strength, int32_t vibrato)
{
    // A running shake or wobble ends where it stands; the new shake starts from there.
    if (_shake && _shake.IsActive())
        _shake.Kill();
    _lastShake = Shake{strength, vibrato, kShakeDuration};
    ++_shakeCount;
    _shake = engine::Tweens::ShakePosition(Owner(), kShakeDuration, strength, vibrato, 0.0f, false, true);
}

void BackGroundMapEffect::MoveLeftRight(bool isStrong)
{
    ShakeBG(isStrong ? engine::Vector3{100.0f, 100.0f, 600.0f} : engine::Vector3{25.0f, 25.0f, 300.0f},
            isStrong ? 50 : 12);
}

void BackGroundMapEffect::MoveUpDown(bool isStrong)
{
    ShakeBG(isStrong ? engine::Vector3{0.0f, 100.0f, 600.0f} : engine::Vector3{0.0f, 25.0f, 300.0f},
            isStrong ? 50 : 12);
}

void BackGroundMapEffect::RotateEffect(float angle)
{
    if (_rotation.IsRunning())
        StopRoutine(_rotation);
    _rotation = StartRoutine(ShowRotateBG(angle));
}

engine::Routine BackGroundMapEffect::ShowRotateBG(float angle)
{
    engine::SceneObject* self = Owner();
    (void)engine::Tweens::LocalRotateZ(self, -angle, 0.1);
    co_await engine::WaitForSeconds{0.1};
    (void)engine::Tweens::LocalRotateZ(self, angle, 0.1);
    co_await engine::WaitForSeconds{0.05};
    (void)engine::Tweens::LocalRotateZ(self, -0.5f * angle, 0.05);
    co_await engine::WaitForSeconds{0.05};
    (void)engine::Tweens::LocalRotateZ(self, 0.0f, 0.05);
}

const char* BackGroundMapEffect::NameOf(SequenceBG sequence)
{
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
