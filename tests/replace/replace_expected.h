#pragma once
// What the replacement tests expect of the pane and the recorded calls.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "discovery/walk.h"

namespace kestrane::test {

using Lines = std::vector<std::string>;

inline constexpr const char* kHeading = "下列是已替换完成文档情况：\n\n";
inline constexpr const char* kDone = "文档已经替换完成^_^";
// The first calls on every instance.
inline const Lines kStart = {"create Word.Application", "Visible 0", "DisplayAlerts 0"};

inline void append(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }

// The pane the action gives: the heading, then each document in walk order, those named in
// failed with the injected reason.
inline std::string expected_pane(const std::filesystem::path& root, const std::set<std::string>& failed = {}) {
    std::string pane = kHeading;
    for (const auto& path : walk_documents(root)) {
        pane += path.string();
        if (failed.count(path.filename().string())) pane += "（未替换：injected）";
        pane += "\n";
    }
    return pane;
}

}  // namespace kestrane::test
