#include "PoFiles.h"

#include "i18n/Strings.h"

#include <QHash>

namespace ulv::test {

QByteArray PoQuoted(const QString& text) {
    QByteArray out;
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray PotText() {
    QStringList order;
    QHash<QString, QStringList> keys;
    for (int i = 0; i < RsCount; ++i) {
        const QString english = RsEnglish(TRs(i));
        if (!keys.contains(english))
            order.append(english);
        keys[english].append(RsKey(TRs(i)));
    }

    QByteArray out = "# Template of the Ulvardan mission editor's translation catalogs.\n"
                     "# Written by tools/writepot from the registry of translatable texts\n"
                     "# (src/core/i18n/strings/*.inc); do not edit by hand.\n"
                     "msgid \"\"\n"
                     "msgstr \"\"\n"
                     "\"Project-Id-Version: ulvedit\\n\"\n"
                     "\"MIME-Version: 1.0\\n\"\n"
                     "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                     "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const QString& english : order) {
        out += '\n';
        for (const QString& key : keys.value(english))
            out += "#. " + key.toUtf8() + '\n';
        out += "msgid \"" + PoQuoted(english) + "\"\nmsgstr \"\"\n";
    }
    return out;
}

namespace {

// The text between the double quotes of a quoted .po string, unescaped; nothing when `line` is
// not exactly one quoted string.
std::optional<QByteArray> Unquoted(QByteArray line) {
    line = line.trimmed();
    if (line.size() < 2 || !line.startsWith('"') || !line.endsWith('"'))
        return std::nullopt;
    QByteArray out;
    for (qsizetype i = 1; i < line.size() - 1; ++i) {
        char c = line[i];
        if (c == '"')
            return std::nullopt;
        if (c == '\\') {
            if (++i >= line.size() - 1)
                return std::nullopt;
            switch (line[i]) {
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case 't':
                c = '\t';
                break;
            case '\\':
            case '"':
                c = line[i];
                break;
            default:
                return std::nullopt;
            }
        }
        out += c;
    }
    return out;
}

} // namespace

std::optional<QList<TPoEntry>> ParsePo(const QByteArray& text) {
    enum class TField { None, Context, Id, Plural, Str };
    QList<TPoEntry> entries;
    TPoEntry entry;
    QByteArray id, str;
    bool hasId = false, hasStr = false;
    TField field = TField::None;

    const auto finish = [&]() -> bool {
        if (!hasId && !hasStr && field == TField::None)
            return true;
        if (!hasId || !hasStr)
            return false;
        entry.Id = QString::fromUtf8(id);
        entry.Str = QString::fromUtf8(str);
        entries.append(entry);
        entry = TPoEntry();
        id.clear();
        str.clear();
        hasId = hasStr = false;
        field = TField::None;
        return true;
    };

    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty()) {
            if (!finish())
                return std::nullopt;
            continue;
        }
        if (line.startsWith('#')) {
            if (hasId || hasStr) // a comment begins the next entry
                if (!finish())
                    return std::nullopt;
            if (line.startsWith("#,")) {
                for (const QByteArray& flag : line.mid(2).split(','))
                    entry.Flags.append(QString::fromUtf8(flag.trimmed()));
            } else if (line.startsWith("#.")) {
                entry.Extracted.append(QString::fromUtf8(line.mid(2).trimmed()));
            }
            continue;
        }
        if (line.startsWith('"')) {
            const auto part = Unquoted(line);
            if (!part)
                return std::nullopt;
            switch (field) {
            case TField::Id:
                id += *part;
                break;
            case TField::Str:
                str += *part;
                break;
            case TField::Context:
            case TField::Plural:
                break;
            case TField::None:
                return std::nullopt;
            }
            continue;
        }
        const qsizetype blank = line.indexOf(' ');
        if (blank < 0)
            return std::nullopt;
        const QByteArray keyword = line.left(blank);
        const auto value = Unquoted(line.mid(blank + 1));
        if (!value)
            return std::nullopt;
        if (keyword == "msgctxt") {
            if (hasId || hasStr)
                if (!finish())
                    return std::nullopt;
            entry.HasContext = true;
            field = TField::Context;
        } else if (keyword == "msgid") {
            if (hasId || hasStr)
                if (!finish())
                    return std::nullopt;
            id = *value;
            hasId = true;
            field = TField::Id;
        } else if (keyword == "msgid_plural" && hasId && !hasStr) {
            entry.HasPlural = true;
            field = TField::Plural;
        } else if ((keyword == "msgstr" || keyword.startsWith("msgstr[")) && hasId) {
            if (!hasStr) // the first plural form stands for the entry
                str = *value;
            hasStr = true;
            field = keyword == "msgstr" || keyword == "msgstr[0]" ? TField::Str : TField::Plural;
        } else {
            return std::nullopt;
        }
    }
    if (!finish())
        return std::nullopt;
    return entries;
}

} // namespace ulv::test
