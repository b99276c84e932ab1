#pragma once

#include "engine/anim/Tween.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <memory>
#include <string>

class BackgroundShader;
class FieldTypeData;

namespace engine
{
class TextureAsset;
namespace ui
{
class UITexture;
}
} // namespace engine

// The map background of the match screen: the area's picture behind the HUD (the child
// "BackGround", a texture drawn through BackgroundShader; made when the template has none). It
// shows the area's day and night pictures and blends between them when the match turns, plays
// the search walk while a search request is out and hands the walk's end to the search flow
// (SearchManager::End, exactly once per walk), switches to the blurred look for fights, the defeat
// and the result, and shakes or rotates the picture for hits, traps and events. It decides nothing
// about the match. Main thread only; the walk, the blends and the waits run on fixed steps of the
// engine clock.
class BackGroundMapEffect : public Ingame_Panel<BackGroundMapEffect>
{
public:
    enum class SequenceBG : int32_t
    {
        None = 0,
        Search = 1,
        Battle = 2,
        GameOver = 3,
        Result = 4,
    };

    // The resting value of "_Duration1".
    static constexpr float Start_Duration = 0.3f;
    // Added to the screen height when the picture is scaled, so it overhangs the screen.
    static constexpr int32_t bgRevision = 48;
    // The logical screen the picture covers.
    static constexpr int32_t kScreenWidth = 1280;
    static constexpr int32_t kScreenHeight = 720;
    // The walks' lengths per unit of the search time scale, and the share of the second walk after
    // which the walk hands over.
    static constexpr float kWalk1Duration = 0.7f;
    static constexpr float kWalk2Duration = 0.9f;
    static constexpr float kHandOverShare = 0.8f;
    // A day-and-night change blends over this long.
    static constexpr float kNightBlendDuration = 2.0f;
    // A shake lasts this long.
    static constexpr float kShakeDuration = 0.5f;
    // The picture shown to a spectator before the match starts.
    static constexpr const char* kObserverPicture = "O1";

    [[nodiscard]] SequenceBG GetSequence() const { return _sequence; }
    // The sequence's name, for log lines.
    [[nodiscard]] static const char* NameOf(SequenceBG sequence);

    BackGroundMapEffect();
    ~BackGroundMapEffect() override;
    // Sequence None and the walk's properties at rest.
    void Init();

    // Starts the search walk (logged error and nothing while the sequence is not None). The first
    // walk lasts 0.7 x s, the second 0.9 x s; at 80 % of the second the walk hands over to
    // SearchManager::End. `lanternTimeScale` is the lantern's speed.
    void Search(float searchTimeScale, float lanternTimeScale);
    // Ends a running walk that has not handed over yet, and hands over at once.
    void SkipSearch();
    // SkipSearch, then the fight look: a search result that cannot wait.
    void Interrupt();
    // Stops the walk without handing over.
    void CancelSearch();

    // The fight look on (sequence Battle, blur shader) or off (sequence None, search shader). Puts
    // a shaken picture back at GlobalConfig::InitBGPos first; a running shake goes on from there.
    void SetBlurEffect(bool BlurOn);
    // The blur shader (with the day or night picture) or the search shader (with the match's night
    // amount and the day picture).
    void ChangeShader(bool isBlur);
    [[nodiscard]] bool IsBlurShader() const;
    // The defeat look: blur shader, the sequence GameOver and its 5.5 s ramp of the blur.
    void GameOver();
    // The result looks.
    void SetColorDark();
    void SetColorRed();
    // The share screen over the dark result look: shown or closed.
    void OnBlurForClickedSnsButton(bool is_on);

    // Shows or hides the restricted-area alert for the player's area (through EffectManager).
    void SetRestrictionAlert();

    // The background of area `mapType`: its pictures, its music and, with a match root, the
    // player's current area. While the blur shader is on the change waits for it to go off (one
    // check per fixed step; a later change replaces a waiting one). An area the field table does
    // not hold changes nothing. `isObserver` changes nothing either.
    void ChangeBackGround(int32_t mapType, bool isObserver);
    // Shows the given day and night pictures; `isNight` tells whether the area has night. An area
    // with night but no night picture shows its day picture at night too.
    void UpdateBackGround(std::shared_ptr<const engine::TextureAsset> noonBG,
                          std::shared_ptr<const engine::TextureAsset> nightBG, bool isNight, bool isObserver);
    // The spectator's start: the picture "O1" and the starting area's music.
    void ObserverStartChangeBG();
    // The area whose picture is shown (0 before the first change).
    [[nodiscard]] int32_t p_backgroundField() const { return _backgroundField; }
    // An area change waiting for the blur to go off, or 0.
    [[nodiscard]] int32_t p_waitingField() const { return _waitingField; }

    // Day and night: the match event's handler, and the two changes with or without a 2 s blend.
    // Nothing changes while the blur shader is on or while a blend runs (warnings only); the next
    // swap back to the search shader sets the night amount from the match.
    void OnDayAndNightTime(bool isNight);
    void OnNightTime(bool isShowBlending);
    void OnDayTime(bool isShowBlending);
    [[nodiscard]] bool p_isBlendingNight() const { return _isBlendingNight; }

