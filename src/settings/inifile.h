// The two keys of section "Options" in an INI text: finding them line by line, and changing
// their values while every other byte of the text stays as it stands.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace settings {

// Where section "Options" and its keys "Language" and "Simple" stand in an INI text. Section
// and key names match whatever their letter case; a key counts where it first stands in an
// "Options" section (the section may come more than once). A line is a section when it starts
// with "[", a comment when it starts with ";" or "#", a key when it holds "="; any other line,
// a NUL or a byte that is no text is passed over. Lines end at "\n", "\r\n" or a lone "\r".
class OptionsScan {
public:
    struct Value {
        bool found = false;
        QByteArray text;    // trimmed; for a scan of a stream, at most MaxLine bytes of it
        bool cut = false;   // the line was longer than MaxLine, and more than blanks followed
        qint64 start = 0;   // where the value's first byte stands in the text
        qint64 length = 0;  // without the blanks around it
    };

    // A stream's lines are kept up to this length, so a file of any size is read in bounded
    // memory; a whole text given at once is never cut.
    static constexpr qint64 MaxLine = 64 * 1024;

    // The whole text at once.
    static OptionsScan Of(QByteArrayView text);

    // A stream, in pieces of any size, then Finish().
    void Feed(QByteArrayView piece);
    void Finish();

    const Value& Language() const { return language_; }
    const Value& Simple() const { return simple_; }

    // Where a missing key goes: after the last key of the first "Options" section (or after its
    // heading), and whether a line end must come first (the line there has none). Without such a
    // section, missing keys and a heading go at the end of the text.
    bool HasSection() const { return sectionFound_; }
    qint64 InsertAt() const { return insertAt_; }
    bool InsertNeedsLineEnd() const { return insertNeedsLineEnd_; }
    // The line end of the line the missing keys follow, else the text's first, else "\n".
    QByteArray LineEnd() const;

private:
    void Line(QByteArrayView line, bool cut, qint64 offset, QByteArrayView end);
    void Emit(QByteArrayView end);

    Value language_, simple_;
    bool sectionFound_ = false;
    bool inOptions_ = false;
    bool inFirstOptions_ = false;
    qint64 insertAt_ = 0;
    bool insertNeedsLineEnd_ = false;
    QByteArray insertLineEnd_;
    QByteArray firstLineEnd_;

    // The stream's line in the making.
    QByteArray line_;
    bool lineCut_ = false;
    qint64 lineStart_ = 0;
    qint64 position_ = 0;
    bool pendingReturn_ = false;
    bool whole_ = false;
};

// The text with "Language" set to language and "Simple" to simple in section "Options": their
// values replaced where the keys stand, the keys added where they are missing (Language before
// Simple), the section added at the end where there is none. Every other byte is kept: other
// sections and keys, comments, blank lines, line ends, a byte-order mark, NULs, lines that are
// no INI at all.
QByteArray WithOptions(QByteArrayView text, QByteArrayView language, QByteArrayView simple);

}  // namespace settings
