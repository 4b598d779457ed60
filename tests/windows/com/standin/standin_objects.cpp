#include "standin_objects.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/com_object.h"
#include "standin_log.h"
#include "standin_names.h"

namespace kestrane::test::standin {

namespace {

// The kind picks both the member table and the branch of answer an object takes.
enum class Kind { application, documents, document, sections, section, headers_footers, header_footer, range,
                  selection, find, replacement };

// The process's state: the document open in it, and the switches.
struct World {
    // Only one document is held at a time: Open replaces it, Close clears it, and ActiveDocument
    // and Selection fail while it is empty.
    std::wstring active;  // path of the open document, empty when none
    Switches switches;
};
// A function-local static, so the Switches read the environment when world is first used.
World& world() {
    static World w;
    return w;
}

// One row of a kind's member table. The id is only unique within its kind.
struct Member {
    const wchar_t* name;
    DISPID id;
    WORD how;  // DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT or DISPATCH_METHOD
};

// DISPIDs repeat across kinds, so id 1 means Visible on Application but Open on Documents.
// _NewEnum accepts either a get or a method call.
std::vector<Member> members_of(Kind kind) {
    constexpr WORD get = DISPATCH_PROPERTYGET, put = DISPATCH_PROPERTYPUT, method = DISPATCH_METHOD;
    switch (kind) {
        case Kind::application:
            return {{L"Visible", 1, put}, {L"DisplayAlerts", 2, put}, {L"Documents", 3, get},
                    {L"ActiveDocument", 4, get}, {L"Selection", 5, get}, {L"Quit", 6, method}};
        case Kind::documents: return {{L"Open", 1, method}};
        case Kind::document: return {{L"Sections", 1, get}, {L"Close", 2, method}};
        case Kind::sections:
        case Kind::headers_footers: return {{L"_NewEnum", DISPID_NEWENUM, get | method}};
        case Kind::section: return {{L"Headers", 1, get}, {L"Footers", 2, get}};
        case Kind::header_footer: return {{L"Range", 1, get}};
        case Kind::range:
        case Kind::selection: return {{L"Find", 1, get}};
        case Kind::find: return {{L"ClearFormatting", 1, method}, {L"Replacement", 2, get}, {L"Execute", 3, method}};
        case Kind::replacement: return {{L"ClearFormatting", 1, method}};
    }
    return {};
}

// Any other combination is written as "how" plus its number, for example DISPATCH_PROPERTYPUTREF
// as "how8".
std::wstring how_text(WORD how) {
    if (how == (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) return L"get+method";
    if (how == DISPATCH_PROPERTYGET) return L"get";
    if (how == DISPATCH_PROPERTYPUT) return L"put";
    if (how == DISPATCH_METHOD) return L"method";
    return L"how" + std::to_wstring(how);
}

// Other types show only their number, for example a VT_R8 argument as "VT5".
std::wstring argument_text(const VARIANT& v) {
    switch (v.vt) {
        case VT_BSTR: return L"VT_BSTR:" + std::wstring(v.bstrVal, SysStringLen(v.bstrVal));
        case VT_BOOL: return std::wstring(L"VT_BOOL:") + (v.boolVal == VARIANT_TRUE ? L"true" : v.boolVal == VARIANT_FALSE ? L"false" : L"?");
        case VT_I4: return L"VT_I4:" + std::to_wstring(v.lVal);
        default: return L"VT" + std::to_wstring(v.vt);
    }
}

// Without an EXCEPINFO the code itself is returned. With one, the code goes into scode and the
// call returns DISP_E_EXCEPTION, and the caller frees the two strings.
HRESULT raise(EXCEPINFO* info, const wchar_t* description, HRESULT code) {
    if (!info) return code;
    *info = EXCEPINFO{};
    info->scode = code;
    info->bstrSource = SysAllocString(L"Kestrane stand-in");
    info->bstrDescription = SysAllocString(description);
    return DISP_E_EXCEPTION;
}

// The enumeration of a collection: its members, each asked for with Next.
class Enumerator final : public ComObject<IEnumVARIANT, IID_IEnumVARIANT> {
public:
    // Takes over one reference to each item, which the destructor releases.
    Enumerator(std::wstring label, std::vector<IDispatch*> items) : label_(std::move(label)), items_(std::move(items)) {}
    ~Enumerator() override {
        for (auto* item : items_) item->Release();
    }
    // Example: with three items, Next(2) gives two and S_OK, and a second Next(2) gives the last
    // one and S_FALSE. Each VARIANT handed out holds its own reference.
    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, VARIANT* out, ULONG* fetched) override {
        log_line(label_ + L" Next next " + std::to_wstring(wanted));
        ULONG given = 0;
        while (given < wanted && next_ < items_.size()) {
            VariantInit(&out[given]);
            out[given].vt = VT_DISPATCH;
            out[given].pdispVal = items_[next_++];
            out[given].pdispVal->AddRef();
            ++given;
        }
        if (fetched) *fetched = given;
        return given == wanted ? S_OK : S_FALSE;
    }
    // Moving past the end gives S_FALSE, and Next then hands out nothing until Reset.
    HRESULT STDMETHODCALLTYPE Skip(ULONG n) override {
        log_line(label_ + L" Skip next " + std::to_wstring(n));
        next_ += n;
        return next_ <= items_.size() ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT**) override { return E_NOTIMPL; }

private:
    std::wstring label_;
    std::vector<IDispatch*> items_;
    std::size_t next_ = 0;
};

// One class serves every kind; members_ and kind_ decide what it answers.
class Object final : public ComObject<IDispatch, IID_IDispatch> {
public:
    Object(Kind kind, std::wstring label) : kind_(kind), label_(std::move(label)), members_(members_of(kind)) {}

