/*
 * Builds the bytes of a .mo catalog in memory and writes byte arrays to disk. BuildMo sorts the
 * entries, lays all ids and then all translations into one string block while noting where each
 * starts, and puts header, tables and strings together. The numbers go through PutWord, the one
 * place that deals with byte order.
 */
#include "MoWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>

namespace ulv::test {

namespace {

void PutWord(QByteArray& out, std::uint32_t value, TMoByteOrder order) {
    const char bytes[4] = {static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff),
                           static_cast<char>((value >> 16) & 0xff),
                           static_cast<char>((value >> 24) & 0xff)};
    if (order == TMoByteOrder::Little)
        out.append(bytes, 4);
    else
        for (int i = 3; i >= 0; --i)
            out.append(bytes[i]);
}

} // namespace

TMoEntry MoHeader(const QByteArray& charset) {
    return {QByteArray(), "Project-Id-Version: ulvedit tests\n"
                          "MIME-Version: 1.0\n"
                          "Content-Type: text/plain; charset=" +
                              charset +
                              "\n"
                              "Content-Transfer-Encoding: 8bit\n"};
}

QByteArray BuildMo(QList<TMoEntry> entries, TMoByteOrder order) {
    // Readers find a msgid by binary search, so the ids must ascend; equal ids keep the order the
    // caller gave. The header's empty id sorts first.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TMoEntry& a, const TMoEntry& b) { return a.Id < b.Id; });
    const auto count = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t idTable = 28;
    // The header is seven words, 28 bytes, and a table row is two words, length and offset. Two
    // entries give the id table at 28, the translation table at 44 and the strings from 60.
    const std::uint32_t strTable = idTable + 8 * count;
    std::uint32_t offset = strTable + 8 * count;

    QByteArray tables;
    QByteArray strings;
    QList<std::uint32_t> idOffsets, strOffsets;
    for (const TMoEntry& entry : entries) {
        idOffsets.append(offset + static_cast<std::uint32_t>(strings.size()));
        strings.append(entry.Id).append('\0');
    }
    for (const TMoEntry& entry : entries) {
        strOffsets.append(offset + static_cast<std::uint32_t>(strings.size()));
        strings.append(entry.Str).append('\0');
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // The length leaves out the closing NUL, though the offsets count it.
        PutWord(tables, static_cast<std::uint32_t>(entries[i].Id.size()), order);
        PutWord(tables, idOffsets[i], order);
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        PutWord(tables, static_cast<std::uint32_t>(entries[i].Str.size()), order);
        PutWord(tables, strOffsets[i], order);
    }

    QByteArray out;
    PutWord(out, 0x950412de, order);
    PutWord(out, 0, order);        // revision
    PutWord(out, count, order);    // number of strings
    PutWord(out, idTable, order);  // table of original strings
    PutWord(out, strTable, order); // table of translations
    PutWord(out, 0, order);        // hash table size
    // With a table size of 0 this just points at where the strings start.
    PutWord(out, offset, order);   // hash table offset
    out.append(tables).append(strings);
    return out;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // A short write counts as failure too.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

} // namespace ulv::test
