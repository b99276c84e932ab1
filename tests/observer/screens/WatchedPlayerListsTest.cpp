// The observer's player lists from their templates: the alive list over the views, the one-player
// view's row of player faces (health, watched, same area, damage dealt and taken, a tap watches)
// and the frame's restriction countdown with its blink, on the virtual clock.
#include "observer/screens/WatchedPlayerLists.h"

#include "../session/SpectatorFixture.h"
#include "app/ClientComponents.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "match/hud/AliveListItem.h"
#include "model/TextRows.h"
#include "observer/screens/OnePlayerPanel.h"
#include "observer/screens/WatchingFrame.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace observer_test;
using nlohmann::json;

// One player's entry as the session receives it. The ability is fixed at 60 of a maximum of 100,
// for the dead as well, so death comes from "ded" alone and never from a health of 0.
json Player(int64_t userNum, const std::string& nickname, int32_t area, bool dead = false)
{
    return {{"unm", userNum}, {"unn", nickname}, {"ast", 10101},
            {"cft", area},    {"ded", dead},     {"cha", {{"tmh", 100}, {"hea", 60}}}};
}

// Wraps the players into a whole status, with 90 seconds left on the restriction. The order of
// `players` matters to the one-player view's tests, which put the player to be watched first.
json Players(const std::vector<json>& players)
{
    return {{"mode", 10}, {"fieldRestrictRemainSec", 90}, {"isNight", false}, {"observerPlayers", players}};
}

// Prepares the global state that the lists read: tables, resource bundles, component types and
// texts. Much of it lives in singletons that outlast a test, so TearDown gives back what SetUp
// took. Each test starts its own session, since the players differ.
class SpectatorPlayerListsTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        UseSpectatorTables();
        // Reset comes before Init, so bundles added by an earlier test do not stay in the search.
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        // The real templates are read from the source tree, so a renamed child in one of them
        // makes the paths used below fail.
        for (const char* bundle : {"/content/match", "/content/observer"})
            QeResourceManager::Instance().AddBundle(
                std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + bundle));
        RegisterClientComponents();
        // The count's text goes through this row: the key "{0}명 생존" gives "{0} alive", and with 6
        // living the label reads "6 alive".
        LoadTextRows({{"{0}명 생존", "{0} alive"}});
        screen = engine::SceneObject::Create("Screen");
    }
    void TearDown() override
    {
        // The screen goes first and a frame of zero length follows, so its components are finished
        // with before the session, tables and texts they read are dropped.
        engine::Destroy(screen);
        Step(0.0);
        Spectator::Destroy();
        DropSpectatorTables();
        LocalizationDB::ResetForTests();
        QeResourceManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        engine::EngineFixture::TearDown();
    }

    // Loads a template, instantiates it under the screen and returns its component of type T. A
    // failure is recorded with EXPECT and gives null, because a fatal ASSERT returns without a
    // value and fits only void functions. Callers therefore assert the result before they use it.
    template <class T> T* Make(const std::string& templateName)
    {
        auto layout = QeResourceManager::Instance().LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
        EXPECT_NE(layout, nullptr) << templateName;
        if (layout == nullptr)
            return nullptr;
        T* made = layout->Instantiate(screen)->GetComponent<T>();
        EXPECT_NE(made, nullptr) << templateName;
        // A frame of no length lets the new components start while the object is still active;
        // only then is it hidden.
        Step(0.0);
        // Hidden until opened, as the frame's start leaves the scene's popups.
        if (made != nullptr)
            made->Owner()->SetActive(false);
        return made;
    }
    static SpectatorContext& Context() { return Spectator::inst->context(); }
    // Hands one action to the session, the way an open list learns of changes. No time passes, so
    // the tests can read the result on the next line.
    static void Apply(const json& wire) { Context().UpdateStatus(Action(wire)); }
    // A missing object or label gives a text that names the path. The comparison then fails with a
    // useful message where a null pointer would end the whole run.
    static std::string TextAt(const engine::SceneObject* root, const std::string& path)
    {
        const engine::SceneObject* object = root->Find(path);
        const auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label at " + path + ">";
    }
    // The nicknames of the list's shown rows, in row order.
    static std::vector<std::string> ShownNames(const Spectator_AliveList& list)
    {
        // Rows that are null or switched off are left out, so the number of names is the number of
        // rows in use.
        std::vector<std::string> names;
        for (const auto& row : list.p_rows())
            if (row.Get() != nullptr && row->Owner()->ActiveSelf())
                names.push_back(TextAt(row->Owner(), "Table/Label_Name"));
        return names;
    }

    engine::ScopedFakeServices services;
    // Parent of all that Make creates, so destroying it in TearDown takes the popups along.
    engine::SceneObject* screen = nullptr;
};

