#include "automation/com/session.h"

#include <chrono>

#include "automation/automation_error.h"
#include "automation/com/com_error.h"
#include "common/wide_text.h"

namespace kestrane::automation::com {

namespace {

using Clock = std::chrono::steady_clock;

bool is_busy(HRESULT code) { return code == RPC_E_SERVERCALL_RETRYLATER || code == RPC_E_CALL_REJECTED; }

// The codes a call gets when the server's process has gone away.
bool is_gone(HRESULT code) {
    return code == RPC_E_DISCONNECTED || code == CO_E_OBJNOTCONNECTED ||
           code == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE) ||
           code == HRESULT_FROM_WIN32(RPC_S_CALL_FAILED) ||
           code == HRESULT_FROM_WIN32(RPC_S_CALL_FAILED_DNE);
}

std::string seconds(std::chrono::milliseconds ms) {
    auto s = std::chrono::duration_cast<std::chrono::seconds>(ms).count();
    return std::to_string(s > 0 ? s : 1);
}

// What a failure to create the instance is called in its reason.
constexpr std::string_view kStarting = "启动 Word（Word.Application）";

std::string not_registered(HRESULT code) {
    return "无法启动 Word：本机没有注册 Word.Application，请确认已安装 Microsoft Word（错误代码 " + code_text(code) + "）";
}

void clear(EXCEPINFO& info) {
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    info = EXCEPINFO{};
}

}  // namespace

Session::Session(std::wstring prog_id, ComOptions options)
    : prog_id_(std::move(prog_id)), options_(options), filter_(options.busy_limit) {
    start();
}

Session::~Session() {
    application_.reset();
    if (server_ && quit_asked_) server_->wait_for_end(options_.quit_wait);
    server_.reset();  // closing its job ends whatever of it still runs
}

void Session::start() {
    CLSID clsid;
    HRESULT code = CLSIDFromProgID(prog_id_.c_str(), &clsid);
    if (code == CO_E_CLASSSTRING || code == REGDB_E_CLASSNOTREG || code == REGDB_E_READREGDB)
        throw AutomationError(not_registered(code));
    if (FAILED(code)) throw AutomationError(failure_reason(kStarting, code));

    const std::wstring image = server_image(clsid);
    const std::set<DWORD> before = processes_of(image);
    // A creation that gives no object must leave no server it started running hidden:
    // neither one stuck at a start-up dialog nor one that came up but failed to make it.
    auto end_started = [&] { end_new_processes(image, before); };
    ComPtr<IDispatch> application;
    bool ended = false;
    {
        auto guard = watchdog_.arm(options_.start_deadline, end_started);
        code = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(application.put()));
        ended = guard.fired();
    }
    if (ended)
        throw AutomationError("启动 Word 时超过 " + seconds(options_.start_deadline) +
                              " 秒没有响应，已结束该 Word 进程");
    if (FAILED(code)) {
        end_started();
        if (code == REGDB_E_CLASSNOTREG) throw AutomationError(not_registered(code));
        throw AutomationError(failure_reason(kStarting, code));
    }

    server_ = ServerProcess::find_new(image, before);
    application_ = std::move(application);
    ++generation_;
    lost_.reset();
    quit_asked_ = false;
    dispids_.clear();
}

std::pair<ComPtr<IDispatch>, unsigned> Session::application() {
    if (gone_) throw AutomationError(*gone_);
    if (lost_ || !application_) {
        application_.reset();
        server_.reset();
        try {
            start();
            for (const auto& [member, value] : settings_) {
                std::vector<Variant> arguments;
                arguments.push_back(value.copy());
                invoke(application_.get(), generation_, "Application", member, Call::put, std::move(arguments));
            }
        } catch (const AutomationError& error) {
            gone_ = "Word 意外退出后无法重新启动：" + error.reason();
            application_.reset();
            server_.reset();
            throw AutomationError(*gone_);
        }
    }
    return {application_, generation_};
}

void Session::put_setting(std::string_view member, const Variant& value) {
    auto [application, generation] = this->application();
    std::vector<Variant> arguments;
    arguments.push_back(value.copy());
    invoke(application.get(), generation, "Application", member, Call::put, std::move(arguments));
    settings_.emplace_back(std::string(member), value.copy());
}

bool Session::live(unsigned generation) const {
    return !gone_ && !lost_ && application_ && generation == generation_;
}

void Session::check_live(unsigned generation) const {
    if (live(generation)) return;
    if (gone_) throw AutomationError(*gone_);
    if (lost_ && generation == generation_) throw AutomationError(*lost_);
    throw AutomationError("Word 已重新启动，此前打开的文档不再可用");
}

template <class Attempt>
HRESULT Session::attempt(Attempt call, bool& ended) {
    ServerProcess* server = server_ ? &*server_ : nullptr;
    const auto start = Clock::now();
    for (;;) {
        HRESULT code;
        {
            auto guard = watchdog_.arm(options_.call_deadline, [server] {
                if (server) server->terminate();
            });
            code = call();
            ended = guard.fired();
        }
        if (!is_busy(code) || ended || Clock::now() - start >= options_.busy_limit) return code;
        Sleep(static_cast<DWORD>(options_.busy_retry.count()));
    }
}

