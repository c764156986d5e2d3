/*
 * Checks the one-service-per-type slots of ServiceLocator: reading an empty slot, replacing,
 * clearing, and filling two slots with one object. The slots are static and shared by the tests in
 * this program, so tests clear what they stored.
 */
#include "foundation/modules/ServiceLocator.h"

#include <gtest/gtest.h>

namespace Zentor::Commons {
namespace ServiceLocatorTest {

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual int Answer() const = 0;
};

class Greeter : public IGreeter {
public:
    explicit Greeter(int answer) : _answer(answer) {}
    int Answer() const override { return _answer; }

private:
    int _answer;
};

// No test here stores a service of this type, so its slot is empty in whatever order the tests
// run.
class Unregistered {};

TEST(ServiceLocatorTest, EmptySlotGivesNullAndAClearError) {
    EXPECT_EQ(ServiceLocator<Unregistered>::TryService(), nullptr);
    EXPECT_THROW(ServiceLocator<Unregistered>::Service(), InvalidOperationException);
}

TEST(ServiceLocatorTest, KeepsOnlyTheLastStoredServiceAndNullClears) {
    ServiceLocator<Greeter>::SetService(std::make_shared<Greeter>(1));
    ServiceLocator<Greeter>::SetService(std::make_shared<Greeter>(2));
    EXPECT_EQ(ServiceLocator<Greeter>::Service().Answer(), 2);

    ServiceLocator<Greeter>::SetService(nullptr);
    EXPECT_EQ(ServiceLocator<Greeter>::TryService(), nullptr);
}

TEST(ServiceLocatorTest, InterfaceAndClassAreSeparateSlots) {
    ServiceLocator<Greeter>::SetService(nullptr);
    // The slot is chosen by the type named in the template argument, not by the object's class, so
    // the Greeter slot stays empty.
    ServiceLocator<IGreeter>::SetService(std::make_shared<Greeter>(3));
    EXPECT_EQ(ServiceLocator<IGreeter>::Service().Answer(), 3);
    EXPECT_EQ(ServiceLocator<Greeter>::TryService(), nullptr);

    auto both = RegisterService<Greeter, IGreeter>(std::make_shared<Greeter>(4));
    // Comparing addresses proves that both slots refer to one object and not to equal copies.
    EXPECT_EQ(&ServiceLocator<IGreeter>::Service(), both.get());
    EXPECT_EQ(&ServiceLocator<Greeter>::Service(), both.get());

    ServiceLocator<Greeter>::SetService(nullptr);
    ServiceLocator<IGreeter>::SetService(nullptr);
}

}  // namespace ServiceLocatorTest
}  // namespace Zentor::Commons
