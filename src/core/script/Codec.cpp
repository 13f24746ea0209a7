#include "script/Codec.h"

namespace ulv {

namespace {
TCodePage missionCodePage = TCodePage::Windows1252;
} // namespace

QByteArray Scramble(QByteArray bytes) {
    for (char& c : bytes)
        c = static_cast<char>(static_cast<quint8>(c) ^ MissionFileMask);
    return bytes;
}

TCodePage MissionCodePage() {
    return missionCodePage;
}

void SetMissionCodePage(TCodePage page) {
    missionCodePage = page;
}

QString DecodeMissionText(QByteArrayView bytes) {
    return DecodeCodePage(bytes, missionCodePage);
}

QByteArray EncodeMissionText(const QString& text) {
    return EncodeCodePage(text, missionCodePage);
}

void AppendMissionText(QByteArray& bytes, QStringView text) {
    AppendEncodedCodePage(bytes, text, missionCodePage);
}

} // namespace ulv
