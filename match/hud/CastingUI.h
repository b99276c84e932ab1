#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/Ref.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine
{
class SceneObject;
class TextureAsset;
class TweenAlpha;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// The circle of timed actions: rests, bandages, reloads, trap setting, item and item-skill casts,
// and the running time of a potential skill, with a minutes-and-seconds clock. It counts on game
// time, one step per frame, and keeps counting while hidden; when the time is up it runs its
// callback once and ends. Ended early the callback never runs, so a cast that only delays a
// request never sends it. A rest (BANDAGE, HP_CURE, ST_CURE) is the server's: it sends
// "suspendRest" once when it ends, by its own end or by Close; the other kinds send none.
// The one placed in the match scene, never created; it shows and hides with its own alpha tween
// and keeps its object shown. Children, all optional: "Label_Title", "Label_Time",
// "Sprite_Icon", "Texture_Icon", "MaskPanel/Potential_Sprite", "ProgressCircle", "collider".
// Main thread only.
class CastingUI : public SceneObjectInstance<CastingUI>
{
public:
    // How long the circle fades in or out when the layout sets no tween of its own.
    static constexpr float kDefaultFadeSeconds = 0.2f;

    // The kind running now; NONE when no action runs (also without a circle at all).
    [[nodiscard]] static CastingType CurrentType();

    [[nodiscard]] CastingType getCastingType() const { return castingType; }
    // True while a timed action runs; a bandage does not count when `bandageIgnore`.
    [[nodiscard]] bool GetRestStatus(bool bandageIgnore) const;
    // The kinds below 5: no action, a potential's running time and the rests.
    [[nodiscard]] bool IsCancelType() const { return static_cast<int32_t>(castingType) < 5; }
    [[nodiscard]] bool IsPotentialCast() const { return castingType == CastingType::DURATION_POTENTIAL; }
    // The circle shows (from its opening until Close).
    [[nodiscard]] bool IsOpened() const { return isOpen; }
    // The circle's alpha is below 1 (hidden or fading).
    [[nodiscard]] bool IsClosed() const;

    // Starts a timed action of that kind for `duration` seconds (negative or not a number counts
    // as 0: it ends on the next frame); the callback runs when it completes, after which the
    // action ends. An action still running is replaced (its callback dropped). Kinds from
    // USE_ITEM on show the picture, the others their kind's icon.
    void ShowUI(CastingType type, float duration, std::function<void()> callback,
                std::shared_ptr<engine::TextureAsset> texture = nullptr);
    // Shows a potential skill's running time with its icon sprite. The elapsed time, the
    // per-second count and the callback of an action still running are kept.
    void ShowPotentialUI(float duration, std::string sprite = "");
    // Seconds of a potential duration still to run; 0 for other kinds.
    [[nodiscard]] float RemainingPotential() const;
    // Ends the timed action here and hides the circle; a potential duration that still runs is
    // ended on the server (Ingame_Socket::PotentialCancel). A field cast goes back to idle.
    void OnEventEndRest();
    // The natural end: the cancel types end here (a rest telling the server); the client's own
    // casts end through the match connection, and stay until closed without one.
    void OnEnd();
    // Hides the circle. A rest is ended through the server while its hidden circle goes on
    // counting (the reply ends it here); without a match connection, and for any other kind, the
    // action ends at once. Nothing when hidden.
    void Close();

    // The countdown as the clock shows it, "mm:ss" rounded up to the whole second.
    [[nodiscard]] std::string p_clock() const;
    [[nodiscard]] float p_remainRestTime() const { return remainRestTime; }
    [[nodiscard]] float p_fill() const { return _fill; }
    [[nodiscard]] const std::string& p_title() const { return _title; }
    [[nodiscard]] const std::string& p_iconSprite() const { return _iconSprite; }
    [[nodiscard]] const std::shared_ptr<engine::TextureAsset>& p_texture() const { return _texture; }
    // How many actions have ended (OnEventEndRest).
    [[nodiscard]] int32_t p_endCount() const { return _endCount; }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<CastingUI>(*this); }

protected:
    void _Awake() override;
    void Update() override;

private:
    void ClearAction();
    void StartDisplay(std::shared_ptr<engine::TextureAsset> texture, std::string sprite);
    void Open();
    void RefreshClock();
    void SetFill(float fill);
    void RestStep();
    // Tells the server a rest has ended, once per rest; false when there is no one to tell.
    bool SuspendRest();
    engine::TweenAlpha* Tweener();

    engine::Ref<engine::ui::UILabel> lbRestTitle;
    engine::Ref<engine::ui::UILabel> lbRestTime;
    engine::Ref<engine::ui::UISprite> spriteIcon;
    engine::Ref<engine::ui::UITexture> textureIcon;
    engine::Ref<engine::ui::UISprite> maskingSpriteIcon;
    engine::Ref<engine::ui::UISprite> progress;
    engine::Ref<engine::SceneObject> goCollider;
    engine::Ref<engine::TweenAlpha> tweener;

    CastingType castingType = CastingType::NONE;
    bool RestStatusFlag = false;
    float remainRestTime = -1.0f;
    float needTime = 0.0f;
    float progressTick = 0.0f;
    bool isStart = false;
    bool isOpen = false;
    int32_t checkSec = 1;
    std::function<void()> callback;
    // Counts starts and ends, so an end that a callback's new start overtook leaves the new
    // action alone.
    uint64_t _generation = 0;
    // "suspendRest" went out for the running rest.
    bool _suspendSent = false;

    float _fill = 0.0f;
    std::string _title;
    std::string _iconSprite;
    std::shared_ptr<engine::TextureAsset> _texture;
    int32_t _endCount = 0;
};
