/*
 * Lets the user name a folder by typing or browsing, and optionally pick a language, and ends with
 * a result code that tells the caller which of these happened. Every change of the edit's text,
 * whether typed, browsed or set by code, runs through UseTypedDir, which copies it to ulvDir_ and
 * lets CheckOK enable or disable OK. ulvDir_ therefore follows the raw text and is a checked,
 * absolute path only after AcceptDir has closed the dialog. A language click closes the dialog at
 * once through CloseForLanguage.
 */
#include "GetUlvDirForm.h"

#include "art/WindowPictures.h"
#include "i18n/Strings.h"
#include "ports/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// Shared by the two wrapped labels and the language group, so their edges line up and the wrapped
// text has a fixed width to compute its height from.
constexpr int ContentWidth = 338;

QLabel* Flag(QWidget* parent, const QString& name, const QString& picture) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(QPixmap::fromImage(WindowPicture(picture)));
    return label;
}

} // namespace

// Only a reference to prompts is kept, so it must outlive the dialog.
TfrmGetUlvDir::TfrmGetUlvDir(TPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      prompts_(prompts) {
    setObjectName(u"frmGetUlvDir"_s);
    setModal(true);

    lblWelcome = new QLabel(this);
    lblWelcome->setObjectName(u"lblWelcome"_s);
    lblWelcome->setAlignment(Qt::AlignCenter);
    lblWelcome->setWordWrap(true);
    lblWelcome->setFixedWidth(ContentWidth);
    lblWelcome->setMinimumHeight(57);
    QFont welcomeFont(u"Arial Black"_s);
    welcomeFont.setPixelSize(19);
    welcomeFont.setWeight(QFont::Black);
    lblWelcome->setFont(welcomeFont);
    QPalette black = lblWelcome->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lblWelcome->setPalette(black);

    lblUlvDir = new QLabel(this);
    lblUlvDir->setObjectName(u"lblUlvDir"_s);

    edtUlvDir = new QLineEdit(this);
    edtUlvDir->setObjectName(u"edtUlvDir"_s);
    connect(edtUlvDir, &QLineEdit::textChanged, this, &TfrmGetUlvDir::UseTypedDir);

    btnBrowse = new QPushButton(this);
    btnBrowse->setObjectName(u"btnBrowse"_s);
    btnBrowse->setIcon(QIcon(QPixmap::fromImage(WindowPicture(u"btnBrowse"))));
    btnBrowse->setMinimumWidth(82);
    btnBrowse->setAutoDefault(false);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmGetUlvDir::BrowseForDir);

    lblNote = new QLabel(this);
    lblNote->setObjectName(u"lblNote"_s);
    lblNote->setWordWrap(true);
    lblNote->setFixedWidth(ContentWidth);

    gbLanguage = new QGroupBox(this);
    gbLanguage->setObjectName(u"gbLanguage"_s);
    auto* languages = new QGridLayout(gbLanguage);
    languages->setHorizontalSpacing(6);
    // Makes one grid cell of radio button and flag and stores both in the members passed by
    // reference. All buttons share gbLanguage as parent, which makes them exclusive: ticking one
    // unticks the others.
    const auto addLanguage = [&](QRadioButton*& button, const char* name, const char* caption,
                                 QLabel*& flag, const char* flagName, const char* picture, int row,
                                 int column) {
        button = new QRadioButton(QString::fromLatin1(caption), gbLanguage);
        button->setObjectName(QString::fromLatin1(name));
        flag = Flag(gbLanguage, QString::fromLatin1(flagName), QString::fromLatin1(picture));
        auto* cell = new QHBoxLayout;
        cell->setSpacing(4);
        cell->addWidget(button);
        cell->addWidget(flag);
        cell->addStretch(1);
        languages->addLayout(cell, row, column);
        connect(button, &QRadioButton::toggled, this, &TfrmGetUlvDir::CloseForLanguage);
    };
    // The language names stay as they are in every language.
    addLanguage(rbEnglish, "rbEnglish", "English", imEnglish, "imEnglish", "mmiEnglish", 0, 0);
    addLanguage(rbGerman, "rbGerman", "Deutsch", imGerman, "imGerman", "mmiGerman", 1, 0);
    addLanguage(rbDutch, "rbDutch", "Nederlands", imDutch, "imDutch", "mmiDutch", 0, 1);
    addLanguage(rbBosnian, "rbBosnian", "Bosanski", imBosnian, "imBosnian", "mmiBosnian", 1, 1);
    addLanguage(rbPolish, "rbPolish", "Polski", imPolish, "imDutch1", "mmiPolish", 0, 2);
    addLanguage(rbRussian, "rbRussian", "Russian", imRussian, "imRussian", "mmiRussian", 1, 2);
    // Gives GetLang a code from the start. The toggled signal this sends is ignored, since the
    // dialog is not visible yet.
    rbEnglish->setChecked(true);
    gbLanguage->setFixedWidth(ContentWidth);

    btnOK = new QPushButton(this);
    btnOK->setObjectName(u"btnOK"_s);
    btnOK->setDefault(true);
    btnOK->setMinimumSize(66, 30);
    connect(btnOK, &QPushButton::clicked, this, &TfrmGetUlvDir::AcceptDir);

    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(u"btnCancel"_s);
    btnCancel->setAutoDefault(false);
    btnCancel->setMinimumSize(84, 30);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmGetUlvDir::Cancel);

    auto* layout = new QVBoxLayout(this);
    // The dialog keeps to the size its contents need, so it shrinks when the welcome text or the
    // language group is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(7, 4, 7, 6);
    layout->addWidget(lblWelcome);
    layout->addSpacing(4);
    layout->addWidget(lblUlvDir);
    auto* directory = new QHBoxLayout;
    directory->setSpacing(2);
    directory->addWidget(edtUlvDir, 1);
    directory->addWidget(btnBrowse);
    layout->addLayout(directory);
    layout->addWidget(lblNote);
    layout->addWidget(gbLanguage);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addSpacing(18);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    layout->addSpacing(4);
    layout->addLayout(buttons);

    edtUlvDir->setFocus();
    Retranslate();
    // The edit is already empty, so no textChanged follows; OK is disabled by the direct check
    // inside SetUlvDir.
    SetUlvDir(QString());
    CheckOK();
}

