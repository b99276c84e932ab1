#pragma once

#include <string>

// The announcer every player has: game data that the client fixes rather than reads from a table.
// Both default to neutral names; the app configures the data's own before the tables load. Main
// thread only.
struct QeAnnounceSettings
{
    // The folder of the announcer events used while no announcer pack is bound, or when the bound
    // pack names no texture: "event:/Announce/" + this + "/" + the line.
    std::string defaultAnnounceName = "Default";
    // The goods subtype of the announcer that the owned goods hold for every player (its default row
    // in the announcer table).
    std::string defaultAnnounceSubType = "DEFAULT_ANNOUNCE";

    static const QeAnnounceSettings& Get();
    static void Configure(QeAnnounceSettings settings);
    // Back to the defaults above.
    static void Reset();
};
