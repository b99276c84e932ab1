// UTF-8 validation and sanitising of 1 MiB texts, against the bare library loops over the same
// bytes in the same run: memchr (a read of every byte) and a std::string copy (what sanitising
// valid text must do anyway). Report IsValid/memchr and Sanitize/copy as ratios.
#include "engine/text/Utf.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>

namespace
{

// JSON-like ASCII, as match messages are.
std::string AsciiText()
{
    std::string text;
    while (text.size() < (1u << 20))
    {
        text += R"({"mtd":"move","uid":123456,"x":10.25,"y":-3.5,"items":[1,2,3]},)";
    }
    text.resize(1u << 20);
    return text;
}

// Korean chat with ASCII keys and spaces: multibyte sequences every few bytes.
std::string KoreanText()
{
    std::string text;
    while (text.size() < (1u << 20))
    {
        text += "{\"msg\":\"\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94 "
                "\xEB\xB0\x98\xEA\xB0\x91\xEC\x8A\xB5\xEB\x8B\x88\xEB\x8B\xA4\"},";
    }
    while ((static_cast<unsigned char>(text.back()) & 0xC0) == 0x80 ||
           static_cast<unsigned char>(text.back()) >= 0xC0)
    {
        text.pop_back();
    }
    return text;
}

const std::string& Text(int which)
{
    static const std::string ascii = AsciiText();
    static const std::string korean = KoreanText();
    return which == 0 ? ascii : korean;
}

void BM_Memchr(benchmark::State& state)
{
    const std::string& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        // A byte that never occurs: every byte is read.
        benchmark::DoNotOptimize(std::memchr(text.data(), 0xFF, text.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_IsValidUtf8(benchmark::State& state)
{
    const std::string& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine::IsValidUtf8(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_StringCopy(benchmark::State& state)
{
    const std::string& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        std::string copy(text);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_SanitizeUtf8(benchmark::State& state)
{
    const std::string& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        std::string clean = engine::SanitizeUtf8(text);
        benchmark::DoNotOptimize(clean.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

// Argument 0: ASCII JSON; 1: Korean text.
BENCHMARK(BM_Memchr)->Arg(0)->Arg(1);
BENCHMARK(BM_IsValidUtf8)->Arg(0)->Arg(1);
BENCHMARK(BM_StringCopy)->Arg(0)->Arg(1);
BENCHMARK(BM_SanitizeUtf8)->Arg(0)->Arg(1);
