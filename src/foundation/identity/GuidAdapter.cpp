#include "foundation/identity/GuidAdapter.h"

#include "foundation/hashing/Hex.h"

namespace Zentor::Commons {
namespace GuidAdapterState {

std::shared_ptr<GuidAdapter>& ThreadAdapter() {
    thread_local std::shared_ptr<GuidAdapter> adapter;
    return adapter;
}

}  // namespace GuidAdapterState

Guid GuidAdapter::GenerateNew() {
    Guid::Bytes bytes{};
    SecureRandomBytes(bytes);
    // Version 4 in the high nibble of the third field (stored little-endian, so byte 7), variant 10xx in byte 8.
    bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

GuidAdapter& GuidAdapter::Current() {
    auto& adapter = GuidAdapterState::ThreadAdapter();
    if (!adapter) {
        adapter = std::make_shared<GuidAdapter>();
    }
    return *adapter;
}

void GuidAdapter::SetCurrent(std::shared_ptr<GuidAdapter> adapter) {
    GuidAdapterState::ThreadAdapter() = adapter ? std::move(adapter) : std::make_shared<GuidAdapter>();
}

}  // namespace Zentor::Commons
