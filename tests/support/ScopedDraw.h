#pragma once

#include "engine/platform/Random.h"
#include "engine/platform/Services.h"

#include <cstdint>
#include <memory>

// Makes every draw of the game's random source land at the low or the high end of its range, for
// the lifetime of the object; the source installed before comes back at the end.
class ScopedDraw
{
public:
    enum class End
    {
        Lowest,
        Highest,
    };

    explicit ScopedDraw(End end) : _previous(engine::Services::Random())
    {
        engine::Services::SetRandom(std::make_shared<Fixed>(end == End::Lowest ? 1u : UINT32_MAX));
    }
    ~ScopedDraw() { engine::Services::SetRandom(_previous); }
    ScopedDraw(const ScopedDraw&) = delete;
    ScopedDraw& operator=(const ScopedDraw&) = delete;

private:
    // Drawing below a bound multiplies the raw value by it and keeps the high word: 1 gives the
    // bottom of every range, the largest value its top.
    class Fixed final : public engine::IRandom
    {
    public:
        explicit Fixed(uint32_t value) : _value(value) {}
        uint32_t NextUInt32() override { return _value; }

    private:
        uint32_t _value;
    };

    std::shared_ptr<engine::IRandom> _previous;
};
