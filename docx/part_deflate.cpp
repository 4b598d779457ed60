#include "docx/part_deflate.h"

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>

namespace kestrane::docx {

namespace {

// ISA-L's level 1: several times quicker than any zlib or libdeflate level on XML, for
// files about a fifth larger than zlib's default level makes them.
constexpr int kLevel = 1;

}  // namespace

bool PartDeflater::deflate(std::string_view in, std::string& out) {
    level_buffer_.resize(ISAL_DEF_LVL1_DEFAULT);
    // Stored blocks would take in.size() plus 5 bytes a 64 KiB block; more room is asked
    // for only when the compressor runs out of it.
    std::size_t room = in.size() + in.size() / 16 + 1024;
    for (int attempt = 0; attempt < 3 && room <= 0xFFFFFFFFu / 2; ++attempt, room *= 2) {
        if (packed_.size() < room) packed_.resize(room);
        isal_zstream stream;
        isal_deflate_stateless_init(&stream);
        stream.level = kLevel;
        stream.level_buf = level_buffer_.data();
        stream.level_buf_size = static_cast<std::uint32_t>(level_buffer_.size());
        stream.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(in.data()));
        stream.avail_in = static_cast<std::uint32_t>(in.size());
        stream.next_out = reinterpret_cast<std::uint8_t*>(packed_.data());
        stream.avail_out = static_cast<std::uint32_t>(room);
        stream.end_of_stream = 1;
        stream.flush = NO_FLUSH;
        if (isal_deflate_stateless(&stream) == COMP_OK) {
            out.append(packed_, 0, stream.total_out);
            return true;
        }
    }
    return false;
}

std::uint32_t zip_crc32(std::string_view bytes) {
    return static_cast<std::uint32_t>(libdeflate_crc32(0, bytes.data(), bytes.size()));
}

}  // namespace kestrane::docx
