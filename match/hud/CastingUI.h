#pragma once

#include "match/hud/Ingame_Panel.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine
{
class TextureAsset;
}

// The casting circle of timed actions: rests, bandages, item and skill casts, and the potential
// skill's running time. It counts on game time, one step per frame; when the time is up it runs
// its callback once and ends. Ended early (OnEventEndRest, a fight, a move) the callback never
// runs, so a cast that only delays a request never sends it. Main thread only.
class CastingUI : public Ingame_Panel<CastingUI>
{
public:
    // The kind running now; NONE when no bar is up (also without a bar at all).
    [[nodiscard]] static CastingType CurrentType();

    [[nodiscard]] CastingType getCastingType() const { return castingType; }
    // True while a timed action runs; a bandage does not count when `bandageIgnore`.
    [[nodiscard]] bool GetRestStatus(bool bandageIgnore) const;
    // The kinds an attack or death cancels.
    [[nodiscard]] bool IsCancelType() const { return static_cast<int32_t>(castingType) < 5; }
    [[nodiscard]] bool IsPotentialCast() const { return castingType == CastingType::DURATION_POTENTIAL; }

    // Starts a timed action of that kind for `duration` seconds; the callback runs when it
    // completes, after which the action ends. An action still running is replaced (its callback
    // dropped). Kinds from USE_ITEM on show the picture, the others their kind's icon.
    void ShowUI(CastingType type, float duration, std::function<void()> callback,
                std::shared_ptr<engine::TextureAsset> texture = nullptr);
    // Shows a potential skill's running time with its icon sprite. The elapsed time and the
    // callback of an action still running are kept.
    void ShowPotentialUI(float duration, std::string sprite = "");
    // Seconds of a potential duration still to run; 0 for other kinds.
    [[nodiscard]] float RemainingPotential() const;
    // Ends the timed action locally and resets the circle; a potential duration that still runs
    // is ended on the server (Ingame_Socket::PotentialCancel). A field cast goes back to idle.
    void OnEventEndRest();
    // The player closes the circle: a rest is ended through the server (its reply ends it
    // here), any other action locally. Nothing when hidden.
    void Close();

    // The countdown as the clock shows it, "mm:ss" rounded up to the whole second.
    [[nodiscard]] std::string p_clock() const;
    [[nodiscard]] float p_remainRestTime() const { return remainRestTime; }
    [[nodiscard]] float p_fill() const { return _fill; }
    [[nodiscard]] const std::string& p_title() const { return _title; }
    [[nodiscard]] const std::string& p_iconSprite() const { return _iconSprite; }
    [[nodiscard]] const std::shared_ptr<engine::TextureAsset>& p_texture() const { return _texture; }
    [[nodiscard]] int32_t p_endCount() const { return _endCount; }

protected:
    void Update() override;

private:
    void ClearAction();
    void StartDisplay(std::shared_ptr<engine::TextureAsset> texture, std::string sprite);
    void OnEnd();
    void Hide();

    CastingType castingType = CastingType::NONE;
    bool RestStatusFlag = false;
    float remainRestTime = -1.0f;
    float needTime = 0.0f;
    float progressTick = 0.0f;
    bool isStart = false;
    int32_t checkSec = 1;
    std::function<void()> callback;
    // Counts starts, so an end that a callback's new start overtook leaves the new action alone.
    uint64_t _generation = 0;

    float _fill = 0.0f;
    std::string _title;
    std::string _iconSprite;
    std::shared_ptr<engine::TextureAsset> _texture;
    int32_t _endCount = 0;
};
