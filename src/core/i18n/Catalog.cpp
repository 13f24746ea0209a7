#include "i18n/Catalog.h"

#include "i18n/CodePage.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <cstdint>

namespace ulv {

namespace {

constexpr std::uint32_t MoMagic = 0x950412de;
constexpr std::uint64_t HeaderSize = 28;
constexpr std::uint64_t TableEntrySize = 8;
constexpr char ContextSeparator = '\x04';

enum class TCharsetKind { Utf8, Latin1, CodePage };

struct TCharset {
    TCharsetKind Kind = TCharsetKind::Utf8;
    TCodePage Page = TCodePage::Windows1252;
};

struct TRawEntry {
    QByteArrayView Id;
    QByteArrayView Str;
};

// The bytes of one string in the file, its NUL not included: [Begin, End).
struct TStringRange {
    std::uint64_t Begin = 0;
    std::uint64_t End = 0;
};

class TMoReader {
  public:
    explicit TMoReader(QByteArrayView data) : Data(data) {}

    // Reads the two string tables; false when anything lies outside the file.
    bool Read(QList<TRawEntry>& entries) {
        const auto size = static_cast<std::uint64_t>(Data.size());
        if (size < HeaderSize)
            return false;
        const std::uint32_t magicLittle = Word(0, false);
        if (magicLittle == MoMagic)
            BigEndian = false;
        else if (Word(0, true) == MoMagic)
            BigEndian = true;
        else
            return false;
        const std::uint32_t revision = Word(4);
        if ((revision >> 16) > 1)
            return false;
        const std::uint64_t count = Word(8);
        const std::uint64_t idTable = Word(12);
        const std::uint64_t strTable = Word(16);
        if (idTable + count * TableEntrySize > size || strTable + count * TableEntrySize > size)
            return false;
        entries.reserve(static_cast<qsizetype>(count));
        Ranges.reserve(static_cast<qsizetype>(2 * count));
        for (std::uint64_t i = 0; i < count; ++i) {
            TRawEntry entry;
            if (!String(idTable + i * TableEntrySize, entry.Id) ||
                !String(strTable + i * TableEntrySize, entry.Str))
                return false;
            entries.append(entry);
        }
        return StringsAreDisjoint();
    }

  private:
    QByteArrayView Data;
    bool BigEndian = false;
    QList<TStringRange> Ranges; // of the strings that are not empty

    // msgfmt writes every string on its own. Strings that share bytes (many entries giving
    // one long string, or ranges that overlap) would have the reader decode the same bytes
    // once per entry, so a small file could hold back the start for a long time; such a
    // file is no catalog. With every string apart, the reader handles each byte of the file
    // at most once. Empty strings hold no bytes and may share a terminator.
    bool StringsAreDisjoint() {
        std::sort(Ranges.begin(), Ranges.end(),
                  [](const TStringRange& a, const TStringRange& b) { return a.Begin < b.Begin; });
        for (qsizetype i = 1; i < Ranges.size(); ++i) {
            if (Ranges[i].Begin < Ranges[i - 1].End)
                return false;
        }
        return true;
    }

    // The caller guarantees offset + 4 <= size.
    std::uint32_t Word(std::uint64_t offset, bool bigEndian) const {
        const auto* p = reinterpret_cast<const unsigned char*>(Data.data()) + offset;
        if (bigEndian)
            return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                   std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
        return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 |
               std::uint32_t(p[0]);
    }
    std::uint32_t Word(std::uint64_t offset) const { return Word(offset, BigEndian); }

    // A table entry (length, offset) at `at`; the string and its NUL lie inside.
    bool String(std::uint64_t at, QByteArrayView& out) {
        const std::uint64_t length = Word(at);
        const std::uint64_t offset = Word(at + 4);
        const auto size = static_cast<std::uint64_t>(Data.size());
        if (offset + length >= size || Data[static_cast<qsizetype>(offset + length)] != '\0')
            return false;
        out = Data.sliced(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
        if (length > 0)
            Ranges.append({offset, offset + length});
        return true;
    }
};

// The part before the first NUL: the singular msgid, or the first plural form.
QByteArrayView FirstForm(QByteArrayView text) {
    const qsizetype nul = text.indexOf('\0');
    return nul < 0 ? text : text.first(nul);
}

// The charset named by the header's Content-Type line, or nothing when unknown.
std::optional<TCharset> HeaderCharset(QByteArrayView header) {
    const QByteArray lower = header.toByteArray().toLower();
    const qsizetype at = lower.indexOf("charset=");
    if (at < 0)
        return TCharset{};
    qsizetype end = at + 8;
    while (end < lower.size() && lower[end] != ';' && lower[end] != '\n' && lower[end] != '\r' &&
           lower[end] != ' ' && lower[end] != '\t')
        ++end;
    const QByteArray name = lower.mid(at + 8, end - at - 8);
    if (name == "utf-8" || name == "utf8" || name == "ascii" || name == "us-ascii")
        return TCharset{};
    if (name == "iso-8859-1" || name == "iso8859-1" || name == "latin1")
        return TCharset{TCharsetKind::Latin1, TCodePage::Windows1252};
    if (const auto page = CodePageFromName(name))
        return TCharset{TCharsetKind::CodePage, *page};
    return std::nullopt;
}

QString Decode(QByteArrayView bytes, const TCharset& charset) {
    switch (charset.Kind) {
    case TCharsetKind::Latin1:
        return QString::fromLatin1(bytes);
    case TCharsetKind::CodePage:
        return DecodeCodePage(bytes, charset.Page);
    case TCharsetKind::Utf8:
        break;
    }
    return QString::fromUtf8(bytes);
}

} // namespace

std::optional<TCatalog> TCatalog::FromBytes(QByteArrayView data) {
    QList<TRawEntry> entries;
    if (!TMoReader(data).Read(entries))
        return std::nullopt;

    TCharset charset;
    for (const TRawEntry& entry : entries) {
        if (entry.Id.isEmpty()) {
            const auto found = HeaderCharset(entry.Str);
            if (!found)
                return std::nullopt;
            charset = *found;
            break;
        }
    }

    TCatalog catalog;
    catalog.Translations.reserve(entries.size());
    for (const TRawEntry& entry : entries) {
        const QByteArrayView id = FirstForm(entry.Id);
        const QByteArrayView str = FirstForm(entry.Str);
        if (id.isEmpty() || str.isEmpty() || id.contains(ContextSeparator))
            continue;
        const QString key = Decode(id, charset);
        if (!catalog.Translations.contains(key))
            catalog.Translations.insert(key, Decode(str, charset));
    }
    return catalog;
}

std::optional<TCatalog> TCatalog::FromFile(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > MaxFileSize)
        return std::nullopt;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return FromBytes(data);
}

std::optional<QString> TCatalog::Lookup(const QString& msgid) const {
    const auto found = Translations.constFind(msgid);
    if (found == Translations.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace ulv
