/*
 * Turns a mission tree into stable text that tests can compare. One table of name-and-getter pairs
 * drives the object part: it reads the dumped object and also a fresh object of the same kind, so
 * both value lists line up by index and just the differences are printed. The tree walk writes a
 * line per node and hands the node's object to that object dump. The table and the reference
 * values are built on first use and kept for the rest of the run.
 */
#include "TreeDump.h"

#include "mission/MissionData.h"
#include "mission/MissionObject.h"
#include "mission/MissionTree.h"

#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace ulv {

namespace {

using TObj = TGenericMissionObject;

// Name points at a string literal, so the struct owns no text. Value returns the field already
// formatted, which lets numbers, flags and texts be compared and printed the same way.
struct TField {
    const char* Name;
    std::function<QString(const TObj&)> Value;
};

QString Num(int32_t v) {
    return QString::number(v);
}
QString Bool(bool v) {
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

// The backslash is escaped too, so a typed backslash followed by n (shown as \\n) stays distinct
// from a real line break (shown as \n).
QString Escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            // Control characters without a short form become two hex digits, padded with zero:
            // code 1 gives \x01 and code 27 gives \x1b. Characters from 32 up, non-ASCII ones
            // included, pass unchanged.
            if (c.unicode() < 32)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QString Quoted(const QString& text) {
    return QLatin1Char('"') + Escaped(text) + QLatin1Char('"');
}

// The label and the getter come from the same token, so a printed name cannot drift from the field
// it reads.
#define ULV_INT(f)                                                                                 \
    TField {                                                                                       \
#f, [](const TObj& o) { return Num(o.f); }                                                 \
    }
// Enums print as their number, so renumbering an enum changes the dumped text.
#define ULV_ENUM(f)                                                                                \
    TField {                                                                                       \
#f, [](const TObj& o) { return Num(int32_t(o.f)); }                                        \
    }
#define ULV_BOOL(f)                                                                                \
    TField {                                                                                       \
#f, [](const TObj& o) { return Bool(o.f); }                                                \
    }
#define ULV_TEXT(f)                                                                                \
    TField {                                                                                       \
#f, [](const TObj& o) { return Quoted(o.f); }                                              \
    }

// Every data field of the object in declaration order, except Kind (always shown first),
// the markers (made by kind) and Node.
const std::vector<TField>& Fields() {
    // The order here is the order of printing, and ReferenceValues stores its values by the same
    // positions. Moving an entry changes existing golden texts; a new object field stays out of
    // the dump until it gets an entry.
    static const std::vector<TField> fields = {
        ULV_INT(Index),
        ULV_INT(SubKind),
        ULV_INT(X),
        ULV_INT(Y),
        ULV_INT(BuildingType),
        ULV_INT(UnitType),
        ULV_INT(AnimalType),
        ULV_INT(WareType),
        ULV_INT(WeaponType),
        ULV_INT(Player),
        ULV_INT(AllianceType),
        ULV_INT(GoalType),
        ULV_INT(GoalStatus),
        ULV_INT(Damage),
        ULV_INT(MessageNumber),
        ULV_INT(MessageDelay),
        ULV_INT(Radius),
        ULV_INT(TroopType),
        ULV_BOOL(Moving),
        ULV_BOOL(Attacking),
        ULV_INT(MoveX),
        ULV_INT(MoveY),
        ULV_INT(AttackX),
        ULV_INT(AttackY),
        ULV_INT(Amount),
        ULV_INT(Rows),
        ULV_INT(Direction),
        ULV_INT(DirectionAfterMove),
        ULV_INT(AIGroupType),
        ULV_INT(AILine),
        ULV_BOOL(FullCondition),
        ULV_INT(AttackType),
        ULV_INT(AttackTarget),
        ULV_INT(AttackCounter),
        TField{"TroopAmounts",
               [](const TObj& o) {
                   QStringList parts;
                   // The array is compared as one joined text, so a change to a single amount
                   // prints them all.
                   for (int32_t v : o.TroopAmounts)
                       parts << Num(v);
                   return parts.join(QLatin1Char(','));
               }},
        ULV_TEXT(MapFile),
        ULV_ENUM(MissionType),
        ULV_ENUM(TeamKind),
        ULV_INT(ColorIndex),
        ULV_BOOL(Flag),
        ULV_TEXT(CustomRemap),
        ULV_INT(CustomPalette),
        ULV_BOOL(Edited),
        ULV_TEXT(Comment),
    };
    return fields;
}

#undef ULV_INT
#undef ULV_BOOL
#undef ULV_TEXT

// The field values of a new object of the given kind. The object belongs to no mission, so no
// marker factory or map hook sees it, and is freed at once.
const std::vector<QString>& ReferenceValues(int32_t kind) {
    // A std::map keeps its elements in place when others are added, so a reference returned for
    // one kind stays valid after later kinds are cached.
    static std::map<int32_t, std::vector<QString>> cache;
    auto it = cache.find(kind);
    if (it == cache.end()) {
        std::vector<QString> values;
        {
            const TObj reference(kind);
            for (const TField& field : Fields())
                values.push_back(field.Value(reference));
        }
        it = cache.emplace(kind, std::move(values)).first;
    }
    return it->second;
}

} // namespace

QString DumpObject(const TGenericMissionObject* object) {
    if (!object)
        return QString();
    // Defaults are looked up per kind, because a new object's values may depend on it. Kind itself
    // is therefore printed unconditionally above the loop.
    const std::vector<QString>& reference = ReferenceValues(object->Kind);
    QString line = QStringLiteral("Kind=") + Num(object->Kind);
    const std::vector<TField>& fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QString value = fields[i].Value(*object);
        // The formatted texts are compared, not the raw values. If a new object has X 0, an X of 3
        // adds " X=3", while an X set back to 0 adds nothing.
        if (value != reference[i])
            line += QLatin1Char(' ') + QLatin1String(fields[i].Name) + QLatin1Char('=') + value;
    }
    return line;
}

QString DumpTree(const TMissionTree& tree) {
    QString out;
    // An empty tree has no first node and gives an empty string.
    for (const TTreeNode* node = tree.First(); node; node = node->GetNext()) {
        // Two blanks per level: a node at level 2 starts with four, a root node with none.
        QString line(node->Level() * 2, QLatin1Char(' '));
        line += Quoted(node->Text());
        line += QStringLiteral(" [") + Num(node->ImageIndex()) + QLatin1Char(']');
        if (node->SelectedIndex() != node->ImageIndex())
            line += QStringLiteral(" sel=") + Num(node->SelectedIndex());
        if (node->Data())
            line += QLatin1Char(' ') + DumpObject(node->Data());
        if (tree.Selected() == node)
            line += QStringLiteral(" *");
        out += line + QLatin1Char('\n');
    }
    return out;
}

// Counts nodes rather than distinct objects, by index over the whole tree.
int ObjectCount(const TMissionTree& tree) {
    int count = 0;
    for (int i = 0; i < tree.Count(); ++i)
        count += tree.Item(i)->Data() ? 1 : 0;
    return count;
}

} // namespace ulv
