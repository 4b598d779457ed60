#pragma once
// The checks of a replace-all call that every backend of ours makes before it changes
// anything: only a plain replace-all over the whole story, and find and replacement texts
// whose codes can be taken. Each failed check throws AutomationError with the reason
// the user is shown.
#include "automation/find_codes/replacement_text.h"
#include "automation/find_codes/story_search.h"

namespace kestrane::automation {

void check_replace_options(bool whole_word, bool wildcards, bool sounds_like, bool all_forms, bool forward, int wrap,
                           bool format, int replace);

// The codes of both texts, then whether the replacement can be stored.
void check_replace_texts(const StorySearch& search, const ReplacementText& replacement);

}  // namespace kestrane::automation
