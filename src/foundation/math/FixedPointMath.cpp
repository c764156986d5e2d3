/*
 * Rounds, adds, multiplies and takes logarithms, powers and square roots of signed 64-bit raw
 * values whose low 32 bits are the fraction. The work is done in integers, with sums formed in
 * unsigned arithmetic and converted back, because signed overflow is undefined. Pow chains Log2,
 * SafeMul and Pow2, Ln scales Log2, and Ceiling and Round step up from Floor. No state is kept
 * between calls.
 */
#include "foundation/math/FixedPointMath.h"

namespace Zentor::Commons {

namespace FixedPointMathDetail {

constexpr std::int64_t SignBit = std::numeric_limits<std::int64_t>::min();

constexpr std::int64_t Wrap(std::uint64_t value) {
    return static_cast<std::int64_t>(value);
}

}  // namespace FixedPointMathDetail

using FixedPointMathDetail::Wrap;

FixedPoint Ceiling(FixedPoint value) noexcept {
    if ((value.RawValue() & 0xFFFFFFFF) == 0) {
        return value;
    }
    // Floor goes toward minus infinity, so one step up is right for negatives too: -1.5 floors to
    // -2 and gives -1. The saturating add keeps values near the top from wrapping.
    return SafeAdd(Floor(value), FixedPoint::One);
}

FixedPoint Round(FixedPoint value) noexcept {
    // In two's complement the low 32 bits are the distance above the floor for negatives as well:
    // -2.25 is -3 plus 0.75, so it rounds to -2.
    auto fraction = static_cast<std::uint32_t>(value.RawValue());
    FixedPoint integer = Floor(value);
    if (fraction < 0x80000000U) {
        return integer;
    }
    if (fraction > 0x80000000U) {
        return SafeAdd(integer, FixedPoint::One);
    }
    // Exactly half way: the lowest integer bit decides, so 2.5 stays 2, 3.5 becomes 4 and -2.5,
    // with floor -3, becomes -2.
    bool odd = (integer.RawValue() & FixedPoint::OneAsRaw) != 0;
    return odd ? integer + FixedPoint::One : integer;
}

FixedPoint SafeAdd(FixedPoint x, FixedPoint y) noexcept {
    std::int64_t a = x.RawValue();
    std::int64_t b = y.RawValue();
    std::int64_t sum = Wrap(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
    // Only operands of equal sign can overflow, and then the wrapped sum has the opposite sign.
    // The sign of a tells which limit was passed.
    if (((a ^ b) & FixedPointMathDetail::SignBit) == 0 && ((a ^ sum) & FixedPointMathDetail::SignBit) != 0) {
        sum = a > 0 ? FixedPoint::MaxRaw : FixedPoint::MinRaw;
    }
    return FixedPoint::FromRawInternal(sum);
}

FixedPoint SafeSub(FixedPoint x, FixedPoint y) noexcept {
    std::int64_t a = x.RawValue();
    std::int64_t b = y.RawValue();
    std::int64_t difference = Wrap(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
    // A difference can overflow only when the signs differ. A zero a counts as positive here,
    // since 0 minus the lowest raw value passes the upper limit.
    if (((a ^ b) & FixedPointMathDetail::SignBit) != 0 && ((a ^ difference) & FixedPointMathDetail::SignBit) != 0) {
        difference = a < 0 ? FixedPoint::MinRaw : FixedPoint::MaxRaw;
    }
    return FixedPoint::FromRawInternal(difference);
}

std::int64_t AddOverflowHelper(std::int64_t x, std::int64_t y, bool& overflow) noexcept {
    std::int64_t sum = Wrap(static_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(y));
    overflow |= ((x ^ y ^ sum) & FixedPointMathDetail::SignBit) != 0;
    return sum;
}

// The product from its four 32-bit partial products, with the sign and carry checks that catch what would wrap.
FixedPoint SafeMul(FixedPoint x, FixedPoint y) noexcept {
    std::int64_t a = x.RawValue();
    std::int64_t b = y.RawValue();
    std::uint64_t xlo = static_cast<std::uint32_t>(a);
    std::uint64_t ylo = static_cast<std::uint32_t>(b);
    std::int64_t xhi = a >> 32;
    std::int64_t yhi = b >> 32;
    // With a = xhi * 2^32 + xlo, the raw result is the full product shifted right by 32: the top
    // half of lolo, both cross products as they are, and hihi moved up by 32. Dropping the low
    // half of lolo rounds toward minus infinity, so raw -1 times 0.5 gives raw -1.
    std::uint64_t lolo = xlo * ylo;
    std::int64_t lohi = Wrap(xlo * static_cast<std::uint64_t>(yhi));
    std::int64_t hilo = Wrap(static_cast<std::uint64_t>(xhi) * ylo);
    std::int64_t hihi = Wrap(static_cast<std::uint64_t>(xhi) * static_cast<std::uint64_t>(yhi));

    bool overflow = false;
    std::int64_t sum = AddOverflowHelper(static_cast<std::int64_t>(lolo >> 32), lohi, overflow);
    sum = AddOverflowHelper(sum, hilo, overflow);
    sum = AddOverflowHelper(sum, Wrap(static_cast<std::uint64_t>(hihi) << 32), overflow);

    bool signsEqual = ((a ^ b) & FixedPointMathDetail::SignBit) == 0;
    if (signsEqual) {
        // The helper also sets overflow when two negative terms give a negative sum, which is no
        // overflow. The flag is therefore used only for positive operands, whose partial products
        // are not negative.
        if (sum < 0 || (overflow && a > 0)) {
            return FixedPoint::MaxValue;
        }
    } else if (sum > 0) {
        return FixedPoint::MinValue;
    }
    // Shifting hihi left by 32 lost its upper half, which must be plain sign extension. For 2^20 *
    // 2^20 hihi is 2^40, the shifted sum is 0, and only the carry of 256 reveals the overflow.
    std::int64_t topCarry = hihi >> 32;
    if (topCarry != 0 && topCarry != -1) {
        return signsEqual ? FixedPoint::MaxValue : FixedPoint::MinValue;
    }
    if (!signsEqual) {
        std::int64_t positive = std::max(a, b);
        std::int64_t negative = std::min(a, b);
        // When both magnitudes exceed one, the product must lie below the negative operand; a
        // result above it has wrapped.
        if (sum > negative && negative < -FixedPoint::OneAsRaw && positive > FixedPoint::OneAsRaw) {
            return FixedPoint::MinValue;
        }
    }
    return FixedPoint::FromRawInternal(sum);
}

FixedPoint BitwiseMod(FixedPoint x, FixedPoint y) noexcept {
    if (y.RawValue() == 0) {
        return FixedPoint::FromRawInternal(x.RawValue());
    }
    // The remainder by -1 is zero anyway, and dividing the lowest 64-bit value by -1 would
    // overflow, which is undefined.
    if (y.RawValue() == -1) {
        return FixedPoint::Zero;
    }
    return FixedPoint::FromRawInternal(x.RawValue() % y.RawValue());
}

FixedPoint Log2(FixedPoint x) {
    if (x.RawValue() <= 0) {
        throw ArgumentOutOfRangeException("x", "Non-positive value passed to Ln");
    }
    // Bring x into [1, 2) and count the shifts; then one result bit a squaring.
    std::int64_t raw = x.RawValue();
    std::int64_t result = 0;
    while (raw < FixedPoint::OneAsRaw) {
        raw <<= 1;
        result -= FixedPoint::OneAsRaw;
    }
    while (raw >= 2 * FixedPoint::OneAsRaw) {
        raw >>= 1;
        result += FixedPoint::OneAsRaw;
    }
    FixedPoint z = FixedPoint::FromRawInternal(raw);
    std::int64_t bit = std::int64_t{1} << 31;
    for (int step = 0; step < FixedPoint::FractionalPlaces; ++step) {
        // Squaring doubles the logarithm, so a square of 2 or more means the next fraction bit is
        // set, and halving returns z to [1, 2). For 1.5 the first square is 2.25: add 0.5 and go
        // on with 1.125.
        z = z * z;
        if (z.RawValue() >= 2 * FixedPoint::OneAsRaw) {
            z = FixedPoint::FromRawInternal(static_cast<std::int64_t>(static_cast<std::uint64_t>(z.RawValue()) >> 1));
            result += bit;
        }
        bit >>= 1;
    }
    return FixedPoint::FromRawInternal(result);
}

FixedPoint Ln(FixedPoint x) {
    return Log2(x) * FixedPoint::Ln2;
}

FixedPoint Pow2(FixedPoint x) {
    if (x == FixedPoint::Zero) {
        return FixedPoint::One;
    }
    bool negative = x < FixedPoint::Zero;
    if (negative) {
        x = -x;
    }
    if (x == FixedPoint::One) {
        return negative ? FixedPoint::One / FixedPoint::Two : FixedPoint::Two;
    }
    // Negative exponents were negated above and end as reciprocals, so this one limit serves both
    // directions.
    if (x >= FixedPoint::Log2Max) {
        return negative ? FixedPoint::One / FixedPoint::MaxValue : FixedPoint::MaxValue;
    }
    // 2^x = 2^k * e^(f ln 2): the shift gives the integer part, the series the fraction, until a term rounds to zero.
    std::int64_t integerPart = Floor(x).RawValue() >> 32;
    FixedPoint fraction = FixedPoint::FromRawInternal(x.RawValue() & 0xFFFFFFFF);
    FixedPoint result = FixedPoint::One;
    FixedPoint term = FixedPoint::One;
    for (std::int64_t index = 1; term != FixedPoint::Zero; ++index) {
        // Term n is the previous one times f ln 2 / n. For x = 2.5, f is 0.5 and the series nears
        // 1.41421; shifting by 2 then gives about 5.65685. The shift enlarges the series' rounding
        // error as well.
        term = ((fraction * term) * FixedPoint::Ln2) / FixedPoint::FromInt64(index);
        result = result + term;
    }
    // Inside the range the integer part is 0 ... 30 here. Only the raw value -2^63, which negation leaves negative,
    // gets further; its shift count is taken modulo 64 as shift instructions take it, instead of being undefined.
    result = FixedPoint::FromRawInternal(
        static_cast<std::int64_t>(static_cast<std::uint64_t>(result.RawValue()) << (integerPart & 63)));
    if (negative) {
        result = FixedPoint::One / result;
    }
    return FixedPoint::FromRawInternal(result.RawValue());
}

FixedPoint Pow(FixedPoint b, FixedPoint exp) {
    // Tested before the logarithm, so a negative base to the power 0 gives 1 instead of throwing.
    if (b == FixedPoint::One || exp == FixedPoint::Zero) {
        return FixedPoint::One;
    }
    if (b == FixedPoint::Zero) {
        if (exp < FixedPoint::Zero) {
            throw DivideByZeroException("Attempted to divide by zero.");
        }
        return FixedPoint::Zero;
    }
    // Log2 rejects a negative base even for whole exponents, so (-2)^2 throws. SafeMul keeps a
    // huge exponent from wrapping into a small one.
    return Pow2(SafeMul(exp, Log2(b)));
}

namespace FixedPointMathDetail {

// One pass of the base-4 digit-by-digit integer square root.
void SquareRootPass(std::uint64_t& number, std::uint64_t& root, std::uint64_t bit) {
    for (; bit != 0; bit >>= 2) {
        // On entry number is the remainder still to be explained and root the digits so far,
        // scaled to match bit. Both carry over to the next pass.
        if (number >= root + bit) {
            number -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
}

}  // namespace FixedPointMathDetail

// The root of raw * 2^32 in two 64-bit passes: the first yields the integer half of the root, the second the
// fractional half; the last comparison rounds to the nearest raw step.
FixedPoint Sqrt(FixedPoint x) {
    if (x.RawValue() < 0) {
        throw ArgumentOutOfRangeException("x", "Negative value passed to Sqrt");
    }
    auto number = static_cast<std::uint64_t>(x.RawValue());
    std::uint64_t root = 0;
    std::uint64_t bit = std::uint64_t{1} << 62;
    // Start at the largest power of four not above number. For zero, bit runs down to 0, the first
    // pass does nothing and the root stays 0.
    while (bit > number) {
        bit >>= 2;
    }
    FixedPointMathDetail::SquareRootPass(number, root, bit);
    // The remainder can reach twice the root, which may need 33 bits and would not survive the
    // shift by 32. Taking the half bit of the root at once leaves a remainder that fits.
    if (number > 0xFFFFFFFFULL) {
        number = ((number - root) << 32) - 0x80000000ULL;
        root = (root << 32) + 0x80000000ULL;
    } else {
        number <<= 32;
        root <<= 32;
    }
    // Sixteen more root bits are not enough by count alone: the pass also halves root sixteen
    // times, which sets its scale. For 4 (raw 2^34) the first root is 2^17, shifted to 2^49, and
    // ends as 2^33, which is 2.
    FixedPointMathDetail::SquareRootPass(number, root, std::uint64_t{1} << 30);
    if (number > root) {
        ++root;
    }
    return FixedPoint::FromRawInternal(static_cast<std::int64_t>(root));
}

}  // namespace Zentor::Commons
