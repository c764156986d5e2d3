/*
 * Checks that a module may override just the steps it needs. A plain ModuleBase and a module that
 * only registers a service run through Initialize, then Start, by way of IModule.
 */
#include "foundation/modules/ModuleBase.h"

#include "foundation/modules/ServiceLocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Zentor::Commons {
namespace ModuleBaseTest {

struct Inventory {
    int Slots = 0;
};

// A module that only registers, as most do.
class InventoryModule : public ModuleBase {
public:
    void Initialize() override { ServiceLocator<Inventory>::SetService(std::make_shared<Inventory>(Inventory{12})); }
};

TEST(ModuleBaseTest, UnchangedStepsDoNothingAndStartIsAlreadyComplete) {
    std::vector<std::unique_ptr<IModule>> modules;
    modules.push_back(std::make_unique<ModuleBase>());
    modules.push_back(std::make_unique<InventoryModule>());
    // Every module is initialized before the first one starts, so services are registered by the
    // time any Start runs.
    for (auto& module : modules) {
        module->Initialize();
    }
    for (auto& module : modules) {
        Task<> started = module->Start();
        EXPECT_TRUE(started.IsCompleted());
        EXPECT_TRUE(started.IsSucceeded());
    }
    EXPECT_EQ(ServiceLocator<Inventory>::Service().Slots, 12);
    // The slot is static and outlives the test, so it is emptied for whatever runs next.
    ServiceLocator<Inventory>::SetService(nullptr);
}

}  // namespace ModuleBaseTest
}  // namespace Zentor::Commons
