/*
 * Times single calls to the engine's text helpers: formatting, Korean particle choice and UTF-16
 * length. The benchmarks share no state, and each passes its result to DoNotOptimize so the call
 * cannot be dropped as unused. Named inputs are built before the loop, outside the timing.
 */
#include "engine/text/Format.h"

#include "engine/text/KoreanParticles.h"
#include "engine/text/Utf.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_FormatPlainItems(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine::Format("{0} / {1}", 12, 50));
    }
}
BENCHMARK(BM_FormatPlainItems);

void BM_FormatGroupedAndFixed(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine::Format("{0:N0} gold ({1:F1}%)", 1234567, 12.345));
    }
}
BENCHMARK(BM_FormatGroupedAndFixed);

void BM_FormatCustomPattern(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine::Format("{0:00}:{1:00} {2:0.##}", 7, 5, 3.14159));
    }
}
BENCHMARK(BM_FormatCustomPattern);

void BM_FormatFloatGeneral(benchmark::State& state)
{
    float value = 33.333332f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine::FormatValue(value));
    }
}
BENCHMARK(BM_FormatFloatGeneral);

void BM_FixKoreanParticles(benchmark::State& state)
{
    // Covers both particle cases: the first noun ends in a consonant, with a colour tag before its
    // particle, and the second ends in a vowel.
    const std::string text = "[FF0000]\uCE7C[-](\uC774)\uAC00 \uBC29\uD328(\uC744)\uB97C \uBD80\uC258\uB2E4";
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine::FixKoreanParticles(text));
    }
}
BENCHMARK(BM_FixKoreanParticles);

void BM_Utf16Length(benchmark::State& state)
{
    // Mixes widths: a Hangul syllable is three UTF-8 bytes but one UTF-16 unit, the emoji four
    // bytes and two units.
    const std::string text = "\uD55C\uAD6D\uC5B4 text \U0001F600 and more text to count";
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine::Utf16Length(text));
    }
}
BENCHMARK(BM_Utf16Length);

} // namespace
