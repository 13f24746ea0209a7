#pragma once

// The main window's menu bar. A menu title that only turns enabled or disabled (the Edit menu
// on every page switch) keeps its place and size: only its own rectangle is painted again,
// where the plain menu bar measures every title anew and paints the whole bar.

#include <QFont>
#include <QHash>
#include <QMenuBar>
#include <QString>

namespace ulv {

class TMenuBar : public QMenuBar {
    Q_OBJECT
  public:
    using QMenuBar::QMenuBar;

  protected:
    void actionEvent(QActionEvent* event) override;

  private:
    // What of an action decides where its title lies and how wide it is.
    struct TPlace {
        QString Text;
        qint64 Icon = 0;
        QFont Font;
        bool Visible = false;
        bool Separator = false;
        bool operator==(const TPlace&) const = default;
    };
    static TPlace PlaceOf(const QAction& action);

    QHash<const QAction*, TPlace> placed_;
};

} // namespace ulv
