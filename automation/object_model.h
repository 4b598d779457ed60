#pragma once
// The word processor's automation object model, as far as batch replacement calls it.
// Names and argument order follow Word's object model so that a COM backend maps each
// member onto one property get, property put or method call. Objects are shared (COM
// objects are reference counted); a failed call throws AutomationError.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "automation/automation_error.h"

namespace kestrane::automation {

// Values of Word's enumerations that the calls pass.
inline constexpr int wdAlertsNone = 0;
inline constexpr int wdFindContinue = 1;
inline constexpr int wdReplaceAll = 2;
inline constexpr int wdDoNotSaveChanges = 0;

// The ProgID the instance is created from.
inline constexpr std::string_view kWordProgId = "Word.Application";

class Replacement {
public:
    virtual ~Replacement() = default;
    virtual void ClearFormatting() = 0;
};

class Find {
public:
    virtual ~Find() = default;
    virtual void ClearFormatting() = 0;
    virtual std::shared_ptr<automation::Replacement> Replacement() = 0;
    // Word's first eleven parameters, in its order.
    virtual void Execute(const std::string& FindText, bool MatchCase, bool MatchWholeWord,
                         bool MatchWildcards, bool MatchSoundsLike, bool MatchAllWordForms,
                         bool Forward, int Wrap, bool Format, const std::string& ReplaceWith,
                         int Replace) = 0;
};

class Range {
public:
    virtual ~Range() = default;
    virtual std::shared_ptr<automation::Find> Find() = 0;
};

class Selection {
public:
    virtual ~Selection() = default;
    virtual std::shared_ptr<automation::Find> Find() = 0;
};

class HeaderFooter {
public:
    virtual ~HeaderFooter() = default;
    virtual std::shared_ptr<automation::Range> Range() = 0;
};

// Headers or Footers of a section; First() is the first member its enumeration yields.
class HeadersFooters {
public:
    virtual ~HeadersFooters() = default;
    virtual std::shared_ptr<HeaderFooter> First() = 0;
};

class Section {
public:
    virtual ~Section() = default;
    virtual std::shared_ptr<HeadersFooters> Headers() = 0;
    virtual std::shared_ptr<HeadersFooters> Footers() = 0;
};

// A document's sections; First() is the first member its enumeration yields.
class Sections {
public:
    virtual ~Sections() = default;
    virtual std::shared_ptr<Section> First() = 0;
};

// A document's store that is finished after its close returned, by a backend that makes
// the files of many documents durable together.
class StoreInProgress {
public:
    virtual ~StoreInProgress() = default;
    // Whether it is finished, one way or the other.
    virtual bool done() = 0;
    // Waits until the document's new content is durable in its file; throws
    // AutomationError with the reason when it could not be stored (the file then being
    // as it was).
    virtual void wait() = 0;
};

class Document {
public:
    virtual ~Document() = default;
    virtual std::shared_ptr<automation::Sections> Sections() = 0;
    // Without SaveChanges the word processor's default applies (with alerts off: store
    // the changes); wdDoNotSaveChanges discards them.
    virtual void Close(std::optional<int> SaveChanges) = 0;
    void Close() { Close(std::nullopt); }
    // Close() for a caller that goes on with other work while the store finishes: gives
    // the store still in progress, or none when it is finished (the default: Close()).
    virtual std::shared_ptr<StoreInProgress> close_without_waiting() {
        Close();
        return nullptr;
    }
};

class Documents {
public:
    virtual ~Documents() = default;
    virtual std::shared_ptr<Document> Open(const std::filesystem::path& FileName) = 0;
};

class Application {
public:
    virtual ~Application() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetDisplayAlerts(int level) = 0;
    virtual std::shared_ptr<automation::Documents> Documents() = 0;
    virtual std::shared_ptr<Document> ActiveDocument() = 0;
    virtual std::shared_ptr<automation::Selection> Selection() = 0;
    virtual void Quit() = 0;
    // Whether the factory started this instance for its caller, rather than reaching one
    // that was already running (the user's own). Only an instance started for the caller
    // may be asked to quit; any other is only released.
    virtual bool started_for_caller() const { return false; }
};

// Creates an automation object by its ProgID, as CoCreateInstance would.
class ApplicationFactory {
public:
    virtual ~ApplicationFactory() = default;
    virtual std::shared_ptr<Application> create(std::string_view prog_id) = 0;
    // How many instances may work at the same time, each on documents of its own. With
    // more than one, the instances are created on the caller's thread and each is then
    // driven from a thread of its own, then let go on the caller's thread once every
    // instance is done; a single instance stays on the caller's thread throughout,
    // unless the factory allows it to move as well.
    virtual int max_instances() const { return 1; }
    // Whether a single instance, too, may be driven from a thread other than the one it
    // was created on.
    virtual bool single_instance_may_move() const { return max_instances() > 1; }
};

}  // namespace kestrane::automation
