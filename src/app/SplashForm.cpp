/*
 * Builds the start picture and its version caption, and holds the delay before a restart. The
 * constructor creates the child widgets and the timer, and the other methods only act on these.
 * Clicks on the picture and left releases on the form itself both end in Dismiss, while the
 * timer's timeout is passed on as RestartDue.
 */
#include "SplashForm.h"

#include "ClickableLabel.h"
#include "art/WindowPictures.h"
#include "i18n/Strings.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace ulv {

const QString ProgramVersion = u"0.6"_s;

namespace {
constexpr int SplashWidth = 450;
constexpr int SplashHeight = 360;
constexpr int VersionHeight = 24;
} // namespace

TfrmInit::TfrmInit(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(u"frmInit"_s);
    setFixedSize(SplashWidth, SplashHeight);
    setCursor(Qt::BusyCursor);

    Image1 = new TClickableLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setGeometry(0, 0, SplashWidth, SplashHeight);
    Image1->setPixmap(QPixmap::fromImage(SplashPicture()));
    connect(Image1, &TClickableLabel::clicked, this, &TfrmInit::Dismiss);

    lblVersion = new QLabel(u"Version"_s, this);
    lblVersion->setObjectName(u"lblVersion"_s);
    QFont font(u"Arial"_s);
    font.setPixelSize(16);
    font.setBold(true);
    lblVersion->setFont(font);
    QPalette palette = lblVersion->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    lblVersion->setPalette(palette);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The strip starts at y = 360 - 24 = 336 and is 450 - 8 = 442 wide, so right-aligned text
    // keeps clear of the picture's edge.
    lblVersion->setGeometry(0, SplashHeight - VersionHeight, SplashWidth - 8, VersionHeight);
    // Clicks on the label reach the form.
    lblVersion->setAttribute(Qt::WA_TransparentForMouseEvents);

    tmrRebootMainForm = new QTimer(this);
    tmrRebootMainForm->setObjectName(u"tmrRebootMainForm"_s);
    tmrRebootMainForm->setInterval(100);
    tmrRebootMainForm->setSingleShot(true);
    connect(tmrRebootMainForm, &QTimer::timeout, this, &TfrmInit::RestartDue);

    // Needs lblVersion, so it comes after the label is made.
    Retranslate();
}

void TfrmInit::Retranslate() {
    lblVersion->setText(Rs(TRs::uinit_rsversion) + u" "_s + ProgramVersion);
}

void TfrmInit::ShowCentred() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For an available area of 1920 x 1040 at the origin, the centre (959, 519) less (225,
        // 180) puts the top left at (734, 339).
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
}

void TfrmInit::StartRestartCountdown() {
    tmrRebootMainForm->start();
}

void TfrmInit::StopRestartCountdown() {
    tmrRebootMainForm->stop();
}

void TfrmInit::Dismiss() {
    // Hidden, not destroyed: the restart countdown still runs on this form's timer later.
    hide();
}

void TfrmInit::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        Dismiss();
}

} // namespace ulv
