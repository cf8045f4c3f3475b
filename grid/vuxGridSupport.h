#pragma once
// The grids' style objects: colours of the current row, of selected cells and of striped rows,
// the title gradient, and for the data grid the title height and the scroll bar setting; with
// the two colouring steps the data grid's cell painting uses. Also the enumerations of the data
// grid's columns.
//
// Every style object is created with the grid it belongs to (kept as a plain reference, may be
// none) and frees what it creates. Setters repaint that grid where said; the colour and Bold
// settings of the row parameters, and VScroller, only store the value for the next paint.

#include "Colors.h"
#include "Component.h"
#include "Controls.h"
#include "Font.h"
#include "RXUtils.h"

namespace vux {

enum TMemoTextDisplay { mtdStandard, mtdFull, mtdCropped, mtdLine1, mtdPMark };
enum TvuxSortType { stNone, stAscending, stDescending };
enum TvuxTextEllipsis { teNone, teEnd, teMiddle };

// Colours of one kind of row: background and text.
class TRowParams : public TPersistent {
public:
    TRowParams(TColor color, TColor fontColor) : color_(color), fontColor_(fontColor) {}
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color) { fontColor_ = color; }
    void Assign(const TPersistent& source) override;

private:
    TColor color_;
    TColor fontColor_;
};

class TSelectedRowParams : public TRowParams {
public:
    TSelectedRowParams() : TRowParams(clAqua, clBlack) {}
};

class TActiveRowParams : public TRowParams {
public:
    TActiveRowParams() : TRowParams(clYellow, clBlack) {}
    bool Bold() const { return bold_; }
    void SetBold(bool on) { bold_ = on; }
    void Assign(const TPersistent& source) override;

private:
    bool bold_ = true;
};

class TOddRowParams : public TRowParams {
public:
    TOddRowParams() : TRowParams(clCream, clBlack) {}
};

class TEvenRowParams : public TRowParams {
public:
    TEvenRowParams() : TRowParams(0xE5E5E5, clBlack) {}
};

class TvuxDBGridHighlighting : public TPersistent {
public:
    explicit TvuxDBGridHighlighting(TControl* grid) : grid_(grid) {}
    // A new value repaints the grid, unless the grid is being designed.
    bool UseSelected() const { return useSelected_; }
    void SetUseSelected(bool on);
    TSelectedRowParams& Selected() { return selected_; }
    const TSelectedRowParams& Selected() const { return selected_; }
    TActiveRowParams& Active() { return active_; }
    const TActiveRowParams& Active() const { return active_; }
    void Assign(const TPersistent& source) override;

private:
    TControl* grid_;
    bool useSelected_ = true;
    TSelectedRowParams selected_;
    TActiveRowParams active_;
};

class TvuxDBGridStripes : public TPersistent {
public:
    TEvenRowParams& EvenRows() { return evenRows_; }
    const TEvenRowParams& EvenRows() const { return evenRows_; }
    TOddRowParams& OddRows() { return oddRows_; }
    const TOddRowParams& OddRows() const { return oddRows_; }
    void Assign(const TPersistent& source) override;

private:
    TEvenRowParams evenRows_;
    TOddRowParams oddRows_;
};

// What the data grid knows about a cell when it colours it.
struct TCellColouring {
    int GridRow = 0;           // the cell's grid row
    int TopRow = 0;            // the first scrollable row on screen
    TColor GridColor = clWindow;
    TColor GridFontColor = clWindowText;
    bool CurrentRow = false;   // the row is the grid's current row
    bool RecordSelected = false;
    bool Highlighted = false;  // the grid's highlight test for the cell
    bool FocusedCell = false;
    bool RowSelect = false;
    bool Editable = false;     // data link, column and options allow editing
};

class TvuxGridStyle : public TPersistent {
public:
    explicit TvuxGridStyle(TControl* grid);

    // A new value repaints.
    bool UseStripes() const { return useStripes_; }
    void SetUseStripes(bool on);
    // Top to bottom, white to 0xDDDDDD, repainting the grid on change.
    TvuxGradientDraw& Title() { return title_; }
    const TvuxGradientDraw& Title() const { return title_; }
    TvuxDBGridHighlighting& Highlighting() { return highlighting_; }
    const TvuxDBGridHighlighting& Highlighting() const { return highlighting_; }
    TvuxDBGridStripes& Stripes() { return stripes_; }
    const TvuxDBGridStripes& Stripes() const { return stripes_; }
    // Setting one copies the given object and repaints.
    void SetTitle(const TvuxGradientDraw& title);
    void SetHighlighting(const TvuxDBGridHighlighting& highlighting);
    void SetStripes(const TvuxDBGridStripes& stripes);

    // The plain or striped step: with stripes, rows at an odd distance from TopRow take the odd
    // colours and the others the even ones (stripes follow the screen, not the records);
    // without, the grid's colour and font colour.
    void ApplyRowColours(const TCellColouring& cell, TColor& background, TFont& font) const;
    // The highlighting step: Highlighted takes the grid's test; the focused cell of a current,
    // selected or highlighted row takes the Selected colours (and EditableFocus) when row
    // selection is off and UseSelected on, the other cells of such rows the Active colours (and
    // bold with Active.Bold); any other cell goes through ApplyRowColours.
    void ApplyHighlighting(const TCellColouring& cell, TColor& background, TFont& font, bool& editableFocus,
                           bool& highlighted) const;

    // Copies every setting of another grid style.
    void Assign(const TPersistent& source) override;

protected:
    void Changed();
    TControl* grid_;

private:
    bool useStripes_ = false;
    TvuxGradientDraw title_;
    TvuxDBGridHighlighting highlighting_;
    TvuxDBGridStripes stripes_;
};

class TvuxDBGridStyle : public TvuxGridStyle {
public:
    explicit TvuxDBGridStyle(TControl* grid) : TvuxGridStyle(grid) {}

    // Values below 20 are stored as 20; repaints.
    int TitleHeight() const { return titleHeight_; }
    void SetTitleHeight(int height);
    bool VScroller() const { return vScroller_; }
    void SetVScroller(bool on) { vScroller_ = on; }

    void Assign(const TPersistent& source) override;

private:
    int titleHeight_ = 20;
    bool vScroller_ = false;
};

} // namespace vux