void Session::fail(const std::string& what, HRESULT code, bool ended, EXCEPINFO* info) {
    if (ended) {
        lost_ = "Word 超过 " + seconds(options_.call_deadline) +
                " 秒没有响应（可能在等待对话框或密码），已结束该 Word 进程";
    } else if (is_gone(code) || (server_ && server_->ended())) {
        lost_ = "Word 已意外退出（错误代码 " + code_text(code) + "）";
    }
    if (lost_) {
        if (info) clear(*info);
        throw AutomationError(*lost_);
    }
    if (is_busy(code)) {
        if (info) clear(*info);
        throw AutomationError("Word 一直忙碌，" + seconds(options_.busy_limit) + " 秒内没有接受调用 " + what +
                              "（错误代码 " + code_text(code) + "）");
    }
    throw AutomationError(failure_reason("Word 的 " + what + " ", code, info));
}

DISPID Session::dispid(IDispatch* object, unsigned generation, std::string_view kind, std::string_view member) {
    std::string key = std::string(kind) + "." + std::string(member);
    if (auto found = dispids_.find(key); found != dispids_.end()) return found->second;
    check_live(generation);
    std::wstring name = utf8_to_wide(member);
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    bool ended = false;
    HRESULT code = attempt([&] { return object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id); }, ended);
    if (FAILED(code)) fail(key, code, ended, nullptr);
    // The numbers belong to the object's type, the same for every object of the kind.
    dispids_.emplace(std::move(key), id);
    return id;
}

Variant Session::invoke(IDispatch* object, unsigned generation, std::string_view kind, std::string_view member,
                        Call call, std::vector<Variant> arguments) {
    DISPID id = dispid(object, generation, kind, member);
    return call_id(object, generation, std::string(kind) + "." + std::string(member), id,
                   static_cast<WORD>(call), arguments);
}

Variant Session::call_id(IDispatch* object, unsigned generation, const std::string& what, DISPID id, WORD flags,
                         std::vector<Variant>& arguments) {
    check_live(generation);
    // Positional arguments go in reverse order; a put names its value DISPID_PROPERTYPUT.
    std::vector<VARIANTARG> reversed;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) reversed.push_back(it->value());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    DISPID put_id = DISPID_PROPERTYPUT;
    const bool put = flags == DISPATCH_PROPERTYPUT;
    if (put) {
        params.rgdispidNamedArgs = &put_id;
        params.cNamedArgs = 1;
    }
    Variant result;
    EXCEPINFO info{};
    UINT argument_error = 0;
    bool ended = false;
    HRESULT code = attempt(
        [&] {
            clear(info);
            return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, put ? nullptr : result.get(),
                                  &info, &argument_error);
        },
        ended);
    if (FAILED(code)) fail(what, code, ended, &info);
    clear(info);
    return result;
}

ComPtr<IDispatch> Session::first_member(IDispatch* collection, unsigned generation, std::string_view kind) {
    const std::string what = std::string(kind) + "._NewEnum";
    std::vector<Variant> none;
    Variant enumerator = call_id(collection, generation, what, DISPID_NEWENUM,
                                 DISPATCH_METHOD | DISPATCH_PROPERTYGET, none);
    const VARIANT& e = enumerator.value();
    IUnknown* unknown = e.vt == VT_UNKNOWN ? e.punkVal : e.vt == VT_DISPATCH ? e.pdispVal : nullptr;
    if (!unknown) throw AutomationError("Word 的 " + what + " 没有给出枚举");

    bool ended = false;
    ComPtr<IEnumVARIANT> members;
    HRESULT code = attempt(
        [&] { return unknown->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(members.put())); }, ended);
    if (FAILED(code)) fail(what, code, ended, nullptr);
    Variant item;
    ULONG fetched = 0;
    code = attempt([&] { return members->Next(1, item.get(), &fetched); }, ended);
    if (FAILED(code)) fail(std::string(kind) + ".Next", code, ended, nullptr);
    if (fetched == 0) throw AutomationError("Word 的 " + std::string(kind) + " 集合是空的");

    const VARIANT& v = item.value();
    ComPtr<IDispatch> first;
    if (v.vt == VT_DISPATCH && v.pdispVal) {
        v.pdispVal->AddRef();
        first = ComPtr<IDispatch>::adopt(v.pdispVal);
    } else if (v.vt == VT_UNKNOWN && v.punkVal) {
        code = attempt([&] { return v.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(first.put())); },
                       ended);
        if (FAILED(code)) fail(std::string(kind) + ".Next", code, ended, nullptr);
    } else {
        throw AutomationError("Word 的 " + std::string(kind) + " 集合的成员不是对象");
    }
    return first;
}

void Session::quit() {
    if (!live(generation_)) return;
    invoke(application_.get(), generation_, "Application", "Quit", Call::method);
    quit_asked_ = true;
}

}  // namespace kestrane::automation::com
