/*
 * Produces 32-bit and 64-bit Mersenne Twister streams, recycles the memory of the generator
 * objects and supplies random seeds. Seeding fills the state array, a draw that finds the array
 * used up regenerates it whole, and each draw tempers one word for output. Counters beside the
 * array record how much is left, and they must be set together with it. Freed generator blocks
 * wait in small per-thread stacks, one for each generator type.
 */
#include "foundation/math/MersenneTwister.h"

#include "foundation/errors/Exceptions.h"
#include "foundation/hashing/Hex.h"

namespace Zentor::Commons {

namespace TwisterDetail {

constexpr std::uint32_t MatrixA = 0x9908B0DFU;
constexpr std::uint32_t UpperMask = 0x80000000U;
constexpr std::uint32_t LowerMask = 0x7FFFFFFFU;
constexpr std::uint32_t DefaultSeed = 5489U;

// Joins the top bit of u to the low 31 bits of v. Testing v for oddness equals testing mixed,
// because the mask keeps bit 0.
constexpr std::uint32_t Twist(std::uint32_t u, std::uint32_t v) {
    std::uint32_t mixed = (u & UpperMask) | (v & LowerMask);
    return (mixed >> 1) ^ ((v & 1U) != 0 ? MatrixA : 0U);
}

constexpr std::uint64_t MatrixA64 = 0xB5026F5AA96619E9ULL;
constexpr std::uint64_t UpperMask64 = 0xFFFFFFFF80000000ULL;
constexpr std::uint64_t LowerMask64 = 0x7FFFFFFFULL;

constexpr std::uint64_t Twist64(std::uint64_t upper, std::uint64_t lower) {
    std::uint64_t mixed = (upper & UpperMask64) | (lower & LowerMask64);
    return (mixed >> 1) ^ ((mixed & 1U) != 0 ? MatrixA64 : 0U);
}

/// Generator blocks of one size freed on this thread, kept for the next generators made on it. A server plays battle
/// after battle on each worker, and a block of this size is too large for the allocator's own per-thread caches.
class SpareBlocks {
public:
    SpareBlocks() = default;
    SpareBlocks(const SpareBlocks&) = delete;
    SpareBlocks& operator=(const SpareBlocks&) = delete;
    ~SpareBlocks() {
        for (std::size_t index = 0; index < _count; ++index) {
            ::operator delete(_blocks[index]);
        }
        // Must be set here, so that generators freed later on this thread bypass the destroyed
        // stack.
        Gone = true;
    }

    /// Null once the thread's spares are destroyed: a generator that outlives them (in a static object) frees its own.
    template <class Generator>
    static SpareBlocks* ForThisThread() {
        // Gone has no destructor of its own, so it can still be read after spares is destroyed;
        // the check has to come before spares is touched.
        if (Gone) {
            return nullptr;
        }
        // Being inside a template, this is a separate stack for each generator type. That is why
        // Take can hand out a kept block without checking its size.
        thread_local SpareBlocks spares;
        return &spares;
    }

    void* Take(std::size_t size) {
        if (_count == 0) {
            return ::operator new(size);
        }
        _count -= 1;
        return _blocks[_count];
    }

    void Give(void* block) {
        // A full stack passes the fifth block back to the global heap, which bounds what an idle
        // thread holds.
        if (_count == MaxKept) {
            ::operator delete(block);
            return;
        }
        _blocks[_count] = block;
        _count += 1;
    }

private:
    // Enough for the battles that one thread holds at a time.
    static constexpr std::size_t MaxKept = 4;
    static thread_local bool Gone;

