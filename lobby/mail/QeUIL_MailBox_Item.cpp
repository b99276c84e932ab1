/*
 * Binds one mail at a time to a list row and passes a confirm click on to the mailbox screen.
 * _Init finds the parts and wires the button, SetData keeps a copy of the mail in _info and fills
 * the labels and the icon from it, and the click handler later works from that copy alone. The two
 * time functions are static and read no row state, only their arguments, the clock and the
 * localised unit texts. _Init has to run before SetData, which writes through the references found
 * there.
 */
#include "lobby/mail/QeUIL_MailBox_Item.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeTimer.h"
#include "data/lookups/MailLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/mail/QeUIL_MailBox.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "resources/IAtlas.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <array>
#include <chrono>
#include <optional>

namespace M = Varnholt::Model;

namespace
{

using Span = std::chrono::system_clock::duration;
using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;

// A unit text that is itself a format; a text that does not format is logged and shown as it is.
std::string FillUnit(const std::string& text, int64_t number)
{
    // The unit text carries its own placeholder: a text such as "{0} left" with the number 3
    // becomes "3 left". These texts are data, so a malformed one is handled at run time and the
    // row still shows something.
    std::string error;
    const std::array<engine::FormatArg, 1> args{engine::FormatArg(number)};
    if (std::optional<std::string> filled = engine::TryFormatList(text, args, &error))
        return *filled;
    QeLogger::LogError("[QeUIL_MailBox_Item] the text \"" + text + "\" does not format: " + error);
    return text;
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* shown = label.Get())
        shown->SetText(text);
}

} // namespace

// The copy constructor also copies the references to this row's parts, and with them the copy
// would write into this row's labels. They are emptied, and _wired is reset so that the copy's own
// _Init looks up its parts and wires its own button; with the flag left true, _Init would return
// at once.
std::unique_ptr<engine::Component> QeUIL_MailBox_Item::Clone() const
{
    auto copy = std::make_unique<QeUIL_MailBox_Item>(*this);
    copy->_lblTitle = {};
    copy->_lblType = {};
    copy->_lblCreate = {};
    copy->_lblExpired = {};
    copy->_sptIcon = {};
    copy->_goNewIcon = {};
    copy->_info.reset();
    copy->_wired = false;
    return copy;
}