    // No type information is offered, so clients must find members through GetIDsOfNames.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Names match case-insensitively and each is logged with " names", which the fixture leaves
    // out of the calls. Known names still get their ids when another name in the same request is
    // unknown.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        HRESULT result = S_OK;
        for (UINT i = 0; i < count; ++i) {
            log_line(label_ + L" " + names[i] + L" names");
            ids[i] = DISPID_UNKNOWN;
            for (const auto& m : members_)
                if (_wcsicmp(m.name, names[i]) == 0) ids[i] = m.id;
            if (ids[i] == DISPID_UNKNOWN) result = DISP_E_UNKNOWNNAME;
        }
        return result;
    }
    // The order is: find the member, build the log line, take the fate from the switches, log,
    // check the kind of call, and answer.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD how, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT*) override {
        const Member* member = nullptr;
        for (const auto& m : members_)
            if (m.id == id) member = &m;
        // An unknown DISPID is refused before fate_of, so it counts toward no switch.
        if (!member) {
            log_line(label_ + L" #" + std::to_wstring(id) + L" unknown");
            return DISP_E_MEMBERNOTFOUND;
        }
        // The arguments in the member's order: COM passes them last first.
        std::vector<VARIANT> arguments;
        // The VARIANTs are copied bit for bit and are not freed here, so they hold only for this
        // call.
        for (UINT i = params->cArgs; i > 0; --i) arguments.push_back(params->rgvarg[i - 1]);
        std::wstring line = label_ + L" " + member->name + L" " + how_text(how);
        for (const auto& a : arguments) line += L" " + argument_text(a);
        // A property put carries its value as a single named argument, DISPID_PROPERTYPUT. Any
        // other named arguments are marked in the log.
        bool put_named = params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
        if (params->cNamedArgs != 0 && !put_named) line += L" named-arguments";

        // The fate is taken before the kind check, so calls that are then refused still count
        // toward the switches.
        switch (world().switches.fate_of(member->name)) {
            case Fate::busy:
                log_line(line + L" busy");
                return RPC_E_SERVERCALL_RETRYLATER;
            case Fate::hang:
                log_line(line + L" hangs");
                // The call never returns, and the client must give up on its own deadline.
                Sleep(INFINITE);
                break;
            case Fate::die:
                log_line(line + L" dies");
                // Deleting the ProgID's key first means COM cannot start another instance by that
                // name. The exit code is 3.
                if (world().switches.unregister_on_death()) RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Word.Application");
                TerminateProcess(GetCurrentProcess(), 3);
                break;
            case Fate::answer:
                break;
        }
        log_line(line);
        // A call of the wrong kind, or a put without its named value, is refused as Word would.
        if (how != member->how && !(member->how == (DISPATCH_PROPERTYGET | DISPATCH_METHOD) && (how & member->how)))
            return DISP_E_MEMBERNOTFOUND;
        // Only a put may carry the named value, and a put must carry it.
        if ((how == DISPATCH_PROPERTYPUT) != put_named) return DISP_E_PARAMNOTFOUND;
        return answer(member->name, arguments, result, info);
    }

private:
    // Hands the object's single reference to the caller. If the caller asked for no result,
    // releasing it deletes the object.
    HRESULT give(VARIANT* result, IDispatch* object) {
        if (!result) {
            object->Release();
            return S_OK;
        }
        VariantInit(result);
        result->vt = VT_DISPATCH;
        result->pdispVal = object;
        return S_OK;
    }
    HRESULT give(VARIANT* result, Kind kind, const std::wstring& label) { return give(result, new Object(kind, label)); }

