#pragma once

// The pictures of the hint panel, drawn in code: one for each of the 24 hints, each about what
// its hint says (the joke entries are small cartoons of village and army life). They are written
// beside the program at build time as the files the hint panel reads ("Jokes/<number>.xpm").
//
//   QImage picture = HintPicture(7);   // the storehouse's red triangle

#include <QImage>

namespace ulv {

// The size of every hint picture.
inline constexpr int HintPictureWidth = 320;
inline constexpr int HintPictureHeight = 240;
// One picture for each hint of the hint table.
inline constexpr int HintPictureCount = 24;

// The picture of hint number 1 to HintPictureCount; a null image for any other number. The same
// number always gives the same pixels.
QImage HintPicture(int number);

} // namespace ulv
