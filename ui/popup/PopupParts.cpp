/*
 * Dresses the button, text line, picture, text entry, reward and tooltip parts of a popup from the
 * descriptions they are handed. Apart from the tooltip, the parts share one path: a public call
 * runs Initialize, whose first run finds the children and keeps a Ref to each, and the steps after
 * it fetch each Ref and do nothing when it is empty. PopupScene decides between the lobby and
 * match looks, which differ in atlas, size and colour. The tooltip instead finds its contents
 * object in Awake and flips it on each tap. Clones carry over template settings at most, so each
 * instance looks up its own children.
 */
#include "ui/popup/PopupParts.h"

#include "core/QeLogger.h"
#include "core/StringUtil.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/text/Format.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "resources/IAtlas.h"
#include "resources/QeResourceEnums.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/TessTweenButton.h"

#include <utility>

namespace
{

// Finds a component on the child at a path, which may go through several levels, as in "Bg/Icon".
// A missing child is logged with the root's name; a child that lacks the component gives an empty
// Ref without a log line.
template <class T> engine::Ref<T> ChildComponent(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* found = root->Find(path);
    if (found == nullptr)
    {
        QeLogger::LogWarning("Not found child in " + root->Name() + " : " + std::string(path));
        return {};
    }
    return engine::Ref<T>(found->GetComponent<T>());
}

// Gives null when the resource manager has no atlas of this type.
std::shared_ptr<const engine::ui::UIAtlas> AtlasOf(QeE_ATLAS_TYPE type)
{
    IAtlas* atlas = QeResourceManager::Instance().LoadINGUIAtlas(type);
    return atlas != nullptr ? atlas->Atlas() : nullptr;
}

// A sprite whose atlas can't be loaded keeps the one it already has, rather than being set to
// none.
void SetAtlas(engine::ui::UISprite& sprite, QeE_ATLAS_TYPE type)
{
    if (auto atlas = AtlasOf(type))
        sprite.SetAtlas(std::move(atlas));
}

// Pictures larger than 100 in either direction are shown at 0.8, so they keep inside the content.
bool IsLarge(const engine::ui::UIWidget& widget)
{
    // Both limits are strict: 100 x 100 is not large, 101 x 40 is. The widget must already have
    // its final size, so callers run MakePixelPerfect first.
    return widget.Width() > 100 || widget.Height() > 100;
}

} // namespace

// ---- Popup_Button ----

void Popup_Button::Initialize()
{
    if (isInitialized)
        return;
    // Set before the lookups, so a missing child is searched for and logged once per part, not on
    // each later call.
    isInitialized = true;
    engine::SceneObject* root = Owner();
    buttonSprite = engine::Ref<engine::ui::UISprite>(GetComponent<engine::ui::UISprite>());
    button = engine::Ref<TessTweenButton>(GetComponent<TessTweenButton>());
    buttonLabel = ChildComponent<engine::ui::UILabel>(root, "Button_Label");
    optionIcon = ChildComponent<engine::ui::UISprite>(root, "Option_Icon");
    optionLabel = ChildComponent<engine::ui::UILabel>(root, "Option_Label");
    // Read once and kept: the atlas and the grey look follow the scene of the first use, while
    // Init asks IsBattle again on each call.
    _lobby = PopupScene::IsLobby();
    // A collider is added when the template brings none, ahead of the sprite being told to size it
    // below.
    if (GetComponent<engine::ui::UIBoxCollider>() == nullptr)
        root->AddComponent<engine::ui::UIBoxCollider>();
    if (engine::ui::UISprite* sprite = buttonSprite.Get())
    {
        // The sliced type is forced only in the lobby; in other scenes the sprite keeps the type
        // its template gave it.
        if (_lobby)
        {
            sprite->SetType(engine::ui::SpriteType::Sliced);
            SetAtlas(*sprite, QeE_ATLAS_TYPE::LobbyUI);
        }
        else
            SetAtlas(*sprite, QeE_ATLAS_TYPE::IngameUI_1st);
        // The collider follows the sprite's size from here on.
        sprite->SetAutoResizeBoxCollider(true);
    }
    if (!_lobby)
    {
        if (TessTweenButton* tween = button.Get())
            tween->enabledFx = false;
    }
}

// Runs the lookup first, so callers may use the tween button or add a handler before Init has been
// called.
TessTweenButton* Popup_Button::Button()
{
    Initialize();
    return button.Get();
}

