#pragma once

#include <QImage>
#include <QSizeF>

#include <optional>

namespace Poppler {
class Page;
}

// Draws a PDF page into an opaque white bitmap for text recognition.
namespace PageRenderer {

constexpr int maxSide = 3200;    // pixels on the longer side
constexpr double maxScale = 3.0; // never enlarge a page more than this
// Pages beyond this many points a side are broken or hostile, not paper.
constexpr double maxPageSide = 1'000'000.0;

struct Bitmap {
    int width = 0;
    int height = 0;
    double scale = 0;
};

// The bitmap for a page of `points`; none for sizes that are not finite,
// not positive or absurd. Each side stays between 1 and `maxSide` pixels.
std::optional<Bitmap> bitmapFor(QSizeF points);

// A null image when the page size is refused or rendering fails. The
// document should have a white paper colour.
QImage render(const Poppler::Page &page);

}
