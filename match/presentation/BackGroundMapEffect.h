#pragma once

#include "engine/anim/Tween.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <map>
#include <string>

// The map background of the match screen: the area's picture behind the HUD. It plays the search
// walk while a search request is out and hands the walk's end to the search flow
// (SearchManager::End, exactly once per walk), switches to the blurred look for fights, the defeat
// and the result, and shakes for hits and blasts. It decides nothing about the match. The shader
// properties it writes are kept by name so the look can be read back. Main thread only; the walk
// runs on fixed steps of the engine clock.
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
    // The walks' lengths per unit of the search time scale, and the share of the second walk after
    // which the walk hands over.
    static constexpr float kWalk1Duration = 0.7f;
    static constexpr float kWalk2Duration = 0.9f;
    static constexpr float kHandOverShare = 0.8f;
    // A shake lasts this long.
    static constexpr float kShakeDuration = 0.5f;

    [[nodiscard]] SequenceBG GetSequence() const { return _sequence; }
    // The sequence's name, for log lines.
    [[nodiscard]] static const char* NameOf(SequenceBG sequence);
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

    // The fight look on (sequence Battle, blur shader) or off (sequence None, search shader).
    void SetBlurEffect(bool blurOn);
    [[nodiscard]] bool IsBlurShader() const { return _isBlurShader; }
    // The defeat look: blur shader, the sequence GameOver and its 5.5 s ramp of the blur.
    void GameOver();
    // The result looks.
    void SetColorDark();
    void SetColorRed();

    // Shows or hides the restricted-area alert for the player's area (through EffectManager).
    void SetRestrictionAlert();

    // The background of area `mapType`: its picture, its music and, unless an observer watches,
    // the player's current area. Area 0 (none) changes nothing.
    void ChangeBackGround(int32_t mapType, bool isObserver);
    // The area whose picture is shown (0 before the first change).
    [[nodiscard]] int32_t p_backgroundField() const { return _backgroundField; }

    // Shakes the picture for 0.5 s: sideways, or up and down; strong or weak.
    void MoveLeftRight(bool isStrong);
    void MoveUpDown(bool isStrong);
    // The trap's wobble about the view axis (degrees).
    void RotateEffect(float angle);

    // What the picture shows.
    struct Shake
    {
        engine::Vector3 strength;
        int32_t vibrato = 0;
        float duration = 0.0f;
    };
    // A shader property last written (0 when never written).
    [[nodiscard]] float GetFloat(const std::string& property) const;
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
    engine::Routine GameOverStep();
    engine::Routine MotionBlur(float from, float to, float duration);
    engine::Routine ShowRotateBG(float angle);
    void HandOver();
    void StopWalk();
    void ChangeShader(bool isBlur);
    void SetFloat(const std::string& property, float value);
    void ShakeBG(const engine::Vector3& strength, int32_t vibrato);

    SequenceBG _sequence = SequenceBG::None;
    bool _wasShownResult = false;
    bool _isBlendingAlpha = false;
    bool _isBlurShader = false;
    std::map<std::string, float> _properties;
    engine::Routine _searchStep;
    engine::Routine _walk;
    engine::Routine _blendAlpha;
    engine::Routine _gameOverStep;
    engine::Routine _rotation;
    engine::Tween _shake;
    Shake _lastShake;
    int32_t _shakeCount = 0;
    int32_t _handOverCount = 0;
    int32_t _restrictionAlertCount = 0;
    int32_t _backgroundField = 0;
};
