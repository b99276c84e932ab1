#include "net/http/HttpLogMask.h"

#include <gtest/gtest.h>

namespace
{
using Morwick::Http::HttpLogMask;
using Morwick::Http::HttpSensitiveData;

TEST(HttpLogMask, MasksSecretKeysAndSegments)
{
    const HttpSensitiveData sensitive{{"tok/en 1", "A1B2"}, {"password"}};
    struct Case
    {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {R"({"snk":"abc","n":1})", R"({"snk":"***","n":1})"},
        {R"({"sessionKey" : "a\"b", "encryptedUserNum": 12345})",
         R"({"sessionKey" : "***", "encryptedUserNum": ***})"},
        {R"({"rst":"{\"snk\":\"inner\"}"})", R"({"rst":"{\"snk\":\"***\"}"})"},
        {"http://h/api/login?snk=abc&x=1", "http://h/api/login?snk=***&x=1"},
        {"password=hunter2&user=me", "password=***&user=me"},
        {R"({"password":"p"})", R"({"password":"***"})"},
        {"http://h/users/A1B2/token", "http://h/users/***/token"},
        {"http://h/users/tok%2Fen%201/x", "http://h/users/***/x"},
        {"http://h/users/A1B2C/x", "http://h/users/A1B2C/x"}, // not a whole token
        {"snkx=1 mysnk=2", "snkx=1 mysnk=2"},
        {"no secrets here", "no secrets here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpLogMask::Apply(c.in, sensitive), c.out) << c.in;
}

// The forms a secret takes in answers, queries and log lines besides plain "key":"value".
TEST(HttpLogMask, MasksEveryFormOfASecretKey)
{
    const HttpSensitiveData sensitive{{}, {"password"}};
    struct Case
    {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        // Quoted values after "=".
        {R"(login snk="V-1" ok)", R"(login snk="***" ok)"},
        {"snk='V-1'&n=2", "snk='***'&n=2"},
        {"sessionKey = V-1, n=2", "sessionKey = ***, n=2"},
        // Single-quoted JSON.
        {"{'snk': 'V-1', 'n': 1}", "{'snk': '***', 'n': 1}"},
        {"{'encryptedUserNum':42}", "{'encryptedUserNum':***}"},
        // Escaped keys.
        {R"({"\u0073nk":"V-1"})", R"({"\u0073nk":"***"})"},
        {R"({"session\u004Bey":"V-1"})", R"({"session\u004Bey":"***"})"},
        {R"({"rst":"{\"\\u0073nk\":\"V-1\"}"})", R"({"rst":"{\"\\u0073nk\":\"***\"}"})"},
        // Other casings of the keys, the request's own keys included.
        {R"({"SNK":"V-1","SessionKey":"V-2","SESSIONKEY":3})",
         R"({"SNK":"***","SessionKey":"***","SESSIONKEY":***})"},
        {"PASSWORD=V-1&Snk=V-2", "PASSWORD=***&Snk=***"},
        // JSON two levels deep inside JSON strings.
        {R"("{\"a\":\"{\\\"snk\\\":\\\"V-1\\\"}\"}")", R"("{\"a\":\"{\\\"snk\\\":\\\"***\\\"}\"}")"},
        // A value with escaped quotes and backslashes ends at its real closing quote.
        {R"({"snk":"V\"1\\","n":"visible"})", R"({"snk":"***","n":"visible"})"},
        // A truncated answer or one with a control byte: the value is masked to its end.
        {R"({"cod":200,"rst":{"snk":"V-1-trunc)", R"({"cod":200,"rst":{"snk":"***)"},
        {"{\"sessionKey\":\"V-1\x01V-2\"}", R"({"sessionKey":"***"})"},
        // Keys that are not the secret ones, or only look like them, stay.
        {R"({"snkx":"a","note":"snk","x.snk":"b"})", R"({"snkx":"a","note":"snk","x.snk":"b"})"},
        {"it's a sessionKey: no '=' here", "it's a sessionKey: no '=' here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpLogMask::Apply(c.in, sensitive), c.out) << c.in;
}

} // namespace