void QeUIL_MailBox_Item::_Init()
{
    // Rows are initialised again before each binding; the parts are found and wired once.
    if (_wired)
        return;
    _wired = true;
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Title", _lblTitle);
    (void)QeOverlayChildren::Find(root, "Label_Type", _lblType);
    (void)QeOverlayChildren::Find(root, "Label_Create", _lblCreate);
    (void)QeOverlayChildren::Find(root, "Label_Expired", _lblExpired);
    (void)QeOverlayChildren::Find(root, "Icon", _sptIcon);
    _goNewIcon = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Sprite_IsNew"));
    // The click reaches the row through a Ref that is tested first, so a callback that finds the
    // row gone does nothing.
    const engine::Ref<QeUIL_MailBox_Item> self(this);
    engine::SceneObject* confirm = QeUIButton::EventClick(
        root, "Btn_Confirm",
        [self]
        {
            if (QeUIL_MailBox_Item* row = self.Get())
                row->OnClick_Btn_Confirm();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
    // The search for the label is skipped when the button was not found, so a template without
    // "Btn_Confirm" still gives a row that shows its mail.
    if (engine::SceneObject* labelObject = confirm != nullptr ? QeObjectFinder::FindChild(confirm, "Label") : nullptr)
        if (auto* label = labelObject->GetComponent<engine::ui::UILabel>())
            label->SetText(LocalizationDB::Dynamic("확인"));
}

void QeUIL_MailBox_Item::SetData(const std::any& data)
{
    const M::Mail* mail = DataAs<M::Mail>(data);
    if (mail == nullptr)
    {
        // Without a mail the click handler stops at its test of _info, so the row cannot act on
        // the mail it showed before.
        _info.reset();
        return;
    }
    _info = *mail;
    // Any status other than READ shows the mark, so a mail with status NONE counts as new too.
    QeOverlayChildren::SetActive(_goNewIcon.Get(), mail->status != M::MailStatus::READ);
    SetText(_lblType, M::MailTypeExtension::GetMailTypeLabel(mail->type));
    SetText(_lblCreate, CreateTimeToText(mail->createDtm, M::MailLookups::GetMailTypeDesc(*mail)));
    SetText(_lblExpired, ExpiredTimeToText(mail->expireDtm));
    SetText(_lblTitle, M::MailLookups::GetTitle(*mail));
    ShowIcon(*mail);
}

// Sets the atlas before the sprite name, because the picture's size is then read back from the two
// together. Mails for which IsExistDimension() is false end after the picture is set; for the
// others the width is fixed and the height follows from the aspect ratio.
void QeUIL_MailBox_Item::ShowIcon(const M::Mail& mail)
{
    engine::ui::UISprite* icon = _sptIcon.Get();
    if (icon == nullptr)
        return;
    icon->SetEnabled(true);
    IAtlas* atlas = M::MailLookups::GetAtlas(mail);
    icon->SetAtlas(atlas != nullptr ? atlas->Atlas() : nullptr);
    icon->SetSpriteName(M::MailLookups::GetSpriteName(mail));
    if (!mail.IsExistDimension())
        return;
    // The picture's own proportions when the atlas knows it, else the widget's.
    float aspect = icon->AspectRatio();
    // The height is tested before each division, so a picture or a widget of height zero never
    // becomes a divisor.
    if (const engine::ui::UISpriteData* picture = icon->GetSpriteData(); picture != nullptr && picture->height > 0)
        aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    else if (icon->Height() > 0)
        aspect = static_cast<float>(icon->Width()) / static_cast<float>(icon->Height());
    // Written as a negated comparison so that NaN is caught along with zero and negative values;
    // the icon then becomes a square.
    if (!(aspect > 0.0f))
        aspect = 1.0f;
    // A picture of 128 by 64 has an aspect of 2 and is shown 70 wide and 35 high. The cast drops
    // the fraction.
    icon->SetDimensions(_iconStandardSize, static_cast<int>(static_cast<float>(_iconStandardSize) / aspect));
}

void QeUIL_MailBox_Item::OnClick_Btn_Confirm()
{
    // This test comes first, so while the player waits for a match the click sends no request and
    // opens no popup.
    if (QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current(); matching != nullptr && matching->IsWaiting(true))
        return;
    if (!_info)
        return;
    QeUIL_MailBox* mailbox = QeUIManager::Instance().p_mailbox();
    if (mailbox == nullptr)
    {
        QeLogger::LogError("[QeUIL_MailBox_Item] no mailbox screen for mail " + std::to_string(_info->mailNum));
        return;
    }
    // The mailbox keeps its own copy: the row may show another mail by the time an answer comes.
    const M::Mail mail = *_info;
    // NONE is ignored and the two notice types go the notice way. Every other type lands in the
    // default branch, so a type newly added to MailType is treated as a reward mail unless it gets
    // its own case.
    switch (mail.type)
    {
    case M::MailType::NONE:
        return;
    case M::MailType::PATCH_NOTICE:
    case M::MailType::ETC_NOTICE:
        // Only UNREAD sends the read request; a notice with status READ or NONE goes straight to
        // its popup.
        if (mail.status == M::MailStatus::UNREAD)
            mailbox->Read(mail);
        else
            mailbox->NoticeMail(mail);
        return;
    default:
        mailbox->RewardMail(mail);
        return;
    }
}

std::string QeUIL_MailBox_Item::CreateTimeToText(const std::optional<engine::json::Instant>& createDtm,
                                                 const std::string& desc)
{
    // A missing time becomes a zero span, which fails the three tests below and ends in the "Soon"
    // text.
    const Span elapsed = createDtm ? QeTimer::GetElapsedTime(*createDtm) : Span::zero();
    auto unit = [](const char* key) { return LocalizationDB::MailCreateTime(key); };
    // The units are tried from the largest down and the first that fits returns, with the
    // remainder cut off: 3 days and 5 hours give 3 with the "Day" text, and 5 hours and 40 minutes
    // give 5 with the "Hour" text.
    if (elapsed > days(1))
        return engine::Format("{0}{1}  {2}", std::chrono::duration_cast<days>(elapsed).count(), unit("Day"), desc);
    if (elapsed > hours(1))
        return engine::Format("{0}{1}  {2}", std::chrono::duration_cast<hours>(elapsed).count() % 24, unit("Hour"),
                              desc);
    if (elapsed > minutes(1))
        return engine::Format("{0}{1}  {2}", std::chrono::duration_cast<minutes>(elapsed).count() % 60, unit("Min"),
                              desc);
    return engine::Format("{0}  {1}", unit("Soon"), desc);
}

std::string QeUIL_MailBox_Item::ExpiredTimeToText(const std::optional<engine::json::Instant>& expireDtm)
{
    if (!expireDtm)
        return {};
    // For a mail past its end this span is negative, so it fails each comparison and falls through
    // to the "Soon" text.
    const Span left = *expireDtm - engine::Services::WallClock()->UtcNow();
    auto unit = [](const char* key) { return LocalizationDB::MailExpireTime(key); };
    if (left > days(1))
        return FillUnit(unit("Day"), std::chrono::duration_cast<days>(left).count());
    if (left > hours(1))
        return FillUnit(unit("Hour"), std::chrono::duration_cast<hours>(left).count() % 24);
    if (left > minutes(1))
        return FillUnit(unit("Min"), std::chrono::duration_cast<minutes>(left).count() % 60);
    return unit("Soon");
}
