/*
 * Fills a nickname and level badge through widget paths that come with the layout. ReadProperties
 * stores the paths, Bind turns them into widget references, and UpdateProfile binds again before
 * it writes, so it does not depend on Awake having found everything. Empty references are passed
 * over, which lets a badge work with only some of its widgets.
 */
#include "lobby/social/profile/ProfileButton.h"

#include "data/tables/ResearchLevelDB.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

void ProfileButton::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("nickNameLabel", _nickNamePath);
    (void)read.String("level", _levelPath);
    (void)read.String("rightLevelIcon", _rightIconPath);
    (void)read.String("leftLevelIcon", _leftIconPath);
}

void ProfileButton::Awake()
{
    Bind();
}

// Looks up a widget only when its path is set and its reference is still empty. Repeated calls
// therefore retry just the missing ones and leave widgets given through SetWidgets in place.
void ProfileButton::Bind()
{
    engine::SceneObject* root = Owner();
    if (!_nickNamePath.empty() && !nickNameLabel)
        nickNameLabel = engine::ComponentAt<engine::ui::UILabel>(root, _nickNamePath);
    if (!_levelPath.empty() && !level)
        level = engine::ComponentAt<engine::ui::UILabel>(root, _levelPath);
    if (!_rightIconPath.empty() && !rightLevelIcon)
        rightLevelIcon = engine::ComponentAt<engine::ui::UISprite>(root, _rightIconPath);
    if (!_leftIconPath.empty() && !leftLevelIcon)
        leftLevelIcon = engine::ComponentAt<engine::ui::UISprite>(root, _leftIconPath);
}

void ProfileButton::SetWidgets(engine::ui::UILabel* nickName, engine::ui::UILabel* levelLabel,
                               engine::ui::UISprite* rightIcon, engine::ui::UISprite* leftIcon)
{
    nickNameLabel = engine::Ref<engine::ui::UILabel>(nickName);
    level = engine::Ref<engine::ui::UILabel>(levelLabel);
    rightLevelIcon = engine::Ref<engine::ui::UISprite>(rightIcon);
    leftLevelIcon = engine::Ref<engine::ui::UISprite>(leftIcon);
}

void ProfileButton::UpdateProfile(const std::string& nickName, int levelValue)
{
    // The layout's children may have been made after the badge woke.
    Bind();
    if (engine::ui::UILabel* label = nickNameLabel.Get())
        label->SetText(nickName);
    if (engine::ui::UILabel* label = level.Get())
        label->SetText(std::to_string(levelValue));
    // One name serves both sides, so the two icons cannot show different bands for the same level.
    const std::string icon = ResearchLevelDB::GetLevelIconName(levelValue);
    if (engine::ui::UISprite* sprite = rightLevelIcon.Get())
        sprite->SetSpriteName(icon);
    if (engine::ui::UISprite* sprite = leftLevelIcon.Get())
        sprite->SetSpriteName(icon);
}
