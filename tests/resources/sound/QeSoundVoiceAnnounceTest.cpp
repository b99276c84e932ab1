/*
 * Runs the sound manager against a recording engine and checks what the character voices, monster
 * sounds and announcer play, cut and queue. Each test calls the manager, moves the virtual clock
 * with RunFor and compares the recorded starts, timeline positions and log lines. Sound() and
 * Log() show what reached the engine, while logs holds the error messages, so a silent refusal and
 * a reported one can be told apart. An event's keys are seconds on its timeline; their values are
 * line lengths for announcements and an empty or filled mark for skill lines. GameDB and the
 * announce settings are static state, which must be cleared again after use.
 */
#include "SoundFixture.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "resources/sound/QeAnnounceSettings.h"
#include "resources/sound/QeSoundAnnounce.h"
#include "resources/sound/QeSoundMonster.h"
#include "resources/sound/QeSoundVoice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using Fx = QeE_SOUND_FX_TYPE;
using Situation = QeE_CHARACTER_SITUATION;
using Voice = QeE_ANNOUNCE_VOICE_TYPE;
using testing::ElementsAre;
using Varnholt::Model::QeE_CharacterClass;

// A character row with its default skin and skins only.
CharacterClassData ClassRow(int32_t characterNum, int32_t defaultSkinCode, std::vector<int32_t> skins)
{
    CharacterClassData row;
    row.characterNum = characterNum;
    row.defaultSkinCode = defaultSkinCode;
    row.skins = std::move(skins);
    return row;
}

// The path holds the character number in three digits, the name, and a last part that equals the
// name unless a voice pack replaces it.
constexpr const char* kArden = "event:/Character/001.Arden/Arden";

// Supplies three character rows and the events of two of them, so a test can reach a playing
// voice, a missing event and an unknown character without loading real tables.
class QeSoundVoiceTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        // The classes alone: the voices read no skin or grade rows.
        auto table = std::make_shared<CharacterDB>();
        table->characterClasses.push_back(ClassRow(1, 101, {101, 102}));
        table->characterClasses.push_back(ClassRow(2, 201, {201}));
        // Number 99 has a row but no matching class member, so the lookup succeeds and the name
        // falls back to "None".
        table->characterClasses.push_back(ClassRow(99, 9901, {9901}));
        GameDB::character = table;
        // Arden's line at second 9 is marked empty, the one at 10 is not.
        Sound().AddEvent(kArden, {{"9", 0}, {"10", 1}});
        Sound().AddEvent("event:/Character/001.Arden/Arden_Pirate");
        Sound().AddEvent("event:/Character/002.Brisa/Brisa");
    }
    void TearDown() override
    {
        // The table is held by a static member and would otherwise stay visible to whichever test
        // runs next.
        GameDB::Clear();
        SoundFixture::TearDown();
    }
    QeSoundVoice& Voices() const { return *Manager().p_soundVoice(); }
};

