// libFuzzer entry: request bodies for the development gateway.
#include "standins/gateway/GatewayFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Zentor::Tidereach::Gateway::Testing::FuzzGatewayBody(data, size);
    return 0;
}
