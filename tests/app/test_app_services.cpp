// The window's services: message boxes with translated titles and buttons and the answer of a
// closed box, boxes with details that fit a small screen, the error report's box, the loading
// labels, letting only paint events through while a load runs, and the slot boundary that keeps
// failures out of the event loop. The tests run on a screen of 1024 x 600 (main below).

#include "EnglishTexts.h"
#include "MoWriter.h"
#include "ScriptedPrompts.h"

#include "AppServices.h"
#include "SlotGuard.h"
#include "base/Failure.h"
#include "document/ScriptReread.h"
#include "i18n/Catalog.h"
#include "i18n/Strings.h"
#include "i18n/ToolkitTranslation.h"
#include "mission/LoadReport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

namespace {

// What a shown message box looked like.
struct TShownBox {
    QString Title;
    QString Text;
    QStringList Buttons;
    QString Default;
};

// Shows a box through the services; once it is up, records it and presses the button with the
// caption `press` (empty: closes the box with Escape). Returns the modal result.
int RunBox(TAppServices& services, TMsgDlgType type, TMsgDlgButtons buttons, const QString& press,
           TShownBox& shown) {
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.Title = box->windowTitle();
        shown.Text = box->text();
        for (QAbstractButton* button : box->findChildren<QPushButton*>())
            shown.Buttons << button->text();
        shown.Buttons.sort();
        if (box->defaultButton())
            shown.Default = box->defaultButton()->text();
        if (press.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* button : box->buttons())
            if (button->text() == press)
                button->click();
    });
    return services.MessageDlg(u"The text <b>as it is</b>"_s, type, buttons);
}

// The captions of the shown box's buttons from left to right, then presses the one with the
// caption `press` (empty: closes the box with Escape). The box is grabbed into <png>.png in the
// build folder when a name is given.
void PressInBox(const QString& press, QStringList& leftToRight, QString& defaultCaption,
                const QString& png = QString()) {
    QTimer::singleShot(0, [&leftToRight, &defaultCaption, press, png] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!png.isEmpty())
            box->grab().save(png + u".png"_s);
        QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
        std::sort(buttons.begin(), buttons.end(), [box](QPushButton* a, QPushButton* b) {
            return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
        });
        for (QPushButton* button : buttons)
            leftToRight << button->text();
        if (box->defaultButton())
            defaultCaption = box->defaultButton()->text();
        if (press.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QPushButton* button : buttons)
            if (button->text() == press)
                button->click();
    });
}

// The screen the tests run on: a small laptop's.
constexpr QSize SmallScreen(1024, 600);

// The open's report of lines a save does not keep as written: a few of each kind, the reasons
// with their details, long lines, and more lines than the message shows.
std::vector<TUnreadLine> OpenedLines() {
    using enum TRs;
    std::vector<TUnreadLine> lines = {
        {6, u"!FOO 1 2"_s, TUnreadReason::UnknownCommand, {}},
        {7, u"hello world"_s, TUnreadReason::NoCommand, {}},
        {8,
         u"!SET_STREET 99999999999 5 // a long comment that goes on and on to show how a long "
         u"line is shortened"_s,
         TUnreadReason::NotANumber, Rs(ufiles_rsvalueoutofrange).arg(u"99999999999"_s)},
        {9, u"!SET_CURR_PLAYER 5"_s, TUnreadReason::CannotApply,
         Rs(ufiles_rsnoteam).arg(6).arg(5).arg(2)},
        {10, u"!SET_AI_CHARACTER RECRUTS 5"_s, TUnreadReason::NotSaved,
         Rs(ufiles_rsnotaiteam).arg(1)},
        {11, u"!SET_STREET 7"_s, TUnreadReason::ParameterMissing, Rs(ufiles_rsdefaultused).arg(1)}};
    for (int i = 0; i < 20; ++i)
        lines.push_back(
            {12 + i, u"!set_street %1 5"_s.arg(10 + i), TUnreadReason::KeywordCase, {}});
    return lines;
}

