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

} // namespace ulv
