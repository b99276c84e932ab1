/*
 * Runs the emoji picker and limits how many emojis can be sent within a time window. _Awake
 * gathers the emojis and wires their buttons; the first OpenSelectEmoji gives each its picture,
 * and the sprite's name later doubles as the message sent. OnClickEmoji counts taps in emojiStack,
 * and the Window routine clears that count when the time is up.
 */
#include "match/hud/Ingame_Emoji.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/ChattingManager.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/FieldCharacter.h"
#include "model/state/QePlayerInfo.h"

namespace
{
constexpr const char* kPicker = "More";
constexpr const char* kCloseArea = "More/closeArea";
constexpr const char* kCallEmoji = "Comeon";

// Falls back to "default" when there is no match, no field character or no emoticon chosen.
std::string EmoticonSet()
{
    if (Ingame::inst != nullptr)
    {
        const PlayerContext& player = Ingame::inst->player();
        if (player.fieldCharacter && !player.fieldCharacter->activeEmoticon.empty())
            return player.fieldCharacter->activeEmoticon;
    }
    return "default";
}
} // namespace

// ---- EmojiProperty ----

void EmojiProperty::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    // "type" names the component kind in a layout, so the kind of emoji reads as "emojiType".
    read.String("emojiType", type);
}

// Looked up on each call instead of cached, so the result is null whenever the owner, the child or
// its component is absent.
engine::ui::UISprite* EmojiProperty::p_sprite() const
{
    engine::SceneObject* child = Owner() != nullptr ? Owner()->Find("Sprite") : nullptr;
    return child != nullptr ? child->GetComponent<engine::ui::UISprite>() : nullptr;
}

void EmojiProperty::Init(const std::string& emojiName)
{
    // A type of "Comeon" with the set "default" gives "Comeon_default". OnClickEmoji searches for
    // the type inside this name, so the two must keep agreeing.
    if (engine::ui::UISprite* picture = p_sprite())
        picture->SetSpriteName(engine::Format("{0}_{1}", type, emojiName));
}

// ---- Ingame_Emoji ----

void Ingame_Emoji::_Awake()
{
    engine::SceneObject* root = Owner();
    selectEmojiPanel = engine::Ref<engine::SceneObject>(root->Find(kPicker));
    if (!selectEmojiPanel)
        QeLogger::LogWarning(std::string("[Ingame_Emoji] no picker '") + kPicker + "'");
    emojis.clear();
    for (EmojiProperty* property : root->GetComponentsInChildren<EmojiProperty>(true))
    {
        // Added before the button test: an emoji without a button still gets its picture, but
        // cannot be tapped.
        emojis.emplace_back(property);
        engine::ui::UIButton* button = property->Owner()->GetComponent<engine::ui::UIButton>();
        if (button == nullptr)
        {
            QeLogger::LogWarning("[Ingame_Emoji] the emoji '" + property->Owner()->Name() + "' has no button");
            continue;
        }
        // Earlier handlers are dropped, as a second one on the same button would count one tap
        // twice.
        button->onClick.Clear();
        engine::Ref<EmojiProperty> weak(property);
        property->_click = button->onClick.Add([this, weak] {
            if (EmojiProperty* tapped = weak.Get())
                OnClickEmoji(tapped->p_sprite());
        });
    }
    if (engine::SceneObject* area = root->Find(kCloseArea))
    {
        if (engine::ui::UIButton* button = area->GetComponent<engine::ui::UIButton>())
        {
            button->onClick.Clear();
            // OpenSelectEmoji works as a toggle, so a tap on the area around an open picker closes
            // it.
            _closeArea = button->onClick.Add([this] { OpenSelectEmoji(); });
        }
    }
    else
        QeLogger::LogWarning(std::string("[Ingame_Emoji] no close area '") + kCloseArea + "'");
}

void Ingame_Emoji::_OnDestroy()
{
    // The click handlers hold a plain pointer to this panel, so the handles kept from Add are let
    // go along with it.
    _closeArea = {};
    for (const auto& emoji : emojis)
        if (EmojiProperty* property = emoji.Get())
            property->_click = {};
}