// The one table that ties buttons to codes, used by both SetLang and GetLang. It copies the button
// pointers, so it is valid only after the constructor has made them.
std::array<TfrmGetUlvDir::TLanguageButton, 6> TfrmGetUlvDir::Languages() const {
    return {{{rbEnglish, "en"},
             {rbGerman, "de"},
             {rbDutch, "nl"},
             {rbBosnian, "bs"},
             {rbPolish, "pl"},
             {rbRussian, "ru"}}};
}

// Puts the standard welcome text back, so a text given to SetMessageValue has to be set again
// afterwards. The label's visibility is not changed here.
void TfrmGetUlvDir::Retranslate() {
    using enum TRs;
    setWindowTitle(Rs(usetulvdir_rstitle));
    lblWelcome->setText(Rs(usetulvdir_rslblwelcome));
    lblUlvDir->setText(Rs(usetulvdir_rslblulvdir));
    lblNote->setText(Rs(usetulvdir_rslblnote));
    btnBrowse->setText(Rs(usetulvdir_rsbtnbrowse));
    btnOK->setText(Rs(usetulvdir_rsok));
    btnCancel->setText(Rs(usetulvdir_rscancel));
    // Kept as a string because the folder picker exists only while Browse runs.
    odBrowseTitle = Rs(usetulvdir_rsodtitle);
    gbLanguage->setTitle(Rs(usetulvdir_rsgblanguage));
}

void TfrmGetUlvDir::SetUlvDir(const QString& dir) {
    ulvDir_ = dir;
    edtUlvDir->setText(dir);
    // Also when the text was already shown: OK always tells whether it names a folder.
    CheckOK();
}

void TfrmGetUlvDir::SetMessageValue(const QString& text) {
    lblWelcome->setText(text);
    // Without a text the label leaves no empty band at the top.
    lblWelcome->setVisible(!text.isEmpty());
}

// Call this before the dialog is shown: a changed tick in the visible dialog counts as the user's
// choice and closes it while the language group is offered.
void TfrmGetUlvDir::SetLang(const QString& code) {
    for (const TLanguageButton& language : Languages())
        if (code == QLatin1StringView(language.Code))
            language.Button->setChecked(true);
}

QString TfrmGetUlvDir::GetLang() const {
    for (const TLanguageButton& language : Languages())
        if (language.Button->isChecked())
            return QString::fromLatin1(language.Code);
    return QString();
}

void TfrmGetUlvDir::ShowLanguageChoice(bool show) {
    gbLanguage->setVisible(show);
}

void TfrmGetUlvDir::CheckOK() {
    const QString text = edtUlvDir->text();
    // A path to a file or to nothing leaves OK disabled. A relative path is looked up from the
    // current directory.
    btnOK->setEnabled(!text.isEmpty() && QFileInfo(text).isDir());
}

void TfrmGetUlvDir::UseTypedDir() {
    // Stored unchecked and not rolled back on Cancel, so UlvDir() is a confirmed folder only after
    // result 1.
    ulvDir_ = edtUlvDir->text();
    CheckOK();
}

void TfrmGetUlvDir::BrowseForDir() {
    const std::optional<QString> folder =
        prompts_.SelectDirectory(odBrowseTitle, edtUlvDir->text());
    // No folder means the picker was cancelled, and the typed text stays. A chosen one reaches
    // ulvDir_ through the edit's textChanged.
    if (folder)
        edtUlvDir->setText(*folder);
}

void TfrmGetUlvDir::AcceptDir() {
    const QString text = edtUlvDir->text();
    // Checked again because the folder may have vanished since OK was enabled; the dialog then
    // simply stays open.
    if (text.isEmpty() || !QFileInfo(text).isDir())
        return;
    SetUlvDir(QDir::toNativeSeparators(QDir(text).absolutePath()));
    done(1);
}

void TfrmGetUlvDir::Cancel() {
    done(2);
}

// QDialog's own reject() would end with 0; Escape and closing the window arrive here and give the
// same 2 as Cancel.
void TfrmGetUlvDir::reject() {
    done(2);
}

void TfrmGetUlvDir::CloseForLanguage() {
    // Only a choice the user makes in the shown dialog closes it, and only while the language
    // group is offered.
    if (!isVisible() || gbLanguage->isHidden())
        return;
    // One click sends toggled twice, from the button losing its tick and from the one gaining it.
    // The first call hides the dialog here, so the second stops at the visibility test above.
    done(mrLanguage);
}

// A folder may have been created or deleted while the dialog was hidden, so OK is checked anew
// each time it appears.
void TfrmGetUlvDir::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CheckOK();
}

} // namespace ulv
