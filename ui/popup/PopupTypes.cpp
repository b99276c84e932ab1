/*
 * Turns popup title types and button styles into colours, sprite names and sizes, and tells which
 * kind of scene is loaded. The look functions keep no state and never ask for the scene
 * themselves: the caller passes battleScene in, so one value should serve all the calls for one
 * button. The scene tests ask the scene switcher afresh on each call, so their answer can change
 * between two calls.
 */
#include "ui/popup/PopupTypes.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeSceneSwitcher.h"

namespace
{

bool IsLoaded(QeE_GAMESCENE_TYPE scene)
{
    return QeSceneSwitcher::IsLoadedScene(scene);
}

engine::Color Rgb(uint8_t r, uint8_t g, uint8_t b)
{
    // Alpha is fixed at 255, so each colour built here is fully opaque.
    return engine::Color::FromRgba32(engine::Rgba32{r, g, b, 255});
}

} // namespace

std::string PopupTitleTypeExtension::GetFontColor(PopupTitleType titleType)
{
    // NOTITLE has no case of its own and takes the white default.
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

std::string PopupButtonStyleExtention::GetSpriteName(PopupButtonStyle, bool battleScene)
{
    // The style plays no part in the sprite; outside battle, styles differ by the colours and the
    // size.
    return battleScene ? "Ingame_Main_Btn_CommonPop" : "Popup_Button";
}

PopupButtonStyleExtention::Size PopupButtonStyleExtention::GetSize(PopupButtonStyle style)
{
    switch (style)
    {
    case PopupButtonStyle::BUY_GEM_BUTTON:
    case PopupButtonStyle::BUY_GOLD_BUTTON:
        return {180, 80};
    default:
        return {180, 60};
    }
}

engine::Color PopupButtonStyleExtention::GetButtonColor(PopupButtonStyle style, bool battleScene)
{
    // Tested before the style, so BUY_GEM_BUTTON in battle gives white and not its purple (171,
    // 92, 227).
    if (battleScene)
        return engine::Color::White();
    switch (style)
    {
    case PopupButtonStyle::POSITIVE_SMALL:
    case PopupButtonStyle::NEGATIVE_SMALL:
        return Rgb(60, 163, 230);
    case PopupButtonStyle::BUY_GEM_BUTTON:
        return Rgb(171, 92, 227);
    case PopupButtonStyle::BUY_GOLD_BUTTON:
        return Rgb(247, 148, 68);
    default:
        return engine::Color::White();
    }
}

engine::Color PopupButtonStyleExtention::GetLabelEffectColor(PopupButtonStyle style, bool battleScene)
{
    if (battleScene)
        return Rgb(107, 53, 37);
    switch (style)
    {
    case PopupButtonStyle::POSITIVE_SMALL:
    case PopupButtonStyle::NEGATIVE_SMALL:
        return Rgb(105, 172, 186);
    case PopupButtonStyle::BUY_GEM_BUTTON:
        return Rgb(90, 42, 144);
    case PopupButtonStyle::BUY_GOLD_BUTTON:
        return Rgb(137, 77, 13);
    default:
        return engine::Color::White();
    }
}

engine::Color PopupButtonStyleExtention::GetLabelColor(PopupButtonStyle, bool battleScene)
{
    return battleScene ? Rgb(217, 196, 184) : engine::Color::White();
}

bool PopupButtonStyleExtention::IsPlain(PopupButtonStyle style)
{
    // Decided by exclusion: a style added later counts as plain until it is named here.
    return style != PopupButtonStyle::BUY_GEM_BUTTON && style != PopupButtonStyle::BUY_GOLD_BUTTON;
}

bool PopupScene::IsBattle()
{
    for (QeE_GAMESCENE_TYPE scene :
         {QeE_GAMESCENE_TYPE::Ingame, QeE_GAMESCENE_TYPE::Observer, QeE_GAMESCENE_TYPE::Story,
          QeE_GAMESCENE_TYPE::IlvenneStory, QeE_GAMESCENE_TYPE::PrologueTutorial})
    {
        // A listed scene counts only if the switcher classes it as a battle scene and it is
        // loaded; the load test is skipped when the first one fails.
        if (QeSceneSwitcher::IsBattleSecne(scene) && IsLoaded(scene))
            return true;
    }
    return false;
}

bool PopupScene::IsLobby()
{
    return IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene);
}

bool PopupScene::IsStart()
{
    return IsLoaded(QeE_GAMESCENE_TYPE::StartScene);
}
