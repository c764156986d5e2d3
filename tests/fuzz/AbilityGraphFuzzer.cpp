// libFuzzer entry: arbitrary ability graphs.
#include "fuzz/BattleFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zentor::Tidereach::Fuzzing::FuzzAbilityGraph(data, size);
    return 0;
}
