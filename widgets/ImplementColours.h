#pragma once
// Colour schemes: one process-wide set of colours and seven button styles, and the operation
// that pushes it onto the components a container owns, choosing by each component's class name
// (PublishedSettings.h) which of its settings change.
//
// ApplyColourScheme(container), for each component the container owns, in order, by its class
// name in lower case (settings a component does not publish are skipped; other classes are
// left alone; nested containers are not entered):
//   "tlabel"                      Transparent := true
//   "tvuxdbgrid", "tvuxstringgrid" Flat := true, Ctl3D := false, ParentFont := false,
//                                 Color (GridColor), Font.Color (GridFontColor),
//                                 TitleFont.Color (TitleFontColor; "tvuxdbgrid" only),
//                                 GridStyle.Title.ColorFrom / ColorTo (GradientFrom / To),
//                                 GridStyle.Title.Direction := "fdTopToBottom",
//                                 GridStyle.Highlighting.Selected.Color / FontColor (SelectionColor
//                                 / SelectionTextColor), GridStyle.Highlighting.Active.Color /
//                                 FontColor (ActiveColor / ActiveFontColor); DefaultRowHeight is
//                                 read first and set back last
//   "tdbgradlabel"                BeginColor, EndColor (GradientFrom, GradientTo),
//                                 GradientStyle := "gsVertical", TxtHiliteClr := 0xC0C0C0
//   "tvuxbutton", "tvuxdbbutton", "tvuxpgbutton"
//                                 CornerRounding; StyleUp, StyleOver, StyleDown from button styles
//                                 1 to 3
//   "tvuxpageholder"              Color, Settings.Color (ContainerColor); TabUp, TabOver,
//                                 TabActive, TabFixedUp from button styles 4 to 7
//   "tpanel"                      ParentColor := true
//   the lookup edits ("tlucalc", "tludbcalc", "tluimage", "tludbimage", "tlucolour",
//   "tlucomponent", "tlufindinfile", "tludatabase", "tluxref", "tludatetime", "tludbdatetime")
//                                 ButtonColor, ButtonGradientTo, ButtonColorHot, BorderColor,
//                                 BorderColorHot, Color (EditColor), ColorEditing (EditingColor),
//                                 Font.Color (EditFontColor)
//   the edits ("tvuxedit", "tvuxdbedit", "tvuxspelledit", "tvuxspelldbedit", "tvuxmemo",
//   "tvuxdbmemo", "tvuxspellmemo", "tvuxspelldbmemo", "tvuxdbpno")
//                                 BorderColor, BorderColorHot, Color (EditColor), ColorEditing
//                                 (EditingColor), Font.Color (EditFontColor)
//   "tdbctrlgrid"                 Color (GridColor), SelectedColor (SelectionColor), Font.Color
//                                 (GridFontColor)
//   "tadvstringgrid"              Look := "glXP", ControlLook.FixedGradientFrom / To
//                                 (GradientFrom / To), ControlLook.FixedGradientMirrorFrom / To
//                                 (MirrorGradientFrom / To), ControlLook.ControlStyle := "csFlat",
//                                 FixedFont.Color (TitleFontColor), SelectionColor,
//                                 SelectionTextColor, Color (GridColor), GridLineColor,
//                                 GridFixedLineColor (FixedGridLineColor), Font.Color
//                                 (GridFontColor)
// A button style sets a style object's BorderColor, BorderStyle, ColorFrom, ColorTo,
// Direction, SolidColor, Transparent and FontColor, each where the style has it. Finally the
// message kColourSchemeApplied is posted to the container (it arrives as a Qt event of type
// QEvent::User + kColourSchemeApplied) and the container's Color and Font.Color become
// ContainerColor and ContainerFontColor.

#include <array>

#include "AnsiString.h"
#include "Colors.h"
#include "Controls.h"

namespace vux {

// One button style of a scheme. BorderStyle and Direction name their values ("bsSingle",
// "fdTopToBottom"); a name the style does not know leaves that setting alone.
struct RBtnStyle {
    TColor BorderColor = 0;
    AnsiString BorderStyle;
    TColor ColorFrom = 0;
    TColor ColorTo = 0;
    AnsiString Direction;
    TColor SolidColor = 0;
    bool Transparent = false;
    TColor FontColor = 0;
};

struct TColourScheme {
    // The date and time picker applies the scheme only when its name is not empty.
    AnsiString Name;
    TColor GradientFrom = 0, GradientTo = 0;
    TColor MirrorGradientFrom = 0, MirrorGradientTo = 0;
    TColor TitleFontColor = 0;
    TColor SelectionColor = 0, SelectionTextColor = 0;
    TColor GridColor = 0, GridFontColor = 0;
    TColor GridLineColor = 0, FixedGridLineColor = 0;
    TColor ActiveColor = 0, ActiveFontColor = 0;
    int CornerRounding = 0;
    // Button up, over, down; tab up, over, active, fixed up.
    std::array<RBtnStyle, 7> ButtonStyles{};
    TColor ContainerColor = 0, ContainerFontColor = 0;
    TColor BorderColor = 0, BorderColorHot = 0;
    TColor ButtonColor = 0, ButtonGradientTo = 0, ButtonColorHot = 0;
    TColor EditColor = 0, EditingColor = 0, EditFontColor = 0;
};

// The process's scheme: empty (no name, every value 0) until a scheme source fills it.
TColourScheme& ColourScheme();

// WM_USER + 122.
inline constexpr int kColourSchemeApplied = 0x047A;

void ApplyColourScheme(TControl& container);

} // namespace vux
