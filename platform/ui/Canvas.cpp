/*
 * Draws on a bitmap in the manner of GDI: a rectangle's Right and Bottom are exclusive, and the
 * pen, brush and font chosen on the canvas apply to each call. A canvas is attached to a bitmap
 * with an origin (its 0,0 in bitmap pixels) and an optional base clip. It may also carry its own
 * clip in canvas coordinates, and the two are intersected. The QPainter opens lazily in Painter(),
 * which claims the bitmap so that any other canvas painting on it ends first. Primitives that need
 * exact pixels fill 1-pixel rectangles, while anti-aliased or styled drawing goes through QPen.
 */
#include "Canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cstdlib>
#include <optional>

#include "Bitmap.h"
#include "QtBridge.h"

namespace vux {

struct TCanvas::Target {
    TBitmap* bitmap = nullptr;
    QPoint origin;
    std::optional<QRegion> baseClip; // bitmap coordinates
    // The two clips use different coordinates: the base clip is fixed at attach time in bitmap
    // pixels, while the canvas's own clip follows its origin.
    std::optional<QRegion> clip;     // canvas coordinates
    // One painter per attachment. Destroying the Target ends the painting on the bitmap it was
    // drawing.
    QPainter painter;
};

namespace {

QPainter::CompositionMode CompositionFor(TPenMode mode) {
    switch (mode) {
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmCopy: break;
    }
    // pmCopy uses ordinary source-over drawing.
    return QPainter::CompositionMode_SourceOver;
}

QPen MakePen(const TPen& pen) {
    if (pen.Style() == psClear) return QPen(Qt::NoPen);
    QPen result(ToQColor(pen.Color()));
    // A width of 1 or less becomes Qt's cosmetic width 0, which draws exactly one pixel wide.
    result.setWidth(pen.Width() > 1 ? pen.Width() : 0);
    if (pen.Style() == psDash) result.setStyle(Qt::DashLine);
    if (pen.Style() == psDot) result.setStyle(Qt::DotLine);
    result.setCapStyle(pen.Width() > 1 ? Qt::RoundCap : Qt::SquareCap);
    return result;
}

// The pixels of a line from a to b without b (Bresenham).
QPolygon LinePoints(QPoint a, QPoint b) {
    // Example: from (0,0) to (3,1) yields (0,0), (1,0), (2,1), leaving (3,1) out, which matches
    // the pixels LineTo leaves out.
    QPolygon points;
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    // The error term starts at dx + dy, where dy is negative. It decides whether each step moves
    // in x, in y, or in both.
    int error = dx + dy;
    while (x != b.x() || y != b.y()) {
        points << QPoint(x, y);
        const int twice = 2 * error;
        if (twice >= dy) { error += dy; x += sx; }
        if (twice <= dx) { error += dx; y += sy; }
    }
    return points;
}

// A copy of image whose pixels of colour transparent have alpha 0.
QImage KeyedImage(const QImage& image, TColor transparent) {
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is ignored in the comparison, and a matching pixel becomes 0, fully transparent, so
    // drawImage leaves the destination unchanged there.
    const QRgb key = ToQColor(transparent).rgb() & 0xFFFFFF;
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
    return keyed;
}

QImage DrawableImage(TBitmap& bitmap) {
    // Reading bitmap.Image() ends any painting on the source bitmap first, so the pixels drawn
    // include recent drawing.
    return bitmap.Transparent() ? KeyedImage(bitmap.Image(), bitmap.TransparentColor()) : bitmap.Image();
}

int QtTextFlags(TTextFormat format) {
    int flags = 0;
    // When several alignment bits are set, right wins over centre and bottom wins over vertical
    // centre.
    flags |= format.Contains(tfRight) ? Qt::AlignRight : format.Contains(tfCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= format.Contains(tfBottom)           ? Qt::AlignBottom
             : format.Contains(tfVerticalCenter) ? Qt::AlignVCenter
                                                 : Qt::AlignTop;
    flags |= format.Contains(tfSingleLine) ? Qt::TextSingleLine : 0;
    flags |= format.Contains(tfWordBreak) ? Qt::TextWordWrap : 0;
    flags |= format.Contains(tfExpandTabs) ? Qt::TextExpandTabs : 0;
    // Unless tfNoPrefix is set, '&' marks the next character as an underlined mnemonic and is not
    // shown itself.
    flags |= format.Contains(tfNoPrefix) ? 0 : Qt::TextShowMnemonic;
    return flags;
}

} // namespace

TCanvas::TCanvas() = default;

TCanvas::~TCanvas() { Detach(); }

void TCanvas::Attach(TBitmap& bitmap, TPoint origin, const TRegion* baseClip) {
    // Detaching first ends any painting on the previous bitmap.
    Detach();
    target_ = std::make_unique<Target>();
    target_->bitmap = &bitmap;
    target_->origin = ToQPoint(origin);
    if (baseClip) target_->baseClip = ToQRegion(*baseClip);
}

void TCanvas::AttachInside(TCanvas& other, int dx, int dy) {
    if (!other.target_) {
        Detach();
        return;
    }
    // The new origin is relative to the other canvas's origin, so (dx, dy) is measured in that
    // canvas's coordinates.
    const QPoint origin = other.target_->origin + QPoint(dx, dy);
    std::optional<QRegion> clip;
    // The other canvas's effective clip, in bitmap coordinates.
    if (other.target_->baseClip) clip = *other.target_->baseClip;
    if (other.target_->clip) {
        const QRegion own = other.target_->clip->translated(other.target_->origin);
        clip = clip ? clip->intersected(own) : own;
    }
    // Everything needed from the other canvas is read before Detach, because other may be this
    // canvas, whose target is reset by Detach.
    TBitmap& bitmap = *other.target_->bitmap;
    Detach();
    target_ = std::make_unique<Target>();
    target_->bitmap = &bitmap;
    target_->origin = origin;
    target_->baseClip = clip;
}

void TCanvas::Detach() {
    if (!target_) return;
    // The bitmap ends the painting through EndPainting, which also clears its painting_ record.
    if (target_->painter.isActive()) target_->bitmap->ReleasePainter();
    target_.reset();
}

void TCanvas::EndPainting() {
    if (target_ && target_->painter.isActive()) target_->painter.end();
}

bool TCanvas::IsAttached() const { return target_ != nullptr; }

QPainter& TCanvas::Painter() {
    // The painter begins only when drawing first happens. Claiming the bitmap first makes another
    // canvas painting on it end before this begin.
    QPainter& painter = target_->painter;
    if (!painter.isActive()) {
        target_->bitmap->ClaimPainter(this);
        painter.begin(&target_->bitmap->RawImage());
        painter.translate(target_->origin);
        ApplyClip();
    }
    painter.setRenderHint(QPainter::Antialiasing, antialiased_);
    // Each call resets the composition mode, pen and brush, so every primitive starts from the
    // same state and sets only what it needs.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    return painter;
}

void TCanvas::ApplyClip() {
    // While no painter is active, the clip is only stored. Painter() applies it when painting
    // begins.
    if (!target_ || !target_->painter.isActive()) return;
    std::optional<QRegion> clip;
    // The base clip is moved into canvas coordinates so that both clips match the painter's
    // translated system.
    if (target_->baseClip) clip = target_->baseClip->translated(-target_->origin);
    if (target_->clip) clip = clip ? clip->intersected(*target_->clip) : *target_->clip;
    if (clip) target_->painter.setClipRegion(*clip);
    else target_->painter.setClipping(false);
}

void TCanvas::FillRect(const TRect& rect) {
    if (!target_ || brush_.Style() == bsClear || rect.IsEmpty()) return;
    // A clear brush draws nothing.
    Painter().fillRect(ToQRect(rect), ToQColor(brush_.Color()));
}

void TCanvas::FrameRect(const TRect& rect) {
    if (!target_ || rect.IsEmpty()) return;
    const QColor color = ToQColor(brush_.Color());
    QPainter& painter = Painter();
    // FrameRect draws with the brush colour. Bottom - 1 and Right - 1 are the last row and column
    // inside the rectangle.
    painter.fillRect(QRect(rect.Left, rect.Top, rect.Width(), 1), color);
    painter.fillRect(QRect(rect.Left, rect.Bottom - 1, rect.Width(), 1), color);
    painter.fillRect(QRect(rect.Left, rect.Top, 1, rect.Height()), color);
    painter.fillRect(QRect(rect.Right - 1, rect.Top, 1, rect.Height()), color);
}

void TCanvas::DrawFocusRect(const TRect& rect, TColor color) {
    if (!target_ || rect.IsEmpty()) return;
    const QColor qColor = ToQColor(color);
    QPainter& painter = Painter();
    // Pixels alternate from Left and Top, so only every second pixel of each edge is set.
    for (int x = rect.Left; x < rect.Right; x += 2) {
        painter.fillRect(QRect(x, rect.Top, 1, 1), qColor);
        painter.fillRect(QRect(x, rect.Bottom - 1, 1, 1), qColor);
    }
    for (int y = rect.Top; y < rect.Bottom; y += 2) {
        painter.fillRect(QRect(rect.Left, y, 1, 1), qColor);
        painter.fillRect(QRect(rect.Right - 1, y, 1, 1), qColor);
    }
}

void TCanvas::Rectangle(const TRect& rect) {
    if (!target_ || rect.IsEmpty()) return;
    // The border is limited to the smaller side: with a pen width of 5 on a 10x3 rectangle, it is
    // 3.
    const int border = pen_.Style() == psClear ? 0 : std::min(pen_.Width(), std::min(rect.Width(), rect.Height()));
    // The fill stops inside the border, so the border pixels are drawn once, in the pen mode. With
    // a pen width of 2, the rectangle (0,0,10,6) is filled at (2,2,8,4).
    if (brush_.Style() == bsSolid) Painter().fillRect(ToQRect(rect.Inflate(-border, -border)), ToQColor(brush_.Color()));
    if (border == 0) return;
    QPainter& painter = Painter();
    // The second Painter() call reset the mode to source-over, so the pen mode is set after it.
    painter.setCompositionMode(CompositionFor(pen_.Mode()));
    const QColor color = ToQColor(pen_.Color());
    for (int ring = 0; ring < border; ++ring) {
        const TRect r = rect.Inflate(-ring, -ring);
        if (r.IsEmpty()) break;
        // The row and column tests keep the rings from drawing any pixel twice. In xor or not mode
        // a second pass would undo the first.
        painter.fillRect(QRect(r.Left, r.Top, r.Width(), 1), color);
        if (r.Height() > 1) painter.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), color);
        if (r.Height() > 2) {
            painter.fillRect(QRect(r.Left, r.Top + 1, 1, r.Height() - 2), color);
            if (r.Width() > 1) painter.fillRect(QRect(r.Right - 1, r.Top + 1, 1, r.Height() - 2), color);
        }
    }
}

