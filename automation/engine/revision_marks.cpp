#include "automation/engine/revision_marks.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "automation/engine/user_name.h"
#include "automation/find_codes/xml_chars.h"

namespace kestrane::engine {

namespace {

constexpr const char* kDefaultAuthor = "Kestrane";
// Ids stay within what the word processor reads (a signed 32-bit number).
constexpr long long kLargestId = 2147483647;

bool is_id_attribute(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, "id") == 0;
}

}  // namespace

std::string revision_date(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss clock{seconds - day};
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02u-%02uT%02ld:%02ld:%02lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                  static_cast<long long>(clock.seconds().count()));
    return out;
}

RevisionMarks::RevisionMarks(std::chrono::system_clock::time_point now) : date_(revision_date(now)) {
    author_ = system_user_name();
    if (author_.empty() || !automation::xml_can_hold(author_)) author_ = kDefaultAuthor;
}

void RevisionMarks::reserve_above(pugi::xml_node root) {
    for (pugi::xml_node node = root; node;) {
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            if (!is_id_attribute(a.name())) continue;
            const char* value = a.value();
            long long id = 0;
            auto [end, error] = std::from_chars(value, value + std::strlen(value), id);
            if (error == std::errc() && *end == '\0' && id >= next_id_ && id < kLargestId) next_id_ = id + 1;
        }
        // Document order without recursion: first child, else next sibling of the
        // nearest ancestor that has one.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling()) node = node.parent();
        if (!node || node == root) break;
        node = node.next_sibling();
    }
}

}  // namespace kestrane::engine
