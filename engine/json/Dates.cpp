#include "engine/json/Dates.h"

#include "engine/json/Json.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>

namespace engine::json
{

namespace
{

using Nanoseconds = std::chrono::nanoseconds;

constexpr int64_t kNanosPerMilli = 1'000'000;
constexpr int64_t kNanosPerSecond = 1'000'000'000;
// The clamping ends are whole milliseconds, so a clamped date is still written as an integer.
constexpr int64_t kMaxMillis = std::numeric_limits<int64_t>::max() / kNanosPerMilli;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

struct Civil
{
    int64_t year;
    unsigned month;
    unsigned day;
};

Civil CivilFromDays(int64_t days)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t year = static_cast<int64_t>(yearOfEra) + era * 400;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {month <= 2 ? year + 1 : year, month, day};
}

bool IsLeap(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned DaysInMonth(int64_t year, unsigned month)
{
    static constexpr std::array<unsigned, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Seconds and nanoseconds to an instant, clamped to what an Instant can hold.
Instant FromSeconds(int64_t seconds, int64_t nanos)
{
    constexpr int64_t kMaxSeconds = kMaxMillis / 1000;
    if (seconds >= kMaxSeconds)
        return FromEpochMilliseconds(kMaxMillis);
    if (seconds <= -kMaxSeconds)
        return FromEpochMilliseconds(-kMaxMillis);
    return Instant(
        std::chrono::duration_cast<Instant::duration>(Nanoseconds(seconds * kNanosPerSecond + nanos)));
}

// A small cursor over the text being parsed.
class Scanner
{
public:
    explicit Scanner(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _at >= _text.size(); }
    char Peek() const { return AtEnd() ? '\0' : _text[_at]; }
    bool Accept(char c)
    {
        if (Peek() != c)
            return false;
        ++_at;
        return true;
    }
    // Exactly `count` digits.
    std::optional<int64_t> Digits(size_t count)
    {
        int64_t value = 0;
        for (size_t i = 0; i < count; ++i)
        {
            if (!std::isdigit(static_cast<unsigned char>(Peek())))
                return std::nullopt;
            value = value * 10 + (_text[_at++] - '0');
        }
        return value;
    }
    // One to `most` digits.
    std::optional<int64_t> SomeDigits(size_t most)
    {
        size_t start = _at;
        int64_t value = 0;
        while (_at - start < most && std::isdigit(static_cast<unsigned char>(Peek())))
            value = value * 10 + (_text[_at++] - '0');
        if (_at == start)
            return std::nullopt;
        return value;
    }
    std::string_view Letters()
    {
        size_t start = _at;
        while (std::isalpha(static_cast<unsigned char>(Peek())))
            ++_at;
        return _text.substr(start, _at - start);
    }
    void SkipBlanks()
    {
        while (Peek() == ' ')
            ++_at;
    }

private:
    std::string_view _text;
    size_t _at = 0;
};

struct DateParts
{
    int64_t year = 0;
    unsigned month = 1;
    unsigned day = 1;
    int64_t hour = 0;
    int64_t minute = 0;
    int64_t second = 0;
    int64_t nanos = 0;
    std::optional<int64_t> offsetSeconds; // none: local time
};

std::optional<unsigned> MonthFromName(std::string_view name)
{
    static constexpr std::array<std::string_view, 12> kMonths = {
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    for (size_t i = 0; i < kMonths.size(); ++i)
    {
        if (name.size() != kMonths[i].size())
            continue;
        bool same = true;
        for (size_t c = 0; c < name.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(name[c])) == kMonths[i][c];
        if (same)
            return static_cast<unsigned>(i + 1);
    }
    return std::nullopt;
}

// "5 March, 2024"
bool ParseDayMonthYear(Scanner& in, DateParts& parts)
{
    auto day = in.SomeDigits(2);
    if (!day || !in.Accept(' '))
        return false;
    auto month = MonthFromName(in.Letters());
    if (!month || !in.Accept(','))
        return false;
    in.SkipBlanks();
    auto year = in.Digits(4);
    if (!year)
        return false;
    parts.year = *year;
    parts.month = *month;
    parts.day = static_cast<unsigned>(*day);
    return in.AtEnd();
}

bool ParseZone(Scanner& in, DateParts& parts)
{
    if (in.AtEnd())
        return true;
    if (in.Accept('Z'))
    {
        parts.offsetSeconds = 0;
        return in.AtEnd();
    }
    int sign = in.Accept('+') ? 1 : (in.Accept('-') ? -1 : 0);
    if (sign == 0)
        return false;
    auto hours = in.Digits(2);
    if (!hours)
        return false;
    int64_t minutes = 0;
    if (!in.AtEnd())
    {
        in.Accept(':');
        auto m = in.Digits(2);
        if (!m)
            return false;
        minutes = *m;
    }
    if (*hours > 14 || minutes > 59)
        return false;
    parts.offsetSeconds = sign * (*hours * 3600 + minutes * 60);
    return in.AtEnd();
}

// "2024-03-05[T14:30[:15[.fffffff]]][zone]"
bool ParseIsoLike(Scanner& in, DateParts& parts)
{
    auto year = in.Digits(4);
    if (!year)
        return false;
    char separator = in.Peek();
    if (separator != '-' && separator != '/')
        return false;
    in.Accept(separator);
    auto month = in.Digits(2);
    if (!month || !in.Accept(separator))
        return false;
    auto day = in.Digits(2);
    if (!day)
        return false;
    parts.year = *year;
    parts.month = static_cast<unsigned>(*month);
    parts.day = static_cast<unsigned>(*day);
    if (in.AtEnd())
        return true;
    if (!in.Accept('T') && !in.Accept(' '))
        return false;
    auto hour = in.Digits(2);
    if (!hour || !in.Accept(':'))
        return false;
    auto minute = in.Digits(2);
    if (!minute)
        return false;
    parts.hour = *hour;
    parts.minute = *minute;
    if (in.Accept(':'))
    {
        auto second = in.Digits(2);
        if (!second)
            return false;
        parts.second = *second;
        if (in.Accept('.'))
        {
            int64_t scale = kNanosPerSecond;
            size_t digits = 0;
            while (std::isdigit(static_cast<unsigned char>(in.Peek())))
            {
                int64_t digit = *in.Digits(1);
                if (scale > 1)
                {
                    scale /= 10;
                    parts.nanos += digit * scale;
                }
                ++digits;
            }
            if (digits == 0)
                return false;
        }
    }
    return ParseZone(in, parts);
}

std::optional<Instant> ToInstant(const DateParts& parts)
{
    if (parts.month < 1 || parts.month > 12 || parts.day < 1 ||
        parts.day > DaysInMonth(parts.year, parts.month))
        return std::nullopt;
    if (parts.hour > 23 || parts.minute > 59 || parts.second > 59)
        return std::nullopt;
    if (parts.offsetSeconds)
    {
        int64_t seconds = DaysFromCivil(parts.year, parts.month, parts.day) * 86400 + parts.hour * 3600 +
                          parts.minute * 60 + parts.second - *parts.offsetSeconds;
        return FromSeconds(seconds, parts.nanos);
    }
    std::tm local{};
    local.tm_year = static_cast<int>(parts.year - 1900);
    local.tm_mon = static_cast<int>(parts.month - 1);
    local.tm_mday = static_cast<int>(parts.day);
    local.tm_hour = static_cast<int>(parts.hour);
    local.tm_min = static_cast<int>(parts.minute);
    local.tm_sec = static_cast<int>(parts.second);
    local.tm_isdst = -1;
    std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1))
    {
        // -1 is both the failure value and one second before 1970 UTC; only the latter reads back.
        std::tm check{};
        std::time_t minusOne = -1;
        if (localtime_r(&minusOne, &check) == nullptr || check.tm_year != parts.year - 1900 ||
            check.tm_mon != static_cast<int>(parts.month - 1) ||
            check.tm_mday != static_cast<int>(parts.day) || check.tm_hour != parts.hour ||
            check.tm_min != parts.minute || check.tm_sec != parts.second)
            return std::nullopt;
    }
    return FromSeconds(static_cast<int64_t>(seconds), parts.nanos);
}

} // namespace

Instant FromEpochMilliseconds(int64_t milliseconds)
{
    if (milliseconds > kMaxMillis)
        milliseconds = kMaxMillis;
    if (milliseconds < -kMaxMillis)
        milliseconds = -kMaxMillis;
    return Instant(std::chrono::duration_cast<Instant::duration>(Nanoseconds(milliseconds * kNanosPerMilli)));
}

Value ToEpochMillisecondsValue(Instant instant)
{
    const int64_t nanos = std::chrono::duration_cast<Nanoseconds>(instant.time_since_epoch()).count();
    if (nanos % kNanosPerMilli == 0)
        return Value(static_cast<int64_t>(nanos / kNanosPerMilli));
    return Value(static_cast<double>(nanos / kNanosPerMilli) +
                 static_cast<double>(nanos % kNanosPerMilli) / 1e6);
}

Result<Instant> ParseDateText(std::string_view text)
{
    DateParts parts;
    Scanner iso(text);
    bool parsed = ParseIsoLike(iso, parts);
    if (!parsed)
    {
        parts = DateParts{};
        Scanner written(text);
        parsed = ParseDayMonthYear(written, parts);
    }
    std::optional<Instant> instant;
    if (parsed)
        instant = ToInstant(parts);
    if (!instant)
        return Error("not a date: " + Describe(Value(std::string(text))));
    return *instant;
}

std::string FormatDateText(Instant instant)
{
    const int64_t nanos = std::chrono::duration_cast<Nanoseconds>(instant.time_since_epoch()).count();
    int64_t seconds = nanos / kNanosPerSecond;
    int64_t fraction = nanos % kNanosPerSecond;
    if (fraction < 0)
    {
        fraction += kNanosPerSecond;
        --seconds;
    }
    int64_t days = seconds / 86400;
    int64_t secondOfDay = seconds % 86400;
    if (secondOfDay < 0)
    {
        secondOfDay += 86400;
        --days;
    }
    Civil date = CivilFromDays(days);
    char buffer[64];
    int length = std::snprintf(
        buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld", static_cast<long long>(date.year),
        date.month, date.day, static_cast<long long>(secondOfDay / 3600),
        static_cast<long long>(secondOfDay / 60 % 60), static_cast<long long>(secondOfDay % 60));
    std::string text(buffer, static_cast<size_t>(length));
    if (fraction != 0)
    {
        std::snprintf(buffer, sizeof buffer, ".%09lld", static_cast<long long>(fraction));
        std::string digits(buffer);
        while (digits.back() == '0')
            digits.pop_back();
        text += digits;
    }
    text += 'Z';
    return text;
}

} // namespace engine::json
