#pragma once
// Extended attributes of open files on POSIX systems: access control lists
// (system.posix_acl_access), security labels (security.*) and the user's own (user.*).
// Only the *_posix.cpp files use this.

namespace kestrane::docx {

// Makes the attributes of `to` those of `from`: each of from's set on to, and any that to
// has and from lacks (an ACL inherited from the directory's default) removed. False when
// one cannot be read, set or removed. A file system without extended attributes has
// none to copy.
bool copy_extended_attributes(int from, int to);

}  // namespace kestrane::docx