// Covers how a code becomes an event path and how long an own line lives. Skin 102 belongs to
// character 1, so it speaks through the same event as the default skin 101.
TEST_F(QeSoundVoiceTest, APlayersOwnLineIsTheCharactersEventAtTheSituationsSecondForTenSeconds)
{
    Manager().PlayVoice(QeE_VOICE_TYPE::CHARACTER, 102, Situation::HIT, "", false);
    ASSERT_EQ(Sound().Starts().size(), 1u);
    EXPECT_EQ(Sound().Starts()[0].path, kArden);
    EXPECT_EQ(Sound().Starts()[0].timelineMs, 5000);
    // Last returns a copy that does not follow later changes, so the state after RunFor has to be
    // looked up again by id.
    const Record line = Last(kArden);
    // The two steps bracket the ten second limit: at 9.95 s the line still plays, at 10.05 s it
    // has been stopped and released.
    RunFor(9.95);
    EXPECT_TRUE(Sound().Find(line.id)->playing);
    RunFor(0.1);
    EXPECT_TRUE(Logged("stop " + Tag(line) + " now"));
    EXPECT_FALSE(Sound().Find(line.id)->valid);

    // A voice pack names the last part; a pack without event is silence.
    Manager().PlayVoice(QeE_VOICE_TYPE::SKILL, 101, Situation::WIN, "Arden_Pirate", false);
    EXPECT_EQ(StartedPaths().back(), "event:/Character/001.Arden/Arden_Pirate");
    EXPECT_EQ(Sound().Starts().back().timelineMs, 7000);
    // Emptying the messages first makes the zero count below prove that a pack without an event is
    // not reported as an error.
    logs->Clear();
    Manager().PlayVoice(QeE_VOICE_TYPE::CHARACTER, 101, Situation::WIN, "Arden_Missing", false);
    EXPECT_EQ(logs->Count(), 0u);

    // A code that is no skin but a character number finds that character; a number that is no
    // class member speaks as "None"; an unknown one plays nothing.
    Manager().PlayVoice(QeE_VOICE_TYPE::CHARACTER, 2, Situation::SELECT, "", false);
    EXPECT_EQ(StartedPaths().back(), "event:/Character/002.Brisa/Brisa");
    // Skin 9901 leads to character 99, whose path becomes 099.None/None. The creation is attempted
    // and recorded as invalid, unlike the unknown code 555, which ends before the engine is
    // called.
    Manager().PlayVoice(QeE_VOICE_TYPE::CHARACTER, 9901, Situation::SELECT, "", false);
    EXPECT_TRUE(Logged("create event:/Character/099.None/None invalid"));
    Sound().ClearLog();
    Manager().PlayVoice(QeE_VOICE_TYPE::CHARACTER, 555, Situation::SELECT, "", false);
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "[QeSoundVoice.PlayVoice] characterClassData is Null"));
    EXPECT_TRUE(Log().empty());
    // Skin 101 is known and has an event, so the silence here comes from the voice type alone.
    Manager().PlayVoice(QeE_VOICE_TYPE::NONE, 101, Situation::SELECT, "", false);
    EXPECT_TRUE(Log().empty());
}

// A skill line decides whether it may play from the marks of the skill line before it. The order
// of calls therefore matters: the first one plays at second 9 although that second is marked
// empty.
TEST_F(QeSoundVoiceTest, ASkillLineCutsTheOwnLinePlaysOutAndMarksEmptySecondsForTheNext)
{
    Manager().PlayVoice(QeE_VOICE_TYPE::CHARACTER, 101, Situation::ATTACK, "", false);
    const Record own = Last(kArden);
    // Without an earlier skill line no second counts as empty.
    Manager().PlayVoice(QeE_VOICE_TYPE::SKILL, 101, Situation::SKILL_COMBAT, "", false);
    const Record skill = Last(kArden);
    EXPECT_TRUE(Logged("stop " + Tag(own) + " now"));
    EXPECT_EQ(Sound().Starts().back().timelineMs, 9000);
    // Twice the ten seconds after which an own line is stopped, to show that the limit does not
    // apply to skill lines.
    RunFor(20);
    EXPECT_TRUE(Sound().Find(skill.id)->playing) << "not released: it plays out and stays in its slot";

    // The line played before says second 9 is empty: the same situation plays nothing.
    Sound().ClearLog();
    Manager().PlayVoice(QeE_VOICE_TYPE::SKILL, 101, Situation::SKILL_COMBAT, "", false);
    EXPECT_TRUE(Log().empty());
    Manager().PlayVoice(QeE_VOICE_TYPE::SKILL, 101, Situation::SKILL_PASSIVE, "", false);
    // The exact order is part of the check: the old instance is stopped and released before the
    // new one is created, and position and volume are set before the start. The id being one
    // higher confirms that no instance was made in between.
    EXPECT_THAT(Log(),
                ElementsAre("stop " + Tag(skill) + " now", "release " + Tag(skill),
                            "create " + std::string(kArden) + " #" + std::to_string(skill.id.value + 1),
                            "timeline #" + std::to_string(skill.id.value + 1) + " 10000",
                            "volume #" + std::to_string(skill.id.value + 1) + " 1",
                            "start #" + std::to_string(skill.id.value + 1)));
    Manager().StopSkillSound();
    EXPECT_TRUE(Logged("stop " + Tag(Last(kArden)) + " now"));
}

