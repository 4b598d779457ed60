#pragma once
// The .doc documents the office tests work on, written as .docx and converted by the
// office suite once for the whole test program.
#include <filesystem>
#include <string>

namespace kestrane::test {

// The folder holding the converted fixtures:
// - marks.doc: "Header MARK here" in the default header, "Footer Mark here" in the
//   footer, and in the body "Body mark one", a table cell "cell MARK", "Plain text".
// - sections.doc: two sections, the first with one header for all its pages, which the
//   second takes over; the office stores the headers no page shows otherwise.
// - fields.doc: "Body mark one" and a FILENAME field, which the office fills anew.
// Empty when the office suite is not installed.
const std::filesystem::path& office_fixtures();

}  // namespace kestrane::test
