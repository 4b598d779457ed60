// A letterhead logo for the first header: a small RGB picture in PNG form. Its pixel data
// sits in stored (uncompressed) deflate blocks, so that no compressor is needed here; the
// package deflates the entry as a whole, as it does every part.
#include <array>
#include <cstdint>

#include "bench/corpus_parts.h"
#include "bench/corpus_random.h"

namespace kestrane::bench {

namespace {

constexpr std::uint32_t width = logo_width_pixels;
constexpr std::uint32_t height = logo_height_pixels;

std::uint32_t crc32(const std::string& data, std::size_t from) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i)
        c = table[(c ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out += type;
    out += data;
    put32(out, crc32(out, start));
}

// A zlib stream of stored blocks (at most 65535 bytes each) with its Adler-32.
std::string stored_zlib(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    do {
        std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        bool last = at + n == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(n & 0xFF);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(~n & 0xFF);
        out += static_cast<char>((~n >> 8) & 0xFF);
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

// A blue-to-teal band with a lighter mark at its left and slight grain, as a scanned
// logo has.
std::string pixels() {
    CorpusRandom grain(0x10605EEDull);
    std::string raw;
    raw.reserve((width * 3 + 1) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        raw += '\0';  // filter type: none
        for (std::uint32_t x = 0; x < width; ++x) {
            int dx = static_cast<int>(x) - 20, dy = static_cast<int>(y) - static_cast<int>(height / 2);
            bool mark = dx * dx + dy * dy < 14 * 14;
            int noise = static_cast<int>(grain.below(4));
            int r = mark ? 230 : 20 + static_cast<int>(x * 40 / width);
            int g = mark ? 236 : 70 + static_cast<int>(x * 90 / width);
            int b = mark ? 240 : 160 - static_cast<int>(y * 40 / height);
            raw += static_cast<char>(std::min(255, r + noise));
            raw += static_cast<char>(std::min(255, g + noise));
            raw += static_cast<char>(std::min(255, b + noise));
        }
    }
    return raw;
}

}  // namespace

std::string logo_png() {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32(header, width);
    put32(header, height);
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, deflate, no filter, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", stored_zlib(pixels()));
    chunk(out, "IEND", "");
    return out;
}

}  // namespace kestrane::bench
