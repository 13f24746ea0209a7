#pragma once

// Eight radio buttons for a facing 0 to 7, standing in a ring: 0 at the top, then clockwise
// (1 top right, 2 right, ... 7 top left). The buttons are named <prefix>0 to <prefix>7 and form
// one exclusive group of their own: Tab stops at the ring once, on its checked button, and the
// arrow keys move around it.

#include <QFrame>

#include <array>
#include <cstdint>

class QButtonGroup;
class QRadioButton;

namespace ulv {

class TFacingRing : public QFrame {
    Q_OBJECT
  public:
    TFacingRing(const QString& buttonPrefix, QWidget* parent);

    // Checks the button of the facing; a value outside 0 to 7 leaves none checked.
    void SetDirection(int32_t value);
    // The checked facing; 0 when none is checked.
    int32_t GetDirection() const;

    // Enables or disables the eight buttons (the ring itself stays enabled).
    void SetButtonsEnabled(bool enabled);

    QRadioButton* Button(int index) const { return buttons_[std::size_t(index)]; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The buttons have no captions, where a style draws the focus: the ring marks the focused
    // button itself.
    void paintEvent(QPaintEvent* event) override;

  private:
    QButtonGroup* group_ = nullptr;
    std::array<QRadioButton*, 8> buttons_{};
};

} // namespace ulv
