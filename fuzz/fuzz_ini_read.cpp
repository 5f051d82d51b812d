// The data file reader on any file. The input's first line is the section, its second the key, and the
// rest is the file's bytes.

#include "FuzzSupport.h"
#include "ReferenceIni.h"
#include "core/IniFile.h"
#include "core/TextCodec.h"

#include <QStringDecoder>

#include <cstddef>
#include <cstdint>

using namespace orvella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::SplitInput input = fuzz::splitInput(QByteArrayView(data, static_cast<qsizetype>(size)), 2);
    const QString& section = input.lines[0];
    const QString& key = input.lines[1];

    // The encoding rule checked against Qt's own UTF-8 decoder.
    QStringDecoder qtUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = qtUtf8.decode(input.rest);
    const bool utf8 = input.rest.startsWith("\xEF\xBB\xBF") || !qtUtf8.hasError();
    fuzz::check((detectEncoding(input.rest) == TextEncoding::Utf8) == utf8,
                "the encoding differs from what Qt's decoder says");

    const QString path = fuzz::scratchFile(QStringLiteral("Data.prd"));
    fuzz::writeFile(path, input.rest);

    // No value ever holds a line break, so this default cannot be mistaken for a value read.
    const QString missing = QStringLiteral("\n<missing>\n");
    const QString value = IniFile(path).readString(section, key, missing);

    const std::optional<QString> expected = fuzz::referenceRead(input.rest, section, key);
    const IniFile::Lookup found = IniFile(path).lookup(section, key);
    fuzz::check(found.status == (expected ? IniFile::Status::Found : IniFile::Status::NoEntry) &&
                    found.value == expected.value_or(QString()),
                "the lookup does not say what readString found");
    fuzz::check(value == expected.value_or(missing), "IniFile and the reference reader disagree",
                QStringLiteral("[%1] %2: IniFile '%3', reference '%4'")
                    .arg(section, key, value, expected.value_or(QStringLiteral("<missing>"))));
    if (expected)
        fuzz::check(fuzz::characterCount(value) <= IniFile::kMaxValueLength, "value longer than the limit");
    return 0;
}