// Can be called again with another description: visibility, sprite, size, texts and colours are
// all written anew. The order matters in places: the label's colour is set before KeepRestColor
// records it, and the option icon is first shown by style and then hidden again if it has no
// sprite name.
void Popup_Button::Init(const Varnholt::Model::PopupButtonInfo& info)
{
    Initialize();
    const PopupButtonStyle style = info.Style();
    const bool battle = PopupScene::IsBattle();
    const bool plain = PopupButtonStyleExtention::IsPlain(style);
    // A plain style shows only the main label; the other styles hide it and show the option icon
    // and option label instead.
    if (engine::ui::UILabel* label = buttonLabel.Get())
        label->Owner()->SetActive(plain);
    if (engine::ui::UISprite* iconSprite = optionIcon.Get())
        iconSprite->Owner()->SetActive(!plain);
    if (engine::ui::UILabel* label = optionLabel.Get())
        label->Owner()->SetActive(!plain);

    const engine::Color buttonColor = PopupButtonStyleExtention::GetButtonColor(style, battle);
    if (engine::ui::UISprite* sprite = buttonSprite.Get())
    {
        sprite->SetSpriteName(PopupButtonStyleExtention::GetSpriteName(style, battle));
        const auto size = PopupButtonStyleExtention::GetSize(style);
        sprite->SetDimensions(size.width, size.height);
        sprite->SetColor(buttonColor);
    }
    const engine::Color effectColor = PopupButtonStyleExtention::GetLabelEffectColor(style, battle);
    if (engine::ui::UILabel* label = buttonLabel.Get())
    {
        label->SetText(info.GetButtonLabel());
        label->SetEffectColor(effectColor);
        const engine::Color labelColor = PopupButtonStyleExtention::GetLabelColor(style, battle);
        label->SetColor(labelColor);
        KeepRestColor(label, labelColor);
    }
    if (TessTweenButton* tween = button.Get())
    {
        // The tween button is given the same colour as the sprite, so both agree on what the
        // button looks like at rest.
        tween->color(buttonColor);
        if (style == PopupButtonStyle::NEGATIVE_SMALL && _lobby)
            tween->spriteGrayScale(true);
    }

    const bool withIcon = !info.GetOptionIcon().empty();
    if (engine::ui::UISprite* iconSprite = optionIcon.Get())
    {
        iconSprite->SetSpriteName(info.GetOptionIcon());
        // Covers a style that is not plain but has no icon: the step above switched the icon
        // object on, and it would otherwise stay active with an empty sprite name.
        if (!withIcon)
            iconSprite->Owner()->SetActive(false);
    }
    if (engine::ui::UILabel* label = optionLabel.Get())
    {
        // With an icon the text is left-aligned and moved 13 units to the left; without one it is
        // centred at the parent's origin. Both cases write position and alignment, so nothing
        // remains from an earlier Init.
        label->Owner()->SetLocalPosition(withIcon ? engine::Vector3{-13.0f, 0.0f, 0.0f} : engine::Vector3{});
        label->SetAlignment(withIcon ? engine::ui::TextAlignment::Left : engine::ui::TextAlignment::Center);
        label->SetText(info.GetOptionLabel());
        label->SetEffectColor(effectColor);
    }
}

// The label must not be null, as its owner is read without a check. Without a tween button nothing
// would reset the colour, so there is nothing to record.
void Popup_Button::KeepRestColor(engine::ui::UILabel* label, const engine::Color& color)
{
    // The tween button puts its child labels back to the colours they had when it prepared its
    // press tweens whenever it resets its look; the style's colour must be the one it goes back to.
    TessTweenButton* tween = button.Get();
    if (tween == nullptr)
        return;
    // The resting colour is held in more than one place: ChangeOriginColor takes it by object, and
    // the matching childWidgets entry has its own originalColor. Both get the new value, so that
    // they can't disagree.
    tween->ChangeOriginColor(label->Owner(), color);
    for (TessTweenButton::ChildWidget& child : tween->childWidgets)
    {
        if (child.mLabel.Get() == label)
            child.originalColor = color;
    }
    // Its press tween too, which a reset leaves as it was made: a release must not bring back the
    // colour the label had before.
    const engine::Color pressed{color.r - tween->TO_COLOR.r, color.g - tween->TO_COLOR.g,
                                color.b - tween->TO_COLOR.b, color.a - tween->TO_COLOR.a};
    for (const engine::Ref<engine::TweenColor>& child : tween->colorTweenChild)
    {
        // Only tweens that sit on this label's own object are changed; those of the button's other
        // children keep their colours.
        if (engine::TweenColor* press = child.Get(); press != nullptr && press->Owner() == label->Owner())
        {
            press->SetFrom(color);
            // The pressed colour is the resting one less TO_COLOR, channel by channel and alpha
            // included: a channel at 0.9 with a TO_COLOR of 0.2 ends the press at 0.7.
            press->SetTo(pressed);
        }
    }
}

