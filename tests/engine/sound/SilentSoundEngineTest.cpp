/*
 * Checks a sound engine that works out playback from a clock: the tests give it a function
 * returning the time, move that time and ask what state each instance has reached. No update call
 * is needed between moving the clock and asking. Banks of text supply the events with their
 * length, fade-out and properties, and instances are created from an event path, either directly
 * by id or through an EventInstance handle. The fixture loads the effect bank before each of its
 * tests, so those start with that bank in place and the clock at 0.
 */
#include "engine/sound/SilentSoundEngine.h"

#include "engine/sound/EventInstance.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace
{
using engine::sound::EventInstance;
using engine::sound::InstanceId;
using engine::sound::SilentSoundEngine;
using engine::sound::StopMode;
using State = SilentSoundEngine::PlaybackState;

// A file that cannot be opened yields an empty vector, so a missing fixture shows only in what
// LoadBank makes of the bytes. Binary mode keeps the line ends as they are in the file.
std::vector<uint8_t> FixtureBank(const std::string& name)
{
    std::ifstream file(std::string(VH_SOURCE_DIR) + "/tests/fixtures/sound/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Lets a test write a small bank inline; the terminating zero of the literal is not copied.
std::vector<uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// The engine on a clock the test moves, with the project's effect bank loaded.
class SilentSoundEngineTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test goes on without the bank.
    void SetUp() override
    {
        ASSERT_TRUE(sound->LoadBank("Varnholt_Sound_English_SFX.bytes",
                                    FixtureBank("Varnholt_Sound_English_SFX.bytes")));
    }

    // The heartbeat event: 60 s long, 1.5 s fade-out.
    InstanceId Heartbeat() { return sound->CreateInstance("event:/SFX/EffectStatus"); }

    // Clock in seconds. The lambda below captures this, so the engine reads the current value at
    // each call, not a copy taken at construction.
    double now = 0.0;
    std::shared_ptr<SilentSoundEngine> sound = std::make_shared<SilentSoundEngine>([this] { return now; });
};

TEST_F(SilentSoundEngineTest, AnUnknownPathGivesAnInvalidInstanceThatEveryOperationIgnores)
{
    const InstanceId missing = sound->CreateInstance("event:/SFX/Nothing");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(sound->IsValid(missing));
    // These two calls have no result to look at; what counts is that they return and that nothing
    // becomes active.
    sound->Start(missing);
    sound->SetVolume(missing, 0.5f);
    EXPECT_EQ(sound->GetPaused(missing), std::nullopt);
    EXPECT_EQ(sound->GetDescription(missing), std::nullopt);
    EXPECT_EQ(sound->ActiveCount(), 0u);

    EventInstance handle = EventInstance::Create(sound, "event:/SFX/Nothing");
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.GetDescription(), std::nullopt);
}

TEST_F(SilentSoundEngineTest, AStartedInstancePlaysToItsLengthThenStandsStoppedUntilReleased)
{
    const InstanceId beat = Heartbeat();
    EXPECT_EQ(sound->State(beat), State::Created);
    // Positions go in as milliseconds and are read back as seconds. Set before the start, this is
    // where playing begins: at 30 the place is 12 + 30 = 42, and the end at 60 is reached when the
    // clock shows 48.
    sound->SetTimelinePosition(beat, 12000);
    EXPECT_EQ(sound->TimelineSeconds(beat), 12.0);
    sound->Start(beat);
    now = 30.0;
    EXPECT_EQ(sound->State(beat), State::Playing);
    EXPECT_DOUBLE_EQ(*sound->TimelineSeconds(beat), 42.0);
    now = 48.0;
    EXPECT_EQ(sound->State(beat), State::Stopped);
    EXPECT_DOUBLE_EQ(*sound->TimelineSeconds(beat), 60.0);
    EXPECT_EQ(sound->ActiveCount(), 0u);

    // Played out, still there: its description still answers.
    now = 500.0;
    EXPECT_TRUE(sound->IsValid(beat));
    EXPECT_TRUE(sound->GetDescription(beat).has_value());
    // Started again, it plays from the start.
    sound->Start(beat);
    EXPECT_EQ(sound->TimelineSeconds(beat), 0.0);
    EXPECT_EQ(sound->State(beat), State::Playing);
    sound->Release(beat);
    EXPECT_FALSE(sound->IsValid(beat));
    EXPECT_EQ(sound->State(beat), std::nullopt);
    // Released while playing, it is still heard to its end, then freed.
    EXPECT_EQ(sound->ActiveCount(), 1u);
    // The second start was made at 500 from position 0, so the 60 s run out at 560. The end itself
    // already counts as over, while the released id was invalid from the moment of the release.
    now = 559.0;
    EXPECT_EQ(sound->ActiveCount(), 1u);
    now = 560.0;
    EXPECT_EQ(sound->ActiveCount(), 0u);

    // A start at or past the end is over at once.
    const InstanceId late = Heartbeat();
    sound->SetTimelinePosition(late, 61000);
    sound->Start(late);
    EXPECT_EQ(sound->State(late), State::Stopped);
    sound->SetTimelinePosition(late, -5);
    // Once stopped, the timeline reads the full length: neither the 61 s asked for before the
    // start nor the -5 ms asked for after it shows.
    EXPECT_DOUBLE_EQ(*sound->TimelineSeconds(late), 60.0);
}

TEST_F(SilentSoundEngineTest, AFadingStopEndsAfterTheFadeAndAReleaseLetsItFinish)
{
    const InstanceId beat = Heartbeat();
    sound->Start(beat);
    now = 2.0;
    sound->Stop(beat, StopMode::AllowFadeOut);
    EXPECT_EQ(sound->State(beat), State::Stopping);
    // A second fading stop does not lengthen the fade.
    now = 3.0;
    sound->Stop(beat, StopMode::AllowFadeOut);
    sound->Release(beat);
    EXPECT_FALSE(sound->IsValid(beat));
    EXPECT_EQ(sound->ActiveCount(), 1u);
    // The fade began at 2.0 and takes 1.5 s, so it is over at 3.5. Had the stop at 3.0 begun it
    // anew, it would last until 4.5 and the instance would still count here.
    now = 3.6;
    EXPECT_EQ(sound->ActiveCount(), 0u);

    // An immediate stop cuts a fade, and an event without fade-out stops at once either way.
    const InstanceId cut = Heartbeat();
    sound->Start(cut);
    sound->Stop(cut, StopMode::AllowFadeOut);
    sound->Stop(cut, StopMode::Immediate);
    EXPECT_EQ(sound->State(cut), State::Stopped);

    // Without a fadeout line the fade is 0 s long, so the instance is stopped with no move of the
    // clock.
    ASSERT_TRUE(sound->LoadBank("plain", Bytes("varnholt-sound-bank 1\nevent event:/Plain\nlength 5\n")));
    const InstanceId plain = sound->CreateInstance("event:/Plain");
    sound->Start(plain);
    sound->Stop(plain, StopMode::AllowFadeOut);
    EXPECT_EQ(sound->State(plain), State::Stopped);

    // A fade that outlasts the sound ends with it.
    const InstanceId nearEnd = Heartbeat();
    sound->SetTimelinePosition(nearEnd, 59500);
    sound->Start(nearEnd);
    sound->Stop(nearEnd, StopMode::AllowFadeOut);
    // 59.5 + 0.5 reaches the length of 60 while 1 s of the fade is still to come.
    now += 0.5;
    EXPECT_EQ(sound->State(nearEnd), State::Stopped);
}

TEST_F(SilentSoundEngineTest, APausedInstanceHoldsItsPlaceAndItsFade)
{
    const InstanceId beat = Heartbeat();
    sound->Start(beat);
    now = 10.0;
    sound->SetPaused(beat, true);
    EXPECT_EQ(sound->GetPaused(beat), true);
    now = 100.0;
    EXPECT_DOUBLE_EQ(*sound->TimelineSeconds(beat), 10.0);
    // Pausing is kept apart from the playback state: a paused instance still reads as Playing, and
    // only GetPaused tells the difference.
    EXPECT_EQ(sound->State(beat), State::Playing);
    sound->Stop(beat, StopMode::AllowFadeOut);
    // The stop came during the pause, so its fade has not advanced in these 100 s. It runs from
    // the resume at 200 and ends at 201.5; meanwhile the timeline moves on too, from 10 to 11 at
    // 201.
    now = 200.0;
    EXPECT_EQ(sound->State(beat), State::Stopping);
    sound->SetPaused(beat, false);
    EXPECT_EQ(sound->GetPaused(beat), false);
    now = 201.0;
    EXPECT_EQ(sound->State(beat), State::Stopping);
    EXPECT_DOUBLE_EQ(*sound->TimelineSeconds(beat), 11.0);
    now = 201.5;
    EXPECT_EQ(sound->State(beat), State::Stopped);

    // A jump while playing moves the sound on from there.
    const InstanceId jump = Heartbeat();
    sound->Start(jump);
    sound->SetTimelinePosition(jump, 59000);
    // From 59 s only one second is left, however recently the instance was started.
    now += 1.0;
    EXPECT_EQ(sound->State(jump), State::Stopped);
    // A stopped instance that is not released still takes a volume and still knows its path.
    sound->SetVolume(jump, 0.25f);
    EXPECT_EQ(sound->Volume(jump), 0.25f);
    EXPECT_EQ(sound->EventPath(jump), "event:/SFX/EffectStatus");
}

TEST_F(SilentSoundEngineTest, UserPropertiesReadAsNumbers)
{
    ASSERT_TRUE(sound->LoadBank("Varnholt_Sound_English_Voice.bytes",
                                FixtureBank("Varnholt_Sound_English_Voice.bytes")));
    // The two values probe the integer reader: 4.0 is whole and reads as 4, while 3e10 is whole
    // too but larger than 2147483647.
    ASSERT_TRUE(sound->LoadBank("extra", Bytes("varnholt-sound-bank 1\nevent event:/X\nlength 1\n"
                                               "property big 3e10\nproperty whole 4.0\n")));
    const EventInstance kill = EventInstance::Create(sound, "event:/Announce/Default/alarm_kill");
    auto description = kill.GetDescription();
    ASSERT_TRUE(description && description->IsValid());
    EXPECT_EQ(description->GetUserPropertyFloat("0"), 1.25f);
    EXPECT_EQ(description->GetUserPropertyInt("8"), 2);
    EXPECT_EQ(description->GetUserPropertyInt("0"), std::nullopt) << "not a whole number";
    EXPECT_EQ(description->GetUserPropertyFloat("3"), std::nullopt);

    // The handle is a temporary that is gone after this statement; the description goes on
    // answering without it.
    auto extra = EventInstance::Create(sound, "event:/X").GetDescription();
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->GetUserPropertyInt("whole"), 4);
    EXPECT_EQ(extra->GetUserPropertyInt("big"), std::nullopt) << "beyond 32 bits";
    EXPECT_EQ(extra->GetUserPropertyFloat("big"), 3e10f);
}

