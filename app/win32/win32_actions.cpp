#include "app/win32/win32_actions.h"

#include "discovery/scan_action.h"
#include "replace/replace_action.h"
#if KESTRANE_WINDOW_LOCATE
#include "locate/locate_action.h"
#endif
#if KESTRANE_WINDOW_SAVE
#include "record/save_action.h"
#endif

namespace kestrane::win32 {

Action scan_action() { return [](WindowState& window) { search(window); }; }

Action replace_action(automation::ApplicationFactory& word_processor) {
    return [&word_processor](WindowState& window) { replace(window, word_processor); };
}

Action locate_action() {
#if KESTRANE_WINDOW_LOCATE
    return [](WindowState& window) { position(window); };
#else
    return {};
#endif
}

Action save_action() {
#if KESTRANE_WINDOW_SAVE
    return [](WindowState& window) { save(window); };
#else
    return {};
#endif
}

}  // namespace kestrane::win32
