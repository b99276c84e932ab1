#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/core/Result.h"
#include "input/TessActionCode.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The key-binding table: for every match action the keyboard keys, gamepad buttons and named input
// axes bound to it, read from the key-binding text.
//
// Key-binding text: line by line; only the part before "//" counts. A line binds when it splits at
// "=" into exactly two parts (others are skipped): an action's name in exact case or its number
// (blanks around it ignored), then its items separated by "," (trimmed, empty ones skipped). An item
// is a key-code name or an axis name of the platform (exact case), optionally led by "+" or "-" for
// the positive or negative half; an unknown item is skipped without a message. A later line for an
// action replaces the earlier binding. A line that names no action stops the parse: the lines before
// it stay bound.
//
// Only the bindings' key lists are read in this client (by the key settings page); nothing drives
// the bindings' pressed state yet. A scene singleton, found or created on first use. Main thread.
class TessInputManager : public SingletonSceneObject<TessInputManager>
{
public:
    // The direction of one bound input.
    VH_NESTED_ENUM(AxiType, int32_t, NORMAL = 0, INC = 1, DEC = -1)

    // One action's binding: its inputs in the order of the binding text.
    class TessInputInternal
    {
    public:
        struct TessInputUnit
        {
            // A key-code name or an axis name.
            std::string name;
            bool isAxis = false;
            AxiType axiType = AxiType::NORMAL;
        };

        // The names of the bound keys and axes, in binding order, without direction marks; a new list.
        [[nodiscard]] std::vector<std::string> GetKeyCodes() const;
        void BindKey(std::string keyCodeName, AxiType axiType);
        void BindAxis(std::string axisName, AxiType axiType);
        [[nodiscard]] const std::vector<TessInputUnit>& inputUnits() const { return _inputUnits; }

    private:
        std::vector<TessInputUnit> _inputUnits;
    };

    // The default binding text, in the streaming-assets folder.
    static constexpr std::string_view kDefaultSettingFile = "/BaseKeySetting.dat";
    // The plain preference under which the settings page keeps the player's binding text.
    static constexpr std::string_view kKeySettingPreference = "keySetting";

    // The whole default binding text; an error when the file cannot be read.
    [[nodiscard]] static engine::Result<std::string> ReadDefaultSettingFile();

    // Binds the text stored under the plain preference `key`, or the default text when nothing is
    // stored. An empty text binds nothing (logged; p_inited false). A text with a line naming no
    // action keeps what it bound before that line, and the default text replaces the stored one
    // for the next load. An action the text does not name keeps its earlier binding. When the
    // default file cannot be read nothing changes and the error is returned.
    [[nodiscard]] engine::Result<void> LoadSettingFile(std::string_view key);
    // Binds a text (format above); false when a line names no action.
    [[nodiscard]] bool ParseSettingFile(std::string_view settingFile);
    // One binding from the part of a line after its "=".
    [[nodiscard]] static TessInputInternal ReadKeyParam(std::string_view strParam);
    // The action's binding; a shared empty binding for an action never bound. Valid until the next load.
    [[nodiscard]] const TessInputInternal& GetInput(TessActionCode action) const;
    [[nodiscard]] static AxiType GetAxiType(char axi);

    // Every key-code name of the platform, in code order.
    [[nodiscard]] static const std::vector<std::string>& p_cachedCode();
    [[nodiscard]] static bool IsKeyCodeName(std::string_view name);
    [[nodiscard]] bool p_inited() const { return _inited; }

private:
    std::map<TessActionCode, TessInputInternal> _keys;
    TessInputInternal _nullInput;
    bool _inited = false;
};
