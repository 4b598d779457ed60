#pragma once
// What every tracked change the engine records carries: an author, a date, and an id
// unique in its part.
#include <chrono>
#include <string>

#include <pugixml.hpp>

namespace kestrane::engine {

class RevisionMarks {
public:
    // The system's user name (or "Kestrane" when there is none that a document can hold)
    // and the given time, in UTC.
    explicit RevisionMarks(std::chrono::system_clock::time_point now);

    const std::string& author() const { return author_; }
    const std::string& date() const { return date_; }  // as 2026-12-16T10:00:00Z

    // The next ids are taken above every number-valued id attribute (w:id and the like)
    // below root, so that no new change shares an id with what the part holds.
    void reserve_above(pugi::xml_node root);
    long long next_id() { return next_id_++; }

private:
    std::string author_;
    std::string date_;
    long long next_id_ = 1;
};

// A time as the date attribute of a change wants it.
std::string revision_date(std::chrono::system_clock::time_point time);

}  // namespace kestrane::engine
