// The observer screens' clock texts: the frame's play time, the restriction countdown and the
// live log's time stamps.
#include "observer/screens/WatchedPlayerLists.h"
#include "observer/screens/WatchingFrame.h"
#include "observer/screens/WatchingLogPanel.h"

#include <gtest/gtest.h>

namespace
{

// Whole hours are dropped: 61 minutes read "01 : 00 ". Part seconds are cut off, so 999 ms is
// still zero, and a negative time shows as zero. The trailing space belongs to the text.
TEST(ObserverTexts, ThePlayTimeShowsTheMinutesWithinTheHourAndTheSeconds)
{
    struct Case
    {
        double ms;
        const char* text;
    };
    for (const Case& c : {Case{0, "00 : 00 "}, Case{999, "00 : 00 "}, Case{61'000, "01 : 01 "},
                          Case{61.0 * 60'000, "01 : 00 "}, Case{-500, "00 : 00 "}})
        EXPECT_EQ(SpectateCommonUI::PlayTimeText(c.ms), c.text) << c.ms;
}

// Minutes are not padded but seconds have two digits: 62 gives "1:02". Below zero the text stays
// at "0:00".
TEST(ObserverTexts, TheRestrictionCountdownReadsMinutesAndSeconds)
{
    struct Case
    {
        int seconds;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "0:00"}, Case{-3, "0:00"}, Case{1, "0:01"}, Case{62, "1:02"}, Case{600, "10:00"}})
        EXPECT_EQ(RestrictionTimeLabel::TimeText(c.seconds), c.text) << c.seconds;
}

TEST(ObserverTexts, ALogLinesStampHasWholeSecondsAndUnwrappedMinutes)
{
    struct Case
    {
        int64_t ms;
        const char* text;
    };
    // 6,000,000 ms is 100 minutes and stays so, with no hours split off; 61,500 ms loses its half
    // second.
    for (const Case& c :
         {Case{0, "[00:00]"}, Case{61'500, "[01:01]"}, Case{6'000'000, "[100:00]"}, Case{-1, "[00:00]"}})
    {
        LogParagraph paragraph;
        paragraph.time = c.ms;
        EXPECT_EQ(paragraph.TimeLabel(), c.text) << c.ms;
    }
}

} // namespace
