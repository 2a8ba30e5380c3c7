// The two keys of section "Options" in an INI text: finding them line by line, and changing
// their values while every other byte of the text stays as it stands.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace files {

// Where section "Options" and its keys "Language" and "Simple" stand in an INI text. Section
// and key names match whatever their letter case; a key counts where it first stands in an
// "Options" section (the section may come more than once). A line is a section when its first
// byte that is not blank is "[", a comment when it is ";" or "#", a key when it holds "="; any
// other line, a NUL or a byte that is no text is passed over. Lines end at "\n", "\r\n" or a
// lone "\r". A byte-order mark before the first line is passed over.
//
// The text is read byte by byte in pieces of any size and never kept: whatever the length of a
// line, it is read by the same rule, so reading a file and saving into it always agree, and a
// file of any size is read in bounded memory.
class OptionsScan {
public:
    struct Value {
        bool found = false;
        QByteArray text;    // without the blanks around it, at most MaxValue bytes of it
        bool cut = false;   // the value is longer than MaxValue: no value of ours
        qint64 start = 0;   // where the value's first byte stands in the text
        qint64 length = 0;  // without the blanks around it
    };

    // The longest value kept; a longer one is neither "en" nor a number.
    static constexpr qsizetype MaxValue = 1024;

    // A stream, in pieces of any size, then Finish().
    void Feed(QByteArrayView piece);
    void Finish();

    // Both keys found: nothing further in the text changes what they say or what a save does,
    // so the rest need not be read.
    bool Done() const { return language_.found && simple_.found; }

    const Value& Language() const { return language_; }
    const Value& Simple() const { return simple_; }

    // One change to the text: removed bytes at a position replaced by inserted ones.
    struct Edit {
        qint64 at;
        qint64 removed;
        QByteArray inserted;
    };
    // What sets "Language" to language and "Simple" to simple, in the order of the text: the
    // values replaced where the keys stand and differ, the keys added where they are missing
    // (Language before Simple) after the last key of the first "Options" section (or after its
    // heading, with a line end first where that line has none), the section added at the end
    // where there is none. Missing keys end with the line end of the line they follow, else the
    // text's first, else "\n". Empty when the text holds both values already. Asked of a scan
    // that was Finish()ed, or that is Done().
    std::vector<Edit> Edits(QByteArrayView language, QByteArrayView simple) const;

private:
    enum class Kind {
        Start,      // nothing but blanks yet
        Comment,    // passed over to the line's end
        Heading,    // after "[": the section's name up to "]"
        AfterName,  // after the heading's "]"
        Key,        // a key's name, up to "="
        Value,      // after "="
    };

    // A name or a value without the blanks around it, kept up to a length.
    struct Trimmed {
        QByteArray text;
        qsizetype blanks = 0;  // blanks seen since the last byte kept, kept only if more follows
        bool cut = false;
        void Clear() {
            text.resize(0);
            blanks = 0;
            cut = false;
        }
        void Add(char c, qsizetype limit);
    };

    void Take(QByteArrayView run);
    void Byte(char c);
    void LineEnd(QByteArrayView end);

    Value language_, simple_;
    bool sectionFound_ = false;
    bool inOptions_ = false;
    bool inFirstOptions_ = false;
    qint64 insertAt_ = 0;
    bool insertNeedsLineEnd_ = false;
    QByteArray insertLineEnd_;
    QByteArray firstLineEnd_;

    // The line in the making.
    Kind kind_ = Kind::Start;
    Trimmed name_;   // a heading's or a key's name
    Trimmed value_;  // a key's value
    qint64 valueStart_ = -1;
    qint64 valueEnd_ = 0;
    qint64 lineStart_ = 0;
    qint64 position_ = 0;
    int byteOrderMark_ = 0;  // how many of its bytes began the text, up to 3
    bool pendingReturn_ = false;
    char last_ = '\n';
};

}  // namespace files
