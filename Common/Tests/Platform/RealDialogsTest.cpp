// The real Qt boxes and file dialogs behind the SYS_ calls, driven the way a user would.
#include "Files/DrawingFileName.h"
#include "Files/SystemFolders.h"
#include "Platform/QtApp.h"
#include "Platform/SysAlerts.h"
#include "Platform/SysFileDialog.h"
#include "Platform/SysFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs `act` on the modal window of type T as soon as it shows.
template <typename T>
void WhenShown(std::function<void(T*)> act) {
    // The SYS_ calls block in a modal loop, so the action has to be arranged before the call. The
    // timer then fires inside that loop and polls every 10 ms until the window is up.
    auto* timer = new QTimer;
    // Both are captured by value, because this function has returned long before the timer fires.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // The cast gives null when no modal window is open or it is of another type, and the timer
        // then simply tries again.
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before acting, so that events handled during the action cannot start it a
            // second time. Deletion is deferred because the timer is still emitting its signal.
            timer->stop();
            timer->deleteLater();
            act(window);
        }
    });
    timer->start(10);
}

TEST(RealDialogs, MessageBoxReportsTheButtonPressed) {
    EnsureGuiApplication();
    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(), QStringLiteral("Keep it?"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Title"));
        // The click also closes the box, which ends the modal loop and lets the SYS_ call return.
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(SYS_Alert(2, u"Keep it?", u"Title"));
    WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    EXPECT_EQ(SYS_AskYesNoCancel(u"Replace?"), 2);
}

TEST(RealDialogs, SaveAsOffersTheFiltersAndReturnsTheChoice) {
    EnsureGuiApplication();
    // The process id keeps test programs running at the same time out of each other's folders.
    fs::path scratch = fs::temp_directory_path() / ("morvelta-real-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "work");
    SYS_OverrideBaseFolder(1, (scratch / "appdata").u16string().c_str());
    SYS_OverrideBaseFolder(4, (scratch / "docs").u16string().c_str());
    ASSERT_TRUE(CreateFolderOfKind(3, nullptr));
    ASSERT_TRUE(CreateFolderOfKind(-3, nullptr));

    QString chosen = QString::fromStdString((scratch / "work" / "plan.dxf").string());
    QStringList offered;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        offered = dialog->nameFilters();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // value() gives an empty string if the list is shorter than expected, so a wrong list
        // fails at the size check below instead of crashing inside the dialog.
        dialog->selectNameFilter(offered.value(2));
        dialog->selectFile(chosen);
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the file
        // dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept(); // what the Save button does
    });
    DrawingFileName file;
    file.name = u"plan.mvu";
    ASSERT_TRUE(SYS_SaveFileDialog(68, file));
    ASSERT_EQ(offered.size(), 4);
    EXPECT_EQ(offered[0], QStringLiteral("DWG/DXF Files (*.dwg,*.dxf) (*.dwg *.dxf)"));
    EXPECT_EQ(offered[2], QStringLiteral("DXF Files only (*.dxf) (*.dxf)"));
    EXPECT_TRUE(offered[3].endsWith(QStringLiteral("(*.*) (*)"))) << offered[3].toStdString();
    // The chosen path comes back in two parts, and the folder keeps its closing slash. The name
    // "plan.mvu" passed in has been replaced by the chosen "plan.dxf".
    EXPECT_EQ(std::u16string(file.name.Text()), u"plan.dxf");
    EXPECT_EQ(std::u16string(file.folder.Text()), (scratch / "work").u16string() + u"/");

    // The next Save As for the format starts where this one ended.
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->directory().absolutePath(), QString::fromStdString((scratch / "work").string()));
        // The filter picked last time is selected again. It reads here without the second
        // bracketed pattern that the offered entry carried.
        EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("DXF Files only (*.dxf)"));
        dialog->reject();
    });
    // A rejected dialog makes the call return false.
    EXPECT_FALSE(SYS_SaveFileDialog(68, file));

    SYS_OverrideBaseFolder(1, nullptr);
    SYS_OverrideBaseFolder(4, nullptr);
    fs::remove_all(scratch);
}

TEST(RealDialogs, OpenForNativeDrawingsShowsThePreviewPane) {
    EnsureGuiApplication();
    fs::path scratch = fs::temp_directory_path() / ("morvelta-preview-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // dialog opens.
    std::ofstream(scratch / "old.mvu") << "not a drawing";
    SYS_OverrideBaseFolder(4, scratch.u16string().c_str());
    ASSERT_TRUE(CreateFolderOfKind(-3, nullptr));

    bool hadPane = false;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        auto* pane = dialog->findChild<QGroupBox*>(QStringLiteral("Preview"));
        hadPane = pane != nullptr;
        dialog->selectFile(QString::fromStdString((scratch / "old.mvu").string()));
        // A missing pane must not end the action early: without the reject below, the modal call
        // would never return.
        if (pane)
            pane->grab(); // paints: reads the file's preview and shows the note without one
        dialog->reject();
    });
    DrawingFileName file;
    EXPECT_FALSE(SYS_OpenFileDialog(file, 1));
    EXPECT_TRUE(hadPane);

    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        // The flag still holds true from the first dialog, so the final check also fails if this
        // action never runs.
        hadPane = dialog->findChild<QGroupBox*>(QStringLiteral("Preview")) != nullptr;
        dialog->reject();
    });
    EXPECT_FALSE(SYS_OpenFileDialog(file, 3));
    EXPECT_FALSE(hadPane);

    SYS_OverrideBaseFolder(4, nullptr);
    fs::remove_all(scratch);
}

} // namespace
