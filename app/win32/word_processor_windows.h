#pragma once
// What "内容替换" drives on Windows: Word when it is registered, else WPS Writer, else
// the built-in engine where this build has it.
#include <memory>

#include "automation/object_model.h"

namespace kestrane::win32 {

std::unique_ptr<automation::ApplicationFactory> installed_word_processor();

}  // namespace kestrane::win32
