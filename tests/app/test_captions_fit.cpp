// Every caption fits its control in every language: the main window's pages and tabs, the hint
// panel, the small forms and every command dialog are walked in each of the six languages with
// the program's own catalogs, and each visible label, check box, radio button, push button, tab
// and group box title is measured against the room its control gives it. Each form is also
// grabbed into captions/<language>/<name>.png in the build folder for a person to look at.

#include "Control.h"
#include "EnglishTexts.h"
#include "FormPrompts.h"
#include "ShellHarness.h"

#include "AppServices.h"
#include "EditMapForm.h"
#include "FindForm.h"
#include "GetUlvDirForm.h"
#include "NewFileForm.h"
#include "ReplaceForm.h"
#include "SplashForm.h"
#include "WindowDialogRunner.h"
#include "WrapCheckBox.h"
#include "art/HintPictures.h"
#include "dialogs/UlvBaseDlgForm.h"
#include "dialogs/UlvEditCommentDlgForm.h"
#include "editing/Palette.h"
#include "forms/Hints.h"
#include "i18n/Strings.h"
#include "script/Codec.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtTest>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

// The text a control shows for its caption: "&" marks the mnemonic, "&&" is one "&".
QString Shown(const QString& caption) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

// The width of the widest line.
int TextWidth(const QFontMetrics& metrics, const QString& text) {
    int width = 0;
    for (const QString& line : text.split(u'\n'))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

int WidestWord(const QFontMetrics& metrics, const QString& text) {
    static const QRegularExpression blanks(u"\\s+"_s);
    int width = 0;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        width = std::max(width, metrics.horizontalAdvance(word));
    return width;
}

QString Describe(const QWidget* widget, const QString& text, int needed, int room) {
    return u"%1 \"%2\": needs %3, has %4"_s
        .arg(widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                            : widget->objectName(),
             text)
        .arg(needed)
        .arg(room);
}

// Whether a part of the widget lies outside an ancestor that does not scroll: its caption is
// then cut off however wide the widget itself is.
bool CutByAncestor(const QWidget* widget, const QWidget* root) {
    QRect rect = widget->rect();
    const QWidget* child = widget;
    for (const QWidget* up = widget->parentWidget(); up && child != root;
         child = up, up = up->parentWidget()) {
        rect.translate(child->pos());
        // Inside a scroll area the user scrolls to what lies outside its viewport, but only in
        // a direction that has a scroll bar: with one turned off, what lies beyond is cut.
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
            area && area->viewport() == up) {
            const QRect view = up->rect();
            const bool cutAcross = area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                                   (rect.left() < view.left() || rect.right() > view.right());
            const bool cutDown = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                                 (rect.top() < view.top() || rect.bottom() > view.bottom());
            return cutAcross || cutDown;
        }
        if (!up->rect().contains(rect))
            return true;
    }
    return false;
}

