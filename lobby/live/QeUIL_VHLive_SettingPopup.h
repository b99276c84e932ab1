#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "model/records/BroadcastRoom.h"
#include "model/records/BroadcastType.h"
#include "ui/screens/QeUIPopup.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QeUIButton;
class QeUIComboBox;
struct QeEnumValue;
namespace engine
{
class SceneObject;
}
namespace engine::ui
{
class UIInput;
class UILabel;
} // namespace engine::ui

// Where a streamer registers a live room: title, platform, stream address, stream language and up
// to four concept tags; it also updates the current registration and releases it. A registration
// runs for two hours from the moment it is sent. Title and platform are held to 50 and 14 bytes of
// EUC-KR, as the server stores them. Every refused check leaves the fields as typed. Made once
// and reused; opened with no data after the own room was loaded. Main thread only.
class QeUIL_VHLive_SettingPopup : public QeUIPopup
{
public:
    static constexpr int TITLE_MAX_BYTE = 50;
    static constexpr int PLATFORM_MAX_BYTE = 14;
    static constexpr size_t CONCEPT_MAX_COUNT = 4;
    // The address field's start: a scheme without a host, which the check refuses.
    static constexpr const char* DEFAULT_ADDRESS = "http:// ";

    // One concept button and its check mark.
    class VHLive_Concept
    {
    public:
        void Init(engine::SceneObject* obj, QeE_VHLIVE_CONCEPT_TYPE type,
                  std::function<void(VHLive_Concept*)> onClick);
        [[nodiscard]] bool IsOnCheck() const;
        void Check(bool isCheck);
        [[nodiscard]] std::string GetTypeToString() const;
        [[nodiscard]] QeE_VHLIVE_CONCEPT_TYPE type() const { return _type; }

    private:
        engine::Ref<engine::SceneObject> checkObj;
        QeE_VHLIVE_CONCEPT_TYPE _type = QeE_VHLIVE_CONCEPT_TYPE::Rank;
    };

    void Close() override { QeUIPopup::Close(); }
    void _Awake() override;
    bool _OnBack() override { return false; }
    void _SetData(const std::any& data) override;
    void _Close() override {}

    void UpdateTitleLabel();
    void UpdatePlatformLabel();
    void ChangeLangeage(QeE_BROADCAST_LANGUAGE language);
    void OnClick_Btn_Concept(VHLive_Concept* concept_);
    void OnClick_Btn_RegisterRoom();
    void OnClick_Btn_ReleaseRoom();

    // The checked tags' names in button order, "," between them.
    [[nodiscard]] std::string ConceptText() const;
    [[nodiscard]] QeE_BROADCAST_LANGUAGE p_language() const { return _language; }
    [[nodiscard]] const std::vector<std::unique_ptr<VHLive_Concept>>& p_conceptList() const
    {
        return _conceptList;
    }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_VHLive_SettingPopup>();
    }

private:
    void Start() override;
    void FillLanguageBox();
    void RebuildLiveList();

    engine::Ref<engine::ui::UIInput> _titleInput;
    engine::Ref<engine::ui::UILabel> _titleByteLabel;
    engine::Ref<engine::ui::UIInput> _platformInput;
    engine::Ref<engine::ui::UILabel> _platformByteLabel;
    engine::Ref<engine::ui::UIInput> _addressInput;
    engine::Ref<QeUIComboBox> _languageComboBox;
    std::vector<std::unique_ptr<VHLive_Concept>> _conceptList;
    engine::Ref<QeUIButton> _releaseBtn;
    std::vector<engine::Subscription> _inputEvents;
    QeE_BROADCAST_LANGUAGE _language = QeE_BROADCAST_LANGUAGE::English;
    bool _started = false;
    // Cutting a text to its limit changes it again: that change is not cut once more.
    bool _limiting = false;
};
