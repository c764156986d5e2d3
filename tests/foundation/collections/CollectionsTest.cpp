/*
 * Checks a container that holds at most one value per C++ type, together with free helper
 * functions for sequences. The dictionary tests are running scenarios on a local bag, so a later
 * expectation, such as the count, depends on the calls before it. The helper tests use small local
 * vectors and mostly pin down the edges: empty input, an index out of range, sequences of unequal
 * length and null pointers.
 */
#include "foundation/collections/CollectionExtensions.h"
#include "foundation/collections/TypeDictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace Zentor::Commons {
namespace {

struct Action {
    // A virtual member makes the type polymorphic, so the real type of a DelayedAction can be
    // found through an Action pointer.
    virtual ~Action() = default;
    int Id = 0;
};

struct DelayedAction : Action {};

TEST(TypeDictionary, OneValuePerType) {
    TypeDictionary bag;
    bag.Add(std::vector<int>{1, 2});
    ASSERT_NE(bag.Get<std::vector<int>>(), nullptr);
    EXPECT_EQ(*bag.Get<std::vector<int>>(), (std::vector<int>{1, 2}));
    // Add refuses a type that is already held and leaves the old value in place: the bag still
    // contains {1, 2} afterwards.
    EXPECT_THROW(bag.Add(std::vector<int>{3}), ArgumentException);
    EXPECT_TRUE(bag.Contains<std::vector<int>>());
    // With an argument, Contains compares the value as well as the type, so {1} is not found
    // although a vector is held.
    EXPECT_TRUE(bag.Contains(std::vector<int>{1, 2}));
    EXPECT_FALSE(bag.Contains(std::vector<int>{1}));

    EXPECT_EQ(bag.Get<std::string>(), nullptr);
    EXPECT_THROW(bag.At<std::string>(), KeyNotFoundException);
    bag.Set(std::make_shared<std::string>("log"));
    bag.Set(std::make_shared<std::string>("replaced"));
    EXPECT_EQ(bag.At<std::string>(), "replaced");
    // The second Set replaced "log" instead of adding an entry, which leaves the vector and the
    // string.
    EXPECT_EQ(bag.Count(), 2U);
    EXPECT_EQ(bag.TypeNames().back().find("basic_string") != std::string::npos, true);

    EXPECT_TRUE(bag.Remove<std::vector<int>>());
    EXPECT_FALSE(bag.Remove<std::vector<int>>());
    bag.Clear();
    EXPECT_EQ(bag.Count(), 0U);
}

TEST(TypeDictionary, SettingADerivedValueUnderItsBaseIsRefused) {
    TypeDictionary bag;
    try {
        // The pointer converts to shared_ptr<Action> without complaint from the compiler, so the
        // refusal has to come from the object's run-time type.
        bag.Set<Action>(std::make_shared<DelayedAction>());
        FAIL() << "a DelayedAction must not be stored as an Action";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The key Zentor::Commons::(anonymous namespace)::Action is not a "
                  "Zentor::Commons::(anonymous namespace)::DelayedAction.");
    }
    EXPECT_FALSE(bag.Contains<Action>());
    EXPECT_THROW(bag.Set(std::shared_ptr<Action>()), ArgumentNullException);
    auto shared = std::make_shared<Action>();
    bag.Add(shared);
    EXPECT_EQ(bag.TryGetValue<Action>(), shared);
    // Lookup goes by the exact type: the stored Action is not offered as a DelayedAction.
    EXPECT_EQ(bag.TryGetValue<DelayedAction>(), nullptr);
}

TEST(CollectionExtensions, ElementAtOrLastAndZipTail) {
    const std::vector<int> three{1, 2, 3};
    // An index past the end falls back to the last element, but a negative index or an empty
    // sequence throws.
    EXPECT_EQ(ElementAtOrLast(three, 7), 3);
    EXPECT_EQ(ElementAtOrLast(three, 1), 2);
    EXPECT_THROW(ElementAtOrLast(std::vector<int>{}, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(ElementAtOrLast(three, -1), ArgumentOutOfRangeException);

    const std::vector<int> one{10};
    std::vector<int> sums;
    // The shorter sequence repeats its last element: 1+10, 2+10, 3+10.
    for (int sum : ZipTail(three, one, [](int a, int b) { return a + b; })) {
        sums.push_back(sum);
    }
    EXPECT_EQ(sums, (std::vector<int>{11, 12, 13}));

    const std::vector<int> empty;
    auto failing = ZipTail(empty, one, [](int a, int b) { return a + b; });  // nothing is read yet
    // An empty side has no last element to repeat, so this fails once reading starts; two empty
    // sides simply end at once.
    EXPECT_THROW(*failing.begin(), ArgumentOutOfRangeException);
    EXPECT_TRUE(ZipTail(empty, empty, [](int a, int b) { return a + b; }).begin() == std::default_sentinel);
}

TEST(CollectionExtensions, SequenceHelpers) {
    const std::vector<int> values{4, 5, 6};
    EXPECT_EQ(IndexOf(values, 5), 1);
    EXPECT_EQ(IndexOf(values, 9), -1);
    EXPECT_TRUE(SequenceEqual(values, {4, 5, 6}));
    EXPECT_FALSE(SequenceEqual(values, {4, 5}));
    EXPECT_EQ(JoinToString(values, ", "), "4, 5, 6");
    std::vector<int> reversed;
    for (int value : Reverse(values)) {
        reversed.push_back(value);
    }
    EXPECT_EQ(reversed, (std::vector<int>{6, 5, 4}));

    std::shared_ptr<std::vector<int>> missing;
    EXPECT_TRUE(IsNullOrEmpty(missing));
    // A null pointer is replaced by a new empty container that can be filled.
    auto usable = NotNull(missing);
    usable->push_back(1);
    EXPECT_FALSE(IsNullOrEmpty(usable));
    EXPECT_TRUE(NotNull(std::shared_ptr<std::map<int, int>>())->empty());
    EXPECT_TRUE(IsEmpty(std::vector<int>{}));
}

}  // namespace
}  // namespace Zentor::Commons
