#pragma once
// The word-processor instance behind one Application object: creating it, every call
// into it, and what happens when it fails. A call that never returns is ended by the
// watchdog; an instance that died (or was ended) is created again once when the next
// document needs it, its settings put again; when that fails, every later call fails
// with the one reason. Objects reached from a lost instance fail with the reason it was
// lost for.
#include <windows.h>
#include <oaidl.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/com/com_options.h"
#include "automation/com/message_filter.h"
#include "automation/com/server_process.h"
#include "automation/com/variant.h"
#include "automation/com/watchdog.h"
#include "common/com_ptr.h"

namespace kestrane::automation::com {

// What a call is: a property get, a property put or a method.
enum class Call : WORD {
    get = DISPATCH_PROPERTYGET,
    put = DISPATCH_PROPERTYPUT,
    method = DISPATCH_METHOD,
};

class Session {
public:
    // Creates the instance; throws AutomationError with the reason when it cannot.
    Session(std::wstring prog_id, ComOptions options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The instance's Application object and its generation (which instance it is),
    // created again first when the last one was lost.
    std::pair<ComPtr<IDispatch>, unsigned> application();
    // Puts an Application property now and again on every later instance.
    void put_setting(std::string_view member, const Variant& value);

    // Calls `member` on an object of the given generation; `kind` names the object in
    // reasons. Arguments in the member's own order. The result, or an AutomationError.
    Variant invoke(IDispatch* object, unsigned generation, std::string_view kind,
                   std::string_view member, Call call, std::vector<Variant> arguments = {});
    // The first member that the collection's enumeration (_NewEnum) yields.
    ComPtr<IDispatch> first_member(IDispatch* collection, unsigned generation, std::string_view kind);

    // False once the instance of that generation is lost (died, ended, or replaced).
    bool live(unsigned generation) const;
    // Whether the current instance is a process this program started: the one new process
    // of the server's executable that its creation brought up. Creation that reached a
    // Word already running (the user's) brings up none.
    bool started_for_caller() const { return server_.has_value(); }
    // Asks the current instance to quit; its process is then given time to end.
    void quit();

private:
    void start();
    void check_live(unsigned generation) const;
    // Runs one cross-process call under the watchdog, again while the server rejects it
    // as busy and the busy limit allows; `ended` is set when the watchdog ended the
    // process because the call did not return.
    template <class Attempt>
    HRESULT attempt(Attempt call, bool& ended);
    // Throws the reason for a failed call, noting the instance as lost when the failure
    // says it is gone. `info` may be null.
    [[noreturn]] void fail(const std::string& what, HRESULT code, bool ended, EXCEPINFO* info);
    DISPID dispid(IDispatch* object, unsigned generation, std::string_view kind, std::string_view member);
    Variant call_id(IDispatch* object, unsigned generation, const std::string& what, DISPID id,
                    WORD flags, std::vector<Variant>& arguments);

    std::wstring prog_id_;
    ComOptions options_;
    ScopedMessageFilter filter_;
    Watchdog watchdog_;

    ComPtr<IDispatch> application_;
    std::optional<ServerProcess> server_;
    unsigned generation_ = 0;
    std::optional<std::string> lost_;  // why the current instance is gone
    std::optional<std::string> gone_;  // why no instance can be had any more
    bool quit_asked_ = false;
    std::vector<std::pair<std::string, Variant>> settings_;
    std::map<std::string, DISPID, std::less<>> dispids_;  // "Kind.Member"
};

}  // namespace kestrane::automation::com