bool Ingame_Emoji::IsOpen() const
{
    const engine::SceneObject* picker = selectEmojiPanel.Get();
    return picker != nullptr && picker->ActiveSelf();
}

void Ingame_Emoji::OpenSelectEmoji()
{
    // The emoticon set is read at the first call alone; a set chosen afterwards does not change
    // the pictures.
    if (!initialized)
    {
        initialized = true;
        const std::string set = EmoticonSet();
        for (const auto& emoji : emojis)
            if (EmojiProperty* property = emoji.Get())
                property->Init(set);
    }
    engine::SceneObject* picker = selectEmojiPanel.Get();
    if (picker == nullptr)
        return;
    if (IsOpen())
    {
        CloseSelectEmoji();
        return;
    }
    QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::NONE;
    // The last close may have left the picker fully transparent, so its alpha goes back to 1. The
    // fade is also switched off, because CloseSelectEmoji takes an enabled fade for a close in
    // progress and returns.
    if (engine::TweenAlpha* fade = picker->GetComponent<engine::TweenAlpha>())
    {
        fade->SetEnabled(false);
        fade->SetValue(1.0f);
    }
    picker->SetActive(true);
}

void Ingame_Emoji::CloseSelectEmoji()
{
    engine::SceneObject* picker = selectEmojiPanel.Get();
    if (picker == nullptr)
        return;
    engine::TweenAlpha* fade = picker->GetComponent<engine::TweenAlpha>();
    if (fade == nullptr)
    {
        picker->SetActive(false);
        return;
    }
    // The picker stays active until the fade ends, so IsOpen is still true meanwhile; a second
    // close must not restart the fade.
    if (fade->Enabled())
        return;
    engine::Ref<engine::SceneObject> weak(picker);
    fade->SetFrom(1.0f);
    fade->SetTo(0.0f);
    // Hiding waits for the end of the fade, and the weak reference covers a picker destroyed
    // before then.
    fade->SetOnFinished({engine::TweenFinish::Call([weak] {
        if (engine::SceneObject* shown = weak.Get())
            shown->SetActive(false);
    })});
    fade->ResetToBeginning();
    fade->PlayForward();
}

void Ingame_Emoji::OnClickEmoji(engine::ui::UISprite* sprite)
{
    // Refused taps count too, but they do not lengthen the window. Tap number kEmojiPerWindow is
    // still sent; the next one gets the notice instead.
    ++emojiStack;
    if (emojiStack > kEmojiPerWindow)
    {
        if (Ingame::inst != nullptr)
            Ingame::inst->eventManager().MakeActionLog(
                AllLogType::LOG, LocalizationDB::StringFormat("메시지 숫자를 초과했습니다. 잠시 후에 시도해주세요."));
        return;
    }
    if (!timerIsEnabled)
        (void)StartRoutine(Window());
    if (sprite == nullptr)
        return;
    const std::string& name = sprite->SpriteName();
    int32_t area = 0;
    // Just the call emoji carries the player's current field; others, or a call without a match,
    // send area 0.
    if (name.find(kCallEmoji) != std::string::npos && Ingame::inst != nullptr)
        area = Ingame::inst->player().currentFieldType;
    if (ChattingManager* chat = ChattingManager::Instance())
        chat->SendEmojiMessage(name, area);
}

engine::Routine Ingame_Emoji::Window()
{
    timerIsEnabled = true;
    if (emojiStack > 1)
        timer = 0.0f;
    while (true)
    {
        co_await engine::WaitForEndOfFrame{};
        // Tested before this frame's time is added, so the frame that carries the timer past the
        // limit is followed by one more before the reset. Count, timer and flag are cleared
        // together, which lets the next tap start a fresh window.
        if (timer > kWindowSeconds)
        {
            timer = 0.0f;
            emojiStack = 0;
            timerIsEnabled = false;
            co_return;
        }
        timer += static_cast<float>(engine::Time::DeltaTime());
    }
}
