#include "core/dataset/format_value.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/text/numbers.h"

namespace tessel2 {

namespace {

std::string padLeft(std::string text) {
    if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
    return text;
}

// Powers of ten that doubles hold exactly.
constexpr double ExactPowerOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// 1e-17 .. 1e29, for the first digit's power of ten (the negative ones are
// the doubles nearest to them; the check on the seven digits covers that).
constexpr int MinPower = -17;
constexpr double PowerOfTen[] = {1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6,
                                 1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,  1e4,  1e5,  1e6,
                                 1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15, 1e16, 1e17, 1e18,
                                 1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27, 1e28, 1e29};

// The seven significant digits of a positive float and the power of ten of
// the first, by one multiplication: quick for the magnitudes data holds
// (1e-16 to 1e28). The scaled value is off by at most about 1e-9, so its
// rounding to an integer is certain unless it lies within 1e-6 of a half;
// then, and outside that range, the answer is "don't know" and the caller
// takes the exact (slower) way.
bool sevenDigitsQuickly(double magnitude, char digits[7], int& exponent) {
    if (!(magnitude >= 1e-16 && magnitude < 1e28)) return false;
    // floor(log10): from the binary exponent (78913 / 2^18 is just below
    // log10(2)), then one step up where the value reaches the next power.
    const int binaryExponent = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52) - 1023;
    int e = (binaryExponent * 78913) >> 18;
    if (magnitude >= PowerOfTen[e + 1 - MinPower]) ++e;
    if (e < -16 || e > 27) return false;
    const double scaled = e <= 6 ? magnitude * ExactPowerOfTen[6 - e] : magnitude / ExactPowerOfTen[e - 6];
    auto n = static_cast<std::uint32_t>(scaled);  // floor: scaled is positive
    const double fraction = scaled - n;
    if (std::fabs(fraction - 0.5) < 1e-6) return false;
    if (fraction > 0.5) ++n;
    if (n == 10000000u) {  // rounded up to the next power of ten
        n = 1000000u;
        ++e;
    }
    if (n < 1000000u || n > 9999999u) return false;
    // Two digits at a time: d | dd | dd | dd.
    static constexpr char Pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const std::uint32_t high = n / 10000, low = n % 10000;
    digits[0] = static_cast<char>('0' + high / 100);
    std::memcpy(digits + 1, Pairs + 2 * (high % 100), 2);
    std::memcpy(digits + 3, Pairs + 2 * (low / 100), 2);
    std::memcpy(digits + 5, Pairs + 2 * (low % 100), 2);
    exponent = e;
    return true;
}

// The same, exactly: the first eight digits of the value's exact decimal
// expansion, rounded half away from zero (as the data files of this kind of
// program hold them; the C library would round an exact tie to even). 120
// digits hold every float exactly; a wider value's eighth digit could only
// be changed by the cut if it lay within 1e-112 of a half.
template <typename T>
void sevenDigitsExactly(T magnitude, char digits[7], int& exponent) {
    char sci[136];  // "d.ddd...de±XXXX"
    const auto result = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 120);
    const char* e = std::find(sci, result.ptr, 'e');
    std::from_chars(e + 2, result.ptr, exponent);
    if (e[1] == '-') exponent = -exponent;
    digits[0] = sci[0];
    std::memcpy(digits + 1, sci + 2, 6);
    if (sci[8] < '5') return;
    int i = 6;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
        ++digits[i];
    } else {  // rounded up to the next power of ten
        digits[0] = '1';
        ++exponent;
    }
}

// Writes 0.d1d2...dk times 10^(exponent + 1) (seven digits, trailing zeros
// not yet dropped) in the general format: fixed notation for exponents -4 to
// 6, otherwise scientific with at least `exponentDigits` exponent digits.
char* layOutDigits(char* out, const char digits[7], int exponent, int exponentDigits) {
    int k = 7;
    while (k > 1 && digits[k - 1] == '0') --k;
    const int e = exponent + 1;  // the value is 0.d1d2...dk times 10^e

    if (e >= -3 && e <= 7) {
        if (e <= 0) {
            *out++ = '0';
            *out++ = '.';
            for (int i = 0; i < -e; ++i) *out++ = '0';
            std::memcpy(out, digits, k);
            return out + k;
        }
        if (k <= e) {
            std::memcpy(out, digits, k);
            out += k;
            for (int i = k; i < e; ++i) *out++ = '0';
            return out;
        }
        std::memcpy(out, digits, e);
        out += e;
        *out++ = '.';
        std::memcpy(out, digits + e, k - e);
        return out + (k - e);
    }

    *out++ = digits[0];
    if (k > 1) {
        *out++ = '.';
        std::memcpy(out, digits + 1, k - 1);
        out += k - 1;
    }
    *out++ = 'E';
    int shown = e - 1;
    if (shown < 0) {
        *out++ = '-';
        shown = -shown;
    }
    if (exponentDigits > 1 && shown < 10) *out++ = '0';
    return std::to_chars(out, out + 5, shown).ptr;
}

// Writes what is not a number ("NAN", "INF", "-INF") and zero; nullptr for
// every other value.
template <typename T>
char* writeSpecial(char* out, T v) {
    if (v == 0) {
        *out++ = '0';
        return out;
    }
    if (std::isnan(v)) {
        std::memcpy(out, "NAN", 3);
        return out + 3;
    }
    if (std::isinf(v)) {
        if (std::signbit(v)) *out++ = '-';
        std::memcpy(out, "INF", 3);
        return out + 3;
    }
    return nullptr;
}

}  // namespace

char* formatValueTo(char* out, float v) {
    if (char* end = writeSpecial(out, v)) return end;
    if (std::signbit(v)) *out++ = '-';
    // Seven significant digits of the float's exact value, halves away from zero.
    const double magnitude = std::fabs(static_cast<double>(v));
    char digits[7];
    int exponent = 0;  // the power of ten of the first digit
    if (!sevenDigitsQuickly(magnitude, digits, exponent)) sevenDigitsExactly(magnitude, digits, exponent);
    return layOutDigits(out, digits, exponent, 2);
}

std::string FormatLabel(long double v) {
    char buffer[MaxFormattedLength + 8];
    char* out = buffer;
    if (char* end = writeSpecial(out, v)) return std::string(buffer, end);
    if (std::signbit(v)) *out++ = '-';
    // Seven significant digits of the extended value itself, halves away from zero.
    char digits[7];
    int exponent = 0;
    sevenDigitsExactly(std::fabs(v), digits, exponent);
    return std::string(buffer, layOutDigits(out, digits, exponent, 1));
}

std::string FormatValue(float v) {
    char buffer[MaxFormattedLength];
    return std::string(buffer, formatValueTo(buffer, v));
}

float ShownValue(float v) {
    const FloatText shown = readFloat(FormatValue(v));
    return shown.status == FloatText::Number ? shown.value : v;
}

std::string FormatCell(float v) { return padLeft(FormatValue(v)); }

std::string FormatCell(int n) { return padLeft(std::to_string(n)); }

}  // namespace tessel2
