/*
 * Builds the query generator gallery page: the form loads the demonstration definitions, tries to
 * open the demonstration database under the names those definitions give, and stacks a euqgFilter
 * generator above a euqgSQL one, both reading the same definitions. The form class is reachable
 * from outside only through CreateQueryGeneratorForm.
 */
#include "GalleryQueryGenerator.h"

#include "DemoDefinitions.h"
#include "GalleryDemo.h"
#include "vuxEUQG.h"

namespace vux {
namespace {

constexpr int kMargin = 12;
constexpr int kWidth = 760;

class TQueryGeneratorForm : public TForm {
public:
    explicit TQueryGeneratorForm(TComponent* owner) : TForm(owner) {
        SetCaption("vux gallery: query generator");
        SetColor(clWhite);
        Font().SetName("Tahoma");
        Font().SetSize(8);
        SetClientSize(kWidth + 2 * kMargin, 660);
        // Must run before OpenDemoDatabase, which takes the session and database names from defs_.
        LoadDemoDefinitions(defs_);
        OpenDemoDatabase();
        AddGenerator(euqgFilter, "Filter: criteria rows of Companies", kMargin, 220);
        // The second generator starts at 2 * 12 + 220 = 244, which is 12 pixels below the first,
        // and ends at 644, inside the 660-pixel client height.
        AddGenerator(euqgSQL, "Query: criteria, select list, sort order and grouping", 2 * kMargin + 220, 400);
    }

private:
    // Under the session and alias names the demonstration definitions use.
    void OpenDemoDatabase() {
        try {
            OpenGalleryDemo(session_, database_, defs_.SessionName(), defs_.DatabaseName());
        } catch (const std::exception&) {
            // No demonstration database next to the program: the generators work without it.
        }
    }

    void AddGenerator(TvuxEUQGType type, const AnsiString& title, int top, int height) {
        auto* generator = new TvuxEUQG(this);
        generator->SetParent(this);
        generator->SetBounds(kMargin, top, kWidth, height);
        generator->SeteuqgType(type);
        generator->SetTitle(title);
        // Each generator keeps this pointer, and defs_ is a member of the form that owns the
        // generators.
        generator->SetDefinitions(&defs_);
    }

    TEngineSession session_;
    TEngineDatabase database_;
    TvuxEUQGDefs defs_;
};

} // namespace

TForm* CreateQueryGeneratorForm(TComponent* owner) { return new TQueryGeneratorForm(owner); }

} // namespace vux
