#include "input/TessInputManager.h"

#include "core/QeLogger.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/InputAxes.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"

#include <charconv>
#include <optional>

namespace
{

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
    if (error != std::errc() || end != text.data() + text.size() || number < 0 ||
        number >= kTessActionCodeCount)
        return std::nullopt;
    return static_cast<TessActionCode>(number);
}

const std::vector<std::string>& KeyCodeNames()
{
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
        start = end + 1;
        if (const size_t comment = line.find("//"); comment != std::string_view::npos)
            line = line.substr(0, comment);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || line.find('=', equals + 1) != std::string_view::npos)
            continue;
        const std::optional<TessActionCode> action = ActionNamed(Trim(line.substr(0, equals)));
        if (!action)
            return false;
        _keys.insert_or_assign(*action, ReadKeyParam(line.substr(equals + 1)));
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
        const AxiType axiType = GetAxiType(item.front());
        if (axiType != AxiType::NORMAL)
            item.remove_prefix(1);
        if (IsKeyCodeName(item))
            input.BindKey(std::string(item), axiType);
        else if (engine::IsInputAxisName(item))
            input.BindAxis(std::string(item), axiType);
    }
    return input;
}

const TessInputManager::TessInputInternal& TessInputManager::GetInput(TessActionCode action) const
{
    const auto found = _keys.find(action);
    return found != _keys.end() ? found->second : _nullInput;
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