TEST_F(SilentSoundEngineTest, BanksLoadOnceUnloadWithTheirInstancesAndRefuseWhatTheyCannotRead)
{
    EXPECT_TRUE(sound->IsBankLoaded("Varnholt_Sound_English_SFX.bytes"));
    // The name decides, so even the same bytes are refused a second time.
    auto again =
        sound->LoadBank("Varnholt_Sound_English_SFX.bytes", FixtureBank("Varnholt_Sound_English_SFX.bytes"));
    ASSERT_FALSE(again);
    EXPECT_NE(again.ErrorMessage().find("is loaded already"), std::string::npos);

    // An event path belongs to one bank at a time. The clash refuses the whole new bank, which
    // then does not count as loaded, and the message names the bank that holds the path.
    auto clash =
        sound->LoadBank("other", Bytes("varnholt-sound-bank 1\nevent event:/SFX/EffectEvent\nlength 1\n"));
    ASSERT_FALSE(clash);
    EXPECT_NE(clash.ErrorMessage().find("held by bank \"Varnholt_Sound_English_SFX.bytes\""),
              std::string::npos);
    EXPECT_FALSE(sound->IsBankLoaded("other"));

    auto broken = sound->LoadBank("Varnholt_Sound_English_Broken.bytes",
                                  FixtureBank("Varnholt_Sound_English_Broken.bytes"));
    ASSERT_FALSE(broken);
    // The engine puts the bank's name in front of the parser's message with its line number.
    EXPECT_NE(broken.ErrorMessage().find("bank \"Varnholt_Sound_English_Broken.bytes\": sound bank line 3"),
              std::string::npos);
    EXPECT_FALSE(sound->IsBankLoaded("Varnholt_Sound_English_Broken.bytes"));
    EXPECT_FALSE(sound->CreateInstance("event:/SFX/Broken"));

    const InstanceId beat = Heartbeat();
    sound->Start(beat);
    // Kept past the unload, to be tested for validity and then compared with the description after
    // the reload.
    auto description = sound->GetDescription(beat);
    ASSERT_TRUE(description);
    // Unlike a release, an unload does not let a playing instance finish: it is invalid and no
    // longer active at once. Unloading a name that was never loaded changes nothing.
    sound->UnloadBank("Varnholt_Sound_English_SFX.bytes");
    sound->UnloadBank("never loaded");
    EXPECT_FALSE(sound->IsValid(beat));
    EXPECT_FALSE(sound->IsValid(*description));
    EXPECT_EQ(sound->ActiveCount(), 0u);
    EXPECT_FALSE(sound->CreateInstance("event:/SFX/EffectStatus"));
    EXPECT_TRUE(sound->LoadedBanks().empty());

    // Reloaded, the event is back with a new description.
    ASSERT_TRUE(
        sound->LoadBank("Varnholt_Sound_English_SFX.bytes", FixtureBank("Varnholt_Sound_English_SFX.bytes")));
    auto reloaded = sound->GetDescription(Heartbeat());
    ASSERT_TRUE(reloaded);
    // A different id means that a description held from before the unload cannot pass for the new
    // one.
    EXPECT_NE(*reloaded, *description);
}

TEST(SilentSoundEngineHandle, AnInstanceOfAnEngineThatIsGoneReadsAsInvalid)
{
    double now = 0.0;
    // The lambda refers to the local variable, which is declared first and so outlives the engine.
    auto sound = std::make_shared<SilentSoundEngine>([&now] { return now; });
    ASSERT_TRUE(sound->LoadBank("b", Bytes("varnholt-sound-bank 1\nevent event:/A\nlength 1\n")));
    EventInstance instance = EventInstance::Create(sound, "event:/A");
    ASSERT_TRUE(instance.IsValid());
    // The handle does not keep the engine alive. Afterwards it has to notice that the engine is
    // gone: Start must simply return, and GetPaused gives no answer.
    sound.reset();
    EXPECT_FALSE(instance.IsValid());
    instance.Start();
    EXPECT_EQ(instance.GetPaused(), std::nullopt);
}

} // namespace
