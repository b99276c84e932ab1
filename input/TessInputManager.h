#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/core/Result.h"
#include "input/TessActionCode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What a caller sees of one action's binding, as of the last refresh.
class TessInput
{
public:
    virtual ~TessInput() = default;
    // The names of the bound keys and axes, in binding order, without direction marks; a new list.
    [[nodiscard]] virtual std::vector<std::string> GetKeyCodes() const = 0;
    // The bound inputs' axis values summed, -1 to 1.
    [[nodiscard]] virtual float GetAxi() const = 0;
    // At least one bound input is held.
    [[nodiscard]] virtual bool isPressed() const = 0;
    // Held now and not at the refresh before.
    [[nodiscard]] virtual bool isKeyDown() const = 0;
    // Held at the refresh before and not now.
    [[nodiscard]] virtual bool isKeyUp() const = 0;
    // A bound input was held within the last 3 seconds of engine time.
    [[nodiscard]] virtual bool IsUsedRecently() const = 0;
};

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
// The key settings page reads and writes the key lists; the match screen's key driver refreshes
// every binding once a frame (UpdateAll) and its key controllers read the pressed state, the edges
// and the axis. A scene singleton, found or created on first use. Main thread.
class TessInputManager : public SingletonSceneObject<TessInputManager>
{
public:
    // The direction of one bound input.
    VH_NESTED_ENUM(AxiType, int32_t, NORMAL = 0, INC = 1, DEC = -1)

    // One action's binding: its inputs in the order of the binding text, and their combined state
    // at the last refresh.
    class TessInputInternal final : public TessInput
    {
    public:
        // One bound input: a key (held is pressed; its axis is +1 or -1 by its mark while held, 0
        // without a mark) or a named axis (pressed past 0.1 in its direction; its value clamped
        // to its direction's half).
        struct TessInputUnit
        {
            // A key-code name or an axis name.
            std::string name;
            bool isAxis = false;
            AxiType axiType = AxiType::NORMAL;

            [[nodiscard]] const std::string& GetKeyCode() const { return name; }
            [[nodiscard]] float GetAxi() const;
            [[nodiscard]] bool isPressed() const;
        };

        static constexpr float kAxisThreshold = 0.1f;
        static constexpr double kRecentSeconds = 3.0;

        [[nodiscard]] std::vector<std::string> GetKeyCodes() const override;
        [[nodiscard]] float GetAxi() const override { return _axi; }
        [[nodiscard]] bool isPressed() const override { return _keyState; }
        [[nodiscard]] bool isKeyDown() const override { return !_preKeyState && _keyState; }
        [[nodiscard]] bool isKeyUp() const override { return _preKeyState && !_keyState; }
        [[nodiscard]] bool IsUsedRecently() const override;

        // Each unit's direction mark ("+", "-" or ""), in binding order: what the key page writes
        // back in front of each name so that an apply keeps the axes' directions.
        [[nodiscard]] std::vector<std::string> GetKeyMarks() const;

        void BindKey(std::string keyCodeName, AxiType axiType);
        void BindAxis(std::string axisName, AxiType axiType);
        [[nodiscard]] const std::vector<TessInputUnit>& inputUnits() const { return _inputUnits; }

        // Reads every unit from the platform's input state: the edges compare this refresh with the
        // one before; `time` becomes the engine time while pressed. Once a frame.
        void Update();
        [[nodiscard]] double p_time() const { return _time; }

    private:
        std::vector<TessInputUnit> _inputUnits;
        bool _preKeyState = false;
        bool _keyState = false;
        float _axi = 0.0f;
        double _time = 0.0;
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
    // The action's binding; a shared empty binding for an action never bound; none after
    // ClearKeySetting until a load binds the action. Valid until the next load or clear.
    [[nodiscard]] const TessInputInternal* GetInput(TessActionCode action) const;
    [[nodiscard]] TessInputInternal* GetInput(TessActionCode action);
    // Forgets every binding: each action is entered without one, so GetInput answers none for it
    // until a later load binds it.
    void ClearKeySetting();
    // Refreshes every binding from the platform's input state (the key driver, once a frame).
    void UpdateAll();
    // Renumbers a gamepad button name by the digit after "JoystickButton" (only the first digit
    // counts); any other name is returned unchanged.
    [[nodiscard]] static std::string ConvertJoystickIndex(std::string_view keyName);
    [[nodiscard]] static AxiType GetAxiType(char axi);

    // Every key-code name of the platform, in code order.
    [[nodiscard]] static const std::vector<std::string>& p_cachedCode();
    [[nodiscard]] static bool IsKeyCodeName(std::string_view name);
    [[nodiscard]] bool p_inited() const { return _inited; }

private:
    // An entry without a binding is what ClearKeySetting leaves.
    std::map<TessActionCode, std::unique_ptr<TessInputInternal>> _keys;
    TessInputInternal _nullInput;
    bool _inited = false;
};
