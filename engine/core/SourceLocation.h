#pragma once

// A call site, for code that learns its caller's place through a parameter defaulted to
// `engine::SourceLocation::current()`. It is std::source_location where the standard library
// provides one. The library's type needs a compiler builtin that Clang gains only in version 15,
// so with an older Clang a stand-in of the same shape is built from the builtins that GCC and
// Clang have long shared; its function name is then the bare name, without the signature.

#include <cstdint>
#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>

namespace engine
{
using SourceLocation = std::source_location;
} // namespace engine

#else

namespace engine
{

class SourceLocation
{
public:
    // constexpr, not consteval as the library's: Clang 14 refuses a consteval call in a default
    // argument ("cannot take address of consteval function"). The builtins are read at the call
    // site either way.
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            std::uint_least32_t line = __builtin_LINE(),
                                            std::uint_least32_t column = __builtin_COLUMN()) noexcept
    {
        SourceLocation here;
        here._file = file;
        here._function = function;
        here._line = line;
        here._column = column;
        return here;
    }

    constexpr SourceLocation() noexcept = default;
    constexpr const char* file_name() const noexcept { return _file; }
    constexpr const char* function_name() const noexcept { return _function; }
    constexpr std::uint_least32_t line() const noexcept { return _line; }
    constexpr std::uint_least32_t column() const noexcept { return _column; }

private:
    const char* _file = "";
    const char* _function = "";
    std::uint_least32_t _line = 0;
    std::uint_least32_t _column = 0;
};

} // namespace engine

#endif
