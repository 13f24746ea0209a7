#pragma once

// A status bar of numbered text panels of fixed widths, left to right; the last panel takes the
// rest of the bar's width. Panels are QLabels named "<bar>Panel<n>".

#include <QFrame>
#include <QList>
#include <QString>

#include <initializer_list>

class QLabel;

namespace ulv {

class TStatusPanels : public QFrame {
    Q_OBJECT
  public:
    struct TPanel {
        int Width;
        QString Text;
    };

    TStatusPanels(const QString& objectName, std::initializer_list<TPanel> panels,
                  QWidget* parent = nullptr);

    int PanelCount() const { return int(panels_.size()); }
    // An index outside the panels is ignored (set) or gives the empty text (read).
    void SetPanelText(int index, const QString& text);
    QString PanelText(int index) const;
    QLabel* Panel(int index) const;
    // Widens a panel of fixed width so that it shows text whole; never narrower than the width
    // it was made with.
    void FitPanel(int index, const QString& text);

  private:
    QList<QLabel*> panels_;
    QList<int> widths_;
};

} // namespace ulv
