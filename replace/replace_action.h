#pragma once
#include "common/window_state.h"
#include "automation/object_model.h"

namespace kestrane {

// "内容替换": batch replacement through the word processor's automation interface, on
// the instance the factory creates.
void replace(WindowState& window, automation::ApplicationFactory& factory);

}  // namespace kestrane
