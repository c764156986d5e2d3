#include "engine/audio/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Zentor::Engine {

namespace WaveFileDetail {

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int index = 0; index < bytes; ++index) {
        out.push_back(static_cast<char>((value >> (8 * index)) & 0xFFU));
    }
}

}  // namespace WaveFileDetail

std::string EncodeWave(std::span<const float> samples, int sampleRate) {
    using WaveFileDetail::PutLittleEndian;
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (float sample : samples) {
        float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

}  // namespace Zentor::Engine
