#include "automation/find_codes/replace_call.h"

#include "automation/automation_error.h"
#include "automation/automation_reasons.h"
#include "automation/object_model.h"

namespace kestrane::automation {

void check_replace_options(bool whole_word, bool wildcards, bool sounds_like, bool all_forms, bool forward, int wrap,
                           bool format, int replace) {
    if (whole_word || wildcards || sounds_like || all_forms || !forward || wrap != wdFindContinue || format ||
        replace != wdReplaceAll)
        throw AutomationError(kUnsupportedOptions);
}

void check_replace_texts(const StorySearch& search, const ReplacementText& replacement) {
    // Codes the word processor would refuse, or that no backend of ours does, leave the
    // document as it was.
    if (search.problem() == CodeProblem::invalid) throw AutomationError(kFindInvalid);
    if (search.problem() == CodeProblem::unsupported) throw AutomationError(kFindUnsupported);
    if (replacement.problem() == CodeProblem::invalid) throw AutomationError(kReplacementInvalid);
    if (replacement.problem() == CodeProblem::unsupported) throw AutomationError(kReplacementUnsupported);
    // Such characters would make the stored document unreadable.
    if (!replacement.writable()) throw AutomationError(kUnwritable);
}

}  // namespace kestrane::automation
