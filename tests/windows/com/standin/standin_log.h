#pragma once
// The stand-in's call log and the switches that make it fail.
#include <windows.h>

#include <map>
#include <string>

namespace kestrane::test::standin {

// Appends "<pid> <line>" to the log file, if one is named; opened per line, so that a
// process that ends itself loses nothing.
void log_line(const std::wstring& line);

// What a call of a member is to do, by the switches and the member's count of calls.
enum class Fate { answer, busy, hang, die };

class Switches {
public:
    Switches();
    Fate fate_of(const std::wstring& member);
    bool fails_to_open(const std::wstring& path) const;
    bool fails_to_close(const std::wstring& path) const;
    bool unregister_on_death() const { return unregister_on_death_; }

private:
    struct Trigger {
        std::wstring member;
        int count = 0;
    };
    static Trigger read(const wchar_t* variable);

    Trigger die_, hang_, busy_;
    std::wstring fail_open_, fail_close_;
    bool unregister_on_death_ = false;
    std::map<std::wstring, int> calls_;  // calls answered or rejected so far, by member
};

std::wstring environment(const wchar_t* variable);

}  // namespace kestrane::test::standin
