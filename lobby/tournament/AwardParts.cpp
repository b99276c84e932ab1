/*
 * Counts votes up on screen, first on the finalist cards day by day and then in the end view's
 * total and bars. Award_Master hands a card its total and series through Prepare; startvote then
 * runs votestart, which advances the count frame by frame until stopcount ends it. Cards write
 * their counts into the ceremony's character_votes and report their stop to it, while the day
 * label, total and bars read what the ceremony holds. The routines check their own Ref after a
 * frame wait, because the part may be gone by then.
 */
#include "lobby/tournament/AwardParts.h"

#include "core/StringUtil.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/tournament/Award_Master.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// The "#,###" form: thousands separators, and nothing at all for zero.
std::string Grouped(int64_t value)
{
    // Zero becomes an empty string, so a bar without votes ends with no number.
    return value == 0 ? std::string() : StringUtil::GetNumberToDigit(value);
}

// Walks up from the part's object on each call. The result is null for a part without an owner or
// outside a ceremony, so callers test it before use.
Award_Master* MasterOf(const engine::Component& part)
{
    return part.Owner() != nullptr ? part.Owner()->GetComponentInParent<Award_Master>(true) : nullptr;
}

void SetText(engine::ui::UILabel* label, const std::string& text)
{
    if (label != nullptr)
        label->SetText(text);
}

// Searches depth first in child order: a label deep inside the first child wins over one directly
// on the second. A label on the root itself is not considered.
engine::ui::UILabel* FirstLabelBelow(engine::SceneObject* root)
{
    for (engine::SceneObject* child : root->Children())
    {
        if (auto* label = child->GetComponent<engine::ui::UILabel>())
            return label;
        if (engine::ui::UILabel* deeper = FirstLabelBelow(child))
            return deeper;
    }
    return nullptr;
}
} // namespace

// ---- Award_Character ----

void Award_Character::Awake()
{
    engine::SceneObject* self = Owner();
    // The picture may sit on the card's own object or somewhere below it; the card's own one wins.
    _tex = engine::Ref<engine::ui::UITexture>(self->GetComponent<engine::ui::UITexture>());
    if (!_tex)
        _tex = engine::Ref<engine::ui::UITexture>(self->GetComponentInChildren<engine::ui::UITexture>(true));
    _label = engine::Ref<engine::ui::UILabel>(FirstLabelBelow(self));
    if (engine::ui::UILabel* label = _label.Get(); label != nullptr && !LocalizationDB::googleFont.empty())
        label->SetFont(LocalizationDB::googleFont);
}

Award_Master* Award_Character::Master() const
{
    return MasterOf(*this);
}

// Called by Award_Master::SetData ahead of the count. A running count is stopped first, since its
// routine reads these fields as it goes and would carry on with the new figures in the middle of a
// day.
void Award_Character::Prepare(float total, float secondsPerDay, std::vector<int> series)
{
    if (_counting)
        StopRoutine(_counting);
    _counting = engine::Routine();
    myvote = total;
    duration = secondsPerDay;
    vote = std::move(series);
    days = 1;
    _value = 0.0f;
    _stopped = false;
}

void Award_Character::Update()
{
    if (engine::ui::UITexture* picture = _tex.Get())
        picture->SetFillAmount(fill);
}

void Award_Character::OnDisable()
{
    days = 1;
}

void Award_Character::Show(float value)
{
    _value = value;
    // Only whole votes leave the card: 1234.9 is shown and reported as 1234, while _value keeps
    // the fraction.
    const auto whole = static_cast<int64_t>(std::floor(value));
    if (Award_Master* master = Master(); master != nullptr && idx >= 0 && idx < Award_Master::kCards)
        master->character_votes[static_cast<size_t>(idx)] = static_cast<int>(whole);
    SetText(_label.Get(), StringUtil::GetNumberToDigit(whole));
}

void Award_Character::startvote()
{
    // An earlier count is ended before the new one begins, so that two routines do not drive the
    // same card.
    if (_counting)
        StopRoutine(_counting);
    _counting = StartRoutine(votestart(1));
}

