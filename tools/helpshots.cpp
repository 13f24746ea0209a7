// Grabs the manual's pictures from the running editor on the offscreen platform: the demo
// village on the Map page, the left panel's pages, the Script page, a command dialog, the small
// forms and a hint. The pictures go into the folder given (the manual's images folder):
//
//     QT_QPA_PLATFORM=offscreen build/test/tools/helpshots help/images
//
// Run from anywhere; the demo is found beside this file's sources, the hint pictures beside the
// built program. The pictures depend on the machine's fonts, so they are not compared byte by
// byte anywhere; test_help checks that every one the manual shows is there.

#include "Control.h"
#include "FormPrompts.h"
#include "ShellHarness.h"

#include "AppServices.h"
#include "GetUlvDirForm.h"
#include "MissionTreeModel.h"
#include "NewFileForm.h"
#include "ReplaceForm.h"
#include "ScriptEditor.h"
#include "WindowDialogRunner.h"
#include "editing/Palette.h"
#include "mission/MissionData.h"
#include "mission/MissionTree.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>

#include <cstdio>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

// The manual shows pictures of the window at the size of a small screen.
constexpr QSize WindowSize(1024, 600);

const QString SourceDir = QStringLiteral(ULV_SOURCE_DIR);

bool Save(QWidget& widget, const QDir& folder, const QString& name) {
    QCoreApplication::processEvents();
    const QString file = folder.filePath(name + u".png"_s);
    if (widget.grab().save(file))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

// Copies a folder with everything below it.
bool CopyTree(const QDir& from, const QDir& to) {
    if (!to.mkpath(u"."_s))
        return false;
    for (const QFileInfo& entry :
         from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to.filePath(entry.fileName());
        if (entry.isDir()) {
            if (!CopyTree(QDir(entry.filePath()), QDir(target)))
                return false;
        } else {
            QFile::remove(target);
            if (!QFile::copy(entry.filePath(), target))
                return false;
        }
    }
    return true;
}

// Copies the hint pictures the build wrote beside the program into the window's program folder.
void CopyHintPictures(const QString& programFolder) {
    const QDir built(QStringLiteral(ULV_PROGRAM_DIR) + u"/Jokes"_s);
    const QDir target(programFolder + u"Jokes"_s);
    target.mkpath(u"."_s);
    for (const QString& name : built.entryList({u"*.xpm"_s}, QDir::Files))
        QFile::copy(built.filePath(name), target.filePath(name));
}

// Shows the forms it is given, grabs each and cancels it.
class TGrabbingPrompts : public TFormPrompts {
  public:
    TGrabbingPrompts(const QDir& folder, QString name) : folder_(folder), name_(std::move(name)) {}
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons) override { return mrCancel; }
    void ShowMessage(const QString&) override {}
    std::optional<QString> OpenFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SelectDirectory(const QString&, const QString&) override { return {}; }
    int ExecModal(QDialog& form) override {
        form.show();
        Saved = Save(form, folder_, name_);
        form.hide();
        return mrCancel;
    }
    bool Saved = false;

  private:
    QDir folder_;
    QString name_;
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(u"."_s))
        return 1;
    bool ok = true;

    // The demo in a folder of its own, so that the pictures show the same short paths on every
    // machine instead of where the sources happen to lie.
    const QDir demo(QDir::tempPath() + u"/Ulvardan"_s);
    if (!CopyTree(QDir(SourceDir + u"/examples/game"_s), QDir(demo.filePath(u"game"_s))) ||
        !CopyTree(QDir(SourceDir + u"/examples/missions"_s), QDir(demo.filePath(u"missions"_s)))) {
        std::fprintf(stderr, "cannot copy the demo to %s\n", qPrintable(demo.path()));
        return 1;
    }

    // The editor with the demo's game folder, opening the demo village from the command line.
    TShellHarness shell;
    shell.WriteSettings(
        TShellHarness::SettingsText(QDir::toNativeSeparators(demo.filePath(u"game"_s))));
    CopyHintPictures(shell.ProgramFolder());
    if (!shell.Start({demo.filePath(u"missions/demo_village.dat"_s)})) {
        std::fprintf(stderr, "the editor did not start\n");
        return 1;
    }
    TfrmUlvEd& window = *shell.Window;
    window.showNormal();
    window.resize(WindowSize);
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    // The Map page with a house selected, and the left panel's pages.
    if (TTreeNode* team = window.Mission().FindNode(u"Team 1"_s))
        Control<QTreeView>(window, "TreeView")->expand(window.TreePanel().Model().IndexOf(team));
    if (TTreeNode* buildings = window.Mission().FindNode(u"Buildings"_s)) {
        Control<QTreeView>(window, "TreeView")
            ->expand(window.TreePanel().Model().IndexOf(buildings));
        if (TTreeNode* house = buildings->FirstChild()) {
            window.Tree().SetSelected(house);
            // Center Screen on: the map shows the village around the selected house.
            Control<QAction>(window, "MenuItem8")->trigger();
        }
    }
    QTest::qWait(50);
    ok = Save(window, folder, u"map_page"_s) && ok;
    // The left panel's pages, wider and taller than on a small screen, so that they show whole.
    window.resize(WindowSize.width(), 820);
    Control<QSpinBox>(window, "sePanelWidth")->setValue(330);
    Control<QTreeView>(window, "TreeView")->scrollToTop();
    ok = Save(*Control<QWidget>(window, "pnlLeftTab"), folder, u"left_tree"_s) && ok;
    Control<QTabWidget>(window, "pcMapItems")
        ->setCurrentWidget(Control<QWidget>(window, "tsOptions"));
    ok = Save(*Control<QWidget>(window, "pnlLeftTab"), folder, u"left_options"_s) && ok;
    Control<QTabWidget>(window, "pcMapItems")
        ->setCurrentWidget(Control<QWidget>(window, "tsVillageMap"));
    ok = Save(*Control<QWidget>(window, "pnlLeftTab"), folder, u"left_village"_s) && ok;
    Control<QTabWidget>(window, "pcMapItems")
        ->setCurrentWidget(Control<QWidget>(window, "tsTreeView"));
    Control<QSpinBox>(window, "sePanelWidth")->setValue(200);
    window.resize(WindowSize);

    // A hint, shown again from the Help menu.
    window.ShowLastHint();
    ok = Save(window, folder, u"hint_panel"_s) && ok;
    Control<QPushButton>(window, "btnCloseHint")->click();

    // The Script page, a command dialog, the small forms.
    Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsScript"));
    Control<TScriptEditor>(window, "SynEdit")->setCursorPosition(40, 0);
    ok = Save(window, folder, u"script_page"_s) && ok;
    {
        TGrabbingPrompts prompts(folder, u"dialog_building"_s);
        TWindowDialogRunner runner(&window, prompts, {});
        const TPaletteButton* button = FindPaletteButton(u"btnAddBuilding");
        TDialogRequest request = PaletteDialogRequest(button->Routine, button->Command);
        runner.RunDialog(request);
        ok = prompts.Saved && ok;
    }
    const auto form = [&](QWidget& shown, const QString& name) {
        shown.show();
        ok = QTest::qWaitForWindowExposed(&shown) && ok;
        ok = Save(shown, folder, name) && ok;
        shown.hide();
    };
    form(*Control<TfrmReplace>(window, "frmReplace"), u"form_replace"_s);
    form(*Control<TfrmNewFile>(window, "frmNewFile"), u"form_new"_s);
    Control<TfrmGetUlvDir>(window, "frmGetUlvDir")->SetLang(u"en"_s);
    // A folder name that says what it is, not where this machine keeps the sources.
    QDir::setCurrent(SourceDir);
    Control<TfrmGetUlvDir>(window, "frmGetUlvDir")->SetUlvDir(u"examples/game"_s);
    Control<TfrmGetUlvDir>(window, "frmGetUlvDir")->SetMessageValue(Rs(TRs::umain_welcomemessage));
    Control<TfrmGetUlvDir>(window, "frmGetUlvDir")->ShowLanguageChoice(true);
    form(*Control<TfrmGetUlvDir>(window, "frmGetUlvDir"), u"first_run"_s);
    window.Document().MarkSaved();
    return ok ? 0 : 1;
}
