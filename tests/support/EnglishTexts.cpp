/*
 * Puts texts, vocabulary and code page back, in that order, since vocabulary uses texts.
 */
#include "EnglishTexts.h"

#include "i18n/CodePage.h"
#include "i18n/Strings.h"
#include "vocabulary/DialogText.h"

namespace ulv::test {

void RestoreEnglish() {
    RestoreEnglishTexts();
    DialogText.LoadTexts();
    SetMissionCodePage(TCodePage::Windows1252);
}

} // namespace ulv::test
