// The office backend of a build without the office suite's SDK, behind the routing.
#include <gtest/gtest.h>

#include "automation/engine/engine_application.h"
#include "automation/office/office_factory.h"
#include "automation/routing/routing_factory.h"
#include "replace/replace_action.h"
#include "support/docx_fixture.h"
#include "support/docx_inspect.h"
#include "support/replace_window.h"
#include "support/temp_dir.h"

namespace kestrane {
namespace {

// Every .doc is named with the missing office's reason and left as it was; the .docx
// files beside them are replaced as usual, and the batch ends with its notice.
TEST(AbsentOffice, DocNamedDocxReplaced) {
    test::TempDir tmp;
    test::write_docx(tmp.path() / "a.docx", {test::para("old text"), "", "", {}});
    const std::string doc_bytes = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 not replaced";
    tmp.write("b.doc", doc_bytes);
    tmp.write("sub/c.doc", doc_bytes);
    PlainWindow window = test::replace_window(tmp.path().string(), "old", "new", "替换正文");
    engine::EngineFactory engine;
    office::OfficeFactory office;
    EXPECT_FALSE(office.installed());
    routing::RoutingFactory factory(engine, office);
    replace(window, factory);

    const std::string root = tmp.path().string();
    for (const char* name : {"/b.doc", "/sub/c.doc"}) {
        EXPECT_NE(window.pane.find(root + name + "（未替换：未安装办公套件（LibreOffice），无法替换.doc文档）\n"),
                  std::string::npos)
            << window.pane;
        EXPECT_EQ(test::read_file(root + name), doc_bytes) << name;
    }
    EXPECT_NE(window.pane.find(root + "/a.docx\n"), std::string::npos) << window.pane;
    EXPECT_EQ(test::story_texts(tmp.path() / "a.docx", "word/document.xml"), std::vector<std::string>{"new text"});
    EXPECT_EQ(window.notices, std::vector<std::string>{"文档已经替换完成^_^\n其中2个文档未能替换，详见结果列表"});
}

}  // namespace
}  // namespace kestrane