engine::Routine Award_Character::votestart(int day)
{
    const engine::Ref<Award_Character> self(this);
    _stopped = false;
    // Day d runs from entry d - 1 to entry d, so a start below 1 is raised to 1 to keep the lower
    // index valid.
    for (int d = std::max(day, 1); d <= Award_Master::kDays; ++d)
    {
        Award_Character* card = self.Get();
        // Counting through day 10 takes 11 entries, index 0 being the starting value. A shorter
        // series ends the routine here without a stop being reported.
        if (card == nullptr || static_cast<size_t>(d) >= card->vote.size())
            co_return;
        card->days = d;
        const float from = static_cast<float>(card->vote[static_cast<size_t>(d - 1)]);
        const float to = static_cast<float>(card->vote[static_cast<size_t>(d)]);
        // Votes per second for this day. From 100 to 200 at 0.5 s a day the rate is 200, so a
        // frame of 0.1 s adds 20.
        const float rate = card->duration > 0.0f ? (to - from) / card->duration : 0.0f;
        float value = from;
        while (value < to)
        {
            co_await engine::NextFrame{};
            // The card is fetched again after the wait, as it may have been destroyed meanwhile.
            card = self.Get();
            if (card == nullptr)
                co_return;
            value += rate * static_cast<float>(engine::Time::DeltaTime());
            // Days 1 to 9 end on their entry; the last day's count may run on in its last frame,
            // which is how a winner passes its own total.
            if (d < Award_Master::kDays)
                value = std::min(value, to);
            card->Show(value);
            // The count may run past the card's own final count within a frame: that is the stop.
            if (value > card->myvote)
            {
                // This routine ends here; the stop must not cancel it from within.
                card->_counting = engine::Routine();
                // A losing card gets here on the winner's curve: with a total of 300 and winner
                // entries of 250 and 400, it stops during that day, in the first frame above 300.
                card->stopcount();
                co_return;
            }
        }
        // A day whose entry is no higher than the one before skips the loop, and its count is set
        // here at once.
        card->Show(to);
    }
    if (Award_Character* card = self.Get())
        card->_counting = engine::Routine();
}

// Replaces the overshot count with the exact total, on the label and in the ceremony. Cards other
// than the first placed also turn grey with a stamp sound; Award_Master::reset sets the colour
// back to white.
void Award_Character::stopcount()
{
    if (_counting)
        StopRoutine(_counting);
    _counting = engine::Routine();
    _stopped = true;
    Award_Master* master = Master();
    const bool first = master != nullptr && master->FirstPlaced() == this;
    if (!first)
    {
        if (engine::ui::UITexture* picture = _tex.Get())
            picture->SetColor(engine::Color(61.0f / 255.0f, 61.0f / 255.0f, 61.0f / 255.0f, 1.0f));
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::WAITROOM_STAMP);
    }
    _value = myvote;
    SetText(_label.Get(), std::to_string(static_cast<int64_t>(myvote)));
    if (master != nullptr && idx >= 0 && idx < Award_Master::kCards)
        master->character_votes[static_cast<size_t>(idx)] = static_cast<int>(myvote);
    // Reported last, after the final count has been stored. The ceremony acts only on the first
    // placed card's stop.
    if (master != nullptr)
        master->OnCardStopped(*this);
}

const engine::NamedCallTable* Award_Character::NamedCalls() const
{
    // Built once and shared by all cards, with the base component's table behind it. The string is
    // the name callers use, so it must stay in step with them.
    static const engine::NamedCallTable table{{engine::NamedCall("startvote", &Award_Character::startvote)},
                                              engine::Component::NamedCalls()};
    return &table;
}

// ---- Award_Days ----

void Award_Days::Awake()
{
    _label = engine::Ref<engine::ui::UILabel>(Owner()->GetComponent<engine::ui::UILabel>());
    if (engine::ui::UILabel* label = _label.Get(); label != nullptr && !LocalizationDB::googleFont.empty())
        label->SetFont(LocalizationDB::googleFont);
}

void Award_Days::Update()
{
    const Award_Master* master = MasterOf(*this);
    // SetData puts the ceremony's day at 0; outside 1 to 10 the label keeps the text it has.
    if (master != nullptr && master->days >= 1 && master->days <= Award_Master::kDays)
        SetText(_label.Get(), std::to_string(master->days));
}

void Award_Days::OnDisable()
{
    if (Award_Master* master = MasterOf(*this))
        master->days = 1;
    SetText(_label.Get(), "1");
}

// ---- Award_TotalVote ----

void Award_TotalVote::Awake()
{
    _label = engine::Ref<engine::ui::UILabel>(Owner()->GetComponent<engine::ui::UILabel>());
    if (engine::ui::UILabel* label = _label.Get(); label != nullptr && !LocalizationDB::googleFont.empty())
        label->SetFont(LocalizationDB::googleFont);
}

void Award_TotalVote::OnEnable()
{
    (void)StartRoutine(Count());
}

void Award_TotalVote::OnDisable()
{
    SetText(_label.Get(), "0");
}

