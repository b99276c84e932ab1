#pragma once

#include "engine/anim/Tween.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/FightInfo.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"

#include <string>
#include <vector>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// One tag of the watched player's strip: a background ("Sprite", blue for a damaged weapon, red
// otherwise) and a text ("Label"). Parked at x -500, it slides in to 0 (0.1 s, sine ease-out),
// rests 3 s, slides out to 500 (0.1 s) and is free again. Main thread only.
class SimpleEventTag : public engine::Component
{
public:
    static constexpr const char* BLUE_SPRITE = "Fx_Event_Gunfire_Background";
    static constexpr const char* RED_SPRITE = "Fx_Event_Attack_Background";
    static constexpr float kParkedX = -500.0f;
    static constexpr float kGoneX = 500.0f;
    static constexpr double kSlideSeconds = 0.1;
    static constexpr double kRestSeconds = 3.0;

    void Show(Varnholt::Model::FightAddtionalEffect effectType);
    void Disappear();
    // Not showing, every slide stopped, parked at x -500 (y kept).
    void Clear();
    [[nodiscard]] bool IsShowing() const { return isShowing; }
    [[nodiscard]] std::string p_text() const;
    [[nodiscard]] std::string p_spriteName() const;

protected:
    void Awake() override;

private:
    void Bind();
    void SetX(float x);

    engine::Ref<engine::ui::UISprite> sprite;
    engine::Ref<engine::ui::UILabel> label;
    bool isShowing = false;
    bool _bound = false;
    engine::Tween _slide;
};

// The strip of tags that slide in when the watched player's weapon is damaged or the player is
// wounded: its SimpleEventTag children, in order. Main thread only.
class SimpleEventEffectUI : public engine::Component
{
public:
    // A tag-worthy effect takes the first free tag, else the one after the last used.
    void Push(Varnholt::Model::FightAddtionalEffect addtionalEffect);
    void Clear();
    [[nodiscard]] static QeE_SOUND_FX_TYPE SoundOf(Varnholt::Model::FightAddtionalEffect effect);
    void PlaySound(Varnholt::Model::FightAddtionalEffect effect);

    [[nodiscard]] const std::vector<engine::Ref<SimpleEventTag>>& p_tags() const { return tags; }
    [[nodiscard]] int p_lastShowingIdx() const { return lastShowingIdx; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Bind();

    std::vector<engine::Ref<SimpleEventTag>> tags;
    int lastShowingIdx = -1;
    bool _bound = false;
};