    // Example: on "ActiveDocument.Sections" the items are labelled "ActiveDocument.Sections(1)" to
    // "(3)". The enumerator is returned as VT_UNKNOWN for the client to query.
    HRESULT enumeration(VARIANT* result, Kind member_kind) {
        std::vector<IDispatch*> items;
        // More members than the first, so that taking any other shows in the log.
        for (int i = 1; i <= 3; ++i) items.push_back(new Object(member_kind, label_ + L"(" + std::to_wstring(i) + L")"));
        if (!result) return E_INVALIDARG;
        VariantInit(result);
        result->vt = VT_UNKNOWN;
        result->punkVal = new Enumerator(label_, std::move(items));
        return S_OK;
    }

    // The count and the order of the types must both match exactly.
    static bool types_are(const std::vector<VARIANT>& arguments, std::initializer_list<VARTYPE> types) {
        if (arguments.size() != types.size()) return false;
        std::size_t i = 0;
        for (VARTYPE t : types)
            if (arguments[i++].vt != t) return false;
        return true;
    }

    // Visible and DisplayAlerts only check the argument's type and change nothing.
    HRESULT answer(const std::wstring& name, const std::vector<VARIANT>& arguments, VARIANT* result, EXCEPINFO* info) {
        World& w = world();
        switch (kind_) {
            case Kind::application:
                if (name == L"Visible") return types_are(arguments, {VT_BOOL}) ? S_OK : DISP_E_TYPEMISMATCH;
                if (name == L"DisplayAlerts") return types_are(arguments, {VT_I4}) ? S_OK : DISP_E_TYPEMISMATCH;
                if (name == L"Documents") return give(result, Kind::documents, L"Documents");
                if (name == L"Quit") {
                    PostQuitMessage(0);
                    return S_OK;
                }
                // Documents and Quit come before this check, so they work with no document open.
                if (w.active.empty()) return raise(info, L"没有打开的文档", 0x800A1098);
                if (name == L"ActiveDocument") return give(result, Kind::document, L"ActiveDocument");
                return give(result, Kind::selection, L"Selection");
            // The fail-open switch is checked before the file's existence. On success the path
            // becomes the open document, and the object is labelled "Document".
            case Kind::documents: {
                if (!types_are(arguments, {VT_BSTR})) return DISP_E_TYPEMISMATCH;
                std::wstring path(arguments[0].bstrVal, SysStringLen(arguments[0].bstrVal));
                if (w.switches.fails_to_open(path)) return raise(info, L"无法打开该文档（替身服务器的失败）", 0x800A1436);
                if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
                    return raise(info, L"找不到该文件", 0x800A1436);
                w.active = path;
                return give(result, Kind::document, L"Document");
            }
            case Kind::document:
                if (name == L"Sections") return give(result, Kind::sections, label_ + L".Sections");
                // Every member but Sections is Close, which takes no argument or one VT_I4.
                if (!(arguments.empty() || types_are(arguments, {VT_I4}))) return DISP_E_TYPEMISMATCH;
                if (w.active.empty()) return raise(info, L"文档已经关闭", 0x800A1098);
                // The fail-close switch is matched against the open path, so the document stays
                // open after a failed Close.
                if (w.switches.fails_to_close(w.active)) return raise(info, L"无法保存该文档", 0x800A1066);
                w.active.clear();
                return S_OK;
            case Kind::sections: return enumeration(result, Kind::section);
            case Kind::headers_footers: return enumeration(result, Kind::header_footer);
            // The name is Headers or Footers, giving labels like "Document.Sections(1).Headers".
            case Kind::section: return give(result, Kind::headers_footers, label_ + L"." + name);
            case Kind::header_footer: return give(result, Kind::range, label_ + L".Range");
            case Kind::range:
            case Kind::selection: return give(result, Kind::find, label_ + L".Find");
            case Kind::find:
                if (name == L"Replacement") return give(result, Kind::replacement, label_ + L".Replacement");
                // Execute needs exactly these eleven argument types in this order. It always
                // reports VARIANT_TRUE and changes no document state.
                if (name == L"Execute") {
                    if (!types_are(arguments, {VT_BSTR, VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_BOOL, VT_I4,
                                               VT_BOOL, VT_BSTR, VT_I4}))
                        return DISP_E_TYPEMISMATCH;
                    if (result) {
                        VariantInit(result);
                        result->vt = VT_BOOL;
                        result->boolVal = VARIANT_TRUE;
                    }
                }
                return S_OK;
            case Kind::replacement: return S_OK;
        }
        // Every listed kind returns above this line.
        return E_UNEXPECTED;
    }

    Kind kind_;
    std::wstring label_;
    std::vector<Member> members_;
};

}  // namespace

// The single reference is the one ComObject starts with.
IDispatch* new_application() { return new Object(Kind::application, L"Application"); }

}  // namespace kestrane::test::standin
