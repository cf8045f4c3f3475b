/*
 * Builds a record-lookup window with two rows, each a button beside a text panel for its result.
 * Clicking a button creates a fresh TvuxFileLookupForm. One reads the Companies table through the
 * session opened when the form is built, and the other offers the fixed kFlags list. Drop gives
 * each lookup a choice handler that writes to its row's panel, runs Setup and drops it under the
 * button. CreateLookupsForm hands the window to callers.
 */
#include "GalleryLookups.h"

#include "GalleryDemo.h"
#include "TextPanel.h"
#include "vuxButtons.h"
#include "vuxFileLookupForm.h"

namespace vux {
namespace {

constexpr const char* kFlags[] = {"Do not call", "Mailing list",     "Newsletter", "Christmas card", "VIP",
                                  "Credit hold", "Awaiting callback", "Survey sent", "GDPR consent",  "Event invite"};

class TLookupsForm : public TForm {
public:
    explicit TLookupsForm(TComponent* owner) : TForm(owner) {
        SetCaption("Record lookups");
        SetClientSize(640, 200);
        SetColor(clWhite);
        // Opened before the rows exist, under the same session name that PickCompany later gives
        // its lookup's settings.
        OpenDatabase();
        companyResult_ = AddRow("Companies lookup", 20, [this](TControl* button) { PickCompany(button); });
        flagsResult_ = AddRow("Flags multi-pick", 80, [this](TControl* button) { PickFlags(button); });
        flagsResult_->SetCaption("Mailing list\r\nVIP");
    }

private:
    // open receives the clicked button itself, so each picker can drop its lookup directly below
    // that button.
    TTextPanel* AddRow(const AnsiString& caption, int top, std::function<void(TControl*)> open) {
        auto* button = new TvuxButton(this);
        button->SetParent(this);
        button->SetBounds(20, top, 160, 26);
        button->SetCaption(caption);
        button->SetOnClick([button, open](TObject*) { open(button); });
        auto* result = new TTextPanel(this);
        result->SetParent(this);
        result->SetBounds(200, top, 420, 26);
        return result;
    }

    void OpenDatabase() {
        try {
            OpenGalleryDemo(session_, database_, "GalleryLookups");
        } catch (const std::exception&) {
            // No demonstration database next to the program: the lookup reports it when opened.
        }
    }

    // Drops the lookup below the button; the result handler shows the texts and closes it.
    void Drop(TvuxFileLookupForm* lookup, TControl* button, const AnsiString& current, TTextPanel* result) {
        // The handler shows the key, adding the display text in parentheses after two spaces when
        // it is not empty, and then closes the lookup.
        lookup->SetOnChoice([lookup, result](const AnsiString& key, const AnsiString& display, const AnsiString&) {
            AnsiString shown = key;
            if (!display.empty()) shown += "  (" + display + ")";
            result->SetCaption(shown);
            lookup->Close();
        });
        try {
            // If Setup throws, the lookup is deleted here and the error passed on, so no unshown
            // form is left owned by this window.
            lookup->Setup(current);
        } catch (...) {
            delete lookup;
            throw;
        }
        const TPoint below = button->ClientToScreen({0, button->Height()});
        lookup->DropDown(this, below.X, below.Y, -1, -1);
    }

    void PickCompany(TControl* button) {
        auto* lookup = new TvuxFileLookupForm(this);
        lookup->Settings().SetSessionName("GalleryLookups");
        lookup->Settings().SetDatabaseName("DB");
        lookup->Settings().SetTableName("Companies");
        lookup->Settings().SetMap("_ID,_Name");
        lookup->Settings().SetAddRecord(true);
        Drop(lookup, button, {}, companyResult_);
    }

    void PickFlags(TControl* button) {
        auto* lookup = new TvuxFileLookupForm(this);
        TStringList flags;
        for (const char* flag : kFlags) flags.Add(flag);
        lookup->SetList(flags);
        // The panel's text is the starting value. At first it is two of the flags on separate
        // lines; after that it is whatever the last choice wrote there.
        Drop(lookup, button, flagsResult_->Caption(), flagsResult_);
    }

    TEngineSession session_;
    TEngineDatabase database_;
    TTextPanel* companyResult_;
    TTextPanel* flagsResult_;
};

} // namespace

TForm* CreateLookupsForm(TComponent* owner) { return new TLookupsForm(owner); }

} // namespace vux
