#pragma once

#include "engine/json/Instant.h"

#include <string>

// The "how long ago" text of lists (mail, friends, records). Main thread only (the texts come
// from the text tables).
class DateTimeString
{
public:
    // Now minus createTime, in its largest whole unit: days from one day on, else hours from one
    // hour on, else minutes from one minute on, else the "just now" text. A time that lies ahead
    // reads as just now.
    static std::string GetElapsedTime(engine::json::Instant createTime);
};