// What does not fit: one line per control whose caption is wider or taller than its room.
QStringList Misfits(QWidget* root) {
    QStringList misfits;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->isVisible())
            continue;
        const QFontMetrics metrics(widget->font());
        QString text;
        bool checked = true;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            if (text.isEmpty() || !label->pixmap().isNull())
                continue;
            if (label->textFormat() == Qt::RichText ||
                (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
                QTextDocument document;
                document.setHtml(text);
                text = document.toPlainText();
            }
            if (label->buddy())
                text = Shown(text);
            QRect room = label->contentsRect();
            room.adjust(label->margin(), label->margin(), -label->margin(), -label->margin());
            if (label->wordWrap()) {
                const int word = WidestWord(metrics, text);
                if (word > room.width())
                    misfits << Describe(label, text, word, room.width());
                const int height = label->heightForWidth(label->width());
                if (height > label->height())
                    misfits << Describe(label, text, height, label->height()) + u" (height)"_s;
            } else {
                const QSize needed = metrics.size(0, text);
                if (needed.width() > room.width())
                    misfits << Describe(label, text, needed.width(), room.width());
                else if (needed.height() > room.height() + 2)
                    misfits << Describe(label, text, needed.height(), room.height()) +
                                   u" (height)"_s;
            }
        } else if (auto* wrapping = qobject_cast<TWrapCheckBox*>(widget)) {
            text = wrapping->text();
            const int word = WidestWord(metrics, Shown(text));
            const int room = wrapping->TextRect().width();
            if (word > room)
                misfits << Describe(wrapping, text, word, room);
            const int height = wrapping->heightForWidth(wrapping->width());
            if (height > wrapping->height())
                misfits << Describe(wrapping, text, height, wrapping->height()) + u" (height)"_s;
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
            if (text.isEmpty())
                continue;
            QStyle::SubElement contents;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            if (qobject_cast<QPushButton*>(button))
                contents = QStyle::SE_PushButtonContents;
            else if (qobject_cast<QCheckBox*>(button))
                contents = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton*>(button))
                contents = QStyle::SE_RadioButtonContents;
            else
                continue;
            const QRect room = button->style()->subElementRect(contents, &option, button);
            int needed = TextWidth(metrics, Shown(text));
            if (!button->icon().isNull())
                needed += button->iconSize().width() + 4;
            if (needed > room.width())
                misfits << Describe(button, text, needed, room.width());
        } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < bar->count(); ++i) {
                if (!bar->isTabVisible(i))
                    continue;
                const QString tab = bar->tabText(i);
                const QRect rect = bar->tabRect(i);
                QStyleOptionTab option;
                option.initFrom(bar);
                option.rect = rect;
                option.text = tab;
                option.shape = bar->shape();
                option.icon = bar->tabIcon(i);
                option.iconSize = bar->iconSize();
                const QRect room =
                    bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
                const int needed = TextWidth(metrics, Shown(tab));
                if (needed > room.width())
                    misfits << Describe(bar, tab, needed, room.width());
                // Every tab is in sight: none waits behind the scroll arrows.
                if (!bar->rect().contains(rect))
                    misfits << Describe(bar, tab, rect.right() + 1, bar->width()) +
                                   u" (tab out of sight)"_s;
            }
            continue;
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            text = group->title();
            if (text.isEmpty())
                continue;
            const int needed = TextWidth(metrics, Shown(text)) + 12;
            if (needed > group->width())
                misfits << Describe(group, text, needed, group->width());
        } else {
            checked = false;
        }
        if (checked && CutByAncestor(widget, root))
            misfits << Describe(widget, text, 0, 0) + u" (outside its parent)"_s;
    }
    return misfits;
}

// Where a label's text lies in the root's coordinates (empty for a label without text or one
// that shows a picture).
QRect LabelTextRect(const QLabel* label, const QWidget* root) {
    QString text = label->text();
    if (text.isEmpty() || !label->pixmap().isNull() || label->wordWrap())
        return {};
    if (label->buddy())
        text = Shown(text);
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    const int width = std::min(TextWidth(metrics, text), room.width());
    int left = room.left();
    if (label->alignment() & Qt::AlignRight)
        left = room.right() + 1 - width;
    else if (label->alignment() & Qt::AlignHCenter)
        left = room.left() + (room.width() - width) / 2;
    return QRect(label->mapTo(root, QPoint(left, room.top())), QSize(width, room.height()));
}

// What is crowded: one line per label whose text comes closer than a few pixels to a field
// beside it (a spin box, a list or a text field on the same row).
QStringList Crowded(QWidget* root) {
    constexpr int least = 4;
    QStringList crowded;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisible())
            continue;
        const QRect text = LabelTextRect(label, root);
        if (text.isEmpty())
            continue;
        for (const QWidget* field : widgets) {
            if (!field->isVisible() ||
                !(qobject_cast<const QAbstractSpinBox*>(field) ||
                  qobject_cast<const QComboBox*>(field) ||
                  (qobject_cast<const QLineEdit*>(field) &&
                   !qobject_cast<const QAbstractSpinBox*>(field->parentWidget()) &&
                   !qobject_cast<const QComboBox*>(field->parentWidget()))))
                continue;
            const QRect place(field->mapTo(root, QPoint(0, 0)), field->size());
            if (place.bottom() < text.top() || place.top() > text.bottom())
                continue;
            const int gap = place.left() > text.left() ? place.left() - text.right() - 1
                                                       : text.left() - place.right() - 1;
            if (gap < least)
                crowded << u"%1 \"%2\" and %3: %4 pixels apart"_s.arg(
                    label->objectName(), label->text(), field->objectName(), QString::number(gap));
        }
    }
    return crowded;
}

