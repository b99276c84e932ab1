#include "ui/popup/PopUpControl.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeGameManager.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "resources/QeResourceEnums.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeFadeControl.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <utility>

namespace
{

engine::Ref<PopUpControl>& Instance()
{
    static engine::Ref<PopUpControl> instance;
    return instance;
}

bool IsLoaded(QeE_GAMESCENE_TYPE scene)
{
    return QeGameManager::Instance().IsLoadedScene(scene);
}

// Match, observer, story and prologue scenes: the scene loaded now, not the one last asked for.
bool IsBattleScene()
{
    for (QeE_GAMESCENE_TYPE scene :
         {QeE_GAMESCENE_TYPE::Ingame, QeE_GAMESCENE_TYPE::Observer, QeE_GAMESCENE_TYPE::Story,
          QeE_GAMESCENE_TYPE::IlvenneStory, QeE_GAMESCENE_TYPE::PrologueTutorial})
    {
        if (QeGameManager::IsBattleSecne(scene) && IsLoaded(scene))
            return true;
    }
    return false;
}

template <class T> engine::Ref<T> ComponentAt(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* found = root->Find(path);
    return engine::Ref<T>(found != nullptr ? found->GetComponent<T>() : nullptr);
}

engine::ui::UILabel* LabelOf(engine::SceneObject* object, std::string_view child = {})
{
    engine::SceneObject* target = child.empty() ? object : object->FindDescendant(child);
    return target != nullptr ? target->GetComponent<engine::ui::UILabel>() : nullptr;
}

} // namespace

std::string PopupTitleTypeExtension::GetFontColor(PopupTitleType titleType)
{
    switch (titleType)
    {
    case PopupTitleType::DEFAULT:
        return "438AD3";
    case PopupTitleType::ERROR:
        return "DD3D3D";
    default:
        return "FFFFFF";
    }
}

PopUpControl* PopUpControl::inst()
{
    return Instance().Get();
}

void PopUpControl::inst(PopUpControl* control)
{
    Instance() = engine::Ref<PopUpControl>(control);
}

void PopUpControl::OnEnable()
{
    QeLogger::Log("[PopUp] on!");
}

void PopUpControl::OnDisable()
{
    // A fade stops with the object, and its end never comes.
    _fading = false;
}

void PopUpControl::Update()
{
    if (QeUIButton* button = _returnButton.Get();
        button != nullptr && !button->Owner()->IsDestroying() &&
        engine::Services::Input()->GetKeyUp(engine::KeyCode::Return))
        button->OnClick();
}

void PopUpControl::InitConnectObject()
{
    engine::SceneObject* root = Owner();
    title_label = ComponentAt<engine::ui::UILabel>(root, "Default/Label_Title");
    contentParent = engine::Ref<engine::SceneObject>(root->Find("ContentPivot"));
    contentTable = ComponentAt<engine::ui::UITable>(root, "ContentPivot");
    buttonParent = engine::Ref<engine::SceneObject>(root->Find("ButtonPivot"));
    buttonGridParent = engine::Ref<engine::SceneObject>(root->Find("ButtonGridPivot"));
    tooltipParent = engine::Ref<engine::SceneObject>(root->Find("TooltipPivot"));
    fadeControl = engine::Ref<QeFadeControl>(GetComponent<QeFadeControl>());
    if (!fadeControl)
        fadeControl = engine::Ref<QeFadeControl>(root->AddComponent<QeFadeControl>());
    if (engine::SceneObject* shade = root->Find("Back_Shade"))
        shadeTrigger = engine::Ref<QeUIButton>(QeUIButton::AddComponent(shade, ""));
    if (engine::SceneObject* close = root->Find("Default/Btn_Close"))
    {
        closeButton = engine::Ref<QeUIButton>(QeUIButton::AddComponent(close, ""));
        close->SetActive(false);
    }
    _content = Content{};
    isClick = false;
    isOpened = false;
    isException = false;
}

PopUpControl::Callback PopUpControl::checkCallback(Callback callback)
{
    if (!callback)
        return nullptr;
    engine::Ref<PopUpControl> self(this);
    return [self, callback = std::move(callback)]
    {
        PopUpControl* popup = self.Get();
        if (popup == nullptr)
            return;
        if (popup->isOpened && popup->IsFading())
        {
            QeLogger::LogWarning("[PopupControl]IsFading");
            return;
        }
        if (popup->isClick)
        {
            QeLogger::LogWarning("[PopupControl]Already Click");
            return;
        }
        popup->isClick = true;
        callback();
    };
}

