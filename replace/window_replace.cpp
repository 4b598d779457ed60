#include "replace/engine/engine_application.h"
#include "replace/replace_action.h"

namespace kestrane {

void replace(WindowState& window) {
    engine::EngineFactory factory;
    replace(window, factory);
}

}  // namespace kestrane
