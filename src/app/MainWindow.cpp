#include "MainWindow.h"

namespace ulv {

TfrmUlvEd::TfrmUlvEd(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Ulvardan Mission Editor [Untitled] "));
    resize(1024, 768);
}

} // namespace ulv
