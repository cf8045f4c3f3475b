#pragma once
// The data grid's indicator images (current row, edit, insert, selected row, selected current
// row), drawn as small pictures registered as bitmap resources.

#include <memory>

#include "ImageList.h"

namespace vux {

inline constexpr int kIndicatorImageWidth = 6;
inline constexpr int kIndicatorImageHeight = 11;

// The five images in TvuxIndicatorType order, white transparent.
std::unique_ptr<TImageList> LoadIndicatorImages();

} // namespace vux
