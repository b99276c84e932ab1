// The vote award ceremony and the vote reveal as their templates play them: the finalists'
// placing and day-by-day counting with its stops, the end view's standings, the timeline's sound
// hooks, the reveal's decoys, rolling count, taps and closing, the results they refuse to trust,
// and the body of a vote.
#include "core/SupportLanguage.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/json/Record.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/panels/LobbyPanelManager.h"
#include "lobby/tournament/AwardParts.h"
#include "lobby/tournament/Award_Master.h"
#include "lobby/tournament/VoteAwardComponents.h"
#include "lobby/tournament/Vote_Animation.h"
#include "model/TextRows.h"
#include "model/records/VoteOptionParam.h"
#include "net/api/VoteApi.h"
#include "support/ResourceFixture.h"
#include "support/SoundRig.h"
#include "support/UITestRoot.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/WidgetComponents.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace
{

using Effect = VoteApi::VoteResultEffect;
using ResultType = Effect::VoteResultType;
using Varnholt::Model::QeE_CharacterClass;
using Varnholt::Model::VoteCharacterRank;
using Fx = QeE_SOUND_FX_TYPE;

// The numbers matter beyond the enum: the tests expect them zero-padded in picture names, so
// Iriel's card is "AwardCharacterCard_009.png", and they match the class numbers of the rows SetUp
// puts in the character table.
constexpr QeE_CharacterClass kArden = QeE_CharacterClass::Arden; // 1
constexpr QeE_CharacterClass kDavra = QeE_CharacterClass::Davra; // 4
constexpr QeE_CharacterClass kIriel = QeE_CharacterClass::Iriel; // 9

// Reads the prefab JSON the lobby itself uses, so a renamed object or label in the content breaks
// these tests. A file that cannot be opened leaves nothing to parse, and nlohmann's parse then
// throws, which fails the test at once.
nlohmann::json ContentTemplate(const std::string& name)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
    return nlohmann::json::parse(in);
}

// Builds one line of a result. The running totals leave rank at 0; the end lines pass it.
Effect Line(ResultType type, int order, QeE_CharacterClass cls, int count, int rank = 0)
{
    Effect effect;
    effect.voteResultType = type;
    effect.order = order;
    effect.characterClass = cls;
    effect.voteCount = count;
    effect.rank = rank;
    return effect;
}

// A finalist's ten running totals.
void AddSeries(std::vector<Effect>& list, QeE_CharacterClass cls, const std::vector<int>& totals)
{
    // Days count from 1, so totals[0] becomes order 1 and the tenth total becomes order 10, the
    // day the placing goes by.
    for (size_t day = 0; day < totals.size(); ++day)
        list.push_back(Line(ResultType::VOTE_ING, static_cast<int>(day) + 1, cls, totals[day]));
}

