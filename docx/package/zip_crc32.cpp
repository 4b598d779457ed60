#include <libdeflate.h>

#include "docx/package/part_deflate.h"

namespace kestrane::docx {

std::uint32_t zip_crc32(std::string_view bytes) {
    return static_cast<std::uint32_t>(libdeflate_crc32(0, bytes.data(), bytes.size()));
}

}  // namespace kestrane::docx
