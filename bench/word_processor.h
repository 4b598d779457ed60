#pragma once
// The word processor that the bench's replace drives: the built-in engine with the office
// suite for .doc files, as in the window; in the Windows console build Word through COM,
// or the built-in engine where no word processor is registered.
#include <memory>
#include <string_view>

#include "automation/object_model.h"

namespace kestrane::bench {

// workers: how many instances may work at once, 0 for the backend's own number; sync:
// whether each stored document is synced to the disk first; office: whether what the
// native .doc backend refuses goes to the office suite (as in the window) or is named.
// Word through COM takes none of them: it runs one instance and stores documents itself.
// backend: empty for the platform's default, else a name backend_names() lists; null,
// with a line on standard error, for a name the platform does not have.
std::unique_ptr<automation::ApplicationFactory> word_processor(int workers, bool sync, bool office = true,
                                                               std::string_view backend = {});

}  // namespace kestrane::bench
