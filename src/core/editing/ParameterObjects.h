#pragma once

// Parameter objects: the parameters of one script command while its edit dialog is open, one
// class per dialog layout. The caller creates the object with its command, sets the mode and the
// fields (choices as list positions), hands it to the dialog component (app), and after OK reads
// the fields back (choices now hold game codes) or asks for the script line with GetText.
//
// GetText prints the fields as they are. It never reads outside a table: a code that has no
// list position gives the line without its readable " //name" tail. The fields that index a
// name list directly (a goal's Status, an AI attack's AttackType and Target) must lie inside
// their lists; outside, GetText throws the range failure of ListAt.

#include "vocabulary/Types.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace ulv {

// Whether a dialog adds a new command or edits an existing one; only the title depends on it.
enum TUlvObjectMode : int32_t {
    uvmAdd,
    uvmEdit,
};

// The script keyword of a command without "!" (two words for the AI character rows; empty for
// the AI attack). A command outside the table is the range failure of ListAt.
QString CommandKeyword(int32_t command);

class TUlvBaseObject {
  public:
    explicit TUlvBaseObject(TUlvObjectType command) : Command(command) {}

    void SetMode(TUlvObjectMode value) { Mode = value; }

    TUlvObjectType Command;
    TUlvObjectMode Mode = uvmAdd;
};

// A position. For uvoSendMessage X is the message number and Y the delay; for
// uvoDefenceFormation from the tree X is the rows and Y the men.
class TUlvEditXYObject : public TUlvBaseObject {
  public:
    using TUlvBaseObject::TUlvBaseObject;
    void SetX(int32_t value) { X = value; }
    void SetY(int32_t value) { Y = value; }
    QString GetText() const;

    int32_t X = 0;
    int32_t Y = 0;
};

// A position and a house, citizen, animal or AI group. For uvoDefenceFormation X is the men and
// Y the rows.
class TUlvEditXYDropDownObject : public TUlvBaseObject {
  public:
    using TUlvBaseObject::TUlvBaseObject;
    void SetX(int32_t value) { X = value; }
    void SetY(int32_t value) { Y = value; }
    QString GetText() const;

    int32_t X = 0;
    int32_t Y = 0;
    int32_t Item = 0;
};

// A house edited from the tree: position, type and health lost. Read through its fields only.
class TUlvEditBuildingObject : public TUlvBaseObject {
  public:
    using TUlvBaseObject::TUlvBaseObject;
    void SetX(int32_t value) { X = value; }
    void SetY(int32_t value) { Y = value; }

    int32_t X = 0;
    int32_t Y = 0;
    int32_t Item = 0;
    int32_t Damage = 0;
};

// One list choice. For uvoMiniMapColor Item carries the colour row in and its palette index
// out; for uvoTeamColor Item carries the colour row in and the row's remap comes out in Text.
// For these two colour commands Text may carry the line's own value in (the remap text, or the
// palette index in decimal): when "Custom" stays chosen, OK gives that value back.
class TUlvEditDropDownObject : public TUlvBaseObject {
  public:
    using TUlvBaseObject::TUlvBaseObject;
    QString GetText() const;

    int32_t Item = 0;
    QString Text;
};

// A number and a list choice: wares, weapons, an alliance (Num is the other team), or from the
// tree a minimap colour (Item the colour row, Num the palette index).
class TUlvEditNumDropDownObject : public TUlvBaseObject {
  public:
    using TUlvBaseObject::TUlvBaseObject;
    QString GetText() const;

    int32_t Num = 0;
    int32_t Item = 0;
};

// A team colour from the tree: the remap text and the colour row (uvcUnknown for a custom one).
class TUlvEditColorObject : public TUlvBaseObject {
  public:
    using TUlvBaseObject::TUlvBaseObject;
    QString GetText() const;

    QString Remap;
    int32_t ColorIndex = 0;
};

class TUlvEditNumObject : public TUlvBaseObject {
  public:
    using TUlvBaseObject::TUlvBaseObject;
    QString GetText() const;

    int32_t Num = 0;
};

// A goal: the player it names, its condition and status (0 or 1).
class TUlvEditNumDropDownDropDownObject : public TUlvBaseObject {
  public:
    using TUlvBaseObject::TUlvBaseObject;
    QString GetText() const;

    int32_t Player = 0;
    int32_t Condition = 0;
    int32_t Status = 0;
};

class TUlvEditXYNumObject : public TUlvBaseObject {
  public:
    using TUlvBaseObject::TUlvBaseObject;
    QString GetText() const;

    int32_t X = 0;
    int32_t Y = 0;
    int32_t Radius = 0;
};

class TUlvEditXYDirObject : public TUlvBaseObject {
  public:
    using TUlvBaseObject::TUlvBaseObject;
    QString GetText() const;

    int32_t X = 0;
    int32_t Y = 0;
    int32_t Direction = 0;
};

// A troop group. The targets (-1 in a pair: no such target), the facing after the move and
// FullCondition are used for tree items only.
class TUlvEditTroopObject : public TUlvBaseObject {
  public:
    using TUlvBaseObject::TUlvBaseObject;
    QString GetText() const;

    int32_t X = 0;
    int32_t Y = 0;
    int32_t Direction = 0;
    int32_t DirectionAfterMove = 0;
    int32_t Men = 0;
    int32_t Rows = 0;
    int32_t TroopType = 0;
    int32_t MoveToX = 0;
    int32_t MoveToY = 0;
    int32_t AttackToX = 0;
    int32_t AttackToY = 0;
    bool FullCondition = false;
};

// An AI defence position; Line 0 front, 1 back.
class TUlvEditAIDefenceObject : public TUlvBaseObject {
  public:
    using TUlvBaseObject::TUlvBaseObject;
    QString GetText() const;

    int32_t X = 0;
    int32_t Y = 0;
    int32_t Direction = 0;
    int32_t Radius = 0;
    int32_t Group = 0;
    int32_t Line = 0;
};

// An AI attack. AttackType and Target are list positions, equal to their codes; X, Y is the
// custom target (Target 3).
class TUlvEditAIAttackObject : public TUlvBaseObject {
  public:
    using TUlvBaseObject::TUlvBaseObject;
    // The lines of the attack block, ending with the copy line for attack number slot.
    QStringList GetText(int32_t slot) const;

    int32_t X = 0;
    int32_t Y = 0;
    int32_t AttackType = 0;
    int32_t Target = 0;
    int32_t TotalAmount = 0;
    int32_t Counter = 0;
    int32_t Melee = 0;
    int32_t Ranged = 0;
    int32_t Mounted = 0;
    int32_t AntiHorse = 0;
};

} // namespace ulv
