/*
 * Gives the argument guards missing, empty and good values, and checks both the error raised and
 * the value handed back. A missing value is told apart from an empty one by the error's type, and
 * CaptureError brings the error out of its catch clause so that its text and ParamName can be
 * compared.
 */
#include "foundation/errors/Guards.h"
#include "foundation/identity/GuidExtensions.h"
#include "foundation/text/StringExtensions.h"

#include <gtest/gtest.h>

#include <memory>

namespace Zentor::Commons {
namespace {

// Returns a copy of the caught error, so Error must be copyable and constructible from a text. An
// error of another type passes through and fails the test.
template <class Error, class Call>
Error CaptureError(Call call) {
    try {
        call();
    } catch (const Error& error) {
        return error;
    }
    ADD_FAILURE() << "nothing was raised";
    return Error("");
}

TEST(Guards, TextGuardsCheckMissingBeforeEmpty) {
    const auto missing =
        CaptureError<ArgumentNullException>([] { VerifyNotNullOrEmpty(std::optional<std::string>(), "id"); });
    EXPECT_EQ(missing.ParamName, "id");
    // An ArgumentNullException would be caught here too, as it derives from ArgumentException, so
    // the text is compared as well as the type.
    const auto empty =
        CaptureError<ArgumentException>([] { VerifyNotNullOrEmpty(std::optional<std::string>(""), "id"); });
    EXPECT_STREQ(empty.what(), "id cannot be empty.");
    EXPECT_EQ(empty.ParamName, "id");
    EXPECT_THROW(VerifyNotNullOrEmpty(static_cast<const char*>(nullptr), "id"), ArgumentNullException);
    EXPECT_THROW(VerifyNotEmpty(std::string(), "id"), ArgumentException);

    // VerifyNotEmpty lets a missing optional through unchanged; VerifyNotNullOrEmpty is the one
    // that refuses it.
    EXPECT_EQ(VerifyNotEmpty(std::optional<std::string>(), "id"), std::nullopt);
    EXPECT_EQ(VerifyNotNullOrEmpty(std::optional<std::string>("x"), "id"), "x");
    EXPECT_EQ(VerifyNotEmpty(std::string_view("y"), "id"), "y");
}

TEST(Guards, GuidAndNullGuards) {
    const Guid id = Guid::Parse("98500190-d23c-b04f-d696-3f7d28e17f72");
    EXPECT_EQ(VerifyNotEmpty(id, "id"), id);
    const auto empty = CaptureError<ArgumentException>([] { VerifyNotEmpty(Guid::Empty, "playerId"); });
    EXPECT_STREQ(empty.what(), "playerId cannot be empty.");
    EXPECT_THROW(VerifyNotNullOrEmpty(std::optional<Guid>(), "id"), ArgumentNullException);
    EXPECT_THROW(VerifyNotNullOrEmpty(std::optional<Guid>(Guid::Empty), "id"), ArgumentException);
    EXPECT_TRUE(IsNullOrEmpty(std::optional<Guid>()));
    EXPECT_FALSE(IsNullOrEmpty(std::optional<Guid>(id)));

    auto shared = std::make_shared<int>(4);
    EXPECT_EQ(VerifyNotNull(shared, "value"), shared);
    EXPECT_EQ(CaptureError<ArgumentNullException>([] { VerifyNotNull(std::shared_ptr<int>(), "value"); }).ParamName,
              "value");
    EXPECT_THROW(VerifyNotNull(std::optional<int>(), "count"), ArgumentNullException);
}

}  // namespace
}  // namespace Zentor::Commons
