#include "script/Codec.h"

namespace ulv {

QByteArray Scramble(QByteArray bytes) {
    for (char& c : bytes)
        c = static_cast<char>(static_cast<quint8>(c) ^ MissionFileMask);
    return bytes;
}

QString DecodeMissionText(QByteArrayView bytes) {
    return DecodeCodePage(bytes, MissionCodePage());
}

QByteArray EncodeMissionText(const QString& text) {
    return EncodeCodePage(text, MissionCodePage());
}

void AppendMissionText(QByteArray& bytes, QStringView text) {
    AppendEncodedCodePage(bytes, text, MissionCodePage());
}

namespace {
// Whether count units (bytes or UTF-16 units), all plain ASCII, are the characters of text.
// Units that agree with the text differ nowhere, so their own bits tell whether both are ASCII.
template <class Unit> bool AsciiUnitsOf(const Unit* units, const char16_t* text, qsizetype count) {
    qsizetype i = 0;
    // In blocks, in a form the compiler turns into vector instructions.
    constexpr qsizetype Block = 32;
    for (; i + Block <= count; i += Block) {
        Unit high = 0;
        char16_t differ = 0;
        for (qsizetype k = 0; k < Block; ++k) {
            high |= units[i + k];
            differ |= char16_t(units[i + k] ^ text[i + k]);
        }
        if (high >= 0x80 || differ != 0)
            return false;
    }
    for (; i < count; ++i) {
        if (units[i] >= 0x80 || units[i] != text[i])
            return false;
    }
    return true;
}
} // namespace

bool IsAsciiOf(QByteArrayView bytes, QStringView text) {
    return text.size() == bytes.size() &&
           AsciiUnitsOf(reinterpret_cast<const unsigned char*>(bytes.data()), text.utf16(),
                        bytes.size());
}

bool IsAsciiOf(const char16_t* units, const char16_t* text, qsizetype count) {
    return AsciiUnitsOf(units, text, count);
}

} // namespace ulv
