// The match HUD's action log and notice column, as the main HUD's template builds them, on the
// virtual clock: lines and notices raised on the match bus.
#include "match/presentation/ActionLogUI.h"

#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/ActionLogObject.h"
#include "match/presentation/ActionNoticeLogUI.h"
#include "match/state/IngameEventManager.h"
#include "model/records/MatchStartRecords.h"
#include "support/ResourceFixture.h"
#include "support/SoundRig.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Sfx = QeE_SOUND_FX_TYPE;

// The shipped template's line labels are 22 units high: a one-line text moves the column by 42.
constexpr float kOneLineGap = 22.0f + ActionLogUI::kLineSpacing;
// The template's initPosY: the log's newest line sits above the inventory.
constexpr float kFirstLineY = -250.0f;

// Each test gets a fresh HUD built from the UIB_Basic template, raises lines or notices through
// the match's event manager and reads the result back from the slots. Nothing moves between calls
// unless a test steps the clock, so a check placed right after a raise sees what happened at once,
// and one after Step, RunFor or Settle sees what took time.
class ActionLogTest : public ResourceFixture
{
protected:
    // The order matters: the component types and the content bundle have to be known before the
    // template is loaded, and the match has to exist before the template is instantiated, because
    // the columns listen on its event manager. A failed ASSERT here makes gtest skip the test
    // body, so the tests can use log and notices without null checks.
    void SetUp() override
    {
        ResourceFixture::SetUp();
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterComponentType<Ingame_Basic>("Ingame_Basic");
        RegisterComponentType<ActionLogUI>("ActionLogUI");
        RegisterComponentType<ActionLogObject>("ActionLogObject");
        RegisterComponentType<ActionNoticeLogUI>("ActionNoticeLogUI");
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
        sound = std::make_unique<SoundRig>(world);
        Ingame::Init(Varnholt::Model::MyInfoData{});
        auto source = Resources().LoadPrefab("UIB_Basic", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(source, nullptr);
        hud = source->Instantiate(nullptr);
        engine::SceneObject* column = hud->Find("ActionLog/ActionLog");
        engine::SceneObject* noticeColumn = hud->Find("ActionLog/ActionNoticeLog");
        ASSERT_NE(column, nullptr);
        ASSERT_NE(noticeColumn, nullptr);
        log = column->GetComponent<ActionLogUI>();
        notices = noticeColumn->GetComponent<ActionNoticeLogUI>();
        ASSERT_NE(log, nullptr);
        ASSERT_NE(notices, nullptr);
        ASSERT_GE(log->SlotCount(), 3u);
        ASSERT_GE(notices->SlotCount(), 2u);
    }
    // Undoes SetUp in reverse: the match, then the sound rig, then the base fixture with its
    // world. gtest calls it even when SetUp stopped early, and resetting an empty pointer does
    // nothing.
    void TearDown() override
    {
        Ingame::inst.reset();
        sound.reset();
        ResourceFixture::TearDown();
    }

    static IngameEventManager& Bus() { return Ingame::inst->eventManager(); }
    static void Line(const std::string& text) { Bus().MakeActionLog(AllLogType::LOG, text, ""); }

    engine::SceneObject* SlotObject(size_t index) const { return log->Slot(index); }
    ActionLogObject& SlotLine(size_t index) const { return *SlotObject(index)->GetComponent<ActionLogObject>(); }
    // Reads the slot's own label. For an emoji line this is empty, as the name then stands in the
    // macro child.
    std::string SlotText(size_t index) const { return SlotLine(index).message()->Text(); }
    float SlotY(size_t index) const { return SlotObject(index)->LocalPosition().y; }
    float SlotAlpha(size_t index) const { return SlotLine(index).message()->Alpha(); }
    // Counts by the active flag and not by alpha, so a slot that is still active but has faded to
    // 0 counts as shown.
    size_t ShownSlots() const
    {
        size_t shown = 0;
        for (size_t i = 0; i < log->SlotCount(); ++i)
            shown += SlotObject(i)->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // Frames until the column has shown everything queued and its last move has ended.
    void Settle()
    {
        // Both conditions are needed: the queue is already empty when the last line enters, while
        // its move still runs. The limit of 2000 frames turns a stuck column into a failed check
        // below instead of an endless loop. A failed ASSERT leaves only this helper, not the test
        // that called it.
        for (int frame = 0; frame < 2000 && (log->p_queuedCount() > 0 || !log->p_moveEnd()); ++frame)
            Step();
        ASSERT_EQ(log->p_queuedCount(), 0u);
        ASSERT_TRUE(log->p_moveEnd());
    }
    // Counts over the whole list of started effects, so a test takes the number beforehand and
    // compares the difference.
    size_t NoticesPlayed() const
    {
        size_t played = 0;
        for (Sfx fx : sound->StartedEffects())
            played += fx == Sfx::UI_CHAT ? 1 : 0;
        return played;
    }

    std::unique_ptr<SoundRig> sound;
    engine::SceneObject* hud = nullptr;
    ActionLogUI* log = nullptr;
    ActionNoticeLogUI* notices = nullptr;
};

TEST_F(ActionLogTest, LinesRaisedInOneFrameEnterOneAfterAnotherEachAfterThePreviousMoveEnded)
{
    EXPECT_EQ(ShownSlots(), 0u) << "every slot starts hidden";
    EXPECT_TRUE(log->IsRefreshing());
    Line("Ansel searched the harbour");
    Line("A crow circles above");
    Line("Mira was seen nearby");

    // Per frame: when each line entered (the count of lines shown grew) and when each move ended.
    std::vector<double> entered;
    // The two lists are filled from edges: an entry is a rise of the total count, an end is
    // p_moveEnd turning from false to true between two frames. The loop stops at the third end, or
    // after 64 frames if the column hangs, and the size checks after it then fail.
    std::vector<double> moveEnded;
    double now = 0.0;
    int32_t shown = 0;
    bool resting = log->p_moveEnd();
    for (int frame = 0; frame < 64 && moveEnded.size() < 3; ++frame)
    {
        Step();
        now += kFrame;
        if (log->p_totalLogCount() > shown)
        {
            ASSERT_EQ(log->p_totalLogCount(), shown + 1) << "one line per refresh";
            // Equal sizes mean that every line entered so far also has its end recorded. At the
            // second entry, for example, entered holds one time and moveEnded must hold one too.
            ASSERT_TRUE(entered.size() == moveEnded.size()) << "no line before the previous move ended";
            entered.push_back(now);
            shown = log->p_totalLogCount();
        }
        if (!resting && log->p_moveEnd())
            moveEnded.push_back(now);
        resting = log->p_moveEnd();
    }
    ASSERT_EQ(entered.size(), 3u);
    ASSERT_EQ(moveEnded.size(), 3u);
    EXPECT_LE(entered[0], ActionLogUI::kRefreshSeconds + kFrame) << "the next refresh takes the first";
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_GE(moveEnded[i] - entered[i], ActionLogUI::kMoveSeconds) << "each move takes 0.05 s";
        if (i > 0)
        {
            EXPECT_GE(entered[i], moveEnded[i - 1]);
            EXPECT_GE(entered[i] - entered[i - 1], ActionLogUI::kRefreshSeconds);
            // The upper bound leaves room for one refresh that passes without taking a line, plus
            // one frame of rounding.
            EXPECT_LE(entered[i] - entered[i - 1], 2 * ActionLogUI::kRefreshSeconds + kFrame);
        }
    }

    // In order of arrival, slot by slot; each line pushed the ones before it up by its height.
    EXPECT_EQ(SlotText(0), "Ansel searched the harbour");
    EXPECT_EQ(SlotText(1), "A crow circles above");
    EXPECT_EQ(SlotText(2), "Mira was seen nearby");
    EXPECT_EQ(ShownSlots(), 3u);
    // The newest line also moves up by its own gap. With a gap of 42, slot 2 ends at -250 + 42 =
    // -208, slot 1 at -166 and slot 0 at -124. These are whole numbers that a float holds exactly,
    // so plain equality works.
    EXPECT_EQ(SlotY(2), kFirstLineY + kOneLineGap);
    EXPECT_EQ(SlotY(1), kFirstLineY + 2 * kOneLineGap);
    EXPECT_EQ(SlotY(0), kFirstLineY + 3 * kOneLineGap);
    EXPECT_EQ(log->p_gapPosY(), kOneLineGap);
    EXPECT_FALSE(SlotLine(0).macro()->Owner()->ActiveSelf()) << "a text line hides the name child";
    // The first child is centred on the label.
    EXPECT_EQ(SlotObject(0)->Child(0)->LocalPosition().y, -11.0f);
}

TEST_F(ActionLogTest, AFullColumnReusesItsOldestSlotForTheNewestLine)
{
    const size_t slots = log->SlotCount();
    for (size_t i = 1; i <= slots; ++i)
        Line("line " + std::to_string(i));
    Settle();
    EXPECT_TRUE(log->IsFullLog());
    // Every line has faded as the template says, and a reused slot shows again.
    RunFor(11.5);
    // Proves that slot 0 really is invisible here; otherwise the alpha of 1 checked after the
    // reuse could be left over from its first line.
    EXPECT_EQ(SlotAlpha(0), 0.0f);

    Line("line " + std::to_string(slots + 1));
    Line("line " + std::to_string(slots + 2));
    Settle();
    // The total counts every line ever shown, so it goes on past the number of slots.
    EXPECT_EQ(log->p_totalLogCount(), static_cast<int32_t>(slots + 2));
    EXPECT_EQ(SlotText(0), "line " + std::to_string(slots + 1)) << "line N + 1 takes the slot of line 1";
    EXPECT_EQ(SlotText(1), "line " + std::to_string(slots + 2)) << "line N + 2 takes the slot of line 2";
    EXPECT_EQ(SlotText(2), "line 3");
    EXPECT_EQ(SlotAlpha(0), 1.0f);
    EXPECT_EQ(SlotAlpha(1), 1.0f);
    EXPECT_EQ(SlotAlpha(2), 0.0f);
    EXPECT_EQ(SlotY(1), kFirstLineY + kOneLineGap);
    EXPECT_EQ(SlotY(0), kFirstLineY + 2 * kOneLineGap);
    // The order runs from oldest to newest. With five slots it would be 2, 3, 4, 0, 1 after slots
    // 0 and 1 were taken again.
    std::deque<int32_t> order;
    for (size_t i = 2; i < slots; ++i)
        order.push_back(static_cast<int32_t>(i));
    order.push_back(0);
    order.push_back(1);
    EXPECT_EQ(log->p_queOrder(), order) << "the reused slots are now the newest";
}

TEST_F(ActionLogTest, AnEmojiLineShowsTheNameAndPictureAndMovesTheColumnByThePictureOnly)
{
    Line("Ansel searched the harbour");
    Settle();
    // The first line rests at -208 here, so the difference taken later is the emoji line's push
    // alone.
    const float before = SlotY(0);
    Bus().MakeActionLog(AllLogType::EMOJI, "Mira:", "Emoticon_Wave_01");
    Settle();

    ActionLogObject& emojiLine = SlotLine(1);
    EXPECT_EQ(emojiLine.message()->Text(), "") << "the slot's own label is emptied";
    ASSERT_TRUE(emojiLine.macro()->Owner()->ActiveSelf());
    EXPECT_EQ(emojiLine.macro()->Text(), "Mira:");
    EXPECT_EQ(emojiLine.emoji()->SpriteName(), "Emoticon_Wave_01");
    const float picture = static_cast<float>(emojiLine.emoji()->Height());
    EXPECT_EQ(SlotY(0) - before, picture) << "no label height, no spacing";
    EXPECT_EQ(SlotY(1), kFirstLineY + picture);
    EXPECT_EQ(log->p_posYList().at(1), picture);

    // A text line after it shows in its own slot with the name child hidden.
    Line("The wind turns");
    Settle();
    EXPECT_FALSE(SlotLine(2).macro()->Owner()->ActiveSelf());
    // The text line pushes the emoji slot by the ordinary 42, so the picture's height counts only
    // for the emoji line's own move.
    EXPECT_EQ(SlotY(1) - (kFirstLineY + picture), kOneLineGap);
}

TEST_F(ActionLogTest, EmptyMessagesAddNothingAndKoreanParticlesFitTheWordBefore)
{
    Line("");
    Bus().MakeActionLog(AllLogType::EMOJI, "", "Emoticon_Wave_01");
    RunFor(0.3);
    // Both counts are needed: a zero total alone would also fit a line that is still waiting in
    // the queue.
    EXPECT_EQ(log->p_totalLogCount(), 0);
    EXPECT_EQ(log->p_queuedCount(), 0u);
    EXPECT_EQ(ShownSlots(), 0u);

    struct Case
    {
        const char* raised;
        const char* shown;
    };
    // The first word ends in a vowel and takes 를, and the colour code [-] between word and
    // particle is skipped when looking for that ending. 곰 ends in a consonant and takes 이. A word
    // in Latin letters gets the form outside the brackets.
    const Case cases[] = {
        {"[FFFFFF]사과[-](을)를 찾았다", "[FFFFFF]사과[-]를 찾았다"},
        {"곰(이)가 나타났다", "곰이 나타났다"},
        {"Ansel(은)는 숨었다", "Ansel는 숨었다"},
    };
    for (const Case& c : cases)
        Line(c.raised);
    // Queued as it is, without the fitting.
    log->showLog(AllLogType::LOG, "곰(을)를 보았다", "");
    Settle();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(SlotText(i), cases[i].shown) << cases[i].raised;
    // The fourth line sits in the slot after the three cases. Its particle is unchanged because
    // showLog was called directly, which shows that the fitting is done on the way through
    // MakeActionLog.
    EXPECT_EQ(SlotText(std::size(cases)), "곰(을)를 보았다");
}

TEST_F(ActionLogTest, AStoppedRefreshQueuesLinesUntilTheColumnIsEnabledAgain)
{
    log->Stop();
    EXPECT_FALSE(log->IsRefreshing());
    Line("Ansel searched the harbour");
    RunFor(0.5);
    EXPECT_EQ(log->p_totalLogCount(), 0);
    // Stopping the refresh does not stop the listening: the line still arrives from the bus and
    // waits.
    EXPECT_EQ(log->p_queuedCount(), 1u);

    // Switching the owner off and on restarts the refresh. No Step lies between this and the
    // checks, so a total of 1 can only come from the enabling itself.
    log->Owner()->SetActive(false);
    log->Owner()->SetActive(true);
    EXPECT_TRUE(log->IsRefreshing());
    EXPECT_EQ(log->p_totalLogCount(), 1) << "the first refresh runs at once";
    Settle();
    EXPECT_EQ(SlotText(0), "Ansel searched the harbour");
}

TEST_F(ActionLogTest, ADestroyedColumnLeavesTheBus)
{
    const size_t listening = Bus().OnActionLog.HandlerCount();
    // From the Step on, log points into a destroyed object, so the rest of the test goes through
    // the bus alone. The final raise has no check of its own; it exercises the bus without the
    // column.
    engine::Destroy(log->Owner());
    Step();
    EXPECT_EQ(Bus().OnActionLog.HandlerCount(), listening - 1);
    Line("nobody reads this");
    RunFor(0.2);
}

// ---- Notices ----

TEST_F(ActionLogTest, NoticesShowInYellowTwoSecondsApartEachWithTheChatSound)
{
    const size_t before = NoticesPlayed();
    Bus().SendNotiMsg("The laboratory opens its doors");
    Bus().SendNotiMsg("Three players remain");
    // The first at once, in the notice colour, with the chat sound; the second waits.
    ASSERT_TRUE(notices->p_moveEnd());
    engine::ui::UILabel* first = notices->Slot(0);
    engine::ui::UILabel* second = notices->Slot(1);
    EXPECT_TRUE(first->Owner()->ActiveSelf());
    EXPECT_EQ(first->Text(), "[ffdf48]The laboratory opens its doors[-]");
    EXPECT_FALSE(second->Owner()->ActiveSelf());
    EXPECT_EQ(NoticesPlayed() - before, 1u);
    EXPECT_EQ(notices->p_queuedCount(), 1u);

    // The second notice is due 2 s after the first: it is still hidden at 1.9 s and shown at 2.05
    // s. By then the first has moved from -206 to -164, and the second's arrival takes it on to
    // -122.
    RunFor(1.9);
    EXPECT_FALSE(second->Owner()->ActiveSelf()) << "2 s apart";
    EXPECT_EQ(first->Owner()->LocalPosition().y, -206.0f + kOneLineGap) << "moved up by its height + 20";
    RunFor(0.15);
    ASSERT_TRUE(second->Owner()->ActiveSelf());
    EXPECT_EQ(second->Text(), "[ffdf48]Three players remain[-]");
    EXPECT_EQ(NoticesPlayed() - before, 2u);
    RunFor(0.1);
    EXPECT_EQ(second->Owner()->LocalPosition().y, -206.0f + kOneLineGap);
    EXPECT_EQ(first->Owner()->LocalPosition().y, -206.0f + 2 * kOneLineGap) << "every shown notice moves";

    // With the queue empty the routine ends after its wait; the slots are then taken in turn.
    RunFor(2.0);
    // In the notice column p_moveEnd is true while the show routine runs and false once it has
    // ended, unlike in the log, where true means at rest.
    EXPECT_FALSE(notices->p_moveEnd());
    const size_t slots = notices->SlotCount();
    // Two slots are already used, so these notices take slots 2 to the last and then slot 0. With
    // five slots, notices 2, 3 and 4 go to slots 2, 3 and 4, and notice 5 goes to slot 0, leaving
    // the index at 1. Each wait of 2.05 s lets the routine finish before the next notice.
    for (size_t i = 2; i <= slots; ++i)
    {
        Bus().SendNotiMsg("notice " + std::to_string(i));
        RunFor(2.05);
    }
    EXPECT_EQ(notices->Slot(0)->Text(), "[ffdf48]notice " + std::to_string(slots) + "[-]")
        << "after the last slot the first again";
    EXPECT_EQ(notices->p_index(), 1);
}

TEST_F(ActionLogTest, NoticesRaisedWhileTheColumnIsHiddenShowOnceItIsShownAgain)
{
    Bus().SendNotiMsg("The laboratory opens its doors");
    Bus().SendNotiMsg("Three players remain");
    notices->Owner()->SetActive(false);
    EXPECT_FALSE(notices->p_moveEnd()) << "the show routine ended with the object";
    Bus().SendNotiMsg("not heard while hidden");
    RunFor(3.0);
    // The one left is the second notice, queued before the hiding. The third was never taken in,
    // as the hidden column does not listen, and no time spent hidden empties the queue.
    EXPECT_EQ(notices->p_queuedCount(), 1u);

    notices->Owner()->SetActive(true);
    EXPECT_TRUE(notices->p_moveEnd());
    // The slot index survives the hiding: the waiting notice takes slot 1, not slot 0 again.
    EXPECT_EQ(notices->Slot(1)->Text(), "[ffdf48]Three players remain[-]");
    RunFor(2.05);
    EXPECT_EQ(notices->p_queuedCount(), 0u);
    Bus().SendNotiMsg("heard again");
    EXPECT_EQ(notices->Slot(2)->Text(), "[ffdf48]heard again[-]");
}

} // namespace
