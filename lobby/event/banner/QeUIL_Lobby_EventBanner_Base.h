#pragma once

#include "engine/json/Instant.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "lobby/shop/QeBannerConfig.h"
#include "model/records/AttendanceEventRecord.h"
#include "model/records/Product.h"
#include "net/api/PickUpApi.h"

#include <memory>
#include <optional>

namespace engine
{
class TextureAsset;
namespace ui
{
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine
class QeUIL_ExpiredTimeLabel;

// One banner of the lobby's banner strip: the picture, title and countdown of what it advertises.
// A kind of banner derives from it and adds its own widgets (found by child name when it wakes).
// The strip makes one object per kind and hands it the current entry. Main thread only.
class QeUIL_Lobby_EventBanner_Base : public engine::Component
{
public:
    // What one banner advertises, as the lobby builds it.
    struct BannerInfo
    {
        ProductName productName = ProductName::NONE;
        QeBannerConfig bannerConfig;
        std::optional<Varnholt::Model::Product> product;
        // The first-purchase banner's record.
        std::optional<Varnholt::Model::AttendanceEventRecord> attendanceEventRecord;
        // A pick-up draw banner's event.
        std::optional<PickUpApi::PickUpEvent> pickUpEvent;

        // With a product, its promotion's begin; without, the record's start, else the pick-up
        // event's start; none otherwise (the smallest instant).
        [[nodiscard]] engine::json::Instant GetBeginTime() const;
        [[nodiscard]] bool HasBeginTime() const;
        // With a product, its promotion's end; without, the record's expiry, else the pick-up
        // event's end; none otherwise.
        [[nodiscard]] std::optional<engine::json::Instant> GetExpiredTime() const;
    };

    virtual void SetData(const BannerInfo& info);
    virtual void SetBannerTexture(std::shared_ptr<const engine::TextureAsset> texture);
    void SetTitle(const BannerInfo& info);
    void SetTime(const BannerInfo& info);

    [[nodiscard]] engine::ui::UITexture* p_texture() const { return _texture.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_titleLabel() const { return _titleLabel.Get(); }
    [[nodiscard]] QeUIL_ExpiredTimeLabel* p_timeLabel() const { return _timeLabel.Get(); }

protected:
    void Awake() override;
    // The kind's own look-ups, after the base's.
    virtual void _Awake() = 0;

    engine::Ref<engine::ui::UITexture> _texture;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<QeUIL_ExpiredTimeLabel> _timeLabel;
};
