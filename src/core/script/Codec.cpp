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

bool IsAsciiOf(QByteArrayView bytes, QStringView text) {
    const qsizetype size = bytes.size();
    if (text.size() != size)
        return false;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const char16_t* units = text.utf16();
    qsizetype i = 0;
    // In blocks, in a form the compiler turns into vector instructions.
    constexpr qsizetype Block = 32;
    for (; i + Block <= size; i += Block) {
        unsigned char high = 0;
        char16_t differ = 0;
        for (qsizetype k = 0; k < Block; ++k) {
            high |= in[i + k];
            differ |= char16_t(in[i + k] ^ units[i + k]);
        }
        if ((high & 0x80) != 0 || differ != 0)
            return false;
    }
    for (; i < size; ++i) {
        if (in[i] >= 0x80 || in[i] != units[i])
            return false;
    }
    return true;
}

bool IsAsciiOf(const char16_t* units, const char16_t* text, qsizetype count) {
    qsizetype i = 0;
    // In blocks, as above. Characters that agree differ nowhere, so the text's own bits tell
    // whether both are ASCII.
    constexpr qsizetype Block = 32;
    for (; i + Block <= count; i += Block) {
        char16_t high = 0;
        char16_t differ = 0;
        for (qsizetype k = 0; k < Block; ++k) {
            high |= text[i + k];
            differ |= char16_t(units[i + k] ^ text[i + k]);
        }
        if (high >= 0x80 || differ != 0)
            return false;
    }
    for (; i < count; ++i) {
        if (text[i] >= 0x80 || units[i] != text[i])
            return false;
    }
    return true;
}

} // namespace ulv
