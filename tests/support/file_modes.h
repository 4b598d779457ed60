#pragma once
// Whether a file's mode bits can keep this process from reading or writing it: not for
// the superuser on POSIX systems, never on Windows (whose read-only attribute binds writing
// only, and which the tests of Windows itself cover).
namespace kestrane::test {

bool file_modes_bind();

}  // namespace kestrane::test