    std::array<void*, MaxKept> _blocks{};
    std::size_t _count = 0;
};

thread_local bool SpareBlocks::Gone = false;

template <class Generator>
void* TakeBlock(std::size_t size) {
    // A class derived from the generator would be larger than the kept blocks.
    if (size != sizeof(Generator)) {
        return ::operator new(size);
    }
    SpareBlocks* spares = SpareBlocks::ForThisThread<Generator>();
    return spares != nullptr ? spares->Take(size) : ::operator new(size);
}

template <class Generator>
void GiveBlock(void* block, std::size_t size) noexcept {
    // Uses the same size test as TakeBlock, so only blocks of the exact generator size are kept.
    // Kept or not, a block comes from the global operator new, so it may be freed on another
    // thread or by the plain delete below.
    SpareBlocks* spares = size == sizeof(Generator) ? SpareBlocks::ForThisThread<Generator>() : nullptr;
    if (spares != nullptr) {
        spares->Give(block);
    } else {
        ::operator delete(block);
    }
}

}  // namespace TwisterDetail

void* MT32Random::operator new(std::size_t size) {
    return TwisterDetail::TakeBlock<MT32Random>(size);
}

void MT32Random::operator delete(void* block, std::size_t size) noexcept {
    TwisterDetail::GiveBlock<MT32Random>(block, size);
}

void* MT64Random::operator new(std::size_t size) {
    return TwisterDetail::TakeBlock<MT64Random>(size);
}

void MT64Random::operator delete(void* block, std::size_t size) noexcept {
    TwisterDetail::GiveBlock<MT64Random>(block, size);
}

void Twister32::Init(std::uint32_t seed) noexcept {
    _mt[0] = seed;
    for (std::uint32_t index = 1; index < N; ++index) {
        std::uint32_t previous = _mt[index - 1];
        // Adding the index keeps a zero seed from filling the array with zeros: word 1 becomes 1.
        _mt[index] = 1812433253U * (previous ^ (previous >> 30)) + index;
    }
    // The next draw decrements this to 0 and regenerates first, so seed words are never output
    // directly.
    _left = 1;
    _initialised = true;
}

void Twister32::NextState() noexcept {
    if (!_initialised) {
        Init(TwisterDetail::DefaultSeed);
    }
    // Next32 decrements before it tests, so N gives exactly N draws: the one in progress and N - 1
    // more before the count reaches 0.
    _left = N;
    _next = 0;
    int index = 0;
    // The array is updated in place in rising order, and the loop is split where index + M would
    // pass the end. The second loop and the last line read words already renewed, as the algorithm
    // requires; another order would change the stream.
    for (; index < N - M; ++index) {
        _mt[index] = _mt[index + M] ^ TwisterDetail::Twist(_mt[index], _mt[index + 1]);
    }
    for (; index < N - 1; ++index) {
        _mt[index] = _mt[index + M - N] ^ TwisterDetail::Twist(_mt[index], _mt[index + 1]);
    }
    _mt[N - 1] = _mt[M - 1] ^ TwisterDetail::Twist(_mt[N - 1], _mt[0]);
}

std::uint32_t Twister32::Next32() noexcept {
    if (--_left == 0) {
        NextState();
    }
    std::uint32_t y = _mt[_next++];
    // Tempering changes only the copy, not the state. The steps build on one another, so their
    // order and masks fix the output.
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680U;
    y ^= (y << 15) & 0xEFC60000U;
    y ^= y >> 18;
    return y;
}

void Twister64::Init64(std::uint64_t seed) noexcept {
    _mt[0] = seed;
    for (std::uint64_t index = 1; index < NN; ++index) {
        std::uint64_t previous = _mt[index - 1];
        _mt[index] = 6364136223846793005ULL * (previous ^ (previous >> 62)) + index;
    }
    // Marks the array as used up, so the first draw regenerates it before reading.
    _mti = NN;
}

void Twister64::Regenerate() noexcept {
    // NN + 1 means never seeded, unlike NN, which means used up; only the former gets the default
    // seed.
    if (_mti == NN + 1) {
        Init64(TwisterDetail::DefaultSeed);
    }
    int index = 0;
    for (; index < NN - MM; ++index) {
        _mt[index] = _mt[index + MM] ^ TwisterDetail::Twist64(_mt[index], _mt[index + 1]);
    }
    for (; index < NN - 1; ++index) {
        _mt[index] = _mt[index + MM - NN] ^ TwisterDetail::Twist64(_mt[index], _mt[index + 1]);
    }
    _mt[NN - 1] = _mt[MM - 1] ^ TwisterDetail::Twist64(_mt[NN - 1], _mt[0]);
    _mti = 0;
}

std::uint64_t Twister64::Next64() noexcept {
    if (_mti >= NN) {
        Regenerate();
    }
    std::uint64_t x = _mt[_mti++];
    // Here the mask applies after the right shift, unlike the first step of the 32-bit version.
    x ^= (x >> 29) & 0x5555555555555555ULL;
    x ^= (x << 17) & 0x71D67FFFEDA60000ULL;
    x ^= (x << 37) & 0xFFF7EEE000000000ULL;
    x ^= x >> 43;
    return x;
}

SeedGenerator::SeedGenerator() : _source([](std::span<std::uint8_t> bytes) { SecureRandomBytes(bytes); }) {}

std::int32_t SeedGenerator::GetSeed() {
    std::array<std::uint8_t, 4> bytes{};
    _source(bytes);
    // Lowest byte first whatever the machine's byte order: 1, 2, 0, 0 gives 513. Widening before
    // the shift keeps a high byte 3 out of the sign bit of int.
    std::uint32_t seed =
        bytes[0] | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
    return static_cast<std::int32_t>(seed);
}

SeedGenerator& SeedGenerator::Instance() {
    static SeedGenerator instance;
    return instance;
}

MT32RandomFactory& MT32RandomFactory::Instance() {
    // The seed generator is constructed before the factory is complete, so at exit it is destroyed
    // after it.
    static MT32RandomFactory instance(SeedGenerator::Instance());
    return instance;
}

MT64RandomFactory& MT64RandomFactory::Instance() {
    static MT64RandomFactory instance(SeedGenerator::Instance());
    return instance;
}

}  // namespace Zentor::Commons
