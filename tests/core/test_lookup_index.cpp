// The look-up index of the mission tree on its own: the prefix trie and the node sets filed under
// each prefix. (Look-ups through the tree, against a plain scan, are in test_mission_data.)

#include "mission/LookupIndex.h"

#include <QtTest>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

using namespace ulv;

namespace {

// Distinct node addresses; the set never reads through them.
TTreeNode* FakeNode(std::uintptr_t i) {
    return reinterpret_cast<TTreeNode*>(std::uintptr_t(0x100000) + i * 64);
}

std::set<TTreeNode*> Contents(const TNodeSet& set) {
    std::set<TTreeNode*> nodes;
    for (TTreeNode* node : set)
        nodes.insert(node);
    return nodes;
}

std::vector<int32_t> KeysOf(const TLookupIndex& index, const QString& text) {
    std::vector<int32_t> keys;
    index.ForEachKeyOf(text, [&](int32_t key) { keys.push_back(key); });
    return keys;
}

} // namespace

class TestLookupIndex : public QObject {
    Q_OBJECT

  private slots:
    void nodeSetFollowsAModel();
    void nodeSetIgnoresRepeatsAndStrangers();
    void textsAreFiledUnderEveryPrefixTheyBeginWith();
    void matchesAndVersions();
};

// Random adding and removing over few distinct nodes, so that the table fills, grows, and
// removals move entries back across the end of the table; checked against std::set after every
// step.
void TestLookupIndex::nodeSetFollowsAModel() {
    for (const std::uintptr_t distinct :
         {std::uintptr_t(5), std::uintptr_t(40), std::uintptr_t(700)}) {
        TNodeSet set;
        std::set<TTreeNode*> model;
        std::mt19937 random{uint32_t(distinct)};
        for (int step = 0; step < 6000; ++step) {
            TTreeNode* node = FakeNode(random() % distinct);
            // More adding in the first half, more removing in the second.
            const bool add = random() % 100 < (step < 3000 ? 65u : 35u);
            if (add) {
                set.insert(node);
                model.insert(node);
            } else {
                set.erase(node);
                model.erase(node);
            }
            QCOMPARE(set.size(), model.size());
            QCOMPARE(set.contains(node), add);
            if (step % 97 == 0)
                QVERIFY(Contents(set) == model);
        }
        for (std::uintptr_t i = 0; i < distinct; ++i)
            QCOMPARE(set.contains(FakeNode(i)), model.count(FakeNode(i)) == 1);
        QVERIFY(Contents(set) == model);
        set.clear();
        QVERIFY(set.empty());
        QVERIFY(set.begin() == set.end());
    }
}

void TestLookupIndex::nodeSetIgnoresRepeatsAndStrangers() {
    TNodeSet set;
    QVERIFY(!set.contains(FakeNode(1)));
    set.erase(FakeNode(1)); // nothing, and no table yet
    QVERIFY(set.begin() == set.end());
    set.insert(FakeNode(1));
    set.insert(FakeNode(1));
    set.insert(nullptr);
    QCOMPARE(set.size(), std::size_t(1));
    set.erase(FakeNode(2));
    QCOMPARE(set.size(), std::size_t(1));
    QVERIFY(Contents(set) == std::set<TTreeNode*>{FakeNode(1)});
}

void TestLookupIndex::textsAreFiledUnderEveryPrefixTheyBeginWith() {
    TLookupIndex index;
    const int32_t team = index.Register(QStringLiteral("Team"));
    const int32_t team1 = index.Register(QStringLiteral("Team 1"));
    const int32_t houses = index.Register(QStringLiteral(" Houses"));
    QCOMPARE(index.Register(QStringLiteral("TEAM")), team); // ASCII letters fold
    QCOMPARE(index.Register(QString()), TLookupIndex::NoKey);
    QCOMPARE(index.KeyCount(), 3);

    QCOMPARE(index.Find(QStringLiteral("team 1")), team1);
    QCOMPARE(index.Find(QStringLiteral("Tea")), TLookupIndex::NoKey); // on the way, not a key
    QCOMPARE(index.Find(QStringLiteral("Teams")), TLookupIndex::NoKey);
    QCOMPARE(index.Find(QString()), TLookupIndex::NoKey);

    QCOMPARE(KeysOf(index, QStringLiteral("TEAM 12 (AI)")), (std::vector<int32_t>{team, team1}));
    QCOMPARE(KeysOf(index, QStringLiteral("Team 2")), std::vector<int32_t>{team});
    QCOMPARE(KeysOf(index, QStringLiteral("Tea")), std::vector<int32_t>{});
    QCOMPARE(KeysOf(index, QStringLiteral(" houses: 3")), std::vector<int32_t>{houses});
    QCOMPARE(KeysOf(index, QStringLiteral("Houses")), std::vector<int32_t>{});
    // Letters outside ASCII are compared as they stand.
    const int32_t umlaut = index.Register(QStringLiteral("\u00c4xte"));
    QCOMPARE(KeysOf(index, QStringLiteral("\u00c4XTE")), std::vector<int32_t>{umlaut});
    QCOMPARE(KeysOf(index, QStringLiteral("\u00e4xte")), std::vector<int32_t>{});
}

void TestLookupIndex::matchesAndVersions() {
    TLookupIndex index;
    const int32_t key = index.Register(QStringLiteral("Roads"));
    const uint64_t start = index.Version(key);
    index.Add(key, FakeNode(1));
    index.Add(key, FakeNode(2));
    QVERIFY(index.Version(key) != start);
    QCOMPARE(index.Matches(key).size(), std::size_t(2));
    const uint64_t filed = index.Version(key);
    index.Remove(key, FakeNode(1));
    QVERIFY(index.Version(key) != filed);
    QVERIFY(Contents(index.Matches(key)) == std::set<TTreeNode*>{FakeNode(2)});
    const uint64_t removed = index.Version(key);
    QCOMPARE(index.MatchCount(), std::size_t(1));
    // Removing by a condition takes out of every key what meets it, and changes the versions of
    // those keys only.
    const int32_t other = index.Register(QStringLiteral("Road"));
    index.Add(other, FakeNode(2));
    index.Add(other, FakeNode(3));
    index.Add(other, FakeNode(3)); // counted once
    QCOMPARE(index.MatchCount(), std::size_t(3));
    const uint64_t otherFiled = index.Version(other);
    QVERIFY(index.RemoveIf([](const TTreeNode* node) { return node == FakeNode(3); }));
    QCOMPARE(index.Version(key), removed);
    QVERIFY(index.Version(other) != otherFiled);
    QVERIFY(Contents(index.Matches(other)) == std::set<TTreeNode*>{FakeNode(2)});
    QVERIFY(!index.RemoveIf([](const TTreeNode* node) { return node == FakeNode(7); }));
    QCOMPARE(index.MatchCount(), std::size_t(2));
    QVERIFY(index.RemoveIf([](const TTreeNode* node) { return node == FakeNode(2); }));
    QVERIFY(index.Version(key) != removed);
    QVERIFY(index.Matches(key).empty() && index.Matches(other).empty());
    QCOMPARE(index.MatchCount(), std::size_t(0));
    index.Add(key, FakeNode(2));
    const uint64_t refiled = index.Version(key);
    index.ClearMatches();
    QCOMPARE(index.MatchCount(), std::size_t(0));
    QVERIFY(index.Version(key) != refiled);
    QVERIFY(index.Matches(key).empty());
    QCOMPARE(index.Find(QStringLiteral("roads")), key); // the key stays registered
}

QTEST_APPLESS_MAIN(TestLookupIndex)
#include "test_lookup_index.moc"
