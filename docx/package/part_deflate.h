#pragma once
// Raw deflate of a whole part in one call, for parts the engine rewrites. Keep one to
// reuse its work buffers, and its Huffman code, from part to part.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane::docx {

class PartDeflater {
public:
    // Appends the deflated bytes of in to out; false (out as it was) if the compressor
    // fails.
    bool deflate(std::string_view in, std::string& out);

    PartDeflater();
    ~PartDeflater();

private:
    struct Code;
    struct Stream;
    std::unique_ptr<Code> code_;  // learnt from the first large part, then kept
    std::unique_ptr<Stream> stream_;  // the compressor's state, zeroed once and reused
    std::vector<std::uint8_t> level_buffer_;
    std::string packed_;  // kept at its largest size, so that it is never filled anew
};

// CRC-32 as zip records it.
std::uint32_t zip_crc32(std::string_view bytes);

}  // namespace kestrane::docx
