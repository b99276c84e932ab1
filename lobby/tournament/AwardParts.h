#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <string>
#include <vector>

class Award_Master;
namespace engine::ui
{
class UILabel;
class UITexture;
} // namespace engine::ui

// The small parts of the vote award ceremony (Award_Master): a finalist card, the day label, the
// end view's total and standing bars, and a label kept in the built-in font. Each finds the
// ceremony among its parents. Main thread only.

// One finalist card: counts along its series day by day, `duration` seconds a day, and stops as
// soon as the count passes its own final count (a losing card turns grey with a stamp).
class Award_Character : public engine::Component
{
public:
    int idx = 0;
    std::vector<int> vote;
    float duration = 0.5f;
    // The picture's fill amount, driven by the animation and copied to the picture every frame.
    float fill = 1.0f;
    float myvote = 0.0f;
    int days = 1;

    // Counts from `day` through day 10 (or until the stop).
    [[nodiscard]] engine::Routine votestart(int day);
    // The card's own timeline hook: the count from day 1.
    void startvote();
    void stopcount();

    [[nodiscard]] bool IsCounting() const { return static_cast<bool>(_counting); }
    [[nodiscard]] bool IsStopped() const { return _stopped; }
    [[nodiscard]] float p_value() const { return _value; }
    [[nodiscard]] engine::ui::UITexture* Picture() const { return _tex.Get(); }
    [[nodiscard]] engine::ui::UILabel* CountLabel() const { return _label.Get(); }
    void Prepare(float total, float secondsPerDay, std::vector<int> series);

    const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Award_Character>(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show(float value);
    Award_Master* Master() const;

    engine::Ref<engine::ui::UITexture> _tex;
    engine::Ref<engine::ui::UILabel> _label;
    engine::Routine _counting;
    float _value = 0.0f;
    bool _stopped = false;
};

// The voting day label: follows the ceremony's day while it is 1 to 10.
class Award_Days : public engine::Component
{
public:
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Award_Days>(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::UILabel> _label;
};

// The end view's total: counts to the sum of the final standings in 3.2 s.
class Award_TotalVote : public engine::Component
{
public:
    static constexpr float COUNT_SECONDS = 3.2f;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Award_TotalVote>(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Count();
    engine::Ref<engine::ui::UILabel> _label;
};

// One standing bar of the end view: its rank ("1st", "2nd", "3rd", else "th") and a bar that
// grows to its share of 500000 votes while its number counts up over `speed` seconds.
class Award_EndGraph : public engine::Component
{
public:
    static constexpr float FULL_BAR_VOTES = 500000.0f;

    int award_number = 0;
    float speed = 1.0f;
    int vote_fin = 0;
    float vote = 0.0f;
    float vote_per = 0.0f;

    // The rank with its English ordinal ending: "1st", "11th", "21st", "22nd", "23rd".
    [[nodiscard]] static std::string RankText(int rank);

    // "award_number", "speed".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Grow();
    engine::Ref<engine::SceneObject> graph_tr;
    engine::Ref<engine::ui::UILabel> voteCount_label;
    engine::Ref<engine::ui::UILabel> rank_label;
};

// A label that always uses the built-in font "Fonts/Roboto-Medium".
class Award_Font : public engine::Component
{
public:
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Award_Font>(); }

protected:
    void Start() override;
};
