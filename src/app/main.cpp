#include "MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ulv::TfrmUlvEd window;
    window.show();
    return app.exec();
}