QeE_SOUND_FX_TYPE PopUpControl::SoundOf(const QeUIButton* target) const
{
    // The shade is a plain tap beside the popup and makes no click of its own.
    return target == shadeTrigger.Get() ? QeE_SOUND_FX_TYPE::NONE : target->Sound();
}

void PopUpControl::SetAllCloseCallback(Callback callback)
{
    std::vector<QeUIButton*> targets;
    if (QeUIButton* button = closeButton.Get())
        targets.push_back(button);
    if (QeUIButton* shade = shadeTrigger.Get())
        targets.push_back(shade);
    if (isException)
    {
        // Both run the caller's handler and leave the popup open.
        isException = false;
        for (QeUIButton* target : targets)
            target->SetButtonUI(callback, nullptr, SoundOf(target));
        return;
    }
    engine::Ref<PopUpControl> self(this);
    Callback wrapped = checkCallback(std::move(callback));
    for (QeUIButton* target : targets)
        target->SetButtonUI(
            [self, wrapped]
            {
                if (PopUpControl* popup = self.Get())
                    popup->ClosePopUp();
                if (wrapped)
                    wrapped();
            },
            nullptr, SoundOf(target));
}

void PopUpControl::CustomSimplePopup(ButtonCountType buttonCount, PopupTitleType titleType,
                                     const std::string& title, const std::string& message,
                                     const std::string& confirm, const std::string& cancel,
                                     Callback confirmCallback, Callback cancelCallback)
{
    if (QeUIButton* button = closeButton.Get())
        button->Owner()->SetActive(false);
    Content content;
    content.buttonCount = buttonCount;
    content.titleType = titleType;
    content.title = title;
    content.message = message;
    content.confirm = confirm;
    content.cancel = cancel;
    content.callbacks.push_back(checkCallback(confirmCallback));
    content.callbacks.push_back(checkCallback(cancelCallback));
    _content = std::move(content);
    SetAllCloseCallback(std::move(cancelCallback));
    Show(false);
}

void PopUpControl::RemoveAll(engine::SceneObject* parent)
{
    if (parent == nullptr)
        return;
    for (engine::SceneObject* child : parent->Children())
        engine::Destroy(child, 0.0);
}

void PopUpControl::Show(bool contentPos)
{
    if (engine::SceneObject* content = contentParent.Get())
        content->SetLocalPosition(engine::Vector3{0.0f, contentPos ? 10.0f : 50.0f, 0.0f});
    RemoveAll(contentParent.Get());
    RemoveAll(buttonParent.Get());
    RemoveAll(buttonGridParent.Get());
    RemoveAll(tooltipParent.Get());
    if (engine::ui::UILabel* label = title_label.Get())
        label->SetText(_content.title);
    Create();

    ++_showing;
    if (_fading && fadeControl)
    {
        // The fade-out is dropped, so its end never hides the popup shown now.
        fadeControl->StopAllRoutines();
        StartFade(true);
    }
    else
    {
        Owner()->SetActive(true);
        StartFade(true);
    }
    if (_layout)
        StopRoutine(_layout);
    _layout = StartRoutine(ResetPosition());

    if (IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene))
    {
        if (QeUIG_Loading* loading = QeUIManager::Instance().p_loading())
            loading->Show(false, 10);
    }
    isClick = false;
    isOpened = true;
}

void PopUpControl::StartFade(bool in)
{
    QeFadeControl* fade = fadeControl.Get();
    if (fade == nullptr || !Owner()->ActiveInHierarchy())
    {
        _fading = false;
        if (!in)
            Owner()->SetActive(false);
        return;
    }
    _fading = true;
    engine::Ref<PopUpControl> self(this);
    const uint64_t showing = _showing;
    auto finished = [self, showing, in]
    {
        PopUpControl* popup = self.Get();
        if (popup == nullptr || popup->_showing != showing)
            return;
        popup->_fading = false;
        if (!in)
            popup->Owner()->SetActive(false);
    };
    if (in)
        fade->FadeIn(finished, kFadeTime);
    else
        fade->FadeOut(finished, kFadeTime);
}

void PopUpControl::ClosePopUp()
{
    if (IsFading())
        return;
    StartFade(false);
    isOpened = false;
    if (IsLoaded(QeE_GAMESCENE_TYPE::StartScene))
        return;
    QeSoundManager::Instance().PlayFx(IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene)
                                          ? QeE_SOUND_FX_TYPE::UI_POPUP_CLOSE
                                          : QeE_SOUND_FX_TYPE::UI_BTN_WEAK);
}

