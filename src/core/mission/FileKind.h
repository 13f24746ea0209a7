#pragma once

// How a mission is stored: an encoded file (".dat", every byte scrambled), a plain text file
// (".txt"), or script text held in memory (the Script page's text; never a file).

namespace ulv {

enum class TMissionFileKind { Encoded, Plain, Text };

} // namespace ulv