// The last argument asks for queueing, yet an ENEMY line starts at once and leaves the queue
// empty. A second ENEMY line cuts the first, since both use the same slot.
TEST_F(QeSoundVoiceTest, AnotherPlayersLineHasItsOwnSlotAndNeverQueues)
{
    Manager().PlayVoice(QeE_VOICE_TYPE::ENEMY, 201, Situation::MEET, "", true);
    EXPECT_EQ(StartedPaths().back(), "event:/Character/002.Brisa/Brisa");
    EXPECT_EQ(Sound().Starts().back().timelineMs, 3000);
    EXPECT_TRUE(Manager().SoundQueue().empty());
    const Record first = Last("event:/Character/002.Brisa/Brisa");
    Manager().PlayVoice(QeE_VOICE_TYPE::ENEMY, 201, Situation::DIE, "", false);
    EXPECT_TRUE(Logged("stop " + Tag(first) + " now"));
    // Past the ten second limit of an own line; the other player's line is still playing and ends
    // through StopVoice.
    RunFor(15);
    EXPECT_TRUE(Last("event:/Character/002.Brisa/Brisa").playing);

    Manager().StopVoice();
    EXPECT_FALSE(Last("event:/Character/002.Brisa/Brisa").valid);
}

// The siren starts first and occupies the queue for five seconds, which forces the character line
// to wait.
TEST_F(QeSoundVoiceTest, AQueuedOwnLineWaitsWithPriorityOneAndStaysInItsSlot)
{
    Manager().PlayFx(Fx::EFFECT_SIREN);
    Manager().PlayVoice(QeE_VOICE_TYPE::CHARACTER, 101, Situation::START, "", true);
    ASSERT_EQ(Manager().SoundQueue().size(), 1u);
    EXPECT_EQ(Manager().SoundQueue()[0].priority, 1);
    EXPECT_EQ(Manager().SoundQueue()[0].position, 2);
    // A duration of zero means the entry brings no length of its own, unlike announcements, which
    // take theirs from the event's keys.
    EXPECT_EQ(Manager().SoundQueue()[0].duration, 0.0f);
    // Just past the siren's five seconds, so the waiting line has started, at second 2 for START.
    RunFor(5.1);
    EXPECT_EQ(StartedPaths().back(), kArden);
    EXPECT_EQ(Sound().Starts().back().timelineMs, 2000);
    RunFor(30);
    EXPECT_TRUE(Last(kArden).valid) << "the voice channel keeps it, so StopVoice can still cut it";
    Manager().StopVoice();
    EXPECT_FALSE(Last(kArden).valid);
}

// The first line stores which character skin 101 belongs to. Clearing GameDB afterwards separates
// the two sources: a line that still plays can have found its character only in the cache.
TEST_F(QeSoundVoiceTest, TheCharacterOfASkinIsRememberedUntilTheMatchEnds)
{
    Manager().PlayVoice(QeE_VOICE_TYPE::CHARACTER, 101, Situation::HIT, "", false);
    GameDB::Clear();
    Manager().PlayVoice(QeE_VOICE_TYPE::CHARACTER, 101, Situation::MEET, "", false);
    EXPECT_EQ(Sound().Starts().size(), 2u);
    EXPECT_EQ(Voices().CachedCharacterCount(), 1u);
    // Ending the match empties the cache, and with GameDB already cleared the same call now fails
    // with an error and adds no start.
    Manager().EndBattle(0);
    Manager().PlayVoice(QeE_VOICE_TYPE::CHARACTER, 101, Situation::MEET, "", false);
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "[QeSoundVoice.PlayVoice] characterClassData is Null"));
    EXPECT_EQ(Sound().Starts().size(), 2u);
}