// A re-read of the Script page's text that keeps many lines not as written: lines the read names
// with a reason, lines it has no entry for, lines the page does not hold, and characters the
// mission file cannot hold.
TScriptRereadCheck LosingCheck() {
    using enum TRs;
    TScriptRereadCheck check;
    check.Generated = true;
    check.Lost = {{12, u"extra words"_s},
                  {13, QString(QChar(0))},
                  {14, u"!ENABLE_PLAYER 2"_s},
                  {15, u"!SET_CURR_PLAYER 5"_s},
                  {16, u"!set_house 11 20 30 // the store by the river, the first the village "
                       u"builds, with room for every ware the mines give"_s},
                  {17, u"!SET_UNIT 99999999999 5 5 // Ω"_s}};
    for (int i = 0; i < 24; ++i)
        check.Lost.push_back({18 + i, u"// note %1 of the mission's story"_s.arg(i + 1)});
    check.Unread = {{15, u"!SET_CURR_PLAYER 5"_s, TUnreadReason::CannotApply,
                     Rs(ufiles_rsnoteam).arg(6).arg(5).arg(2)},
                    {16, check.Lost[4].Text, TUnreadReason::KeywordCase, {}},
                    {17, check.Lost[5].Text, TUnreadReason::NotANumber,
                     Rs(ufiles_rsvalueoutofrange).arg(u"99999999999"_s)}};
    for (int i = 0; i < 12; ++i)
        check.NotShown.push_back({60 + i, u"!SET_HOUSE %1 %2 %3 // Ж"_s.arg(11).arg(i).arg(i)});
    check.Unstorable = {u"Ω"_s, u"Ж"_s};
    return check;
}

} // namespace

class TestAppServices : public QObject {
    Q_OBJECT

  private slots:
    void messageBoxes_data();
    void messageBoxes();
    void buttonOrder_data();
    void buttonOrder();
    void questionWithOwnCaptions_data();
    void questionWithOwnCaptions();
    void translatedTitlesAndButtons();
    void detailsFitSmallScreen_data();
    void detailsFitSmallScreen();
    void overrideTakesEveryQuestion();
    void loadingLabels();
    void nestedLoadingDisplays();
    void delayedLoadingDisplay_data();
    void delayedLoadingDisplay();
    void quickCallsLookAtTheClockSeldom_data();
    void quickCallsLookAtTheClockSeldom();
    void onlyPaintEventsPass();
    void guardSlot_data();
    void guardSlot();
};

void TestAppServices::messageBoxes_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("result");

    const QStringList yesNoCancel = {"&No", "&Yes", "Cancel"};
    QTest::newRow("confirmation, Yes")
        << int(TMsgDlgType::Confirmation) << int(mbYes | mbNo | mbCancel) << u"&Yes"_s
        << u"Confirmation"_s << yesNoCancel << mrYes;
    QTest::newRow("confirmation, No")
        << int(TMsgDlgType::Confirmation) << int(mbYes | mbNo | mbCancel) << u"&No"_s
        << u"Confirmation"_s << yesNoCancel << mrNo;
    QTest::newRow("closed with Cancel there: Cancel")
        << int(TMsgDlgType::Confirmation) << int(mbYes | mbNo | mbCancel) << QString()
        << u"Confirmation"_s << yesNoCancel << mrCancel;
    QTest::newRow("closed without Cancel: No")
        << int(TMsgDlgType::Warning) << int(mbYes | mbNo) << QString() << u"Warning"_s
        << QStringList{"&No", "&Yes"} << mrNo;
    QTest::newRow("error, OK") << int(TMsgDlgType::Error) << int(mbOK) << u"&OK"_s << u"Error"_s
                               << QStringList{"&OK"} << mrOK;
    QTest::newRow("closed, OK only") << int(TMsgDlgType::Error) << int(mbOK) << QString()
                                     << u"Error"_s << QStringList{"&OK"} << mrOK;
    QTest::newRow("replace: Yes to All")
        << int(TMsgDlgType::Confirmation) << int(mbYes | mbNo | mbYesToAll | mbClose)
        << u"Yes to &All"_s << u"Confirmation"_s
        << QStringList{"&Close", "&No", "&Yes", "Yes to &All"} << mrYesToAll;
    // Closing a box that offers Close means Close (a replace question then stops the replace).
    QTest::newRow("replace closed: Close")
        << int(TMsgDlgType::Confirmation) << int(mbYes | mbNo | mbYesToAll | mbClose) << QString()
        << u"Confirmation"_s << QStringList{"&Close", "&No", "&Yes", "Yes to &All"} << mrClose;
    QTest::newRow("information") << int(TMsgDlgType::Information) << int(mbOK) << u"&OK"_s
                                 << u"Ulvardan Mission Editor"_s << QStringList{"&OK"} << mrOK;
}

