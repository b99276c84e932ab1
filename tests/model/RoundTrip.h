#pragma once

#include "engine/json/Record.h"

#include <gtest/gtest.h>
#include <string>

// Reads a sample that carries every key of a record and writes it back: the text must come out
// unchanged (numbers compared by value, so 80 and 80.0 agree), so each key is read into its field
// and written from it under the same name.
template <typename T> void ExpectRoundTrip(const std::string& sample)
{
    auto parsed = engine::json::Parse(sample);
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    auto record = engine::json::Read<T>(parsed.Value());
    ASSERT_TRUE(record) << record.ErrorMessage();
    const engine::json::Value written = engine::json::Write(record.Value());
    EXPECT_TRUE(written == parsed.Value())
        << "wrote " << engine::json::Dump(written) << "\nread  " << engine::json::Dump(parsed.Value());
}
