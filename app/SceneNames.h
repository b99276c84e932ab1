#pragma once

#include <optional>
#include <string_view>

// The scene of a short name ("start", "lobby", "ingame", "observer", "story", "ilvenne",
// "prologue") or of its full name ("LobbyScene"), letters compared without case. The command
// line's --until and the front end's "until SCENE" read scene names through it.
[[nodiscard]] std::optional<int> SceneByName(std::string_view name);