void TestAppServices::messageBoxes() {
    QFETCH(int, type);
    QFETCH(int, buttons);
    QFETCH(QString, press);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QFETCH(int, result);
    TAppServices services;
    TShownBox shown;
    QCOMPARE(RunBox(services, TMsgDlgType(type), TMsgDlgButtons(buttons), press, shown), result);
    QCOMPARE(shown.Title, title);
    QCOMPARE(shown.Buttons, captions);
    // The text is shown as written, never as markup.
    QCOMPARE(shown.Text, u"The text <b>as it is</b>"_s);
}

// The buttons stand in one fixed order, whatever the platform's layout does with their roles.
void TestAppServices::buttonOrder_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("leftToRight");
    QTest::newRow("replace") << int(mbYes | mbNo | mbYesToAll | mbClose)
                             << QStringList{"&Yes", "&No", "Yes to &All", "&Close"};
    QTest::newRow("unsaved changes")
        << int(mbYes | mbNo | mbCancel) << QStringList{"&Yes", "&No", "Cancel"};
    QTest::newRow("yes or no") << int(mbYes | mbNo) << QStringList{"&Yes", "&No"};
    QTest::newRow("OK") << int(mbOK) << QStringList{"&OK"};
}

void TestAppServices::buttonOrder() {
    QFETCH(int, buttons);
    QFETCH(QStringList, leftToRight);
    TAppServices services;
    QStringList shown;
    QString defaultCaption;
    PressInBox(leftToRight.first(), shown, defaultCaption,
               u"message_box_"_s +
                   QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    QCOMPARE(services.MessageDlg(u"Match found. Replace?"_s, TMsgDlgType::Confirmation,
                                 TMsgDlgButtons(buttons)),
             TAppServices::ButtonResult(TMsgDlgBtn(buttons & -buttons)));
    QCOMPARE(shown, leftToRight);
    QCOMPARE(defaultCaption, leftToRight.first());
}

void TestAppServices::questionWithOwnCaptions_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("closed");
    QTest::addColumn<int>("result");
    QTest::newRow("first") << u"Back to the Script"_s << 0 << 0;
    QTest::newRow("second") << u"Continue Anyway"_s << 0 << 1;
    QTest::newRow("closed") << QString() << 0 << 0;
    QTest::newRow("closed, answering the second") << QString() << 1 << 1;
}

void TestAppServices::questionWithOwnCaptions() {
    QFETCH(QString, press);
    QFETCH(int, closed);
    QFETCH(int, result);
    TAppServices services;
    QStringList shown;
    QString defaultCaption;
    PressInBox(press, shown, defaultCaption);
    QCOMPARE(services.QuestionDlg(u"2 lines of the script will not be kept as written:"_s,
                                  TMsgDlgType::Warning,
                                  {u"Back to the Script"_s, u"Continue Anyway"_s}, closed),
             result);
    QCOMPARE(shown, (QStringList{u"Back to the Script"_s, u"Continue Anyway"_s}));
    QCOMPARE(defaultCaption, u"Back to the Script"_s);
}

void TestAppServices::translatedTitlesAndButtons() {
    QList<TMoEntry> entries = {MoHeader("UTF-8"),
                               {"Confirmation", "Best\xc3\xa4tigung"},
                               {"&Yes", "&Ja"},
                               {"&No", "&Nein"},
                               {"Cancel", "Abbrechen"}};
    const std::optional<TCatalog> catalog = TCatalog::FromBytes(BuildMo(entries));
    QVERIFY(catalog);
    QVERIFY(ApplyCatalog(*catalog) > 0);
    const TEnglishOnExit english;

    TAppServices services;
    TShownBox shown;
    QCOMPARE(
        RunBox(services, TMsgDlgType::Confirmation, mbYes | mbNo | mbCancel, u"&Nein"_s, shown),
        mrNo);
    QCOMPARE(shown.Title, u"Bestätigung"_s);
    QCOMPARE(shown.Buttons, (QStringList{"&Ja", "&Nein", "Abbrechen"}));
    QCOMPARE(shown.Default, u"&Ja"_s);
}