void TCanvas::RoundRect(const TRect& rect, int radius, TRoundCorners corners) {
    if (!target_ || rect.IsEmpty()) return;
    const auto spans = RoundRectSpans(rect, radius, corners);
    QPainter& painter = Painter();
    if (brush_.Style() == bsSolid) {
        const QColor fill = ToQColor(brush_.Color());
        // Each span holds one row's horizontal extent, Left inclusive and Right exclusive. The
        // fill uses the painter's default source-over mode.
        for (int row = 0; row < static_cast<int>(spans.size()); ++row)
            painter.fillRect(QRect(spans[row].Left, rect.Top + row, spans[row].Right - spans[row].Left, 1), fill);
    }
    if (pen_.Style() == psClear) return;
    // The outline is every pixel of the shape that has a neighbour outside it.
    const QColor color = ToQColor(pen_.Color());
    painter.setCompositionMode(CompositionFor(pen_.Mode()));
    const int last = static_cast<int>(spans.size()) - 1;
    for (int row = 0; row <= last; ++row) {
        const TSpan& span = spans[row];
        const int y = rect.Top + row;
        if (row == 0 || row == last) {
            painter.fillRect(QRect(span.Left, y, span.Right - span.Left, 1), color);
            continue;
        }
        // On a middle row, the interior starts where both neighbouring rows and this row's own
        // inner pixel agree. With a span of 2..8, the row above at 3..7 and the row below at 2..8,
        // the outline covers 2..3 and 7..8.
        const int innerLeft = std::max({spans[row - 1].Left, spans[row + 1].Left, span.Left + 1});
        const int innerRight = std::min({spans[row - 1].Right, spans[row + 1].Right, span.Right - 1});
        // A row with no interior, which happens near tight corners, is drawn as outline along its
        // whole width.
        if (innerLeft >= innerRight) {
            painter.fillRect(QRect(span.Left, y, span.Right - span.Left, 1), color);
            continue;
        }
        painter.fillRect(QRect(span.Left, y, innerLeft - span.Left, 1), color);
        painter.fillRect(QRect(innerRight, y, span.Right - innerRight, 1), color);
    }
}

