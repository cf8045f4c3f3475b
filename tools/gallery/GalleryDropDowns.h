#pragma once
// The gallery's "Drop-downs" page: an opener for each close mode of the drop-down base and one
// for the long text editor with its spelling checker. Each sample drop-down says how it closes
// and can open a nested one; the page reports how the last drop-down ended.

#include "Forms.h"

namespace vux {

class TvuxMemo;
class TvuxSpellChecker;

class TGalleryDropDowns : public TForm {
public:
    explicit TGalleryDropDowns(TComponent* owner);

    // The page's report on the last drop-down ("ddfParentSelf: hidden", "... closed").
    const AnsiString& Report() const { return report_; }

protected:
    void Paint() override;

private:
    void AddModeOpeners(int top);
    void AddLongTextOpener(int top);
    void SetReport(const AnsiString& report);

    TvuxMemo* longText_ = nullptr;
    TvuxSpellChecker* spellChecker_ = nullptr;
    AnsiString report_ = "Open a drop-down, then click inside it, beside it, elsewhere, or press Escape.";
};

} // namespace vux
