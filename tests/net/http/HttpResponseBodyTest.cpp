/*
 * Checks how a response body takes in bytes and gives them back as text, JSON, a digest or a file.
 * The usual path is a DownloadTo call to pick the destination, Put to write bytes, and
 * SetCompleted to end the body, after which the readers are asked for their results. All bodies of
 * one case report to the progress object held by the fixture.
 */
#include "net/http/HttpResponseBody.h"

#include "engine/crypto/Digest.h"
#include "engine/json/Json.h"
#include "engine/platform/Files.h"
#include "net/http/HttpResponseJson.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{
using Morwick::Http::HttpResponseBody;
using Morwick::Http::HttpResponseProgress;

// Read from the short keys "n" and "s". The date passes through the TextDate converter, so the
// record tests conversion as well as plain field reading.
struct Dated
{
    std::string name;
    std::optional<engine::json::Instant> since;
};
VH_JSON_RECORD(Dated, (name, "n"), (since, "s", engine::json::TextDate{}))

class ResponseBody : public engine::EngineFixture
{
protected:
    std::shared_ptr<HttpResponseProgress> progress = std::make_shared<HttpResponseProgress>();

    static void Put(HttpResponseBody& body, std::string_view text)
    {
        body.Write(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int64_t>(text.size()));
    }
};

TEST_F(ResponseBody, EmptyAndUnfinishedBodies)
{
    HttpResponseBody body(progress, false);
    body.DownloadToMemory(std::string("application/json"), -1);
    EXPECT_FALSE(body.ResponseText().Value().has_value());
    EXPECT_FALSE(body.ResponseJsonValue().Value().has_value());
    body.SetCompleted("given");
    // Completing without a single write turns the text from absent into an empty string, while the
    // JSON stays absent. A caller can so tell an unfinished body from an empty one by its text,
    // but not by its JSON.
    EXPECT_EQ(body.ResponseText().Value(), std::optional<std::string>(""));
    EXPECT_FALSE(body.ResponseJsonValue().Value().has_value());
    EXPECT_EQ(body.ResponseHash(), "given");
    EXPECT_EQ(body.ResponseTexture("x").Value(), nullptr);
}

TEST_F(ResponseBody, JsonNeedsTheExactContentType)
{
    // A charset parameter after the type is accepted, but the type itself is compared with its
    // case, so "Application/JSON" is not parsed even though the body is valid JSON.
    for (const auto& [type, parsed] : std::vector<std::pair<std::optional<std::string>, bool>>{
             {"application/json; charset=utf-8", true}, {"Application/JSON", false}, {std::nullopt, false}})
    {
        HttpResponseBody body(progress, false);
        body.DownloadToMemory(type, -1);
        Put(body, R"({"a":1})");
        body.SetCompleted("");
        EXPECT_EQ(body.ResponseJsonValue().Value().has_value(), parsed) << type.value_or("(none)");
    }
}

// Whether the text was asked for first must not change how the JSON reads.
TEST_F(ResponseBody, JsonReadsTheSameWhateverWasAskedFirst)
{
    const std::string json = "{\"n\":\"x\",\"s\":\"5 March, 2024\"}";
    std::optional<engine::json::Instant> results[2];
    for (int textFirst = 0; textFirst < 2; ++textFirst)
    {
        HttpResponseBody body(progress, false);
        body.DownloadToMemory(std::string("application/json"), -1);
        Put(body, json);
        body.SetCompleted("");
        // The first pass reads the JSON straight away and the second reads the text before it.
        // Each pass needs a new body, since an earlier read could otherwise influence the later
        // one.
        if (textFirst)
        {
            ASSERT_EQ(body.ResponseText().Value(), json);
        }
        engine::Result<std::optional<Dated>> read = body.ResponseJson<Dated>();
        ASSERT_TRUE(read.HasValue()) << read.ErrorMessage();
        ASSERT_TRUE(read.Value().has_value());
        EXPECT_EQ(read.Value()->name, "x");
        results[textFirst] = read.Value()->since;
    }
    // Two empty optionals compare equal, so without this check a date that failed to parse in both
    // passes would look like agreement.
    ASSERT_TRUE(results[0].has_value());
    EXPECT_EQ(results[0], results[1]);

    // A value of another shape is an error, not a crash.
    HttpResponseBody body(progress, false);
    body.DownloadToMemory(std::string("application/json"), -1);
    Put(body, "[1,2]");
    body.SetCompleted("");
    EXPECT_TRUE(body.ResponseJson<Dated>().IsError());
    EXPECT_TRUE(body.ResponseJson<engine::json::Value>().HasValue());
}

TEST_F(ResponseBody, DigestAndProgressCounts)
{
    // With true the body computes its own digest and the text given to SetCompleted is not used;
    // with false, as in the first case, that text is the hash.
    HttpResponseBody body(progress, true);
    body.DownloadToMemory(std::nullopt, 10);
    Put(body, "hello ");
    Put(body, "world");
    body.Write(nullptr, 0);
    body.SetCompleted("ignored");
    EXPECT_EQ(body.ResponseHash(), engine::crypto::Md5Hex("hello world"));
    // "hello " is 6 bytes and "world" is 5, which makes 11 although 10 were announced: the
    // expected length does not cap the body. The null write of length zero adds nothing.
    EXPECT_EQ(progress->TotalWrite(), 11);
    EXPECT_EQ(body.GetBytes().Value()->size(), 11u);

    HttpResponseBody tooLarge(progress, false);
    try
    {
        // 1 << 31 is 2147483648, one more than a signed 32-bit integer can hold. The shift is done
        // in 64 bits so that the value does not overflow before the call.
        tooLarge.DownloadToMemory(std::nullopt, int64_t{1} << 31);
        FAIL() << "no error";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "Too large expectedContentLength : 2147483648");
    }
}

TEST_F(ResponseBody, FileBodiesReplaceTheTargetWhenComplete)
{
    vh_test::TempFolder folder;
    const std::string target = folder / "pic.png";
    const std::string temp = folder / "http-file-cache/pic.png.7";
    // The blocks below share this target and build on each other: the first replaces "old", and
    // the second expects to find the first one's content still there.
    ASSERT_TRUE(engine::Files::Write(target, "old").HasValue());

    {
        HttpResponseBody body(progress, false);
        body.DownloadToFile(target, temp, std::string("image/png"), true);
        EXPECT_TRUE(engine::Files::Exists(temp));
        Put(body, "new content");
        body.SetCompleted("");
        EXPECT_FALSE(engine::Files::Exists(temp));
        EXPECT_EQ(engine::Files::Read(target).Value(), "new content");
        // The text is still readable after the temporary file has gone, so the reader has to
        // follow the body to its final place.
        EXPECT_EQ(body.ResponseText().Value(), "new content");
        EXPECT_TRUE(logs->Contains("[HttpResponseBody] FileMove"));
    }
    {
        // An unfinished download leaves the target as it was and its temporary file goes.
        HttpResponseBody body(progress, false);
        body.DownloadToFile(target, temp, std::nullopt, true);
        Put(body, "half");
        body.Dispose();
        EXPECT_FALSE(engine::Files::Exists(temp));
        EXPECT_EQ(engine::Files::Read(target).Value(), "new content");
    }
    {
        // Without a sink the transport writes the temporary file; it must be there.
        HttpResponseBody body(progress, false);
        body.DownloadToFile(target, temp, std::nullopt, false);
        try
        {
            // The earlier blocks have removed the temporary file and this body creates none, so
            // completion has nothing to move and throws.
            body.SetCompleted("");
            FAIL() << "no error";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Temp file not found!");
        }
    }
}

} // namespace
