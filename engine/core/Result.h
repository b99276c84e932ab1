#pragma once

#include <cassert>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine
{

// Why an operation failed: a sentence meant for the log and for tests, not for the player.
class Error
{
public:
    explicit Error(std::string message) : _message(std::move(message)) {}

    const std::string& Message() const { return _message; }

    // A copy whose message starts with the context, then ": " and this message.
    Error WithContext(std::string_view context) const
    {
        return Error(std::string(context) + ": " + _message);
    }

private:
    std::string _message;
};

// The outcome of an operation that can fail: a value or an Error. It must be looked at.
// Reading the value of a failed result (or the error of a successful one) is a bug and asserts.
template <typename T> class [[nodiscard]] Result
{
public:
    Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : _state(std::in_place_index<1>, std::move(error)) {}

    bool HasValue() const { return _state.index() == 0; }
    bool IsError() const { return _state.index() == 1; }
    explicit operator bool() const { return HasValue(); }

    T& Value() &
    {
        assert(HasValue());
        return std::get<0>(_state);
    }
    const T& Value() const&
    {
        assert(HasValue());
        return std::get<0>(_state);
    }
    T&& Value() &&
    {
        assert(HasValue());
        return std::get<0>(std::move(_state));
    }
    // Moves the value out; the result is left holding a moved-from value.
    T ReleaseValue() { return std::move(Value()); }

    T ValueOr(T fallback) const& { return HasValue() ? std::get<0>(_state) : std::move(fallback); }

    const Error& GetError() const
    {
        assert(IsError());
        return std::get<1>(_state);
    }
    // The error's message, or the empty text for a success.
    const std::string& ErrorMessage() const
    {
        static const std::string empty;
        return IsError() ? std::get<1>(_state).Message() : empty;
    }

    T* operator->()
    {
        assert(HasValue());
        return &std::get<0>(_state);
    }
    const T* operator->() const
    {
        assert(HasValue());
        return &std::get<0>(_state);
    }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

private:
    std::variant<T, Error> _state;
};

// A success without a value, or an Error.
template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Error error) : _error(std::move(error)), _failed(true) {}

    bool HasValue() const { return !_failed; }
    bool IsError() const { return _failed; }
    explicit operator bool() const { return HasValue(); }
    void Value() const { assert(HasValue()); }
    void ReleaseValue() const { assert(HasValue()); }

    const Error& GetError() const
    {
        assert(IsError());
        return _error;
    }
    const std::string& ErrorMessage() const { return _error.Message(); }

private:
    Error _error{std::string()};
    bool _failed = false;
};

} // namespace engine

// Evaluates a Result; on failure returns its Error from the enclosing function (whose return type
// must accept an engine::Error), otherwise yields the value. GCC and Clang statement expression.
#define VH_TRY(expression)                                                                                   \
    ({                                                                                                       \
        auto _vhTryResult = (expression);                                                                    \
        if (_vhTryResult.IsError())                                                                          \
            return _vhTryResult.GetError();                                                                  \
        _vhTryResult.ReleaseValue();                                                                         \
    })
