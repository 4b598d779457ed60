// "内容替换" clicked in the real window: the calls it makes on a recording word processor,
// and a real replacement by the built-in engine.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "automation/engine/engine_application.h"
#include "automation/office/office_factory.h"
#include "automation/routing/routing_factory.h"
#include "support/doc_conversion.h"
#include "support/recording_backend.h"
#include "support/docx_fixture.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace kestrane::test {
namespace {

using Lines = std::vector<std::string>;

const QString kHeading = QString::fromUtf8("下列是已替换完成文档情况：\n\n");
const QString kDone = QString::fromUtf8("文档已经替换完成^_^");

class ReplaceThroughWindow : public WindowTest {
protected:
    ReplaceThroughWindow() { root = QString::fromStdString(tmp.path().string()); }

    void fill(const char* find, const char* replacement, const char* mode) {
        chosen = root;
        c().button->click();
        c().radio_no->click();
        c().entry_seek->setText(QString::fromUtf8(find));
        c().entry_replace->setText(QString::fromUtf8(replacement));
        c().get_combox->setCurrentText(QString::fromUtf8(mode));
    }

    TempDir tmp;
    QString root;
};

TEST_F(ReplaceThroughWindow, DrivesTheWordProcessorWithTheWindowsInputs) {
    tmp.write("a.docx");
    CallLog log;
    RecordingFactory factory(log);
    window.set_word_processor(factory);
    fill("甲.乙", "丙.丁.戊", "替换页眉和页脚");
    click(c().button_y);

    Lines expected = {"create Word.Application", "Visible 0", "DisplayAlerts 0",
                      "Open " + root.toStdString() + "/a.docx"};
    for (auto [find, replacement] : {std::pair{"甲", "丙"}, {"乙", "丁"}}) {
        for (const char* target : {"header", "footer"}) {
            Lines calls = target_calls(target, find, replacement);
            expected.insert(expected.end(), calls.begin(), calls.end());
        }
    }
    expected.push_back("Close");
    expected.push_back("Quit");
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(pane().toPlainText(), kHeading + root + "/a.docx\n");
    EXPECT_EQ(notices, QStringList{kDone});
    EXPECT_TRUE(pane().isReadOnly());
}

TEST_F(ReplaceThroughWindow, BuiltInEngineChangesTheBodyAndReportsAnUnreadableDocument) {
    write_docx(tmp.path() / "a.docx", {para("旧名称 Old Name") + para("其它"), para("旧名称"), {}, {}});
    tmp.write("b/broken.docx", "not a zip");
    fill("旧名称.old name", "新名称.New", "替换正文");
    click(c().button_y);

    EXPECT_EQ(pane().toPlainText(), kHeading + root + "/a.docx\n" + root +
                                        QString::fromUtf8("/b/broken.docx（未替换：不是有效的docx文档）\n"));
    EXPECT_EQ(notices, QStringList{kDone + QString::fromUtf8("\n其中1个文档未能替换，详见结果列表")});

    // Locating over the result reads the new body text; the header was not a target.
    c().entry_xy->setText(QString::fromUtf8("新名称 New.旧名称"));
    click(c().button_xk);
    EXPECT_TRUE(pane().toPlainText().startsWith(
        root + QString::fromUtf8("/a.docx中第[1]段落存在关键字【新名称 New.旧名称】\n")));
    EXPECT_EQ(read_file(tmp.path() / "b/broken.docx"), "not a zip");
}

}  // namespace
}  // namespace kestrane::test

namespace kestrane::test {
namespace {

// The window's own backends: a .docx goes to the built-in engine, a .doc to the office
// suite, and locating then finds the new text in both.
TEST_F(ReplaceThroughWindow, DocAndDocxEachThroughTheirBackend) {
    if (!KESTRANE_WITH_OFFICE || !have_soffice()) GTEST_SKIP() << "the office suite is not installed";
    write_docx(tmp.path() / "a.docx", {para("旧名称 Old Name") + para("其它"), "", "", {}});
    TempDir sources;
    write_docx(sources.path() / "b.docx", {para("其它") + para("旧名称 in the old format"), "", "", {}});
    convert_to_doc({sources.path() / "b.docx"}, tmp.path());
    engine::EngineFactory engine;
    office::OfficeFactory office;
    routing::RoutingFactory routed(engine, office);
    window.set_word_processor(routed);
    fill("旧名称", "新名称", "替换正文");
    click(c().button_y);
    const QString pane_text = pane().toPlainText();
    EXPECT_TRUE(pane_text.contains(root + "/a.docx\n")) << pane_text.toStdString();
    EXPECT_TRUE(pane_text.contains(root + "/b.doc\n")) << pane_text.toStdString();
    EXPECT_EQ(notices, QStringList{kDone});

    c().entry_xy->setText(QString::fromUtf8("新名称"));
    click(c().button_xk);
    EXPECT_TRUE(pane().toPlainText().contains(root + QString::fromUtf8("/a.docx中第[1]段落存在关键字【新名称】")))
        << pane().toPlainText().toStdString();
    EXPECT_TRUE(pane().toPlainText().contains(root + QString::fromUtf8("/b.doc中第[2]段落存在关键字【新名称】")))
        << pane().toPlainText().toStdString();
}

}  // namespace
}  // namespace kestrane::test
