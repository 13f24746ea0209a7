// The main window's translatable captions.

#include "MainWindow.h"

#include "i18n/Strings.h"

#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// The tab is found through its page, so the order of the tabs does not matter.
void SetTabText(QTabWidget* tabs, QWidget* page, const QString& text) {
    tabs->setTabText(tabs->indexOf(page), text);
}

} // namespace

// Needs the pages and file actions built: the constructor calls it last, LanguageChosen after
// storing the new code.
void TfrmUlvEd::Retranslate() {
    using enum TRs;

    SetTabText(pcMain, scriptPage_, Rs(umain_rsscript));
    SetTabText(pcMain, tsGUI, Rs(umain_rsmap));

    fileActions_->Retranslate();
    treePanel_->Retranslate();
    mapPage_->Retranslate();
    scriptPage_->Retranslate();
}

} // namespace ulv
