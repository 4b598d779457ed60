#pragma once
// The path rules of the walk, as pure functions over text, for both the POSIX and the
// Windows form. The build picks the platform's form as NativeForm; the tests try both.
#include <string>
#include <type_traits>
#include <vector>

namespace kestrane {

struct PosixForm {
    using string = std::string;
    static constexpr char separator = '/';
    static bool is_separator(char c) { return c == '/'; }
};

struct WindowsForm {
    using string = std::wstring;
    static constexpr wchar_t separator = L'\\';
    static bool is_separator(wchar_t c) { return c == L'\\' || c == L'/'; }
};

#ifdef _WIN32
using NativeForm = WindowsForm;
#else
using NativeForm = PosixForm;
#endif

// Walk text of a subdirectory: the parent's text, the platform's separator unless the
// parent's text already ends in one, then the name.
template <class Form>
typename Form::string subdirectory_walk_text(const typename Form::string& parent,
                                             const typename Form::string& name) {
    typename Form::string out = parent;
    if (out.empty() || !Form::is_separator(out.back())) out += Form::separator;
    out += name;
    return out;
}

// Walk path of a file: the directory's walk text, "/" always, then the name.
template <class Form>
typename Form::string file_walk_path(const typename Form::string& directory,
                                     const typename Form::string& name) {
    typename Form::string out = directory;
    out += '/';
    out += name;
    return out;
}

// A document is a name whose extension (from its last full stop on, when some character
// other than a full stop stands before that stop) is exactly ".docx" or ".doc".
template <class String>
bool is_document_name(const String& name) {
    auto dot = name.rfind('.');
    if (dot == String::npos) return false;
    bool only_stops_before = true;
    for (std::size_t i = 0; i < dot; ++i)
        if (name[i] != '.') { only_stops_before = false; break; }
    if (only_stops_before) return false;
    std::size_t length = name.size() - dot;
    auto ext_is = [&](const char* ext, std::size_t n) {
        if (length != n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (name[dot + i] != static_cast<typename String::value_type>(ext[i])) return false;
        return true;
    };
    return ext_is(".docx", 5) || ext_is(".doc", 4);
}

namespace detail {

// Splits off what makes a path absolute: "/" on POSIX; on Windows a drive ("C:"),
// a network share ("\\server\share"), and a root separator after it.
template <class Form>
struct Anchor {
    typename Form::string drive;  // Windows only
    bool rooted = false;
    std::size_t rest = 0;         // where the components start
};

// Drive letters name the same drive in either case ("c:" and "C:").
template <class Form>
bool same_drive_letter(const typename Form::string& a, const typename Form::string& b) {
    if (a.size() != 2 || b.size() != 2 || a[1] != ':' || b[1] != ':') return a == b;
    auto upper = [](auto c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; };
    return upper(a[0]) == upper(b[0]);
}

template <class Form>
Anchor<Form> split_anchor(const typename Form::string& p) {
    Anchor<Form> a;
    std::size_t i = 0;
    if constexpr (std::is_same_v<Form, WindowsForm>) {
        if (p.size() >= 2 && Form::is_separator(p[0]) && Form::is_separator(p[1]) &&
            (p.size() == 2 || !Form::is_separator(p[2]))) {
            // \\server\share: the drive is the share, written with backslashes.
            std::size_t server_end = 2;
            while (server_end < p.size() && !Form::is_separator(p[server_end])) ++server_end;
            std::size_t share_end = server_end;
            if (share_end < p.size()) {
                ++share_end;
                while (share_end < p.size() && !Form::is_separator(p[share_end])) ++share_end;
            }
            a.drive = L"\\\\" + p.substr(2, server_end - 2);
            if (server_end < p.size()) a.drive += L"\\" + p.substr(server_end + 1, share_end - server_end - 1);
            i = share_end;
        } else if (p.size() >= 2 && p[1] == L':') {
            a.drive = p.substr(0, 2);
            i = 2;
        }
    }
    if (i < p.size() && Form::is_separator(p[i])) a.rooted = true;
    a.rest = i;
    return a;
}

}  // namespace detail

// Display form of a walk path: absolute against cwd (itself absolute), separators the
// platform's own, runs of separators collapsed, "." and ".." resolved textually.
// Letter case and links are left as they are.
template <class Form>
typename Form::string display_text(const typename Form::string& walk,
                                   const typename Form::string& cwd) {
    using String = typename Form::string;
    auto path = detail::split_anchor<Form>(walk);
    String full = walk;
    if (!path.rooted) {
        auto base = detail::split_anchor<Form>(cwd);
        bool same_drive = path.drive.empty() || detail::same_drive_letter<Form>(path.drive, base.drive);
        if (same_drive) {
            full = cwd;
            full += Form::separator;
            full += walk.substr(path.rest);
        } else {
            full = path.drive;
            full += Form::separator;
            full += walk.substr(path.rest);
        }
    } else if (path.drive.empty() && std::is_same_v<Form, WindowsForm>) {
        full = detail::split_anchor<Form>(cwd).drive + walk;  // "\x" is on cwd's drive
    }

    auto anchor = detail::split_anchor<Form>(full);
    std::vector<String> parts;
    String part;
    auto flush = [&] {
        if (part.empty() || part == String(1, '.')) {
        } else if (part == String(2, '.')) {
            if (!parts.empty()) parts.pop_back();  // ".." at the root stays at the root
        } else {
            parts.push_back(part);
        }
        part.clear();
    };
    for (std::size_t i = anchor.rest; i < full.size(); ++i) {
        if (Form::is_separator(full[i])) flush();
        else part += full[i];
    }
    flush();

    String out = anchor.drive;
    out += Form::separator;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += Form::separator;
        out += parts[i];
    }
    return out;
}

}  // namespace kestrane