void TestAppServices::detailsFitSmallScreen_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("question"); // the Script page's question, else the open's report
    for (const QString& code : {u"en"_s, u"de"_s, u"nl"_s, u"bs"_s, u"pl"_s, u"ru"_s}) {
        QTest::addRow("%s, open", qPrintable(code)) << code << false;
        QTest::addRow("%s, question", qPrintable(code)) << code << true;
    }
}

// The open's report and the Script page's question, in every language, with their details
// opened on a screen of 1024 x 600: the box stays within the screen, and so does its details
// area, which shows some lines. Both are grabbed, closed and opened, into
// boxes/<language>_<open|question>[_details].png for a person to look at.
void TestAppServices::detailsFitSmallScreen() {
    QFETCH(QString, language);
    QFETCH(bool, question);
    const QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->availableGeometry(), QRect(QPoint(), SmallScreen));
    const TEnglishOnExit english;
    const struct TToolkitEnglishOnExit {
        ~TToolkitEnglishOnExit() { LoadToolkitTranslation(u"en"_s); }
    } toolkitEnglish;
    if (language != u"en") {
        const QString catalog = QDir(qEnvironmentVariable("ULV_CATALOG_DIR"))
                                    .filePath(u"ulvedit."_s + language + u".mo"_s);
        if (!QFileInfo::exists(catalog))
            QSKIP("the compiled catalogs are not there");
        QVERIFY(LoadCatalog(catalog));
        LoadToolkitTranslation(language);
    }
    const QDir shots(QDir::current().filePath(u"boxes"_s));
    QVERIFY(shots.mkpath(u"."_s));
    const QString name = shots.filePath(language + (question ? u"_question"_s : u"_open"_s));

    QRect frame;
    QRect area;
    int lineSpacing = 0;
    bool areaShown = false;
    bool inBox = false;
    bool scrolls = false;
    bool grabbed = false;
    QStringList answers;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        auto* details = box ? box->findChild<QTextEdit*>() : nullptr;
        if (!details)
            return;
        grabbed = box->grab().save(name + u".png"_s);
        // The details button is the one that answers nothing.
        for (QAbstractButton* button : box->buttons())
            if (!answers.contains(button->text()))
                button->click();
        // The area has more lines than it shows: its scroll bar comes once it has laid them out.
        scrolls = QTest::qWaitFor([details] { return details->verticalScrollBar()->isVisible(); });
        frame = box->frameGeometry();
        areaShown = details->isVisible();
        area = QRect(details->mapTo(box, QPoint()), details->size());
        inBox = box->rect().contains(area);
        lineSpacing = details->fontMetrics().lineSpacing();
        grabbed = grabbed && box->grab().save(name + u"_details.png"_s);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    TAppServices services;
    if (question) {
        answers = QStringList{BackToScriptCaption(), GoOnCaption()};
        const TScriptRereadCheck check = LosingCheck();
        QCOMPARE(services.DetailedQuestionDlg(LostLinesQuestion(check), LostLinesDetails(check),
                                              TMsgDlgType::Warning, answers, 0),
                 0);
    } else {
        answers = QStringList{TAppServices::ButtonCaption(mbOK)};
        const std::vector<TUnreadLine> lines = OpenedLines();
        QCOMPARE(services.DetailedMessageDlg(UnreadLinesMessage(lines) + u"\n\n"_s +
                                                 Rs(TRs::ufiles_rsunreadlinesonscript),
                                             UnreadLinesDetails(lines), TMsgDlgType::Warning, mbOK),
                 mrOK);
    }
    QVERIFY(grabbed);
    QVERIFY2(screen->availableGeometry().contains(frame),
             qPrintable(u"the box with its details: %1,%2 %3 x %4"_s.arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())));
    QVERIFY(areaShown);
    QVERIFY(inBox);
    QVERIFY(scrolls);
    // The details show a few lines at least.
    QVERIFY2(area.height() >= 4 * lineSpacing, qPrintable(QString::number(area.height())));
}

