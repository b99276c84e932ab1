// The prologue's step table read row by row through its runner, against a recording stand-in for
// the overlay: what each step shows and waits for (target, guide key, dim flag), what it runs once
// the wait ends, and the delay of the next step.
#include "tutorial/prologue/PrologueSteps.h"

#include "engine/reflect/Enum.h"
#include "services/QePluginLogManager.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

using prologue::Act;
using prologue::Wait;

// %g keeps six significant digits and drops trailing zeros, so 0.3f, which widens to 0.300000012,
// prints as "0.3" and 2.0f as "2". The delays and fractions in the expected rows are written in
// that form.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Turns one action into the phrase used in the expected rows. Only the fields printed for an act
// are compared by the table; a field left out of its phrase can change without failing a row.
std::string Describe(const prologue::Action& a)
{
    using Event = QePluginLogManager::QeE_EVENT_LOG_TYPE;
    const std::string n = std::to_string(a.number);
    switch (a.act)
    {
    case Act::Event:
        // The number is read back as an event type and printed by its enumerator name, so renaming
        // an enumerator changes the expected text as well.
        return "event " + std::string(engine::Enum<Event>::Name(static_cast<Event>(a.number)));
    case Act::UnmuteEffects:
        return "unmute";
    case Act::AddSearchItem:
        return "item " + n;
    case Act::AddSearchEnemy:
        // A negative number means none was given and is left out: row 6 reads "enemy 14M-RFT02",
        // row 59 "enemy 14M-RFT02 50". Zero would still be printed.
        return "enemy " + a.text + (a.number >= 0 ? " " + n : "");
    case Act::AttackPrep:
        return "prep " + a.text + " " + n + (a.flag ? " kill" : "");
    case Act::PlayerAttack:
        return "player attack";
    case Act::EnemyAttack:
        return "enemy attack " + n;
    case Act::Level:
        // The value is a fraction and shown as a percentage: level 6 with 0.2 reads "level 6 20%".
        return "level " + n + " " + Number(a.value * 100.0f) + "%";
    case Act::Punch:
        return "punch " + n;
    case Act::OffDef:
        return "off/def " + n + "/" + Number(a.value);
    case Act::WeaponOffence:
        return "weapon " + n;
    case Act::Stamina:
        return "stamina " + n;
    case Act::HideHighlights:
        return "hide";
    case Act::WaitMiniMap:
        return "wait map";
    case Act::WaitHealth:
        return "wait health " + n;
    case Act::EndCasting:
        return "end casting";
    case Act::GuideLine:
        return "guide " + a.text;
    case Act::OpenSlot:
        return "open " + a.text;
    case Act::FoundItem:
        return "found rare";
    case Act::RotateInventory:
        return "rotate " + n;
    case Act::CopyInfoStatus:
        return "copy status";
    case Act::CursorAt:
        return "cursor " + n + "," + Number(a.value);
    case Act::ShowStats:
        return "stats";
    case Act::ShowEquipWeapon:
        return "equip weapon";
    case Act::CopyMakeTree:
        return "copy tree";
    case Act::FieldInfo:
        return "field step 3";
    case Act::CopyNavigator:
        return "copy navigator";
    case Act::HideCorpseSlot:
        return "hide corpse " + a.text;
    case Act::ShowCorpseSlot:
        return "show corpse " + a.text;
    case Act::CopyAtScaleOne:
        return "scale 1";
    case Act::AliveCount:
        return "alive " + n;
    case Act::StartNoisy:
        return "noisy";
    case Act::StartGunShot:
        return "gunshot";
    case Act::StopRoutines:
        return "stop routines";
    case Act::Cover:
        return "cover " + Number(a.value);
    case Act::Reveal:
        return "reveal " + Number(a.value) + " after " + Number(a.after);
    case Act::Background:
        return "background " + n;
    case Act::EndPrologue:
        return "end";
    }
    // The switch has no default, so an act without a case ends here. No expected row contains "?",
    // which makes such an act fail its row instead of passing unnoticed.
    return "?";
}