// Shows every form it is given, measures it and grabs it, then cancels it.
class TMeasuringPrompts : public TFormPrompts {
  public:
    explicit TMeasuringPrompts(std::function<void(QDialog&)> measure)
        : measure_(std::move(measure)) {}

    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons) override {
        Unexpected << text;
        return mrCancel;
    }
    void ShowMessage(const QString& text) override { Unexpected << text; }
    std::optional<QString> OpenFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SaveFileName(const TFileDialogRequest&) override { return {}; }
    std::optional<QString> SelectDirectory(const QString&, const QString&) override { return {}; }
    int ExecModal(QDialog& form) override {
        form.show();
        QCoreApplication::processEvents();
        measure_(form);
        form.hide();
        return mrCancel;
    }

    QStringList Unexpected;

  private:
    std::function<void(QDialog&)> measure_;
};

// The requests the tree's editing adds to the palette's: the troop with its targets, an AI value
// that may be "Default", a house and a team colour as tree items.
std::vector<std::pair<QString, TDialogRequest>> TreeRequests() {
    std::vector<std::pair<QString, TDialogRequest>> requests;
    TDialogRequest troop;
    TUlvEditTroopObject troops(uvoTroops);
    troops.SetMode(uvmEdit);
    troop.Object = troops;
    troop.ShowExtra = true;
    requests.emplace_back(u"tree_troop"_s, troop);
    TDialogRequest number;
    TUlvEditNumObject recruits(uvoAIMaxRecruits);
    recruits.SetMode(uvmEdit);
    recruits.Num = -1;
    number.Object = recruits;
    number.AllowDefault = true;
    requests.emplace_back(u"tree_ai_value"_s, number);
    TDialogRequest house;
    TUlvEditBuildingObject building(uvoBuilding);
    building.SetMode(uvmEdit);
    house.Object = building;
    requests.emplace_back(u"tree_building"_s, house);
    TDialogRequest colour;
    TUlvEditColorObject remap(uvoTeamColor);
    remap.SetMode(uvmEdit);
    colour.Object = remap;
    requests.emplace_back(u"tree_team_colour"_s, colour);
    return requests;
}

} // namespace

class TestCaptionsFit : public QObject {
    Q_OBJECT

  private slots:
    void everyCaptionFits_data();
    void everyCaptionFits();
    void wrappingCheckBox();

  private:
    void Measure(QWidget& root, const QString& name);

    // Lays the forms' pictures out on one sheet, captions/<language>_dialogs.png.
    bool SaveSheet(const QString& language) const;

    QStringList misfits_;
    QDir shots_;
    QList<std::pair<QString, QImage>> dialogs_;
};

void TestCaptionsFit::Measure(QWidget& root, const QString& name) {
    QCoreApplication::processEvents();
    for (const QString& misfit : Misfits(&root) + Crowded(&root))
        misfits_ << name + u": "_s + misfit;
    const QImage picture = root.grab().toImage();
    QVERIFY(picture.save(shots_.filePath(name + u".png"_s)));
    if (!name.startsWith(u"map_"_s) && !name.startsWith(u"script_"_s) &&
        !name.startsWith(u"hint_"_s) && !name.startsWith(u"first_size_"_s))
        dialogs_ << std::pair{name, picture};
}

bool TestCaptionsFit::SaveSheet(const QString& language) const {
    constexpr int width = 1800;
    constexpr int pad = 8;
    constexpr int label = 16;
    // Row by row, as many as fit across.
    QList<QPoint> places;
    int x = pad, y = pad, rowHeight = 0;
    for (const auto& [name, picture] : dialogs_) {
        if (x > pad && x + picture.width() > width) {
            x = pad;
            y += rowHeight + label + pad;
            rowHeight = 0;
        }
        places << QPoint(x, y);
        x += picture.width() + pad;
        rowHeight = std::max(rowHeight, picture.height());
    }
    QImage sheet(width, y + rowHeight + label + pad, QImage::Format_RGB32);
    sheet.fill(QColor(200, 200, 200));
    QPainter p(&sheet);
    for (qsizetype i = 0; i < dialogs_.size(); ++i) {
        p.drawText(QRect(places[i], QSize(400, label)), Qt::AlignLeft | Qt::AlignVCenter,
                   dialogs_[i].first);
        p.drawImage(places[i] + QPoint(0, label), dialogs_[i].second);
    }
    p.end();
    return sheet.save(QDir::current().filePath(u"captions/"_s + language + u"_dialogs.png"_s));
}