void TestAppServices::overrideTakesEveryQuestion() {
    TAppServices services;
    TScriptedPrompts prompts;
    services.SetPromptsOverride(&prompts);
    prompts.ExpectMessageDlg(mrOK).Text(u"report"_s).Type(TMsgDlgType::Error).Buttons(mbOK);
    prompts.ExpectShowMessage().Text(u"plain"_s);
    prompts.ExpectOpenFileName(u"/m/a.dat"_s).Text(u"Open"_s);
    prompts.ExpectSelectDirectory(std::nullopt);
    prompts.ExpectModal([](QDialog&) { return 4; });
    services.ShowError(u"report"_s);
    services.ShowMessage(u"plain"_s);
    QCOMPARE(services.OpenFileName({u"Open"_s, {}, {}, {}, {}}), std::optional(u"/m/a.dat"_s));
    QCOMPARE(services.SelectDirectory(u"Folder"_s, u"/"_s), std::nullopt);
    QDialog form;
    QCOMPARE(services.ExecModal(form), 4);
    QCOMPARE(&services.Prompts(), static_cast<TPrompts*>(&prompts));
    ULV_VERIFY_PROMPTS(prompts);
}

namespace {

// A shown window with hidden loading and status labels, and services that show them.
struct TLoadingWindow {
    QWidget Window;
    QLabel* Loading = new QLabel(&Window);
    QLabel* Status = new QLabel(&Window);
    TAppServices Services{&Window};

    TLoadingWindow() {
        Loading->hide();
        Status->hide();
        Window.show();
        Services.SetLoadingLabels(Loading, Status);
    }
};

} // namespace

void TestAppServices::loadingLabels() {
    TLoadingWindow shown;
    QLabel* loading = shown.Loading;
    QLabel* status = shown.Status;
    TAppServices& services = shown.Services;
    int changes = 0;
    services.OnLoadingChanged = [&](bool) { ++changes; };

    services.ShowLoading(true);
    QVERIFY(services.LoadingShown());
    QVERIFY(loading->isVisible());
    QVERIFY(status->isVisible());
    services.SetStatus(u"01: Decoding file"_s);
    QCOMPARE(status->text(), u"01: Decoding file"_s);
    services.ProcessEvents();
    services.ShowLoading(false);
    QVERIFY(!loading->isVisible());
    QVERIFY(!status->isVisible());
    QCOMPARE(changes, 2);
    services.ShowHint(true);
    QVERIFY(services.HintShown());
}

void TestAppServices::nestedLoadingDisplays() {
    TAppServices services;
    QStringList calls;
    bool hint = false;
    services.OnLoadingChanged = [&](bool shown) { calls << u"loading %1"_s.arg(shown); };
    services.HintShownQuery = [&] { return hint; };
    services.OnShowHint = [&](bool show) {
        hint = show;
        calls << u"hint %1"_s.arg(show);
    };
    // An operation made of two: one display, one hint, ended with the outer one.
    {
        TLoadingDisplay outer(&services);
        {
            TLoadingDisplay inner(&services);
            QVERIFY(services.LoadingShown());
        }
        QVERIFY(services.LoadingShown());
        QVERIFY(services.HintShown());
    }
    QVERIFY(!services.LoadingShown());
    QCOMPARE(calls, (QStringList{u"loading 1"_s, u"hint 1"_s, u"loading 0"_s, u"hint 0"_s}));
    // An unmatched end changes nothing.
    services.ShowLoading(false);
    QCOMPARE(calls.size(), 4);
}

void TestAppServices::delayedLoadingDisplay_data() {
    QTest::addColumn<qint64>("delay");
    // When the operation asks to let paint events through, and when it ends (ms on the clock).
    QTest::addColumn<QList<qint64>>("asks");
    QTest::addColumn<qint64>("end");
    // What the display did: its changes and the hint's, in order, and how often paint events
    // were let through.
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("letThrough");

    const QStringList shown = {u"loading 1"_s, u"hint 1"_s, u"loading 0"_s, u"hint 0"_s};
    // At once: the display's start lets paint events through, and the status set later again.
    QTest::newRow("no delay: shown at once")
        << qint64(0) << QList<qint64>{10} << qint64(20) << shown << 2;
    QTest::newRow("a short job shows and paints nothing")
        << qint64(200) << QList<qint64>{0, 50, 199} << qint64(199) << QStringList() << 0;
    QTest::newRow("a job that ends asking nothing shows nothing")
        << qint64(200) << QList<qint64>{} << qint64(5000) << QStringList() << 0;
    QTest::newRow("a long job shows once the delay passed")
        << qint64(200) << QList<qint64>{0, 150, 200, 260, 900} << qint64(1000) << shown << 3;
}

