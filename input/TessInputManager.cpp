/*
 * Turns the key-binding text into one binding per action and samples those bindings from the
 * platform's input state. A load picks the stored or the default text, the parser splits it into
 * lines, and each line's items become key or axis units. UpdateAll then polls the units and stores
 * the combined state, so the pressed state, edges and axis that callers read change only at a
 * refresh. A load replaces binding objects, which start unpressed and drop the state of the
 * earlier ones.
 */
#include "input/TessInputManager.h"

#include "core/QeLogger.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/InputAxes.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace
{

// "\r" must be here because the parser splits at "\n" alone: a text with "\r\n" line ends leaves
// one on the last item of each line.
constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view Trim(std::string_view text)
{
    const size_t begin = text.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos)
        return {};
    const size_t end = text.find_last_not_of(kBlanks);
    return text.substr(begin, end - begin + 1);
}

// The action a line names: its exact name, or its number.
std::optional<TessActionCode> ActionNamed(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    if (auto named = engine::Enum<TessActionCode>::FromName(text))
        return named;
    int32_t number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be the number: "3" passes, "3x" fails because parsing stops early, and
    // "+3" fails because from_chars takes no plus sign. A value too large for int32_t sets the
    // error.
    if (error != std::errc() || end != text.data() + text.size() || number < 0 ||
        number >= kTessActionCodeCount)
        return std::nullopt;
    return static_cast<TessActionCode>(number);
}

const std::vector<std::string>& KeyCodeNames()
{
    // Built once, on the first call. Codes without a name are skipped, so a position in this list
    // is not a key code.
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> all;
        for (int code = 0; code <= engine::kLastKeyCode; ++code)
        {
            const std::string_view name = engine::KeyCodeName(static_cast<engine::KeyCode>(code));
            if (!name.empty())
                all.emplace_back(name);
        }
        return all;
    }();
    return names;
}

} // namespace

std::vector<std::string> TessInputManager::TessInputInternal::GetKeyCodes() const
{
    std::vector<std::string> names;
    names.reserve(_inputUnits.size());
    for (const TessInputUnit& unit : _inputUnits)
        names.push_back(unit.name);
    return names;
}

// Same length and order as GetKeyCodes, so mark i belongs to name i.
std::vector<std::string> TessInputManager::TessInputInternal::GetKeyMarks() const
{
    std::vector<std::string> marks;
    marks.reserve(_inputUnits.size());
    for (const TessInputUnit& unit : _inputUnits)
        marks.emplace_back(unit.axiType == AxiType::INC ? "+" : unit.axiType == AxiType::DEC ? "-" : "");
    return marks;
}

bool TessInputManager::TessInputInternal::TessInputUnit::isPressed() const
{
    const std::shared_ptr<engine::InputState> input = engine::Services::Input();
    if (input == nullptr)
        return false;
    if (!isAxis)
    {
        // The name is resolved on every query; one that is no key code counts as not held.
        const std::optional<engine::KeyCode> code = engine::KeyCodeFromName(name);
        return code && input->GetKey(*code);
    }
    const float value = input->GetAxis(name);
    switch (axiType)
    {
    case AxiType::INC:
        return value > kAxisThreshold;
    case AxiType::DEC:
        // Negated so that only the negative half counts: -0.3 is pressed, 0.3 is not.
        return -value > kAxisThreshold;
    default:
        return std::abs(value) > kAxisThreshold;
    }
}

float TessInputManager::TessInputInternal::TessInputUnit::GetAxi() const
{
    if (!isAxis)
    {
        // A key without a direction counts for the pressed state only.
        if (!isPressed())
            return 0.0f;
        return axiType == AxiType::INC ? 1.0f : axiType == AxiType::DEC ? -1.0f : 0.0f;
    }
    const std::shared_ptr<engine::InputState> input = engine::Services::Input();
    const float value = input != nullptr ? input->GetAxis(name) : 0.0f;
    switch (axiType)
    {
    case AxiType::INC:
        // The threshold does not apply here: an axis at 0.05 is not pressed yet still gives 0.05.
        // At -0.7 a "+" binding gives 0, so the other half never leaks in.
        return std::clamp(value, 0.0f, 1.0f);
    case AxiType::DEC:
        return std::clamp(value, -1.0f, 0.0f);
    default:
        return value;
    }
}

void TessInputManager::TessInputInternal::Update()
{
    // A second call within one frame would copy the fresh state here and lose the key-down or
    // key-up edge.
    _preKeyState = _keyState;
    bool pressed = false;
    float axi = 0.0f;
    // Every unit is asked, also after one reported pressed.
    for (const TessInputUnit& unit : _inputUnits)
    {
        pressed = unit.isPressed() || pressed;
        axi += unit.GetAxi();
    }
    _keyState = pressed;
    // Clamped after summing, so a held "+" key and a held "-" key cancel to 0, while two held "+"
    // keys give 1 and not 2.
    _axi = std::clamp(axi, -1.0f, 1.0f);
    if (_keyState)
        _time = engine::Time::GameTime();
}

bool TessInputManager::TessInputInternal::IsUsedRecently() const
{
    // Last held at 10.0, this is true until just before 13.0.
    return engine::Time::GameTime() < _time + kRecentSeconds;
}

void TessInputManager::TessInputInternal::BindKey(std::string keyCodeName, AxiType axiType)
{
    _inputUnits.push_back({std::move(keyCodeName), false, axiType});
}

void TessInputManager::TessInputInternal::BindAxis(std::string axisName, AxiType axiType)
{
    _inputUnits.push_back({std::move(axisName), true, axiType});
}