void TestCaptionsFit::everyCaptionFits_data() {
    QTest::addColumn<QString>("language");
    for (const QString& code : {u"en"_s, u"de"_s, u"nl"_s, u"bs"_s, u"pl"_s, u"ru"_s})
        QTest::newRow(qPrintable(code)) << code;
}

void TestCaptionsFit::everyCaptionFits() {
    QFETCH(QString, language);
    const QString catalogs = qEnvironmentVariable("ULV_CATALOG_DIR");
    if (language != u"en" && !QFileInfo::exists(catalogs + u"/ulvedit."_s + language + u".mo"_s))
        QSKIP("the compiled catalogs are not there");
    misfits_.clear();
    dialogs_.clear();
    shots_ = QDir(QDir::current().filePath(u"captions/"_s + language));
    QVERIFY(shots_.mkpath(u"."_s));

    // The program's own catalogs, found in lang/ of the folder the window starts in.
    TShellHarness shell;
    shell.WriteSettings(TShellHarness::SettingsText(shell.Dir.path(), language));
    QVERIFY(shell.CopyBesideProgram(u"Jokes"_s));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QFileInfo(catalogs).absolutePath()));
    const bool started = shell.Start();
    QDir::setCurrent(previous);
    const TEnglishOnExit english;
    QVERIFY(started);
    TfrmUlvEd& window = *shell.Window;
    if (language != u"en")
        QVERIFY(Control<QMenu>(window, "mmiFile")->title() != u"File"_s);

    // The Options page at the window's first size, the left panel at its default width.
    window.showNormal();
    window.resize(813, 534);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Control<QTabWidget>(window, "pcMapItems")->setEnabled(true);
    Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsGUI"));
    Control<QTabWidget>(window, "pcMapItems")
        ->setCurrentWidget(Control<QWidget>(window, "tsOptions"));
    Measure(*Control<QWidget>(window, "pnlLeftTab"), u"first_size_options_tab"_s);

    // The main window at the size of a small screen.
    window.resize(1024, 600);
    for (int i = 0; i < Control<QTabWidget>(window, "pcMapItems")->count(); ++i) {
        Control<QTabWidget>(window, "pcMapItems")->setCurrentIndex(i);
        Measure(window,
                u"map_"_s + Control<QTabWidget>(window, "pcMapItems")->widget(i)->objectName());
    }
    Control<QTabWidget>(window, "pcMapItems")
        ->setCurrentWidget(Control<QWidget>(window, "tsOptions"));
    Measure(*Control<QWidget>(window, "pnlLeftTab"), u"options_tab"_s);
    // All of the page, also what lies below the panel's bottom at this size.
    Measure(*Control<QWidget>(window, "pnlOptions"), u"options_page"_s);
    Control<QTabWidget>(window, "pcMapItems")
        ->setCurrentWidget(Control<QWidget>(window, "tsTreeView"));

    // The hint panel while a mission loads, with every one of the hints (they are chosen at
    // random), and shown again from the Help menu.
    window.Services().ShowLoading(true);
    window.MapPage().HintPanel().ShowHint(true);
    Measure(window, u"hint_loading"_s);
    QSet<int> seen;
    for (int draw = 0; draw < 2000 && seen.size() < HintCount; ++draw) {
        window.MapPage().HintPanel().ShowRandomHint();
        if (seen.contains(window.MapPage().HintPanel().LastHintIndex()))
            continue;
        seen.insert(window.MapPage().HintPanel().LastHintIndex());
        // Each hint shows its own picture, as the build wrote it beside the program.
        QCOMPARE(Control<QLabel>(window, "imJoke")
                     ->pixmap()
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32),
                 HintPicture(window.MapPage().HintPanel().LastHintIndex())
                     .convertToFormat(QImage::Format_RGB32));
        QCoreApplication::processEvents();
        for (const QString& misfit : Misfits(&window))
            misfits_ << u"hint "_s + QString::number(window.MapPage().HintPanel().LastHintIndex()) +
                            u": "_s + misfit;
    }
    QCOMPARE(seen.size(), HintCount);
    window.Services().ShowLoading(false);
    window.MapPage().HintPanel().ShowHint(false);
    window.ShowLastHint();
    Measure(window, u"hint_shown"_s);
    Control<QPushButton>(window, "btnCloseHint")->click();

    Control<QTabWidget>(window, "pcMain")->setCurrentWidget(Control<QWidget>(window, "tsScript"));
    for (const TPalettePage& page : PalettePages()) {
        Control<QTabWidget>(window, "pcMissionEditor")
            ->setCurrentWidget(Control<QTabWidget>(window, "pcMissionEditor")
                                   ->findChild<QWidget*>(QString::fromLatin1(page.ObjectName)));
        Measure(window, u"script_"_s + QString::fromLatin1(page.ObjectName));
    }

    // The small forms.
    Control<TfrmGetUlvDir>(window, "frmGetUlvDir")->SetMessageValue(Rs(TRs::umain_welcomemessage));
    Control<QGroupBox>(window, "frmGetUlvDir/gbLanguage")->show();
    const QList<std::pair<QWidget*, QString>> forms = {
        {Control<TfrmGetUlvDir>(window, "frmGetUlvDir"), u"form_first_run"_s},
        {Control<TfrmNewFile>(window, "frmNewFile"), u"form_new_file"_s},
        {Control<TfrmEditMap>(window, "frmEditMap"), u"form_edit_map"_s},
        {Control<TfrmFind>(window, "frmFind"), u"form_find"_s},
        {Control<TfrmReplace>(window, "frmReplace"), u"form_replace"_s},
        {Control<TfrmInit>(window, "frmInit"), u"form_splash"_s}};
    for (const auto& [form, name] : forms) {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        Measure(*form, name);
        form->hide();
    }
    Control<TfrmGetUlvDir>(window, "frmGetUlvDir")->SetMessageValue(QString());
    Control<QGroupBox>(window, "frmGetUlvDir/gbLanguage")->hide();
    Control<TfrmGetUlvDir>(window, "frmGetUlvDir")->show();
    Measure(*Control<TfrmGetUlvDir>(window, "frmGetUlvDir"), u"form_set_ulv_dir"_s);
    Control<TfrmGetUlvDir>(window, "frmGetUlvDir")->hide();

    // Every command dialog: each palette button's, then the tree's variants and its comment.
    QString name;
    TMeasuringPrompts prompts([&](QDialog& form) { Measure(form, name); });
    TWindowDialogRunner runner(&window, prompts, {});
    for (const TPaletteButton& button : PaletteButtons()) {
        if (button.Routine == TPaletteRoutine::EditNoDlg ||
            button.Routine == TPaletteRoutine::AddText)
            continue;
        name = u"dialog_"_s + QString::fromLatin1(button.ObjectName);
        TDialogRequest request = PaletteDialogRequest(button.Routine, button.Command);
        runner.RunDialog(request);
    }
    for (auto& [requestName, request] : TreeRequests()) {
        name = u"dialog_"_s + requestName;
        runner.RunDialog(request);
    }
    {
        name = u"dialog_comment"_s;
        TUlvEditCommentDlgForm form(&window);
        form.setWindowTitle(Rs(TRs::umain_rssetcomment));
        form.SetPrompt(Rs(TRs::umissionobjects_rsteam));
        prompts.ExecModal(form);
    }
    QCOMPARE(prompts.Unexpected, QStringList());
    QVERIFY(SaveSheet(language));

    QVERIFY2(misfits_.isEmpty(), qPrintable(u"\n"_s + misfits_.join(u'\n')));
}