// With a delay, the loading display (labels, page change, hint) comes only when the operation
// asks to let paint events through after it has run that long; a shorter one changes nothing
// on screen and paints nothing. The operation counts as running either way.
void TestAppServices::delayedLoadingDisplay() {
    QFETCH(qint64, delay);
    QFETCH(QList<qint64>, asks);
    QFETCH(qint64, end);
    QFETCH(QStringList, calls);
    QFETCH(int, letThrough);

    TLoadingWindow shown;
    QLabel* loading = shown.Loading;
    QLabel* status = shown.Status;
    TAppServices& services = shown.Services;
    services.SetLoadingDisplayDelayMs(delay);
    qint64 now = 1000;
    services.Clock = [&] { return now; };
    QStringList seen;
    bool hint = false;
    services.OnLoadingChanged = [&](bool show) { seen << u"loading %1"_s.arg(show); };
    services.HintShownQuery = [&] { return hint; };
    services.OnShowHint = [&](bool show) {
        hint = show;
        seen << u"hint %1"_s.arg(show);
    };

    {
        const qint64 start = now;
        TLoadingDisplay display(&services);
        QVERIFY(services.LoadingShown());
        for (const qint64 at : asks) {
            now = start + at;
            services.SetStatus(u"working"_s);
            services.ProcessEvents();
            const bool due = at >= delay;
            QCOMPARE(services.LoadingDisplayed(), due);
            QCOMPARE(loading->isVisible(), due);
            QCOMPARE(status->isVisible(), due);
            QCOMPARE(services.HintShown(), due);
        }
        now = start + end;
    }
    QVERIFY(!services.LoadingShown());
    QVERIFY(!services.LoadingDisplayed());
    QVERIFY(!loading->isVisible());
    QVERIFY(!hint);
    QCOMPARE(seen, calls);
    QCOMPARE(services.LetThroughCount(), letThrough);
}

namespace {
// How often the operation of quickCallsLookAtTheClockSeldom calls ProcessEvents.
constexpr int QuickCalls = 400;
} // namespace

void TestAppServices::quickCallsLookAtTheClockSeldom_data() {
    QTest::addColumn<qint64>("stepMs"); // how far the clock moves before every call
    QTest::addColumn<int>("jumpAt"); // before this call the clock moves past the delay (0: never)
    QTest::addColumn<bool>("statusAtJump"); // and the status is set then
    // The first call that may show the display and the last (0: none shows it), and how often
    // the clock may be read at most (0: any number of times).
    QTest::addColumn<int>("shownFrom");
    QTest::addColumn<int>("shownBy");
    QTest::addColumn<int>("mostLooks");

    const int late = TAppServices::QuickCallsUnlooked;
    QTest::newRow("calls within a millisecond look seldom")
        << qint64(0) << 0 << false << 0 << 0 << QuickCalls / (late + 1) + 3;
    QTest::newRow("calls a millisecond apart look every time")
        << qint64(1) << 0 << false << 200 << 200 << 0;
    QTest::newRow("a status set after quick calls is seen at once")
        << qint64(0) << 100 << true << 100 << 100 << 0;
    QTest::newRow("quick calls, then a long pause")
        << qint64(0) << 100 << false << 100 << 100 + late << 0;
}

// A load calls ProcessEvents after every command. Calls that come quickly with nothing changed
// between them pass mostly without reading the clock; the display still shows when it is due,
// at once where the calls come slowly or something changed, else a few calls later.
void TestAppServices::quickCallsLookAtTheClockSeldom() {
    QFETCH(qint64, stepMs);
    QFETCH(int, jumpAt);
    QFETCH(bool, statusAtJump);
    QFETCH(int, shownFrom);
    QFETCH(int, shownBy);
    QFETCH(int, mostLooks);

    TAppServices services;
    services.SetLoadingDisplayDelayMs(200);
    qint64 now = 1000;
    int looks = 0;
    services.Clock = [&] {
        ++looks;
        return now;
    };
    services.ShowLoading(true);
    int shownAt = 0;
    for (int call = 1; call <= QuickCalls; ++call) {
        if (call == jumpAt) {
            now += 300;
            if (statusAtJump)
                services.SetStatus(u"working"_s);
        }
        now += stepMs;
        services.ProcessEvents();
        if (shownAt == 0 && services.LoadingDisplayed())
            shownAt = call;
    }
    services.ShowLoading(false);
    if (shownFrom == 0) {
        QCOMPARE(shownAt, 0);
    } else {
        QVERIFY2(shownAt >= shownFrom && shownAt <= shownBy, qPrintable(QString::number(shownAt)));
    }
    if (mostLooks > 0)
        QVERIFY2(looks <= mostLooks, qPrintable(QString::number(looks)));
}

