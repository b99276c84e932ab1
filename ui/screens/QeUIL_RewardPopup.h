#pragma once

#include "engine/runtime/Ref.h"
#include "resources/QeResourceEnums.h"
#include "ui/screens/QeUIPopup.h"

#include <functional>
#include <string>

namespace engine::ui
{
class UILabel;
class UISprite;
class UITable;
} // namespace engine::ui

// A small popup that shows one reward: its icon, an optional title and an optional text. OK and
// close both close it; the action given with the reward runs once the popup has faded out.
class QeUIL_RewardPopup : public QeUIPopup
{
public:
    using Callback = std::function<void()>;

    class QeRewardInfo
    {
    public:
        QeRewardInfo() = default;
        QeRewardInfo(std::string desc, std::string sprName, QeE_ATLAS_TYPE atlasType, Callback call = nullptr)
            : _desc(std::move(desc)), _sprName(std::move(sprName)), _atlasType(atlasType),
              _call(std::move(call))
        {
        }
        QeRewardInfo(std::string title, std::string desc, std::string sprName, QeE_ATLAS_TYPE atlasType,
                     Callback call = nullptr)
            : _desc(std::move(desc)), _title(std::move(title)), _sprName(std::move(sprName)),
              _atlasType(atlasType), _call(std::move(call))
        {
        }
        const std::string& p_desc() const { return _desc; }
        const std::string& p_title() const { return _title; }
        const std::string& p_sprName() const { return _sprName; }
        QeE_ATLAS_TYPE p_atlasType() const { return _atlasType; }
        const Callback& p_call() const { return _call; }

    private:
        std::string _desc;
        std::string _title;
        std::string _sprName;
        QeE_ATLAS_TYPE _atlasType = QeE_ATLAS_TYPE::None;
        Callback _call;
    };

    void _Awake() override;
    // Takes a QeRewardInfo; other data is logged and shows nothing.
    void _SetData(const std::any& data) override;
    void _Close() override;

private:
    engine::Ref<engine::ui::UITable> _tb;
    engine::Ref<engine::ui::UILabel> _lblDesc;
    engine::Ref<engine::ui::UILabel> _lblTitle;
    engine::Ref<engine::ui::UISprite> _sprIcon;
    Callback _call;
};
