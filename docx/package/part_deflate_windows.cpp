// Rewritten parts deflated by libdeflate's compressor (Debian has no ISA-L to build for
// Windows from): one call over the whole part, the compressor kept from part to part.
#include <libdeflate.h>

#include "docx/package/part_deflate.h"

namespace kestrane::docx {

namespace {

// The quickest level: about a tenth larger than the default level on XML, several times
// faster.
constexpr int kLevel = 1;

}  // namespace

struct PartDeflater::Code {};

struct PartDeflater::Stream {
    libdeflate_compressor* compressor = nullptr;
    ~Stream() {
        if (compressor) libdeflate_free_compressor(compressor);
    }
};

PartDeflater::PartDeflater() : stream_(std::make_unique<Stream>()) {}
PartDeflater::~PartDeflater() = default;

bool PartDeflater::deflate(std::string_view in, std::string& out) {
    if (!stream_->compressor) stream_->compressor = libdeflate_alloc_compressor(kLevel);
    if (!stream_->compressor) return false;
    const std::size_t bound = libdeflate_deflate_compress_bound(stream_->compressor, in.size());
    if (packed_.size() < bound) packed_.resize(bound);
    const std::size_t size =
        libdeflate_deflate_compress(stream_->compressor, in.data(), in.size(), packed_.data(), packed_.size());
    if (size == 0) return false;
    out.append(packed_, 0, size);
    return true;
}

}  // namespace kestrane::docx