// Monster sounds have their own seconds: 0 for MEET, 1 for HIT, 2 for ATTACK and 3 for DIE.
// Several monster numbers can share a folder, as 4 and 5 do with Hound.
TEST_F(QeSoundVoiceTest, MonsterSoundsPlayTheirSituationsSecondAndOverlap)
{
    for (const char* folder : {"Hound", "Crow", "Dr.Wickline", "Mr.Dizir", "Bear"})
        Sound().AddEvent(std::string("event:/Monster/") + folder);
    const struct
    {
        int32_t monster;
        Situation situation;
        const char* path;
        int32_t timelineMs;
    } cases[] = {
        {5, Situation::HIT, "event:/Monster/Hound", 1000},
        {4, Situation::MEET, "event:/Monster/Hound", 0},
        {1, Situation::ATTACK, "event:/Monster/Crow", 2000},
        {8, Situation::DIE, "event:/Monster/Dr.Wickline", 3000},
        {9, Situation::MEET, "event:/Monster/Mr.Dizir", 0},
        {7, Situation::HIT, "event:/Monster/Bear", 1000},
    };
    for (const auto& c : cases)
    {
        Manager().PlayMonsterSound(c.monster, c.situation, false);
        EXPECT_EQ(StartedPaths().back(), c.path);
        EXPECT_EQ(Sound().Starts().back().timelineMs, c.timelineMs) << c.path;
    }
    // None stopped the one before: they play out, given up as the next takes the slot.
    const auto sounding = [this]
    {
        const auto& all = Sound().Instances();
        return std::count_if(all.begin(), all.end(), [](const Record& record) { return record.playing; });
    };
    EXPECT_EQ(sounding(), std::ssize(cases));
    EXPECT_EQ(std::count_if(Log().begin(), Log().end(),
                            [](const std::string& line) { return line.starts_with("stop"); }),
              0);
    Manager().PlayMonsterSound(7, Situation::DIE, true);
    // The slot follows the newest instance, here the seventh sound, although the six before it are
    // still playing.
    EXPECT_EQ(Manager().p_soundMonster()->MonsterEffect().Id(), Last("event:/Monster/Bear").id);
    Manager().StopAllSound(false);
    EXPECT_EQ(sounding(), std::ssize(cases) + 1) << "no stop reaches monster sounds";

    Sound().ClearLog();
    logs->Clear();
    // A situation without a monster sound is skipped silently, whereas a monster number without a
    // voice, such as 0, 42 or -1, is reported as an error. Neither reaches the engine.
    Manager().PlayMonsterSound(5, Situation::WIN, false);
    EXPECT_EQ(logs->Count(), 0u);
    for (int32_t monster : {0, 42, -1})
    {
        Manager().PlayMonsterSound(monster, Situation::HIT, false);
        EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                                   "[QeSoundMonster.PlayMonsterVoice] monsterVoice is None"));
    }
    EXPECT_TRUE(Log().empty());
}

// Supplies announcement events whose keys are the counts a line exists for and whose values are
// its length in seconds. With alarm_kill, count 0 lasts 1.5 s and count 8 lasts 3.5 s.
class QeSoundAnnounceTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        Sound().AddEvent("event:/Announce/Default/alarm_game_start", {{"0", 2.5}});
        Sound().AddEvent("event:/Announce/Default/alarm_lab", {{"0", 1.5}, {"1", 1.75}});
        Sound().AddEvent("event:/Announce/Default/alarm_megaphone_ban", {{"0", 2}, {"8", 2.25}});
        Sound().AddEvent("event:/Announce/Default/alarm_survivor", {{"0", 1}, {"1", 1}, {"2", 1}});
        Sound().AddEvent("event:/Announce/Default/alarm_someone_die", {{"0", 2}});
        Sound().AddEvent("event:/Announce/Default/alarm_kill", {{"0", 1.5}, {"8", 3.5}});
        Sound().AddEvent("event:/Announce/Default/alarm_game_select", {{"0", 1}});
        // Pack_Noir and Noir both have alarm_kill, so the path that is started tells which of the
        // pack's two names was used.
        Sound().AddEvent("event:/Announce/Pack_Noir/alarm_kill", {{"0", 1}});
        Sound().AddEvent("event:/Announce/Noir/alarm_kill", {{"0", 1}});
        Sound().AddEvent("event:/Announce/Noir/alarm_game_select", {{"0", 4}});
        Sound().AddEvent("event:/Monologue/Brisa/Brisa_Mono/alarm_kill", {{"0", 1}});
        Sound().AddEvent("event:/Monologue/Brisa/Brisa_Mono/alarm_game_select", {{"0", 2}});
    }
    void TearDown() override
    {
        // Settings changed through Configure are static and would alter the default folder in
        // later tests.
        QeAnnounceSettings::Reset();
        SoundFixture::TearDown();
    }
    QeSoundAnnounce& Announcer() const { return *Manager().p_soundAnnounce(); }
    static QeAnnounceVoice Noir() { return QeAnnounceVoice::Pack("Pack_Noir", "Noir"); }
    static QeAnnounceVoice BrisaMonologue()
    {
        // The path is built from the class name and the second argument, Brisa/Brisa_Mono; the
        // first argument does not appear in it.
        return QeAnnounceVoice::Monologue("Mono_Brisa", "Brisa_Mono", QeE_CharacterClass::Brisa);
    }
};

