#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/UserEventType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::ui
{
class UILabel;
}

// The character's inner voice over the map: a title and a line of text that show for a while after
// a search or an area move. It lives in the match's effect layer (EffectManager::mono). A show
// replaces whatever line is up and starts its time afresh: the object "Monologue" (a sprite with
// its alpha tween) fades in from alpha 0 over 1 s, stays for the life time, fades out over 1 s and
// is hidden. The labels are "Monologue/Label_Monologue_Title" and "Monologue/Label_Monologue_Sub";
// a layout without the object still keeps the texts and the line's time. Main thread only.
class Ingame_Monologue : public engine::Component
{
public:
    // The life time of a line shown with its texts given.
    static constexpr float FADE_OUT_DELAY_TIME = 3.0f;
    // The title's height over a line of its own, and over the line of a search that found nothing.
    static constexpr float MONO_TITLE_BASIC_POSITION_Y = 80.0f;
    static constexpr float MONO_TITLE_NOTHING_POSITION_Y = 60.0f;
    static constexpr float kFadeSeconds = 1.0f;
    // The texts of one event come in this many variants, drawn at each show.
    static constexpr int32_t kVariantCount = 3;

    // Shows the two texts for FADE_OUT_DELAY_TIME.
    void ShowMonologue(const std::string& title, const std::string& substance);
    // The line of an event ("Game_Log/Logue_Search/{key}" and ".../{key}_Mono_{n}"); it keeps the
    // life time and the title's height of the previous show.
    void ShowMonoLogueByType(Varnholt::Model::UserEventType type);
    // The line of an area for that life time: the area's name over "Game_Log/Map_Mono/{area}_{n}";
    // for area 0, the line of a search that found nothing.
    void ShowMonologue_MoveMap(int32_t fieldType, float lifeTime);

    // Jumps the running fade to its end: a fade-in ends at once and the fade-out follows.
    void SkipMonoText();

    // The texts a later ShowMonologueReservation shows.
    void SetReservationMonoText(const std::string& monoTitle, const std::string& monoSubTitle);
    [[nodiscard]] const std::string& GetReservationMonoTitle() const { return monoTitleReservation; }
    [[nodiscard]] const std::string& GetReservationMonoSubTitle() const { return monoSubTitleReservation; }
    // Shows the stored reservation texts for that life time.
    void ShowMonologueReservation(float lifeTime);

    // The text key of an event; empty for the events that have none.
    [[nodiscard]] static std::string_view KeyOf(Varnholt::Model::UserEventType type);

    [[nodiscard]] const std::string& p_title() const { return _title; }
    [[nodiscard]] const std::string& p_substance() const { return _substance; }
    [[nodiscard]] float p_monologueLifeTime() const { return monologueLifeTime; }
    [[nodiscard]] float p_titlePositionY() const { return _titlePositionY; }
    // A line is up.
    [[nodiscard]] bool p_shown() const { return _shown; }
    [[nodiscard]] int32_t p_showCount() const { return _showCount; }

protected:
    void Start() override;

private:
    void Bind();
    void SetTitlePosition(float y);
    void Show(std::string title, std::string substance);
    void FadeIn();
    void OnFinishedFadeIn();
    void OnFinishedFadeOut();
    engine::Routine Stay(double seconds);

    std::string monoTitleReservation;
    std::string monoSubTitleReservation;
    engine::Ref<engine::SceneObject> objMonologue;
    engine::Ref<engine::ui::UILabel> lbMonologueTitle;
    engine::Ref<engine::ui::UILabel> lbMonologueSubstance;
    bool _bound = false;
    float monologueLifeTime = FADE_OUT_DELAY_TIME;
    float _titlePositionY = MONO_TITLE_BASIC_POSITION_Y;
    std::string _title;
    std::string _substance;
    engine::Routine _stay; // the line's time when the layout has no "Monologue"
    bool _shown = false;
    int32_t _showCount = 0;
};
