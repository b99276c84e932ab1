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

} // namespace