// Builds up the order of precedence step by step: default folder, bound pack, bound monologue over
// bound pack, and finally a voice given by the caller over both bindings. AnnouncePath returns a
// string without playing, so Classic needs no event.
TEST_F(QeSoundAnnounceTest, TheLineComesFromTheGivenPackTheBoundMonologueTheBoundPackOrTheDefault)
{
    EXPECT_EQ(Announcer().AnnouncePath(Voice::alarm_kill, std::nullopt),
              "event:/Announce/Default/alarm_kill");
    QeAnnounceSettings::Configure({"Classic", "ANNOUNCE_CLASSIC"});
    EXPECT_EQ(Announcer().AnnouncePath(Voice::alarm_kill, std::nullopt),
              "event:/Announce/Classic/alarm_kill");
    QeAnnounceSettings::Reset();

    // An empty second name leaves no folder to address, so the default one is used instead of a
    // broken path.
    Manager().SetAnnounce(QeAnnounceVoice::Pack("Pack_Plain", ""), std::nullopt);
    EXPECT_EQ(Announcer().AnnouncePath(Voice::alarm_kill, std::nullopt), "event:/Announce/Default/alarm_kill")
        << "a bound pack without texture";
    Manager().SetAnnounce(Noir(), std::nullopt);
    EXPECT_EQ(Announcer().AnnouncePath(Voice::alarm_kill, std::nullopt), "event:/Announce/Noir/alarm_kill");
    Manager().SetAnnounce(Noir(), BrisaMonologue());
    EXPECT_EQ(Announcer().AnnouncePath(Voice::alarm_kill, std::nullopt),
              "event:/Monologue/Brisa/Brisa_Mono/alarm_kill");
    // A pack given by the caller is addressed by its goods subtype, a given monologue as a monologue.
    EXPECT_EQ(Announcer().AnnouncePath(Voice::alarm_kill, Noir()), "event:/Announce/Pack_Noir/alarm_kill");
    EXPECT_EQ(Announcer().AnnouncePath(Voice::alarm_game_select, BrisaMonologue()),
              "event:/Monologue/Brisa/Brisa_Mono/alarm_game_select");
}

TEST_F(QeSoundAnnounceTest, TheLobbyPreviewPlaysTheLineForItsLength)
{
    // NONE is accepted here and becomes the alarm_game_select line, while PlayAnnounce further
    // down refuses it.
    Manager().PlayLobbyAnnounce(BrisaMonologue(), Voice::NONE);
    EXPECT_EQ(StartedPaths().back(), "event:/Monologue/Brisa/Brisa_Mono/alarm_game_select");
    EXPECT_EQ(Sound().Starts().back().timelineMs, 0);
    const Record preview = Last("event:/Monologue/Brisa/Brisa_Mono/alarm_game_select");
    Manager().PlayLobbyAnnounce(Noir(), Voice::alarm_kill);
    EXPECT_TRUE(Logged("stop " + Tag(preview) + " now"));
    EXPECT_EQ(StartedPaths().back(), "event:/Announce/Pack_Noir/alarm_kill");
    const Record kill = Last("event:/Announce/Pack_Noir/alarm_kill");
    // Key "0" of this event gives one second, so the preview still plays at 0.95 s and is released
    // by 1.05 s.
    RunFor(0.95);
    EXPECT_TRUE(Sound().Find(kill.id)->playing);
    RunFor(0.1);
    EXPECT_FALSE(Sound().Find(kill.id)->valid);

    logs->Clear();
    Manager().PlayLobbyAnnounce(std::nullopt, Voice::alarm_kill);
    Announcer().PlayAnnounce(Noir(), Voice::NONE);
    // A missing voice and the type NONE end in the same message, so both calls are checked by
    // counting it twice.
    const std::vector<engine::LogRecord> records = logs->Records();
    EXPECT_EQ(
        std::count_if(records.begin(), records.end(),
                      [](const engine::LogRecord& record) {
                          return record.text ==
                                 "[QeSoundAnnounce.PlayAnnounce] announceType is Null or voiceType is NONE";
                      }),
        2);
}