engine::Result<std::string> TessInputManager::ReadDefaultSettingFile()
{
    return engine::Files::Read(engine::Services::Folders()->StreamingAssetsPath() +
                               std::string(kDefaultSettingFile));
}

engine::Result<void> TessInputManager::LoadSettingFile(std::string_view key)
{
    // Read even when the player has a stored text, since it serves both as the fallback and as the
    // replacement for a stored text that fails to parse.
    auto defaultText = ReadDefaultSettingFile();
    if (!defaultText)
        return defaultText.GetError();
    const std::shared_ptr<engine::IPreferences> preferences = engine::Services::Preferences();
    const std::string text = preferences->GetString(key, defaultText.Value());
    if (text.empty())
    {
        QeLogger::LogError("[TessInputManager.LoadSettingFileFromPlayerPrefs] setting file is not exist");
        _inited = false;
        return {};
    }
    if (!ParseSettingFile(text))
    {
        // The default text takes effect at the next load; what was bound before the bad line stays.
        QeLogger::LogError("[TessInputManager.LoadSettingFile] failed");
        preferences->SetString(key, defaultText.Value());
    }
    // Also reached after a failed parse, so p_inited does not tell whether every line was bound.
    _inited = true;
    return {};
}

bool TessInputManager::ParseSettingFile(std::string_view settingFile)
{
    size_t start = 0;
    while (start < settingFile.size())
    {
        size_t end = settingFile.find('\n', start);
        if (end == std::string_view::npos)
            end = settingFile.size();
        std::string_view line = settingFile.substr(start, end - start);
        // For a last line without "\n" this is one past the size, which ends the loop.
        start = end + 1;
        // Cut before "=" is looked for, so an "=" inside a comment does not spoil the line: "3 =
        // Space // a=b" still binds.
        if (const size_t comment = line.find("//"); comment != std::string_view::npos)
            line = line.substr(0, comment);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || line.find('=', equals + 1) != std::string_view::npos)
            continue;
        const std::optional<TessActionCode> action = ActionNamed(Trim(line.substr(0, equals)));
        if (!action)
            return false;
        // Also fills the null entries left by ClearKeySetting. A line with nothing after "="
        // stores a binding without inputs, which unbinds the action.
        _keys.insert_or_assign(*action,
                               std::make_unique<TessInputInternal>(ReadKeyParam(line.substr(equals + 1))));
    }
    return true;
}

TessInputManager::TessInputInternal TessInputManager::ReadKeyParam(std::string_view strParam)
{
    TessInputInternal input;
    size_t start = 0;
    while (start <= strParam.size())
    {
        size_t end = strParam.find(',', start);
        if (end == std::string_view::npos)
            end = strParam.size();
        std::string_view item = Trim(strParam.substr(start, end - start));
        start = end + 1;
        if (item.empty())
            continue;
        // The mark comes off before the name lookup: "+Horizontal" becomes INC and "Horizontal". A
        // blank after the mark would stay in the name.
        const AxiType axiType = GetAxiType(item.front());
        if (axiType != AxiType::NORMAL)
            item.remove_prefix(1);
        // Key codes are tried first, so a name that is both a key and an axis binds as a key.
        if (IsKeyCodeName(item))
            input.BindKey(std::string(item), axiType);
        else if (engine::IsInputAxisName(item))
            input.BindAxis(std::string(item), axiType);
    }
    return input;
}

const TessInputManager::TessInputInternal* TessInputManager::GetInput(TessActionCode action) const
{
    const auto found = _keys.find(action);
    return found != _keys.end() ? found->second.get() : &_nullInput;
}

TessInputManager::TessInputInternal* TessInputManager::GetInput(TessActionCode action)
{
    const auto found = _keys.find(action);
    // _nullInput is shared by all actions without an entry and UpdateAll does not refresh it.
    // Binding a key through this pointer would add it for all of them.
    return found != _keys.end() ? found->second.get() : &_nullInput;
}

void TessInputManager::ClearKeySetting()
{
    _keys.clear();
    for (int32_t code = 0; code < kTessActionCodeCount; ++code)
        _keys.emplace(static_cast<TessActionCode>(code), nullptr);
}

void TessInputManager::UpdateAll()
{
    // Entries are null after ClearKeySetting until a load binds them.
    for (auto& [action, input] : _keys)
        if (input != nullptr)
            input->Update();
}

std::string TessInputManager::ConvertJoystickIndex(std::string_view keyName)
{
    constexpr std::string_view kPrefix = "JoystickButton";
    const size_t at = keyName.find(kPrefix);
    if (at == std::string_view::npos)
        return std::string(keyName);
    const size_t digitAt = at + kPrefix.size();
    // A name that ends at the prefix, or has no digit after it, has nothing to renumber.
    if (digitAt >= keyName.size() || keyName[digitAt] < '0' || keyName[digitAt] > '9')
        return std::string(keyName);
    static constexpr const char* kRenumbered[] = {"16", "17", "18", "19", "13", "14", "10", "9", "11", "12"};
    // The digit is the table index: "JoystickButton3" gives "JoystickButton19". "JoystickButton12"
    // is read as 1 and gives "JoystickButton17"; text before the prefix is dropped as well.
    return std::string(kPrefix) + kRenumbered[keyName[digitAt] - '0'];
}

TessInputManager::AxiType TessInputManager::GetAxiType(char axi)
{
    if (axi == '+')
        return AxiType::INC;
    if (axi == '-')
        return AxiType::DEC;
    return AxiType::NORMAL;
}

const std::vector<std::string>& TessInputManager::p_cachedCode()
{
    return KeyCodeNames();
}

bool TessInputManager::IsKeyCodeName(std::string_view name)
{
    return engine::KeyCodeFromName(name).has_value();
}