// The length check keeps substr from starting at a wrapped-around position, which would throw,
// when the key has fewer than three characters; such a key comes back whole.
std::string Short(const std::string& key)
{
    // "ingame_guide_007" -> "007", "speechbubble_char_tallec_012" -> "012"
    return key.size() >= 3 ? key.substr(key.size() - 3) : key;
}

// Gives the middle part of an expected row. As with actions, only what is printed is checked: the
// bubble kinds leave out the guide, while search, story and none leave out the dim flag.
std::string DescribeWait(const prologue::Step& s)
{
    // An empty guide is written as "[-]", so a step that loses its key reads differently from one
    // that never had it.
    const std::string guide = " [" + (s.guide.empty() ? std::string("-") : Short(s.guide)) + "]";
    const std::string dim = s.dim ? " dim" : "";
    // Indexed by the numeric value of s.search, so the order must follow that enumeration and the
    // values must stay within 0 to 2. The spellings are matched letter for letter by the expected
    // rows.
    const char* kinds[] = {"FristItem", "Item", "Enemy"};
    switch (s.wait)
    {
    case Wait::None:
        return "none";
    case Wait::Highlight:
        return "hl " + s.target + guide + dim;
    case Wait::Slot:
        return "slot " + std::to_string(s.slot) + guide + dim;
    case Wait::MakeList:
        return "list" + guide + dim;
    case Wait::Recipe:
        return "recipe" + guide + dim;
    case Wait::Make:
        return "make" + guide + dim;
    case Wait::Search:
        return std::string("search ") + kinds[static_cast<int>(s.search)] + guide;
    case Wait::Bubble:
    case Wait::PortraitBubble:
        // Needs at least one bubble, since front and back are read unchecked. Only the ends of the
        // run are shown, so 026, 027, 028 and 029 read "026-029"; the keys in between are covered
        // by the test over all speech keys.
        return std::string(s.wait == Wait::Bubble ? "bubble " : "portrait ") + Short(s.bubbles.front()) +
               "-" + Short(s.bubbles.back()) + dim;
    case Wait::Story:
        return "story " + s.target;
    }
    return "?";
}

// Records what the runner asks, in order; actions finish at once, the wait when the test says.
class Recorder : public prologue::Operations
{
public:
    // The action is logged before it completes, because done lets the runner carry on at once and
    // the next entry would otherwise land ahead of this one.
    void Do(const prologue::Action& action, Done done) override
    {
        log.push_back(Describe(action));
        // With holdOpen set, an OpenSlot action stays unfinished: its callback is kept for the
        // test to call, and the early return skips the done below.
        if (holdOpen && action.act == Act::OpenSlot)
        {
            heldAction = std::move(done);
            return;
        }
        done();
    }
    void Show(const prologue::Step& step, Done done) override
    {
        // The bars split the log into the three parts of a row: actions before the wait, the wait
        // itself, and the decorations after it.
        log.push_back("| " + DescribeWait(step) + " |");
        waitEnd = std::move(done);
    }
    // The request is only recorded and the next step is not run, so each step can be checked on
    // its own.
    void GoToStep(int number, float delay) override { next.push_back({number, delay}); }

    std::vector<std::string> log;
    // Empty until Show is called, so testing it for truth tells whether the runner has reached the
    // wait.
    Done waitEnd;
    Done heldAction;
    bool holdOpen = false;
    struct Next
    {
        int number;
        float delay;
    };
    // One entry for each hand-on, so its size shows a step that hands on twice, and an empty list
    // marks the step that ends the prologue.
    std::vector<Next> next;
};

// Runs a step up to its wait, ends the wait and joins the log into one line. For step 10 the log
// holds "| hl FieldBtn1 [-] |" at the wait, gains "hide" and "wait map" afterwards, and the line
// closes with "| next 11 after 0".
std::string Walk(const prologue::Step& step)
{
    Recorder recorder;
    prologue::RunStep(step, recorder);
    std::string line;
    for (const std::string& part : recorder.log)
        line += (line.empty() ? "" : " ") + part;
    // Without a Show there is no callback to call, so the text gathered so far is returned with a
    // mark that no expected row has.
    if (!recorder.waitEnd)
        return line + " (never waits)";
    // The decorations and the hand-on run inside this call, because the recorder completes each of
    // them at once. The line is then rebuilt from the whole log.
    recorder.waitEnd();
    line.clear();
    for (const std::string& part : recorder.log)
        line += (line.empty() ? "" : " ") + part;
    // Row 71 ends in "end | end": the first comes from its EndPrologue action, the second from
    // here, as no further step was asked for.
    if (recorder.next.empty())
        return line + " | end";
    return line + " | next " + std::to_string(recorder.next.front().number) + " after " +
           Number(recorder.next.front().delay);
}

