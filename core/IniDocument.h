#pragma once

#include "core/TextCodec.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace orvella {

// The bytes of an INI file, read and edited by the classic private-profile rules, without touching any
// disk: names match in any letter case; blanks around names and values are trimmed; one pair of
// matching surrounding quotes is removed; values are cut at 2047 characters; the first of duplicate
// sections or keys counts. The bytes are UTF-8 when they carry a byte-order mark or are valid UTF-8
// throughout, and Windows-1252 otherwise.
class IniDocument
{
public:
    static constexpr int kMaxValueLength = 2047;

    // Where a lookup ended.
    enum class Status
    {
        Found,
        NoEntry,   // the file was read; the section or the key is not in it
        NoFile,    // nothing at the path, or no folder
        Unreadable // something at the path that is not a readable regular file within the size limit
    };

    struct Lookup
    {
        Status status = Status::NoFile;
        QString value; // empty unless found

        bool found() const { return status == Status::Found; }
    };

    // One change of an edit: the key's new value, or nullopt to remove the key.
    struct Change
    {
        QString key;
        std::optional<QString> value;
    };

    // A document that was read: `bytes` as they are on the disk.
    explicit IniDocument(QByteArray bytes);
    // A document where nothing could be read; every lookup ends in `status` (NoFile or Unreadable).
    static IniDocument absent(Status status);

    Status fileStatus() const { return m_status; }
    bool isRead() const { return m_status != Status::NoFile && m_status != Status::Unreadable; }
    const QByteArray& bytes() const { return m_bytes; }

    Lookup lookup(const QString& section, const QString& key) const;
    // Several keys of one section, in the order asked.
    QList<Lookup> lookup(const QString& section, const QStringList& keys) const;
    // The entry's value, or `defaultValue` unchanged when the section or the key is missing or nothing
    // was read.
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;

    // The bytes after applying the changes in order to one section. A value replaces the key's first
    // value in place, or goes in as a new line after the section's last entry, or in a new section at
    // the end of the file; a removal takes out the key's lines in the section (a second line of the same
    // key would otherwise come to light), line break and all. Every other byte stays, line endings
    // included, and the whole edit keeps the document's encoding.
    QByteArray withChanges(const QString& section, const QList<Change>& changes) const;

    // True when the document already holds what the changes would make of one section: every key set
    // has the value's bytes as its first value there, and no key removed is there. withChanges then gives
    // the bytes as they are, and saying so needs no copy of them.
    bool holds(const QString& section, const QList<Change>& changes) const;

private:
    struct SectionIndex;
    struct SectionSpan;

    IniDocument(QByteArray bytes, Status status);

    // Where the section that a lookup of `section` reads lies; nullopt when the document has none.
    std::optional<SectionSpan> findSection(const QString& section) const;

    QByteArray m_bytes;
    Status m_status;
    TextEncoding m_encoding;
    // Where every section begins: built in one pass at the first lookup, and shared by the copies of
    // the document, whose bytes are the same.
    std::shared_ptr<SectionIndex> m_sections;
};

} // namespace orvella
