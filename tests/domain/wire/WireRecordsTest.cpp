/*
 * Pins the JSON names of the wire records and the fallback for error text, by writing one record
 * out and reading the others in.
 */
#include <gtest/gtest.h>

#include "domain/wire/AppEnv.h"
#include "domain/wire/AuthResponse.h"
#include "domain/wire/ErrorResponse.h"
#include "foundation/json/Json.h"

namespace Zentor::Tidereach {
namespace WireRecordsTestFile {

TEST(WireRecordsTest, RecordsTravelUnderTheirDeclaredNamesAndUnsetMembersStayOut) {
    AppEnv environment;
    environment.BuildId = "1042";
    environment.DistChannel = "GooglePlay";
    environment.OsVersion = "Pixel 7";
    environment.UtcOffsetInSeconds = 3600;
    // The whole text is compared, so a renamed, reordered or extra member fails here, including an
    // unset one written as null.
    EXPECT_EQ(Commons::Json::Serialize(environment),
              R"({"BuildId":"1042","DistChannel":"GooglePlay","OsVersion":"Pixel 7","UtcOffsetInSeconds":3600})");

    auto auth = Commons::Json::Deserialize<AuthResponse>(R"({"Bearer":"abc","LanternRefreshToken":"r1"})");
    EXPECT_EQ(auth.Bearer, "abc");
    EXPECT_EQ(auth.LanternRefreshToken, "r1");
}

TEST(WireRecordsTest, AnErrorBodyGivesItsMessageOrElseItsStatus) {
    auto withMessage = Commons::Json::Deserialize<ErrorResponse>(
        R"({"StatusCode":400,"Status":"Bad Request","Exception":"ArgumentException","Message":"Bad level","Parameter":"level"})");
    EXPECT_EQ(withMessage.StatusCode, 400);
    EXPECT_EQ(withMessage.Parameter, "level");
    EXPECT_EQ(withMessage.GetMessage(), "Bad level");

    // With no Message in the body, GetMessage falls back to Status, and the absent Exception reads
    // as an empty optional rather than an empty string.
    auto statusOnly = Commons::Json::Deserialize<ErrorResponse>(R"({"StatusCode":403,"Status":"Forbidden"})");
    EXPECT_FALSE(statusOnly.Exception.has_value());
    EXPECT_EQ(statusOnly.GetMessage(), "Forbidden");
}

}  // namespace WireRecordsTestFile
}  // namespace Zentor::Tidereach