void TCanvas::Ellipse(const TRect& rect) {
    if (!target_ || rect.IsEmpty()) return;
    QPainter& painter = Painter();
    painter.setCompositionMode(CompositionFor(pen_.Mode()));
    painter.setPen(MakePen(pen_));
    if (brush_.Style() == bsSolid) painter.setBrush(ToQColor(brush_.Color()));
    // QPainter's outline covers the rectangle plus one pixel, so the size is reduced by one to
    // keep the ellipse inside the exclusive bounds.
    painter.drawEllipse(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
    if (!target_ || points.empty()) return;
    QPolygon polygon;
    for (TPoint p : points) polygon << ToQPoint(p);
    QPainter& painter = Painter();
    painter.setCompositionMode(CompositionFor(pen_.Mode()));
    painter.setPen(MakePen(pen_));
    // When the brush is not solid, the painter keeps the no-brush state from Painter(), so only
    // the outline is drawn.
    if (brush_.Style() == bsSolid) painter.setBrush(ToQColor(brush_.Color()));
    painter.drawPolygon(polygon);
}

void TCanvas::FillRegion(const TRegion& region) {
    if (!target_ || brush_.Style() == bsClear) return;
    QPainter& painter = Painter();
    const QColor color = ToQColor(brush_.Color());
    for (const TRect& r : region.Rects()) painter.fillRect(ToQRect(r), color);
}

void TCanvas::LineTo(int x, int y) {
    const QPoint from = ToQPoint(penPos_), to(x, y);
    // The pen position moves even when nothing is drawn, so MoveTo/LineTo sequences stay
    // consistent without a target or with a clear pen.
    penPos_ = {x, y};
    if (!target_ || pen_.Style() == psClear || from == to) return;
    QPainter& painter = Painter();
    painter.setCompositionMode(CompositionFor(pen_.Mode()));
    if (pen_.Width() > 1 || pen_.Style() != psSolid) {
        painter.setPen(MakePen(pen_));
        painter.drawLine(from, to);
        return;
    }
    const QColor color = ToQColor(pen_.Color());
    if (from.y() == to.y()) {
        // The end pixel is excluded in both directions. From (5,y) to (2,y), left is 3 and the
        // width is 3, so pixels 3, 4 and 5 are drawn.
        const int left = from.x() < to.x() ? from.x() : to.x() + 1;
        painter.fillRect(QRect(left, from.y(), std::abs(to.x() - from.x()), 1), color);
        return;
    }
    if (from.x() == to.x()) {
        const int top = from.y() < to.y() ? from.y() : to.y() + 1;
        painter.fillRect(QRect(from.x(), top, 1, std::abs(to.y() - from.y())), color);
        return;
    }
    // Diagonal lines are plotted point by point with a cosmetic pen, which gives the same pixels
    // as LinePoints.
    painter.setPen(QPen(color, 0));
    painter.drawPoints(LinePoints(from, to));
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
    if (points.empty()) return;
    // A single point only moves the pen and draws nothing.
    MoveTo(points.front().X, points.front().Y);
    for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i].X, points[i].Y);
}

