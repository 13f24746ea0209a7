// The hint panel of the Map page and the loading display's window side: while a mission is
// opened, re-read, created or saved, the map and the left panel give way to the loading labels
// and a hint; Help > Show Last Hint shows the last hint again with a button that closes it.

#include "MainWindow.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// The width of the left column: the loading labels and the hint's texts.
constexpr int TextColumnWidth = 237;

QFont PixelFont(const QString& family, int pixels, QFont::Weight weight = QFont::Normal) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

void MakeBlack(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
}

QLabel* HiddenLabel(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->hide();
    return label;
}

} // namespace

// Two columns at the left of the map area: the loading label, the status, the hint's texts, the
// note and the close button; right of them the hint's header with its picture below. On a small
// screen the panel scrolls rather than squeezing a long hint.
QWidget* TfrmUlvEd::BuildHintPanel() {
    auto* scroll = new QScrollArea(tsGUI);
    scroll->setObjectName(u"pnlHint"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    pnlHint = scroll;
    auto* content = new QWidget(scroll);
    content->setObjectName(u"pnlHintContent"_s);
    scroll->setWidget(content);
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(2, 46, 10, 0);
    layout->setSpacing(10);

    lblLoading = HiddenLabel(content, "lblLoading");
    lblLoading->setFont(PixelFont(u"Arial"_s, 21));
    MakeBlack(lblLoading);
    lblStatus = HiddenLabel(content, "lblStatus");
    lblStatus->setFixedWidth(226);
    lblStatus->setAlignment(Qt::AlignCenter);
    hintHeader_ = HiddenLabel(content, "lblJokeHeader");
    hintHeader_->setFont(PixelFont(u"Arial Black"_s, 27, QFont::Black));
    MakeBlack(hintHeader_);
    hintPicture_ = HiddenLabel(content, "imJoke");
    hintText_ = HiddenLabel(content, "lblJokeText");
    hintText2_ = HiddenLabel(content, "lblJokeText2");
    hintNotes_ = HiddenLabel(content, "lblJokeNotes",
                             u"To display this page after loading has completed, click "
                             u"Help->Show Last Hint on the main menu"_s);
    for (QLabel* text : {hintText_, hintText2_, hintNotes_}) {
        text->setWordWrap(true);
        text->setFixedWidth(TextColumnWidth);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    btnCloseHint = new QPushButton(content);
    btnCloseHint->setObjectName(u"btnCloseHint"_s);
    btnCloseHint->setDefault(true);
    btnCloseHint->setMinimumWidth(75);
    btnCloseHint->hide();

    // Each column lays out its own rows, so that a long text takes the lines it needs whatever
    // the picture's height.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(lblLoading);
    texts->addWidget(lblStatus);
    texts->addWidget(hintText_);
    texts->addWidget(hintText2_);
    texts->addWidget(hintNotes_);
    texts->addWidget(btnCloseHint, 0, Qt::AlignHCenter);
    texts->addStretch(1);
    auto* picture = new QVBoxLayout;
    picture->setSpacing(8);
    picture->addWidget(hintHeader_, 0, Qt::AlignLeft);
    picture->addWidget(hintPicture_, 0, Qt::AlignLeft | Qt::AlignTop);
    picture->addStretch(1);
    layout->addLayout(texts);
    layout->addLayout(picture);
    layout->addStretch(1);
    pnlHint->hide();
    return pnlHint;
}

void TfrmUlvEd::UpdateHintPanel() {
    bool any = false;
    for (QWidget* part :
         std::initializer_list<QWidget*>{lblLoading, lblStatus, hintHeader_, hintPicture_,
                                         hintText_, hintText2_, hintNotes_, btnCloseHint})
        any = any || !part->isHidden();
    pnlHint->setVisible(any);
}

void TfrmUlvEd::ShowLoadingDisplay(bool shown) {
    sbMap->setVisible(!shown);
    pnlLeftTab->setVisible(!shown);
    // A hint that Show Last Hint put up stays for the operation, as the operation's hint.
    if (shown && HintPanelShown()) {
        btnCloseHint->hide();
        hintNotes_->show();
    }
    UpdateHintPanel();
}

void TfrmUlvEd::ShowHintPanel(bool show) {
    if (show)
        ShowRandomHint();
    for (QWidget* part : {static_cast<QWidget*>(hintHeader_), static_cast<QWidget*>(hintText_),
                          static_cast<QWidget*>(hintText2_), static_cast<QWidget*>(hintPicture_),
                          static_cast<QWidget*>(hintNotes_)})
        part->setVisible(show);
    btnCloseHint->hide();
    UpdateHintPanel();
}

bool TfrmUlvEd::HintPanelShown() const {
    return !hintHeader_->isHidden();
}

void TfrmUlvEd::ShowRandomHint() {
    const THintEntry& hint = HintAt(hintChooser_.Choose());
    hintHeader_->setText(hint.Header);
    hintText_->setText(hint.Text);
    hintText2_->setText(hint.Text2);
    // No picture file, or one that cannot be read: the picture shown before stays.
    if (const std::optional<QString> file =
            HintPictureFile(Locations().ProgramFolder, hint.Picture)) {
        QPixmap picture;
        if (picture.load(*file))
            hintPicture_->setPixmap(picture);
    }
}

void TfrmUlvEd::mmiShowLastHintClick() {
    pcMain->setCurrentWidget(tsGUI);
    // The user chose to stay on the Script page rather than lose lines of it.
    if (pcMain->currentWidget() != tsGUI)
        return;
    if (hintChooser_.LastHintIndex() < 0)
        ShowRandomHint();
    for (QWidget* part : {static_cast<QWidget*>(hintHeader_), static_cast<QWidget*>(hintText_),
                          static_cast<QWidget*>(hintText2_), static_cast<QWidget*>(hintPicture_),
                          static_cast<QWidget*>(btnCloseHint)})
        part->show();
    hintNotes_->hide();
    sbMap->hide();
    pnlLeftTab->hide();
    UpdateHintPanel();
    btnCloseHint->setFocus();
}

void TfrmUlvEd::btnCloseHintClick() {
    ShowHintPanel(false);
    sbMap->show();
    pnlLeftTab->show();
    UpdateHintPanel();
}

} // namespace ulv
