#pragma once
// The replace modes, their targets, and how each target's find object is reached.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "automation/object_model.h"

namespace kestrane {

enum class Target { header, footer, body };

// The targets of a replace mode's text, in the order header, footer, body; none for a
// text that is not one of the five modes.
std::optional<std::vector<Target>> targets_for_mode(std::string_view mode);

// The target's Find, reached afresh through ActiveDocument or Selection.
std::shared_ptr<automation::Find> target_find(automation::Application& app, Target target);

}  // namespace kestrane
