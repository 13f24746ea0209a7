#pragma once

// A dialog runner for core tests of the palette and the line and tree editing: it records
// every dialog asked for and answers from a queue. An answer may change the parameter object
// before it says OK; the object is first stored as the dialog components store it after OK
// without a change (ConfirmUnchanged: list positions in, game codes out).
//
//   TFakeDialogRunner dialogs;
//   dialogs.AnswerOK();                                    // OK, nothing changed
//   dialogs.AnswerOK([](TDialogRequest& r) { std::get<TUlvEditXYObject>(r.Object).X = 7; });
//   dialogs.AnswerCancel();
//   dialogs.AnswerMapFile("maps\\b.map");                  // the map-file form accepts a file
//   ... run the code ...
//   QCOMPARE(dialogs.Shown.size(), 1);  QVERIFY(dialogs.Unexpected.isEmpty());

#include "editing/DialogRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace ulv {

class TFakeDialogRunner : public TDialogRunner {
  public:
    using TChange = std::function<void(TDialogRequest&)>;

    // OK: the object is first stored as an unchanged dialog stores it, then changed.
    void AnswerOK(TChange change = {});
    void AnswerCancel();
    void AnswerMapFile(std::optional<QString> file);

    bool RunDialog(TDialogRequest& request) override;
    std::optional<QString> RunMapFileDialog(const QString& preset) override;

    // The requests as they came in, before any answer changed them.
    QList<TDialogRequest> Shown;
    QStringList MapPresets;
    // Dialogs asked for with no answer queued (answered with Cancel).
    QStringList Unexpected;
    int Pending() const { return int(answers_.size() + mapAnswers_.size()); }

  private:
    std::deque<std::optional<TChange>> answers_; // nothing: Cancel
    std::deque<std::optional<QString>> mapAnswers_;
};

// The parameter object in one line: its class without "TUlvEdit" and "Object", the command,
// the mode and the fields, "XY 1 edit X=10 Y=12".
QString DumpParameters(const TParameterObject& object);

} // namespace ulv
