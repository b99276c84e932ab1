#pragma once

#include "data/GameDB.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>

class GameDBLoader;

// One table load of GameDBLoader: the server table's key and how to queue its job.
struct GameDBJob
{
    // Empty for a job that reads no server table (the scenario job builds from built-in assets).
    std::string_view key;
    std::function<void(GameDBLoader&)> queue;
};

// TableJob (GameDBLoader.h) makes the job of a server table and its holder field.

// The loads of one start-up, in the order they are queued. Each table that loads from the server
// has its entry at its place in this list.
std::span<const GameDBJob> GameDBJobs();
