#pragma once
// Walking a UTF-8 text by code points, and appending one (common/utf8.h): an ill-formed
// sequence reads as U+FFFD, which then matches only itself.
#include "common/utf8.h"

namespace kestrane::automation {

using kestrane::append_utf8;
using kestrane::CodePoint;
using kestrane::each_code_point;

}  // namespace kestrane::automation
