#include "docx/package/extended_attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane::docx {

namespace {

bool unsupported() { return errno == ENOTSUP || errno == EOPNOTSUPP; }

// The names of fd's attributes, NUL-separated; false when they cannot be listed.
bool list_names(int fd, std::string& names) {
    for (;;) {
        ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            names.clear();
            return unsupported();
        }
        names.resize(static_cast<std::size_t>(size));
        if (size == 0) return true;
        ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;  // grown meanwhile: ask again
    }
}

std::vector<std::string_view> split(const std::string& names) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < names.size();) {
        const std::size_t end = names.find('\0', at);
        const std::size_t stop = end == std::string::npos ? names.size() : end;
        if (stop > at) out.emplace_back(names.data() + at, stop - at);
        at = stop + 1;
    }
    return out;
}

bool read_value(int fd, const std::string& name, std::string& value) {
    for (;;) {
        ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<std::size_t>(size));
        ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false;
    }
}

}  // namespace

bool copy_extended_attributes(int from, int to) {
    std::string from_names, to_names;
    if (!list_names(from, from_names) || !list_names(to, to_names)) return false;
    if (from_names.empty() && to_names.empty()) return true;  // nearly always
    const auto wanted = split(from_names);
    std::string value;
    for (std::string_view name_view : wanted) {
        const std::string name(name_view);
        if (!read_value(from, name, value) || ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    for (std::string_view name_view : split(to_names)) {
        if (std::find(wanted.begin(), wanted.end(), name_view) != wanted.end()) continue;
        const std::string name(name_view);
        if (::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) return false;
    }
    return true;
}

}  // namespace kestrane::docx