TSize TCanvas::TextExtent(const AnsiString& text) {
    const QFontMetrics metrics(ToQFont(font_));
    // Text is measured from the font alone, so this works on a canvas that is not attached.
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void TCanvas::TextOut(int x, int y, const AnsiString& text) {
    const TSize extent = TextExtent(text);
    // The pen ends at the right edge of the text, so the next TextOut can continue from there.
    penPos_ = {x + extent.cx, y};
    if (!target_ || text.empty()) return;
    const QFont font = ToQFont(font_);
    QPainter& painter = Painter();
    if (brush_.Style() == bsSolid) painter.fillRect(QRect(x, y, extent.cx, extent.cy), ToQColor(brush_.Color()));
    painter.setFont(font);
    painter.setPen(ToQColor(font_.Color()));
    // The text baseline is placed at y plus the ascent, so y is the top of the text cell.
    painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), ToQString(text));
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const AnsiString& text) {
    if (!target_) return;
    const std::optional<QRegion> saved = target_->clip;
    IntersectClipRect(rect);
    FillRect(rect);
    const TBrushStyle style = brush_.Style();
    // The rectangle has already been filled, so TextOut runs with a clear brush and does not paint
    // its own background box.
    brush_.SetStyle(bsClear);
    TextOut(x, y, text);
    brush_.SetStyle(style);
    // The caller's clip is restored exactly, including having no clip of its own.
    target_->clip = saved;
    ApplyClip();
}

