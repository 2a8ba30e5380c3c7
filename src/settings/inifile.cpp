/*
 * Finds section "Options" and its keys "Language" and "Simple" in an INI text, then rewrites only
 * their value bytes. Feed cuts the pieces it is given into lines at "\n", "\r\n" or a lone "\r",
 * and carries a "\r" that ends one piece into the next call. Emit hands each finished line, with
 * its offset and its line end, to Line, which follows the current section and records where each
 * value and the insertion point stand. WithOptions scans the whole text once and turns what the
 * scan found into sorted splices over the original bytes.
 */
#include "inifile.h"

#include <algorithm>
#include <vector>

namespace settings {

namespace {

// Taken off only at offset 0, where the text's first line starts, so it never hides a section or a
// key.
constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// The positions of the first and past the last byte that is not blank.
std::pair<qsizetype, qsizetype> TrimmedRange(QByteArrayView text) {
    // For "  a b\t" this gives {2, 5}; an all-blank text gives {size, size}, an empty slice.
    qsizetype first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return {first, last};
}

// A view into the same bytes, not a copy.
QByteArrayView Trimmed(QByteArrayView text) {
    const auto [first, last] = TrimmedRange(text);
    return text.sliced(first, last - first);
}

bool SameName(QByteArrayView a, QByteArrayView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

// whole_ is set before Feed, so no line is cut at MaxLine.
OptionsScan OptionsScan::Of(QByteArrayView text) {
    OptionsScan scan;
    scan.whole_ = true;
    scan.Feed(text);
    scan.Finish();
    return scan;
}

// Example: the pieces "a\r" and "\nb" emit line "a" at offset 0 with end "\r\n", because
// pendingReturn_ carries the "\r" across the calls; Finish then emits "b" at offset 3.
void OptionsScan::Feed(QByteArrayView piece) {
    qsizetype at = 0;
    while (at < piece.size()) {
        if (pendingReturn_) {
            pendingReturn_ = false;
            if (piece[at] == '\n') {
                ++at;
                ++position_;
                Emit("\r\n");
                continue;
            }
            // A lone "\r": position_ already counts it, so the next line starts at the byte after
            // it.
            Emit("\r");
        }
        // The run of bytes up to the next line end goes into the line at once.
        qsizetype stop = at;
        while (stop < piece.size() && piece[stop] != '\n' && piece[stop] != '\r') ++stop;
        const QByteArrayView run = piece.sliced(at, stop - at);
        // A stream keeps at most MaxLine bytes of a line; once line_ is full, room is 0 and later
        // runs only advance position_.
        const qsizetype room = whole_ ? run.size() : std::max<qsizetype>(0, MaxLine - line_.size());
        line_.append(run.first(std::min(room, run.size())));
        // Only dropped bytes that are not blanks mark the line cut, so trailing blanks past the
        // limit leave a value whole.
        if (run.size() > room && !Trimmed(run.sliced(room)).isEmpty()) lineCut_ = true;
        // Every byte is counted, kept or dropped, so offsets stay true to the original text.
        position_ += run.size();
        at = stop;
        if (at == piece.size()) break;
        const char end = piece[at++];
        ++position_;
        if (end == '\n')
            Emit("\n");
        else
            pendingReturn_ = true;  // "\r\n" or a lone "\r": the next byte tells
    }
}

// An empty text emits nothing, and a text that ends with a line end gets no extra empty line.
void OptionsScan::Finish() {
    if (pendingReturn_) {
        pendingReturn_ = false;
        Emit("\r");
    }
    if (position_ > lineStart_) Emit("");
}

void OptionsScan::Emit(QByteArrayView end) {
    Line(line_, lineCut_, lineStart_, end);
    line_.resize(0);  // keeps its room for the next line
    lineCut_ = false;
    lineStart_ = position_;
}

void OptionsScan::Line(QByteArrayView line, bool cut, qint64 offset, QByteArrayView end) {
    // Runs before blank and comment lines return, so their line end counts too.
    if (firstLineEnd_.isEmpty() && !end.isEmpty()) firstLineEnd_ = end.toByteArray();
    qint64 skipped = 0;
    // skipped is added back below, so positions are offsets in the original text.
    if (offset == 0 && line.startsWith(ByteOrderMark)) {
        line = line.sliced(ByteOrderMark.size());
        skipped = ByteOrderMark.size();
    }
    const QByteArrayView text = Trimmed(line);
    if (text.isEmpty() || text[0] == ';' || text[0] == '#') return;
    // Example: "[Options]\r\n" at offset 0 gives 0 + 0 + 9 + 2 = 11, the start of the next line.
    const qint64 lineEnd = offset + skipped + line.size() + end.size();

    // Any heading resets inOptions_; a later "Options" section still yields keys but never moves
    // the insertion point.
    if (text[0] == '[') {
        QByteArrayView name = text.sliced(1);
        if (const qsizetype close = name.indexOf(']'); close >= 0) name = name.first(close);
        inOptions_ = SameName(Trimmed(name), "Options");
        inFirstOptions_ = inOptions_ && !sectionFound_;
        if (inFirstOptions_) {
            sectionFound_ = true;
            insertAt_ = lineEnd;
            insertNeedsLineEnd_ = end.isEmpty();
            insertLineEnd_ = end.toByteArray();
        }
        return;
    }
    // A line with "=" outside an "Options" section, or a line with neither "=" nor "[", is passed
    // over.
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || !inOptions_) return;
    const QByteArrayView key = Trimmed(line.first(equals));
    Value* value = SameName(key, "Language") ? &language_ : SameName(key, "Simple") ? &simple_ : nullptr;
    // Every key line of the first section, known or not, moves the point, so missing keys land
    // after its last key.
    if (inFirstOptions_) {
        insertAt_ = lineEnd;
        insertNeedsLineEnd_ = end.isEmpty();
        insertLineEnd_ = end.toByteArray();
    }
    // Only a key's first occurrence counts; later duplicates stay as they are.
    if (value == nullptr || value->found) return;
    const QByteArrayView after = line.sliced(equals + 1);
    const auto [first, last] = TrimmedRange(after);
    value->found = true;
    value->text = after.sliced(first, last - first).toByteArray();
    value->cut = cut;
    // Example: "Language = en" at offset 10 has "=" at 9 and one blank, so start is 10 + 9 + 1 + 1
    // = 21 and length is 2.
    value->start = offset + skipped + equals + 1 + first;
    value->length = last - first;
}

QByteArray OptionsScan::LineEnd() const {
    if (!insertLineEnd_.isEmpty()) return insertLineEnd_;
    if (!firstLineEnd_.isEmpty()) return firstLineEnd_;
    return "\n";
}

QByteArray WithOptions(QByteArrayView text, QByteArrayView language, QByteArrayView simple) {
    const OptionsScan scan = OptionsScan::Of(text);
    const QByteArray end = scan.LineEnd();

    struct Splice {
        qint64 at;
        qint64 removed;
        QByteArray inserted;
    };
    // Each splice takes away removed bytes at offset at and puts inserted in their place.
    std::vector<Splice> splices;
    QByteArray missing;
    for (const auto& [value, key, wanted] : {std::tuple{&scan.Language(), QByteArrayView("Language"), language},
                                             std::tuple{&scan.Simple(), QByteArrayView("Simple"), simple}}) {
        if (value->found)
            splices.push_back({value->start, value->length, wanted.toByteArray()});
        else
            missing += key.toByteArray() + '=' + wanted.toByteArray() + end;
    }
    if (scan.HasSection()) {
        if (!missing.isEmpty())
            splices.push_back({scan.InsertAt(), 0, (scan.InsertNeedsLineEnd() ? end : QByteArray()) + missing});
    } else {
        // A last line with no line end gets one before the new heading; an empty text gets none.
        const bool open = !text.isEmpty() && !text.endsWith('\n') && !text.endsWith('\r');
        splices.push_back({text.size(), 0, (open ? end : QByteArray()) + "[Options]" + end + missing});
    }
    // The sort is stable, so where positions are equal the value splice stays first. Example: a
    // last line "Language=" with no line end puts its value and the added keys at the same offset.
    std::stable_sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.at < b.at; });

    QByteArray result;
    // The final size is summed first, so result is allocated only once.
    qint64 size = text.size();
    for (const Splice& s : splices) size += s.inserted.size() - s.removed;
    result.reserve(size);
    qint64 copied = 0;
    for (const Splice& s : splices) {
        result.append(text.sliced(copied, s.at - copied));
        result.append(s.inserted);
        copied = s.at + s.removed;
    }
    result.append(text.sliced(copied));
    return result;
}

}  // namespace settings