engine::Routine PopUpControl::ResetPosition()
{
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (engine::SceneObject* buttons = buttonParent.Get())
    {
        if (auto* grid = buttons->GetComponent<engine::ui::UIGrid>())
            grid->Reposition();
    }
    if (engine::ui::UITable* table = contentTable.Get())
        table->Reposition();
    else
        QeLogger::LogError("[PopUpContol.ResetPosition] content table is null" + std::string(38, '!'));
    if (engine::SceneObject* grid = buttonGridParent.Get())
    {
        if (auto* table = grid->GetComponent<engine::ui::UITable>())
            table->Reposition();
    }
}

engine::SceneObject* PopUpControl::Part(const std::string& templateName, engine::SceneObject* parent,
                                        const std::string& name)
{
    auto objectTemplate = QeResourceManager::Instance().LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
    if (!objectTemplate)
    {
        QeLogger::LogError("[PopUp] no part template {0}", templateName);
        return nullptr;
    }
    engine::SceneObject* made = objectTemplate->Instantiate(parent, engine::InstantiateOptions{.name = name});
    if (made != nullptr)
        made->SetLocalPosition(engine::Vector3{});
    return made;
}

void PopUpControl::Create()
{
    if (engine::SceneObject* content = contentParent.Get())
    {
        CreateTitle(content);
    }
    if (engine::SceneObject* buttons = buttonParent.Get())
        CreateButtons(buttons);
    if (engine::SceneObject* content = contentParent.Get())
        CreateSubstances(content);
}

void PopUpControl::CreateTitle(engine::SceneObject* parent)
{
    if (_content.title.empty() || IsBattleScene() || _content.titleType == PopupTitleType::NOTITLE)
        return;
    engine::SceneObject* line = Part("PopupSubstance", parent, "firstTitle");
    engine::ui::UILabel* label = line != nullptr ? LabelOf(line) : nullptr;
    if (label == nullptr)
        return;
    label->SetWidth(kContentWidth);
    label->SetFontSize(kTitleFontSize);
    label->SetText(engine::Format("[{0}]{1}[-]", PopupTitleTypeExtension::GetFontColor(_content.titleType),
                                  _content.title));
}

void PopUpControl::CreateButtons(engine::SceneObject* parent)
{
    struct Button
    {
        std::string key;
        bool negative;
    };
    std::vector<Button> buttons{{_content.confirm, false}};
    if (engine::Enum<ButtonCountType>::ToUnderlying(_content.buttonCount) > 1)
        buttons.push_back({_content.cancel, true});

    // Only the lobby's buttons click; the other scenes' buttons are silent.
    const QeE_SOUND_FX_TYPE click =
        IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene) ? QeE_SOUND_FX_TYPE::UI_BTN : QeE_SOUND_FX_TYPE::NONE;
    const int count = static_cast<int>(buttons.size());
    engine::Ref<PopUpControl> self(this);
    _returnButton = nullptr;
    for (int index = count - 1; index >= 0; --index)
    {
        engine::SceneObject* made =
            Part("PopupButton", parent, engine::Format("Button_{0}", index - count + 1));
        if (made == nullptr)
            continue;
        if (engine::ui::UILabel* label = LabelOf(made, "Button_Label"))
            label->SetText(LocalizationDB::Dynamic(buttons[static_cast<size_t>(index)].key));
        QeUIButton* button = QeUIButton::AddComponent(made, "");
        if (button == nullptr)
            continue;
        const size_t slot = static_cast<size_t>(index);
        if (slot >= _content.callbacks.size())
        {
            button->SetButtonUI(nullptr, nullptr, click);
            continue;
        }
        if (slot == 0)
            _returnButton = engine::Ref<QeUIButton>(button);
        // The closing step comes first, so the callback may show the next popup.
        const bool closes = !isException;
        Callback callback = _content.callbacks[slot];
        button->SetButtonUI(
            [self, closes, callback]
            {
                PopUpControl* popup = self.Get();
                if (closes && popup != nullptr)
                    popup->ClosePopUp();
                if (callback)
                    callback();
            },
            nullptr, click);
    }
}

void PopUpControl::CreateSubstances(engine::SceneObject* parent)
{
    engine::SceneObject* line = Part("PopupSubstance", parent, "Substance_0");
    engine::ui::UILabel* label = line != nullptr ? LabelOf(line) : nullptr;
    if (label == nullptr)
        return;
    label->SetFontSize(kBodyFontSize);
    label->SetOverflow(engine::ui::Overflow::ResizeHeight);
    label->SetWidth(kContentWidth);
    label->SetText(IsBattleScene() ? engine::Format("[B9B1A3FF]{0}[-]", _content.message) : _content.message);
}