// The kill count selects the second on the timeline and is capped at 8, so 11 kills start at 8000
// ms just as 8 do. A new kill line fades out the previous one rather than cutting it, and none of
// them enters the queue.
TEST_F(QeSoundAnnounceTest, KillsPlayAtOnceFromTheirCountCappedAtExterminate)
{
    const std::pair<int32_t, int32_t> kills[] = {{0, 0}, {8, 8000}, {11, 8000}};
    for (const auto& [count, timelineMs] : kills)
    {
        const Record* before = Sound().Last("event:/Announce/Default/alarm_kill");
        // The tag must be taken before the next play, after which Last would return the new
        // instance. On the first pass there is no earlier line and nothing to check.
        const std::string stopBefore = before != nullptr ? "stop " + Tag(*before) + " fade" : "";
        Manager().PlayIngameAnnounce(Voice::alarm_kill, count);
        EXPECT_EQ(Sound().Starts().back().timelineMs, timelineMs) << count;
        if (!stopBefore.empty())
        {
            EXPECT_TRUE(Logged(stopBefore)) << count;
        }
    }
    EXPECT_TRUE(Manager().SoundQueue().empty());
    const Record last = Last("event:/Announce/Default/alarm_kill");
    // The clock stood still during the loop, so this time counts from the last start. For count 11
    // the length comes from key "8", as the position does.
    RunFor(3.45);
    EXPECT_TRUE(Sound().Find(last.id)->playing) << "the Exterminate line lasts 3.5 s";
    RunFor(0.1);
    EXPECT_FALSE(Sound().Find(last.id)->valid);
}

// The first announcement starts at once and leaves the queue; the later calls wait behind it,
// ordered by priority and not by arrival.
TEST_F(QeSoundAnnounceTest, MatchAnnouncementsQueueByPriorityAndCountsOutsideTheirKeysPlayNothing)
{
    Manager().PlayIngameAnnounce(Voice::alarm_game_start, 0);
    Manager().PlayIngameAnnounce(Voice::alarm_lab, 1);
    Manager().PlayIngameAnnounce(Voice::alarm_survivor, 2);
    Manager().PlayIngameAnnounce(Voice::alarm_megaphone_ban, 8);
    // A siren queued behind a waiting laboratory announcement plays before it.
    Manager().PlayFx(Fx::EFFECT_SIREN);
    std::vector<std::pair<int32_t, float>> waiting;
    for (const SoundQueueInfo& info : Manager().SoundQueue())
        waiting.emplace_back(info.priority, info.duration);
    // Highest priority first: siren, megaphone ban, survivor, laboratory. Each duration is that of
    // the requested count, for example 1.75 s for alarm_lab with count 1.
    EXPECT_THAT(waiting, ElementsAre(std::pair(100, 5.0f), std::pair(99, 2.25f), std::pair(22, 1.0f),
                                     std::pair(0, 1.75f)));

    // This drops the recorded starts as well, which is why alarm_game_start is absent from the
    // list of paths at the end.
    Sound().ClearLog();
    Manager().PlayIngameAnnounce(Voice::alarm_megaphone_ban, 9);
    Manager().PlayIngameAnnounce(Voice::alarm_lab, 2);
    Manager().PlayIngameAnnounce(Voice::alarm_survivor, 3);
    // Count 0 has a key here, yet the line is refused as well, so having a key is not enough to be
    // queued during a match.
    Manager().PlayIngameAnnounce(Voice::alarm_game_select, 0);
    EXPECT_EQ(Manager().SoundQueue().size(), 4u);
    EXPECT_EQ(std::count_if(Log().begin(), Log().end(),
                            [](const std::string& line) { return line.starts_with("release"); }),
              4)
        << "each refused instance is freed at once";
    logs->Clear();
    Manager().PlayIngameAnnounce(Voice::NONE, 0);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[QeSoundAnnounce.PlayAnnounce] voiceType is Null"));

    // Long enough for the whole queue: the running 2.5 s plus 5, 2.25, 1 and 1.75 s make 12.5 s.
    RunFor(30);
    EXPECT_THAT(StartedPaths(),
                ElementsAre("event:/SFX/EffectEvent", "event:/Announce/Default/alarm_megaphone_ban",
                            "event:/Announce/Default/alarm_survivor", "event:/Announce/Default/alarm_lab"));
    EXPECT_EQ(Sound().Starts()[1].timelineMs, 8000);
    EXPECT_EQ(Sound().Starts()[3].timelineMs, 1000);
}

