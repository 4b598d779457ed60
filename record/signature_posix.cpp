// MD5 through libcrypto.
#include "record/signature.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace kestrane {

std::string getsig(std::string_view contents) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), contents.data(), contents.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        throw std::runtime_error("MD5 digest failed");
    return std::string(reinterpret_cast<const char*>(digest), length);
}

}  // namespace kestrane
