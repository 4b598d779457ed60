// The window on a Chinese desktop: the same layout under every locale, Qt's own dialog
// texts in Chinese, and the directory chooser reached by mouse.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "app/directory_chooser.h"
#include "app/notice_box.h"
#include "layout_dump.h"
#include "window_fixture.h"

namespace kestrane::test {
namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

using ChineseDesktop = WindowTest;

TEST_F(ChineseDesktop, LayoutIsTheSameUnderEveryLocale) {
    const QString here = layout_of(window);
    struct Case { const char* name; QStringList set; };
    const Case cases[] = {
        {"C.UTF-8", {"LC_ALL=C.UTF-8"}},
        {"zh_CN.UTF-8", {"LC_ALL=zh_CN.UTF-8"}},
        {"zh_CN.GBK", {"LC_ALL=zh_CN.GBK"}},
        {"LC_CTYPE=zh_CN.GBK alone", {"LANG=C.UTF-8", "LC_CTYPE=zh_CN.GBK"}},
    };
    for (const auto& [name, set] : cases) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE", "FC_LANG"})
            environment.remove(QString::fromLatin1(variable));  // the child sets up on its own
        for (const QString& assignment : set)
            environment.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-layout")});
        ASSERT_TRUE(child.waitForFinished(60000)) << name;
        EXPECT_EQ(child.exitCode(), 0) << name << ": " << child.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()).toStdString(), here.toStdString()) << name;
    }
}

TEST_F(ChineseDesktop, NoticeBoxIsAWarningCaptionedInChineseWithTheChineseOkButton) {
    std::unique_ptr<QMessageBox> box = make_notice_box(&window, u("文档已经替换完成^_^"));
    EXPECT_EQ(box->windowTitle(), u("温馨提示"));
    EXPECT_EQ(box->text(), u("文档已经替换完成^_^"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
    EXPECT_EQ(box->button(QMessageBox::Ok)->text(), u("确定"));
}

// Clicks the middle of the "目录选择" button as a user would: the press goes to the
// window, which hands it to whatever control lies under that point.
void click_chooser_button(MainWindow& window) {
    QPushButton* button = window.controls().button;
    const QPoint centre = button->mapTo(&window, button->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
}

TEST_F(ChineseDesktop, ClickingTheChooserButtonByMouseReachesIt) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    chosen = u("/数据/文档");
    click_chooser_button(window);
    EXPECT_EQ(c().entry_path->text(), chosen);
}

TEST_F(ChineseDesktop, TheRealChooserOpensByMouseInChinese) {
    window.set_chooser([this] { return choose_directory(&window); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    c().entry_path->setText(u("/before"));

    // Once the chooser is up, read its texts and cancel it, so the test never waits on it.
    QStringList texts;
    bool modal = false;
    // The watcher's timer only fires once the click has opened the chooser's own event
    // loop; should the click not reach the button, it returns at once.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        watcher.stop();
        modal = dialog->isModal();
        texts << dialog->windowTitle() << dialog->labelText(QFileDialog::LookIn)
              << dialog->labelText(QFileDialog::Accept) << dialog->labelText(QFileDialog::Reject);
        dialog->reject();
    });
    watcher.start(10);
    click_chooser_button(window);
    watcher.stop();

    EXPECT_TRUE(modal);
    EXPECT_EQ(texts, (QStringList{u("查找目录"), u("查找范围："), u("选择(&C)"), u("取消")}));
    EXPECT_TRUE(c().entry_path->text().isEmpty());  // cancelled
}

}  // namespace
}  // namespace kestrane::test
