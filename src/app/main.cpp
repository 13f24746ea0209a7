#include "MainWindow.h"

#include "i18n/Strings.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Set before any catalog is loaded, so the application's own title stays English.
    QCoreApplication::setApplicationName(ulv::RsEnglish(ulv::TRs::ulvmissionedit_rsapptitle));
    ulv::TfrmUlvEd window(ulv::TShellEnvironment::ForProcess());
    window.Start();
    return app.exec();
}
