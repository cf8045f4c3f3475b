/*
 * Draws a check box in a rectangle with the canvas's pen and brush, and leaves them set to the
 * last colours used. The frame is either a flat one-pixel grey frame or a sunken two-tone border.
 * The face is filled with the window colour, or the button face when disabled, and a checked box
 * gets a tick scaled to the face.
 */
#include "CheckBoxFrame.h"

namespace vux {

void DrawCheckBoxFrame(TCanvas& canvas, const TRect& rect, bool checked, bool flat, bool enabled) {
    // Boxes under 4 pixels in either direction are not drawn at all.
    if (rect.Width() < 4 || rect.Height() < 4) return;
    TRect face = rect.Inflate(-1, -1);
    if (flat) {
        canvas.Brush().SetColor(clGray);
        canvas.FrameRect(rect);
    } else {
        // Sunken: dark outer top-left, white outer bottom-right, then the inner pair.
        canvas.Pen().SetStyle(psSolid);
        canvas.Pen().SetColor(clBtnShadow);
        // LineTo leaves out its end point, so each stroke stops just short of its corner, and the
        // bottom edge runs to rect.Left - 1 so that rect.Left is included.
        canvas.MoveTo(rect.Left, rect.Bottom - 1);
        canvas.LineTo(rect.Left, rect.Top);
        canvas.LineTo(rect.Right, rect.Top);
        canvas.Pen().SetColor(clBtnHighlight);
        canvas.MoveTo(rect.Right - 1, rect.Top + 1);
        canvas.LineTo(rect.Right - 1, rect.Bottom - 1);
        canvas.LineTo(rect.Left - 1, rect.Bottom - 1);
        canvas.Pen().SetColor(cl3DDkShadow);
        canvas.MoveTo(rect.Left + 1, rect.Bottom - 2);
        canvas.LineTo(rect.Left + 1, rect.Top + 1);
        canvas.LineTo(rect.Right - 1, rect.Top + 1);
        // The sunken face starts inside both left/top lines but inside only the single
        // right/bottom line.
        face = {rect.Left + 2, rect.Top + 2, rect.Right - 1, rect.Bottom - 1};
    }
    canvas.Brush().SetColor(enabled ? clWindow : clBtnFace);
    canvas.FillRect(face);
    if (!checked) return;
    // A tick of two-pixel strokes: down to the lower third, then up to the top right.
    const int size = std::min(face.Width(), face.Height());
    // For a 13 x 13 sunken box the face is 10 x 10 and size is 10, so the tick runs from (2, 3) to
    // (5, 7) to (9, 1) of the face; the last point lies one column further because LineTo leaves
    // it out.
    const int left = face.Left + (face.Width() - size) / 2 + size / 5;
    const int top = face.Top + (face.Height() - size) / 2;
    const int downX = left + size * 2 / 9 + 1, downY = top + size * 3 / 5 + 1;
    const int right = face.Left + (face.Width() + size) / 2 - size / 5;
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetColor(enabled ? clWindowText : clGrayText);
    // Two passes one pixel apart in y make each stroke two pixels thick.
    for (int thickness = 0; thickness < 2; ++thickness) {
        const int y0 = top + size / 3 + thickness;
        canvas.MoveTo(left, y0);
        canvas.LineTo(downX, downY + thickness);
        canvas.LineTo(right + 1, top + size / 5 + thickness - 1);
    }
}

} // namespace vux
