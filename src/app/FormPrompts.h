#pragma once

// The prompts of the window: the questions of the core (TPrompts) and the program's own forms,
// run modally. The window's services implement it with exec(); tests answer the forms from a
// script, as they answer the core's questions.

#include "ports/Prompts.h"

class QDialog;

namespace ulv {

class TFormPrompts : public TPrompts {
  public:
    // Runs a form modally and returns its modal result (the form's exec() result, or the result
    // a test answered with).
    virtual int ExecModal(QDialog& form) = 0;
};

} // namespace ulv