// Scales the total by the elapsed share of COUNT_SECONDS and reads it anew each frame: a total of
// 1000 shows 312 after 1 s. The last step writes the total itself, so rounding down leaves nothing
// missing.
engine::Routine Award_TotalVote::Count()
{
    const engine::Ref<Award_TotalVote> self(this);
    double elapsed = 0.0;
    while (true)
    {
        Award_TotalVote* part = self.Get();
        const Award_Master* master = part != nullptr ? MasterOf(*part) : nullptr;
        if (master == nullptr)
            co_return;
        const double total = master->champ_totalvote;
        if (elapsed >= COUNT_SECONDS)
        {
            SetText(part->_label.Get(), StringUtil::GetNumberToDigit(static_cast<int64_t>(total)));
            co_return;
        }
        SetText(part->_label.Get(), StringUtil::GetNumberToDigit(
                                        static_cast<int64_t>(std::floor(total * elapsed / COUNT_SECONDS))));
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
}

// ---- Award_EndGraph ----

std::string Award_EndGraph::RankText(int rank)
{
    return std::to_string(rank) + StringUtil::GetOrdinalSuffix(rank);
}

void Award_EndGraph::ReadProperties(const engine::PropertyReader& read)
{
    read.Int("award_number", award_number);
    read.Float("speed", speed);
}

std::unique_ptr<engine::Component> Award_EndGraph::Clone() const
{
    // Only the two configured values are copied. The references are found in Awake, and the vote
    // figures are worked out in OnEnable.
    auto copy = std::make_unique<Award_EndGraph>();
    copy->award_number = award_number;
    copy->speed = speed;
    return copy;
}

void Award_EndGraph::Awake()
{
    engine::SceneObject* self = Owner();
    graph_tr = engine::Ref<engine::SceneObject>(self->FindDescendant("graph"));
    if (engine::SceneObject* value = self->FindDescendant("value"))
        voteCount_label = engine::Ref<engine::ui::UILabel>(value->GetComponent<engine::ui::UILabel>());
    if (engine::SceneObject* rank = self->FindDescendant("rank"))
        rank_label = engine::Ref<engine::ui::UILabel>(rank->GetComponent<engine::ui::UILabel>());
    for (engine::ui::UILabel* label : {voteCount_label.Get(), rank_label.Get()})
        if (label != nullptr && !LocalizationDB::googleFont.empty())
            label->SetFont(LocalizationDB::googleFont);
}

// Reads the standings once, so SetData must have filled them before the bar is enabled.
// award_number counts from 0, so 0 is the line of order 1; a number out of range gives no votes
// and rank 0.
void Award_EndGraph::OnEnable()
{
    const Award_Master* master = MasterOf(*this);
    const bool known = master != nullptr && award_number >= 0 && award_number < Award_Master::kEndLines;
    vote = known ? master->champ_vote[static_cast<size_t>(award_number)] : 0.0f;
    // A percentage without an upper limit: 125000 votes give 25, and 750000 give 150.
    vote_per = vote / FULL_BAR_VOTES * 100.0f;
    vote_fin = 0;
    if (engine::ui::UILabel* rank = rank_label.Get())
    {
        rank->SetText(RankText(known ? master->champ_award[static_cast<size_t>(award_number)] : 0));
        // The rank stays hidden until Grow has finished the bar.
        rank->Owner()->SetActive(false);
    }
    if (engine::SceneObject* graph = graph_tr.Get())
        graph->SetLocalScale({0.0f, 1.0f, 1.0f});
    (void)StartRoutine(Grow());
}

void Award_EndGraph::OnDisable()
{
    SetText(voteCount_label.Get(), "0");
}

engine::Routine Award_EndGraph::Grow()
{
    const engine::Ref<Award_EndGraph> self(this);
    double elapsed = 0.0;
    while (true)
    {
        Award_EndGraph* bar = self.Get();
        if (bar == nullptr)
            co_return;
        // Despite its name, speed is a length in seconds; zero or less finishes on the first pass.
        // With 250000 votes and speed 1, after 0.5 s the bar is at 0.25 of its width and the
        // number at 125000.
        const double t = bar->speed > 0.0f ? std::min(elapsed / bar->speed, 1.0) : 1.0;
        // 500000 votes fill the bar; a line beyond that keeps counting with the bar full.
        const float full = std::min(bar->vote / FULL_BAR_VOTES, 1.0f);
        if (engine::SceneObject* graph = bar->graph_tr.Get())
            graph->SetLocalScale({full * static_cast<float>(t), 1.0f, 1.0f});
        if (t >= 1.0)
        {
            bar->vote_fin = static_cast<int>(bar->vote);
            SetText(bar->voteCount_label.Get(), Grouped(static_cast<int64_t>(bar->vote)));
            if (engine::ui::UILabel* rank = bar->rank_label.Get())
                rank->Owner()->SetActive(true);
            co_return;
        }
        bar->vote_fin = static_cast<int>(std::floor(bar->vote * t));
        SetText(bar->voteCount_label.Get(),
                StringUtil::GetNumberToDigit(static_cast<int64_t>(bar->vote_fin)));
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
}

// ---- Award_Font ----

void Award_Font::Start()
{
    // Takes the fixed kGoogleFont, unlike the other parts, which use googleFont and only when it
    // is not empty.
    if (auto* label = Owner()->GetComponent<engine::ui::UILabel>())
        label->SetFontForce(std::string(LocalizationDB::kGoogleFont));
}