    // Shakes the picture for 0.5 s: sideways, or up and down; strong or weak.
    void MoveLeftRight(bool isStrong);
    void MoveUpDown(bool isStrong);
    // Shakes for `_Time` seconds with `_Virato` vibrations and that strength per axis.
    void ShakeBG(int32_t _Virato, float _Time, const engine::Vector3& _DicVector);
    // The trap's wobble about the view axis (degrees).
    void RotateEffect(float angle);
    // Utilities: the picture's scale (x, y, 0); a zoom of every axis to `_Scale` over `_Time`
    // seconds (ending the picture's tweens first); no picture at all; a rectangle of a grid.
    void SetBackGroundScale(const engine::Vector2& _Scale);
    void JoomIn(float _Scale, float _Time);
    void RemoveBG();
    [[nodiscard]] static engine::Rect GetRectPos(int32_t raw, int32_t column, float _width, float _height);

    // What the picture shows.
    struct Shake
    {
        engine::Vector3 strength;
        int32_t vibrato = 0;
        float duration = 0.0f;
    };
    // The value the material holds for a float property (0 when never written), whichever shader
    // is on; unlike the shader's own GetFloat it warns about nothing.
    [[nodiscard]] float GetFloat(const std::string& property) const;
    // The shaders on the picture's material; made when the background wakes, so only for the
    // scene's one background (a second one never wakes).
    [[nodiscard]] const BackgroundShader& p_shader() const { return *shader; }
    // The picture's object, which shakes, rotates and scales, and its texture.
    [[nodiscard]] engine::SceneObject* p_transBackGround() const;
    [[nodiscard]] engine::ui::UITexture* p_BackGround() const { return BackGround.Get(); }
    [[nodiscard]] const std::shared_ptr<const engine::TextureAsset>& p_textureDayTime() const
    {
        return textureDayTime;
    }
    [[nodiscard]] const std::shared_ptr<const engine::TextureAsset>& p_textureNightTime() const
    {
        return textureNightTime;
    }
    [[nodiscard]] const Shake& p_lastShake() const { return _lastShake; }
    [[nodiscard]] int32_t p_shakeCount() const { return _shakeCount; }
    [[nodiscard]] int32_t p_handOverCount() const { return _handOverCount; }
    [[nodiscard]] bool p_wasShownResult() const { return _wasShownResult; }
    [[nodiscard]] int32_t p_restrictionAlertCount() const { return _restrictionAlertCount; }

protected:
    void _Awake() override;
    // Once every object of the scene is made: the player's area behind the HUD, with its name.
    void OnInit() override;
    void _OnDestroy() override;

private:
    engine::Routine SearchStep(float searchTimeScale, float lanternTimeScale);
    engine::Routine Walk1(float timeScale);
    engine::Routine Walk2(float timeScale);
    engine::Routine BlendAlpha(float timeScale);
    // Day and night share one way to their shade: at once, or blended unless a blend runs or the
    // blur is on; `caller` names the warning.
    void ChangeNightAmount(const char* caller, float amount, bool isShowBlending);
    engine::Routine BlendNight(float toAmount, float duration);
    engine::Routine WaitingChange(int32_t mapType, bool isObserver);
    engine::Routine GameOverStep();
    engine::Routine MotionBlur(float fromWegiht, float toWegiht, float duration);
    engine::Routine ShowRotateBG(float angle);
    void HandOver();
    void StopAll();
    void FinishBlendNight();
    void RebuildSprite(const std::shared_ptr<const engine::TextureAsset>& texture);
    void SetFloat(const std::string& property, float value);
    [[nodiscard]] bool IsNightNow() const;

    engine::Ref<engine::ui::UITexture> BackGround;
    std::unique_ptr<BackgroundShader> shader;
    std::unique_ptr<FieldTypeData> currentField;
    std::shared_ptr<const engine::TextureAsset> textureDayTime;
    std::shared_ptr<const engine::TextureAsset> textureNightTime;
    engine::Subscription _dayAndNight;
    SequenceBG _sequence = SequenceBG::None;
    bool _wasShownResult = false;
    bool _isBlendingAlpha = false;
    bool _isBlendingNight = false;
    float _blendNightTarget = 0.0f;
    double searchStartTimeForDebug = 0.0;
    double minSearchDurationForDebug = 100000.0;
    int32_t _waitingField = 0;
    bool _waitingIsObserver = false;
    engine::Routine _searchStep;
    engine::Routine _walk;
    engine::Routine _blendAlpha;
    engine::Routine _blendNight;
    engine::Routine _waitingChange;
    engine::Routine _gameOverStep;
    engine::Routine _rotation;
    engine::Tween _shake;
    Shake _lastShake;
    int32_t _shakeCount = 0;
    int32_t _handOverCount = 0;
    int32_t _restrictionAlertCount = 0;
    int32_t _backgroundField = 0;
};
