// MD5 through the system's BCrypt.
#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <stdexcept>

#include "record/signature.h"

namespace kestrane {

namespace {

struct Algorithm {
    BCRYPT_ALG_HANDLE handle = nullptr;
    ~Algorithm() {
        if (handle) BCryptCloseAlgorithmProvider(handle, 0);
    }
};

struct Hash {
    BCRYPT_HASH_HANDLE handle = nullptr;
    ~Hash() {
        if (handle) BCryptDestroyHash(handle);
    }
};

bool ok(NTSTATUS status) { return status >= 0; }

}  // namespace

std::string getsig(std::string_view contents) {
    Algorithm algorithm;
    Hash hash;
    unsigned char digest[16];
    // BCryptHashData takes at most 4 GiB a call.
    bool done = ok(BCryptOpenAlgorithmProvider(&algorithm.handle, BCRYPT_MD5_ALGORITHM, nullptr, 0)) &&
                ok(BCryptCreateHash(algorithm.handle, &hash.handle, nullptr, 0, nullptr, 0, 0));
    for (std::size_t at = 0; done && at < contents.size();) {
        const ULONG piece = static_cast<ULONG>(std::min<std::size_t>(contents.size() - at, 1u << 30));
        done = ok(BCryptHashData(hash.handle, reinterpret_cast<PUCHAR>(const_cast<char*>(contents.data() + at)), piece, 0));
        at += piece;
    }
    done = done && ok(BCryptFinishHash(hash.handle, digest, sizeof digest, 0));
    if (!done) throw std::runtime_error("MD5 digest failed");
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

}  // namespace kestrane
