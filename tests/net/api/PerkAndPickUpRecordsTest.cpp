/*
 * Checks that perk presets and pick-up events survive a JSON round trip, and the small rules their
 * getters add to the stored fields.
 */
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "net/api/PerkApi.h"
#include "net/api/PickUpApi.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(PerkPreset, RoundTripsAndNamesTheDefault)
{
    ExpectRoundTrip<PerkApi::PerkPreset>(
        R"({"pnm":9007199254740993,"unm":42,"pnn":"DEFAULT","cat":301,"fst":302,"snd":303,"act":true})");
    // Only the stored name DEFAULT is swapped for HV_PERK_22; Sneaky comes back as it is.
    PerkApi::PerkPreset preset(5, 42, "DEFAULT", 301, 302, 303);
    EXPECT_FALSE(preset.activated);
    EXPECT_EQ(preset.GetName(), "HV_PERK_22");
    preset.name = "Sneaky";
    EXPECT_EQ(preset.GetName(), "Sneaky");
}

TEST(PickUpEvent, RoundTripsAndRunsUntilItsEnd)
{
    ExpectRoundTrip<PickUpApi::PickUpEvent>(
        R"({"eid":4,"pmtd":[3,2],"pri":[300,2500.5],"bdtm":1718000000000,"edtm":1718100000000,)"
        R"("gl":[{"idx":0,"gra":{"grd":"S","crd":30},"prb":0.25,"rwd":{"c":"4-901","a":1,"goodsType":4,)"
        R"("subType":"901"}}],"baimg":"b.png","baihs":"h1","bigimg":"g.png","bigihs":"h2"})");
    ExpectRoundTrip<PickUpApi::UserPickUpEvent>(R"({"eid":4,"rlst":[0,2]})");

    // The fake clock moves only on Advance. An event without an end is not in progress, and the
    // end is exclusive: after exactly one second it is over.
    engine::ScopedFakeServices services;
    PickUpApi::PickUpEvent event;
    EXPECT_FALSE(event.IsProgress());
    event.endDtm = services.WallClock().UtcNow() + 1s;
    EXPECT_TRUE(event.IsProgress());
    services.WallClock().Advance(1s);
    EXPECT_FALSE(event.IsProgress());
}
