#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "lobby/panels/BigPopUpView.h"
#include "model/records/BroadcastType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QeUIButton;
class TessComboBox;
namespace engine::ui
{
class UIInput;
class UIToggle;
} // namespace engine::ui

// The big-popup form (category 13) of the live room setting popup: the same checks and result,
// with a box of app languages in place of the broadcast languages, concept toggles, no byte limits
// and an empty address to start. Nothing of the lobby opens its category. Main thread only.
//
// Layout: "Input_Title", "Input_Platform", "Input_Address", the TessComboBox "ComboBox_Language"
// (with "OpenDeco" and "CloseDeco"), "Concept/Grid" whose children carry a UIToggle each and are
// named "Toggle_<tag number>", "Button_Register", "Button_Release".
class BroadcastSettingView : public BigPopUpView
{
public:
    static constexpr int TITLE_MAX_COUNT = 50;
    static constexpr int PLATFORM_MAX_COUNT = 14;
    static constexpr size_t CONCEPT_MAX_COUNT = 4;
    static constexpr const char* BYTE_FORMAT = "{0}/{1} byte";
    // The box's languages, in its order: Korean, Japanese, the two Chinese, English, Thai,
    // Vietnamese and "other".
    static constexpr int32_t LANGUAGES[] = {1, 3, 10, 9, 2, 4, 6, 99};

    void OnOpen() override;
    // Loads the own room, then answers true.
    void RequestData(std::function<void(bool)> callback) override;

    void OnClickRegistRoomButton();
    void OnClickReleaseRoomButton();
    // Keeps the input's text as the title (0), the platform (1) or the address (2).
    void InputSubmit(engine::ui::UIInput* input, int inputType);
    void OnChangeConceptToggle(engine::ui::UIToggle* toggle);
    // The names of the toggles that are on, in toggle order, "," between them.
    [[nodiscard]] std::string MakeConceptList() const;
    void SelectLanguage(int32_t languageCode);
    [[nodiscard]] int32_t p_languageCode() const { return _languageCode; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<BroadcastSettingView>();
    }

protected:
    void Awake() override;

private:
    struct Concept
    {
        engine::Ref<engine::ui::UIToggle> toggle;
        QeE_VHLIVE_CONCEPT_TYPE type;
    };
    void SetUp();

    bool _setUp = false;
    engine::Ref<engine::ui::UIInput> _titleInput;
    engine::Ref<engine::ui::UIInput> _platformInput;
    engine::Ref<engine::ui::UIInput> _addressInput;
    engine::Ref<TessComboBox> _languageBox;
    engine::Ref<QeUIButton> _releaseButton;
    std::vector<Concept> _conceptToggleList;
    std::vector<engine::Subscription> _events;
    std::string _title;
    std::string _platform;
    std::string _address;
    int32_t _languageCode = 2;
    bool _switching = false;
};