void TestAppServices::onlyPaintEventsPass() {
    QWidget window;
    auto* status = new QLabel(u"status"_s, &window);
    status->resize(200, 20);
    auto* button = new QPushButton(u"button"_s, &window);
    button->move(0, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TAppServices services(&window);
    services.SetLoadingLabels(nullptr, status);

    struct TPaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                ++Paints;
            return false;
        }
    } counter;
    status->installEventFilter(&counter);
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&] { ++clicks; });
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });

    services.ShowLoading(true);
    // A click and a timer arrive while the operation runs.
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, {}));
    services.SetStatus(u"01: Decoding file"_s);
    services.ProcessEvents();
    QCOMPARE(services.LetThroughCount(), 1);
    QVERIFY(counter.Paints >= 1);
    QCOMPARE(clicks, 0);
    QVERIFY(!timerRan);

    // Right after, nothing new: the gate stays shut; a change opens it.
    services.ProcessEvents();
    QCOMPARE(services.LetThroughCount(), 1);
    const int paints = counter.Paints;
    services.SetStatus(u"02: Processing commands"_s);
    services.ProcessEvents();
    QCOMPARE(services.LetThroughCount(), 2);
    QVERIFY(counter.Paints > paints);
    // Time opens it too.
    QTest::qSleep(int(TAppServices::LetThroughIntervalMs) + 20);
    services.ProcessEvents();
    QCOMPARE(services.LetThroughCount(), 3);
    QVERIFY(services.LongestLetThroughGapMs() >= TAppServices::LetThroughIntervalMs);
    // Also after many quick calls, which pass mostly without reading the clock: a few calls after
    // a pause let paint events through.
    for (int i = 0; i < 100; ++i)
        services.ProcessEvents();
    const int beforePause = services.LetThroughCount();
    QTest::qSleep(int(TAppServices::LetThroughIntervalMs) + 20);
    for (int i = 0; i <= TAppServices::QuickCallsUnlooked; ++i)
        services.ProcessEvents();
    QCOMPARE(services.LetThroughCount(), beforePause + 1);
    QCOMPARE(clicks, 0);
    QVERIFY(!timerRan);
    services.ShowLoading(false);

    // The click and the timer run once the event loop has them.
    QTRY_COMPARE(clicks, 1);
    QTRY_VERIFY(timerRan);
}

void TestAppServices::guardSlot_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("type");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("ladder kind") << 1 << u"Type: Invalid integer"_s;
    QTest::newRow("outside the ladder") << 2 << u"Type: vector index"_s;
    QTest::newRow("not a standard exception") << 3 << u"Type: Unknown exception"_s;
}

void TestAppServices::guardSlot() {
    QFETCH(int, failure);
    QFETCH(QString, type);
    TAppServices services;
    TScriptedPrompts prompts;
    services.SetPromptsOverride(&prompts);
    if (failure != 0)
        prompts.ExpectMessageDlg(mrOK)
            .Containing(u"Function: Edit Tree View Item\r\n"_s + type + u"\r\n"_s)
            .Type(TMsgDlgType::Error);
    bool after = false;
    const bool ok = GuardSlot(services, u"Edit Tree View Item"_s, [&] {
        if (failure == 1)
            throw TUlvError(TFailureKind::InvalidInteger, u"index"_s);
        if (failure == 2)
            throw std::out_of_range("vector index");
        if (failure == 3)
            throw 42;
        after = true;
    });
    QCOMPARE(ok, failure == 0);
    QCOMPARE(after, failure == 0);
    ULV_VERIFY_PROMPTS(prompts);
}

// The tests run on one screen of 1024 x 600: the offscreen platform takes its screens from a
// configuration file named with the platform.
int main(int argc, char* argv[]) {
    const QTemporaryDir dir;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && dir.isValid()) {
        const QString config = dir.filePath(u"screens.json"_s);
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, )"
                                      R"("width": %1, "height": %2, "logicalDpi": 96, )"
                                      R"("logicalBaseDpi": 96, "dpr": 1}]})")
                           .arg(SmallScreen.width())
                           .arg(SmallScreen.height())
                           .toUtf8()) < 0)
            return 1;
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestAppServices test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_app_services.moc"
