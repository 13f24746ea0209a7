// The hint panel of the Map page: the loading labels, the hint's texts and picture, the note and
// the close button.

#include "HintPanel.h"

#include "i18n/Strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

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
THintPanel::THintPanel(QString programFolder, QWidget* parent)
    : QScrollArea(parent), programFolder_(std::move(programFolder)) {
    setObjectName(u"pnlHint"_s);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    auto* content = new QWidget(this);
    content->setObjectName(u"pnlHintContent"_s);
    setWidget(content);
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(2, 46, 10, 0);
    layout->setSpacing(10);

    loading_ = HiddenLabel(content, "lblLoading");
    loading_->setFont(PixelFont(u"Arial"_s, 21));
    MakeBlack(loading_);
    status_ = HiddenLabel(content, "lblStatus");
    status_->setFixedWidth(226);
    status_->setAlignment(Qt::AlignCenter);
    header_ = HiddenLabel(content, "lblJokeHeader");
    header_->setFont(PixelFont(u"Arial Black"_s, 27, QFont::Black));
    MakeBlack(header_);
    picture_ = HiddenLabel(content, "imJoke");
    text_ = HiddenLabel(content, "lblJokeText");
    text2_ = HiddenLabel(content, "lblJokeText2");
    notes_ = HiddenLabel(content, "lblJokeNotes",
                         u"To display this page after loading has completed, click "
                         u"Help->Show Last Hint on the main menu"_s);
    for (QLabel* text : {text_, text2_, notes_}) {
        text->setWordWrap(true);
        text->setFixedWidth(TextColumnWidth);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    closeButton_ = new QPushButton(content);
    closeButton_->setObjectName(u"btnCloseHint"_s);
    closeButton_->setDefault(true);
    closeButton_->setMinimumWidth(75);
    closeButton_->hide();
    connect(closeButton_, &QPushButton::clicked, this, &THintPanel::CloseClicked);

    // Each column lays out its own rows, so that a long text takes the lines it needs whatever
    // the picture's height.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(loading_);
    texts->addWidget(status_);
    texts->addWidget(text_);
    texts->addWidget(text2_);
    texts->addWidget(notes_);
    texts->addWidget(closeButton_, 0, Qt::AlignHCenter);
    texts->addStretch(1);
    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->setSpacing(8);
    pictureColumn->addWidget(header_, 0, Qt::AlignLeft);
    pictureColumn->addWidget(picture_, 0, Qt::AlignLeft | Qt::AlignTop);
    pictureColumn->addStretch(1);
    layout->addLayout(texts);
    layout->addLayout(pictureColumn);
    layout->addStretch(1);
    hide();
}

void THintPanel::Retranslate() {
    loading_->setText(Rs(TRs::umain_rsloadingpleasewait));
    closeButton_->setText(Rs(TRs::umain_rsok));
}

void THintPanel::UpdateVisibility() {
    bool any = false;
    for (QWidget* part : std::initializer_list<QWidget*>{loading_, status_, header_, picture_,
                                                         text_, text2_, notes_, closeButton_})
        any = any || !part->isHidden();
    setVisible(any);
}

void THintPanel::SetLoading(bool shown) {
    if (shown && HintShown()) {
        closeButton_->hide();
        notes_->show();
    }
    UpdateVisibility();
}

void THintPanel::ShowHint(bool show) {
    if (show)
        ShowRandomHint();
    for (QWidget* part : std::initializer_list<QWidget*>{header_, text_, text2_, picture_, notes_})
        part->setVisible(show);
    closeButton_->hide();
    UpdateVisibility();
}

bool THintPanel::HintShown() const {
    return !header_->isHidden();
}

void THintPanel::ShowRandomHint() {
    const THintEntry& hint = HintAt(chooser_.Choose());
    header_->setText(hint.Header);
    text_->setText(hint.Text);
    text2_->setText(hint.Text2);
    // No picture file, or one that cannot be read: the picture shown before stays.
    if (const std::optional<QString> file = HintPictureFile(programFolder_, hint.Picture)) {
        QPixmap pixmap;
        if (pixmap.load(*file))
            picture_->setPixmap(pixmap);
    }
}

void THintPanel::ShowLastHint() {
    if (chooser_.LastHintIndex() < 0)
        ShowRandomHint();
    for (QWidget* part :
         std::initializer_list<QWidget*>{header_, text_, text2_, picture_, closeButton_})
        part->show();
    notes_->hide();
    UpdateVisibility();
    closeButton_->setFocus();
}

} // namespace ulv
