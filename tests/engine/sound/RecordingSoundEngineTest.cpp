/*
 * Runs one scripted session against RecordingSoundEngine and compares the whole log, in order,
 * with the calls made. The test first declares its events and the bank that must fail; an event
 * that names a bank can be created only while that bank is loaded. EventInstance passes its calls
 * on to the engine, so calls on a handle turn up in the log as engine operations.
 */
#include "engine/sound/RecordingSoundEngine.h"

#include "engine/sound/EventInstance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using engine::sound::EventInstance;
using engine::sound::RecordingSoundEngine;
using engine::sound::StopMode;
using testing::ElementsAre;

TEST(RecordingSoundEngine, LogsEveryBankAndInstanceOperationOverTheCatalogueTheTestWrote)
{
    auto sound = std::make_shared<RecordingSoundEngine>();
    sound->AddEvent("event:/SFX/UI", {{"duration", 4.5}, {"3", 0}});
    sound->AddEvent("event:/AMB/Lobby", {}, "music.bytes");
    sound->FailBank("broken.bytes");
    const std::vector<uint8_t> bytes{1, 2, 3};

    // A refused creation is logged but takes no number: the UI event created later still becomes
    // #1.
    EXPECT_FALSE(EventInstance::Create(sound, "event:/AMB/Lobby").IsValid()) << "its bank is not loaded";
    EXPECT_TRUE(sound->LoadBank("music.bytes", bytes));
    EXPECT_FALSE(sound->LoadBank("music.bytes", bytes));
    EXPECT_FALSE(sound->LoadBank("broken.bytes", bytes));
    sound->WaitForBankLoads();

    EventInstance ui = EventInstance::Create(sound, "event:/SFX/UI");
    ui.SetTimelinePosition(3000);
    ui.SetVolume(0.35f);
    ui.Start();
    ui.SetPaused(true);
    EXPECT_EQ(ui.GetPaused(), true);
    ui.Stop(StopMode::AllowFadeOut);
    auto description = ui.GetDescription();
    ui.Release();
    // The handle outlives its instance, so this start is logged as invalid and adds nothing to
    // Starts(), which ends with two entries, ui and lobby.
    ui.Start();
    EventInstance lobby = EventInstance::Create(sound, "event:/AMB/Lobby");
    lobby.Start();
    sound->UnloadBank("music.bytes");

    // ElementsAre demands the exact sequence, so this also shows that GetPaused and GetDescription
    // leave no entry.
    EXPECT_THAT(sound->Log(),
                ElementsAre("create event:/AMB/Lobby invalid", "load bank music.bytes (3 bytes)",
                            "load bank music.bytes failed: loaded already",
                            "load bank broken.bytes failed: unreadable bank", "wait for bank loads",
                            "create event:/SFX/UI #1", "timeline #1 3000", "volume #1 0.35", "start #1",
                            "pause #1 on", "stop #1 fade", "release #1", "start #1 (invalid)",
                            "create event:/AMB/Lobby #2", "start #2", "unload bank music.bytes"));
    ASSERT_EQ(sound->Starts().size(), 2u);
    EXPECT_EQ(sound->Starts()[0].timelineMs, 3000);
    EXPECT_EQ(sound->Starts()[0].volume, 0.35f);
    EXPECT_FALSE(lobby.IsValid()) << "unloaded with its bank";
    EXPECT_TRUE(sound->Playing().empty());

    // Properties answer while the event exists, whatever became of the instance.
    ASSERT_TRUE(description);
    EXPECT_EQ(description->GetUserPropertyFloat("duration"), 4.5f);
    EXPECT_EQ(description->GetUserPropertyInt("3"), 0);
    // 4.5 is not cut down to 4.
    EXPECT_EQ(description->GetUserPropertyInt("duration"), std::nullopt);
}

} // namespace
