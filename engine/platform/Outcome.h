#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine
{

// The result of an operation that can fail: either a value or an error text that says what went
// wrong in words fit for a log line. Look at it (it is [[nodiscard]]); reading the value of a
// failed outcome is a bug.
template <typename T> class [[nodiscard]] Outcome
{
public:
    static Outcome Ok(T value) { return Outcome(std::move(value), {}); }
    static Outcome Fail(std::string error) { return Outcome(std::nullopt, std::move(error)); }

    bool Succeeded() const { return _value.has_value(); }
    explicit operator bool() const { return Succeeded(); }

    const T& Value() const& { return *_value; }
    T& Value() & { return *_value; }
    T&& Value() && { return std::move(*_value); }
    // Empty when the outcome succeeded.
    const std::string& Error() const { return _error; }

private:
    Outcome(std::optional<T> value, std::string error) : _value(std::move(value)), _error(std::move(error)) {}

    std::optional<T> _value;
    std::string _error;
};

template <> class [[nodiscard]] Outcome<void>
{
public:
    static Outcome Ok() { return Outcome(true, {}); }
    static Outcome Fail(std::string error) { return Outcome(false, std::move(error)); }

    bool Succeeded() const { return _ok; }
    explicit operator bool() const { return _ok; }
    const std::string& Error() const { return _error; }

private:
    Outcome(bool ok, std::string error) : _ok(ok), _error(std::move(error)) {}

    bool _ok;
    std::string _error;
};

} // namespace engine
