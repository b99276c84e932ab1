#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/UIInput.h"
#include "ui/popup/PopupInfos.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui
class TessTweenButton;

// The components of the older popup's part templates. Each looks its children up once, on first
// use; a missing child is skipped by every step that uses it. They dress for the scene loaded
// when they are first used. Main thread only.

// One button of the button row (template "PopupButton": a sprite with a TessTweenButton, the
// label "Button_Label", the icon "Option_Icon" and the label "Option_Label").
class Popup_Button : public engine::Component
{
public:
    void Init(const Varnholt::Model::PopupButtonInfo& info);
    // Appends to the tween button's click handlers.
    void SetCallback(std::function<void()> handler);
    // A button that answers the Return key runs its click handlers when the key is released.
    void SetReturnKey(bool answers);
    [[nodiscard]] bool IsReturnKey() const { return isReturnKey; }
    [[nodiscard]] TessTweenButton* Button();

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Popup_Button>(); }

protected:
    void Update() override;

private:
    void Initialize();
    void KeepRestColor(engine::ui::UILabel* label, const engine::Color& color);

    engine::Ref<engine::ui::UISprite> buttonSprite;
    engine::Ref<TessTweenButton> button;
    engine::Ref<engine::ui::UILabel> buttonLabel;
    engine::Ref<engine::ui::UISprite> optionIcon;
    engine::Ref<engine::ui::UILabel> optionLabel;
    bool isReturnKey = false;
    bool isInitialized = false;
    bool _lobby = false;
};

// One line of the content (template "PopupSubstance": a label on its root, and the mail group
// "Bg" with the sprite "Icon" and the label "Label").
class Popup_Substance : public engine::Component
{
public:
    static constexpr int kWidth = 580;
    static constexpr int kTitleFontSize = 30;

    void Init(const Varnholt::Model::PopupSubstanceInfo& line);
    void Init(const Varnholt::Model::PopupTitleInfo& title);

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Popup_Substance>(); }

private:
    void Initialize();

    engine::Ref<engine::ui::UILabel> substance;
    engine::Ref<engine::SceneObject> bg;
    engine::Ref<engine::ui::UISprite> icon;
    engine::Ref<engine::ui::UILabel> mailLabel;
    bool isInitialized = false;
};

// A picture of the content (template "PopupImage": the sprite "Spr_Img").
class Popup_Image : public engine::Component
{
public:
    void Init(const Varnholt::Model::PopupImageInfo& image);

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Popup_Image>(); }

private:
    void Initialize();

    engine::Ref<engine::ui::UISprite> spr_img;
    std::string sprite_str;
    bool isInitialized = false;
};

// The text entry of the content (template "PopupInput": a text input with its label on the root,
// the frame sprite "Bg_Sub" and the in-match backing "Bg").
class Popup_Input : public engine::Component
{
public:
    void Init(const Varnholt::Model::PopupInputInfo& info);
    [[nodiscard]] engine::ui::UIInput* Input();

    // Reads "lobby_size" and "ingame_size" ([width, height]).
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override;

    engine::Vector2 lobby_size{354.0f, 46.0f};
    engine::Vector2 ingame_size{440.0f, 80.0f};

private:
    void Initialize();

    engine::Ref<engine::ui::UIInput> input;
    engine::Ref<engine::ui::UILabel> input_label;
    engine::Ref<engine::ui::UISprite> input_sprite;
    engine::Ref<engine::SceneObject> onlyImageObj;
    bool isInitialized = false;
};

// The reward of a reward popup (templates "PopupReward" with the title "Label_Reward", and
// "PopupLobbyReward" without; both with the number "Label_Number" and the sprite "Icon").
class Popup_Reward : public engine::Component
{
public:
    enum class QeE_TYPE
    {
        ExistTitle = 0,
        NotExistTitle = 1,
    };

    void SetData(const std::string& title, int32_t reward, const Varnholt::Model::PopupImageInfo& image);
    void SetData(int32_t reward, const Varnholt::Model::PopupImageInfo& image);

    // Reads "rewardType" ("ExistTitle" or "NotExistTitle").
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override;

    QeE_TYPE _type = QeE_TYPE::ExistTitle;

private:
    void Initialize();
    void SetIcon(const Varnholt::Model::PopupImageInfo& image);

    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::ui::UILabel> _rewardLabel;
    engine::Ref<engine::ui::UISprite> _rewardIconSprite;
    bool _isInit = false;
};

// The tooltip beside the popup (template "PopupTooltip"): a tap on its object shows or hides the
// contents object (a path set in the template) whose label shows the text.
class Popup_Tooltip : public engine::Component
{
public:
    void SetContents(const std::string& text);
    void OnClickTooltip();

    // Reads "contents" (the path of the contents object below this one).
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override;
    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void Awake() override;

private:
    engine::ui::UILabel* ContentsLabel();

    std::string _contentsPath;
    engine::Ref<engine::SceneObject> contents;
    engine::Ref<engine::ui::UILabel> contentsLabel;
    engine::Subscription _tap;
};
