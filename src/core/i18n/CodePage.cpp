/*
 * Converts text between UTF-16 and three single-byte Windows code pages, and selects a page by
 * charset name or language code. Each page has one table for its upper 128 bytes: decoding indexes
 * it directly, while encoding searches a sorted copy with the pairs turned round, so both
 * directions follow from the same data. The conversions take the page as an argument and do not
 * read the mission page, which is a separate setting that callers fetch and pass on themselves.
 */
#include "i18n/CodePage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ulv {

namespace {

// The code page of mission texts, set at start-up.
TCodePage missionCodePage = TCodePage::Windows1252;

using THighHalf = std::array<char16_t, 128>;

// Characters of the bytes 0x80 to 0xFF; bytes below 0x80 are ASCII in every page.
constexpr THighHalf Windows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // 0xA8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // 0xB8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, // 0xC0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, // 0xC8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, // 0xD0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, // 0xD8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, // 0xE0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, // 0xE8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, // 0xF0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF, // 0xF8
};

// Position 0 stands for byte 0x80, as in the table above. Both directions take the byte from the
// position, so moving an entry changes decoding and encoding together.
constexpr THighHalf Windows1250 = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // 0xF8
};

// The same character can have another byte in another page: 0x20AC stands at byte 0x88 here but at
// 0x80 in the other two tables. Text must therefore be decoded with the page it was encoded with.
constexpr THighHalf Windows1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // 0xF8
};

// Windows1252 leaves the switch and shares the final return, so an unexpected value also gets that
// table. Without a default label, a compiler can warn when a new page is not handled.
const THighHalf& HighHalf(TCodePage page) {
    switch (page) {
    case TCodePage::Windows1250:
        return Windows1250;
    case TCodePage::Windows1251:
        return Windows1251;
    case TCodePage::Windows1252:
        break;
    }
    return Windows1252;
}

// Character -> byte for the high half, sorted by character for a binary search.
using TReverse = std::array<std::pair<char16_t, unsigned char>, 128>;

// Turns position into byte: in Windows1252 the entry 0x20AC at position 0 becomes the pair 0x20AC
// and 0x80.
TReverse MakeReverse(const THighHalf& half) {
    TReverse reverse{};
    for (std::size_t i = 0; i < half.size(); ++i)
        reverse[i] = {half[i], static_cast<unsigned char>(0x80 + i)};
    // Pairs compare by their first member, the character. The binary search in
    // AppendEncodedCodePage relies on this order.
    std::sort(reverse.begin(), reverse.end());
    return reverse;
}

// The first call builds all three tables, whichever page it asks for; later calls only pick one.
// Their initialization is thread-safe, and the returned reference stays valid while the program
// runs.
const TReverse& Reverse(TCodePage page) {
    static const TReverse r1252 = MakeReverse(Windows1252);
    static const TReverse r1250 = MakeReverse(Windows1250);
    static const TReverse r1251 = MakeReverse(Windows1251);
    switch (page) {
    case TCodePage::Windows1250:
        return r1250;
    case TCodePage::Windows1251:
        return r1251;
    case TCodePage::Windows1252:
        break;
    }
    return r1252;
}

} // namespace

QString DecodeCodePage(QByteArrayView bytes, TCodePage page) {
    const THighHalf& half = HighHalf(page);
    // One byte gives exactly one UTF-16 unit, so the length is known at once and the loop writes
    // every unit that is left uninitialized here.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed, and byte 0xE9 would then be negative: it would pass the test
        // for ASCII and be widened to a wrong character.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(byte < 0x80 ? char16_t(byte) : half[byte - 0x80]);
    }
    return text;
}

