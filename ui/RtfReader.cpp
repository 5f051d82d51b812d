#include "ui/RtfReader.h"

#include "core/TextCodec.h"

#include <QColor>
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace orvella {

namespace {

// Groups nested deeper than this are still read, but share the formatting state of the deepest pushed
// group: the state stack cannot grow with the input.
constexpr qint64 kMaxPushedDepth = 1000;
// Control words and parameters beyond these lengths mean nothing to any writer; they are read past and
// ignored.
constexpr qsizetype kMaxWordLetters = 32;
constexpr int kMaxParameterDigits = 10;
// \fsN is in half-points relative to an 8-point default, i.e. N/16 of the pane's size.
constexpr double kDefaultHalfPoints = 16.0;
constexpr double kFallbackPointSize = 8.0;
// 1638 points is the largest size word processors offer; beyond it a single glyph would dwarf any pane.
constexpr double kMinPointSize = 1.0;
constexpr double kMaxPointSize = 1638.0;
constexpr qint64 kMaxHalfPoints = 1'000'000;

constexpr char16_t kReplacementCharacter = 0xFFFD;
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

enum class Action : unsigned char
{
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Hidden,
    Plain,
    FontSize,
    Colour,
    UnicodeSkipCount,
    Unicode,
    Paragraph,
    Symbol,
    Red,
    Green,
    Blue,
    ColourTable,
    Binary,
};

struct Keyword
{
    std::string_view name;
    Action action;
    char16_t symbol = 0;
};

constexpr auto kKeywords = std::to_array<Keyword>({
    {"b", Action::Bold},
    {"bin", Action::Binary},
    {"blue", Action::Blue},
    {"bullet", Action::Symbol, 0x2022},
    {"cell", Action::Symbol, u'\t'},
    {"cf", Action::Colour},
    {"colortbl", Action::ColourTable},
    {"emdash", Action::Symbol, 0x2014},
    {"emspace", Action::Symbol, 0x2003},
    {"endash", Action::Symbol, 0x2013},
    {"enspace", Action::Symbol, 0x2002},
    {"fs", Action::FontSize},
    {"green", Action::Green},
    {"i", Action::Italic},
    {"ldblquote", Action::Symbol, 0x201C},
    {"line", Action::Symbol, kLineSeparator},
    {"lquote", Action::Symbol, 0x2018},
    {"ltrmark", Action::Symbol, 0x200E},
    {"nestcell", Action::Symbol, u'\t'},
    {"nestrow", Action::Paragraph},
    {"page", Action::Paragraph},
    {"par", Action::Paragraph},
    {"plain", Action::Plain},
    {"qmspace", Action::Symbol, 0x2005},
    {"rdblquote", Action::Symbol, 0x201D},
    {"red", Action::Red},
    {"row", Action::Paragraph},
    {"rquote", Action::Symbol, 0x2019},
    {"rtlmark", Action::Symbol, 0x200F},
    {"sect", Action::Paragraph},
    {"tab", Action::Symbol, u'\t'},
    {"u", Action::Unicode},
    {"uc", Action::UnicodeSkipCount},
    {"ul", Action::Underline},
    {"uld", Action::Underline},
    {"uldash", Action::Underline},
    {"uldashd", Action::Underline},
    {"uldashdd", Action::Underline},
    {"uldb", Action::Underline},
    {"ulhwave", Action::Underline},
    {"ulldash", Action::Underline},
    {"ulnone", Action::UnderlineNone},
    {"ulth", Action::Underline},
    {"ulthd", Action::Underline},
    {"ulthdash", Action::Underline},
    {"ulthdashd", Action::Underline},
    {"ulthdashdd", Action::Underline},
    {"ulthldash", Action::Underline},
    {"ululdbwave", Action::Underline},
    {"ulw", Action::Underline},
    {"ulwave", Action::Underline},
    {"v", Action::Hidden},
    {"zwj", Action::Symbol, 0x200D},
    {"zwnj", Action::Symbol, 0x200C},
});
static_assert(std::ranges::is_sorted(kKeywords, {}, &Keyword::name));

// Destinations whose whole group is skipped even without \*: tables, document properties, pictures,
// objects, headers and footers, notes, field instructions and the like. Words inside them (authors,
// file names, hyperlink targets) are never shown and never acted on.
// clang-format off
constexpr std::string_view kSkippedDestinations[] = {
    "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atndate", "atnid", "atnparent", "atnref",
    "atntime", "atrfend", "atrfstart", "author", "bkmkend", "bkmkstart", "buptim", "category",
    "colorschememapping", "comment", "company", "creatim", "datafield", "datastore", "defchp", "defpap", "do",
    "doccomm", "docvar", "falt", "fchars", "ffdeftext", "ffentrymcr", "ffexitmcr", "ffformat", "ffhelptext",
    "ffl", "ffname", "ffstattext", "filetbl", "fldinst", "fontemb", "fontfile", "fonttbl", "footer",
    "footerf", "footerl", "footerr", "footnote", "formfield", "ftncn", "ftnsep", "ftnsepc", "generator",
    "header", "headerf", "headerl", "headerr", "hlinkbase", "info", "keywords", "latentstyles", "lchars",
    "levelnumbers", "leveltext", "lfolevel", "linkval", "listlevel", "listname", "listoverride",
    "listoverridetable", "listpicture", "liststylename", "listtable", "manager", "mmathPr", "nesttableprops",
    "nextfile", "nonshppict", "objalias", "objclass", "objdata", "object", "objname", "objsect", "objtime",
    "oldcprops", "oldpprops", "oldsprops", "oldtprops", "operator", "panose", "password", "passwordhash",
    "pgdsctbl", "pict", "pn", "pnseclvl", "pntxta", "pntxtb", "printim", "private", "propname", "protend",
    "protstart", "protusertbl", "pxe", "result", "revtbl", "revtim", "rsidtbl", "rxe", "shp", "shpinst",
    "shppict", "shprslt", "shptxt", "sn", "sp", "staticval", "stylesheet", "subject", "sv", "tc", "template",
    "themedata", "title", "txe", "userprops", "wgrffmtfilter", "xe", "xform", "xmlattrname", "xmlattrvalue",
    "xmlclose", "xmlname", "xmlnstbl", "xmlopen"
};
// clang-format on
static_assert(std::ranges::is_sorted(kSkippedDestinations));

const Keyword* findKeyword(std::string_view name)
{
    const auto* found = std::ranges::lower_bound(kKeywords, name, {}, &Keyword::name);
    return found != kKeywords.end() && found->name == name ? found : nullptr;
}

bool isSkippedDestination(std::string_view name)
{
    return std::ranges::binary_search(kSkippedDestinations, name);
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Bold, italic and underline either follow the base format or are switched on or off explicitly, so
// that \b0 and \plain work whatever the pane's own font is.
enum class Toggle : unsigned char
{
    Inherit,
    Off,
    On
};

struct RunFormat
{
    Toggle bold = Toggle::Inherit;
    Toggle italic = Toggle::Inherit;
    Toggle underline = Toggle::Inherit;
    bool hidden = false;
    qint64 halfPoints = 0; // 0: the base size
    qint64 colour = 0;     // colour table index; 0, and an entry without components, mean the base colour

    bool operator==(const RunFormat&) const = default;
};

struct GroupState
{
    RunFormat format;
    qint64 fallbackLength = 1; // \ucN: characters standing in for each \uN
};

struct ColourEntry
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool given = false;
};

class Reader
{
public:
    Reader(QTextDocument& document, QStringView rtf, const QTextCharFormat& base)
        : m_rtf(rtf), m_cursor(&document), m_base(base)
    {
        m_basePointSize = base.fontPointSize();
        if (m_basePointSize <= 0)
            m_basePointSize = document.defaultFont().pointSizeF();
        if (m_basePointSize <= 0)
            m_basePointSize = kFallbackPointSize;
        m_groups.emplace_back();
    }

    void run()
    {
        m_cursor.beginEditBlock();
        m_cursor.setBlockCharFormat(charFormat(RunFormat{}));
        while (m_pos < m_rtf.size()) {
            const QChar c = m_rtf[m_pos];
            if (c == u'{') {
                ++m_pos;
                openGroup();
            } else if (c == u'}') {
                ++m_pos;
                if (!closeGroup())
                    break;
            } else if (c == u'\\') {
                ++m_pos;
                readControl();
            } else {
                ++m_pos;
                plainCharacter(c);
            }
        }
        flush();
        m_cursor.endEditBlock();
    }

private:
    bool skipping() const { return m_skipDepth > 0; }
    bool inColourTable() const { return m_tableDepth > 0; }

    // The characters after \uN that stand in for it; each brace ends them.
    bool takeFallback()
    {
        if (m_fallbackLeft <= 0)
            return false;
        --m_fallbackLeft;
        return true;
    }

    void openGroup()
    {
        m_fallbackLeft = 0;
        ++m_depth;
        if (m_depth <= kMaxPushedDepth)
            m_groups.push_back(m_groups.back());
    }

    // False once the outermost group has ended: whatever follows it is not part of the document.
    bool closeGroup()
    {
        m_fallbackLeft = 0;
        if (m_depth == 0)
            return false;
        if (m_depth <= kMaxPushedDepth)
            m_groups.pop_back();
        --m_depth;
        if (m_skipDepth > m_depth)
            m_skipDepth = 0;
        if (m_tableDepth > m_depth)
            m_tableDepth = 0;
        return m_depth > 0;
    }

    void skipGroup()
    {
        if (!skipping() && m_depth > 0)
            m_skipDepth = m_depth;
    }

    void startColourTable()
    {
        if (m_depth == 0)
            return;
        m_tableDepth = m_depth;
        m_colours.clear();
        m_entry = ColourEntry{};
    }

    void plainCharacter(QChar c)
    {
        // Line ends in RTF source are layout of the file, not of the text.
        if (c == u'\r' || c == u'\n')
            return;
        if (takeFallback() || skipping())
            return;
        if (inColourTable()) {
            if (c == u';') {
                m_colours.push_back(m_entry.given ? QColor(m_entry.red, m_entry.green, m_entry.blue)
                                                  : QColor());
                m_entry = ColourEntry{};
            }
            return;
        }
        text(c.unicode());
    }

    void readControl()
    {
        if (m_pos >= m_rtf.size())
            return;
        const QChar first = m_rtf[m_pos];
        if (!isAsciiLetter(first)) {
            ++m_pos;
            controlSymbol(first);
            return;
        }

        std::array<char, kMaxWordLetters> letters{};
        qsizetype length = 0;
        while (m_pos < m_rtf.size() && isAsciiLetter(m_rtf[m_pos])) {
            if (length < kMaxWordLetters)
                letters[static_cast<std::size_t>(length)] = static_cast<char>(m_rtf[m_pos].unicode());
            ++length;
            ++m_pos;
        }
        bool negative = false;
        if (m_pos + 1 < m_rtf.size() && m_rtf[m_pos] == u'-' && isAsciiDigit(m_rtf[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        qint64 parameter = 0;
        int digits = 0;
        while (m_pos < m_rtf.size() && isAsciiDigit(m_rtf[m_pos])) {
            if (digits < kMaxParameterDigits)
                parameter = parameter * 10 + (m_rtf[m_pos].unicode() - u'0');
            ++digits;
            ++m_pos;
        }
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == u' ')
            ++m_pos;

        if (length > kMaxWordLetters) {
            takeFallback();
            return;
        }
        const std::string_view name(letters.data(), static_cast<std::size_t>(length));
        if (digits > kMaxParameterDigits) {
            // A \bin this long claims more data than any input holds.
            if (name == "bin")
                m_pos = m_rtf.size();
            takeFallback();
            return;
        }
        controlWord(name, digits > 0, negative ? -parameter : parameter);
    }

    void controlWord(std::string_view name, bool hasParameter, qint64 parameter)
    {
        const Keyword* keyword = findKeyword(name);
        // Binary data is skipped in every state: its bytes may look like braces or backslashes.
        if (keyword != nullptr && keyword->action == Action::Binary) {
            if (hasParameter && parameter > 0)
                m_pos += std::min<qint64>(parameter, m_rtf.size() - m_pos);
            takeFallback();
            return;
        }
        if (takeFallback() || skipping())
            return;
        if (keyword == nullptr) {
            if (isSkippedDestination(name))
                skipGroup();
            return;
        }
        if (inColourTable()) {
            colourComponent(keyword->action, parameter);
            return;
        }

        GroupState& group = m_groups.back();
        RunFormat& format = group.format;
        const Toggle toggle = !hasParameter || parameter != 0 ? Toggle::On : Toggle::Off;
        switch (keyword->action) {
        case Action::Bold:
            format.bold = toggle;
            break;
        case Action::Italic:
            format.italic = toggle;
            break;
        case Action::Underline:
            format.underline = toggle;
            break;
        case Action::UnderlineNone:
            format.underline = Toggle::Off;
            break;
        case Action::Hidden:
            format.hidden = toggle == Toggle::On;
            break;
        case Action::Plain:
            format = RunFormat{};
            break;
        case Action::FontSize:
            if (!hasParameter)
                format.halfPoints = 0;
            else if (parameter > 0)
                format.halfPoints = std::min(parameter, kMaxHalfPoints);
            break;
        case Action::Colour:
            if (!hasParameter)
                format.colour = 0;
            else if (parameter >= 0)
                format.colour = parameter;
            break;
        case Action::UnicodeSkipCount:
            if (hasParameter && parameter >= 0)
                group.fallbackLength = parameter;
            break;
        case Action::Unicode:
            unicodeCharacter(hasParameter, parameter);
            break;
        case Action::Paragraph:
            paragraph();
            break;
        case Action::Symbol:
            text(keyword->symbol);
            break;
        case Action::ColourTable:
            startColourTable();
            break;
        case Action::Red:
        case Action::Green:
        case Action::Blue:
        case Action::Binary:
            break;
        }
    }

    void colourComponent(Action action, qint64 parameter)
    {
        const int value = static_cast<int>(std::clamp<qint64>(parameter, 0, 255));
        switch (action) {
        case Action::Red:
            m_entry.red = value;
            break;
        case Action::Green:
            m_entry.green = value;
            break;
        case Action::Blue:
            m_entry.blue = value;
            break;
        default:
            return;
        }
        m_entry.given = true;
    }

    void unicodeCharacter(bool hasParameter, qint64 parameter)
    {
        if (!hasParameter)
            return;
        // Writers store the UTF-16 unit as a signed 16-bit number.
        const qint64 unit = parameter < 0 ? parameter + 0x10000 : parameter;
        // Not a UTF-16 unit at all: leave the stand-in text that follows to be shown instead.
        if (unit < 0 || unit > 0xFFFF)
            return;
        text(static_cast<char16_t>(unit));
        m_fallbackLeft = m_groups.back().fallbackLength;
    }

    void controlSymbol(QChar c)
    {
        if (c == u'\'') {
            hexByte();
            return;
        }
        if (takeFallback() || skipping())
            return;
        if (c == u'*') {
            skipGroup();
            return;
        }
        if (inColourTable())
            return;
        switch (c.unicode()) {
        case u'{':
        case u'}':
        case u'\\':
            text(c.unicode());
            break;
        case u'~':
            text(0x00A0);
            break;
        case u'_':
            text(0x2011);
            break;
        case u'\t':
            text(u'\t');
            break;
        case u'\r':
        case u'\n':
            paragraph();
            break;
        default:
            // \- (optional hyphen), \: (index entry), \| (formula) and anything unknown: nothing to show.
            break;
        }
    }

    void hexByte()
    {
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_pos < m_rtf.size()) {
            const int digit = hexValue(m_rtf[m_pos]);
            if (digit < 0)
                break;
            value = value * 16 + digit;
            ++digits;
            ++m_pos;
        }
        if (takeFallback() || skipping() || inColourTable() || digits == 0)
            return;
        const char byte = static_cast<char>(value);
        const QString decoded = decodeText(QByteArrayView(&byte, 1), TextEncoding::Windows1252);
        text(decoded.front().unicode());
    }

    // Every visible UTF-16 unit passes here: hidden text is dropped, surrogate halves are paired, and
    // the characters QTextDocument reserves for its own structure never enter it.
    void text(char16_t unit)
    {
        if (m_groups.back().format.hidden)
            return;
        if (m_highSurrogate != 0) {
            const char16_t high = std::exchange(m_highSurrogate, char16_t{0});
            if (QChar::isLowSurrogate(unit)) {
                const std::array<char16_t, 2> pair{high, unit};
                append(QStringView(pair.data(), 2));
                return;
            }
            append(kReplacementCharacter);
        }
        if (QChar::isHighSurrogate(unit)) {
            m_highSurrogate = unit;
            return;
        }
        if (unit == kParagraphSeparator) {
            paragraph();
            return;
        }
        if ((unit < 0x20 && unit != u'\t') || unit == 0x7F)
            return;
        // A low surrogate here has lost its pair. The object replacement character and the frame markers
        // would make the document look for objects and frames that do not exist.
        const bool replace = QChar::isLowSurrogate(unit) || unit == QChar::ObjectReplacementCharacter ||
                             unit == 0xFDD0 || unit == 0xFDD1;
        append(replace ? kReplacementCharacter : unit);
    }

    void append(char16_t unit) { append(QStringView(&unit, 1)); }

    void append(QStringView units)
    {
        const RunFormat& format = m_groups.back().format;
        if (!m_pending.isEmpty() && !(format == m_pendingFormat))
            insertPending();
        if (m_pending.isEmpty())
            m_pendingFormat = format;
        m_pending.append(units);
    }

    void paragraph()
    {
        flush();
        m_cursor.insertBlock(QTextBlockFormat(), charFormat(m_groups.back().format));
    }

    void flush()
    {
        if (m_highSurrogate != 0) {
            m_highSurrogate = 0;
            append(kReplacementCharacter);
        }
        insertPending();
    }

    void insertPending()
    {
        if (m_pending.isEmpty())
            return;
        m_cursor.insertText(m_pending, charFormat(m_pendingFormat));
        m_pending.clear();
    }

    QTextCharFormat charFormat(const RunFormat& run) const
    {
        QTextCharFormat format = m_base;
        if (run.bold != Toggle::Inherit)
            format.setFontWeight(run.bold == Toggle::On ? QFont::Bold : QFont::Normal);
        if (run.italic != Toggle::Inherit)
            format.setFontItalic(run.italic == Toggle::On);
        if (run.underline != Toggle::Inherit)
            format.setFontUnderline(run.underline == Toggle::On);
        if (run.halfPoints > 0) {
            const double size = m_basePointSize * static_cast<double>(run.halfPoints) / kDefaultHalfPoints;
            format.setFontPointSize(std::clamp(size, kMinPointSize, kMaxPointSize));
        }
        if (run.colour > 0 && run.colour < static_cast<qint64>(m_colours.size())) {
            const QColor& colour = m_colours[static_cast<std::size_t>(run.colour)];
            if (colour.isValid())
                format.setForeground(colour);
        }
        return format;
    }

    QStringView m_rtf;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    const QTextCharFormat& m_base;
    double m_basePointSize = kFallbackPointSize;

    std::vector<GroupState> m_groups;
    qint64 m_depth = 0;
    qint64 m_skipDepth = 0;  // depth of the group being skipped; 0 when none is
    qint64 m_tableDepth = 0; // depth of the colour table's group; 0 outside it
    qint64 m_fallbackLeft = 0;

    std::vector<QColor> m_colours;
    ColourEntry m_entry;

    QString m_pending;
    RunFormat m_pendingFormat;
    char16_t m_highSurrogate = 0;
};

} // namespace

bool isRtf(QStringView text)
{
    return text.startsWith(u"{\\rtf");
}

void renderRtf(QTextDocument& document, QStringView rtf, const QTextCharFormat& base)
{
    // A read-only pane has nothing to undo, and an undo stack would double the memory of every text.
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    Reader(document, rtf, base).run();
    document.setUndoRedoEnabled(undoRedo);
}

} // namespace orvella
