#pragma once
// The parts of a document that a replace-all works on.
#include "automation/bound_stories.h"

namespace kestrane::office {

using OfficeStory = automation::Story;

}  // namespace kestrane::office
