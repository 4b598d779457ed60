#include "replace/replace_targets.h"

namespace kestrane {

std::optional<std::vector<Target>> targets_for_mode(std::string_view mode) {
    if (mode == "替换页眉") return std::vector{Target::header};
    if (mode == "替换页脚") return std::vector{Target::footer};
    if (mode == "替换正文") return std::vector{Target::body};
    if (mode == "替换页眉和页脚") return std::vector{Target::header, Target::footer};
    if (mode == "替换页眉、页脚和正文")
        return std::vector{Target::header, Target::footer, Target::body};
    return std::nullopt;
}

std::shared_ptr<automation::Find> target_find(automation::Application& app, Target target) {
    switch (target) {
        case Target::header:
            return app.ActiveDocument()->Sections()->First()->Headers()->First()->Range()->Find();
        case Target::footer:
            return app.ActiveDocument()->Sections()->First()->Footers()->First()->Range()->Find();
        case Target::body:
            return app.Selection()->Find();
    }
    return nullptr;
}

}  // namespace kestrane
