#pragma once

namespace engine::ui
{
class UISprite;
}
namespace Varnholt::Model
{
struct MatchingUser;
}

// A room member's league marks: the icon of the league that holds the member's points (of league
// NONE while the member still plays placement matches), and its tier mark, which is hidden with
// an empty sprite during placement. Either sprite may be null.
void ShowMatchingUserLeague(engine::ui::UISprite* icon, engine::ui::UISprite* tierMark,
                            const Varnholt::Model::MatchingUser& user);
