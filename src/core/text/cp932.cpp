#include "core/text/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace tessel2 {

namespace {

// glibc's "SHIFT_JIS" is strict JIS X 0208 (it rejects ①, ～ and － and maps
// 0x5C to ¥); "CP932" is what Japanese Windows writes.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert CP932 here");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input; onInvalid decides what an unconvertible
    // sequence becomes (returns false to give up).
    template <typename OnInvalid>
    bool convert(std::string_view input, std::string& output, OnInvalid onInvalid) {
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        char buffer[256];
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, out);
            if (rc != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: an invalid or incomplete sequence at `in`.
            if (!onInvalid(output)) return false;
            ++in;
            --inLeft;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return true;
    }

private:
    iconv_t cd_;
};

}  // namespace

std::optional<std::string> utf8ToCp932(std::string_view utf8) {
    Converter converter("CP932", "UTF-8");
    std::string result;
    if (!converter.convert(utf8, result, [](std::string&) { return false; })) return std::nullopt;
    return result;
}

std::string cp932ToUtf8(std::string_view cp932) {
    Converter converter("UTF-8", "CP932");
    std::string result;
    converter.convert(cp932, result, [](std::string& out) {
        out += "\xEF\xBF\xBD";
        return true;
    });
    return result;
}

}  // namespace tessel2
