#pragma once

// A TTreeEditHost for tests of the tree editor: counts the modified marks, answers the message
// boxes from a TScriptedPrompts, runs the edit dialogs through a callback (none: Cancel) and
// answers the map-file form and the text prompt with preset answers (none: Cancel). Every call
// of a dialog, form or prompt is logged ("EditObject 5", "EditMapFile a.map",
// "InputBox Set comment|Please enter ...|old").
//
//   TFakeTreeEditHost host;
//   host.Dialog = [](TGenericMissionObject& o) { o.X = 3; return true; }; // OK sets Edited
//   host.Box.ExpectMessageDlg(mrYes).Containing("delete all");
//   DeleteAllItems(*mission, host);
//   ULV_VERIFY_PROMPTS(host.Box);

#include "ScriptedPrompts.h"
#include "mission/TreeEditHost.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ulv {

class TFakeTreeEditHost : public TTreeEditHost {
  public:
    void MarkModified() override { ++Modified; }
    TPrompts& Prompts() override { return Box; }
    // Calls Dialog; when it answers true (OK) Edited is set, as the dialog routines do.
    bool EditObject(TGenericMissionObject& object) override;
    std::optional<QString> EditMapFile(const QString& current) override;
    QString InputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override;

    int Modified = 0;
    TScriptedPrompts Box;
    std::function<bool(TGenericMissionObject&)> Dialog;
    std::optional<QString> MapFileAnswer;
    std::optional<QString> InputAnswer;
    QStringList Log;
};

} // namespace ulv