void TCanvas::DrawText(TRect& rect, const AnsiString& text, TTextFormat format) {
    const QFont font = ToQFont(font_);
    const QFontMetrics metrics(font);
    QString shown = ToQString(text);
    if (format.Contains(tfEndEllipsis) && !format.Contains(tfWordBreak))
        shown = metrics.elidedText(shown, Qt::ElideRight, rect.Width(), QtTextFlags(format) & Qt::TextShowMnemonic);
    const int flags = QtTextFlags(format);
    if (format.Contains(tfCalcRect)) {
        // Without word breaks the width is effectively unlimited, so the result is the natural
        // width of the text. With word breaks the given width is used, and at least 1.
        const int width = format.Contains(tfWordBreak) ? std::max(rect.Width(), 1) : 0x3FFFFFFF;
        const QRect bounds = metrics.boundingRect(QRect(rect.Left, rect.Top, width, 0x3FFFFFFF), flags, shown);
        rect.Right = rect.Left + bounds.width();
        rect.Bottom = rect.Top + bounds.height();
        // With tfCalcRect only rect's Right and Bottom change and nothing is drawn, so this works
        // without a target.
        return;
    }
    if (!target_ || rect.IsEmpty()) return;
    QPainter& painter = Painter();
    // The clip, font and pen set below are undone by restore, so they do not outlast this call.
    painter.save();
    if (!format.Contains(tfNoClip)) painter.setClipRect(ToQRect(rect), Qt::IntersectClip);
    if (brush_.Style() == bsSolid)
        painter.fillRect(painter.boundingRect(ToQRect(rect), flags, shown), ToQColor(brush_.Color()));
    painter.setFont(font);
    painter.setPen(ToQColor(font_.Color()));
    painter.drawText(ToQRect(rect), flags, shown);
    painter.restore();
}

void TCanvas::Draw(int x, int y, TBitmap& bitmap) {
    if (!target_ || bitmap.Empty()) return;
    const QImage image = DrawableImage(bitmap);
    Painter().drawImage(QPoint(x, y), image);
}

void TCanvas::StretchDraw(const TRect& dest, TBitmap& bitmap) {
    if (!target_ || bitmap.Empty() || dest.IsEmpty()) return;
    const QImage image = DrawableImage(bitmap).scaled(dest.Width(), dest.Height(), Qt::IgnoreAspectRatio,
                                                      Qt::FastTransformation);
    Painter().drawImage(QPoint(dest.Left, dest.Top), image);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
    if (!target_ || !source.target_ || dest.IsEmpty() || sourceRect.IsEmpty()) return;
    // The source rectangle is in the source canvas's coordinates and is shifted by its origin.
    // Reading through Image() ends any painting in progress on the source bitmap, which may be
    // this canvas's own.
    QImage part = source.target_->bitmap->Image().copy(ToQRect(sourceRect).translated(source.target_->origin));
    if (part.size() != QSize(dest.Width(), dest.Height()))
        part = part.scaled(dest.Width(), dest.Height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QPainter& painter = Painter();
    // Source mode copies pixels as they are, replacing what is underneath.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(dest.Left, dest.Top), part);
}

TColor TCanvas::Pixel(int x, int y) const {
    if (!target_) return clNone;
    const QImage& image = target_->bitmap->RawImage();
    // The point is read from the bitmap after moving it by the origin. The clip plays no part, and
    // points outside the bitmap give clNone.
    const QPoint p = QPoint(x, y) + target_->origin;
    if (!image.rect().contains(p)) return clNone;
    const QRgb rgb = image.pixel(p);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    if (!target_) return;
    QPainter& painter = Painter();
    // Source mode replaces the pixel outright, but the current clip still applies.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

void TCanvas::SetClipRect(const TRect& rect) { SetClipRegion(TRegion::FromRect(rect)); }

void TCanvas::SetClipRegion(const TRegion& region) {
    if (!target_) return;
    // This replaces the canvas's own clip. The base clip from attaching still applies on top of
    // it.
    target_->clip = ToQRegion(region);
    ApplyClip();
}

void TCanvas::IntersectClipRect(const TRect& rect) { IntersectClipRegion(TRegion::FromRect(rect)); }

void TCanvas::IntersectClipRegion(const TRegion& region) {
    if (!target_) return;
    const QRegion added = ToQRegion(region);
    target_->clip = target_->clip ? target_->clip->intersected(added) : added;
    ApplyClip();
}

void TCanvas::ResetClip() {
    if (!target_) return;
    // Only the canvas's own clip is dropped. The base clip cannot be removed from here.
    target_->clip.reset();
    ApplyClip();
}

TRect TCanvas::ClipRect() const {
    if (!target_) return {};
    // The result is the bitmap area in canvas coordinates, cut down by both clips and returned as
    // a bounding rectangle. A clip made of two separate rectangles therefore reports the box that
    // encloses both.
    QRegion area(target_->bitmap->RawImage().rect().translated(-target_->origin));
    if (target_->baseClip) area = area.intersected(target_->baseClip->translated(-target_->origin));
    if (target_->clip) area = area.intersected(*target_->clip);
    return FromQRect(area.boundingRect());
}

} // namespace vux