TEST_F(SpectatorPlayerListsTest, TheAliveListShowsTheLivingFirstCountsThemAndFollowsTheSessionWhileOpen)
{
    std::vector<json> ten;
    // Even numbers up to 8 are dead: P2, P4, P6 and P8. P10 is even but lives, which leaves six
    // living and shows that the last player is sorted ahead of the dead ones before it.
    for (int i = 1; i <= 10; ++i)
        ten.push_back(Player(100 + i, "P" + std::to_string(i), 3, i % 2 == 0 && i <= 8));
    Spectator::Update(StartData(Players(ten)), false);
    Spectator_AliveList* list = Make<Spectator_AliveList>("UIO_AliveList");
    ASSERT_NE(list, nullptr);
    list->openPopup();
    // Gives the popup time on the virtual clock to finish opening before its state is read.
    RunFor(0.3);
    ASSERT_TRUE(list->IsOpened());
    EXPECT_EQ(Ingame_AliveList::Instance(), list) << "the frame's alive button finds it as the match's list";
    const engine::SceneObject* root = list->Owner();
    EXPECT_FALSE(root->Find("Btn_Reconnoiter")->ActiveSelf());
    EXPECT_FALSE(root->Find("bg_top/team")->ActiveSelf());
    EXPECT_TRUE(root->Find("bg_top/classic")->ActiveSelf());

    const std::vector<std::string> dead = {"P2", "P4", "P6", "P8"};
    std::vector<std::string> names = ShownNames(*list);
    ASSERT_EQ(names.size(), 10u);
    // Compared as sets: the living must fill the first six rows and the dead the last four, while
    // the order inside each group is left open.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 6),
              (std::set<std::string>{"P1", "P3", "P5", "P7", "P9", "P10"}));
    EXPECT_EQ(std::set<std::string>(names.begin() + 6, names.end()),
              std::set<std::string>(dead.begin(), dead.end()));
    EXPECT_EQ(TextAt(root, "bg_top/classic/aliveCount"), "6 alive");

    // P1's own death reaches the open list through the session's update.
    Apply({{"at", 7}, {"a", {{"unm", 101}}}});
    // Read anew, since ShownNames returns copies that do not change with the list.
    names = ShownNames(*list);
    EXPECT_EQ(TextAt(root, "bg_top/classic/aliveCount"), "5 alive");
    // Five are living now, so row 5 is the first of the dead and P1 must be found from there on.
    EXPECT_NE(std::find(names.begin() + 5, names.end(), "P1"), names.end()) << "among the dead now";

    // The backdrop closes the list; a closed list no longer follows.
    engine::ui::UIEventTrigger::Get(root->Find("Back"))->OnClick();
    RunFor(0.3);
    EXPECT_FALSE(list->IsOpened());
    Apply({{"at", 7}, {"a", {{"unm", 103}}}});
    // P3 has died in the session, leaving four, but the closed list still shows the count from
    // when it was open.
    EXPECT_EQ(TextAt(root, "bg_top/classic/aliveCount"), "5 alive");
    // Opened again it shows the session as it is now.
    list->openPopup();
    RunFor(0.3);
    // Ten players less the four dead at the start, less P1 and P3, gives 4.
    EXPECT_EQ(TextAt(root, "bg_top/classic/aliveCount"), "4 alive");
}

