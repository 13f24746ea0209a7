/*
 * Lets the user name a map file in a single text field, and that field's text is the working value
 * throughout. SetMapFile and BrowseForMapFile write it; AcceptMapChoice has it checked and copies
 * the answer to selectedMapFile_ before closing. Browsing and checking are done by BrowseMapFile
 * and AcceptMapFile, which are handed ulvDir_, so the directory has to be set before the form is
 * used. An empty result from either leaves the field and the form as they were.
 */
#include "EditMapForm.h"

#include "art/WindowPictures.h"
#include "forms/MapFileForms.h"
#include "i18n/Strings.h"
#include "ports/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ulv {

TfrmEditMap::TfrmEditMap(TPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      prompts_(prompts) {
    setObjectName(u"frmEditMap"_s);
    setModal(true);

    lblDescription = new QLabel(this);
    lblDescription->setObjectName(u"lblDescription"_s);
    lblDescription->setWordWrap(true);
    lblDescription->setFixedWidth(140);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblMapFile = new QLabel(this);
    lblMapFile->setObjectName(u"lblMapFile"_s);
    // This text stands in the field until SetMapFile or the user replaces it.
    edtMapFile = new QLineEdit(u"data\\mission\\sMaps\\save01.map"_s, this);
    edtMapFile->setObjectName(u"edtMapFile"_s);
    edtMapFile->setMinimumWidth(216);
    btnBrowse = new QPushButton(this);
    btnBrowse->setObjectName(u"btnBrowse"_s);
    btnBrowse->setIcon(QIcon(QPixmap::fromImage(WindowPicture(u"btnBrowse"))));
    // Without this, a focused Browse button would take Enter in place of OK, the default button.
    btnBrowse->setAutoDefault(false);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmEditMap::BrowseForMapFile);

    btnOk = new QPushButton(this);
    btnOk->setObjectName(u"btnOk"_s);
    btnOk->setDefault(true);
    btnOk->setMinimumSize(75, 28);
    connect(btnOk, &QPushButton::clicked, this, &TfrmEditMap::AcceptMapChoice);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(u"btnCancel"_s);
    btnCancel->setAutoDefault(false);
    btnCancel->setMinimumSize(75, 28);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmEditMap::reject);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(lblMapFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(4);
    fileRow->addWidget(edtMapFile, 1);
    fileRow->addWidget(btnBrowse);
    right->addLayout(fileRow);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addSpacing(8);
    buttons->addWidget(btnCancel);
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(12);
    layout->addWidget(lblDescription);
    layout->addLayout(right, 1);
    setMinimumSize(416, 108);

    // The tab order is not the order on screen: Cancel comes before OK.
    setTabOrder(edtMapFile, btnBrowse);
    setTabOrder(btnBrowse, btnCancel);
    setTabOrder(btnCancel, btnOk);

    Retranslate();
}

void TfrmEditMap::SetMapFile(const QString& mapFile) {
    edtMapFile->setText(mapFile);
}

void TfrmEditMap::Retranslate() {
    using enum TRs;
    setWindowTitle(Rs(uEditMapFile_rstitle));
    lblMapFile->setText(Rs(uEditMapFile_rslblmapfile));
    lblDescription->setText(Rs(uEditMapFile_rslbldesc));
    btnBrowse->setText(Rs(uEditMapFile_rsbtnbrowse));
    btnOk->setText(Rs(uEditMapFile_rsbtnok));
    btnCancel->setText(Rs(uEditMapFile_rsbtncancel));
}

void TfrmEditMap::BrowseForMapFile() {
    if (const std::optional<QString> name =
            BrowseMapFile(prompts_, TMapFileForm::EditMap, ulvDir_, edtMapFile->text()))
        edtMapFile->setText(*name);
}

void TfrmEditMap::AcceptMapChoice() {
    const std::optional<QString> name =
        AcceptMapFile(prompts_, TMapFileForm::EditMap, ulvDir_, edtMapFile->text());
    // No name means the form stays open with the text still in the field, ready to be corrected.
    if (!name)
        return;
    selectedMapFile_ = *name;
    done(1);
}

// Replaces QDialog's own result 0. selectedMapFile_ is not cleared, so after a cancel it still
// holds the name accepted earlier.
void TfrmEditMap::reject() {
    done(2);
}

// The form can be shown many times; the field gets the focus at each showing, not only the first.
void TfrmEditMap::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtMapFile->setFocus();
}

} // namespace ulv