void Popup_Button::SetCallback(std::function<void()> handler)
{
    // Handlers add up: a second call does not replace the first. Without a tween button the
    // handler is dropped.
    if (TessTweenButton* tween = Button())
        tween->AddClickCallback(std::move(handler));
}

void Popup_Button::SetReturnKey(bool answers)
{
    isReturnKey = answers;
}

void Popup_Button::Update()
{
    // A button already being destroyed ignores the key, so a popup that is closing does not run
    // its handlers again.
    if (!isReturnKey || Owner()->IsDestroying() ||
        !engine::Services::Input()->GetKeyUp(engine::KeyCode::Return))
        return;
    TessTweenButton* tween = Button();
    if (tween == nullptr)
        return;
    // A handler may close the popup and destroy this button: run a copy.
    const auto handlers = tween->onClick;
    // The loop touches only the local copy, never a member or the tween button, because any
    // handler may already have destroyed both. Keep it that way when adding steps here. Empty
    // entries are skipped, as calling an empty std::function throws.
    for (const auto& handler : handlers)
    {
        if (handler)
            handler();
    }
}

// ---- Popup_Substance ----

void Popup_Substance::Initialize()
{
    if (isInitialized)
        return;
    isInitialized = true;
    engine::SceneObject* root = Owner();
    substance = engine::Ref<engine::ui::UILabel>(GetComponent<engine::ui::UILabel>());
    bg = engine::Ref<engine::SceneObject>(root->Find("Bg"));
    icon = ChildComponent<engine::ui::UISprite>(root, "Bg/Icon");
    mailLabel = ChildComponent<engine::ui::UILabel>(root, "Bg/Label");
}

void Popup_Substance::Init(const Varnholt::Model::PopupSubstanceInfo& line)
{
    Initialize();
    // In battle the text is wrapped in a colour tag, so "Hi" becomes "[B9B1A3FF]Hi[-]"; elsewhere
    // it passes through as it is. Mail lines don't use this format.
    const std::string format = PopupScene::IsBattle() ? "[B9B1A3FF]{0}[-]" : "{0}";
    engine::ui::UILabel* label = substance.Get();
    if (label != nullptr)
    {
        label->SetFontSize(line.FontSize());
        label->SetOverflow(line.OverFlow());
    }
    if (engine::ui::UISprite* sprite = icon.Get())
        sprite->SetSpriteName(line.Icon());
    if (engine::SceneObject* group = bg.Get())
        group->SetActive(line.IsMailContent());
    if (line.IsMailContent())
    {
        // The unused label is emptied in both branches, so a part given a mail line after a plain
        // one, or the reverse, never shows two texts.
        if (label != nullptr)
            label->SetText({});
        if (engine::ui::UILabel* mail = mailLabel.Get())
            mail->SetText(line.text());
    }
    else
    {
        if (engine::ui::UILabel* mail = mailLabel.Get())
            mail->SetText({});
        if (label != nullptr)
            label->SetText(engine::Format(format, line.text()));
    }
    // Checked this late because the mail group can be filled even when the root label is missing.
    if (label == nullptr)
        return;
    // A shrinking label needs a fixed box to shrink into, so it gets 580 x 70. Other overflow
    // modes, and an empty shrinking line, are given only the width.
    if (line.OverFlow() == engine::ui::Overflow::ShrinkContent && !line.text().empty())
        label->SetDimensions(kWidth, Varnholt::Model::PopupSubstanceInfo::DEFAULT_HEIGHT);
    else
        label->SetWidth(kWidth);
}

// A title uses the same part as a body line, with the mail group hidden and a fixed font size.
void Popup_Substance::Init(const Varnholt::Model::PopupTitleInfo& title)
{
    Initialize();
    if (engine::SceneObject* group = bg.Get())
        group->SetActive(false);
    engine::ui::UILabel* label = substance.Get();
    if (label == nullptr)
        return;
    label->SetWidth(kWidth);
    // The colour goes in as a tag around the text: a font colour of "FF0000" and the title
    // "Notice" give "[FF0000]Notice[-]".
    label->SetText(engine::Format("[{0}]{1}[-]", PopupTitleTypeExtension::GetFontColor(title.TitleType()),
                                  title.Title()));
    label->SetFontSize(kTitleFontSize);
}

// ---- Popup_Image ----

