/*
 * Checks a clock file whose one line holds the same time twice, in milliseconds since 1970. The
 * tests write through ClockFile, read the file back by its path, and parse the text with
 * ReadMilliseconds, which yields no value unless both copies agree.
 */
#include "app/ClockFile.h"

#include "support/TempFolder.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace
{
using namespace std::chrono;

std::string Contents(const std::string& path)
{
    // Opened afresh while the test's ClockFile is still open, so a write left in a buffer would be
    // missing here.
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ClockFile, EachWriteReplacesTheLineWithTheTimeTwice)
{
    vh_test::TempFolder folder;
    const std::string path = folder / "clock";
    auto opened = ClockFile::Open(path);
    ASSERT_TRUE(opened.HasValue()) << opened.ErrorMessage();
    ClockFile clock = opened.ReleaseValue();

    const auto start = sys_days(year(2030) / 6 / 1) + hours(1);
    ASSERT_TRUE(clock.Write(start + microseconds(16667)));
    const std::string first = Contents(path);
    // 01:00 on 1 June 2030 is 1906506000 s; the added 16667 microseconds give the 16.667 at the
    // end, padded to 20 characters.
    EXPECT_EQ(first, "   1906506000016.667    1906506000016.667\n");
    EXPECT_EQ(ClockFile::ReadMilliseconds(first), 1906506000016.667);
    // A later, shorter or longer time replaces the line whole: the same width, nothing left over.
    ASSERT_TRUE(clock.Write(start + hours(24 * 365)));
    const std::string later = Contents(path);
    EXPECT_EQ(later.size(), first.size());
    EXPECT_EQ(ClockFile::ReadMilliseconds(later), 1938042000000.0);
}

TEST(ClockFile, ALineHalfWrittenOrMalformedHoldsNoTime)
{
    // The fourth line holds two well-formed times that differ, the fifth a second time cut short.
    for (const std::string_view line :
         {"", "\n", "   1906506000016.667\n", "   1906506000016.667    1906506000000.000\n",
          "   1906506000016.667    19065924\n", "abc abc\n", "   -1.000    -1.000\n", "nan nan\n",
          "inf inf\n"})
        EXPECT_FALSE(ClockFile::ReadMilliseconds(line)) << line;
    EXPECT_EQ(ClockFile::ReadMilliseconds(ClockFile::Line(sys_days(year(1970) / 1 / 1) + seconds(1))),
              1000.0);
}

TEST(ClockFile, AFileThatCannotBeMadeIsNamedInTheError)
{
    vh_test::TempFolder folder;
    // The folder "missing" is never created, so the open fails.
    const auto opened = ClockFile::Open(std::string(folder / "missing") + "/clock");
    ASSERT_FALSE(opened.HasValue());
    EXPECT_NE(opened.ErrorMessage().find("missing/clock"), std::string::npos) << opened.ErrorMessage();
}

} // namespace
