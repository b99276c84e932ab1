#pragma once

#include <cstdint>

namespace engine::ui
{
class UISprite;
class UITexture;
} // namespace engine::ui

// The look the two list cells of the team character pick share: the skin picture through a
// masked material cut to the team view's window, and the skin-grade frame. Main thread only.
namespace TeamRoomCellLook
{

// Gives the picture its own masked material; a picture that has one already keeps it, so a cell
// makes its material once however often it is initialised.
void MakeMaskedPicture(engine::ui::UITexture* picture);
// The skin's full picture, shown through the team view's window: the texture rectangle and the
// mask's four floats take the same window.
void ShowSkin(engine::ui::UITexture* picture, int32_t skin);
// Both grade sprites shown with the skin's grade frame when its grade (animated or still) is above
// common, else both hidden.
void ShowSkinGrade(engine::ui::UISprite* background, engine::ui::UISprite* line, int32_t skin, bool animated);

} // namespace TeamRoomCellLook