// Each step as it reads: before | shows and waits for | decorations then ... | next.
const char* const kExpected[] = {
    /* 1 */ "unmute item 51013 | search FristItem [001] | event Play1FirstSearch | next 2 after 0.3",
    /* 2 */ "| hl ItemPopup/Btn_01 [002] | event Play1FirstInventory | next 3 after 0",
    /* 3 */ "| bubble 001-001 | | next 4 after 0",
    /* 4 */ "enemy attack 30 | none | | next 5 after 2",
    /* 5 */ "| bubble 002-002 | | next 6 after 0",
    /* 6 */ "enemy 14M-RFT02 | search Enemy [003] | | next 7 after 2.5",
    /* 7 */
    "prep 14M-RFT02 20 | hl FirstAttackBtn [004] | event Play1FirstAttack player attack level 6 20% punch 71 "
    "| next 8 after 2",
    /* 8 */ "enemy attack 30 | none | | next 9 after 2",
    /* 9 */ "| bubble 003-003 | | next 10 after 0",
    /* 10 */ "| hl FieldBtn1 [-] | hide wait map | next 11 after 0",
    /* 11 */ "| hl MiniMap/17 [005] | stamina -5 | next 12 after 2",
    /* 12 */ "| bubble 004-005 | | next 13 after 0",
    /* 13 */ "| hl FieldBtn2 [-] | | next 14 after 0.5",
    /* 14 */
    "| hl Rest/Btn_02 [006] | event Play1FirstMoveHeal hide guide ingame_guide_006 wait health 60 end "
    "casting | next 15 after 0",
    /* 15 */ "| bubble 006-008 | | next 16 after 0",
    /* 16 */ "| slot 2 [007] | | next 17 after 0.3",
    /* 17 */ "| hl ItemPopup/Btn_01 [007] | | next 18 after 0",
    /* 18 */ "| bubble 009-010 | | next 19 after 0",
    /* 19 */ "item 51012 | search Item [008] | | next 20 after 0.3",
    /* 20 */ "| portrait 011-012 dim | | next 21 after 0.3",
    /* 21 */ "| hl ItemPopup/Btn_03 [009] | | next 22 after 0",
    /* 22 */ "item 51010 | search Item [010] | | next 23 after 0.3",
    /* 23 */ "| portrait 013-014 dim | | next 24 after 0",
    /* 24 */ "| hl ItemPopup/Btn_01 [-] dim | | next 25 after 0",
    /* 25 */ "| slot 4 [011] | | next 26 after 0.3",
    /* 26 */ "| list [012] dim | | next 27 after 0",
    /* 27 */ "| recipe [-] dim | | next 28 after 0",
    /* 28 */ "| make [-] | | next 29 after 0.3",
    /* 29 */ "open Inven_04 | list [013] dim | event Play1FirstMake | next 30 after 0",
    /* 30 */ "| recipe [-] dim | | next 31 after 0",
    /* 31 */ "| make [-] | | next 32 after 0.3",
    /* 32 */ "open Inven_04 found rare | hl ItemPopup/Btn_01 [014] | | next 33 after 0",
    /* 33 */ "| bubble 015-018 | | next 34 after 0",
    /* 34 */ "rotate 2 | slot 2 [-] | | next 35 after 0.3",
    /* 35 */ "| list [015] dim | | next 36 after 0",
    /* 36 */ "| recipe [-] dim | | next 37 after 0",
    /* 37 */ "| make [-] | | next 38 after 0.3",
    /* 38 */ "open Inven_05 | hl ItemPopup/Btn_01 [016] | off/def 30/82 weapon 24 | next 39 after 0",
    /* 39 */ "| bubble 019-021 | | next 40 after 0",
    /* 40 */ "| hl myCharacter [017] dim | copy status cursor 0,120 | next 41 after 0",
    /* 41 */ "stats | hl CharInfo/Equip_1 [018] dim | equip weapon | next 42 after 0",
    /* 42 */ "| list [018] dim | | next 43 after 0",
    /* 43 */ "| recipe [018] dim | | next 44 after 0",
    /* 44 */ "copy tree | portrait 022-023 dim | | next 45 after 0",
    /* 45 */ "copy tree | hl MakeItem/Btn_Target [019] dim | event Play1FirstNavigation | next 46 after 0.3",
    /* 46 */ "field step 3 copy navigator | hl FieldBtn1 [020] | hide wait map | next 47 after 0",
    /* 47 */ "| hl MiniMap/15 [020] | stamina -5 | next 48 after 2",
    /* 48 */ "item 51004 | search Item [020] | | next 49 after 0.3",
    /* 49 */ "| hl ItemPopup/Btn_01 [020] dim | | next 50 after 0",
    /* 50 */ "| slot 5 [020] | | next 51 after 0.3",
    /* 51 */ "| list [020] dim | | next 52 after 0",
    /* 52 */ "| recipe [020] dim | | next 53 after 0",
    /* 53 */ "| make [020] | | next 54 after 0.3",
    /* 54 */
    "open Inven_05 found rare | hl ItemPopup/Btn_01 [021] | off/def 36/82 weapon 36 | next 55 after 0",
    /* 55 */ "| bubble 024-025 | | next 56 after 0",
    /* 56 */ "noisy | bubble 026-029 | event Play1End stamina -5 stop routines cover 0.5 | next 57 after 0",
    /* 57 */
    "background 4 cover 0 | story Tutorial_2 | event TutorialStory2 reveal 0.5 after 0.3 | next 58 after 0.3",
    /* 58 */ "| bubble 030-030 | event Play2Start | next 59 after 0",
    /* 59 */ "enemy 14M-RFT02 50 | search Enemy [022] | | next 60 after 2.5",
    /* 60 */
    "prep 14M-RFT02 30 | hl FirstAttackBtn [-] | player attack level 6 40% punch 72 | next 61 after 2",
    /* 61 */ "guide ingame_guide_022 enemy attack 30 | none | | next 62 after 2",
    /* 62 */ "enemy 14M-RFT02 20 | search Enemy [022] | | next 63 after 2.5",
    /* 63 */
    "prep 14M-RFT02 30 kill | hl FirstAttackBtn [-] | player attack level 6 60% punch 73 alive 3 | next 64 "
    "after 2",
    /* 64 */ "| portrait 031-033 dim | event Play2FirstBlood | next 65 after 0",
    /* 65 */
    "hide corpse Inven_04 | hl Corpse/Inven_04 [023] dim | scale 1 show corpse Inven_04 | next 66 after 0",
    /* 66 */ "| hl Corpse/btn_Get [023] | | next 67 after 0.3",
    /* 67 */ "| slot 5 [023] | | next 68 after 0.3",
    /* 68 */ "open Inven_05 | hl ItemPopup/Btn_01 [023] | off/def 36/94 | next 69 after 0",
    /* 69 */ "| bubble 034-034 | event Play2FirstRouting | next 70 after 0",
    /* 70 */ "gunshot | bubble 035-037 | event Play2End stop routines | next 71 after 0",
    /* 71 */ "cover 0.5 | none | end | end",
};

