/*
 * Builds the dialog's controls in code without captions; Retranslate fills in the texts and can
 * run again without disturbing the answers. The path lives in the edit field, and browsing and
 * accepting both pass that text, with ulvDir_ and the prompts, to helpers that return a name or
 * nothing. An accepted name is copied to selectedMapFile_, whereas the type and the team count are
 * read from their controls when asked for.
 */
#include "NewFileForm.h"

#include "art/WindowPictures.h"
#include "forms/MapFileForms.h"
#include "i18n/Strings.h"
#include "ports/Prompts.h"
#include "vocabulary/DialogText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ulv {

TfrmNewFile::TfrmNewFile(TPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      prompts_(prompts) {
    setObjectName(u"frmNewFile"_s);
    setModal(true);

    lblMapFile = new QLabel(this);
    lblMapFile->setObjectName(u"lblMapFile"_s);
    edtMapFile = new QLineEdit(u"data\\mission\\sMaps\\save01.map"_s, this);
    edtMapFile->setObjectName(u"edtMapFile"_s);
    edtMapFile->setFixedWidth(296);
    btnBrowse = new QPushButton(this);
    btnBrowse->setObjectName(u"btnBrowse"_s);
    btnBrowse->setIcon(QIcon(QPixmap::fromImage(WindowPicture(u"btnBrowse"))));
    // With autoDefault off, Enter pressed while this button has the focus goes to the default
    // button, OK, instead of opening the file dialog.
    btnBrowse->setAutoDefault(false);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmNewFile::BrowseForMapFile);

    lblMissionType = new QLabel(this);
    lblMissionType->setObjectName(u"lblMissionType"_s);
    cbMissionType = new QComboBox(this);
    cbMissionType->setObjectName(u"cbMissionType"_s);
    // Three blank items reserve the indexes 0 to 2: setItemText in Retranslate changes existing
    // items and adds none.
    cbMissionType->addItems({QString(), QString(), QString()});
    cbMissionType->setCurrentIndex(0);
    cbMissionType->setMinimumWidth(160);

    lblTeams = new QLabel(this);
    lblTeams->setObjectName(u"lblTeams"_s);
    seTeams = new QSpinBox(this);
    seTeams->setObjectName(u"seTeams"_s);
    seTeams->setRange(2, 8);
    seTeams->setValue(2);
    seTeams->setMinimumWidth(60);

    btnOk = new QPushButton(this);
    btnOk->setObjectName(u"btnOk"_s);
    btnOk->setDefault(true);
    btnOk->setMinimumSize(75, 30);
    connect(btnOk, &QPushButton::clicked, this, &TfrmNewFile::AcceptMapChoice);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(u"btnCancel"_s);
    btnCancel->setAutoDefault(false);
    btnCancel->setMinimumSize(75, 30);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmNewFile::Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(4);
    layout->addWidget(lblMapFile);
    auto* mapRow = new QHBoxLayout;
    mapRow->setSpacing(4);
    mapRow->addWidget(edtMapFile);
    mapRow->addWidget(btnBrowse);
    mapRow->addStretch(1);
    layout->addLayout(mapRow);
    layout->addSpacing(6);
    layout->addWidget(lblMissionType);
    layout->addWidget(cbMissionType, 0, Qt::AlignLeft);
    layout->addSpacing(6);
    layout->addWidget(lblTeams);
    layout->addWidget(seTeams, 0, Qt::AlignLeft);
    layout->addSpacing(8);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addSpacing(12);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setMinimumSize(385, 200);

    setTabOrder(edtMapFile, btnBrowse);
    setTabOrder(btnBrowse, seTeams);
    setTabOrder(seTeams, btnOk);
    setTabOrder(btnOk, btnCancel);
    setTabOrder(btnCancel, cbMissionType);

    // Comes after the controls and the list items exist, because it writes to them.
    Retranslate();
}

void TfrmNewFile::Retranslate() {
    using enum TRs;
    setWindowTitle(Rs(unewfile_rstitle));
    lblMapFile->setText(Rs(unewfile_rslblmapfile));
    lblTeams->setText(Rs(unewfile_rslblteams));
    btnBrowse->setText(Rs(unewfile_rsbtnbrowse));
    btnOk->setText(Rs(unewfile_rsbtnok));
    btnCancel->setText(Rs(unewfile_rsbtncancel));
    lblMissionType->setText(Rs(umissionobjects_rsmissiontype));
    // The items are replaced in place: the selection stays.
    cbMissionType->setItemText(0, Rs(udialogtext_rsnormal));
    cbMissionType->setItemText(1, Rs(unewfile_rsallfighting));
    cbMissionType->setItemText(2, Rs(udialogtext_rsmultiplayer));
}

int32_t TfrmNewFile::Teams() const {
    return seTeams->value();
}

// The index is the only link between the list and the type, so the order of the texts set in
// Retranslate must match NewMissionTypeAt.
TMissionType TfrmNewFile::MissionType() const {
    return NewMissionTypeAt(cbMissionType->currentIndex());
}

void TfrmNewFile::BrowseForMapFile() {
    if (const std::optional<QString> name =
            BrowseMapFile(prompts_, TMapFileForm::NewMission, ulvDir_, edtMapFile->text()))
        edtMapFile->setText(*name);
}

// Without a name the dialog stays open and the earlier selectedMapFile_ is kept. The name is
// stored before done, which ends the modal loop and lets the caller read it.
void TfrmNewFile::AcceptMapChoice() {
    const std::optional<QString> name =
        AcceptMapFile(prompts_, TMapFileForm::NewMission, ulvDir_, edtMapFile->text());
    if (!name)
        return;
    selectedMapFile_ = *name;
    done(1);
}

void TfrmNewFile::Cancel() {
    done(2);
}

// QDialog sends Escape and its close event here; its own version would end with result 0. As 2 is
// neither Accepted nor Rejected, done emits finished but not accepted or rejected.
void TfrmNewFile::reject() {
    done(2);
}

void TfrmNewFile::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The form can be shown repeatedly, so the focus is put back on OK each time: Enter then
    // accepts the values kept from before.
    btnOk->setFocus();
}

} // namespace ulv
