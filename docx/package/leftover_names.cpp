#include "docx/package/leftover_names.h"

namespace kestrane::docx {

namespace {

constexpr std::string_view kPrefix = ".kestrane-";
constexpr std::size_t kDigits = 12;
constexpr std::string_view kTemporary = ".tmp";
constexpr std::string_view kOld = ".old";

}  // namespace

std::string temporary_name(std::uint64_t random) {
    std::string name(kPrefix);
    for (std::size_t i = 0; i < kDigits; ++i) name += "0123456789abcdef"[(random >> (4 * i)) & 0xF];
    name += kTemporary;
    return name;
}

std::string old_name(std::string_view temporary) {
    std::string name(temporary.substr(0, temporary.size() - kTemporary.size()));
    name += kOld;
    return name;
}

bool is_leftover_name(std::string_view name) {
    if (name.size() != kPrefix.size() + kDigits + kTemporary.size() || name.substr(0, kPrefix.size()) != kPrefix)
        return false;
    for (char c : name.substr(kPrefix.size(), kDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    const std::string_view ending = name.substr(kPrefix.size() + kDigits);
    return ending == kTemporary || ending == kOld;
}

}  // namespace kestrane::docx
