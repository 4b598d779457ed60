#include "expected_calls.h"

namespace kestrane::test {

std::vector<std::string> start_calls() {
    return {"Application Visible put VT_BOOL:false", "Application DisplayAlerts put VT_I4:0"};
}

std::vector<std::string> instance_calls(const std::vector<std::vector<std::string>>& documents) {
    std::vector<std::string> calls = start_calls();
    for (const auto& document : documents) calls.insert(calls.end(), document.begin(), document.end());
    calls.push_back("Application Quit method");
    return calls;
}

// Any target other than "body" is treated as a header or footer, and only "header" picks Headers.
// So "footer", or any other string, gives find_name
// "ActiveDocument.Sections(1).Footers(1).Range.Find".
std::vector<std::string> reach_find(const std::string& target, std::string& find_name) {
    if (target == "body") {
        find_name = "Selection.Find";
        return {"Application Selection get", "Selection Find get"};
    }
    // The first section's first header or footer, each the first its enumeration yields.
    const std::string collection = target == "header" ? "Headers" : "Footers";
    const std::string section = "ActiveDocument.Sections(1)";
    const std::string member = section + "." + collection + "(1)";
    find_name = member + ".Range.Find";
    return {"Application ActiveDocument get",
            "ActiveDocument Sections get",
            "ActiveDocument.Sections _NewEnum get+method",
            "ActiveDocument.Sections Next next 1",
            section + " " + collection + " get",
            section + "." + collection + " _NewEnum get+method",
            section + "." + collection + " Next next 1",
            member + " Range get",
            member + ".Range Find get"};
}

std::vector<std::string> document_calls(const std::string& display_path, const std::vector<Pair>& pairs,
                                        const std::vector<std::string>& targets) {
    std::vector<std::string> calls = {"Application Documents get", "Documents Open method VT_BSTR:" + display_path};
    auto add = [&](std::vector<std::string> more) { calls.insert(calls.end(), more.begin(), more.end()); };
    // Pairs are the outer loop, so two pairs over header and footer give pair 1 header, pair 1
    // footer, pair 2 header, pair 2 footer.
    for (const Pair& pair : pairs) {
        for (const std::string& target : targets) {
            std::string find;
            // Every call reaches its target afresh.
            add(reach_find(target, find));
            calls.push_back(find + " ClearFormatting method");
            add(reach_find(target, find));
            calls.push_back(find + " Replacement get");
            calls.push_back(find + ".Replacement ClearFormatting method");
            add(reach_find(target, find));
            // Only the find text and the replacement change here; every other Execute argument,
            // including the final VT_I4:2, is the same for every pair.
            calls.push_back(find + " Execute method VT_BSTR:" + pair.find +
                            " VT_BOOL:false VT_BOOL:false VT_BOOL:false VT_BOOL:false VT_BOOL:false"
                            " VT_BOOL:true VT_I4:1 VT_BOOL:false VT_BSTR:" +
                            pair.replacement + " VT_I4:2");
        }
    }
    calls.push_back("Document Close method");
    return calls;
}

}  // namespace kestrane::test
