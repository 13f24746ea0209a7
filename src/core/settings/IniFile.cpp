/*
 * Turns INI text into an ordered list of sections and entries, and back again. Reading runs from
 * file to bytes to text to parser; the bytes decide the encoding, which is remembered for a later
 * write. Writing runs the other way and builds the text from the stored sections and entries
 * alone, so comments and ignored lines of the source are not carried over. Entries hold the raw
 * text after the equals sign, and the read methods clean it up each time a value is asked for.
 */
#include "settings/IniFile.h"

#include "base/AsciiText.h"
#include "i18n/CodePage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

// Equal length plus a matching start makes a full match; without the length test "LanguageX" would
// pass for "Language".
bool SameName(const QString& a, const QString& b) {
    return a.size() == b.size() && AsciiStartsWithCI(a, b);
}

// The value as a reader gives it: blanks around it dropped, then one pair of enclosing quotes.
QString ReadForm(const QString& raw) {
    QString value = raw.trimmed();
    // The size test keeps a lone quote from counting as both ends of a pair. Trimming came first,
    // so blanks inside the quotes survive.
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        value = value.mid(1, value.size() - 2);
    return value;
}

bool HasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

TIniFile TIniFile::FromText(const QString& text) {
    TIniFile ini;
    QString section;
    const QStringList lines = text.split(u'\n');
    for (QString raw : lines) {
        // A line may end in several CRs (CR CR LF from some editors): all of them are the line
        // end, so that a value written back reads the same.
        while (raw.endsWith(u'\r'))
            raw.chop(1);
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.front() == u';' || line.front() == u'#')
            continue;
        if (line.front() == u'[') {
            // The bracket at index 0 is the opening one, so close is either above 0 or -1. A
            // header without "]" is dropped, and the keys after it still go to the section before
            // it.
            const qsizetype close = line.indexOf(u']');
            if (close > 0) {
                section = line.mid(1, close - 1).trimmed();
                // Registering the section here keeps one that has no keys, so HasSection finds it
                // and ToText writes it.
                ini.SectionForWriting(section);
            }
            continue;
        }
        // The split works on raw, not on the trimmed line, so blanks at the end of a value are
        // kept. Only the first equals sign separates: "a=b=c" gives key "a" and value "b=c".
        const qsizetype equals = raw.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = raw.left(equals).trimmed();
        if (key.isEmpty() || ini.FindEntry(section, key))
            continue;
        ini.SectionForWriting(section).Entries.push_back({key, raw.mid(equals + 1)});
    }
    return ini;
}

TIniFile TIniFile::FromBytes(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // Stateless makes a character cut off at the end of the bytes an error instead of the start of
    // more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() does its work when its result becomes a QString, so that must happen before
    // hasError() is asked.
    const QString text = utf8.decode(view);
    if (!utf8.hasError())
        return FromText(text);
    TIniFile ini = FromText(DecodeCodePage(bytes, TCodePage::Windows1252));
    ini.encoding_ = TEncoding::Windows1252;
    return ini;
}

std::optional<TIniFile> TIniFile::ReadFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got even after a failure, so only the error state tells a
    // broken read from a short or empty file.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return FromBytes(bytes);
}

QString TIniFile::ToText() const {
    QString text;
    bool first = true;
    for (const TSection& section : sections_) {
        if (!first)
            text += u'\n';
        first = false;
        text += u'[' + section.Name + u"]\n"_s;
        // Raw goes out untouched, so quotes and blanks that Value() would drop are still in the
        // file after a read and a write.
        for (const TEntry& entry : section.Entries)
            text += entry.Key + u'=' + entry.Raw + u'\n';
    }
    return text;
}

QByteArray TIniFile::ToBytes() const {
    const QString text = ToText();
    if (encoding_ == TEncoding::Windows1252) {
        bool allMapped = false;
        QByteArray bytes = EncodeCodePage(text, TCodePage::Windows1252, &allMapped);
        // If one character does not fit, the encoded bytes are dropped whole and the text goes out
        // as UTF-8. encoding_ stays as it is, so the next call tries the code page again.
        if (allMapped)
            return bytes;
    }
    return text.toUtf8();
}

bool TIniFile::WriteFile(const QString& path, QString* error) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The bytes of a small file only reach the device buffer in write(); the flush is where a
    // full disk shows. It is checked before the commit, because a commit takes a failed flush of
    // its own for success and would put the cut file in place of the old one.
    const QByteArray bytes = ToBytes();
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        // The reason is taken before cancelWriting(), which sets an error text of its own.
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

bool TIniFile::HasSection(const QString& section) const {
    return FindSection(section) != nullptr;
}

bool TIniFile::HasKey(const QString& section, const QString& key) const {
    return FindEntry(section, key) != nullptr;
}

std::optional<QString> TIniFile::Value(const QString& section, const QString& key) const {
    const TEntry* entry = FindEntry(section, key);
    if (!entry)
        return std::nullopt;
    return ReadForm(entry->Raw);
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    return Value(section, key).value_or(def);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const std::optional<QString> value = Value(section, key);
    if (!value || value->isEmpty())
        return def;
    bool ok = false;
    const int number = value->toInt(&ok, 10);
    // toInt() takes the whole text or fails: "12px" gives def, not 12. With base 10, "010" is 10
    // and "0x10" gives def.
    return ok ? number : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    const std::optional<QString> value = Value(section, key);
    // front() below needs at least one character, so the empty value has to leave here.
    if (!value || value->isEmpty())
        return def;
    return value->front() == u'1';
}

QStringList TIniFile::Sections() const {
    QStringList names;
    for (const TSection& section : sections_)
        names.append(section.Name);
    return names;
}

QStringList TIniFile::Keys(const QString& section) const {
    QStringList names;
    if (const TSection* found = FindSection(section)) {
        for (const TEntry& entry : found->Entries)
            names.append(entry.Key);
    }
    return names;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // A line break inside the value would end its line early, and the rest would be parsed as a
    // line of its own, perhaps as another key.
    const QString stored = HasLineBreak(value) ? QString() : value;
    TSection& target = SectionForWriting(section);
    for (TEntry& entry : target.Entries) {
        if (SameName(entry.Key, key)) {
            // Only the value changes; the entry keeps its place and the spelling of its first key
            // name.
            entry.Raw = stored;
            return;
        }
    }
    target.Entries.push_back({key, stored});
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? u"1"_s : u"0"_s);
}

const TIniFile::TSection* TIniFile::FindSection(const QString& name) const {
    for (const TSection& section : sections_) {
        if (SameName(section.Name, name))
            return &section;
    }
    return nullptr;
}

TIniFile::TSection& TIniFile::SectionForWriting(const QString& name) {
    for (TSection& section : sections_) {
        if (SameName(section.Name, name))
            return section;
    }
    // Adding a section may move the others in memory, so references and pointers from earlier
    // calls of this method, FindSection or FindEntry must not be used afterwards.
    sections_.push_back({name, {}});
    return sections_.back();
}

const TIniFile::TEntry* TIniFile::FindEntry(const QString& section, const QString& key) const {
    const TSection* found = FindSection(section);
    if (!found)
        return nullptr;
    for (const TEntry& entry : found->Entries) {
        if (SameName(entry.Key, key))
            return &entry;
    }
    return nullptr;
}

} // namespace ulv
