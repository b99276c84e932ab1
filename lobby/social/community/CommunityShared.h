#pragma once

#include "engine/json/Instant.h"
#include "model/records/League.h"
#include "net/api/ApiResultContainer.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morwick::Http
{
class HttpRequest;
}
namespace engine::ui
{
class UISprite;
}
struct FriendInformation;
struct RequestInformation;

// What the community screen's three tabs share: the handling of every request they send, the
// server codes they answer and the display rules of their rows, boxes and cards. Main thread only.
namespace community
{

// One server code the community screen answers with a box: its text key, and whether the text
// takes the other player's nickname (or the searched text) as {0}.
struct AnsweredCode
{
    int32_t code = 0;
    const char* name = "";
    const char* textKey = "";
    bool formatsName = false;
};
// The codes of every community request, in code order.
[[nodiscard]] const std::vector<AnsweredCode>& CodeTable();
// The row of a code, or null for a code the screen only logs.
[[nodiscard]] const AnsweredCode* FindCode(int32_t code);
// The box text of a code of the table, formatted with `name` when the text takes one; empty for a
// code outside the table.
[[nodiscard]] std::string CodeText(int32_t code, const std::string& name = {});
// Shows the OK box of a code when it is one of `answered`; true when a box was shown.
bool ShowCodeBox(int32_t code, std::initializer_list<int32_t> answered, const std::string& name = {},
                 std::function<void()> onClosed = {});

// Whether the shared handling logs an error; one answer (a full room while a broadcast ready room
// is entered) is quiet.
enum class ErrorLog
{
    Logged,
    Quiet,
};
using ErrorHandler = std::function<ErrorLog(const RequestDelegateError&)>;

// Sends one request with the shared handling: the loading overlay (closing by itself after 10 s)
// while it runs, hidden first when it answers; an error logged as "[<where>] <message>" (unless
// the handler says it is quiet) and handed to `onError`; a success handed to `onSuccess`. Errors
// the central handling takes over reach neither. A null request only hides the overlay again.
template <class T>
void Send(std::shared_ptr<Morwick::Http::HttpRequest> request, std::string where,
          std::function<void(std::shared_ptr<T>)> onSuccess, ErrorHandler onError = {});

// The box of a failed list load (friends, received or sent requests).
void ShowListFailure();

// The stored list becomes the answer's (none leaves it empty), newest first.
void ReplaceSorted(std::vector<FriendInformation>& stored, const std::vector<FriendInformation>* answer);
void ReplaceSorted(std::vector<RequestInformation>& stored, const std::vector<RequestInformation>* answer);

// The signed-in player's user number and nickname (0 and empty before sign-in).
[[nodiscard]] int64_t OwnUserNum();

// ---- Display rules ----

// The league icon's sprite: of league NONE while the player is in placement games.
[[nodiscard]] std::string LeagueIconName(Varnholt::Model::League league, bool isBatch);
// Sets the icon and, when given, the level mark. With no league-table row for the league the icon
// and mark are hidden (the mark only when `hideIconWithoutRow` is false, as the search card keeps
// its mark); returns whether the table has a row.
bool ApplyLeague(engine::ui::UISprite* icon, engine::ui::UISprite* levelMark, Varnholt::Model::League league,
                 bool isBatch, bool hideMarkWithoutRow = true);
// Shows the title sprite with the title's texture when the title table has a row above 0, else hides it.
void ApplyTitle(engine::ui::UISprite* title, int32_t researcherTitleCode);
// "-" for a herbivore league or a player in placement games, else the points above ELEPHANT1's limit.
[[nodiscard]] std::string RankPointText(Varnholt::Model::League league, bool isBatch, int32_t rankPoint);
// "2026. 03. 04 09:05" in the device's zone; empty without a time.
[[nodiscard]] std::string LastLoginText(const std::optional<engine::json::Instant>& when);
// How long ago, as the lists say it; "just now" without a time.
[[nodiscard]] std::string ElapsedText(const std::optional<engine::json::Instant>& when);

} // namespace community
