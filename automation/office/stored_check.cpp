#include "automation/office/stored_check.h"

#include "automation/office/replace_in_text.h"

namespace kestrane::office {

namespace {

void apply(std::vector<std::string>& paragraphs, const ReplaceCall& call) {
    for (std::string& text : paragraphs) text = replace_ignoring_case(text, call.find, call.replacement);
}

}  // namespace

doc::DocStories expected_stories(doc::DocStories original, const std::vector<ReplaceCall>& calls) {
    for (const ReplaceCall& call : calls) {
        switch (call.story) {
            case OfficeStory::body: apply(original.body, call); break;
            case OfficeStory::header:
                if (original.headers.size() > doc::kFirstOddHeader) apply(original.headers[doc::kFirstOddHeader], call);
                break;
            case OfficeStory::footer:
                if (original.headers.size() > doc::kFirstOddFooter) apply(original.headers[doc::kFirstOddFooter], call);
                break;
        }
    }
    return original;
}

bool same_stories(const doc::DocStories& a, const doc::DocStories& b) {
    return a.body == b.body && a.headers == b.headers && a.others == b.others;
}

}  // namespace kestrane::office