// Gives each test a scene root, a sound rig and a small character table. Make then builds a panel
// from its content template, and Step, RunFor or RunUntil play its timeline frame by frame.
class VotePanelsTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the lines below use its resources and its world. The
        // singletons are reset next, so that no panel or button state of an earlier test is left
        // when the root is built.
        ResourceFixture::SetUp();
        LobbyPanelManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        auto builtIns =
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets");
        Resources().SetBuiltInResources(builtIns);
        // The skins are all below 1000, so each takes the "00" prefix: 901 gives
        // "CharFull_00901.png", the name the reveal test expects for Iriel.
        for (int skin : {101, 401, 901})
            AddTexture("CharFull_" + std::string(skin < 1000 ? "00" : "0") + std::to_string(skin) + ".png");
        Register();
        root = std::make_unique<engine::UITestRoot>(services);
        sound = std::make_unique<SoundRig>(world);
        // The component types are registered before any test calls Make, since the templates are
        // turned into objects holding them.
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterVoteAwardComponents();
        auto characters = std::make_shared<CharacterDB>();
        // Pairs of class number and default skin code. The reveal gets only a class, so class 9
        // has to lead through this table to skin 901 and its picture.
        for (auto [cls, skin] : {std::pair{1, 101}, std::pair{4, 401}, std::pair{9, 901}})
        {
            CharacterClassData row;
            row.characterNum = cls;
            row.defaultSkinCode = skin;
            characters->characterClasses.push_back(row);
        }
        GameDB::character = characters;
    }
    void TearDown() override
    {
        // Takes things down in the reverse of their building: the table, the sound rig, the root,
        // and the base fixture last, because the rig was made on its world.
        GameDB::Clear();
        sound.reset();
        root.reset();
        LobbyPanelManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        ResourceFixture::TearDown();
    }

    // A wrong component type gives a recorded failure and a null result, not an abort: gtest's
    // ASSERT macros need a function returning void. A caller that wants a readable failure instead
    // of a crash asserts the pointer itself.
    template <class T> T* Make(const std::string& name)
    {
        engine::SceneObject* object =
            engine::ObjectTemplateFromJson(name, ContentTemplate(name))->Instantiate(root->Root());
        T* made = object->GetComponent<T>();
        EXPECT_NE(made, nullptr) << name;
        return made;
    }
    // A wrong path or an object without a label comes back as "<no label path>", so the comparison
    // fails with the path in its message instead of dereferencing null.
    static std::string Text(engine::Component* owner, const std::string& path)
    {
        engine::SceneObject* object = owner->Owner()->Find(path);
        auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label " + path + ">";
    }
    // Looks through the whole list of started effects, so it tells that the effect was played, not
    // when or how often.
    bool Played(Fx effect) const
    {
        const std::vector<Fx> started = sound->StartedEffects();
        return std::find(started.begin(), started.end(), effect) != started.end();
    }
    // Frames of 1/60 s until the condition holds, at most `seconds`.
    bool RunUntil(const std::function<bool()>& condition, double seconds)
    {
        // The condition is tried before each step, so one that already holds costs no frame. A
        // limit of 3.0 s allows about 180 frames.
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0)
        {
            if (condition())
                return true;
            Step(1.0 / 60.0);
        }
        // The loop ends after a step, so the state that last frame produced still has to be looked
        // at.
        return condition();
    }

    // Declared first because the root is built on it: members are destroyed in reverse order, so
    // the services outlive the root.
    engine::ScopedFakeServices services;
    std::unique_ptr<engine::UITestRoot> root;
    std::unique_ptr<SoundRig> sound;
};

// Three finalists: Iriel wins with 900 after day 10; Arden ends on 350, which the winner's curve
// passes on day 4 (300 -> 400); Davra ends on 870, passed on day 10 (850 -> 900).
std::vector<Effect> Season()
{
    std::vector<Effect> list;
    // The series are listed as Arden, Iriel, Davra, which is not their placing, so a test that
    // finds Iriel first shows that the panel sorts.
    AddSeries(list, kArden, {40, 90, 150, 350, 350, 350, 350, 350, 350, 350});
    AddSeries(list, kIriel, {100, 200, 300, 400, 500, 600, 700, 800, 850, 900});
    AddSeries(list, kDavra, {90, 190, 290, 390, 490, 590, 690, 780, 810, 870});
    // The end lines come as orders 2, 1, 3 on purpose: the standings must follow the order field
    // and not the place in the list.
    list.push_back(Line(ResultType::VOTE_END, 2, kDavra, 870, 2));
    list.push_back(Line(ResultType::VOTE_END, 1, kIriel, 900, 1));
    list.push_back(Line(ResultType::VOTE_END, 3, kArden, 350, 3));
    return list;
}

