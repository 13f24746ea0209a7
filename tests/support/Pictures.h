#pragma once

// Test functions whose only job is to write pictures for people to look at run in a ctest entry
// of their own, labelled "pictures" (tests/CMakeLists.txt, ulv_add_pictures), so that
// `ctest -LE pictures` leaves them out. That entry sets ULV_PICTURES; without it such a function
// skips itself. Header only.
//
//   void TestPalette::screenshots() {
//       ULV_PICTURES_ONLY();
//       ...

#include <QTest>
#include <QtGlobal>

#define ULV_PICTURES_ONLY()                                                                        \
    do {                                                                                           \
        if (!qEnvironmentVariableIsSet("ULV_PICTURES"))                                            \
            QSKIP("written by the \"pictures\" run (ctest -L pictures)");                          \
    } while (false)