void Popup_Image::Initialize()
{
    if (isInitialized)
        return;
    isInitialized = true;
    spr_img = ChildComponent<engine::ui::UISprite>(Owner(), "Spr_Img");
}

void Popup_Image::Init(const Varnholt::Model::PopupImageInfo& image)
{
    Initialize();
    engine::ui::UISprite* sprite = spr_img.Get();
    if (sprite == nullptr)
        return;
    // Without an atlas in the description the sprite name is looked up in the part's own atlas.
    if (image.Atlas())
        sprite->SetAtlas(image.Atlas());
    sprite_str = image.Sprite();
    sprite->SetSpriteName(sprite_str);
    // Takes the size from the picture, so it must follow the atlas and the name and come before
    // the size test. A 200 x 90 picture is then shown at 160 x 72.
    sprite->MakePixelPerfect();
    if (IsLarge(*sprite))
        sprite->Owner()->SetLocalScale(engine::Vector3{0.8f, 0.8f, 1.0f});
}

// ---- Popup_Input ----

void Popup_Input::ReadProperties(const engine::PropertyReader& read)
{
    read.Vec2("lobby_size", lobby_size);
    read.Vec2("ingame_size", ingame_size);
}

std::unique_ptr<engine::Component> Popup_Input::Clone() const
{
    // Only the template's settings are copied. The Refs and the initialized flag start fresh, so
    // the copy finds its own children instead of pointing at those of the template.
    auto copy = std::make_unique<Popup_Input>();
    copy->lobby_size = lobby_size;
    copy->ingame_size = ingame_size;
    return copy;
}

void Popup_Input::Initialize()
{
    if (isInitialized)
        return;
    isInitialized = true;
    engine::SceneObject* root = Owner();
    input = engine::Ref<engine::ui::UIInput>(GetComponent<engine::ui::UIInput>());
    input_label = engine::Ref<engine::ui::UILabel>(GetComponent<engine::ui::UILabel>());
    input_sprite = ChildComponent<engine::ui::UISprite>(root, "Bg_Sub");
    // Kept as an object, not a component, because Init switches the whole backing on or off.
    // ChildComponent can't be used for that, hence the separate warning.
    onlyImageObj = engine::Ref<engine::SceneObject>(root->Find("Bg"));
    if (!onlyImageObj)
        QeLogger::LogWarning("Not found child in " + root->Name() + " : Bg");
}

engine::ui::UIInput* Popup_Input::Input()
{
    Initialize();
    return input.Get();
}

void Popup_Input::Init(const Varnholt::Model::PopupInputInfo& info)
{
    Initialize();
    if (engine::ui::UIInput* field = input.Get())
        field->SetKeyboardType(info.KeyboardType());
    const bool lobby = PopupScene::IsLobby();
    const engine::Vector2 size = lobby ? lobby_size : ingame_size;
    // The cast drops fractions: a height of 46.9 becomes 46.
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    if (engine::ui::UISprite* sprite = input_sprite.Get())
    {
        sprite->SetDimensions(width, height);
        SetAtlas(*sprite, lobby ? QeE_ATLAS_TYPE::LobbyUI : QeE_ATLAS_TYPE::IngameUI_1st);
        sprite->SetSpriteName(lobby ? "Text_Box" : "Ingame_Common_Frame");
    }
    // The label gets the same size as the frame, so the text area and the picture around it match.
    if (engine::ui::UILabel* label = input_label.Get())
        label->SetDimensions(width, height);
    if (engine::SceneObject* backing = onlyImageObj.Get())
    {
        backing->SetActive(!lobby);
        // The backing shows only in the match scenes and draws from their atlas: the part's
        // template names none, which left the frame without a picture there.
        if (!lobby)
            if (auto* sprite = backing->GetComponent<engine::ui::UISprite>())
                SetAtlas(*sprite, QeE_ATLAS_TYPE::IngameUI_1st);
    }
}

// ---- Popup_Reward ----

void Popup_Reward::ReadProperties(const engine::PropertyReader& read)
{
    // Templates use these strings, so an enumerator can be renamed in code as long as its string
    // stays.
    read.Enum("rewardType", _type,
              {{"ExistTitle", QeE_TYPE::ExistTitle}, {"NotExistTitle", QeE_TYPE::NotExistTitle}});
}

std::unique_ptr<engine::Component> Popup_Reward::Clone() const
{
    auto copy = std::make_unique<Popup_Reward>();
    copy->_type = _type;
    return copy;
}

