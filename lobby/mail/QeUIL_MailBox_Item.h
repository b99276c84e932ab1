#pragma once

#include "engine/json/Instant.h"
#include "engine/runtime/Ref.h"
#include "model/records/Mail.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <memory>
#include <optional>
#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
} // namespace ui
} // namespace engine

// One mail of the mailbox's list (row template "UIL_MailBox_Item"): its kind, how long ago it
// arrived, how long it has left, its title and icon, the new mark of a mail not yet read, and the
// confirm button that reads, shows or receives it through the mailbox screen. Main thread only.
class QeUIL_MailBox_Item : public QeUIScrollViewItem
{
public:
    // The width a goods' own icon is fitted to; its height keeps the picture's proportions.
    static constexpr int _iconStandardSize = 70;

    void _Init() override;
    // Shows a Mail; any other data forgets the mail shown and changes nothing else.
    void SetData(const std::any& data) override;
    // Nothing while the player is queued for a match (the matching notice shows); else a notice
    // is read first when unread and shown when read, and a reward mail is offered for receiving.
    void OnClick_Btn_Confirm();

    // "{n}{unit}  {desc}" for the time since the mail arrived, in its largest unit above one (days,
    // then the hours or minutes part), or "{soon}  {desc}" within a minute; a mail without a time
    // counts as just arrived.
    static std::string CreateTimeToText(const std::optional<engine::json::Instant>& createDtm,
                                        const std::string& desc);
    // The time left in its largest unit above one, each unit's text filled with the number; the
    // "soon" text within a minute or once past; empty for a mail without an end.
    static std::string ExpiredTimeToText(const std::optional<engine::json::Instant>& expireDtm);

    const std::optional<Varnholt::Model::Mail>& p_info() const { return _info; }

    // A copy with the toolkit settings only: the copy finds its own parts.
    std::unique_ptr<engine::Component> Clone() const override;

private:
    void ShowIcon(const Varnholt::Model::Mail& mail);

    engine::Ref<engine::ui::UILabel> _lblTitle;
    engine::Ref<engine::ui::UILabel> _lblType;
    engine::Ref<engine::ui::UILabel> _lblCreate;
    engine::Ref<engine::ui::UILabel> _lblExpired;
    engine::Ref<engine::ui::UISprite> _sptIcon;
    engine::Ref<engine::SceneObject> _goNewIcon;
    std::optional<Varnholt::Model::Mail> _info;
    bool _wired = false;
};