TEST_F(VotePanelsTest, TheFinalistsArePlacedByTheirLastDayAndTheLosersCountAlongTheWinner)
{
    ScopedTextRows texts({{"VOTE_SEASON7_IRIEL", "Iriel wins"}, {"Character/FullName/009", "Iriel Venn"}});
    Award_Master* master = Make<Award_Master>("Award_Master");
    ASSERT_NE(master, nullptr);
    // SetData fills the panel and opens it in one call, so the check below needs no frame in
    // between.
    master->SetData(Season());
    EXPECT_TRUE(master->IsOpened(false));
    std::vector<Award_Character*> cards = master->Cards();
    // An ASSERT, because the cards are indexed from here on.
    ASSERT_EQ(cards.size(), 3u) << logs->Text();
    // Cards in the order of the day-10 records, highest first: Iriel, Davra, Arden.
    EXPECT_EQ(master->vote_results[0],
              (std::vector<int>{0, 100, 200, 300, 400, 500, 600, 700, 800, 850, 900}));
    // Slot 0 holds a leading 0, so the index is the day itself: [2][10] is Arden's total on day
    // 10.
    EXPECT_EQ(master->vote_results[2][10], 350);
    EXPECT_EQ(cards[0]->Picture()->MainTexture()->Name(), "AwardCharacterCard_009.png");
    EXPECT_EQ(cards[2]->Picture()->MainTexture()->Name(), "AwardCharacterCard_001.png");
    EXPECT_EQ(master->PlaceOrder(), (std::vector<Award_Character*>{cards[0], cards[1], cards[2]}));
    EXPECT_EQ(master->FirstPlaced(), cards[0]);
    EXPECT_EQ(cards[2]->vote, master->vote_results[0]) << "a losing card counts along the winner's curve";
    // The card keeps its own total beside the borrowed curve; it is the mark at which it stops.
    // The curve goes from 300 to 400 on day 4, so 350 is reached on that day.
    EXPECT_EQ(cards[2]->myvote, 350.0f);
    // The standings and the champion.
    EXPECT_EQ(master->champ_award, (std::array<int, 6>{1, 2, 3, 0, 0, 0}));
    // The slot is the order less one: Davra's end line has order 2 and lands in [1].
    EXPECT_EQ(master->champ_vote[1], 870.0f);
    // 900 + 870 + 350, the sum of the three end lines.
    EXPECT_EQ(master->champ_totalvote, 2120.0f);
    // The class number of the order 1 line, which picks the champion's name and picture below.
    EXPECT_EQ(master->subject_num, 9);
    EXPECT_EQ(Text(master, "end/name"),
              LocalizationDB::GetTextFromDB_Force(SupportLanguage::English, "Character/FullName/009"));
    EXPECT_EQ(
        master->Owner()->Find("end/character")->GetComponent<engine::ui::UITexture>()->MainTexture()->Name(),
        "AwardFinalCharacter_009.png");
    EXPECT_EQ(Text(master, "blackbg/win_text"), "Iriel wins");

    // The timeline starts a second after the fade-in, and its votestart event sets the cards off.
    ASSERT_TRUE(RunUntil([&] { return cards[0]->IsCounting(); }, 3.0)) << logs->Text();
    EXPECT_TRUE(master->Owner()->GetComponent<engine::Animator>()->IsInState("Start"));
    EXPECT_TRUE(Played(Fx::RESULT_NUMBER)) << "the soundfx hook";

    // Arden stops on day 4, grey and stamped; the day label goes on with the winner.
    ASSERT_TRUE(RunUntil([&] { return cards[2]->IsStopped(); }, 3.0));
    // The panel's day follows the winner's curve, so it reads 4 at the moment Arden's card stops
    // there.
    EXPECT_EQ(master->days, 4);
    EXPECT_EQ(cards[2]->days, 4);
    EXPECT_EQ(cards[2]->CountLabel()->Text(), "350");
    // The red channel is enough to tell a greyed card; a picture left as it was has 1.0, as the
    // winner's check further down shows.
    EXPECT_EQ(cards[2]->Picture()->GetColor().r, 61.0f / 255.0f);
    EXPECT_TRUE(Played(Fx::WAITROOM_STAMP));
    // The day field already holds 4 here, while the label is read only after one more frame.
    Step(1.0 / 60.0);
    EXPECT_EQ(Text(master, "days"), "4");
    // Two days past Arden's stop: one stopped card must not hold up the day count.
    ASSERT_TRUE(RunUntil([&] { return master->days == 6; }, 2.0));
    EXPECT_EQ(Text(master, "days"), "6");

    // The total never passes the sum of the final counts, and Davra stops on day 10.
    ASSERT_TRUE(RunUntil(
        [&]
        {
            // Checked inside the condition, so it is tried on every frame until Davra stops and
            // not only at the end. 2120 is again 900 + 870 + 350.
            EXPECT_LE(master->character_votes[0] + master->character_votes[1] + master->character_votes[2],
                      2120);
            return cards[1]->IsStopped();
        },
        4.0));
    // Davra's 870 lies between the winner's 850 on day 9 and 900 on day 10.
    EXPECT_EQ(cards[1]->days, 10);
    // The winner passes its own total within its last frame: its stop keeps its picture, and the
    // end follows 3 s later.
    ASSERT_TRUE(RunUntil([&] { return cards[0]->IsStopped(); }, 1.0));
    EXPECT_EQ(cards[0]->Picture()->GetColor().r, 1.0f);
    Step(1.0 / 60.0);
    EXPECT_EQ(Text(master, "totalvote"), "2,120");
    // The two runs close in on the 3 s wait. With the single step above, about 2.92 s have passed
    // when the end view must still be off, and about 3.12 s when it must be on.
    RunFor(2.9);
    EXPECT_FALSE(master->Owner()->Find("end")->ActiveSelf());
    RunFor(0.2);
    EXPECT_TRUE(master->Owner()->GetComponent<engine::Animator>()->IsInState("End"));
    EXPECT_TRUE(master->Owner()->Find("end")->ActiveSelf());
    RunFor(3.0);
    const std::vector<Fx> started = sound->StartedEffects();
    EXPECT_GE(std::count(started.begin(), started.end(), Fx::RESULT_NUMBER), 4) << "the ringring hook";
}