// A check box that wraps: narrower means taller, never cut; a click on any of its lines and the
// space key toggle it.
void TestCaptionsFit::wrappingCheckBox() {
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* box = new TWrapCheckBox(u"Automatycznie centruj na zaznaczeniu"_s, &panel);
    layout->addWidget(box);
    layout->addStretch(1);
    const int oneLine = box->heightForWidth(box->sizeHint().width());
    QCOMPARE(box->sizeHint().height(), oneLine);
    QVERIFY(box->heightForWidth(box->minimumSizeHint().width()) >= 2 * oneLine - 4);
    QVERIFY(box->minimumSizeHint().width() < box->sizeHint().width());
    panel.resize(box->minimumSizeHint().width() + 20, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(box->height() >= box->heightForWidth(box->width()));
    QVERIFY(Misfits(&panel).isEmpty());
    QVERIFY(!box->isChecked());
    const QRect text = box->TextRect();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(text.left() + 4, text.bottom() - 3));
    QVERIFY(box->isChecked());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(!box->isChecked());
    // Too narrow for its widest word: the test's measure says so.
    box->setFixedWidth(40);
    QCoreApplication::processEvents();
    QVERIFY(!Misfits(&panel).isEmpty());
}

QTEST_MAIN(TestCaptionsFit)
#include "test_captions_fit.moc"
