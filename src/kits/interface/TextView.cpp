#include "kits/interface/TextView.h"

#include <cmath>
#include <cstring>

BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
                     uint32 flags)
    : BView(frame, name, resizingMode, flags), fTextRect(textRect)
{
    Layout();
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* font,
                     const rgb_color* color, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), fTextRect(textRect)
{
    if (font != nullptr)
        BView::SetFont(font);
    if (color != nullptr)
        fTextColor = *color;
    Layout();
}

BTextView::~BTextView() = default;

void BTextView::AttachedToWindow()
{
    SetLowColor(ViewColor());
}

// Greedy wrapping at spaces; a word wider than the line is broken where it must be.
void BTextView::Layout()
{
    fLines.clear();
    float width = fTextRect.Width() + 1;
    int32 length = TextLength();
    int32 start = 0;
    while (start <= length) {
        int32 end = start;
        while (end < length && fText[end] != '\n')
            end++;
        // One paragraph: [start, end).
        int32 lineStart = start;
        if (!fWordWrap || width <= 0) {
            fLines.emplace_back(lineStart, end - lineStart);
        } else {
            while (true) {
                int32 lineEnd = lineStart;
                int32 lastBreak = -1;
                while (lineEnd < end) {
                    int32 next = lineEnd + 1;
                    if (StringWidth(fText.c_str() + lineStart, next - lineStart) > width)
                        break;
                    if (fText[lineEnd] == ' ')
                        lastBreak = lineEnd;
                    lineEnd = next;
                }
                if (lineEnd >= end) {
                    fLines.emplace_back(lineStart, end - lineStart);
                    break;
                }
                int32 cut = lastBreak > lineStart ? lastBreak : std::max(lineEnd, lineStart + 1);
                fLines.emplace_back(lineStart, cut - lineStart);
                lineStart = cut;
                while (lineStart < end && fText[lineStart] == ' ')
                    lineStart++;
                if (lineStart >= end)
                    break;
            }
        }
        start = end + 1;
    }
}

void BTextView::Draw(BRect)
{
    font_height fh;
    GetFontHeight(&fh);
    float lineHeight = LineHeight();
    float y = fTextRect.top + std::ceil(fh.ascent);
    SetLowColor(ViewColor());
    SetHighColor(fTextColor);
    for (const auto& [start, length] : fLines) {
        float x = fTextRect.left;
        if (fAlignment != B_ALIGN_LEFT) {
            float w = StringWidth(fText.c_str() + start, length);
            float room = fTextRect.Width() + 1 - w;
            x += fAlignment == B_ALIGN_CENTER ? std::floor(room / 2) : room;
        }
        if (length > 0)
            DrawString(fText.c_str() + start, length, BPoint(x, y));
        y += lineHeight;
    }
}

void BTextView::FrameResized(float, float)
{
    Layout();
    Invalidate();
}

void BTextView::GetPreferredSize(float* width, float* height)
{
    if (width != nullptr)
        *width = Bounds().Width();
    if (height != nullptr)
        *height = fTextRect.top + TextHeight(0, CountLines() - 1) +
                  (Bounds().Height() - fTextRect.bottom);
}

void BTextView::SetText(const char* text)
{
    fText = text != nullptr ? text : "";
    Layout();
    Invalidate();
}

void BTextView::SetText(const char* text, int32 length)
{
    if (text == nullptr || length <= 0)
        fText.clear();
    else
        fText.assign(text, strnlen(text, size_t(length)));
    Layout();
    Invalidate();
}

void BTextView::SetTextRect(BRect rect)
{
    fTextRect = rect;
    Layout();
    Invalidate();
}

void BTextView::SetFontAndColor(const BFont* font, uint32 mask, const rgb_color* color)
{
    if (font != nullptr)
        BView::SetFont(font, mask);
    if (color != nullptr)
        fTextColor = *color;
    Layout();
    Invalidate();
}

void BTextView::GetFontAndColor(BFont* font, rgb_color* color) const
{
    GetFont(font);
    if (color != nullptr)
        *color = fTextColor;
}

void BTextView::SetAlignment(alignment flag)
{
    fAlignment = flag;
    Invalidate();
}

void BTextView::SetWordWrap(bool wrap)
{
    fWordWrap = wrap;
    Layout();
    Invalidate();
}

int32 BTextView::CountLines() const
{
    return static_cast<int32>(fLines.size());
}

float BTextView::LineHeight(int32) const
{
    font_height fh;
    GetFontHeight(&fh);
    return std::ceil(fh.ascent + fh.descent + fh.leading);
}

float BTextView::TextHeight(int32 startLine, int32 endLine) const
{
    int32 count = CountLines();
    startLine = std::max(startLine, int32(0));
    endLine = std::min(endLine, count - 1);
    if (endLine < startLine)
        return 0;
    return LineHeight() * float(endLine - startLine + 1);
}