// The winner's stop depends on its curve rising during the last day. With 900 on both day 9 and
// day 10 the counting runs out without a stop, and as the end view follows that stop, the timeline
// does not reach its End state by itself.
TEST_F(VotePanelsTest, AWinnerWhoseTotalDoesNotRiseOnTheLastDayNeverStops)
{
    std::vector<Effect> list;
    AddSeries(list, kIriel, {100, 200, 300, 400, 500, 600, 700, 800, 900, 900});
    AddSeries(list, kArden, {50, 60, 70, 80, 90, 100, 110, 120, 130, 140});
    AddSeries(list, kDavra, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    list.push_back(Line(ResultType::VOTE_END, 1, kIriel, 900, 1));
    Award_Master* master = Make<Award_Master>("Award_Master");
    master->SetData(list);
    // Called directly instead of waiting for the timeline's event, so the counting starts without
    // the fade-in.
    master->votestart();
    Award_Character* winner = master->FirstPlaced();
    ASSERT_NE(winner, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !winner->IsCounting(); }, 8.0));
    // Not counting and not stopped are two different states: the card has used up its ten days but
    // was never marked as stopped.
    EXPECT_FALSE(winner->IsStopped());
    EXPECT_EQ(winner->days, 10);
    // Longer than the 3 s that pass between a winner's stop and the end view, so an end that was
    // only late would show.
    RunFor(4.0);
    EXPECT_FALSE(master->Owner()->GetComponent<engine::Animator>()->IsInState("End"));
}