TEST_F(SpectatorPlayerListsTest, TheAliveListShowsTenRowsAtMostAndWithoutASessionKeepsItsRows)
{
    std::vector<json> twelve;
    // Only Q1 is dead. It comes first in the data, so its place behind the eleven living is due to
    // the sorting and not to the order received.
    for (int i = 1; i <= 12; ++i)
        twelve.push_back(Player(200 + i, "Q" + std::to_string(i), 5, i == 1));
    Spectator::Update(StartData(Players(twelve)), false);
    Spectator_AliveList* list = Make<Spectator_AliveList>("UIO_AliveList");
    ASSERT_NE(list, nullptr);
    list->openPopup();
    RunFor(0.3);
    const std::vector<std::string> names = ShownNames(*list);
    // Eleven living compete for ten rows, so one of them has no row either; which one is not
    // checked.
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(std::find(names.begin(), names.end(), "Q1"), names.end())
        << "the dead one is past the last row";
    // The count is taken from the session and not from the rows, hence 11 beside ten names.
    EXPECT_EQ(TextAt(list->Owner(), "bg_top/classic/aliveCount"), "11 alive");

    Spectator::Destroy();
    // Called by hand, so the update surely runs once with no session. It must return without
    // touching the rows or the count.
    list->AutoUpdateUI();
    EXPECT_EQ(ShownNames(*list), names);
    EXPECT_EQ(TextAt(list->Owner(), "bg_top/classic/aliveCount"), "11 alive");
}

// The one-player view with Ash (watched) and Birch in area 3, Cedar in area 5.
class PlayerIconTest : public SpectatorPlayerListsTest
{
protected:
    void SetUp() override
    {
        // The base goes first: Make needs its screen and its bundles.
        SpectatorPlayerListsTest::SetUp();
        // The session has to exist before the panel opens, as the panel takes its faces from it.
        // Ash is watched from the start, with no change of target.
        Spectator::Update(
            StartData(Players({Player(11, "Ash", 3), Player(12, "Birch", 3), Player(13, "Cedar", 5)})),
            false);
        detail = Make<SpectatorDetailPanel>("UIO_Detail");
        ASSERT_NE(detail, nullptr);
        detail->open();
        RunFor(0.3);
        ASSERT_NE(detail->p_allPlayerUI(), nullptr);
        // The view may hold more faces than there are players. Only active ones are kept, and
        // three must remain for three players.
        for (const auto& icon : detail->p_allPlayerUI()->p_playerIcons())
            if (icon.Get() != nullptr && icon->Owner()->ActiveSelf())
                icons.push_back(icon.Get());
        ASSERT_EQ(icons.size(), 3u);
    }
    // Looks the face up by its user number at each call, so the tests do not depend on the order
    // of the row.
    PlayerIcon* IconOf(int64_t userNum) const
    {
        for (PlayerIcon* icon : icons)
            if (icon->p_userNum() == userNum)
                return icon;
        // The failure is recorded and the first face returned, so the test can go on without a
        // null check. The list cannot be empty here: SetUp asserts three faces, and a fatal
        // failure there keeps the test body from running.
        ADD_FAILURE() << "no icon of " << userNum;
        return icons.front();
    }
    static std::string IconState(const PlayerIcon* icon)
    {
        return icon->Owner()->GetComponent<engine::Animator>()->CurrentState();
    }
    // The damage label has its own animator on the child "Damage", apart from the one on the
    // icon's root, so one hit can leave the two in differently named states.
    static std::string LabelState(const PlayerIcon* icon)
    {
        return icon->Owner()->Find("Damage")->GetComponent<engine::Animator>()->CurrentState();
    }
    static bool Shown(const PlayerIcon* icon, const std::string& path)
    {
        return icon->Owner()->Find(path)->ActiveSelf();
    }

    SpectatorDetailPanel* detail = nullptr;
    std::vector<PlayerIcon*> icons;
};

