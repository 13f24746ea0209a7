#pragma once

// Puts the program's language back to English after a test ran in another one: the translated
// texts, the command vocabulary built from them and the mission code page.
//
//   const TEnglishOnExit english; // however the test ends, the next one starts in English

namespace ulv::test {

void RestoreEnglish();

class TEnglishOnExit {
  public:
    TEnglishOnExit() = default;
    ~TEnglishOnExit() { RestoreEnglish(); }
    TEnglishOnExit(const TEnglishOnExit&) = delete;
    TEnglishOnExit& operator=(const TEnglishOnExit&) = delete;
};

} // namespace ulv::test