TEST_F(VotePanelsTest, TheEndViewShowsRanksBarsAndTotals)
{
    // The share card's English ordinals: the teens take "th", the twenties their own endings.
    const std::pair<int, const char*> ranks[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                 {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                 {22, "22nd"}, {23, "23rd"}, {24, "24th"}, {0, "0th"}};
    for (const auto& [rank, text] : ranks)
        EXPECT_EQ(Award_EndGraph::RankText(rank), text);

    std::vector<Effect> list = Season();
    // Rank 21 on order 4 keeps the two apart: the order picks the bar, so this lands in bar4,
    // while the rank gives its text, "21st".
    list.push_back(Line(ResultType::VOTE_END, 4, kArden, 750000, 21));
    list.push_back(Line(ResultType::VOTE_END, 5, kArden, 0, 5));
    Award_Master* master = Make<Award_Master>("Award_Master");
    master->SetData(list);
    // The timeline has started when its skip hook jumps to the end.
    ASSERT_TRUE(
        RunUntil([&] { return master->Owner()->GetComponent<engine::Animator>()->IsInState("Start"); }, 2.0));
    master->skip();
    engine::SceneObject* bars = master->Owner()->Find("end/graphs");
    // The bars are dereferenced below, so a null here has to end the test.
    ASSERT_NE(bars, nullptr);
    RunFor(1.2);
    EXPECT_EQ(Text(master, "end/graphs/bar1/rank"), "1st");
    EXPECT_EQ(Text(master, "end/graphs/bar1/value"), "900");
    // A full bar stands for 500000 votes, so 900 votes scale it to 0.0018.
    EXPECT_FLOAT_EQ(bars->Find("bar1/graph")->LocalScale().x, 900.0f / 500000.0f);
    // 750000 votes fill the bar while the number counts on to the whole count.
    EXPECT_EQ(Text(master, "end/graphs/bar4/rank"), "21st");
    EXPECT_EQ(Text(master, "end/graphs/bar4/value"), "750,000");
    // 750000 / 500000 would be 1.5; the scale is held at 1.
    EXPECT_FLOAT_EQ(bars->Find("bar4/graph")->LocalScale().x, 1.0f);
    EXPECT_EQ(Text(master, "end/graphs/bar5/value"), "") << "a zero count in the #,### form";
    // The total is read later than the bar values, 3.7 s after the skip in all.
    RunFor(2.5);
    // 900 + 870 + 350 + 750000 + 0.
    EXPECT_EQ(Text(master, "end/totalvote"), "752,120");
}

TEST_F(VotePanelsTest, ResultsOutsideTheLimitsAreLeftOutAndASecondOpeningShowsOnlyTheNewOnes)
{
    // Four finalists, two with equal totals; an end line of order 7 and one of order 0.
    std::vector<Effect> list;
    AddSeries(list, kArden, {10, 20, 30, 40, 50, 60, 70, 80, 90, 500});
    AddSeries(list, kDavra, {10, 20, 30, 40, 50, 60, 70, 80, 90, 500});
    AddSeries(list, kIriel, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    // Brisa is both the last in the list and the lowest in total, so the checks below do not tell
    // which of the two leaves her out.
    AddSeries(list, QeE_CharacterClass::Brisa, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Just outside both ends of the six standings, whose orders run from 1 to 6. Each is logged
    // and skipped, not moved to the nearest slot.
    list.push_back(Line(ResultType::VOTE_END, 7, kArden, 500, 1));
    list.push_back(Line(ResultType::VOTE_END, 0, kDavra, 500, 1));
    Award_Master* master = Make<Award_Master>("Award_Master");
    master->SetData(list);
    EXPECT_EQ(master->FinalistCount(), 3);
    EXPECT_TRUE(logs->Contains("4 finalists"));
    std::vector<Award_Character*> cards = master->Cards();
    // Equal totals keep the list's order: Arden before Davra.
    EXPECT_EQ(cards[0]->Picture()->MainTexture()->Name(), "AwardCharacterCard_001.png");
    EXPECT_EQ(cards[1]->Picture()->MainTexture()->Name(), "AwardCharacterCard_004.png");
    EXPECT_EQ(master->FirstPlaced(), cards[0]);
    EXPECT_TRUE(logs->Contains("order 7 is left out"));
    EXPECT_TRUE(logs->Contains("order 0 is left out"));
    // The lines left out add nothing, although each carries 500 votes.
    EXPECT_EQ(master->champ_totalvote, 0.0f);
    EXPECT_EQ(master->subject_num, 0) << "no end line: no champion";
    EXPECT_EQ(Text(master, "end/name"), "");

    // Opened again with one finalist: the spare cards hide, the old standings are gone.
    master->close();
    // Gives the closing time to finish before the panel is opened again.
    RunFor(0.5);
    std::vector<Effect> next;
    AddSeries(next, kIriel, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    next.push_back(Line(ResultType::VOTE_END, 1, kIriel, 10, 1));
    master->SetData(next);
    EXPECT_EQ(master->FinalistCount(), 1);
    // The pointers were taken at the first opening and are still used here: the second opening
    // shows or hides the same three cards and builds no new ones.
    EXPECT_TRUE(cards[0]->Owner()->ActiveSelf());
    EXPECT_FALSE(cards[1]->Owner()->ActiveSelf());
    EXPECT_FALSE(cards[2]->Owner()->ActiveSelf());
    EXPECT_EQ(master->champ_totalvote, 10.0f);
    // Slots 2 to 6 are back to 0, so nothing of an earlier opening can show in the standings.
    EXPECT_EQ(master->champ_award, (std::array<int, 6>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(master->subject_num, 9);
    master->votestart();
    RunFor(6.0);
    // With a final count of only 10 the total must still not run past it, however the steps of the
    // count fall.
    EXPECT_LE(master->character_votes[0], 10);
}

// Back does nothing until the end view with its close button is visible. The skip brings that view
// up, the next back closes the panel, and closing puts the counters back to their start.
TEST_F(VotePanelsTest, TheBackKeyWaitsForTheCloseButtonAndClosingResets)
{
    Award_Master* master = Make<Award_Master>("Award_Master");
    master->SetData(Season());
    RunFor(0.5);
    master->ReturnBack();
    EXPECT_TRUE(master->IsOpened(false)) << "no close button yet";
    master->skip();
    EXPECT_TRUE(master->Owner()->Find("end/close_tex")->ActiveInHierarchy());
    master->ReturnBack();
    RunFor(0.5);
    EXPECT_FALSE(master->IsOpened(false));
    // The start value is day 1, not 0.
    EXPECT_EQ(master->days, 1);
    EXPECT_EQ(Text(master, "totalvote"), "0");
    EXPECT_EQ(master->character_votes, (std::array<int, 3>{0, 0, 0}));
}

// The arguments run class, rank, votes: Ranked(9, 2, 500) is Iriel in second place with 500 votes.
VoteCharacterRank Ranked(int cls, int rank, int votes)
{
    VoteCharacterRank record;
    record.characterClass = cls;
    record.rank = rank;
    record.voteCount = votes;
    return record;
}

// Takes over the skins, the character table and Make from the award fixture, which the reveal
// needs to turn a class into its full picture.
class VoteRevealTest : public VotePanelsTest
{
protected:
    Vote_Animation* Reveal()
    {
        Vote_Animation* reveal = Make<Vote_Animation>("Vote_Animation");
        return reveal;
    }
    static engine::Animator* Anim(Vote_Animation* reveal)
    {
        return reveal->Owner()->GetComponent<engine::Animator>();
    }
    // An empty string means that the slot holds no texture, which is how the tests see that a
    // picture was let go or was never set.
    static std::string Picture(Vote_Animation* reveal, const char* name)
    {
        const auto& texture = reveal->Texture(name)->MainTexture();
        return texture != nullptr ? texture->Name() : "";
    }
};

TEST_F(VoteRevealTest, TheCountRollsThroughItsRangeAndSettlesOnTheCount)
{
    struct Case
    {
        int count;
        int low;
        int high;
    };
    // The cases fit a low end of ten times the digits less one and a high end of that many nines:
    // 12345 has five digits, so it rolls from 40 to 99999, and 100 from 20 to 999.
    for (const Case& c : std::vector<Case>{{7, 0, 9}, {0, 0, 9}, {12345, 40, 99999}, {100, 20, 999}})
    {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Vote_Animation::RollRange(c.count), std::make_pair(c.low, c.high));
    }
    // Zero counts as one digit, so a count of 0 still rolls from 0 to 9.
    EXPECT_EQ(Vote_Animation::GetNumbLength(0), 1);
    EXPECT_EQ(Vote_Animation::GetNumbLength(9), 1);
    EXPECT_EQ(Vote_Animation::GetNumbLength(10), 2);
    EXPECT_EQ(Vote_Animation::GetNumbLength(12345), 5);

    ScopedTextRows texts({{"{0} 표", "{0} votes"}});
    Vote_Animation* reveal = Reveal();
    reveal->Show(Ranked(9, 2, 12345), {Ranked(1, 1, 1)}, {});
    (void)reveal->StartRoutine(reveal->countvote());
    std::vector<int> seen;
    // 170 frames are about 2.83 s, all within the rolling. The half second afterwards takes it
    // past the point where the real count is set.
    for (int frame = 0; frame < 170; ++frame)
    {
        Step(1.0 / 60.0);
        const std::string text = reveal->Label("votetext")->Text();
        // stoi reads the leading digits and stops at " votes". A text without a number at its
        // start would throw and fail the test.
        const int shown = std::stoi(text);
        EXPECT_GE(shown, 40);
        EXPECT_LE(shown, 99999);
        seen.push_back(shown);
    }
    EXPECT_GT(std::set<int>(seen.begin(), seen.end()).size(), 10u) << "it rolls";
    RunFor(0.5);
    EXPECT_EQ(reveal->Label("votetext")->Text(), "12345 votes");
}

// Follows one reveal through its taps: the first starts the animation, one while it plays is
// ignored, the next closes the panel and runs the callback, and a further one changes nothing.
TEST_F(VoteRevealTest, TapsStartIgnoreTheRevealAndCloseItOnceWithTheCallback)
{
    ScopedTextRows texts({{"{0}위", "No. {0}"}, {"Character/Name/009", "Iriel"}});
    const std::vector<VoteCharacterRank> decoys{Ranked(1, 3, 10), Ranked(4, 4, 9)};
    // A copy to compare with, as the reveal may order the decoys only in a list of its own.
    const std::vector<VoteCharacterRank> before = decoys;
    int finished = 0;
    Vote_Animation* reveal = Reveal();
    reveal->Show(Ranked(9, 2, 500), decoys, [&finished] { ++finished; });
    EXPECT_TRUE(reveal->Owner()->ActiveSelf());
    EXPECT_EQ(reveal->Label("rank")->Text(), "No. 2");
    EXPECT_EQ(reveal->Label("characterName")->Text(), "Iriel");
    // The starting picture: the character unfilled and the white cover opaque. Both are turned
    // round by the end of the animation.
    EXPECT_EQ(reveal->Texture("chara")->FillAmount(), 0.0f);
    EXPECT_EQ(reveal->Texture("whiteback")->Alpha(), 1.0f);
    for (size_t i = 0; i < decoys.size(); ++i)
        EXPECT_EQ(decoys[i].characterClass, before[i].characterClass) << "the caller's list keeps its order";
    // The reveal is checked for being ready only after a frame; a tap counts as the start once it
    // is.
    Step();
    EXPECT_TRUE(reveal->IsReady());

    reveal->OnClickClose();
    EXPECT_TRUE(reveal->isOpened);
    Step();
    Step();
    EXPECT_TRUE(reveal->IsPlaying());
    reveal->OnClickClose();
    EXPECT_TRUE(reveal->Owner()->ActiveSelf()) << "a tap during the reveal does nothing";
    EXPECT_TRUE(logs->Contains("[Vote_Animation] amimation is playing."));

    ASSERT_TRUE(RunUntil([&] { return !reveal->IsPlaying(); }, 6.0));
    // Class 9 led to skin 901 through the character table.
    EXPECT_EQ(Picture(reveal, "chara"), "CharFull_00901.png");
    EXPECT_EQ(reveal->Texture("chara")->FillAmount(), 1.0f);
    EXPECT_EQ(reveal->Texture("chara_white")->Alpha(), 1.0f);
    EXPECT_EQ(reveal->Texture("whiteback")->Alpha(), 0.0f);
    EXPECT_FALSE(Picture(reveal, "fakeCharacter1").empty());
    reveal->OnClickClose();
    EXPECT_FALSE(reveal->Owner()->ActiveSelf());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Picture(reveal, "chara"), "") << "the pictures are let go";
    EXPECT_EQ(Picture(reveal, "fakeCharacter1"), "");
    reveal->OnClickClose();
    EXPECT_EQ(finished, 1) << "called once";
}

// Both decoy slots draw from one shared position, which starts at random and wraps at the end of
// the list. The test therefore compares with the start it finds and not with fixed numbers.
TEST_F(VoteRevealTest, DecoysRunOnFromARandomStartAndWrap)
{
    Vote_Animation* reveal = Reveal();
    reveal->Show(Ranked(9, 1, 5), {Ranked(1, 2, 4), Ranked(4, 3, 3), Ranked(1, 4, 2)}, {});
    const int begin = reveal->beginRandomIndex;
    EXPECT_GE(begin, 0);
    EXPECT_LE(begin, 2);
    std::vector<int> positions;
    for (int call = 0; call < 5; ++call)
    {
        call % 2 == 0 ? reveal->ChangeFakeCharacter1() : reveal->ChangeFakeCharacter2();
        // nextRandomIndex already points one past the decoy just used. Adding 2 modulo 3 steps
        // back by one without going negative: 0 gives 2.
        positions.push_back((reveal->nextRandomIndex + 2) % 3);
    }
    // With a start of 1 the five calls use 1, 2, 0, 1, 2.
    EXPECT_EQ(positions, (std::vector<int>{begin, (begin + 1) % 3, (begin + 2) % 3, begin, (begin + 1) % 3}));

    // With no decoy the decoy pictures stay empty, and nothing breaks.
    reveal->Owner()->SetActive(false);
    // The panel was switched off just before, because a Show on a visible panel does not set its
    // pictures up anew.
    reveal->Show(Ranked(9, 1, 5), {}, {});
    reveal->ChangeFakeCharacter1();
    reveal->ChangeFakeCharacter2();
    EXPECT_EQ(Picture(reveal, "fakeCharacter1"), "");
    EXPECT_EQ(Picture(reveal, "fakeCharacter2"), "");
    EXPECT_TRUE(logs->Contains("no decoys"));
}

TEST_F(VoteRevealTest, ASkipShowsTheEndAtOnceAndShowWhileVisibleKeepsThePicture)
{
    ScopedTextRows texts({{"{0} 표", "{0} votes"}});
    Vote_Animation* reveal = Reveal();
    reveal->Show(Ranked(9, 1, 777), {Ranked(1, 2, 4)}, {});
    Step();
    reveal->OnClickClose();
    Step();
    Step();
    ASSERT_TRUE(reveal->IsPlaying());
    // Puts the skip in the middle of the animation, with the count and the fill not yet at their
    // end values.
    RunFor(0.5);
    auto* skip = reveal->Owner()->FindDescendant("Btn_Skip")->GetComponent<QeUIButton>();
    ASSERT_NE(skip, nullptr) << "the skip button is wired";
    // Set to zero before the click, so that the two frames below are enough to see the skip's
    // effect.
    skip->_delayTime = 0.0f;
    skip->OnClick();
    Step();
    Step();
    EXPECT_TRUE(Anim(reveal)->IsInState("Skip"));
    EXPECT_EQ(reveal->Label("votetext")->Text(), "777 votes");
    EXPECT_EQ(reveal->Texture("chara")->FillAmount(), 1.0f);
    EXPECT_EQ(reveal->Texture("whiteback")->Alpha(), 0.0f);

    // A second Show while visible resets nothing of the pictures or the animator.
    reveal->Show(Ranked(1, 5, 3), {Ranked(4, 2, 4)}, {});
    // A fresh Show would put the fill back to 0, so 1.0 here proves that the second call left the
    // picture alone.
    EXPECT_EQ(reveal->Texture("chara")->FillAmount(), 1.0f);
    EXPECT_TRUE(Anim(reveal)->IsInState("Skip"));
}

TEST(VoteOptionParamTest, CreateAndSettersMakeTheVoteBody)
{
    Varnholt::Model::VoteOptionParam param = Varnholt::Model::VoteOptionParam::Create({1, 9}, 3);
    EXPECT_EQ(param.voteCount, 3);
    EXPECT_EQ(param.characterClassList, (std::vector<int32_t>{1, 9}));
    param.SetVoteCount(5);
    param.SetCharacterClassList({4});
    // Pins the short keys and their order in the body. The setters replace what Create was given:
    // {1, 9} becomes {4}, not {1, 9, 4}.
    EXPECT_EQ(engine::json::WriteText(param), R"({"vcnt":5,"chlt":[4]})");
}

} // namespace
