#include "vuxEUQG.h"

#include "vuxEUQGTitleBar_p.h"

namespace vux {

namespace {
constexpr int kPanelWidth = 692;
constexpr int kPanelHeight = 200;
constexpr int kRightPanelWidth = 285;
constexpr int kSplitterSize = 6;
constexpr TColor kBorderColour = 0x808080;
} // namespace

// --- Title bar ------------------------------------------------------------------------------

TEUQGTitleBar::TEUQGTitleBar(TComponent* owner) : TControl(owner) {
    SetHeight(kHeight);
    Font().SetStyle({fsBold});
}

void TEUQGTitleBar::SetText(const AnsiString& text) {
    text_ = text;
    Invalidate();
}

void TEUQGTitleBar::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void TEUQGTitleBar::Paint() {
    TRect area = Rect(4, 0, Width() - 4, Height());
    TTextFormat format{tfSingleLine, tfVerticalCenter, tfEndEllipsis, tfNoPrefix};
    if (alignment_ == taCenter) format.Include(tfCenter);
    else if (alignment_ == taRightJustify) format.Include(tfRight);
    Canvas().Brush().SetStyle(bsClear);
    Canvas().DrawText(area, text_, format);
}

// --- Panel ----------------------------------------------------------------------------------

TvuxEUQG::TvuxEUQG(TComponent* owner) : TControl(owner), core_(new TvuxEUQGCore(this)) {
    LoadMenuPicture();
    Constraints().SetMinHeight(kPanelHeight);
    Constraints().SetMinWidth(kPanelWidth);
    SetBounds(Left(), Top(), kPanelWidth, kPanelHeight);
    titleBar_ = new TEUQGTitleBar(this);
    lowerSplitter_ = new TvuxSplitter(this);
    lowerPanel_ = new TControl(this);
    rightPanel_ = new TControl(this);
    rightSplitter_ = new TvuxSplitter(this);
    for (TvuxDBGrid*& grid : grids_) grid = new TvuxDBGrid(this);
    // A criteria row appended in the grid is entered from its first column.
    core_->Table(tkCriteria).SetAfterInsert([this](TDataSet*) { grids_[tkCriteria]->SetSelectedIndex(0); });
}

// The grids are freed after this body, as owned components; the focus leaving them then must
// not reach the panel.
TvuxEUQG::~TvuxEUQG() {
    for (TvuxDBGrid* grid : grids_) {
        grid->SetOnEnter(nullptr);
        grid->SetOnExit(nullptr);
    }
}

TControl& TvuxEUQG::TitleBar() const { return *titleBar_; }

void TvuxEUQG::SetTitleAlignment(TAlignment alignment) {
    if (alignment == titleAlignment_) return;
    titleAlignment_ = alignment;
    titleBar_->SetAlignment(alignment);
}

void TvuxEUQG::SetTitleVisible(bool visible) {
    titleVisible_ = visible;
    ShowTitleBar(visible);
}

AnsiString TvuxEUQG::Title() const { return titleBar_->Text(); }

void TvuxEUQG::SetTitle(const AnsiString& title) {
    if (title == titleBar_->Text()) return;
    titleBar_->SetText(title);
    ShowTitleBar(!title.empty() && titleVisible_);
}

void TvuxEUQG::ShowTitleBar(bool show) { titleBar_->SetVisible(show); }

void TvuxEUQG::SetVisibleGrids(TeuqgVisibles grids) {
    if (grids == visibleGrids_) return;
    visibleGrids_ = grids;
    ApplyVisibleGrids();
}

void TvuxEUQG::SeteuqgType(TvuxEUQGType type) {
    if (type == euqgType()) return;
    core_->SeteuqgType(type);
    if (type == euqgSQL && windowSetUp_) {
        BuildSqlArea();
        OfferFields();
    }
    ShowSqlArea(type == euqgSQL);
}

void TvuxEUQG::SetDefinitions(TvuxEUQGDefs* defs) {
    if (defs == Definitions()) return;
    core_->SetDefinitions(defs);
    if (windowSetUp_) OfferFields();
}

AnsiString TvuxEUQG::GetFilterText() {
    PostPendingEdits();
    return core_->GetFilterText();
}

AnsiString TvuxEUQG::GetSQLText(int part) {
    PostPendingEdits();
    return core_->GetSQLText(part);
}

void TvuxEUQG::PostPendingEdits() {
    for (TvuxDBGrid* grid : grids_)
        if (grid->EditorMode()) grid->HideEditor();
    core_->PostPendingEdits();
}

// --- Layout ---------------------------------------------------------------------------------

void TvuxEUQG::Loaded() {
    TControl::Loaded();
    SetupWindow();
}

void TvuxEUQG::SetupWindow() {
    if (windowSetUp_) return;
    windowSetUp_ = true;
    titleBar_->SetParent(this);
    titleBar_->SetAlign(alTop);
    titleBar_->SetAlignment(titleAlignment_);
    ShowTitleBar(!Title().empty() && titleVisible_);
    SetupGrid(tkCriteria, *this, alClient, 100, 100);
    if (euqgType() == euqgSQL) BuildSqlArea();
    OfferFields();
    FitHeights();
    grids_[tkCriteria]->SetFocus();
}

// Parenting order decides the stacking of the bottom-aligned parts: the lower panel first (at
// the bottom edge), the splitter above it. In the right panel the sort grid comes first (at the
// top), the splitter below it, and the grouping grid takes the rest.
void TvuxEUQG::BuildSqlArea() {
    if (sqlAreaBuilt_ || !windowSetUp_ || euqgType() != euqgSQL) return;
    sqlAreaBuilt_ = true;
    lowerPanel_->SetParent(this);
    lowerPanel_->SetHeight(Height() / 2);
    lowerPanel_->SetAlign(alBottom);
    lowerSplitter_->SetParent(this);
    lowerSplitter_->SetAlign(alBottom);
    lowerSplitter_->SetHeight(kSplitterSize);
    rightPanel_->SetParent(lowerPanel_);
    rightPanel_->SetWidth(kRightPanelWidth);
    rightPanel_->SetAlign(alRight);
    // The select list takes the width the sort and grouping grids leave.
    SetupGrid(tkSelect, *lowerPanel_, alClient, 400, 100);
    SetupGrid(tkSort, *rightPanel_, alTop, 290, 50);
    rightSplitter_->SetParent(rightPanel_);
    rightSplitter_->SetAlign(alTop);
    rightSplitter_->SetHeight(kSplitterSize);
    SetupGrid(tkGroup, *rightPanel_, alClient, 290, 50);
    ShowSqlArea(true);
}

void TvuxEUQG::ShowSqlArea(bool show) {
    if (!sqlAreaBuilt_) return;
    if (!show)
        for (TvuxEUQGTable kind : {tkGroup, tkSort, tkSelect}) core_->Table(kind).EmptyTable();
    lowerPanel_->SetVisible(show);
    lowerSplitter_->SetVisible(show);
    ApplyVisibleGrids();
    FitHeights();
}

void TvuxEUQG::ApplyVisibleGrids() {
    if (!sqlAreaBuilt_ || euqgType() != euqgSQL) return;
    const bool select = visibleGrids_.Contains(euqgSelect);
    const bool sort = visibleGrids_.Contains(euqgOrder);
    const bool group = visibleGrids_.Contains(euqgGroup);
    const std::array<std::pair<TvuxEUQGTable, bool>, 3> shown = {{{tkSelect, select}, {tkSort, sort}, {tkGroup, group}}};
    for (const auto& [kind, visible] : shown) {
        grids_[kind]->SetVisible(visible);
        if (!visible) core_->Table(kind).EmptyTable();
    }
    // A grid left alone fills the right panel; without either, the select grid fills the area.
    grids_[tkSort]->SetAlign(group ? alTop : alClient);
    rightSplitter_->SetVisible(sort && group);
    rightPanel_->SetVisible(sort || group);
    FitHeights();
}

// The criteria grid takes what the title bar and the lower area leave; in SQL mode the lower
// area takes half the panel's height and the sort grid half the right panel's.
void TvuxEUQG::FitHeights() {
    if (!windowSetUp_) return;
    grids_[tkCriteria]->RefitColumns();
    if (euqgType() != euqgSQL) return;
    BuildSqlArea();
    lowerPanel_->SetHeight(Height() / 2);
    if (grids_[tkSort]->Align() == alTop)
        grids_[tkSort]->SetHeight(lowerPanel_->Height() / 2 - rightSplitter_->Height() / 2);
    for (TvuxEUQGTable kind : {tkSelect, tkSort, tkGroup}) grids_[kind]->RefitColumns();
}

void TvuxEUQG::Resize() {
    TControl::Resize();
    FitHeights();
}

// A single flat border; the parts lie inside it.
void TvuxEUQG::Paint() {
    Canvas().Brush().SetColor(kBorderColour);
    Canvas().FrameRect(ClientRect());
}

TRect TvuxEUQG::AlignRect() const {
    const TRect client = ClientRect();
    return Rect(client.Left + 1, client.Top + 1, client.Right - 1, client.Bottom - 1);
}

} // namespace vux
