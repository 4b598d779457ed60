#pragma once
// The two entry points of the walk, reading the window's fields, and their counters.
#include "common/window_state.h"
#include "discovery/walk.h"

namespace kestrane {

// Program-wide document counters: file_search sets total, file_total sets totals.
extern int total;
extern int totals;

// Every document below the directory field's directory.
DocumentList file_total(const WindowState& window);
// Those whose file name holds the file-name keyword (case-sensitive; empty matches all).
DocumentList file_search(const WindowState& window);

// By filter choice: 1 file_search, 2 file_total, anything else an empty list.
DocumentList documents_for_choice(const WindowState& window);

}  // namespace kestrane
