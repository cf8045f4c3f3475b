/*
 * Checks that the criteria rows' bracket, NOT and link columns form one readable condition, and
 * decides which links are written. Tokens turns each row into up to five tokens in row order and
 * checks the small columns as it goes. TStructureReader then reads the tokens once in two states:
 * expecting a condition, or after one. It keeps a stack of the rows of unclosed "(" and the last
 * token read, and any break in the grammar raises a criteria-row error through Refuse.
 */
#include "vuxEUQGStructure.h"

#include "vuxEUQGProduce.h"

namespace vux {

namespace {

// Compares without regard to case, so "not" and "or" are accepted, and a single space counts like
// an empty cell.
bool OneOf(std::string_view value, std::initializer_list<std::string_view> choices) {
    for (std::string_view choice : choices)
        if (SameText(value, choice)) return true;
    return false;
}

// The bracket, NOT and link columns are written as they stand: each must hold an offered value.
void CheckSmallColumns(const TvuxCriteriaRow& row, int rowNumber) {
    if (!OneOf(row.lb, {"", " ", "("})) RaiseCriteriaRowError(rowNumber, "the opening bracket must be empty or \"(\"");
    if (!OneOf(row.Not, {"", " ", "NOT"})) RaiseCriteriaRowError(rowNumber, "the NOT column must be empty or \"NOT\"");
    if (!OneOf(row.rb, {"", " ", ")"})) RaiseCriteriaRowError(rowNumber, "the closing bracket must be empty or \")\"");
    if (!OneOf(row.Link, {"", " ", "AND", "OR"}))
        RaiseCriteriaRowError(rowNumber, "the link must be empty, \"AND\" or \"OR\"");
}

enum TTokenKind { tkOpen, tkNot, tkCondition, tkClose, tkLink };

struct TToken {
    TTokenKind kind;
    int row; // 1-based
};

// A bracket becomes a token only when its cell is exactly "(" or ")". NOT matches in any case, and
// a link is any cell that is not blank.
std::vector<TToken> Tokens(const std::vector<TvuxCriteriaRow>& rows) {
    std::vector<TToken> tokens;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TvuxCriteriaRow& row = rows[i];
        const int number = static_cast<int>(i) + 1;
        CheckSmallColumns(row, number);
        if (row.lb == "(") tokens.push_back({tkOpen, number});
        if (SameText(row.Not, "NOT")) tokens.push_back({tkNot, number});
        if (!row.Field.empty()) tokens.push_back({tkCondition, number});
        if (row.rb == ")") tokens.push_back({tkClose, number});
        if (!Trim(row.Link).empty()) tokens.push_back({tkLink, number});
    }
    return tokens;
}

class TStructureReader {
public:
    explicit TStructureReader(const std::vector<TvuxCriteriaRow>& rows)
        : rows_(rows), tokens_(Tokens(rows)), writeLink_(rows.size(), true) {}

    // Worked example: row 1 holds "(", field A and OR; row 2 holds field B, ")" and AND. The
    // tokens Open1 Cond1 Link1 Cond2 Close2 Link2 push row 1, read a condition, a link with more
    // after it, a condition, then pop. The last link has nothing after it, so the result is {true,
    // false}.
    std::vector<bool> Read() {
        for (const TToken& token : tokens_) {
            if (expectingCondition_) ReadExpectingCondition(token);
            else ReadAfterCondition(token);
            if (token.kind != tkLink || writeLink_[token.row - 1]) previous_ = &token;
        }
        // A trailing NOT is refused here. A trailing "(" stays on the stack and is refused next,
        // and rows with no tokens at all pass.
        if (expectingCondition_ && previous_ && previous_->kind == tkNot)
            Refuse(previous_->row, "NOT has no condition after it");
        if (!open_.empty()) Refuse(open_.back(), "the \"(\" is never closed by a \")\"");
        return writeLink_;
    }

private:
    // A condition, "(" or NOT may come; a link or ")" has nothing before it.
    void ReadExpectingCondition(const TToken& token) {
        switch (token.kind) {
        case tkOpen: open_.push_back(token.row); break;
        case tkNot: break;
        case tkCondition: expectingCondition_ = false; break;
        case tkClose:
            if (previous_ && previous_->kind == tkNot) Refuse(previous_->row, "NOT has no condition after it");
            if (previous_ && previous_->kind == tkOpen)
                Refuse(previous_->row, previous_->row == token.row
                                           ? AnsiString("the brackets enclose no condition")
                                           : "the \"(\" and the \")\" of row " + std::to_string(token.row) +
                                                 " enclose no condition");
            if (open_.empty()) Refuse(token.row, "the \")\" closes no \"(\"");
            // previous_ can only be a link here: the stack is not empty, so a token was read, and
            // NOT and "(" were refused above.
            Refuse(previous_->row, LinkOf(*previous_) + " has no condition after it before the \")\" of row " +
                                       std::to_string(token.row));
        case tkLink:
            if (previous_ && previous_->kind == tkNot) Refuse(previous_->row, "NOT has no condition after it");
            if (previous_ && previous_->kind == tkLink)
                Refuse(token.row, LinkOf(token) + " follows the " + LinkOf(*previous_) + " of row " +
                                      std::to_string(previous_->row) + " with no condition between them");
            Refuse(token.row, LinkOf(token) + " has no condition before it");
        }
    }

    // A link or ")" may come; a condition, "(" or NOT needs a link first.
    void ReadAfterCondition(const TToken& token) {
        switch (token.kind) {
        case tkLink:
            // A link followed only by closing brackets up to the end is dropped, and the reader
            // stays after a condition; otherwise a condition must follow.
            if (OnlyClosingAfter(&token)) writeLink_[token.row - 1] = false;
            else expectingCondition_ = true;
            break;
        case tkClose:
            if (open_.empty()) Refuse(token.row, "the \")\" closes no \"(\"");
            open_.pop_back();
            break;
        default:
            // A condition, "(" or NOT straight after a condition or ")": the message names the
            // earlier row, whose link is missing.
            Refuse(previous_->row, "choose AND or OR in Link to join it to row " + std::to_string(token.row));
        }
    }

    // Whether nothing but closing brackets follows the token: a link there joins nothing.
    bool OnlyClosingAfter(const TToken* token) const {
        for (const TToken* next = token + 1; next != tokens_.data() + tokens_.size(); ++next)
            if (next->kind != tkClose) return false;
        return true;
    }

    AnsiString LinkOf(const TToken& token) const { return UpperCase(Trim(rows_[token.row - 1].Link)); }

    [[noreturn]] static void Refuse(int row, const AnsiString& what) { RaiseCriteriaRowError(row, what); }

    const std::vector<TvuxCriteriaRow>& rows_;
    // Never changes after construction, because previous_ points into it and OnlyClosingAfter
    // walks it by pointer.
    const std::vector<TToken> tokens_;
    // One entry per row, true until that row's link is found to join nothing.
    std::vector<bool> writeLink_;
    std::vector<int> open_; // rows of the "(" not yet closed
    const TToken* previous_ = nullptr;
    bool expectingCondition_ = true;
};

} // namespace

std::vector<bool> CheckCriteriaStructure(const std::vector<TvuxCriteriaRow>& rows) {
    return TStructureReader(rows).Read();
}

} // namespace vux
