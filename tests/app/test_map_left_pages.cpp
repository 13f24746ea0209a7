// The Options and Village pages of the Map page's left panel on their own: what their controls
// give as values, which user actions they report and that showing values reports nothing.

#include "ClickableLabel.h"
#include "Control.h"
#include "MapOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using namespace ulv;
using namespace ulv::test;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TDisplayFilters)
Q_DECLARE_METATYPE(TMapTabOptions)

class TestMapLeftPages : public QObject {
    Q_OBJECT

  private slots:
    // Each Display check box cleared by the user clears its own filter, and only that one.
    void DisplayBoxClearsItsFilter_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<TDisplayFilters>("expected");
        const auto without = [](auto change) {
            TDisplayFilters filters;
            change(filters);
            return filters;
        };
        QTest::newRow("team 1") << u"cbTeam1"_s
                                << without([](TDisplayFilters& f) { f.Teams[0] = false; });
        QTest::newRow("team 8") << u"cbTeam8"_s
                                << without([](TDisplayFilters& f) { f.Teams[7] = false; });
        QTest::newRow("buildings")
            << u"cbBuildings"_s << without([](TDisplayFilters& f) { f.Buildings = false; });
        QTest::newRow("roads") << u"cbRoads"_s
                               << without([](TDisplayFilters& f) { f.Roads = false; });
        QTest::newRow("fields") << u"cbFields"_s
                                << without([](TDisplayFilters& f) { f.Fields = false; });
        QTest::newRow("map objects")
            << u"cbMapObjects"_s << without([](TDisplayFilters& f) { f.MapObjects = false; });
        QTest::newRow("player numbers")
            << u"cbPlayerNumbers"_s << without([](TDisplayFilters& f) { f.PlayerNumbers = false; });
    }
    void DisplayBoxClearsItsFilter() {
        QFETCH(QString, box);
        QFETCH(TDisplayFilters, expected);
        TMapOptionsPage page(nullptr);
        QCOMPARE(page.Filters(), TDisplayFilters());
        QSignalSpy chosen(&page, &TMapOptionsPage::FiltersChosen);
        Control<QCheckBox>(page, box)->click();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(page.Filters(), expected);
    }

    // The Display group's second column stands beside the teams where the page has the room for
    // its widest word, and below them where it has not: nothing is cut off at the page's right.
    void DisplayColumnsFollowTheRoom_data() {
        QTest::addColumn<QString>("caption"); // of Player Numbers
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("English, panel's first width") << u"Player Numbers"_s << 200 << true;
        QTest::newRow("long word, panel's first width") << u"Spielernummernzahl"_s << 200 << false;
        QTest::newRow("long word, wide panel") << u"Spielernummernzahl"_s << 400 << true;
    }
    void DisplayColumnsFollowTheRoom() {
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        TMapOptionsPage page(nullptr);
        page.Retranslate();
        page.resize(width, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        Control<QCheckBox>(page, u"cbPlayerNumbers"_s)->setText(caption);
        // The group lays out again, then once more with its columns arranged.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect team = Control<QCheckBox>(page, u"cbTeam1"_s)->geometry();
        const QRect buildings = Control<QCheckBox>(page, u"cbBuildings"_s)->geometry();
        QCOMPARE(buildings.left() > team.right(), sideBySide);
        QCOMPARE(buildings.top() > Control<QCheckBox>(page, u"cbTeam8"_s)->geometry().bottom(),
                 !sideBySide);
        const QWidget& content = page.Content();
        QVERIFY(content.width() <= content.parentWidget()->width());
    }

    // Stored options are shown without a signal (nothing to store again, no panel move); a
    // value out of the controls' range is shown at the nearest end and given back so.
    void ShowOptionsIsSilent_data() {
        QTest::addColumn<TMapTabOptions>("shown");
        QTest::addColumn<TMapTabOptions>("given");
        QTest::newRow("defaults") << TMapTabOptions() << TMapTabOptions();
        QTest::newRow("all changed")
            << TMapTabOptions{300, 20, true, true} << TMapTabOptions{300, 20, true, true};
        QTest::newRow("too wide, too slow")
            << TMapTabOptions{5000, 0, false, true}
            << TMapTabOptions{LeftPanelWidthMax, ScrollSpeedMin, false, true};
    }
    void ShowOptionsIsSilent() {
        QFETCH(TMapTabOptions, shown);
        QFETCH(TMapTabOptions, given);
        TMapOptionsPage page(nullptr);
        QSignalSpy width(&page, &TMapOptionsPage::PanelWidthChosen);
        QSignalSpy speed(&page, &TMapOptionsPage::ScrollSpeedChosen);
        QSignalSpy scroll(&page, &TMapOptionsPage::AutoScrollChosen);
        page.ShowOptions(shown);
        QCOMPARE(page.Options(), given);
        QCOMPARE(width.count() + speed.count() + scroll.count(), 0);
    }

    // The user's choices are reported with what they chose: the width, and Auto Scroll's state
    // also when Auto Center was the box clicked.
    void UserChoicesAreReported() {
        TMapOptionsPage page(nullptr);
        QSignalSpy width(&page, &TMapOptionsPage::PanelWidthChosen);
        QSignalSpy speed(&page, &TMapOptionsPage::ScrollSpeedChosen);
        QSignalSpy scroll(&page, &TMapOptionsPage::AutoScrollChosen);
        Control<QSpinBox>(page, u"sePanelWidth"_s)->setValue(250);
        QCOMPARE(width.count(), 1);
        QCOMPARE(width.at(0).at(0).toInt(), 250);
        Control<QSpinBox>(page, u"seScrollSpeed"_s)->setValue(30);
        QCOMPARE(speed.count(), 1);
        Control<QCheckBox>(page, u"cbAutoScroll"_s)->click();
        Control<QCheckBox>(page, u"cbAutoCenter"_s)->click();
        QCOMPARE(scroll.count(), 2);
        QCOMPARE(scroll.at(0).at(0).toBool(), true);
        QCOMPARE(scroll.at(1).at(0).toBool(), true);
        QCOMPARE(page.Options(), (TMapTabOptions{250, 30, true, true}));
    }

    // A team that the mission lacks has its Display box disabled.
    void TeamsFollowTheMission() {
        TMapOptionsPage page(nullptr);
        page.EnableTeams({true, false, true, false, false, false, false, true});
        for (int team = 1; team <= 8; ++team)
            QCOMPARE(Control<QCheckBox>(page, u"cbTeam"_s + QString::number(team))->isEnabled(),
                     team == 1 || team == 3 || team == 8);
    }

    // The redraw's team palette is shown without a choice reported; the user's choice of a team
    // or a section is reported and given back.
    void TeamPaletteShownSilently() {
        TMapVillagePage page(nullptr);
        QSignalSpy choice(&page, &TMapVillagePage::PaletteChoiceChanged);
        TTeamPalette palette;
        palette.Teams = {u"Team 2"_s, u"Team 5"_s};
        palette.Current = u"Team 5"_s;
        palette.MultiplayerSection = true;
        page.ShowTeamPalette(palette);
        QCOMPARE(choice.count(), 0);
        QCOMPARE(page.TeamIndex(), 1);
        QCOMPARE(page.TeamText(), u"Team 5"_s);
        QVERIFY(!Control<QComboBox>(page, u"cbMultiplayerSection"_s)->isHidden());

        Control<QComboBox>(page, u"cbTeam"_s)->setCurrentIndex(0);
        Control<QComboBox>(page, u"cbMultiplayerSection"_s)->setCurrentIndex(2);
        QCOMPARE(choice.count(), 2);
        QCOMPARE(page.TeamText(), u"Team 2"_s);
        QCOMPARE(page.MultiplayerSection(), 2);

        palette.MultiplayerSection = false;
        page.ShowTeamPalette(palette);
        QVERIFY(Control<QComboBox>(page, u"cbMultiplayerSection"_s)->isHidden());
        QVERIFY(Control<QLabel>(page, u"lblMultiplayerSection"_s)->isHidden());
    }

    // A click on a palette picture reports its index; the frame goes where it is told and is
    // found there, and an index past the palette leaves it where it was.
    void PaletteFrameAndClicks_data() {
        QTest::addColumn<int>("picture");
        QTest::newRow("first") << 0;
        QTest::newRow("school") << 4;
        QTest::newRow("last") << int(VillagePictureEntries().size()) - 1;
    }
    void PaletteFrameAndClicks() {
        QFETCH(int, picture);
        TMapVillagePage page(nullptr);
        QCOMPARE(page.FramedPicture(), std::size_t(0));
        const QString name =
            QString::fromLatin1(VillagePictureEntries()[std::size_t(picture)].Name);
        QSignalSpy clicked(&page, &TMapVillagePage::PictureClicked);
        emit Control<TClickableLabel>(page, name)->clicked();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).value<std::size_t>(), std::size_t(picture));
        page.FramePicture(std::size_t(picture));
        QCOMPARE(page.FramedPicture(), std::size_t(picture));
        page.FramePicture(VillagePictureEntries().size());
        QCOMPARE(page.FramedPicture(), std::size_t(picture));
    }
};

QTEST_MAIN(TestMapLeftPages)
#include "test_map_left_pages.moc"
