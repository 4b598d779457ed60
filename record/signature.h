#pragma once
// The signature of the last text appended to record.txt.
#include <string>
#include <string_view>

namespace kestrane {

// Program-wide: "0" until the first successful save of this run (it equals no digest,
// so that save always appends), then the digest of the text last appended.
extern std::string sig;

// The MD5 digest of the UTF-8 text, as its 16 raw bytes.
std::string getsig(std::string_view contents);

}  // namespace kestrane
