// libFuzzer entry: arbitrary action logs, as bytes and as JSON.
#include "fuzz/BattleFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zentor::Tidereach::Fuzzing::FuzzActionLog(data, size);
    return 0;
}
