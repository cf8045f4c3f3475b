#pragma once
// The gallery window: every visual component built so far, in its main states, laid out in
// labelled rows. Later components add their rows here.

#include "Forms.h"

namespace vux {

class TGalleryForm : public TForm {
public:
    explicit TGalleryForm(TComponent* owner);

private:
    int AddHeading(const AnsiString& text, int top);
    int AddHeadingAt(const AnsiString& text, int left, int top, int width);
    void AddGradients(int top);
    void AddButtonStates(int top);
    void AddButtonLooks(int top);
    void AddPredefinedGlyphs(int top);
    void AddLayouts(int top);
    void AddSections(int top);
    void AddGridStyles(int top);
    // A second column, in GalleryPageHolders.cpp.
    void AddPageHolders(int left, int top, int width);
    // Under both columns, in GalleryFlatControls.cpp: edits and string grids at the left,
    // splitters, a memo and tick boxes at the right.
    void AddEditsAndGrids(int left, int top, int width);
    void AddSmallControls(int left, int top, int width);

    // The scrolled sheet every row is put on.
    TControl* sheet_ = nullptr;
};

} // namespace vux
