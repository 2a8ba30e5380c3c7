#include "inifile.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace files {

namespace {

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

// Section and key names longer than this are none of ours.
constexpr qsizetype MaxName = 16;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

bool SameName(QByteArrayView a, QByteArrayView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

void OptionsScan::Trimmed::Add(char c, qsizetype limit) {
    if (IsBlank(c)) {
        if (!text.isEmpty()) ++blanks;
        return;
    }
    if (cut) return;
    if (text.size() + blanks + 1 > limit) {
        cut = true;
        return;
    }
    // Blanks between other bytes are kept as spaces: a value with any is neither "en" nor a
    // number, whichever blanks they are.
    text.append(blanks, ' ');
    text.append(c);
    blanks = 0;
}

void OptionsScan::Feed(QByteArrayView piece) {
    qsizetype at = 0;
    const qsizetype size = piece.size();
    while (at < size) {
        if (pendingReturn_) {
            pendingReturn_ = false;
            if (piece[at] == '\n') {
                ++at;
                ++position_;
                LineEnd("\r\n");
                continue;
            }
            LineEnd("\r");
        }
        // The run of bytes up to the next line end.
        const char* begin = piece.data() + at;
        const char* stop = std::find_if(begin, piece.data() + size, IsLineEnd);
        Take(QByteArrayView(begin, stop - begin));
        at = stop - piece.data();
        if (at == size) break;
        const char end = piece[at++];
        last_ = end;
        if (end == '\n') {
            ++position_;
            LineEnd("\n");
        } else {
            ++position_;
            pendingReturn_ = true;  // "\r\n" or a lone "\r": the next byte tells
        }
    }
}

void OptionsScan::Take(QByteArrayView run) {
    for (qsizetype k = 0; k < run.size(); ++k) {
        // The rest of a comment or of a heading is passed over at once.
        if (kind_ == Kind::Comment || kind_ == Kind::AfterName) {
            position_ += run.size() - k;
            last_ = run.back();
            return;
        }
        Byte(run[k]);
        ++position_;
    }
    if (!run.isEmpty()) last_ = run.back();
}

void OptionsScan::Byte(char c) {
    // A byte-order mark may only begin the text; one broken off is a line of other bytes.
    if (position_ == byteOrderMark_ && position_ < 3) {
        if (c == ByteOrderMark[position_]) {
            ++byteOrderMark_;
            return;
        }
        if (byteOrderMark_ > 0) {
            kind_ = Kind::Key;
            name_.Clear();
            for (int k = 0; k < byteOrderMark_; ++k) name_.Add(ByteOrderMark[k], MaxName);
        }
        byteOrderMark_ = 3;
    }
    if (position_ >= 3 && byteOrderMark_ < 3) byteOrderMark_ = 3;
    switch (kind_) {
    case Kind::Start:
        if (IsBlank(c)) return;
        if (c == '[') {
            kind_ = Kind::Heading;
            name_.Clear();
        } else if (c == ';' || c == '#' || !inOptions_) {
            kind_ = Kind::Comment;  // a comment, or a line outside "Options" that changes nothing
        } else {
            kind_ = Kind::Key;
            name_.Clear();
            Byte(c);
        }
        return;
    case Kind::Heading:
        if (c == ']')
            kind_ = Kind::AfterName;
        else
            name_.Add(c, MaxName);
        return;
    case Kind::Key:
        if (c == '=') {
            kind_ = Kind::Value;
            value_.Clear();
            valueStart_ = -1;
        } else {
            name_.Add(c, MaxName);
        }
        return;
    case Kind::Value:
        if (IsBlank(c)) {
            value_.Add(c, MaxValue);
            return;
        }
        if (valueStart_ < 0) valueStart_ = position_;
        valueEnd_ = position_ + 1;
        value_.Add(c, MaxValue);
        return;
    case Kind::Comment:
    case Kind::AfterName: return;
    }
}

void OptionsScan::Finish() {
    if (pendingReturn_) {
        pendingReturn_ = false;
        LineEnd("\r");
    } else if (position_ > lineStart_) {
        LineEnd("");
    }
}

void OptionsScan::LineEnd(QByteArrayView end) {
    // A text of nothing but part of a byte-order mark is a line of other bytes.
    if (byteOrderMark_ > 0 && byteOrderMark_ < 3) {
        kind_ = Kind::Key;
        byteOrderMark_ = 3;
    }
    if (firstLineEnd_.isEmpty() && !end.isEmpty()) firstLineEnd_ = end.toByteArray();
    const qint64 lineEnd = position_;
    const qint64 contentEnd = position_ - end.size();
    const Kind kind = std::exchange(kind_, Kind::Start);
    lineStart_ = position_;

    auto insertHere = [&] {
        insertAt_ = lineEnd;
        insertNeedsLineEnd_ = end.isEmpty();
        insertLineEnd_ = end.toByteArray();
    };
    if (kind == Kind::Heading || kind == Kind::AfterName) {
        inOptions_ = !name_.cut && SameName(name_.text, "Options");
        inFirstOptions_ = inOptions_ && !sectionFound_;
        if (inFirstOptions_) {
            sectionFound_ = true;
            insertHere();
        }
        return;
    }
    if (kind != Kind::Value || !inOptions_) return;
    if (inFirstOptions_) insertHere();
    if (name_.cut) return;
    Value* value = SameName(name_.text, "Language") ? &language_ : SameName(name_.text, "Simple") ? &simple_ : nullptr;
    if (value == nullptr || value->found) return;
    value->found = true;
    value->text = value_.text;
    value->cut = value_.cut;
    // A value of blanks only is an empty one at the end of the line.
    value->start = valueStart_ >= 0 ? valueStart_ : contentEnd;
    value->length = valueStart_ >= 0 ? valueEnd_ - valueStart_ : 0;
}

std::vector<OptionsScan::Edit> OptionsScan::Edits(QByteArrayView language, QByteArrayView simple) const {
    QByteArray end = insertLineEnd_;
    if (end.isEmpty()) end = firstLineEnd_;
    if (end.isEmpty()) end = "\n";

    std::vector<Edit> edits;
    QByteArray missing;
    for (const auto& [value, key, wanted] : {std::tuple{&language_, QByteArrayView("Language"), language},
                                             std::tuple{&simple_, QByteArrayView("Simple"), simple}}) {
        if (!value->found)
            missing += key.toByteArray() + '=' + wanted.toByteArray() + end;
        else if (value->cut || value->text != wanted)
            edits.push_back({value->start, value->length, wanted.toByteArray()});
    }
    if (!missing.isEmpty()) {
        if (sectionFound_) {
            edits.push_back({insertAt_, 0, (insertNeedsLineEnd_ ? end : QByteArray()) + missing});
        } else {
            const bool open = position_ > 0 && !IsLineEnd(last_);
            edits.push_back({position_, 0, (open ? end : QByteArray()) + "[Options]" + end + missing});
        }
    }
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
    return edits;
}

}  // namespace files
