#pragma once

#include <QString>

namespace orvella {

// An INI file read and written by the classic private-profile rules. It keeps no copy of the file:
// every read and write goes to the disk at that moment. Constructing one touches nothing.
//
// Reading: names match in any letter case; blanks around names and values are trimmed; one pair of
// matching surrounding quotes is removed; values are cut at 2047 characters; the first of duplicate
// sections or keys counts. The bytes are UTF-8 when they carry a byte-order mark or are valid UTF-8
// throughout, and Windows-1252 otherwise.
//
// Writing one entry changes only that entry (or adds the key or the section) and keeps every other
// byte, line endings included. The new file replaces the old one atomically.
class IniFile
{
public:
    static constexpr int kMaxValueLength = 2047;

    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    // The entry's value, or `defaultValue` unchanged when the file, the section or the key is missing
    // or the file cannot be read.
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;

    // Throws Error("Unable to write to <path>") when the file cannot be written; the file on disk is
    // then as it was.
    void writeString(const QString& section, const QString& key, const QString& value);

private:
    QString m_path;
};

} // namespace orvella
