#pragma once
// The parts of a document that a replace-all works on.
namespace kestrane::office {

enum class OfficeStory { header, footer, body };

}  // namespace kestrane::office
