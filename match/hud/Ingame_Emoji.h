#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
class PropertyReader;
class SceneObject;
namespace ui
{
class UISprite;
}
} // namespace engine

// One emoji button of the picker: its kind (read from the layout as "emojiType") and the picture
// of its child "Sprite".
class EmojiProperty : public engine::Component
{
public:
    std::string type;

    // The picture becomes "{type}_{emojiName}", emojiName being the player's emoticon set.
    void Init(const std::string& emojiName);
    [[nodiscard]] engine::ui::UISprite* p_sprite() const;
    void ReadProperties(const engine::PropertyReader& read) override;

private:
    friend class Ingame_Emoji;
    engine::Subscription _click;
};

// The emoji picker of the match screen: "More" holds the emoji buttons and the close area
// "More/closeArea". At most two emoji go out per window of a little over five seconds from the
// first; further taps in the window only show the limit line. The chat and the server each keep
// their own limits as well. Found in the scene, main thread only.
class Ingame_Emoji : public SceneObjectInstance<Ingame_Emoji>
{
public:
    static constexpr int32_t kEmojiPerWindow = 2;
    static constexpr float kWindowSeconds = 5.0f;

    // Toggles the picker; the first call gives the buttons the player's emoticon set.
    void OpenSelectEmoji();
    void CloseSelectEmoji();
    [[nodiscard]] bool IsOpen() const;
    void OnClickEmoji(engine::ui::UISprite* sprite);

    [[nodiscard]] const std::vector<engine::Ref<EmojiProperty>>& p_emojis() const { return emojis; }
    [[nodiscard]] int32_t p_emojiStack() const { return emojiStack; }
    [[nodiscard]] bool p_timerIsEnabled() const { return timerIsEnabled; }

protected:
    void _Awake() override;
    void _OnDestroy() override;

private:
    engine::Routine Window();

    engine::Ref<engine::SceneObject> selectEmojiPanel;
    std::vector<engine::Ref<EmojiProperty>> emojis;
    int32_t emojiStack = 0;
    bool timerIsEnabled = false;
    float timer = 0.0f;
    bool initialized = false;
    engine::Subscription _closeArea;
};
