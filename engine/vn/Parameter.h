#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::vn
{

class Command;

// Where a value came from, for the messages of binding and reading.
struct BindContext
{
    std::string scriptName;
    int lineNumber = 0; // 1-based
    std::string commandClass;
};

// One script parameter of a command class: a property with a key, a required flag, a type and a
// default. It registers itself with the command that owns it, so a command's parameters are its
// own and its bases', bases first. A value holding unescaped braces is kept as text and read
// anew, through the script variables, each time the command asks for it.
class ParameterBase
{
public:
    ParameterBase(const ParameterBase&) = delete;
    ParameterBase& operator=(const ParameterBase&) = delete;
    virtual ~ParameterBase() = default;

    const std::string& Property() const { return _property; }
    // The declared alias: none when the parameter declares none, the empty text for the nameless
    // parameter.
    const std::optional<std::string>& Alias() const { return _alias; }
    bool IsNameless() const { return _alias && _alias->empty(); }
    bool IsRequired() const { return _required; }
    // The script gave a value (possibly one that did not convert).
    bool HasValue() const { return _assigned || _dynamic.has_value(); }
    virtual std::string_view TypeName() const = 0;

    // Stores a value written in a script; a value without braces converts now (a failure logs
    // the warning and leaves the type's zero value).
    void Assign(std::string_view raw, const BindContext& context);
    // Forgets the script's value: the default applies again.
    void Clear();

protected:
    ParameterBase(Command* owner, std::string property, std::optional<std::string> alias, bool required);

    // Converts text into the value; false with `error` set when it does not convert (the value
    // is then the type's zero value).
    virtual bool Convert(std::string_view text, std::string& error) = 0;
    virtual void ResetValue() = 0;
    // Reads a braced value now: substitutes, converts, warns on failure.
    void Refresh() const;

    std::string _property;
    std::optional<std::string> _alias;
    bool _required = false;
    bool _assigned = false;
    std::optional<std::string> _dynamic;
    BindContext _context;
};

template <class T> class Parameter final : public ParameterBase
{
public:
    Parameter(Command* owner, std::string property, std::optional<std::string> alias, bool required,
              T defaultValue = T())
        : ParameterBase(owner, std::move(property), std::move(alias), required),
          _default(std::move(defaultValue))
    {
    }
    // Without an alias. Its own overload: moving a disengaged optional string through the inlined
    // constructor of every command trips g++'s uninitialised-use warning in optimised builds.
    Parameter(Command* owner, std::string property, std::nullopt_t, bool required, T defaultValue = T())
        : ParameterBase(owner, std::move(property), std::optional<std::string>(), required),
          _default(std::move(defaultValue))
    {
    }

    // The value now: the script's (read again when it holds expressions) or the default.
    const T& Get() const
    {
        if (_dynamic)
        {
            Refresh();
            return _value;
        }
        return _assigned ? _value : _default;
    }
    const T& Default() const { return _default; }
    // Sets the value from code, as if the script had given it.
    void Set(T value)
    {
        _dynamic.reset();
        _value = std::move(value);
        _assigned = true;
    }
    std::string_view TypeName() const override;

private:
    bool Convert(std::string_view text, std::string& error) override;
    void ResetValue() override { _value = T(); }

    T _default;
    mutable T _value = T();
};

// The parameter types of the game's commands.
using TextParameter = Parameter<std::string>;
using TextListParameter = Parameter<std::vector<std::string>>;
using FlagParameter = Parameter<bool>;
using NumberParameter = Parameter<double>;
using OptionalNumberParameter = Parameter<std::optional<double>>;
using OptionalNumberListParameter = Parameter<std::vector<std::optional<double>>>;

template <> std::string_view Parameter<std::string>::TypeName() const;
template <> bool Parameter<std::string>::Convert(std::string_view text, std::string& error);
template <> std::string_view Parameter<std::vector<std::string>>::TypeName() const;
template <> bool Parameter<std::vector<std::string>>::Convert(std::string_view text, std::string& error);
template <> std::string_view Parameter<bool>::TypeName() const;
template <> bool Parameter<bool>::Convert(std::string_view text, std::string& error);
template <> std::string_view Parameter<double>::TypeName() const;
template <> bool Parameter<double>::Convert(std::string_view text, std::string& error);
template <> std::string_view Parameter<std::optional<double>>::TypeName() const;
template <> bool Parameter<std::optional<double>>::Convert(std::string_view text, std::string& error);
template <> std::string_view Parameter<std::vector<std::optional<double>>>::TypeName() const;
template <>
bool Parameter<std::vector<std::optional<double>>>::Convert(std::string_view text, std::string& error);

extern template class Parameter<std::string>;
extern template class Parameter<std::vector<std::string>>;
extern template class Parameter<bool>;
extern template class Parameter<double>;
extern template class Parameter<std::optional<double>>;
extern template class Parameter<std::vector<std::optional<double>>>;

} // namespace engine::vn
