#include "record/signature.h"

namespace kestrane {

std::string sig = "0";

}  // namespace kestrane