TEST_F(PlayerIconTest, TheHealthOverlayGrowsWithTheLossAndAMaximumOfZeroOrLessDrawsNone)
{
    struct Case
    {
        float health;
        float maxHealth;
        bool dead;
        float fill;
    };
    // Birch is used because she is not the watched player.
    PlayerIcon* icon = IconOf(12);
    // The overlay shows the share of health lost: 60 of 100 gives 1 - 0.6 = 0.4. Health above the
    // maximum, 150 of 100, stops at 0 and does not go negative. A maximum of 0 or -5 gives 0 with
    // no division, where 0 / 0 would be NaN.
    for (const Case& c : {Case{60, 100, false, 0.4f}, Case{100, 100, false, 0.0f}, Case{0, 100, false, 1.0f},
                          Case{0, 0, false, 0.0f}, Case{30, -5, false, 0.0f}, Case{150, 100, false, 0.0f},
                          Case{0, 100, true, 1.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.health << "/" << c.maxHealth << (c.dead ? " dead" : ""));
        // A fresh player in each pass, so no value is carried over from the case before. It does
        // not belong to the session; the face is given it directly.
        SpectatorPlayer player;
        player.info.isDead = c.dead;
        player.info.characterAbility.emplace();
        player.info.characterAbility->health = c.health;
        player.info.characterAbility->maxHealth = c.maxHealth;
        icon->SetStatus(&player);
        const float fill = icon->p_hpStatus()->FillAmount();
        EXPECT_FALSE(std::isnan(fill));
        EXPECT_FLOAT_EQ(fill, c.fill);
        // A dead player has a full overlay of 1.0, but it is hidden and the face turns grey
        // instead.
        EXPECT_EQ(Shown(icon, "Frame/HpStatus"), !c.dead);
        const auto* face = icon->Owner()->Find("Frame/Skin")->GetComponent<engine::ui::UITexture>();
        EXPECT_EQ(face->GetColor(), c.dead ? engine::Color::Grey() : engine::Color::White());
    }
    // Without an ability there is no maximum either.
    SpectatorPlayer bare;
    // The last case left the fill at 1.0, so the 0 read here was really written for the player
    // without an ability.
    icon->SetStatus(&bare);
    EXPECT_FLOAT_EQ(icon->p_hpStatus()->FillAmount(), 0.0f);
    // Null is allowed as well and also means that no health is drawn.
    icon->SetStatus(nullptr);
    EXPECT_FLOAT_EQ(icon->p_hpStatus()->FillAmount(), 0.0f);
}

TEST_F(PlayerIconTest, TheFacesMarkTheWatchedPlayerAndThoseInTheSameArea)
{
    EXPECT_EQ(IconOf(11)->p_nameLabel()->Text(), "Ash");
    EXPECT_TRUE(Shown(IconOf(11), "Frame/Target"));
    EXPECT_FALSE(Shown(IconOf(12), "Frame/Target"));
    EXPECT_TRUE(Shown(IconOf(12), "Frame/ActiveFrame")) << "Birch shares Ash's area";
    // Sharing the watched player's area also widens the face, 100 against 90, so the frame and the
    // width have to change together.
    EXPECT_EQ(IconOf(12)->Owner()->GetComponent<engine::ui::UIWidget>()->Width(), 100);
    EXPECT_FALSE(Shown(IconOf(13), "Frame/ActiveFrame"));
    EXPECT_EQ(IconOf(13)->Owner()->GetComponent<engine::ui::UIWidget>()->Width(), 90);

    // A tap on the watched face does nothing; two taps on two others within a second change once.
    IconOf(11)->OnClick();
    // The ignored tap does not start the one-second wait either: the tap on Cedar right after it
    // is accepted.
    EXPECT_EQ(Context().currentUserNum(), 11);
    IconOf(13)->OnClick();
    RunFor(0.5);
    IconOf(12)->OnClick();
    // Birch was tapped 0.5 seconds after Cedar, within the second, so Cedar stays watched.
    EXPECT_EQ(Context().currentUserNum(), 13);
    EXPECT_TRUE(Shown(IconOf(13), "Frame/Target")) << "the view refreshed its faces";
    EXPECT_FALSE(Shown(IconOf(11), "Frame/Target"));
    // The marks are relative to whoever is watched. Birch has not moved from area 3, but Cedar is
    // in area 5.
    EXPECT_FALSE(Shown(IconOf(12), "Frame/ActiveFrame")) << "Birch is not in Cedar's area";
    // Together with the 0.5 before, 1.1 seconds have passed since the accepted tap, so the next
    // one counts. The refused tap in between did not start the wait again.
    RunFor(0.6);
    IconOf(12)->OnClick();
    EXPECT_EQ(Context().currentUserNum(), 12);
}

TEST_F(PlayerIconTest, HitsOnTheWatchedPlayerFlashOnTheAttackerAndTheVictim)
{
    // The same kind of message goes to the faces one by one. Each compares its own number with the
    // actor in "a" and the targets in "t" to find out whether it is the attacker, the victim or
    // neither.
    PlayerIcon* ash = IconOf(11);
    PlayerIcon* birch = IconOf(12);
    PlayerIcon* cedar = IconOf(13);
    // A critical hit of 12.7 by Birch on the watched Ash.
    birch->ReceiveMessage(
        Action({{"at", 22}, {"a", {{"unm", 12}}}, {"t", {{{"unm", 11}}}}, {"d", 12.7}, {"po", "4"}}));
    // Damage is cut to a whole number and not rounded: 12.7 shows as 12.
    EXPECT_EQ(birch->p_damageLabel()->Text(), "12");
    EXPECT_EQ(IconState(birch), "Attack");
    EXPECT_EQ(LabelState(birch), "Text_Critical");
    ash->ReceiveMessage(
        Action({{"at", 22}, {"a", {{"unm", 12}}}, {"t", {{{"unm", 11}}}}, {"d", 12.7}, {"po", "4"}}));
    EXPECT_EQ(ash->p_damageLabel()->Text(), "12");
    EXPECT_EQ(IconState(ash), "Damage");
    // The victim's label plays the plain damage text for the very same critical hit; the critical
    // one is the attacker's alone.
    EXPECT_EQ(LabelState(ash), "Text_Damage");

    struct Case
    {
        const char* what;
        json wire;
        const char* cedarText;
        const char* cedarState;
    };
    // For nothing to happen, the text must stay empty and the icon idle. The damage is cut before
    // it is tested, so 0.4 counts as 0, and 7.9 shows as 7. The trap names no actor at all, and
    // its victim need not be the watched player.
    const Case cases[] = {
        {"a hit of 0 plays nothing",
         {{"at", 22}, {"a", {{"unm", 13}}}, {"t", {{{"unm", 11}}}}, {"d", 0.4}},
         "",
         "Idle"},
        {"a hit on another than the watched player is no attack to show",
         {{"at", 22}, {"a", {{"unm", 13}}}, {"t", {{{"unm", 12}}}}, {"d", 9}},
         "",
         "Idle"},
        {"a field action is no attack of the actor",
         {{"at", 54}, {"a", {{"unm", 13}}}, {"t", {{{"unm", 11}}}}, {"d", 9}},
         "",
         "Idle"},
        {"an action of neither kind is ignored",
         {{"at", 11}, {"a", {{"unm", 13}}}, {"t", {{{"unm", 13}}}}, {"d", 9}},
         "",
         "Idle"},
        {"a plain hit on the watched player",
         {{"at", 22}, {"a", {{"unm", 13}}}, {"t", {{{"unm", 11}}}}, {"d", 7.9}},
         "7",
         "Attack"},
        {"a trap on Cedar", {{"at", 82}, {"t", {{{"unm", 13}}}}, {"d", 5}}, "5", "Damage"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Switching the face off and on takes it back to rest, which lets one face serve all the
        // cases.
        cedar->Owner()->SetActive(false);
        cedar->Owner()->SetActive(true);
        Step(0.0);
        // Without a clean start an empty text after the message would prove nothing, so the case
        // stops here if an older number is left.
        ASSERT_EQ(cedar->p_damageLabel()->Text(), "");
        cedar->ReceiveMessage(Action(c.wire));
        EXPECT_EQ(cedar->p_damageLabel()->Text(), c.cedarText);
        EXPECT_EQ(IconState(cedar), c.cedarState);
    }
}

// The countdown's label, its alert parts and the siren, built in code.
class RestrictionTimeLabelTest : public SpectatorPlayerListsTest
{
protected:
    void SetUp() override
    {
        // The base makes the screen that the label hangs under, and its TearDown removes the label
        // with it.
        SpectatorPlayerListsTest::SetUp();
        Spectator::Update(StartData(ThreePlayers()), false);
        const json description = {
            {"name", "RestrictionTime"},
            {"components", {{{"type", "RestrictionTimeLabel"}}}},
            {"children",
             {{{"name", "BG"}, {"components", {{{"type", "UISprite"}, {"color", "FFFFFF00"}}}}},
              {{"name", "Label_Desc"}, {"active", false}, {"components", {{{"type", "UILabel"}}}}},
              {{"name", "Label_Place"}, {"components", {{{"type", "UILabel"}}}}},
              {{"name", "Label_Time"}, {"components", {{{"type", "UILabel"}}}}},
              {{"name", "Siren"}, {"active", false}}}}};
        label = engine::ObjectTemplateFromJson("RestrictionTime.prefab", description)
                    ->Instantiate(screen)
                    ->GetComponent<RestrictionTimeLabel>();
        ASSERT_NE(label, nullptr);
        // Lets the label start before a test sets a time on it.
        Step(0.0);
    }
    std::string Shown() const { return label->p_timeLabel()->Text(); }
    engine::ui::UISprite* Background() const
    {
        return label->Owner()->Find("BG")->GetComponent<engine::ui::UISprite>();
    }

    RestrictionTimeLabel* label = nullptr;
};

TEST_F(RestrictionTimeLabelTest, TheCountdownShowsWholeSecondsRoundedUpAndStopsAtZero)
{
    label->StartTime(61.2f);
    Step();
    // The seconds are rounded up before they are split: a little under 61.2 after one frame gives
    // 62, shown as 1:02.
    EXPECT_EQ(Shown(), "1:02");
    label->StartTime(0.4f);
    Step();
    EXPECT_EQ(Shown(), "0:01");
    RunFor(0.5);
    // The 0.4 seconds are used up within this half second. The remainder stops at exactly 0 and
    // does not run on below it.
    EXPECT_EQ(Shown(), "0:00");
    EXPECT_EQ(label->p_remainSec(), 0.0f);
    // ShowTime writes the text only and starts no countdown. Since the remainder is 0, the
    // following frames do not overwrite it.
    label->ShowTime(5);
    RunFor(0.5);
    EXPECT_EQ(Shown(), "0:05") << "at 0 the label keeps its last text";

    label->StartTime(-3.0f);
    EXPECT_EQ(label->p_remainSec(), 0.0f) << "a negative start is ignored";
    label->StartTime(20.0f);
    // The entry's "rt" is 0, which counts as no time given, so the running 20 seconds are kept.
    label->SyncTime(Action({{"at", 12}, {"a", {{"unm", 11}}}, {"rt", 0}}));
    EXPECT_FLOAT_EQ(label->p_remainSec(), 20.0f) << "an entry without a restriction time leaves it";
    S::BattleActionSet set;
    set.restrictTimeLeft = 45;
    // A time above 0 replaces the countdown, even with a longer one. No frame runs in between, so
    // the value is read back as 45.
    label->SyncTime(set);
    EXPECT_FLOAT_EQ(label->p_remainSec(), 45.0f);
}

// The blink runs fast by this label's own countdown, not the match's clock (there is no match).
TEST_F(RestrictionTimeLabelTest, TheBlinkHoldsShorterBelowThirtySecondsOfItsOwnCountdown)
{
    struct Case
    {
        float remaining;
        double hold;
    };
    // One case on each side of thirty seconds: 25 holds the base colour for 0.2 seconds, 40 for
    // 2.0. The longer case still has well over thirty left when its check ends, so the hold does
    // not change on the way.
    for (const Case& c : {Case{25.0f, 0.2}, Case{40.0f, 2.0}})
    {
        SCOPED_TRACE(c.remaining);
        label->StartTime(c.remaining);
        // Read afresh in each pass, before the blink starts, as the colour that Default has to
        // bring back.
        const engine::Color base = Background()->GetColor();
        label->begin(false);
        // Stops two frames short of the hold's end, so a hold that is too short already shows a
        // changed colour here.
        RunFor(c.hold - 2 * kFrame);
        EXPECT_EQ(Background()->GetColor(), base);
        // Crosses the end of the hold by two frames, then allows for the whole fade to red and a
        // small margin. With the long hold, the 25-second case would still show the base colour at
        // this point.
        RunFor(4 * kFrame + label->durationRed + 0.02);
        EXPECT_EQ(Background()->GetColor(), label->targetColor);
        // Ends the blink at its reddest and must restore the colour at once, with no frame in
        // between.
        label->Default();
        EXPECT_EQ(Background()->GetColor(), base);
        EXPECT_FALSE(label->p_sirenShown());
    }
}

} // namespace