void Popup_Reward::Initialize()
{
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* root = Owner();
    // The title label is looked up only for the titled type. The untitled one would otherwise log
    // a missing child each time, and its empty Ref makes SetData skip the title.
    if (_type == QeE_TYPE::ExistTitle)
        _titleLabel = ChildComponent<engine::ui::UILabel>(root, "Label_Reward");
    _rewardLabel = ChildComponent<engine::ui::UILabel>(root, "Label_Number");
    _rewardIconSprite = ChildComponent<engine::ui::UISprite>(root, "Icon");
}

void Popup_Reward::SetData(const std::string& title, int32_t reward,
                           const Varnholt::Model::PopupImageInfo& image)
{
    Initialize();
    if (engine::ui::UILabel* label = _titleLabel.Get())
        label->SetText(title);
    // The titled form adds only the title; number and icon go through the shorter overload, so
    // both kinds of reward are filled alike.
    SetData(reward, image);
}

void Popup_Reward::SetData(int32_t reward, const Varnholt::Model::PopupImageInfo& image)
{
    Initialize();
    if (engine::ui::UILabel* label = _rewardLabel.Get())
        label->SetText(StringUtil::GetNumberToDigit(reward));
    SetIcon(image);
}

void Popup_Reward::SetIcon(const Varnholt::Model::PopupImageInfo& image)
{
    engine::ui::UISprite* sprite = _rewardIconSprite.Get();
    if (sprite == nullptr)
        return;
    // Atlas and name are written only when they differ from what the sprite already has; a
    // description without an atlas leaves the current one.
    if (image.Atlas() && sprite->Atlas() != image.Atlas())
        sprite->SetAtlas(image.Atlas());
    if (sprite->SpriteName() != image.Sprite())
        sprite->SetSpriteName(image.Sprite());
    // The icon is measured at its picture's own size.
    sprite->MakePixelPerfect();
    // The scale is written in both cases, so an icon that was shrunk for a large picture returns
    // to full size for a small one.
    const float scale = IsLarge(*sprite) ? 0.8f : 1.0f;
    sprite->Owner()->SetLocalScale(engine::Vector3{scale, scale, 1.0f});
}

// ---- Popup_Tooltip ----

void Popup_Tooltip::ReadProperties(const engine::PropertyReader& read)
{
    read.String("contents", _contentsPath);
}

std::unique_ptr<engine::Component> Popup_Tooltip::Clone() const
{
    auto copy = std::make_unique<Popup_Tooltip>();
    copy->_contentsPath = _contentsPath;
    return copy;
}

const engine::NamedCallTable* Popup_Tooltip::NamedCalls() const
{
    // Built once, on the first call, and shared by all instances. It links to the base class's
    // table, so names defined there can still be found.
    static const engine::NamedCallTable table{
        {engine::NamedCall("OnClickTooltip", &Popup_Tooltip::OnClickTooltip)},
        engine::Component::NamedCalls()};
    return &table;
}

void Popup_Tooltip::Awake()
{
    // With no path set, contents stays empty, and both taps and SetContents do nothing.
    if (!_contentsPath.empty())
    {
        contents = engine::Ref<engine::SceneObject>(Owner()->Find(_contentsPath));
        if (!contents)
            QeLogger::LogWarning("Not found child in " + Owner()->Name() + " : " + _contentsPath);
    }
    if (auto* trigger = GetComponent<engine::ui::UIEventTrigger>())
    {
        engine::Ref<Popup_Tooltip> self(this);
        // The handler holds a Ref and checks it on each tap instead of capturing this, so a tap
        // after the tooltip is gone does nothing. The subscription is kept in _tap, which ties it
        // to this component.
        _tap = trigger->onClick.Add(
            [self]
            {
                if (Popup_Tooltip* tooltip = self.Get())
                    tooltip->OnClickTooltip();
            });
    }
}

engine::ui::UILabel* Popup_Tooltip::ContentsLabel()
{
    // Searched on first use and kept once found; until then each call tries again.
    if (!contentsLabel)
    {
        if (engine::SceneObject* object = contents.Get())
            contentsLabel =
                engine::Ref<engine::ui::UILabel>(object->GetComponentInChildren<engine::ui::UILabel>(true));
    }
    return contentsLabel.Get();
}

// Changes only the text; whether the contents are visible is left as it is.
void Popup_Tooltip::SetContents(const std::string& text)
{
    if (engine::ui::UILabel* label = ContentsLabel())
        label->SetText(text);
}

void Popup_Tooltip::OnClickTooltip()
{
    // Flips the object's own active flag, so two calls in a row leave it as it was.
    if (engine::SceneObject* object = contents.Get())
        object->SetActive(!object->ActiveSelf());
}