// Adds to the end of bytes and keeps what is already there. allMapped may be null; otherwise it is
// overwritten with the result of this call alone, so a caller that appends several pieces has to
// combine the results itself.
void AppendEncodedCodePage(QByteArray& bytes, QStringView text, TCodePage page, bool* allMapped) {
    const TReverse& reverse = Reverse(page);
    // One byte per character: at most one per UTF-16 unit (a surrogate pair gives one).
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    // Taken after the resize, which may move the buffer.
    char* out = bytes.data() + start;
    const QChar* in = text.data();
    const qsizetype size = text.size();
    bool mapped = true;
    for (qsizetype i = 0; i < size; ++i) {
        // Scripts are nearly all ASCII: blocks of it are narrowed without a look-up (in a form
        // the compiler turns into vector instructions).
        constexpr qsizetype Block = 16;
        while (i + Block <= size) {
            // The units are joined with OR, which reaches 0x80 or more exactly when at least one
            // of them does: 0x41 and 0x20AC give 0x20ED. One comparison thus tests all 16.
            char16_t any = 0;
            for (qsizetype k = 0; k < Block; ++k)
                any |= in[i + k].unicode();
            // Nothing of this block has been written yet. The code below converts the single unit
            // at i, and the next round tries a block again from i + 1.
            if (any >= 0x80)
                break;
            for (qsizetype k = 0; k < Block; ++k)
                out[k] = static_cast<char>(in[i + k].unicode());
            out += Block;
            i += Block;
        }
        // Blocks can use up the text: with 32 ASCII units, i is 32 here and reading in[i] would go
        // past the end.
        if (i == size)
            break;
        const char16_t unit = in[i].unicode();
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
            continue;
        }
        // Gives the first entry whose character is not below the unit. That may be a larger
        // character, or the end of the table, so both are tested before the byte is used.
        const auto found = std::lower_bound(reverse.begin(), reverse.end(), unit,
                                            [](const std::pair<char16_t, unsigned char>& entry,
                                               char16_t c) { return entry.first < c; });
        if (found != reverse.end() && found->first == unit) {
            *out++ = static_cast<char>(found->second);
            continue;
        }
        // Stays false for the rest of the call, while the conversion goes on. An unpaired
        // surrogate also gets one replacement byte.
        mapped = false;
        *out++ = UnmappedCharacterByte;
        // A surrogate pair is one character: one replacement byte for both halves.
        if (QChar::isHighSurrogate(unit) && i + 1 < size &&
            QChar::isLowSurrogate(in[i + 1].unicode()))
            ++i;
    }
    // Each surrogate pair used two units but gave one byte, so the end may hold unused space. The
    // letter a followed by a pair reserves 3 bytes and keeps 2. The count runs from the start of
    // the buffer and so includes the earlier content.
    bytes.truncate(out - bytes.constData());
    if (allMapped)
        *allMapped = mapped;
}

QByteArray EncodeCodePage(const QString& text, TCodePage page, bool* allMapped) {
    QByteArray bytes;
    AppendEncodedCodePage(bytes, text, page, allMapped);
    return bytes;
}

// Compares names without regard to ASCII case, hyphens or underscores: windows-1252 and
// Windows_1252 both become WINDOWS1252. The catalog reader rejects a catalog when this returns
// nothing for a charset it does not handle itself.
std::optional<TCodePage> CodePageFromName(QByteArrayView name) {
    QByteArray folded;
    for (const char c : name) {
        if (c == '-' || c == '_')
            continue;
        // Only the letters a to z are changed, so the result does not depend on the locale.
        folded.append(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    // Removes white space at both ends only; a space inside the name remains and prevents a match.
    folded = folded.trimmed();
    if (folded == "CP1252" || folded == "WINDOWS1252")
        return TCodePage::Windows1252;
    if (folded == "CP1250" || folded == "WINDOWS1250")
        return TCodePage::Windows1250;
    if (folded == "CP1251" || folded == "WINDOWS1251")
        return TCodePage::Windows1251;
    return std::nullopt;
}

// The comparison is exact and case-sensitive: pl gives Windows1250, but PL or pl_PL falls to
// Windows1252 like any unlisted code.
TCodePage CodePageForLanguage(const QString& code) {
    if (code == u"bs" || code == u"pl")
        return TCodePage::Windows1250;
    if (code == u"ru")
        return TCodePage::Windows1251;
    return TCodePage::Windows1252;
}

TCodePage MissionCodePage() {
    return missionCodePage;
}

// Affects later calls of MissionCodePage only; text already converted stays as it is. The variable
// has no lock, so it must not be set while another thread may read it.
void SetMissionCodePage(TCodePage page) {
    missionCodePage = page;
}

} // namespace ulv
