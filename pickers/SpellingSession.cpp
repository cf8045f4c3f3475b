/*
 * Walks a copy of the text from position_ to end_, splitting it into words and stopping at the
 * first one the dictionary does not know. Answers that alter the text go through Replace, which
 * edits text_ and moves end_ and position_ so the walk continues right after the replacement.
 * ChangeAll entries are applied by Next() itself to later occurrences.
 */
#include "SpellingSession.h"

#include <algorithm>

#include "SpellingDictionary.h"

namespace vux {
namespace {

bool IsLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) return true;
    // Windows-1252: Š Œ Ž š œ ž Ÿ ª µ º and À to ÿ except × and ÷.
    switch (byte) {
    case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F: case 0xAA: case 0xB5: case 0xBA:
        return true;
    default: return byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

TSpellingSession::TSpellingSession(TSpellingDictionary& dictionary, AnsiString text, int start, int end)
    : dictionary_(dictionary), text_(std::move(text)) {
    position_ = std::min<std::size_t>(std::max(start, 0), text_.size());
    // Text of 10 characters with start -3 and end 50 checks 0 to 10; start 8 with end 5 gives end
    // 8, an empty range.
    end_ = end < 0 ? text_.size() : std::clamp<std::size_t>(end, position_, text_.size());
}

bool TSpellingSession::Next() {
    while (position_ < end_) {
        if (!IsLetter(text_[position_])) {
            ++position_;
            continue;
        }
        const std::size_t start = position_;
        std::size_t stop = start;
        // An apostrophe joins the run only when a letter inside the range follows it, so "dogs'"
        // ends before it and two apostrophes in a row end the word.
        while (stop < end_ && (IsLetter(text_[stop]) ||
                               (text_[stop] == '\'' && stop + 1 < end_ && IsLetter(text_[stop + 1]) && stop > start)))
            ++stop;
        bool touchesDigit = stop < end_ && IsDigit(text_[stop]);
        if (start > 0 && IsDigit(text_[start - 1])) touchesDigit = true;
        position_ = stop;
        // Skip the digits too, so that the letters after them are not a word of their own.
        while (touchesDigit && position_ < end_ && (IsLetter(text_[position_]) || IsDigit(text_[position_])))
            ++position_;
        if (touchesDigit) continue;
        word_ = text_.substr(start, stop - start);
        wordStart_ = start;
        // word_ and wordStart_ are set first because Replace uses them; the replacement itself is
        // not checked again.
        if (auto change = changeAll_.find(word_); change != changeAll_.end()) {
            Replace(change->second);
            continue;
        }
        if (!dictionary_.IsKnown(word_)) return true;
    }
    word_.clear();
    return false;
}

std::vector<AnsiString> TSpellingSession::Suggestions() const { return dictionary_.Suggestions(word_); }

void TSpellingSession::Replace(const AnsiString& replacement) {
    text_.replace(wordStart_, word_.size(), replacement);
    // "alot" at 10 replaced by "a lot" moves end_ from 50 to 51 and position_ to 15.
    end_ = end_ + replacement.size() - word_.size();
    position_ = wordStart_ + replacement.size();
}

void TSpellingSession::Change(const AnsiString& replacement) { Replace(replacement); }

void TSpellingSession::ChangeAll(const AnsiString& replacement) {
    changeAll_[word_] = replacement;
    Replace(replacement);
}

void TSpellingSession::IgnoreAll() { dictionary_.IgnoreWord(word_); }

void TSpellingSession::Add() { dictionary_.AddWord(word_); }

} // namespace vux
