#pragma once

#include <QMainWindow>

namespace ulv {

// The editor's main window. For now a bare frame with the application title.
class TfrmUlvEd : public QMainWindow {
    Q_OBJECT
  public:
    explicit TfrmUlvEd(QWidget* parent = nullptr);
};

} // namespace ulv