TEST_F(QeSoundAnnounceTest, AnAnnouncementWithoutItsLengthHoldsTheQueueThreeSeconds)
{
    Manager().PlayIngameAnnounce(Voice::alarm_survivor, 0);
    // Replaces the event with one that has no keys. The next call then finds no length at all and
    // is queued with the default, whereas a count missing among existing keys is refused.
    Sound().AddEvent("event:/Announce/Default/alarm_survivor");
    Manager().PlayIngameAnnounce(Voice::alarm_survivor, 1);
    Manager().PlayIngameAnnounce(Voice::alarm_lab, 0);
    EXPECT_EQ(Manager().SoundQueue()[0].duration, QeSoundAnnounce::DEFAULT_DURATION);
    // The second starts a second (and a frame) after the first, the third three seconds later.
    RunFor(1.1);
    EXPECT_EQ(Sound().Starts().size(), 2u);
    RunFor(2.85);
    EXPECT_EQ(Sound().Starts().size(), 2u);
    RunFor(0.2);
    EXPECT_EQ(Sound().Starts().size(), 3u);
}

// The announcement stays in a slot of its own after it has played, and a filled slot blocks the
// next one. StopAnnounce releases the instance and so allows a new announcement.
TEST_F(QeSoundAnnounceTest, ADeathIsAnnouncedOnceUntilTheAnnouncerIsStopped)
{
    Manager().PlayIngameAnnounce(Voice::alarm_someone_die, 0);
    const Record first = Last("event:/Announce/Default/alarm_someone_die");
    EXPECT_EQ(Announcer().SomeoneDie().Id(), first.id);
    RunFor(10);
    EXPECT_TRUE(Sound().Find(first.id)->valid) << "the queue does not release what the slot keeps";
    Manager().PlayIngameAnnounce(Voice::alarm_someone_die, 0);
    EXPECT_EQ(Sound().Starts().size(), 1u);
    // Last now returns the second instance, which was created and then freed; the first one is
    // still held by the slot.
    EXPECT_FALSE(Last("event:/Announce/Default/alarm_someone_die").valid)
        << "the second is dropped and freed";

    Manager().StopAnnounce();
    EXPECT_FALSE(Sound().Find(first.id)->valid);
    Manager().PlayIngameAnnounce(Voice::alarm_someone_die, 0);
    EXPECT_EQ(Sound().Starts().size(), 2u);
}

// StopAnnounce clears the shared queue as a whole, so entries from other channels go with it. The
// kill line bypasses the queue and is stopped through its own slot.
TEST_F(QeSoundAnnounceTest, StoppingTheAnnouncerAlsoDropsAQueuedSirenAndQueuedCharacterLines)
{
    Sound().AddEvent("event:/Character/001.Arden/Arden");
    // This fixture sets no character table, and the queued character line needs one to find its
    // event.
    auto table = std::make_shared<CharacterDB>();
    table->characterClasses.push_back(ClassRow(1, 101, {101}));
    GameDB::character = table;

    Manager().PlayIngameAnnounce(Voice::alarm_game_start, 0);
    Manager().PlayFx(Fx::EFFECT_SIREN);
    Manager().PlayVoice(QeE_VOICE_TYPE::CHARACTER, 101, Situation::START, "", true);
    Manager().PlayIngameAnnounce(Voice::alarm_kill, 0);
    ASSERT_EQ(Manager().SoundQueue().size(), 2u);
    Manager().StopAnnounce();
    EXPECT_TRUE(Manager().SoundQueue().empty());
    EXPECT_FALSE(Last("event:/Announce/Default/alarm_kill").valid);
    // Longer than the dropped entries would have needed, so a leftover one would show up among the
    // starts.
    RunFor(20);
    EXPECT_THAT(StartedPaths(), ElementsAre("event:/Announce/Default/alarm_game_start",
                                            "event:/Announce/Default/alarm_kill"));
    // Announcements queued afterwards play normally.
    Manager().PlayIngameAnnounce(Voice::alarm_lab, 0);
    EXPECT_EQ(StartedPaths().back(), "event:/Announce/Default/alarm_lab");
    // TearDown of this fixture resets the announce settings but not GameDB, so the test removes
    // its own table.
    GameDB::Clear();
}

} // namespace