// Collapses doubled spaces.
std::string Normalise(std::string line)
{
    // A space is dropped when the output already ends in one, so "a  b" becomes "a b". Both sides
    // of the comparison pass through here, which leaves spacing out of the match but keeps the
    // bars.
    std::string out;
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out += line[i];
    }
    return out;
}

TEST(PrologueSteps, EveryRowShowsWaitsRunsAndHandsOnAsTheScriptReads)
{
    // The loop and the expected rows both rely on this count, so a different size stops the test
    // before any row is compared.
    ASSERT_EQ(prologue::Steps().size(), 71u);
    for (int n = 1; n <= 71; ++n)
    {
        SCOPED_TRACE("step " + std::to_string(n));
        const prologue::Step* step = prologue::FindStep(n);
        // Fatal, because the step is dereferenced right below.
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->number, n);
        const std::string got = Walk(*step);
        // Steps are numbered from 1 and the array from 0, so step 1 is compared with kExpected[0].
        EXPECT_EQ(Normalise(got), Normalise(kExpected[n - 1]));
    }
    // The numbers just outside the table must give null, not the nearest row.
    EXPECT_EQ(prologue::FindStep(0), nullptr);
    EXPECT_EQ(prologue::FindStep(72), nullptr);
}

TEST(PrologueSteps, EveryGuideAndSpeechKeyIsUsedAndEachBubbleOnceInOrder)
{
    // The set drops repeats, since a guide may span several steps, while the vector keeps order
    // and repeats so that both can be checked.
    std::set<std::string> guides;
    std::vector<std::string> bubbles;
    for (const prologue::Step& step : prologue::Steps())
    {
        // An empty guide must stay out of the set: it would count as one more key and sort ahead
        // of the first.
        if (!step.guide.empty())
            guides.insert(step.guide);
        // A guide line can also be shown by an action, as in step 61, so those keys count as used
        // too.
        for (const prologue::Action& action : step.before)
            if (action.act == Act::GuideLine)
                guides.insert(action.text);
        bubbles.insert(bubbles.end(), step.bubbles.begin(), step.bubbles.end());
    }
    // The zero-padded numbers sort as text in numeric order. With 23 distinct keys running from
    // 001 to 023, a dropped key shows in the count or at one of the ends.
    EXPECT_EQ(guides.size(), 23u);
    EXPECT_EQ(*guides.begin(), "ingame_guide_001");
    EXPECT_EQ(*guides.rbegin(), "ingame_guide_023");
    // Comparing whole vectors fails on a missing, repeated or swapped bubble, including those
    // inside a run that the step rows do not print.
    EXPECT_EQ(bubbles, prologue::BubbleKeys(1, 37));
}

