/*
 * Runs a warning banner as one endless coroutine that fades the background and its text from rest
 * to alert and back. Init resolves the two widgets and remembers the resting colour; begin picks
 * the text and starts the loop, and end stops it and restores that colour. Both fades run between
 * originColor and targetColor, so originColor has to be taken before the first paint. isPlaying is
 * raised by the coroutine itself and lowered by end, and it is what makes a second begin do
 * nothing.
 */
#include "match/presentation/RestrictionAlertControl.h"

#include "data/text/LocalizationDB.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/state/GameContext.h"
#include "model/records/PlayMode.h"
#include "services/QeGameManager.h"

#include <algorithm>

namespace
{

// The text fades between an almost invisible dark and white.
constexpr float kDark = 1.0f / 255.0f;
// The fade-in starts at alpha 1/255 and the fade-out ends at alpha 0, so the text is fully
// transparent while the banner rests.
constexpr engine::Color kLabelFaint{kDark, kDark, kDark, kDark};
constexpr engine::Color kLabelClear{kDark, kDark, kDark, 0.0f};

} // namespace

std::unique_ptr<engine::Component> RestrictionAlertControl::Clone() const
{
    return std::make_unique<RestrictionAlertControl>(*this);
}

void RestrictionAlertControl::ReadProperties(const engine::PropertyReader& read)
{
    read.Float("durationRed", durationRed);
    read.Float("durationOriginal", durationOriginal);
    read.Float("durationWaitAtRed", durationWaitAtRed);
    read.Float("durationWaitAtWhite", durationWaitAtWhite);
    read.ColorValue("targetColor", targetColor);
    read.Float("classicPosY", Classic_Pos_Y);
    read.Float("teamPosY", Team_Pos_Y);
}

void RestrictionAlertControl::Init()
{
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* child = root->Find("BG"))
        bg = engine::Ref<engine::ui::UISprite>(child->GetComponent<engine::ui::UISprite>());
    if (engine::SceneObject* child = root->Find("Label_Desc"))
        label = engine::Ref<engine::ui::UILabel>(child->GetComponent<engine::ui::UILabel>());
    // A flicker takes the colour afresh; until one runs, stopping puts back the colour of creation.
    if (bg.Get() != nullptr)
        originColor = bg->GetColor();
    engine::ui::UILabel* text = label.Get();
    // Outside the loaded match scene the text stays where the layout put it; inside, only its y
    // changes with the mode.
    if (text == nullptr || Ingame::inst == nullptr ||
        !QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::Ingame))
        return;
    const bool team = PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode());
    engine::Vector3 at = text->Owner()->LocalPosition();
    at.y = team ? Team_Pos_Y : Classic_Pos_Y;
    text->Owner()->SetLocalPosition(at);
}

// The comparison is strict: at 29 s the cycle is fast, at 30 s still slow. Without a HUD it stays
// slow.
bool RestrictionAlertControl::IsFast() const
{
    const Ingame_Basic* basic = Ingame_Basic::Instance();
    return basic != nullptr && basic->p_shownTime() < kFastBelowSeconds;
}

void RestrictionAlertControl::begin(bool isForeverRestriction)
{
    if (isPlaying)
        return;
    const bool active = IsActiveAndEnabled();
    if (active && label.Get() != nullptr)
        label->SetText(LocalizationDB::Dynamic(isForeverRestriction ? "곧 영구 금지구역이 됩니다."
                                                                    : "곧 금지구역이 됩니다."));
    // Set even when the banner is inactive and no routine starts, so a later end still restores
    // the colour and hides the text.
    _flickerMade = true;
    if (!active)
        return;
    if (label.Get() != nullptr)
        label->Owner()->SetActive(true);
    _flicker = StartRoutine(Flicker());
}

void RestrictionAlertControl::end()
{
    if (!_flickerMade)
        return;
    if (bg.Get() != nullptr)
        bg->SetColor(originColor);
    if (label.Get() != nullptr)
        label->Owner()->SetActive(false);
    if (_flicker.IsValid())
        StopRoutine(_flicker);
    _flicker = {};
    isPlaying = false;
}

engine::Routine RestrictionAlertControl::Flicker()
{
    engine::Ref<RestrictionAlertControl> self(this);
    if (bg.Get() != nullptr)
        originColor = bg->GetColor();
    isPlaying = true;
    // Each colour step sets the colours at a fraction t of its length (read afresh at each step).
    auto paint = [this](const engine::Color& bgFrom, const engine::Color& bgTo, const engine::Color& textFrom,
                        const engine::Color& textTo, float t)
    {
        if (engine::ui::UISprite* sprite = bg.Get())
            sprite->SetColor(engine::Color::Lerp(bgFrom, bgTo, t));
        if (engine::ui::UILabel* text = label.Get())
            text->SetColor(engine::Color::Lerp(textFrom, textTo, t));
    };
    // With the default lengths a slow cycle lasts about 2.0 + 0.05 + 0.5 + 1.5 = 4.05 s and a fast
    // one 0.2 + 0.05 + 0.2 + 0.45 = 0.9 s.
    for (;;)
    {
        co_await engine::WaitForSeconds{durationWaitAtWhite * (IsFast() ? 0.1 : 1.0)};
        // The component can be destroyed during a wait, so self is checked after each one before a
        // member is touched.
        if (self.Get() == nullptr)
            co_return;

        double elapsed = 0.0;
        for (float t = 0.0f; t < 1.0f;)
        {
            co_await engine::WaitForFixedUpdate{};
            if (self.Get() == nullptr)
                co_return;
            elapsed += engine::Time::FixedDeltaTime();
            // A length of zero finishes the fade on its first step instead of dividing by zero;
            // the step's wait still suspends the loop.
            t = durationRed > 0.0f ? std::min(static_cast<float>(elapsed / durationRed), 1.0f) : 1.0f;
            paint(originColor, targetColor, kLabelFaint, engine::Color::White(), t);
        }

        co_await engine::WaitForSeconds{durationWaitAtRed * (IsFast() ? 0.4 : 1.0)};
        if (self.Get() == nullptr)
            co_return;

        elapsed = 0.0;
        for (float t = 0.0f; t < 1.0f;)
        {
            co_await engine::WaitForFixedUpdate{};
            if (self.Get() == nullptr)
                co_return;
            elapsed += engine::Time::FixedDeltaTime();
            // The length can shrink in mid-fade: at 0.6 s of 1.5 s t is 0.4, but once the clock
            // turns fast the length is 0.45 s and t jumps to 1.
            const double length = durationOriginal * (IsFast() ? 0.3 : 1.0);
            t = length > 0.0 ? std::min(static_cast<float>(elapsed / length), 1.0f) : 1.0f;
            paint(targetColor, originColor, engine::Color::White(), kLabelClear, t);
        }
    }
}
