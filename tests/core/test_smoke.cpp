/*
 * Passes whenever the test program builds, links and starts up.
 */
#include <QtTest>
class TestSmoke : public QObject { Q_OBJECT private slots: void builds() { QVERIFY(true); } };
QTEST_GUILESS_MAIN(TestSmoke)
#include "test_smoke.moc"