// A wait that ends before the runner has laid out its decorations still sees them first, and one
// that ends twice (a double tap) hands on once.
TEST(PrologueSteps, AWaitEndingAtOnceOrTwiceHandsOnOnceAfterTheDecorations)
{
    class AtOnce : public Recorder
    {
    public:
        void Show(const prologue::Step& step, Done done) override
        {
            // The base gets its own copy of done, which leaves this one callable below and lets
            // the test end the wait a third time later.
            Recorder::Show(step, done);
            done();
            done();
        }
    };
    AtOnce recorder;
    // Step 40 has no action before its wait and two decorations after it, hence exactly three log
    // entries.
    prologue::RunStep(*prologue::FindStep(40), recorder);
    ASSERT_EQ(recorder.log.size(), 3u);
    EXPECT_EQ(recorder.log[1], "copy status");
    EXPECT_EQ(recorder.log[2], "cursor 0,120");
    ASSERT_EQ(recorder.next.size(), 1u);
    EXPECT_EQ(recorder.next[0].number, 41);
    // A late ending, after RunStep has returned, must not hand on again either.
    recorder.waitEnd();
    EXPECT_EQ(recorder.next.size(), 1u);
}

// A slot's item popup opens before the highlight over it is made.
TEST(PrologueSteps, AWaitingActionHoldsTheRestOfTheStep)
{
    Recorder recorder;
    recorder.holdOpen = true;
    prologue::RunStep(*prologue::FindStep(32), recorder);
    // Step 32 opens the slot first. While that is held, neither "found rare" nor the highlight may
    // have started.
    ASSERT_EQ(recorder.log, std::vector<std::string>{"open Inven_04"});
    EXPECT_FALSE(recorder.waitEnd);
    // Completing the held action resumes the runner in this call: "found rare" finishes by itself
    // and the wait is shown, which gives the three entries.
    recorder.heldAction();
    ASSERT_EQ(recorder.log.size(), 3u);
    EXPECT_EQ(recorder.log[1], "found rare");
    EXPECT_TRUE(recorder.waitEnd);
}

} // namespace
